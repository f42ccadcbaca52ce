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

// Records of removed particles are kept exactly while some reporter's list
// holds them: Print can still pass them over by name, and a host that loads
// and removes particles for ever does not keep every record it ever had.
TEST_F(ReporterLifecycleTest, ARemovedParticlesRecordLivesWhileAnyReportersListHoldsIt) {
  InsertStandardParticles();
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  ZqSimplePPReporter first;
  auto second = std::make_unique<ZqSimplePPReporter>();
  first.FillList("pi+");
  second->FillList("pi+");
  second->FillList("pi0");

  catalogue->Remove("pi+");
  catalogue->Remove("pi0");
  EXPECT_EQ(ZqInternalTestHooks::RetainedRecordCount(), 2u);
  EXPECT_EQ(first.GetRecordList().front()->GetParticleName(), "pi+");

  catalogue->Remove("mu+");  // listed nowhere
  EXPECT_EQ(ZqInternalTestHooks::RetainedRecordCount(), 2u);

  second.reset();
  EXPECT_EQ(ZqInternalTestHooks::RetainedRecordCount(), 1u) << "pi0 was held by the second only";
  EXPECT_EQ(first.GetRecordList().front()->GetParticleName(), "pi+");

  first.Clear();
  EXPECT_EQ(ZqInternalTestHooks::RetainedRecordCount(), 0u);
}

}  // namespace
