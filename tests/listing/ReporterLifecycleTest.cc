// What a reporter does to the shared property table over its life.

#include <gtest/gtest.h>

#include "ZqParticlePropertyData.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqSimplePPReporter.hh"
#include "ZqTestSupport.hh"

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
  ZqParticlePropertyTable* table = ZqParticlePropertyTable::GetParticlePropertyTable();
  auto* reporter = new WatchedReporter;
  ASSERT_TRUE(reporter->FillList("all"));
  const std::vector<ZqParticlePropertyData*>* list = reporter->List();

  int clears = 0;
  bool listWasEmpty = false;
  table->SetClearObserver([&] {
    ++clears;
    listWasEmpty = list->empty();
  });
  delete reporter;

  EXPECT_EQ(clears, 1);
  EXPECT_TRUE(listWasEmpty);
}

TEST_F(ReporterLifecycleTest, ClearEmptiesTheListAndLeavesTheTableAlone) {
  InsertStandardParticles();
  ZqParticlePropertyTable* table = ZqParticlePropertyTable::GetParticlePropertyTable();
  ZqSimplePPReporter reporter;
  reporter.FillList("meson");
  const auto clearsBefore = table->GetClearCount();

  reporter.Clear();

  EXPECT_TRUE(reporter.GetRecordList().empty());
  EXPECT_EQ(table->GetClearCount(), clearsBefore);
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

}  // namespace
