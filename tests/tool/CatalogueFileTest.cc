// The catalogue file: what a line means, the errors that name FILE:LINE, the
// all-or-nothing load, and the write that loads back to the same bytes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "ZqCatalogueFile.hh"
#include "ZqCatalogueMarks.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqStandardParticleSet.hh"
#include "ZqTestSupport.hh"
#include "ZqVDecayChannel.hh"

namespace {

// Shared fixture for the tests of this catalogue format. The helpers turn text into a load and a
// write into text, so a test can state both sides as strings. The particle table and the marks
// behind them are reached through static getters and not owned by the fixture, so a test that
// loads twice has to empty the table in between: a name it still holds makes the second load fail.
class CatalogueFileTest : public zqtest::CatalogueTest {
 protected:
  // Wraps the text in a stream, so no file is needed. The name serves as the prefix of error
  // messages: with "bad.cat", a fault on the second line is reported as "bad.cat:2: ...".
  static ZqCatalogueFile::LoadResult LoadText(const std::string& text,
                                              const std::string& name = "test.cat") {
    std::istringstream in(text);
    return ZqCatalogueFile::Load(in, name);
  }

  // Uses EXPECT_TRUE because the fatal ASSERT macros cannot be used in a function that returns a
  // value. After a refused write the test is marked failed and the caller goes on with whatever
  // text reached the stream.
  static std::string WrittenCatalogue() {
    std::ostringstream out;
    EXPECT_TRUE(ZqCatalogueFile::Write(out).written);
    return out.str();
  }

  static ZqParticleTable* Catalogue() { return ZqParticleTable::GetParticleTable(); }
};

// Every key with a value other than its default, in the order Write uses.
const char* const everyKey =
    "# Zelqar particle catalogue, written by zqpartutils: 2 particles\n"
    "# units: MeV, ns, positron charge, MeV per internal flux unit (mu)\n"
    "particle J/psi encoding=443 type=meson mass=3096.9000000000001 width=0.092600000000000002 "
    "charge=0 2J=2 "
    "2I=0 P=-1 C=-1 mu=0 lifetime=7.1081204848812089e-12 stable=0 shortlived=1 "
    "quarks=0,0,0,1,0,0 antiquarks=0,0,0,1,0,0 anti=443\n"
    "decay J/psi br=0.059700000000000003 kinematics=phase_space daughters=e+,e-\n"
    "decay J/psi br=0.10000000000000001 kinematics=two_body daughters=\n"
    "particle e- encoding=11 type=lepton mass=nan width=inf charge=-1 2J=1 2I=-1 P=0 C=0 "
    "mu=-5.7948999999999998e-08 lifetime=-inf stable=1 shortlived=0 quarks=-1,2,3,4,5,6 "
    "antiquarks=0,0,0,0,0,7 anti=-11\n"
    "# end: 2 particles, 2 channels\n";

// A line that loads, to stand beside a line that does not.
const std::string good = "particle ok encoding=1 type=t\n";

// The comparison is on bytes, so key order, number format, header and trailer all count. Reals in
// the text have up to 17 significant digits, which is enough to identify a double; fewer could
// load as a neighbouring value and be written differently. The sample also takes nan, inf and -inf
// through the round trip.
TEST_F(CatalogueFileTest, WritingWhatWasLoadedGivesTheSameBytes) {
  const ZqCatalogueFile::LoadResult result = LoadText(everyKey);
  ASSERT_TRUE(result.loaded) << result.error;
  // The count covers particles alone; the two decay lines of the text are not part of it.
  EXPECT_EQ(result.particleCount, 2u);
  EXPECT_EQ(WrittenCatalogue(), everyKey);
}

// What the data does not know is written only where it is marked, after the
// other keys, so that a catalogue without marks is written as before.
TEST_F(CatalogueFileTest, MarksLoadAndAreWrittenBackWhereThereAreSome) {
  // The three particles divide the cases: D0 has a partial table, two unknown values and a mass
  // error, tau'- has unknown values alone, and e- has errors alone. The header and the trailer
  // must agree with the three particles and one channel, or the load would be refused before the
  // marks could be looked at.
  const std::string marked =
      "# Zelqar particle catalogue, written by zqpartutils: 3 particles\n"
      "# units: MeV, ns, positron charge, MeV per internal flux unit (mu)\n"
      "particle D0 encoding=421 type=meson mass=1864.8399999999999 width=0 charge=0 2J=0 2I=1 "
      "P=-1 C=0 mu=0 lifetime=0 stable=0 shortlived=0 quarks=0,0,0,1,0,0 antiquarks=0,1,0,0,0,0 "
      "anti=-421 decays=partial unknown=width,lifetime mass_error=0.050000000000000003,0\n"
      "decay D0 br=1 kinematics=phase_space daughters=K-,pi+\n"
      "particle tau'- encoding=17 type=lepton mass=0 width=0 charge=-1 2J=1 2I=-1 P=0 C=0 mu=0 "
      "lifetime=0 stable=0 shortlived=0 quarks=0,0,0,0,0,0 antiquarks=0,0,0,0,0,0 anti=-17 "
      "unknown=mass,width,lifetime\n"
      "particle e- encoding=11 type=lepton mass=0.51099895069000001 width=0 charge=-1 2J=1 2I=-1 "
      "P=0 C=0 mu=0 lifetime=0 stable=1 shortlived=0 quarks=0,0,0,0,0,0 antiquarks=0,0,0,0,0,0 "
      "anti=-11 mass_error=1.5999999999999999e-10,1.5999999999999999e-10 width_error=0,0\n"
      "# end: 3 particles, 1 channels\n";
  const ZqCatalogueFile::LoadResult result = LoadText(marked);
  ASSERT_TRUE(result.loaded) << result.error;
  // A reference to the one shared store, so it also shows what the second load further down puts
  // there.
  const ZqCatalogueMarks& marks = ZqCatalogueMarks::GetMarks();
  EXPECT_TRUE(marks.IsPartial("D0"));
  EXPECT_FALSE(marks.IsPartial("tau'-"));
  // Unknown values come back as bits joined by OR, so the expected value does not depend on the
  // order in which the file names them.
  EXPECT_EQ(marks.UnknownValues(*Catalogue()->FindParticle("D0")),
            ZqCatalogueMarks::width | ZqCatalogueMarks::lifetime);
  EXPECT_EQ(marks.UnknownValues(*Catalogue()->FindParticle("tau'-")),
            ZqCatalogueMarks::mass | ZqCatalogueMarks::width | ZqCatalogueMarks::lifetime);
  EXPECT_EQ(marks.UnknownValues(*Catalogue()->FindParticle("e-")), 0u);
  // The file's 0.050000000000000003 and the literal 0.05 are the same double, so exact comparison
  // is right here.
  EXPECT_EQ(marks.Of("D0").massError, (ZqCatalogueMarks::Errors{0.05, 0}));
  // An error that was not given has to stay distinct from one given as 0,0: D0 has no width error
  // at all, while e- has one whose two halves are zero. Without that difference the writer could
  // not tell whether to write the key back.
  EXPECT_FALSE(marks.Of("D0").widthError);
  EXPECT_EQ(marks.Of("e-").widthError, (ZqCatalogueMarks::Errors{0, 0}));
  // Each of the three particles has at least one mark, so each has an entry.
  EXPECT_EQ(marks.Size(), 3u);
  EXPECT_EQ(WrittenCatalogue(), marked);

  // In any order, and `complete` is the default.
  Catalogue()->RemoveAll();
  // The names are given as lifetime,mass but written back as mass,lifetime, so the writer uses an
  // order of its own. In the expected text `unknown` follows `anti=0` directly, which also shows
  // that decays=complete is not written out.
  ASSERT_TRUE(
      LoadText("particle x encoding=1 type=t unknown=lifetime,mass decays=complete\n").loaded);
  EXPECT_EQ(marks.Of("x").unknown, ZqCatalogueMarks::mass | ZqCatalogueMarks::lifetime);
  EXPECT_FALSE(marks.Of("x").partialDecays);
  EXPECT_THAT(WrittenCatalogue(), ::testing::HasSubstr(" anti=0 unknown=mass,lifetime\n"));
}

// The marks belong to the particle that a file gives: a name loaded again
// without them has none, and a value given since it was marked is known.
TEST_F(CatalogueFileTest, MarksFollowTheParticleLoadedAndItsValues) {
  ZqCatalogueMarks& marks = ZqCatalogueMarks::GetMarks();
  // The first load marks x, the second gives the same name without marks. Marks are kept by name,
  // so the second load must clear the old entry, or the new x would inherit a partial table and an
  // unknown mass.
  ASSERT_TRUE(LoadText("particle x encoding=1 type=t decays=partial unknown=mass\n").loaded);
  Catalogue()->RemoveAll();
  ASSERT_TRUE(LoadText("particle x encoding=1 type=t\n").loaded);
  EXPECT_TRUE(marks.Of("x").IsEmpty());

  // The marks are set before a particle named y exists; the store takes a name and does not need
  // the definition.
  marks.Set("y",
            {.partialDecays = false, .unknown = ZqCatalogueMarks::mass | ZqCatalogueMarks::width});
  // The mass of 5 overrides the mark on it, while the width is left at 0 and stays unknown.
  // UnknownValues therefore gives width alone, although both bits were set, and the writer follows
  // it. That matters because a file with a nonzero value that is also marked unknown is refused on
  // load.
  Catalogue()->Insert({.name = "y", .encoding = 2, .type = "t", .mass = 5});
  EXPECT_EQ(marks.UnknownValues(*Catalogue()->FindParticle("y")), ZqCatalogueMarks::width);
  EXPECT_THAT(WrittenCatalogue(), ::testing::HasSubstr(" anti=0 unknown=width\n"));
  // Clears the one bit that still had an effect, so y has no unknown value left.
  marks.SetUnknown("y", ZqCatalogueMarks::width, false);
  EXPECT_EQ(marks.UnknownValues(*Catalogue()->FindParticle("y")), 0u);
  EXPECT_THAT(WrittenCatalogue(), ::testing::HasSubstr(" anti=0\n"));
}

// Runs the whole built-in set through the format, where the other tests use a few chosen lines.
// The first text is the reference: if a value lost digits or a particle changed place on the way
// through the loader, the second text would differ.
TEST_F(CatalogueFileTest, TheBuiltInSetSurvivesWriteLoadWrite) {
  ZqStandardParticleSet::Insert();
  const std::string first = WrittenCatalogue();
  // Needed before the load, since the names just written are still in the table and would be
  // refused as already present.
  Catalogue()->RemoveAll();
  const ZqCatalogueFile::LoadResult result = LoadText(first);
  ASSERT_TRUE(result.loaded) << result.error;
  EXPECT_EQ(WrittenCatalogue(), first);
}

// Only `encoding` and `type` are required. The isospin default is -1 where the other numbers
// default to 0, because 0 is an isospin in its own right: the J/psi line above writes 2I=0 and the
// electron's 2I=-1.
TEST_F(CatalogueFileTest, LeftOutKeysTakeTheirDefaults) {
  ASSERT_TRUE(LoadText("particle x encoding=7 type=thing\n").loaded);
  const ZqParticleDefinition* x = Catalogue()->FindParticle("x");
  ASSERT_NE(x, nullptr);
  const ZqParticleProperties& p = x->GetProperties();
  EXPECT_EQ(p.encoding, 7);
  EXPECT_EQ(p.type, "thing");
  EXPECT_EQ(p.mass, 0.0);
  EXPECT_EQ(p.doubledSpin, 0);
  EXPECT_EQ(p.doubledIsospin, -1);
  EXPECT_EQ(p.parity, 0);
  EXPECT_FALSE(p.stable);
  EXPECT_EQ(p.quarks, (std::array<int, 6>{}));
  EXPECT_EQ(p.antiEncoding, 0);
  // Without a decay line the particle has no table, rather than an empty one, so callers have to
  // test for null.
  EXPECT_EQ(x->GetDecayTable(), nullptr);
}

TEST_F(CatalogueFileTest, ReadsCommentsBlanksTabsAndSignedNumbers) {
  // Fields may be separated by a mixed run of tabs and spaces, and blank or comment lines may come
  // first. The mass is a hexadecimal real, 1 times 2 to the power 3, hence 8. Integers are
  // stricter: a value such as 0x10 for `encoding` is among the bad files below.
  const char* text =
      "\n"
      "   # an indented comment\n"
      "\t\n"
      "particle\tp  encoding=2212\t type=baryon P=+1 charge=+1 mass=0x1p3\n";
  ASSERT_TRUE(LoadText(text).loaded);
  const ZqParticleDefinition* p = Catalogue()->FindParticle("p");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetParity(), 1);
  EXPECT_EQ(p->GetCharge(), 1.0);
  EXPECT_EQ(p->GetMass(), 8.0);
}

// A decay line may stand before the particle it belongs to, so parents can be matched only once
// the whole text has been read. The lines with br=0.25 and br=0.75 become channels 0 and 1,
// although two particle lines stand between them.
TEST_F(CatalogueFileTest, ChannelsKeepTheOrderOfTheirLinesWhereverTheParentStands) {
  const char* text =
      "decay pi+ br=0.25 daughters=mu+,nu_mu\n"
      "particle pi+ encoding=211 type=meson\n"
      "particle mu+ encoding=-13 type=lepton\n"
      "decay pi+ br=0.75 kinematics=odd daughters=nobody\n";
  ASSERT_TRUE(LoadText(text).loaded);
  const ZqDecayTable* table = Catalogue()->FindParticle("pi+")->GetDecayTable();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetChannelCount(), 2);
  ZqVDecayChannel* first = table->GetDecayChannel(0);
  ZqVDecayChannel* second = table->GetDecayChannel(1);
  EXPECT_EQ(first->GetBR(), 0.25);
  // The first decay line has no kinematics key and gets phase_space. The second gives "odd", which
  // is kept as it is, so the loader does not hold the name against a list of known ones.
  EXPECT_EQ(first->GetKinematicsName(), "phase_space");
  EXPECT_EQ(first->GetDaughter(0), Catalogue()->FindParticle("mu+"));
  EXPECT_EQ(first->GetDaughter(1), nullptr);  // a name the catalogue does not hold
  EXPECT_EQ(second->GetKinematicsName(), "odd");
  // A daughter that cannot be found is no load error: its name is kept, while the pointer lookup
  // gives null. A parent that cannot be found does refuse the file.
  EXPECT_EQ(second->GetDaughterName(0), "nobody");
  EXPECT_EQ(Catalogue()->FindParticle("mu+")->GetDecayTable(), nullptr);
}

// Which of several particles sharing an encoding FindParticle(int) gives
// depends on the order in which they entered; a file keeps that order
// through a write and a load.
TEST_F(CatalogueFileTest, ParticlesEnterAndAreWrittenInTheOrderOfTheirLines) {
  // The names stand in the order pi0, b, a, which is the reverse of name order. If the loader or
  // the writer sorted them, encoding 7 would give "a" instead of "b".
  const char* text =
      "particle pi0 encoding=111 type=meson\n"
      "particle b encoding=7 type=t\n"
      "particle a encoding=7 type=t\n";
  ASSERT_TRUE(LoadText(text).loaded);
  EXPECT_EQ(Catalogue()->FindParticle(7)->GetParticleName(), "b");

  const std::string written = WrittenCatalogue();
  EXPECT_THAT(written, ::testing::ContainsRegex("particle pi0 .*\nparticle b .*\nparticle a "));
  Catalogue()->RemoveAll();
  // The second load reads the written text, so a writer that had changed the order would show up
  // here as another particle for encoding 7.
  ASSERT_TRUE(LoadText(written).loaded);
  EXPECT_EQ(Catalogue()->FindParticle(7)->GetParticleName(), "b");
}

// The catalogue file unit keeps that order itself, over the loads it made
// and the removals in between; particles that the host inserted itself follow,
// in name order.
TEST_F(CatalogueFileTest, WritesItsOwnLoadsInTheirOrderThenTheHostsParticles) {
  // Loads z and y, then the host inserts m and b, then x and w are loaded. Removing z and loading
  // it again moves it behind w, because it enters anew. The loaded part is then y, x, w, z,
  // followed by the host's b and m, which are sorted by name and not by time of insertion.
  ASSERT_TRUE(LoadText("particle z encoding=1 type=t\nparticle y encoding=2 type=t\n").loaded);
  Insert({.name = "m", .encoding = 3, .type = "t"});
  Insert({.name = "b", .encoding = 4, .type = "t"});
  ASSERT_TRUE(LoadText("particle x encoding=5 type=t\nparticle w encoding=6 type=t\n").loaded);
  ASSERT_TRUE(Catalogue()->Remove("z"));
  ASSERT_TRUE(LoadText("particle z encoding=7 type=t\n").loaded);
  EXPECT_THAT(WrittenCatalogue(),
              ::testing::ContainsRegex("particle y .*\nparticle x .*\nparticle w .*\n"
                                       "particle z encoding=7 .*\nparticle b .*\nparticle m "));

  // Emptying the table also ends the remembered order: y and z now come out as the new load gives
  // them, without a trace of the places they had before.
  Catalogue()->RemoveAll();
  ASSERT_TRUE(LoadText("particle y encoding=2 type=t\nparticle z encoding=1 type=t\n").loaded);
  EXPECT_THAT(WrittenCatalogue(), ::testing::ContainsRegex(": 2 particles\n.*\nparticle y .*\n"
                                                           "particle z .*\n# end: 2 particles"));
}

// Puts a carriage return before each line feed. The text must not have Windows line ends already:
// "\r\n" would become "\r\r\n", which the loader refuses as a control character inside the line.
// Both branches of the conditional need the type std::string, hence the one-character string for
// the other bytes.
std::string WithWindowsLineEnds(const std::string& text) {
  std::string converted;
  for (const char c : text) converted += c == '\n' ? "\r\n" : std::string(1, c);
  return converted;
}

// U+FEFF as UTF-8. It is accepted at the very start of a file; further down it counts as part of
// the word it precedes, as one of the bad files shows.
const std::string byteOrderMark = "\xEF\xBB\xBF";

TEST_F(CatalogueFileTest, ReadsWindowsLineEndsAndAByteOrderMark) {
  const std::string text =
      "particle pi+ encoding=211 type=meson mass=139.57\n"
      "# a comment\n"
      "\n"
      "decay pi+ br=1 daughters=mu+,nu_mu\n";
  const std::string windows = WithWindowsLineEnds(text);
  // The last variant loses only its final line feed, so the text ends in a lone carriage return
  // that must still be taken off. The check on the name "nu_mu" would catch one left behind, since
  // the decay line is the last and the daughters are its last key.
  for (const std::string& variant : {windows, byteOrderMark + text, byteOrderMark + windows,
                                     windows.substr(0, windows.size() - 1)}) {
    // Each variant gives the same particle, which would be refused as already in the catalogue
    // without this.
    Catalogue()->RemoveAll();
    const ZqCatalogueFile::LoadResult result = LoadText(variant);
    ASSERT_TRUE(result.loaded) << result.error;
    const ZqParticleDefinition* pion = Catalogue()->FindParticle("pi+");
    ASSERT_NE(pion, nullptr);
    EXPECT_EQ(pion->GetParticleType(), "meson");
    EXPECT_EQ(pion->GetMass(), 139.57);
    EXPECT_EQ(pion->GetDecayTable()->GetDecayChannel(0)->GetDaughterName(1), "nu_mu");
  }
}

// 4.9e-324 denotes the smallest positive double. C library conversions may report a range error
// for such a value although the result is usable, so the loader must tell it apart from 1e-999,
// which becomes zero and is refused.
TEST_F(CatalogueFileTest, KeepsANegativeZeroAndReadsSubnormals) {
  ASSERT_TRUE(LoadText("particle n0 encoding=2112 type=baryon charge=-0 mu=4.9e-324\n").loaded);
  const ZqParticleDefinition* n0 = Catalogue()->FindParticle("n0");
  EXPECT_EQ(n0->GetCharge(), 0.0);
  // Negative zero compares equal to zero, so the sign has to be asked for separately.
  EXPECT_TRUE(std::signbit(n0->GetCharge()));
  EXPECT_GT(n0->GetMagneticMoment(), 0.0);
  EXPECT_THAT(WrittenCatalogue(), ::testing::HasSubstr(" charge=-0 "));
}

// A host program may run under any locale; under a German one the decimal
// comma and digit grouping must reach neither what is read nor what is
// written.
TEST_F(CatalogueFileTest, ReadsAndWritesTheSameUnderAGermanLocale) {
  std::locale german;
  ZQ_REQUIRE_GERMAN_LOCALE(german);
  // Keeps the former global C++ locale, which is put back below.
  const std::locale previous = std::locale::global(german);
  // Functions such as strtod and printf follow the C locale, which is set here by name rather than
  // left to what std::locale::global does with it.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  // The encoding has ten digits, so grouping would show, and the mass has a fraction, so a decimal
  // comma would show.
  const char* text =
      "particle pi+ encoding=1000020040 type=meson mass=139.57039 width=0.25 lifetime=1e+20\n";
  // The load and the write both run before the locales are put back, because the string streams in
  // the helpers take the global locale when they are constructed.
  const ZqCatalogueFile::LoadResult result = LoadText(text);
  const std::string written = result.loaded ? WrittenCatalogue() : "";
  // Restored before the first ASSERT: a failing one returns from the test at once and would leave
  // the German locale in force for the tests that run after it.
  std::locale::global(previous);
  std::setlocale(LC_ALL, "C");

  ASSERT_TRUE(result.loaded) << result.error;
  EXPECT_EQ(Catalogue()->FindParticle("pi+")->GetMass(), 139.57039);
  EXPECT_THAT(written, ::testing::HasSubstr("particle pi+ encoding=1000020040 type=meson "
                                            "mass=139.57039 width=0.25 "));
  EXPECT_THAT(written, ::testing::HasSubstr(" lifetime=1e+20 "));
}

// Hands out `size` bytes of one character without a line feed, and counts
// what was taken.
class EndlessLine : public std::streambuf {
 public:
  // The size is the total to hand out. It goes out in chunks of 4096 bytes, so a source of 256 MiB
  // needs no more memory than one chunk.
  explicit EndlessLine(std::size_t size) : left(size) { chunk.assign(4096, 'x'); }
  std::size_t handedOut = 0;

 protected:
  // Offers the same chunk again with a fresh get area each time, shortened at the end to what is
  // left. Bytes are counted when they are offered, so handedOut may exceed what the reader
  // consumed by up to one chunk.
  int_type underflow() override {
    if (left == 0) return traits_type::eof();
    const std::size_t size = std::min(left, chunk.size());
    left -= size;
    handedOut += size;
    setg(chunk.data(), chunk.data(), chunk.data() + size);
    return traits_type::to_int_type(chunk[0]);
  }

 private:
  std::string chunk;
  std::size_t left;
};

// The source could give 2^28 bytes. A reader that stops at the first byte past the limit of 65536
// takes 17 chunks, 69632 bytes in all, well below the bound of 2^20. One that looked for the line
// feed first would take the whole source.
TEST_F(CatalogueFileTest, AnOverlongLineIsAnErrorFoundWithoutReadingItAll) {
  EndlessLine source(std::size_t{1} << 28);
  std::istream in(&source);
  const ZqCatalogueFile::LoadResult result = ZqCatalogueFile::Load(in, "endless");
  EXPECT_EQ(result.error, "endless:1: line longer than 65536 bytes");
  EXPECT_LT(source.handedOut, std::size_t{1} << 20);

  // The longest line that is kept loads.
  const std::string longest = "# " + std::string(65534, 'x') + "\nparticle ok encoding=1 type=t\n";
  EXPECT_TRUE(LoadText(longest).loaded);
}

// What tells a file that the tool wrote from one that was cut short, and
// what a person who edits such a file by hand is told.
TEST_F(CatalogueFileTest, AWrittenFileLoadsOnlyWithItsTrailer) {
  InsertStandardParticles();
  const std::string written = WrittenCatalogue();
  Catalogue()->RemoveAll();
  // The counts belong to the standard particles inserted above and have to change together with
  // them.
  const std::string trailer = "# end: 10 particles, 3 channels\n";
  ASSERT_THAT(written, ::testing::EndsWith(trailer));
  const std::string body = written.substr(0, written.size() - trailer.size());
  // Drops the first line, the one that says the tool wrote the file. Without it the trailer's
  // counts are no longer held against the contents, which is why this text loads even with a
  // particle added.
  const std::string withoutHeader = body.substr(body.find('\n') + 1);
  std::string badMass = written;
  const std::size_t mass = badMass.find(" mass=") + 6;
  badMass.replace(mass, badMass.find(' ', mass) - mass, "heavy");

  const std::string noTrailer =
      "cut.cat: cut short: written by zqpartutils, but its last line is not the trailer "
      "'# end: N particles, M channels'; if the file was edited by hand, remove its first line";
  struct Case {
    const char* description;
    std::string text;
    std::string error;  // empty: loads
  };
  // The trailer counts only as a complete last line: without its line feed, or with a particle
  // after it, the file is cut short, while blank lines may follow. A particle added before an
  // intact trailer is found by the counts instead, 11 against 10. The bad mass leaves the counts
  // right and is reported with its own line.
  const Case cases[] = {
      {"as written", written, ""},
      {"with Windows line ends", WithWindowsLineEnds(written), ""},
      {"with blank lines after the trailer", written + "\n \t\n", ""},
      {"edited by hand without its first line", withoutHeader + good, ""},
      {"without its trailer", body, noTrailer},
      {"without the trailer's line feed", written.substr(0, written.size() - 1), noTrailer},
      {"with a line after the trailer", written + good, noTrailer},
      {"with a trailer too short to hold counts", body + "# end: channels\n", noTrailer},
      {"with a particle added before the trailer", body + good + trailer,
       "cut.cat: cut short: its trailer counts 10 particles and 3 channels, but it holds 11 "
       "particles and 3 channels; if the file was edited by hand, remove its first line"},
      {"with a bad value on a line", badMass,
       "cut.cat:3: value 'heavy' of 'mass' is not a real number"},
  };
  for (const Case& c : cases) {
    Catalogue()->RemoveAll();
    const ZqCatalogueFile::LoadResult result = LoadText(c.text, "cut.cat");
    EXPECT_EQ(result.error, c.error) << c.description;
    EXPECT_EQ(result.loaded, c.error.empty()) << c.description;
  }
}

// A stream that fails by throwing, as one with exceptions enabled does.
class ThrowingBuffer : public std::streambuf {
 protected:
  // Stands for a device that fails at the first read. The buffer sets no get or put area, so reads
  // arrive here and writes arrive in overflow.
  int_type underflow() override { throw std::runtime_error("device lost"); }
  int_type overflow(int_type) override { throw std::runtime_error("device lost"); }
};

TEST_F(CatalogueFileTest, NoExceptionOfAStreamEscapes) {
  ThrowingBuffer buffer;
  std::istream in(&buffer);
  // With badbit in the mask the stream rethrows the buffer's own exception. Without it the stream
  // would swallow the exception and merely set the bit, and the loader would have nothing to
  // catch.
  in.exceptions(std::ios::badbit);
  ZqCatalogueFile::LoadResult loaded;
  EXPECT_NO_THROW(loaded = ZqCatalogueFile::Load(in, "in.cat"));
  EXPECT_EQ(loaded.error, "in.cat: cannot be loaded: device lost");

  Insert({.name = "x", .type = "t"});
  std::ostream out(&buffer);
  out.exceptions(std::ios::badbit);
  ZqCatalogueFile::WriteResult written;
  EXPECT_NO_THROW(written = ZqCatalogueFile::Write(out));
  EXPECT_FALSE(written.written);
  // A write to a stream has no file name to report, so the message says "the stream" where a load
  // gives the name passed in.
  EXPECT_EQ(written.error, "the stream: cannot be written: device lost");
}

// Counts the pieces a stream receives and the largest of them.
class PieceCounter : public std::streambuf {
 public:
  std::size_t pieces = 0;
  std::size_t largest = 0;
  std::size_t total = 0;

 protected:
  // Receives a block as the stream passes it on, so the count is the size of one piece. Returning
  // the full count tells the stream that all of it was taken; the text itself is dropped.
  std::streamsize xsputn(const char*, std::streamsize count) override {
    ++pieces;
    largest = std::max(largest, static_cast<std::size_t>(count));
    total += static_cast<std::size_t>(count);
    return count;
  }
  // A single character counts as a piece of one byte. The null pointer is harmless because xsputn
  // above does not look at the text.
  int_type overflow(int_type c) override {
    xsputn(nullptr, 1);
    return c;
  }
};

// The catalogue reaches the stream as it is composed, not as one text held
// whole in memory first.
TEST_F(CatalogueFileTest, WriteHandsTheTextOnInPiecesOfBoundedSize) {
  // With 5000 particles the text exceeds 800000 bytes, while a piece may have at most 81920. It
  // therefore has to arrive in at least ten pieces, and a writer that composed it whole would fail
  // the second bound.
  for (int i = 0; i < 5000; ++i) Insert({.name = "p" + std::to_string(i), .type = "bulk"});
  PieceCounter counter;
  std::ostream out(&counter);
  ASSERT_TRUE(ZqCatalogueFile::Write(out).written);
  EXPECT_GT(counter.total, 800000u);
  EXPECT_LE(counter.largest, 80u * 1024u);
}

// The error is the complete message, compared for equality, so a change of wording in the loader
// has to be repeated here.
struct BadFile {
  const char* description;
  std::string text;
  std::string error;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.description; }

const BadFile badFiles[] = {
    {"unknown keyword", good + "# fine\n\nparticles x encoding=1 type=t\n",
     "bad.cat:4: unknown keyword 'particles'"},
    {"particle without a name", "particle\n", "bad.cat:1: missing particle name"},
    {"decay without a parent", good + "decay\n", "bad.cat:2: missing parent particle name"},
    {"token without '='", "particle x encoding=1 type=t heavy\n",
     "bad.cat:1: 'heavy' is not key=value"},
    {"token without a key", "particle x encoding=1 type=t =3\n",
     "bad.cat:1: '=3' is not key=value"},
    {"unknown particle key", "particle x encoding=1 type=t spin=1\n",
     "bad.cat:1: unknown key 'spin'"},
    {"unknown decay key", good + "decay ok br=1 daughters= ratio=1\n",
     "bad.cat:2: unknown key 'ratio'"},
    {"key given twice", "particle x encoding=1 type=t mass=1 mass=1\n",
     "bad.cat:1: key 'mass' given twice"},
    {"real with trailing text", "particle x encoding=1 type=t mass=1.5GeV\n",
     "bad.cat:1: value '1.5GeV' of 'mass' is not a real number"},
    {"empty real", "particle x encoding=1 type=t width=\n",
     "bad.cat:1: value '' of 'width' is not a real number"},
    {"real ratio", good + "decay ok br=half daughters=\n",
     "bad.cat:2: value 'half' of 'br' is not a real number"},
    {"fractional integer", "particle x encoding=1 type=t 2J=0.5\n",
     "bad.cat:1: value '0.5' of '2J' is not a decimal integer"},
    {"integer beyond int", "particle x encoding=2147483648 type=t\n",
     "bad.cat:1: value '2147483648' of 'encoding' is not a decimal integer"},
    {"hexadecimal integer", "particle x encoding=0x10 type=t\n",
     "bad.cat:1: value '0x10' of 'encoding' is not a decimal integer"},
    {"flag other than 0 or 1", "particle x encoding=1 type=t stable=yes\n",
     "bad.cat:1: value 'yes' of 'stable' is not 0 or 1"},
    {"five quark counts", "particle x encoding=1 type=t quarks=1,0,0,0,0\n",
     "bad.cat:1: value '1,0,0,0,0' of 'quarks' is not six integers separated by commas"},
    {"empty quark count", "particle x encoding=1 type=t antiquarks=1,,0,0,0,0\n",
     "bad.cat:1: value '1,,0,0,0,0' of 'antiquarks' is not six integers separated by commas"},
    {"missing encoding", "particle x type=t\n", "bad.cat:1: missing required key 'encoding'"},
    {"missing type", "particle x encoding=1\n", "bad.cat:1: missing required key 'type'"},
    {"empty type", "particle x encoding=1 type=\n", "bad.cat:1: value of 'type' is empty"},
    {"missing ratio", good + "decay ok daughters=\n", "bad.cat:2: missing required key 'br'"},
    {"missing daughters", good + "decay ok br=1\n", "bad.cat:2: missing required key 'daughters'"},
    {"empty daughter name", good + "decay ok br=1 daughters=a,,b\n",
     "bad.cat:2: value 'a,,b' of 'daughters' is not names separated by commas"},
    {"empty kinematics", good + "decay ok br=1 kinematics= daughters=\n",
     "bad.cat:2: value of 'kinematics' is empty"},
    {"particle given twice", good + "\nparticle ok encoding=2 type=u\n",
     "bad.cat:3: particle 'ok' given twice (first on line 1)"},
    {"decay of an unnamed parent", good + "decay nobody br=1 daughters=ok\n",
     "bad.cat:2: no particle line names the parent 'nobody'"},
    {"particle the catalogue already holds", good + "particle kept encoding=3 type=t\n",
     "bad.cat:2: particle 'kept' is already in the catalogue"},
    {"real that overflows", "particle x encoding=1 type=t mass=1e999\n",
     "bad.cat:1: value '1e999' of 'mass' is not a real number"},
    {"real that underflows to zero", "particle x encoding=1 type=t lifetime=-1e-999\n",
     "bad.cat:1: value '-1e-999' of 'lifetime' is not a real number"},
    {"vertical tab", good + "particle x encoding=1 type=t\v\n",
     "bad.cat:2: control character \\x0b"},
    {"carriage return inside a line", "particle x encoding=1\r type=t\n",
     "bad.cat:1: control character \\x0d"},
    {"two carriage returns", "particle x encoding=1 type=t\r\r\n",
     "bad.cat:1: control character \\x0d"},
    {"escape sequence in a comment", good + "# \x1b[2J\n", "bad.cat:2: control character \\x1b"},
    {"nul byte", std::string("particle x\0 encoding=1 type=t\n", 30),
     "bad.cat:1: control character \\x00"},
    {"delete", "particle x\x7f encoding=1 type=t\n", "bad.cat:1: control character \\x7f"},
    {"a byte-order mark after the start", good + "\xEF\xBB\xBFparticle y\n",
     "bad.cat:2: unknown keyword '\xEF\xBB\xBFparticle'"},
    {"C1 control shown escaped",
     "particle x\xC2\x9B encoding=1 type=t\nparticle x\xC2\x9B encoding=2 type=t\n",
     "bad.cat:2: particle 'x\\xc2\\x9b' given twice (first on line 1)"},
    {"bytes that are not UTF-8 shown escaped", "partic\xFFle\n",
     "bad.cat:1: unknown keyword 'partic\\xffle'"},
    {"UTF-8 letters shown as they are",
     "\xCF\x80"
     "article\n",
     "bad.cat:1: unknown keyword '\xCF\x80"
     "article'"},
    {"a long word shown shortened",
     "particle x encoding=1 type=t mass=" + std::string(100, '9') + "x\n",
     "bad.cat:1: value '" + std::string(80, '9') + "...' of 'mass' is not a real number"},
    {"line longer than 64 KiB", good + "# " + std::string(65535, 'x') + "\n" + good,
     "bad.cat:2: line longer than 65536 bytes"},
    {"empty file", "", "bad.cat: cut short: the file is empty"},
    {"decays neither partial nor complete", "particle x encoding=1 type=t decays=some\n",
     "bad.cat:1: value 'some' of 'decays' is not partial or complete"},
    {"unknown value that the file cannot mark", "particle x encoding=1 type=t unknown=charge\n",
     "bad.cat:1: value 'charge' of 'unknown' is not some of mass, width and lifetime, separated "
     "by commas, each once"},
    {"unknown value named twice", "particle x encoding=1 type=t unknown=mass,width,mass\n",
     "bad.cat:1: value 'mass,width,mass' of 'unknown' is not some of mass, width and lifetime, "
     "separated by commas, each once"},
    {"unknown with a comma too many", "particle x encoding=1 type=t unknown=mass,\n",
     "bad.cat:1: value 'mass,' of 'unknown' is not some of mass, width and lifetime, separated "
     "by commas, each once"},
    {"unknown empty", "particle x encoding=1 type=t unknown=\n",
     "bad.cat:1: value '' of 'unknown' is not some of mass, width and lifetime, separated by "
     "commas, each once"},
    {"an error without its lower half", "particle x encoding=1 type=t mass_error=0.5\n",
     "bad.cat:1: value '0.5' of 'mass_error' is not two reals of 0 or more separated by a comma"},
    {"a negative error", "particle x encoding=1 type=t width_error=0.5,-0.5\n",
     "bad.cat:1: value '0.5,-0.5' of 'width_error' is not two reals of 0 or more separated by a "
     "comma"},
    {"an error that is not a number", "particle x encoding=1 type=t mass_error=nan,1\n",
     "bad.cat:1: value 'nan,1' of 'mass_error' is not two reals of 0 or more separated by a "
     "comma"},
    {"a value given and marked unknown", "particle x encoding=1 type=t width=2.5 unknown=width\n",
     "bad.cat:1: width=2.5 is marked unknown; give it as 0 or take it out of 'unknown'"},
};

class BadFileTest : public CatalogueFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, NamesFileAndLineAndLoadsNothing) {
  const BadFile& c = GetParam();
  // Serves two ends: one bad file names "kept" again and must be refused for it, and the size of 1
  // checked below proves that nothing was added and nothing removed.
  Catalogue()->Insert({.name = "kept", .encoding = 99, .type = "t"});
  const ZqCatalogueFile::LoadResult result = LoadText(c.text, "bad.cat");
  EXPECT_FALSE(result.loaded);
  EXPECT_EQ(result.error, c.error);
  EXPECT_EQ(result.particleCount, 0u);
  EXPECT_EQ(Catalogue()->Size(), 1u);
  EXPECT_NE(Catalogue()->FindParticle("kept"), nullptr);
}

// Each entry becomes a test of its own, so one that fails does not keep the rest from running.
INSTANTIATE_TEST_SUITE_P(CatalogueFile, BadFileTest, ::testing::ValuesIn(badFiles),
                         zqtest::NamedByDescription());

// Three paths that give no text fail with three different messages, each led by the path. The
// first two end in the system's own error text, the third in the loader's.
TEST_F(CatalogueFileTest, AFileThatCannotBeReadIsNamed) {
  zqtest::TemporaryDirectory directory;
  const std::string missing = (directory.path() / "missing.cat").string();
  EXPECT_EQ(ZqCatalogueFile::Load(missing).error,
            missing + ": cannot be opened: No such file or directory");
  EXPECT_EQ(ZqCatalogueFile::Load(directory.path().string()).error,
            directory.path().string() + ": cannot be read: Is a directory");
  // A named pipe without a writer is refused at once instead of blocking.
  const std::string pipe = (directory.path() / "pipe.cat").string();
  // Opening such a pipe for reading in the usual way would wait for a writer, and this test has
  // none, so a loader without the check would hang here.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(ZqCatalogueFile::Load(pipe).error, pipe + ": cannot be read: not a regular file");
  EXPECT_EQ(Catalogue()->Size(), 0u);
}

TEST_F(CatalogueFileTest, LoadsFromAPathAndNamesItInErrors) {
  zqtest::TemporaryDirectory directory;
  const std::string path = (directory.path() / "two.cat").string();
  zqtest::WriteFile(path, good + "particle ok2 encoding=2 type=t mass=x\n");
  EXPECT_EQ(ZqCatalogueFile::Load(path).error,
            path + ":2: value 'x' of 'mass' is not a real number");
  zqtest::WriteFile(path, good);
  // The same path is used again. This load could not succeed if the failed one had left its first,
  // valid particle behind, since "ok" would then be in the catalogue already.
  EXPECT_TRUE(ZqCatalogueFile::Load(path).loaded);
  EXPECT_NE(Catalogue()->FindParticle("ok"), nullptr);
}

// What the writer refuses matches what the loader could not read back: spaces and tabs separate
// fields, commas separate daughters, an empty type is an error, and control characters are not
// allowed on a line. The message shows such a character escaped, as the loader's messages do.
TEST_F(CatalogueFileTest, WriteRefusesWhatWouldNotLoadAgainAndWritesNothing) {
  struct Case {
    ZqParticleProperties particle;
    std::vector<std::string> daughters;
    std::string error;
  };
  const Case cases[] = {
      {{.name = "two words", .type = "t"}, {}, "the name of particle 'two words' is not one word"},
      {{.name = "x", .type = "a\ttype"}, {}, "the type of particle 'x' is not one word"},
      {{.name = "y", .type = ""}, {}, "the type of particle 'y' is not one word"},
      {{.name = "z", .type = "t"},
       {"a,b"},
       "a daughter name of particle 'z' is not one word without commas"},
      {{.name = "esc\x1b[2J", .type = "t"},
       {},
       "the name of particle 'esc\\x1b[2J' holds a control character"},
      {{.name = "w", .type = "t"},
       {"nu\r"},
       "a daughter name of particle 'w' holds a control character"},
  };
  for (const Case& c : cases) {
    // Leaves the case's own particle as the only one, so the message cannot come from an earlier
    // case.
    Catalogue()->RemoveAll();
    ZqParticleDefinition* particle = Insert(c.particle);
    if (!c.daughters.empty()) AddChannel(particle, "phase_space", 1.0, c.daughters);
    std::ostringstream out;
    const ZqCatalogueFile::WriteResult result = ZqCatalogueFile::Write(out);
    EXPECT_FALSE(result.written) << c.error;
    EXPECT_EQ(result.error, c.error);
    // Text goes out in pieces, so the names have to be checked before the first piece; otherwise
    // the header would already be in the stream when the refusal comes.
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
