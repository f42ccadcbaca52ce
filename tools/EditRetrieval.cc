#include "EditRetrieval.hh"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "ToolMessages.hh"
#include "WrittenFileAudit.hh"
#include "ZqCatalogueMarks.hh"
#include "ZqDecayTable.hh"
#include "ZqNumberText.hh"
#include "ZqParticleDefinition.hh"
#include "ZqParticleFiles.hh"
#include "ZqParticlePropertyData.hh"
#include "ZqParticlePropertyTable.hh"
#include "ZqParticleTable.hh"
#include "ZqPrintableText.hh"
#include "ZqPropertyFileText.hh"
#include "ZqTextPPRetriever.hh"
#include "ZqVDecayChannel.hh"
#include "ZqWholeFile.hh"

namespace fs = std::filesystem;

namespace ZqTool {

namespace {

// A change of a mass, width or lifetime by this factor or more is more often
// a value typed in MeV or nanoseconds than a measurement.
constexpr double suspiciousFactor = 100.0;

struct Values {
  double mass, width, charge, lifetime;
  std::vector<double> ratios;
};

Values ValuesOf(const ZqParticleDefinition& particle) {
  Values values{
      particle.GetMass(), particle.GetWidth(), particle.GetCharge(), particle.GetLifetime(), {}};
  if (const ZqDecayTable* table = particle.GetDecayTable()) {
    for (int i = 0; i < table->GetChannelCount(); ++i) {
      const ZqVDecayChannel* channel = table->GetDecayChannel(i);
      values.ratios.push_back(channel ? channel->GetBR() : 0.0);
    }
  }
  return values;
}

// The text that the text reporter writes for a floating value: "%.7e" in
// the C locale.
std::string ReporterText(double value) {
  char digits[ZqNumberText::scientificRoom];
  return std::string(digits, ZqNumberText::WriteScientific(digits, value, 7));
}

bool Differs(double before, double after) {
  return !(before == after || (std::isnan(before) && std::isnan(after)));
}

int ChannelCount(const ZqParticleDefinition& particle) {
  const ZqDecayTable* table = particle.GetDecayTable();
  return table ? table->GetChannelCount() : 0;
}

// A particle file as the tool read it, before the library reads it.
struct FileContent {
  enum State { absent, readable, link, outside, notRegular, unreadable } state = absent;
  std::string text;
  std::string reason;
};

// Whether the directory that holds the file lies inside the base directory,
// as the retriever requires of a name with directories in it.
bool InsideBaseDirectory(const std::string& base, const std::string& path) {
  std::error_code error;
  const fs::path baseDirectory = fs::canonical(base.empty() ? "." : base, error);
  if (error) return false;
  const fs::path directory = fs::canonical(fs::path(path).parent_path(), error);
  if (error) return false;
  const auto [end, rest] =
      std::mismatch(baseDirectory.begin(), baseDirectory.end(), directory.begin(), directory.end());
  return end == baseDirectory.end();
}

// Read as the retriever reads: a link in the file's place is not followed,
// nothing is opened in a way that could block, only a regular file is read.
FileContent ReadParticleFile(const std::string& base, const std::string& path,
                             bool nameHasDirectories) {
  FileContent content;
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG) return content;
    content.state = FileContent::unreadable;
    content.reason = SystemReason(error);
    return content;
  }
  if (S_ISLNK(status.st_mode)) {
    content.state = FileContent::link;
    return content;
  }
  if (nameHasDirectories && !InsideBaseDirectory(base, path)) {
    content.state = FileContent::outside;
    return content;
  }
  const int descriptor =
      ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    content.state = FileContent::unreadable;
    content.reason = SystemReason(errno);
    return content;
  }
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    content.state = FileContent::notRegular;
    return content;
  }
  const ZqWholeFile::Result read =
      ZqWholeFile::Read(descriptor, content.text, static_cast<std::size_t>(status.st_size));
  ::close(descriptor);
  if (read.error != 0) {
    content.state = FileContent::unreadable;
    content.reason = SystemReason(read.error);
    return content;
  }
  content.text.resize(read.text.size());
  content.state = FileContent::readable;
  return content;
}

std::string Quoted(std::string_view text) { return ZqPrintableText::Quoted(text); }

std::string Integers(std::initializer_list<int> values) {
  std::string text;
  for (const int value : values) text += (text.empty() ? "" : " ") + std::to_string(value);
  return text;
}

// Why the retriever refuses a file, told from the file's own words in the
// order in which the retriever reads them; nothing when they are sound.
std::optional<std::string> HeaderProblem(std::string_view text, const ZqPropertyFileText& file,
                                         const ZqParticleDefinition& particle) {
  using Word = ZqPropertyFileText::HeaderWord;
  const std::string expected = "expected " + Quoted(particle.GetParticleName()) +
                               " with encoding " + std::to_string(particle.GetPDGEncoding());
  const auto& name = file.Header(Word::name);
  if (!name) return "the file is empty, " + expected + " on line 2";
  // An editor's byte-order mark is a word of its own to the retriever, which
  // then takes it for the name and the name for the encoding.
  if (text.starts_with("\xEF\xBB\xBF")) {
    return "the file begins with a byte-order mark (bytes EF BB BF), which the retriever reads "
           "as the particle's name; save it without one, as text writes it";
  }
  const auto& encoding = file.Header(Word::encoding);
  const std::optional<int> encodingRead =
      encoding ? ZqNumberText::ReadInteger(encoding->text) : std::nullopt;
  const bool encodingMatches =
      encodingRead.has_value() && *encodingRead == particle.GetPDGEncoding();
  if (name->text != particle.GetParticleName() || !encodingMatches) {
    const std::string found = !encoding
                                  ? "with no encoding"
                                  : "with encoding " + (encodingRead ? std::to_string(*encodingRead)
                                                                     : Quoted(encoding->text));
    return "line " + std::to_string(name->line) + ": holds " + Quoted(name->text) + " " + found +
           ", " + expected;
  }

  const int expectedNumbers[] = {particle.GetDoubledIsospin(), particle.GetDoubledSpin(),
                                 particle.GetParity(), particle.GetCParity()};
  std::string found;
  bool matches = true;
  int firstLine = 0;
  for (int i = 0; i < 4; ++i) {
    const auto& word = file.Header(static_cast<Word>(Word::isospin + i));
    if (!word) {
      found += found.empty() ? "missing" : " (then the file ends)";
      matches = false;
      break;
    }
    if (firstLine == 0) firstLine = word->line;
    found += (i == 0 ? "" : " ") + Printable(word->text);
    const std::optional<int> number = ZqNumberText::ReadInteger(word->text);
    matches = matches && number.has_value() && *number == expectedNumbers[i];
  }
  if (!matches) {
    return (firstLine ? "line " + std::to_string(firstLine) + ": " : std::string()) +
           "quantum numbers 2I 2J P C are " + found + ", expected " +
           Integers(
               {expectedNumbers[0], expectedNumbers[1], expectedNumbers[2], expectedNumbers[3]});
  }

  static constexpr const char* valueNames[] = {"mass (GeV)", "width (GeV)", "charge",
                                               "lifetime (seconds)"};
  // What the retriever multiplies each by, into what.
  static constexpr double factors[] = {1e3, 1e3, 1, 1e9};
  static constexpr const char* units[] = {"MeV", "MeV", "", "ns"};
  for (int i = 0; i < 4; ++i) {
    const auto& word = file.Header(static_cast<Word>(Word::mass + i));
    const std::string nothingApplied = "; nothing of the file was applied";
    if (!word) {
      return std::string("the ") + valueNames[i] + " is missing (the file ends on line " +
             std::to_string(file.LastLine()) + ")" + nothingApplied;
    }
    const std::optional<double> value = ZqNumberText::ReadReal(word->text);
    if (!value) {
      return "line " + std::to_string(word->line) + ": the " + valueNames[i] + " " +
             Quoted(word->text) + " is not a readable number" + nothingApplied;
    }
    if (std::isinf(*value * factors[i]) && !std::isinf(*value)) {
      return "line " + std::to_string(word->line) + ": the " + valueNames[i] + " " +
             Quoted(word->text) + " is beyond the range of numbers in " + units[i] +
             ", so it is not readable" + nothingApplied;
    }
  }
  return std::nullopt;
}

// Why the retriever refused a file that was read.
std::string WhyRefused(std::string_view text, const ZqPropertyFileText& file,
                       const ZqParticleDefinition& particle, const std::string& base,
                       const std::string& path) {
  if (std::optional<std::string> problem = HeaderProblem(text, file, particle)) return *problem;
  // Nothing in the file explains it. The retriever holds its base directory
  // open while it opens the file, one descriptor more than the tool needed
  // to read it: try the same, for the system's reason.
  int error = 0;
  const int directory =
      ::open(base.empty() ? "." : base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) {
    error = errno;
  } else {
    const int descriptor =
        ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
      error = errno;
    } else {
      ::close(descriptor);
    }
    ::close(directory);
  }
  if (error != 0) return "the retriever could not open it: " + SystemReason(error);
  return "the retriever refused it, though the tool read it without fault; it may have changed "
         "while it was read";
}

// A channel after its ratio, as text writes it: the daughter count, the
// kinematics name and the daughters' names.
std::string ChannelText(const ZqVDecayChannel& channel) {
  std::string text = std::to_string(channel.GetNumberOfDaughters());
  text += ' ';
  text += channel.GetKinematicsName();
  for (int d = 0; d < channel.GetNumberOfDaughters(); ++d) {
    text += ' ';
    text += channel.GetDaughterName(d);
  }
  return text;
}

// A channel line after its ratio, its words one blank apart.
std::string ChannelText(const ZqPropertyFileText::ChannelLine& line) {
  std::string text(line.daughterCount ? line.daughterCount->text : std::string_view());
  if (!line.kinematics.empty()) {
    text += ' ';
    text += line.kinematics;
  }
  for (const std::string_view name : ZqPropertyFileText::DaughterNames(line)) {
    text += ' ';
    text += name;
  }
  return text;
}

bool StandsFor(const ZqPropertyFileText::ChannelLine& line, const ZqVDecayChannel& channel) {
  if (line.daughterCountValue != channel.GetNumberOfDaughters() ||
      line.kinematics != channel.GetKinematicsName()) {
    return false;
  }
  const std::vector<std::string_view> names = ZqPropertyFileText::DaughterNames(line);
  if (names.size() != static_cast<std::size_t>(channel.GetNumberOfDaughters())) return false;
  for (std::size_t d = 0; d < names.size(); ++d) {
    if (names[d] != channel.GetDaughterName(static_cast<int>(d))) return false;
  }
  return true;
}

// The line (from 1) of the first word after line `after`; 0 for none.
int FirstLineWithAWordAfter(std::string_view text, int after) {
  int line = 1;
  for (const char c : text) {
    if (c == '\n') {
      ++line;
    } else if (line > after && !ZqNumberText::IsBlank(c)) {
      return line;
    }
  }
  return 0;
}

// Why the channel lines of a file whose header is sound do not stand for the
// particle's channels: one a line, in order, ratio, daughter count,
// kinematics name and daughter names as text writes them. A ratio edited is
// the edit the file is for; anything else moved, renamed, left out or added
// would put a ratio on another channel.
std::optional<std::string> ChannelLineProblem(std::string_view text, const ZqPropertyFileText& file,
                                              const ZqParticleDefinition& particle) {
  const ZqDecayTable* table = particle.GetDecayTable();
  const std::size_t count = table ? static_cast<std::size_t>(table->GetChannelCount()) : 0;
  const std::vector<ZqPropertyFileText::ChannelLine>& lines = file.ChannelLines();
  const auto channelName = [](std::size_t index) { return "channel " + std::to_string(index); };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ZqPropertyFileText::ChannelLine& line = lines[i];
    const std::string at = "line " + std::to_string(line.ratio.line) + ": ";
    if (!line.ratioValue) {
      return at + "the branching ratio " + Quoted(line.ratio.text) + " of " + channelName(i) +
             " is not a readable number";
    }
    if (!line.daughterCountValue) {
      return at + "the daughter count " +
             (line.daughterCount ? Quoted(line.daughterCount->text) + " of " + channelName(i) +
                                       " is not a whole number"
                                 : "of " + channelName(i) + " is missing");
    }
    const ZqVDecayChannel* channel = table->GetDecayChannel(static_cast<int>(i));
    if (channel == nullptr || StandsFor(line, *channel)) continue;
    return at + "expected " + channelName(i) + " " + Quoted(ChannelText(*channel)) +
           " after the ratio, found " + Quoted(ChannelText(line));
  }
  if (lines.size() < count && file.Header(ZqPropertyFileText::lifetime)) {
    const ZqVDecayChannel* channel = table->GetDecayChannel(static_cast<int>(lines.size()));
    return "the file ends on line " + std::to_string(file.LastLine()) + ": expected " +
           channelName(lines.size()) + " " +
           Quoted(channel ? ChannelText(*channel) : std::string()) +
           " after the ratio, found no line for it";
  }
  if (file.MoreFollows()) {
    const int last =
        lines.empty() ? file.Header(ZqPropertyFileText::lifetime)->line : lines.back().ratio.line;
    const int extra = FirstLineWithAWordAfter(text, last);
    return "line " + std::to_string(extra) + ": expected no more channel lines (" +
           Printable(particle.GetParticleName()) + " has " + Counted(count, "channel", "channels") +
           "), found one";
  }
  return std::nullopt;
}

// Failures to read files, told in one line per reason, so that many files
// failing alike (a directory without search permission, no file descriptor
// left) do not bury the rest.
class UnreadableFiles {
 public:
  void Add(const std::string& path, const std::string& reason) {
    for (auto& [knownReason, paths] : byReason) {
      if (knownReason == reason) {
        paths.push_back(path);
        return;
      }
    }
    byReason.push_back({reason, {path}});
  }

  // As the failures to write files are told.
  void Report(bool nameEveryFile) const {
    for (const auto& [reason, paths] : byReason) {
      if (paths.size() == 1) {
        Error("cannot read " + paths.front() + ": " + reason);
      } else {
        Error("cannot read " + std::to_string(paths.size()) + " files: " + reason + ": " +
              NameList(paths, nameEveryFile));
      }
    }
  }

  bool Empty() const { return byReason.empty(); }

 private:
  std::vector<std::pair<std::string, std::vector<std::string>>> byReason;
};

// Flags an applied value that looks typed in the wrong unit.
void FlagSuspicious(const std::string& path, const ZqParticleDefinition& particle,
                    const char* property, double from, double to, const char* unit,
                    const std::string& unitHint) {
  std::string what;
  if (to < 0) {
    what = "is negative";
  } else if (!std::isfinite(to) && std::isfinite(from)) {
    what = "is not finite";
  } else if (from != 0 && to != 0 && std::isfinite(from) && std::isfinite(to)) {
    const double factor = std::fabs(to) > std::fabs(from) ? to / from : from / to;
    if (std::fabs(factor) < suspiciousFactor) return;
    what = "is a change by a factor of " + FormatReal(std::fabs(factor), "%.4g");
  } else {
    return;
  }
  Error(Printable(path) + ": " + Printable(particle.GetParticleName()) + " " + property + " " +
        FormatReal(from) + " -> " + FormatReal(to) + " " + unit + " " + what + " (applied; " +
        unitHint + ")");
}

}  // namespace

EditRetrieval::EditRetrieval(std::string directory, bool raw, bool nameEveryFile, bool anti)
    : directory(std::move(directory)), raw(raw), nameEveryFile(nameEveryFile), anti(anti) {}

bool EditRetrieval::Apply() {
  bool succeeded = true;
  {
    std::error_code error;
    fs::directory_iterator listing(directory, error);
    if (error) {
      Error("cannot list the directory " + Printable(directory) + ": " + error.message());
      succeeded = false;
    }
  }

  // The retriever's own walk would tell nothing of the files it refused, so
  // it is handed one particle at a time. The particles are taken first: the
  // catalogue's one iterator must not be moved while a file is applied.
  std::vector<ZqParticleDefinition*> particles;
  ZqParticleTable::Iterator* walk = ZqParticleTable::GetParticleTable()->GetIterator();
  walk->Reset();
  while (walk->Next()) particles.push_back(walk->Value());

  ZqParticlePropertyTable* records = ZqParticlePropertyTable::GetParticlePropertyTable();
  UnreadableFiles unreadable;
  ZqTextPPRetriever retriever;
  retriever.SparseOption(directory);
  const ZqString& base = retriever.GetBaseDirectory();

  for (ZqParticleDefinition* particle : particles) {
    const ZqString& name = particle->GetParticleName();
    // The reporter writes no file for such a name, and the retriever reads none.
    if (!ZqParticleFiles::StaysInBaseDirectory(base, name)) continue;
    const std::string path = ZqParticleFiles::FilePath(base, name, ".txt");
    const FileContent content = ReadParticleFile(
        base, path, ZqParticleFiles::FileName(name, "").find('/') != ZqString::npos);
    if (content.state == FileContent::absent) continue;
    ++filesFound;
    if (content.state == FileContent::link) {
      Error(path + " is a symbolic link, which the retriever does not follow; it was not read");
      succeeded = false;
      continue;
    }
    if (content.state == FileContent::outside) {
      Error(path + " lies outside " + (base.empty() ? std::string(".") : base) +
            " through a directory link; it was not read");
      succeeded = false;
      continue;
    }
    if (content.state == FileContent::notRegular) {
      Error(path + " is not a regular file; it was not read");
      succeeded = false;
      continue;
    }
    if (content.state == FileContent::unreadable) {
      unreadable.Add(path, content.reason);
      continue;
    }

    const Values before = ValuesOf(*particle);
    const ZqPropertyFileText file(content.text, ChannelCount(*particle));
    // Every file that text writes ends with a line feed; one that does not
    // was most likely cut short, maybe inside its last value.
    if (!raw && !file.EndsWithLineFeed()) {
      Error(Printable(path) +
            ": the file does not end with a line feed, although text ends "
            "every line with one; it may have been cut short, so nothing of it was applied");
      succeeded = false;
      continue;
    }
    const std::optional<std::string> channelProblem =
        HeaderProblem(content.text, file, *particle)
            ? std::nullopt
            : ChannelLineProblem(content.text, file, *particle);
    if (!raw && channelProblem) {
      Error(Printable(path) + ": " + *channelProblem + "; nothing of the file was applied");
      succeeded = false;
      continue;
    }
    if (!retriever.ModifyPropertyTable(particle)) {
      Error(Printable(path) + ": " + WhyRefused(content.text, file, *particle, base, path));
      succeeded = false;
      continue;
    }
    if (channelProblem) {
      Error(Printable(path) + ": " + *channelProblem +
            "; the file was applied as the library's retriever reads it (--raw)");
      succeeded = false;
    }

    // Values that the file holds as the reporter wrote them go back to the
    // catalogue's own, whatever the eight digits read back as.
    using Word = ZqPropertyFileText::HeaderWord;
    const auto unedited = [&file](Word word, double value) {
      return file.Header(word) && file.Header(word)->text == ReporterText(value);
    };
    ZqParticlePropertyData* record = records->GetParticleProperty(particle);
    bool restore = false;
    const auto keep = [&](Word word, double written, double old, double now,
                          void (ZqParticlePropertyData::*set)(double)) {
      if (raw || !Differs(old, now) || !unedited(word, written)) return;
      (record->*set)(old);
      restore = true;
      ++keptAtFullPrecision;
    };
    if (record) {
      keep(Word::mass, before.mass / 1000.0, before.mass, particle->GetMass(),
           &ZqParticlePropertyData::SetMass);
      keep(Word::width, before.width / 1000.0, before.width, particle->GetWidth(),
           &ZqParticlePropertyData::SetWidth);
      keep(Word::charge, before.charge, before.charge, particle->GetCharge(),
           &ZqParticlePropertyData::SetCharge);
      keep(Word::lifetime, before.lifetime / 1e9, before.lifetime, particle->GetLifetime(),
           &ZqParticlePropertyData::SetLifetime);
      if (restore) records->SetParticleProperty(*record);
    }

    // Here every channel line stands for its channel, unless the retrieval
    // is raw, which keeps what the library read.
    const ZqDecayTable* table = particle->GetDecayTable();
    const std::vector<ZqPropertyFileText::ChannelLine>& lines = file.ChannelLines();
    for (std::size_t i = 0; !raw && table != nullptr && i < lines.size(); ++i) {
      ZqVDecayChannel* channel = table->GetDecayChannel(static_cast<int>(i));
      if (channel == nullptr || i >= before.ratios.size()) continue;
      if (lines[i].ratio.text == ReporterText(before.ratios[i]) &&
          Differs(before.ratios[i], channel->GetBR())) {
        channel->SetBR(before.ratios[i]);
        ++keptAtFullPrecision;
      }
    }

    const Values after = ValuesOf(*particle);
    const std::size_t changesBefore = changes.size();
    const auto note = [&](const std::string& property, double from, double to) {
      if (Differs(from, to)) changes.push_back({name, property, from, to});
    };
    // A value given is no longer one that the data does not know.
    ZqCatalogueMarks& marks = ZqCatalogueMarks::GetMarks();
    if (Differs(before.mass, after.mass)) marks.SetUnknown(name, ZqCatalogueMarks::mass, false);
    if (Differs(before.width, after.width)) marks.SetUnknown(name, ZqCatalogueMarks::width, false);
    if (Differs(before.lifetime, after.lifetime)) {
      marks.SetUnknown(name, ZqCatalogueMarks::lifetime, false);
    }
    note("mass", before.mass, after.mass);
    note("width", before.width, after.width);
    note("charge", before.charge, after.charge);
    note("lifetime", before.lifetime, after.lifetime);
    for (std::size_t i = 0; i < before.ratios.size() && i < after.ratios.size(); ++i) {
      note("br[" + std::to_string(i) + "]", before.ratios[i], after.ratios[i]);
    }
    if (changes.size() != changesBefore) ++changedParticles;

    const std::string massUnits = "the file gives masses and widths in GeV";
    if (Differs(before.mass, after.mass)) {
      FlagSuspicious(path, *particle, "mass", before.mass, after.mass, "MeV", massUnits);
    }
    if (Differs(before.width, after.width)) {
      FlagSuspicious(path, *particle, "width", before.width, after.width, "MeV", massUnits);
    }
    if (Differs(before.lifetime, after.lifetime)) {
      FlagSuspicious(path, *particle, "lifetime", before.lifetime, after.lifetime, "ns",
                     "the file gives lifetimes in seconds");
    }
  }
  FollowAntiParticles();
  unreadable.Report(nameEveryFile);
  if (filesFound == 0 && succeeded) {
    Note(Printable(directory) + " holds no text property file of a particle of the catalogue " +
         "(NAME.txt, as 'text' writes them); nothing was applied");
  }
  return succeeded && unreadable.Empty();
}

namespace {

// The properties that a particle and its anti-particle share, in the
// catalogue's units.
struct SharedValue {
  const char* property;
  ZqCatalogueMarks::Value mark;
  double (ZqParticleDefinition::*get)() const;
  void (ZqParticlePropertyData::*set)(double);
  const char* unit;
};
constexpr SharedValue sharedValues[] = {
    {"mass", ZqCatalogueMarks::mass, &ZqParticleDefinition::GetMass,
     &ZqParticlePropertyData::SetMass, "MeV"},
    {"width", ZqCatalogueMarks::width, &ZqParticleDefinition::GetWidth,
     &ZqParticlePropertyData::SetWidth, "MeV"},
    {"lifetime", ZqCatalogueMarks::lifetime, &ZqParticleDefinition::GetLifetime,
     &ZqParticlePropertyData::SetLifetime, "ns"},
};

const SharedValue* SharedValueOf(const std::string& property) {
  for (const SharedValue& value : sharedValues) {
    if (property == value.property) return &value;
  }
  return nullptr;
}

// The particle's anti-particle, when it is another particle of the catalogue.
ZqParticleDefinition* AntiParticleOf(const ZqParticleDefinition& particle) {
  const int encoding = particle.GetAntiPDGEncoding();
  if (encoding == 0 || encoding == particle.GetPDGEncoding()) return nullptr;
  ZqParticleDefinition* anti = ZqParticleTable::GetParticleTable()->FindParticle(encoding);
  return anti == &particle ? nullptr : anti;
}

}  // namespace

void EditRetrieval::FollowAntiParticles() {
  ZqParticleTable* catalogue = ZqParticleTable::GetParticleTable();
  ZqParticlePropertyTable* records = ZqParticlePropertyTable::GetParticlePropertyTable();
  const auto editedByItsOwnFile = [this](const std::string& particle, const char* property) {
    return std::any_of(changes.begin(), changes.end(), [&](const ValueChange& change) {
      return change.particle == particle && change.property == property;
    });
  };
  std::vector<ValueChange> report;
  std::vector<std::string> followed;
  for (const ValueChange& change : changes) {
    report.push_back(change);
    const SharedValue* shared = SharedValueOf(change.property);
    const ZqParticleDefinition* particle = catalogue->FindParticle(change.particle);
    ZqParticleDefinition* antiParticle = particle ? AntiParticleOf(*particle) : nullptr;
    if (shared == nullptr || antiParticle == nullptr) continue;
    const std::string& antiName = antiParticle->GetParticleName();
    const double antiValue = (antiParticle->*shared->get)();
    // An anti-particle whose own file edits the value keeps that edit.
    if (!Differs(antiValue, change.to) || editedByItsOwnFile(antiName, shared->property)) continue;
    ZqParticlePropertyData* record = anti ? records->GetParticleProperty(antiParticle) : nullptr;
    if (record == nullptr) {
      pairsApart.push_back({change, antiName, antiValue});
      continue;
    }
    (record->*shared->set)(change.to);
    records->SetParticleProperty(*record);
    ZqCatalogueMarks::GetMarks().SetUnknown(antiName, shared->mark, false);
    report.push_back({antiName, shared->property, antiValue, change.to});
    if (std::find(followed.begin(), followed.end(), antiName) == followed.end()) {
      followed.push_back(antiName);
    }
  }
  // A particle that changed only as an anti-particle counts once more.
  for (const std::string& name : followed) {
    if (std::none_of(changes.begin(), changes.end(),
                     [&](const ValueChange& change) { return change.particle == name; })) {
      ++changedParticles;
    }
  }
  changes = std::move(report);
}

void EditRetrieval::ReportPairsLeftApart() const {
  for (const PairApart& pair : pairsApart) {
    const SharedValue* shared = SharedValueOf(pair.edit.property);
    Error(Printable(pair.edit.particle) + " " + pair.edit.property + " " +
          FormatReal(pair.edit.from) + " -> " + FormatReal(pair.edit.to) + " " + shared->unit +
          " leaves its anti-particle " + Printable(pair.anti) + " at " +
          FormatReal(pair.antiValue) + " " + shared->unit +
          "; give --anti to apply such an edit to the anti-particle as well");
  }
}

}  // namespace ZqTool
