// What a reporter does to the shared property table over its life.

#include <gtest/gtest.h>

#include <memory>

#include "ZqParticlePropertyData.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqParticleTable.hh"
#include "ZqSimplePPReporter.hh"
#include "ZqTestSupport.hh"
#include "ZqToolkitTestHooks.hh"

namespace {

using ReporterLifecycleTest = zqtest::CatalogueTest;

// Exposes the list so that the clear observer can look at it while the base
// destructor runs.
class WatchedReporter : public ZqSimplePPReporter {
 public:
  const std::vector<ZqParticlePropertyData*>* List() const { return &recordList; }
};

TEST_F(ReporterLifecycleTest, DestructorEmptiesTheListThenClearsTheTableOnce) {
  InsertStandardParticles();
  auto* reporter = new WatchedReporter;
  ASSERT_TRUE(reporter->FillList("all"));
  const std::vector<ZqParticlePropertyData*>* list = reporter->List();

  int clears = 0;
  bool listWasEmpty = false;
  ZqInternalTestHooks::SetClearObserver([&] {
    ++clears;
    listWasEmpty = list->empty();
  });
  delete reporter;

  EXPECT_EQ(clears, 1);
  EXPECT_TRUE(listWasEmpty);
}

TEST_F(ReporterLifecycleTest, ClearEmptiesTheListAndLeavesTheTableAlone) {
  InsertStandardParticles();
  ZqSimplePPReporter reporter;
  reporter.FillList("meson");
  const auto clearsBefore = ZqInternalTestHooks::ClearCount();

  reporter.Clear();

  EXPECT_TRUE(reporter.GetRecordList().empty());
  EXPECT_EQ(ZqInternalTestHooks::ClearCount(), clearsBefore);
}

TEST_F(ReporterLifecycleTest, DestroyingOneReporterResetsRecordsAnotherStillHolds) {
  InsertStandardParticles();
  ZqSimplePPReporter survivor;
  survivor.FillList("pi+");
  ZqParticlePropertyData* record = survivor.GetRecordList().front();
  record->SetMass(1.0);
  record->SetMassModified(true);

  { ZqSimplePPReporter shortLived; }

  // The handle is still valid memory; its edits are gone.
  EXPECT_DOUBLE_EQ(record->GetMass(), 139.57039);
  EXPECT_FALSE(record->IsMassModified());
}

// A reporter's list needs no registration: the record of a particle removed
// after the list was filled stays readable, and a particle of that name
// inserted again brings that record back with its own values.
TEST_F(ReporterLifecycleTest, AListedRecordOutlivesItsParticlesRemoval) {
  InsertStandardParticles();
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  ZqSimplePPReporter reporter;
  reporter.FillList("pi+");
  const ZqParticlePropertyData* listed = reporter.GetRecordList().front();

  ASSERT_TRUE(catalogue->Remove("pi+"));
  EXPECT_EQ(listed->GetParticleName(), "pi+");
  EXPECT_DOUBLE_EQ(listed->GetMass(), 139.57039);

  catalogue->Insert({.name = "pi+", .encoding = 211, .type = "meson", .mass = 140.0});
  EXPECT_EQ(ZqParticlePropertyTable::GetParticlePropertyTable()->GetParticleProperty("pi+"),
            listed);
  EXPECT_DOUBLE_EQ(listed->GetMass(), 140.0);
}

}  // namespace
