// An isotope record tells its watcher when the three values that an index of
// levels is built on change, and only then.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZqIsotopeProperty.hh"

namespace {

class CountingWatcher : public ZqIsotopeProperty::LevelWatcher {
 public:
  // Keeps the address of the record that reports, once per call, so a test can check both who told
  // and how often. The pointers are not owned.
  void LevelChanged(const ZqIsotopeProperty& record) override { told.push_back(&record); }
  std::vector<const ZqIsotopeProperty*> told;
};

struct SetterCase {
  const char* description;
  std::function<void(ZqIsotopeProperty&)> set;
  bool tells;
};

TEST(IsotopePropertyTest, TellsItsWatcherOfEveryChangeOfItsLevel) {
  // A default record equals the fresh one it is assigned to below, so the assignment case expects
  // a notification even though no value differs. The lambda captures it by reference, so it must
  // outlive the cases.
  const ZqIsotopeProperty other;
  const SetterCase cases[] = {
      {"atomic number", [](ZqIsotopeProperty& r) { r.SetAtomicNumber(8); }, true},
      {"mass number", [](ZqIsotopeProperty& r) { r.SetAtomicMass(17); }, true},
      {"excitation energy", [](ZqIsotopeProperty& r) { r.SetEnergy(0.871); }, true},
      {"assignment", [&](ZqIsotopeProperty& r) { r = other; }, true},
      {"spin", [](ZqIsotopeProperty& r) { r.SetDoubledSpin(5); }, false},
      {"moment", [](ZqIsotopeProperty& r) { r.SetMagneticMoment(1.0); }, false},
      {"lifetime", [](ZqIsotopeProperty& r) { r.SetLifetime(1.0); }, false},
      {"isomer level", [](ZqIsotopeProperty& r) { r.SetIsomerLevel(1); }, false},
  };
  for (const SetterCase& c : cases) {
    // A new watcher and record for each case keep notifications from carrying over. The watcher is
    // declared first and so is destroyed last, and the record never points to a dead watcher.
    CountingWatcher watcher;
    ZqIsotopeProperty record;
    record.SetLevelWatcher(&watcher);
    c.set(record);
    // Comparing whole vectors demands exactly one notification, from this very record; a setter
    // that told twice would fail too.
    EXPECT_EQ(watcher.told, c.tells ? std::vector<const ZqIsotopeProperty*>{&record}
                                    : std::vector<const ZqIsotopeProperty*>{})
        << c.description;
    // In the assignment case the source has no watcher, and the target must still keep its own.
    EXPECT_EQ(record.GetLevelWatcher(), &watcher) << c.description;
  }
}

TEST(IsotopePropertyTest, ACopyHasTheValuesButNotTheWatcher) {
  CountingWatcher watcher;
  ZqIsotopeProperty record;
  record.SetAtomicNumber(8);
  record.SetEnergy(0.871);
  record.SetMagneticMoment(2.0);
  // Attached after the setters, so that their notifications do not reach the list checked at the
  // end.
  record.SetLevelWatcher(&watcher);

  ZqIsotopeProperty copy = record;
  // An energy change would be reported if the copy had taken the watcher along.
  copy.SetEnergy(1.0);

  EXPECT_EQ(copy.GetLevelWatcher(), nullptr);
  EXPECT_EQ(copy.GetAtomicNumber(), 8);
  EXPECT_EQ(copy.GetMagneticMoment(), 2.0);
  EXPECT_TRUE(watcher.told.empty());
}

}  // namespace
