#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "Commands.hh"
#include "OutputDirectory.hh"
#include "ToolMessages.hh"
#include "ZqDecayTable.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleTable.hh"
#include "ZqTextPPRetriever.hh"
#include "ZqVDecayChannel.hh"

namespace ZqTool {

namespace {

// The values a retrieval may change, of one particle.
struct Snapshot {
  std::string name;
  double mass, width, charge, lifetime;
  std::vector<double> branchingRatios;
};

std::vector<Snapshot> TakeSnapshot() {
  std::vector<Snapshot> snapshot;
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  walk->Reset();
  while (walk->Next()) {
    const ZqParticleDefinition* particle = walk->Value();
    Snapshot values{particle->GetParticleName(), particle->GetMass(),     particle->GetWidth(),
                    particle->GetCharge(),       particle->GetLifetime(), {}};
    const ZqDecayTable* table = particle->GetDecayTable();
    for (int i = 0; table != nullptr && i < table->GetChannelCount(); ++i) {
      values.branchingRatios.push_back(table->GetDecayChannel(i)->GetBR());
    }
    snapshot.push_back(std::move(values));
  }
  return snapshot;
}

bool Differs(double before, double after) {
  return !(before == after || (std::isnan(before) && std::isnan(after)));
}

void AddOptions(CLI::App& command, ToolArguments& arguments) {
  command.add_flag("--raw", arguments.raw, "apply every value read, as --retrieve-raw does");
  command.add_option("DIR", arguments.directory, "directory of text property files")->required();
}

int Run(const ToolArguments& arguments) {
  if (!CheckExistingDirectory(arguments.directory)) return usageError;
  const std::vector<Snapshot> before = TakeSnapshot();
  {
    ZqTextPPRetriever retriever;
    retriever.Retrieve(arguments.directory);
  }
  const std::vector<Snapshot> after = TakeSnapshot();
  std::size_t values = 0;
  std::size_t particles = 0;
  for (std::size_t p = 0; p < before.size() && p < after.size(); ++p) {
    const Snapshot& old = before[p];
    const Snapshot& now = after[p];
    const std::size_t valuesBefore = values;
    auto report = [&](const std::string& property, double from, double to) {
      if (!Differs(from, to)) return;
      std::cout << old.name << ' ' << property << ' ' << FormatReal(from) << " -> "
                << FormatReal(to) << std::endl;
      ++values;
    };
    report("mass", old.mass, now.mass);
    report("width", old.width, now.width);
    report("charge", old.charge, now.charge);
    report("lifetime", old.lifetime, now.lifetime);
    for (std::size_t i = 0; i < old.branchingRatios.size(); ++i) {
      report("br[" + std::to_string(i) + "]", old.branchingRatios[i], now.branchingRatios[i]);
    }
    if (values != valuesBefore) ++particles;
  }
  std::cout << values << " values changed in " << particles << " particles" << std::endl;
  return done;
}

}  // namespace

const CommandDescriptor retrieveCommand{
    .name = "retrieve",
    .synopsis = "retrieve [--raw] DIR",
    .summary = "apply DIR's text property files and print what changed",
    .description =
        "Applies the text property files in DIR, as --retrieve DIR does (with --raw: as\n"
        "--retrieve-raw DIR does), and prints on standard output every value that\n"
        "changed, one line each in catalogue order: NAME PROPERTY OLD -> NEW, PROPERTY\n"
        "being mass, width, charge, lifetime or br[I] (channel I, from 0), values in the\n"
        "catalogue's units (MeV, ns, positron charge) as %.17g writes them; then one\n"
        "line 'N values changed in M particles'. The files hold GeV and seconds, as\n"
        "text writes them. The library's own messages stay on standard output.\n",
    .exitStatuses =
        "0  the files were applied\n"
        "1  a file was refused or could not be read, or standard output not written\n"
        "2  DIR does not exist or is not a directory, or another usage error\n",
    .example = "zqpartutils retrieve edits/    apply the edited files in edits/\n",
    .addOptions = AddOptions,
    .run = Run,
};

}  // namespace ZqTool
