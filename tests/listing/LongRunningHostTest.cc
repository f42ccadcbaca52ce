// A host program that runs for a long time: it loads a catalogue, lists and
// writes it, removes it and starts again, over and over.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <sstream>

#include "ZqCatalogueFile.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqSimplePPReporter.hh"
#include "ZqTestSupport.hh"
#include "ZqVDecayChannel.hh"

namespace {

using LongRunningHostTest = zqtest::CatalogueTest;

const char* const smallCatalogue =
    "particle pi+ encoding=211 type=meson mass=139.57039 charge=1 anti=-211\n"
    "particle pi0 encoding=111 type=meson mass=134.9768 anti=111\n"
    "particle mu+ encoding=-13 type=lepton mass=105.6583755 charge=1 anti=13\n"
    "decay pi+ br=0.999877 daughters=mu+,nu_mu\n";

// The heap in use after the same number of cycles again must be what it was:
// any record, particle or channel kept per cycle shows as growth.
TEST_F(LongRunningHostTest, LoadingListingWritingAndRemovingACatalogueKeepsTheHeapFixed) {
  if (!zqtest::HeapBytesInUse().value_or(0)) {
    GTEST_SKIP() << "the heap in use cannot be measured here";
  }
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  ZqSimplePPReporter reporter;
  const auto cycle = [&] {
    std::istringstream in(smallCatalogue);
    ASSERT_TRUE(ZqCatalogueFile::Load(in, "small").loaded);
    reporter.FillList("all");
    std::ostringstream written;
    ASSERT_TRUE(ZqCatalogueFile::Write(written).written);
    // Daughters resolved, as a reporter's page resolves them.
    catalogue->FindParticle(ZqString("pi+"))->GetDecayTable()->GetDecayChannel(0)->GetDaughter(0);
    // Removed while the list still holds the records, as a host that lists
    // before it removes does.
    catalogue->RemoveAll();
    reporter.Clear();
  };

  constexpr int cycles = 10000;
  for (int i = 0; i < cycles; ++i) cycle();
  const std::size_t afterFirst = *zqtest::HeapBytesInUse();
  for (int i = 0; i < cycles; ++i) cycle();
  const std::size_t afterSecond = *zqtest::HeapBytesInUse();

  constexpr std::size_t slack = 64 * 1024;
  EXPECT_LE(afterSecond, afterFirst + slack)
      << "heap in use after " << cycles << " cycles: " << afterFirst << " bytes; after "
      << 2 * cycles << ": " << afterSecond << " bytes";
}

}  // namespace
