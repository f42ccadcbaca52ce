// Selection of particles into a reporter's list: by name first, then "all" or
// the exact particle type.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZqParticlePropertyData.hh"
#include "ZqParticleTable.hh"
#include "ZqSimplePPReporter.hh"
#include "ZqTestSupport.hh"
#include "ZqToolkitTestHooks.hh"

namespace {

// Runs the base SetUp first because that empties the catalogue; inserting before it would lose the
// five particles that the expected lists below spell out.
class FillListTest : public zqtest::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    // Names and types chosen to collide: "meson" is both a type and, below,
    // the name of a particle of another type; "Kaon" is only a type.
    Insert({.name = "pi+", .encoding = 211, .type = "meson"});
    Insert({.name = "K+", .encoding = 321, .type = "Kaon"});
    Insert({.name = "mu-", .encoding = 13, .type = "lepton"});
    Insert({.name = "e-", .encoding = 11, .type = "lepton"});
    Insert({.name = "eta", .encoding = 221, .type = "meson"});
  }

  // Keeps list order and repeats, so comparing the result checks order and duplicates as well as
  // membership.
  static std::vector<std::string> Names(const ZqVParticlePropertyReporter& reporter) {
    std::vector<std::string> names;
    for (const ZqParticlePropertyData* record : reporter.GetRecordList()) {
      names.push_back(record->GetParticleName());
    }
    return names;
  }
};

// `options` and `results` run in parallel, one result for each option, while `selected` is
// compared only once, after the last call.
struct SelectionCase {
  const char* description;
  std::vector<std::string> options;   // one FillList call each
  std::vector<bool> results;          // what each call returns
  std::vector<std::string> selected;  // the list afterwards
};

// Dictionary order is byte order of the name: "K+" < "e-" < "eta" < "mu-" < "pi+".
const SelectionCase selectionCases[] = {
    {"a name selects exactly that particle", {"mu-"}, {true}, {"mu-"}},
    {"all selects every particle in dictionary order",
     {"all"},
     {true},
     {"K+", "e-", "eta", "mu-", "pi+"}},
    {"a type selects its particles in dictionary order", {"lepton"}, {true}, {"e-", "mu-"}},
    {"type match is case-sensitive", {"Lepton"}, {false}, {}},
    {"all is case-sensitive", {"All", "ALL"}, {false, false}, {}},
    {"a trailing blank matches nothing", {"lepton "}, {false}, {}},
    {"a type prefix matches nothing", {"lept"}, {false}, {}},
    {"a name prefix matches nothing", {"pi"}, {false}, {}},
    {"the empty option matches nothing", {""}, {false}, {}},
    {"the same option twice selects twice",
     {"lepton", "lepton"},
     {true, true},
     {"e-", "mu-", "e-", "mu-"}},
    {"a name and then its type select it twice",
     {"eta", "meson"},
     {true, true},
     {"eta", "eta", "pi+"}},
    {"a miss keeps what is already listed", {"K+", "nothing"}, {true, false}, {"K+"}},
};

class SelectionTest : public FillListTest, public ::testing::WithParamInterface<SelectionCase> {};

// A single reporter takes all options of a case, so the list grows from call to call: "eta" adds
// eta, then "meson" adds eta and pi+, which gives eta, eta, pi+.
TEST_P(SelectionTest, SelectsAndReports) {
  const SelectionCase& c = GetParam();
  ZqSimplePPReporter reporter;
  std::vector<bool> results;
  for (const std::string& option : c.options) results.push_back(reporter.FillList(option));
  EXPECT_EQ(results, c.results);
  EXPECT_EQ(Names(reporter), c.selected);
}

// GoogleTest does not accept blanks in a test name, so cases are named by index, from "case0" on.
// A row put in the middle of the table renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, SelectionTest, ::testing::ValuesIn(selectionCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(FillListTest, NameWinsOverTypeAndDoesNotWalkTheCatalogue) {
  Insert({.name = "lepton", .encoding = 99, .type = "meson"});
  // Read after the Insert above, so that only resets made by FillList can change the count.
  const auto resetsBefore = ZqInternalTestHooks::WalkResetCount();

  ZqSimplePPReporter reporter;
  EXPECT_TRUE(reporter.FillList("lepton"));

  EXPECT_EQ(Names(reporter), std::vector<std::string>{"lepton"});
  EXPECT_EQ(ZqInternalTestHooks::WalkResetCount(), resetsBefore);
}

TEST_F(FillListTest, TypeSelectionWalksTheCatalogueOnce) {
  // The test relies on this being the same iterator that FillList walks: its position afterwards
  // shows how far that walk went.
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  const auto resetsBefore = ZqInternalTestHooks::WalkResetCount();
  ZqSimplePPReporter reporter;
  reporter.FillList("meson");
  EXPECT_EQ(ZqInternalTestHooks::WalkResetCount(), resetsBefore + 1);
  EXPECT_FALSE(walk->Next()) << "the walk must run to the end";
}

TEST_F(FillListTest, EmptyCatalogueSelectsNothingEvenForAll) {
  ZqParticleTable::GetParticleTable()->RemoveAll();
  ZqSimplePPReporter reporter;
  // SetUp has filled the catalogue, so it is emptied again first. "all" is then a valid option
  // that adds nothing, and the result is false.
  EXPECT_FALSE(reporter.FillList("all"));
  EXPECT_TRUE(reporter.GetRecordList().empty());
}

TEST_F(FillListTest, ListedRecordsAreThePropertyTablesOwn) {
  ZqSimplePPReporter reporter;
  reporter.FillList("mu-");
  reporter.FillList("mu-");
  // Must be an ASSERT: with fewer than two entries the indexing below would run past the end of
  // the list.
  ASSERT_EQ(reporter.GetRecordList().size(), 2u);
  // Compares pointers, not contents: a copy of the record made for each call would fail here.
  EXPECT_EQ(reporter.GetRecordList()[0], reporter.GetRecordList()[1]);
}

}  // namespace
