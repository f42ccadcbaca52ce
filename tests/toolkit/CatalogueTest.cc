// The stand-in catalogue and property table behave as the library relies on.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ZqParticleDefinition.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqParticleTable.hh"
#include "ZqTestSupport.hh"
#include "ZqToolkitTestHooks.hh"

namespace {

using CatalogueTest = zqtest::CatalogueTest;

TEST_F(CatalogueTest, FindsByNameAndByEncodingTheFirstInserted) {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  ZqParticleDefinition* first = Insert({.name = "b", .encoding = 7});
  Insert({.name = "a", .encoding = 7});

  EXPECT_EQ(catalogue->FindParticle(std::string("b")), first);
  EXPECT_EQ(catalogue->FindParticle(7), first);
  EXPECT_EQ(catalogue->FindParticle(8), nullptr);
  EXPECT_EQ(catalogue->FindParticle(std::string("c")), nullptr);

  ASSERT_TRUE(catalogue->Remove("b"));
  EXPECT_EQ(catalogue->FindParticle(7)->GetParticleName(), "a");
}

TEST_F(CatalogueTest, ManyParticlesOfOneEncodingKeepTheirOrderThroughRemovals) {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  for (const char* name : {"e", "d", "c", "b", "a"}) Insert({.name = name, .encoding = 7});
  const auto firstOfSeven = [catalogue] { return catalogue->FindParticle(7)->GetParticleName(); };
  EXPECT_EQ(firstOfSeven(), "e");
  ASSERT_TRUE(catalogue->Remove("d"));  // from the middle
  ASSERT_TRUE(catalogue->Remove("a"));  // the last
  EXPECT_EQ(firstOfSeven(), "e");
  Insert({.name = "z", .encoding = 7});
  ASSERT_TRUE(catalogue->Remove("e"));  // the first
  EXPECT_EQ(firstOfSeven(), "c");
  ASSERT_TRUE(catalogue->Remove("c"));
  ASSERT_TRUE(catalogue->Remove("b"));
  EXPECT_EQ(firstOfSeven(), "z") << "inserted after the others, so last in line";
  ASSERT_TRUE(catalogue->Remove("z"));
  EXPECT_EQ(catalogue->FindParticle(7), nullptr);
}

// Thousands of particles, two in three of them removed from the last to the
// first: every one left is still found by its name and by its encoding, and
// none of those removed is.
TEST_F(CatalogueTest, LookUpsHoldThroughManyInsertionsAndRemovals) {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  constexpr int count = 5000;
  const auto nameOf = [](int i) { return "particle " + std::to_string(i); };
  // Encodings of both signs at random, each shared by two particles, 2k and
  // 2k + 1, so that some share a run of slots.
  std::vector<int> encodings;
  std::set<int> taken;
  std::mt19937 random(18);
  while (encodings.size() < count / 2 + 1) {
    const int encoding = static_cast<int>(random() % 2000000) - 1000000;
    if (taken.insert(encoding).second) encodings.push_back(encoding);
  }
  const auto encodingOf = [&encodings](int i) { return encodings[static_cast<std::size_t>(i / 2)]; };
  for (int i = 0; i < count; ++i) Insert({.name = nameOf(i), .encoding = encodingOf(i)});
  for (int i = count - 1; i >= 0; --i) {
    if (i % 3 != 0) {
      ASSERT_TRUE(catalogue->Remove(nameOf(i))) << i;
    }
  }
  EXPECT_EQ(catalogue->Size(), static_cast<std::size_t>((count + 2) / 3));
  for (int i = 0; i < count; ++i) {
    const ZqParticleDefinition* byName = catalogue->FindParticle(nameOf(i));
    const ZqParticleDefinition* byEncoding = catalogue->FindParticle(encodingOf(i));
    // Of two particles of an encoding, at most one is left.
    const int partner = i ^ 1;
    const bool partnerLeft = partner < count && partner % 3 == 0;
    if (i % 3 == 0) {
      ASSERT_NE(byName, nullptr) << i;
      EXPECT_EQ(byName->GetParticleName(), nameOf(i));
      EXPECT_EQ(byEncoding, byName) << i;
    } else {
      EXPECT_EQ(byName, nullptr) << i;
      EXPECT_EQ(byEncoding, partnerLeft ? catalogue->FindParticle(nameOf(partner)) : nullptr) << i;
    }
  }
}

TEST_F(CatalogueTest, RefusesASecondParticleOfTheSameName) {
  ASSERT_NE(Insert({.name = "x", .encoding = 1}), nullptr);
  EXPECT_EQ(Insert({.name = "x", .encoding = 2}), nullptr);
  EXPECT_EQ(ZqParticleTable::GetParticleTable()->FindParticle(std::string("x"))->GetPDGEncoding(),
            1);
}

TEST_F(CatalogueTest, IteratorWalksInByteOrderOfTheName) {
  for (const char* name : {"pi+", "K+", "a", "B0", "_x"}) Insert({.name = name});
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  std::vector<std::string> names;
  walk->Reset();
  while (walk->Next()) names.push_back(walk->Value()->GetParticleName());
  EXPECT_EQ(names, (std::vector<std::string>{"B0", "K+", "_x", "a", "pi+"}));
  EXPECT_EQ(walk->Value(), nullptr);
  EXPECT_FALSE(walk->Next());
}

TEST_F(CatalogueTest, AWalkKeepsItsOrderWhenTheCatalogueChanges) {
  for (const char* name : {"a", "c"}) Insert({.name = name});
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  ZqParticleTable::Iterator* walk = catalogue->GetIterator();

  // A particle inserted during a walk is met by the next walk only.
  std::vector<std::string> names;
  walk->Reset();
  while (walk->Next()) {
    names.push_back(walk->Value()->GetParticleName());
    if (names.size() == 1) Insert({.name = "b"});
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "c"}));

  names.clear();
  walk->Reset();
  while (walk->Next()) names.push_back(walk->Value()->GetParticleName());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));

  // A removal ends a walk instead of leaving it on a freed particle.
  walk->Reset();
  ASSERT_TRUE(walk->Next());
  catalogue->Remove("c");
  EXPECT_EQ(walk->Value(), nullptr);
  EXPECT_FALSE(walk->Next());
}

// The property table finds a record's particle by the record's name, so a
// record given another name stands for the particle of that name.
TEST_F(CatalogueTest, ARecordStandsForTheParticleOfItsName) {
  ZqParticlePropertyTable* table = ZqParticlePropertyTable::GetParticlePropertyTable();
  ZqParticleDefinition* muon = Insert({.name = "mu-", .encoding = 13, .mass = 105.66});
  ZqParticleDefinition* tau = Insert({.name = "tau-", .encoding = 15, .mass = 1776.86});
  ZqParticlePropertyData* muonRecord = table->GetParticleProperty(muon);

  muonRecord->SetParticleName("tau-");
  muonRecord->SetMass(1800.0);
  muonRecord->SetMassModified(true);
  EXPECT_TRUE(table->SetParticleProperty(*muonRecord));
  EXPECT_DOUBLE_EQ(tau->GetMass(), 1800.0);
  EXPECT_DOUBLE_EQ(muon->GetMass(), 105.66);
  EXPECT_EQ(table->GetParticleProperty(tau)->GetParticleName(), "tau-");
}

TEST_F(CatalogueTest, PropertyRecordsFollowTheirParticles) {
  ZqParticleDefinition* muon = Insert({.name = "mu-", .encoding = 13, .mass = 105.66});
  ZqParticlePropertyTable* table = ZqParticlePropertyTable::GetParticlePropertyTable();
  ZqParticlePropertyData* byName = table->GetParticleProperty("mu-");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(table->GetParticleProperty(muon), byName);
  EXPECT_EQ(table->GetParticleProperty("mu+"), nullptr);
  const ZqParticleDefinition stranger({.name = "mu-"});
  EXPECT_EQ(table->GetParticleProperty(&stranger), nullptr);
  EXPECT_EQ(byName->GetPDGEncoding(), 13);
  EXPECT_DOUBLE_EQ(byName->GetMass(), 105.66);
}

TEST_F(CatalogueTest, SetParticlePropertyAppliesOnlyFlaggedValues) {
  ZqParticleDefinition* muon =
      Insert({.name = "mu-", .encoding = 13, .mass = 105.66, .width = 3e-16, .charge = -1});
  ZqParticlePropertyTable* table = ZqParticlePropertyTable::GetParticlePropertyTable();
  ZqParticlePropertyData* record = table->GetParticleProperty("mu-");
  record->SetMass(200.0);
  record->SetMassModified(true);
  record->SetWidth(1.0);  // not flagged

  EXPECT_TRUE(table->SetParticleProperty(*record));
  EXPECT_DOUBLE_EQ(muon->GetMass(), 200.0);
  EXPECT_DOUBLE_EQ(muon->GetWidth(), 3e-16);

  ZqParticlePropertyData stranger;
  stranger.SetParticleName("nobody");
  EXPECT_FALSE(table->SetParticleProperty(stranger));
}

TEST_F(CatalogueTest, ClearReloadsRecordsWithoutFreeingThem) {
  Insert({.name = "mu-", .encoding = 13, .mass = 105.66});
  ZqParticlePropertyTable* table = ZqParticlePropertyTable::GetParticlePropertyTable();
  ZqParticlePropertyData* record = table->GetParticleProperty("mu-");
  record->SetMass(1.0);
  record->SetMassModified(true);

  table->Clear();

  EXPECT_EQ(table->GetParticleProperty("mu-"), record);
  EXPECT_DOUBLE_EQ(record->GetMass(), 105.66);
  EXPECT_FALSE(record->IsMassModified());
}

// A removed particle's record is kept as it was, registered nowhere, until its
// name comes back or every particle goes.
TEST_F(CatalogueTest, ARemovedParticlesRecordIsKeptUntilItsNameReturnsOrAllGo) {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  ZqParticlePropertyTable* table = ZqParticlePropertyTable::GetParticlePropertyTable();
  Insert({.name = "tau-", .encoding = 15, .mass = 1776.86});
  Insert({.name = "tau+", .encoding = -15, .mass = 1776.86});
  ZqParticlePropertyData* kept = table->GetParticleProperty("tau-");
  kept->SetMass(1.0);
  kept->SetMassModified(true);

  ASSERT_TRUE(catalogue->Remove("tau-"));
  EXPECT_EQ(table->GetParticleProperty("tau-"), nullptr);
  EXPECT_EQ(kept->GetParticleName(), "tau-");
  table->Clear();
  EXPECT_DOUBLE_EQ(kept->GetMass(), 1.0) << "a kept record has no particle to be reloaded from";
  EXPECT_EQ(ZqInternalTestHooks::PropertyRecordCount(), 2u);

  // The name's return gets the same record, with the new particle's values.
  ZqParticleDefinition* again = Insert({.name = "tau-", .encoding = 15, .mass = 1777.0});
  EXPECT_EQ(table->GetParticleProperty(again), kept);
  EXPECT_EQ(table->GetParticleProperty("tau-"), kept);
  EXPECT_DOUBLE_EQ(kept->GetMass(), 1777.0);
  EXPECT_FALSE(kept->IsMassModified());
  EXPECT_EQ(ZqInternalTestHooks::PropertyRecordCount(), 2u);

  catalogue->RemoveAll();
  EXPECT_EQ(ZqInternalTestHooks::PropertyRecordCount(), 0u);
  EXPECT_EQ(table->GetParticleProperty("tau+"), nullptr);
}

// A host that inserts and removes the same particle for ever holds what one
// particle takes, and a walk afterwards meets exactly what is there.
TEST_F(CatalogueTest, InsertingAndRemovingOneNameAgainAndAgainDoesNotGrow) {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  Insert({.name = "e-", .encoding = 11});
  Insert({.name = "e+", .encoding = -11});
  const auto cycle = [catalogue](int times) {
    for (int i = 0; i < times; ++i) {
      ASSERT_NE(catalogue->Insert({.name = "pi0", .encoding = 111}), nullptr);
      ASSERT_TRUE(catalogue->Remove("pi0"));
    }
  };
  cycle(1000);
  const std::optional<std::size_t> heapBefore = zqtest::HeapBytesInUse();
  cycle(200000);
  const std::optional<std::size_t> heapAfter = zqtest::HeapBytesInUse();
  // Of 200,000 cycles, a byte kept by each would show.
  if (heapBefore && heapAfter) {
    EXPECT_LT(*heapAfter, *heapBefore + 64 * 1024)
        << *heapBefore << " bytes in use before, " << *heapAfter << " after";
  }
  EXPECT_EQ(ZqInternalTestHooks::PropertyRecordCount(), 3u);
  EXPECT_EQ(catalogue->Size(), 2u);
  std::vector<std::string> names;
  ZqParticleTable::Iterator* walk = catalogue->GetIterator();
  walk->Reset();
  while (walk->Next()) names.push_back(walk->Value()->GetParticleName());
  EXPECT_EQ(names, (std::vector<std::string>{"e+", "e-"}));
}

}  // namespace
