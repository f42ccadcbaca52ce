/*
 * Compares two catalogue snapshots by particle name and gives the result as text lines or JSON.
 * The constructor sorts out the particles found on one side only and hands each common pair to
 * Compare, which runs through the property table and then matches decay channels by key. Compare
 * appends Difference entries that hold pointers and indices rather than values, and Line and
 * ToJson read the snapshots again through them; both snapshot vectors must therefore outlive the
 * comparison and stay unchanged. The property table decides how each key is compared, printed and
 * given as JSON.
 */
#include "CatalogueComparison.hh"

#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "JsonValues.hh"
#include "ToolMessages.hh"

namespace ZqTool {

namespace {

using Json = nlohmann::ordered_json;

// Joins the six counts in array order, so counts of 0, 1, 2, 0, 0 and 0 give "0,1,2,0,0,0".
std::string Flavours(const std::array<int, 6>& counts) {
  std::string text;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    text += (i ? "," : "") + std::to_string(counts[i]);
  }
  return text;
}

// Turns the bit mask into words in a fixed order, so equal masks give equal text; the mass and
// lifetime bits together give "mass" and "lifetime".
std::vector<std::string> UnknownWords(unsigned unknown) {
  std::vector<std::string> words;
  if ((unknown & ZqCatalogueMarks::mass) != 0) words.emplace_back("mass");
  if ((unknown & ZqCatalogueMarks::width) != 0) words.emplace_back("width");
  if ((unknown & ZqCatalogueMarks::lifetime) != 0) words.emplace_back("lifetime");
  return words;
}

// The upper error comes first, then the lower; an absent pair reads "none" and so differs from a
// pair of zeros.
std::string ErrorsText(const std::optional<ZqCatalogueMarks::Errors>& errors) {
  if (!errors) return "none";
  return FormatReal(errors->upper) + "," + FormatReal(errors->lower);
}

Json ErrorsJson(const std::optional<ZqCatalogueMarks::Errors>& errors) {
  if (!errors) return nullptr;
  return Json::array({JsonReal(errors->upper), JsonReal(errors->lower)});
}

// One key of a catalogue file's particle line, as the report writes its
// value and as JSON gives it.
struct Property {
  const char* key;
  // Compare decides equality on this text alone, so two values that print alike count as equal.
  std::string (*text)(const ParticleSnapshot&);
  Json (*json)(const ParticleSnapshot&);
};

// The text and the JSON of one member of the particle's properties, by kind.
template <auto member>
std::string IntegerText(const ParticleSnapshot& p) {
  return std::to_string(p.properties.*member);
}
template <auto member>
std::string RealText(const ParticleSnapshot& p) {
  return FormatReal(p.properties.*member);
}
template <auto member>
std::string FlagText(const ParticleSnapshot& p) {
  return p.properties.*member ? "1" : "0";
}
template <auto member>
std::string FlavoursText(const ParticleSnapshot& p) {
  return Flavours(p.properties.*member);
}
template <auto member>
Json AsJson(const ParticleSnapshot& p) {
  return Json(p.properties.*member);
}
template <auto member>
Json RealJson(const ParticleSnapshot& p) {
  return JsonReal(p.properties.*member);
}

// The member pointer is a template argument, so each instantiation is an ordinary function whose
// address fits Property's plain function pointers, and a table row needs only the member and its
// key.
template <auto member>
constexpr Property Integer(const char* key) {
  return {key, IntegerText<member>, AsJson<member>};
}
template <auto member>
constexpr Property Real(const char* key) {
  return {key, RealText<member>, RealJson<member>};
}
template <auto member>
constexpr Property Flag(const char* key) {
  return {key, FlagText<member>, AsJson<member>};
}
template <auto member>
constexpr Property Counts(const char* key) {
  return {key, FlavoursText<member>, AsJson<member>};
}

using P = ZqParticleProperties;

// In the order of a particle line's keys.
const Property properties[] = {
    Integer<&P::encoding>("encoding"),
    {"type", [](const ParticleSnapshot& p) { return Printable(p.properties.type); },
     [](const ParticleSnapshot& p) { return Json(Utf8(p.properties.type)); }},
    Real<&P::mass>("mass"),
    Real<&P::width>("width"),
    Real<&P::charge>("charge"),
    Integer<&P::doubledSpin>("2J"),
    Integer<&P::doubledIsospin>("2I"),
    Integer<&P::parity>("P"),
    Integer<&P::cParity>("C"),
    Real<&P::magneticMoment>("mu"),
    Real<&P::lifetime>("lifetime"),
    Flag<&P::stable>("stable"),
    Flag<&P::shortLived>("shortlived"),
    Counts<&P::quarks>("quarks"),
    Counts<&P::antiQuarks>("antiquarks"),
    Integer<&P::antiEncoding>("anti"),
    {"decays",
     [](const ParticleSnapshot& p) {
       return std::string(p.marks.partialDecays ? "partial" : "complete");
     },
     [](const ParticleSnapshot& p) {
       return Json(p.marks.partialDecays ? "partial" : "complete");
     }},
    {"unknown",
     [](const ParticleSnapshot& p) {
       std::string text;
       for (const std::string& word : UnknownWords(p.marks.unknown)) {
         text += (text.empty() ? "" : ",") + word;
       }
       // With none of the known bits set there are no words, and the text reads "none" rather than
       // being blank.
       return text.empty() ? std::string("none") : text;
     },
     [](const ParticleSnapshot& p) { return Json(UnknownWords(p.marks.unknown)); }},
    {"mass_error", [](const ParticleSnapshot& p) { return ErrorsText(p.marks.massError); },
     [](const ParticleSnapshot& p) { return ErrorsJson(p.marks.massError); }},
    {"width_error", [](const ParticleSnapshot& p) { return ErrorsText(p.marks.widthError); },
     [](const ParticleSnapshot& p) { return ErrorsJson(p.marks.widthError); }},
};

// What a channel is known by: its kinematics name and its daughters.
std::string ChannelKey(const ChannelSnapshot& channel) {
  std::string key = channel.kinematics;
  for (const std::string& daughter : channel.daughters) {
    // The null byte keeps the names apart: daughters "ab" and "c" give another key than "a" and
    // "bc". Order counts too, so the same daughters listed in another order make another channel.
    key += '\0';
    key += daughter;
  }
  return key;
}

std::string ChannelText(const ChannelSnapshot& channel) {
  std::string daughters;
  for (const std::string& daughter : channel.daughters) {
    daughters += (daughters.empty() ? "" : ",") + daughter;
  }
  return "br=" + FormatReal(channel.ratio) + " kinematics=" + Printable(channel.kinematics) +
         " daughters=" + Printable(daughters);
}

Json Daughters(const ChannelSnapshot& channel) {
  // Starts as an explicit array so that a channel without daughters gives [] rather than null.
  Json daughters = Json::array();
  for (const std::string& daughter : channel.daughters) daughters.push_back(Utf8(daughter));
  return daughters;
}

Json ChannelJson(const ChannelSnapshot& channel) {
  return Json{{"br", JsonReal(channel.ratio)},
              {"kinematics", Utf8(channel.kinematics)},
              {"daughters", Daughters(channel)}};
}

Json ParticleJson(const ParticleSnapshot& particle) {
  return Json{{"name", Utf8(particle.properties.name)}, {"encoding", particle.properties.encoding}};
}

// dump throws on text that is not valid UTF-8, so names from the snapshots go through Utf8 before
// they get here.
std::string Dumped(const Json& json) { return json.dump(2); }

}  // namespace

CatalogueComparison::CatalogueComparison(const std::vector<ParticleSnapshot>& old,
                                         const std::vector<ParticleSnapshot>& now) {
  // The keys are views into the snapshots' own names, so neither map copies a string. emplace
  // keeps the entry already there, so of two particles with one name in the old catalogue the
  // first is compared.
  std::unordered_map<std::string_view, const ParticleSnapshot*> oldByName, newByName;
  for (const ParticleSnapshot& particle : old)
    oldByName.emplace(particle.properties.name, &particle);
  for (const ParticleSnapshot& particle : now)
    newByName.emplace(particle.properties.name, &particle);
  for (const ParticleSnapshot& particle : old) {
    if (!newByName.contains(particle.properties.name)) onlyInOld.push_back(&particle);
  }
  for (const ParticleSnapshot& particle : now) {
    const auto found = oldByName.find(particle.properties.name);
    if (found == oldByName.end()) {
      onlyInNew.push_back(&particle);
      continue;
    }
    // Compare only appends, so a longer list shows that this particle differs; it counts once
    // however many entries it adds.
    const std::size_t before = differences.size();
    Compare(*found->second, particle);
    if (differences.size() != before) ++differingParticles;
  }
}

void CatalogueComparison::Compare(const ParticleSnapshot& old, const ParticleSnapshot& now) {
  for (std::size_t i = 0; i < std::size(properties); ++i) {
    if (properties[i].text(old) != properties[i].text(now)) {
      differences.push_back({Difference::property, &old, &now, i, 0});
    }
  }
  // The k-th of several equal channels of one catalogue stands for the k-th
  // of the other's.
  std::multimap<std::string, std::size_t> unmatchedOld;
  for (std::size_t i = 0; i < old.channels.size(); ++i) {
    unmatchedOld.emplace(ChannelKey(old.channels[i]), i);
  }
  // Held back in lists of their own, since the removed channels are known only after the loop yet
  // come before these in the report.
  std::vector<Difference> added, ratios;
  for (std::size_t i = 0; i < now.channels.size(); ++i) {
    // With old channels A, B and new channels B, C, new index 0 pairs with old index 1, C is
    // added, and A stays in the map to be reported as removed index 0.
    const auto found = unmatchedOld.find(ChannelKey(now.channels[i]));
    if (found == unmatchedOld.end()) {
      added.push_back({Difference::channelAdded, &old, &now, i, 0});
      continue;
    }
    const std::size_t oldIndex = found->second;
    // Taking the match out gives each old channel at most one partner, so a second equal channel
    // in the new catalogue needs a second one in the old.
    unmatchedOld.erase(found);
    if (FormatReal(old.channels[oldIndex].ratio) != FormatReal(now.channels[i].ratio)) {
      ratios.push_back({Difference::ratio, &old, &now, i, oldIndex});
    }
  }
  std::vector<std::size_t> removed;
  for (const auto& [key, index] : unmatchedOld) removed.push_back(index);
  // The map yields the indices in key order; sorting brings back the order of the old catalogue.
  std::sort(removed.begin(), removed.end());
  for (const std::size_t index : removed) {
    differences.push_back({Difference::channelRemoved, &old, &now, index, 0});
  }
  differences.insert(differences.end(), added.begin(), added.end());
  differences.insert(differences.end(), ratios.begin(), ratios.end());
}

std::string CatalogueComparison::Line(const Difference& difference) {
  const std::string name = Printable(difference.now->properties.name);
  switch (difference.kind) {
    case Difference::property: {
      const Property& property = properties[difference.index];
      return name + " " + property.key + " " + property.text(*difference.old) + " -> " +
             property.text(*difference.now);
    }
    case Difference::ratio:
      // The bracket holds the channel's position in the new catalogue, though the old ratio may
      // come from another position: br[0] can set old channel 1 against new channel 0.
      return name + " br[" + std::to_string(difference.index) + "] " +
             FormatReal(difference.old->channels[difference.oldIndex].ratio) + " -> " +
             FormatReal(difference.now->channels[difference.index].ratio);
    case Difference::channelRemoved:
      return name + " channel removed " + ChannelText(difference.old->channels[difference.index]);
    case Difference::channelAdded:
      return name + " channel added " + ChannelText(difference.now->channels[difference.index]);
  }
  return name;
}

std::string CatalogueComparison::ToJson(const std::string& oldName,
                                        const std::string& newName) const {
  Json object{{"old", Utf8(oldName)}, {"new", Utf8(newName)}, {"same", Same()}};
  // ordered_json keeps its members in a vector, so adding a key may move those before it; each
  // reference is finished with before the next key is added.
  Json& old = object["only_in_old"] = Json::array();
  for (const ParticleSnapshot* particle : onlyInOld) old.push_back(ParticleJson(*particle));
  Json& now = object["only_in_new"] = Json::array();
  for (const ParticleSnapshot* particle : onlyInNew) now.push_back(ParticleJson(*particle));
  Json& changed = object["changed"] = Json::array();
  const ParticleSnapshot* current = nullptr;
  for (const Difference& difference : differences) {
    // Relies on the differences of one particle standing together, as Compare leaves them; a new
    // entry is opened whenever the particle pointer changes.
    if (difference.now != current) {
      current = difference.now;
      changed.push_back({{"name", Utf8(current->properties.name)},
                         {"changes", Json::array()},
                         {"channels_removed", Json::array()},
                         {"channels_added", Json::array()}});
    }
    // Fetched anew for each difference, as push_back on the array may move its elements.
    Json& particle = changed.back();
    switch (difference.kind) {
      case Difference::property: {
        const Property& property = properties[difference.index];
        particle["changes"].push_back({{"property", property.key},
                                       {"old", property.json(*difference.old)},
                                       {"new", property.json(*difference.now)}});
        break;
      }
      case Difference::ratio: {
        const ChannelSnapshot& channel = difference.now->channels[difference.index];
        // A changed ratio is listed with the properties and carries kinematics and daughters as
        // well, since the index alone does not identify the channel in both catalogues.
        particle["changes"].push_back(
            {{"property", "br[" + std::to_string(difference.index) + "]"},
             {"old", JsonReal(difference.old->channels[difference.oldIndex].ratio)},
             {"new", JsonReal(channel.ratio)},
             {"kinematics", Utf8(channel.kinematics)},
             {"daughters", Daughters(channel)}});
        break;
      }
      case Difference::channelRemoved:
        particle["channels_removed"].push_back(
            ChannelJson(difference.old->channels[difference.index]));
        break;
      case Difference::channelAdded:
        particle["channels_added"].push_back(
            ChannelJson(difference.now->channels[difference.index]));
        break;
    }
  }
  return Dumped(object);
}

}  // namespace ZqTool
