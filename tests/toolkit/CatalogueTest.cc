// The stand-in catalogue and property table behave as the library relies on.

#include <gtest/gtest.h>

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

// A selection walks the catalogue in blocks; it must meet exactly what a walk
// step by step meets, and leave the shared walk where such a walk would.
TEST_F(CatalogueTest, AWalkInBlocksMeetsWhatAWalkStepByStepMeets) {
  for (const char* name : {"e", "b", "d", "a", "c"}) {
    Insert({.name = name, .type = std::string(name) < "c" ? "early" : "late"});
  }
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  ZqParticlePropertyTable* records = ZqParticlePropertyTable::GetParticlePropertyTable();
  ZqParticleTable::Iterator* walk = catalogue->GetIterator();
  const ZqString* early = catalogue->GetTypeIdentity("early");
  ASSERT_NE(early, nullptr);
  EXPECT_NE(catalogue->GetTypeIdentity("late"), early);

  std::vector<std::string> names;
  walk->Reset();
  ASSERT_TRUE(walk->Next());
  names.push_back(walk->Value()->GetParticleName());
  for (auto entries = walk->NextEntries(2); !entries.empty(); entries = walk->NextEntries(2)) {
    for (const ZqParticleTable::WalkEntry& entry : entries) {
      names.push_back(entry.definition->GetParticleName());
      EXPECT_EQ(entry.record, records->GetParticleProperty(entry.definition));
      EXPECT_EQ(entry.type == early, entry.definition->GetParticleType() == "early");
    }
    EXPECT_EQ(walk->Value(), entries.back().definition) << "the last entry given is current";
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(walk->Value(), nullptr);
  EXPECT_FALSE(walk->Next());

  // A removal ends a walk in blocks as it ends a walk step by step.
  walk->Reset();
  ASSERT_EQ(walk->NextEntries(2).size(), 2u);
  catalogue->Remove("e");
  EXPECT_TRUE(walk->NextEntries(2).empty());
  EXPECT_EQ(walk->Value(), nullptr);
}

// The property table reaches a record's particle through the record, but the
// particle meant is always the one of the record's name.
TEST_F(CatalogueTest, ARecordStandsForTheParticleOfItsName) {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  ZqParticlePropertyTable* table = ZqParticlePropertyTable::GetParticlePropertyTable();
  ZqParticleDefinition* muon = Insert({.name = "mu-", .encoding = 13, .mass = 105.66});
  ZqParticleDefinition* tau = Insert({.name = "tau-", .encoding = 15, .mass = 1776.86});
  ZqParticlePropertyData* muonRecord = table->GetParticleProperty(muon);
  const ZqParticlePropertyData copy = *muonRecord;

  const ZqParticlePropertyData* records[] = {muonRecord, &copy, table->GetParticleProperty(tau)};
  const ZqParticleDefinition* found[3] = {};
  catalogue->FindParticles(records, 3, found);
  EXPECT_EQ(found[0], muon);
  EXPECT_EQ(found[1], muon);
  EXPECT_EQ(found[2], tau);

  // Renamed, the muon's record stands for the tau.
  muonRecord->SetParticleName("tau-");
  muonRecord->SetMass(1800.0);
  muonRecord->SetMassModified(true);
  catalogue->FindParticles(records, 1, found);
  EXPECT_EQ(found[0], tau);
  EXPECT_TRUE(table->SetParticleProperty(*muonRecord));
  EXPECT_DOUBLE_EQ(tau->GetMass(), 1800.0);
  EXPECT_DOUBLE_EQ(muon->GetMass(), 105.66);

  // A record whose particle has left the catalogue still stands for the
  // particle of its name: none at first, then one inserted under that name.
  muonRecord->SetParticleName("mu-");
  std::vector<ZqParticlePropertyData*> list{muonRecord};
  table->AddRecordHolder(&list);
  ASSERT_TRUE(catalogue->Remove("mu-"));
  catalogue->FindParticles(records, 1, found);
  EXPECT_EQ(found[0], nullptr);
  ZqParticleDefinition* newMuon = Insert({.name = "mu-", .encoding = 13});
  catalogue->FindParticles(records, 1, found);
  EXPECT_EQ(found[0], newMuon);
  list.clear();
  table->RemoveRecordHolder(&list);
}

std::vector<std::string> NamesInInsertionOrder() {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  std::vector<std::string> names;
  for (std::size_t i = 0; ZqParticleDefinition* particle = catalogue->GetParticleInInsertionOrder(i);
       ++i) {
    names.push_back(particle->GetParticleName());
  }
  return names;
}

TEST_F(CatalogueTest, InsertionOrderIsKeptBesideTheNameOrder) {
  for (const char* name : {"pi+", "K+", "a", "B0"}) Insert({.name = name});
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  EXPECT_EQ(NamesInInsertionOrder(), (std::vector<std::string>{"pi+", "K+", "a", "B0"}));
  EXPECT_EQ(catalogue->GetParticleInInsertionOrder(catalogue->Size()), nullptr);

  // A removal closes its gap; a particle inserted again goes to the end.
  ASSERT_TRUE(catalogue->Remove("K+"));
  ASSERT_TRUE(catalogue->Remove("pi+"));
  Insert({.name = "K+"});
  Insert({.name = "c"});
  EXPECT_EQ(NamesInInsertionOrder(), (std::vector<std::string>{"a", "B0", "K+", "c"}));
  ASSERT_TRUE(catalogue->Remove("B0"));
  EXPECT_EQ(NamesInInsertionOrder(), (std::vector<std::string>{"a", "K+", "c"}));

  catalogue->RemoveAll();
  EXPECT_EQ(catalogue->GetParticleInInsertionOrder(0), nullptr);
  Insert({.name = "z"});
  EXPECT_EQ(NamesInInsertionOrder(), (std::vector<std::string>{"z"}));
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

// A removed particle's record stays readable exactly as long as a registered
// list holds it, so that a long-running host does not keep every record it
// ever had.
TEST_F(CatalogueTest, ARemovedParticlesRecordLivesOnlyWhileARegisteredListHoldsIt) {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  ZqParticlePropertyTable* table = ZqParticlePropertyTable::GetParticlePropertyTable();
  Insert({.name = "tau-", .encoding = 15, .mass = 1776.86});
  Insert({.name = "tau+", .encoding = -15, .mass = 1776.86});
  std::vector<ZqParticlePropertyData*> list{table->GetParticleProperty("tau-")};
  table->AddRecordHolder(&list);

  ASSERT_TRUE(catalogue->Remove("tau-"));
  ASSERT_TRUE(catalogue->Remove("tau+"));
  EXPECT_EQ(table->GetParticleProperty("tau-"), nullptr);
  EXPECT_EQ(ZqInternalTestHooks::RetainedRecordCount(), 1u) << "tau+ was held by no list";
  EXPECT_EQ(list.front()->GetParticleName(), "tau-");
  EXPECT_DOUBLE_EQ(list.front()->GetMass(), 1776.86);

  table->Clear();
  EXPECT_EQ(ZqInternalTestHooks::RetainedRecordCount(), 1u) << "Clear frees no listed record";
  EXPECT_EQ(list.front()->GetParticleName(), "tau-");

  list.clear();
  table->ReleaseUnheldRecords();
  EXPECT_EQ(ZqInternalTestHooks::RetainedRecordCount(), 0u);

  // A list that goes away takes the records only it held with it.
  Insert({.name = "tau-", .encoding = 15});
  list.push_back(table->GetParticleProperty("tau-"));
  catalogue->RemoveAll();
  EXPECT_EQ(ZqInternalTestHooks::RetainedRecordCount(), 1u);
  table->RemoveRecordHolder(&list);
  EXPECT_EQ(ZqInternalTestHooks::RetainedRecordCount(), 0u);
}

}  // namespace
