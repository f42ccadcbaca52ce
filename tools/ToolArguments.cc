#include "ToolArguments.hh"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "Commands.hh"
#include "Suggestion.hh"
#include "ToolMessages.hh"
#include "ZqNumberText.hh"

namespace ZqTool {

namespace {

// A word that the parser takes for an option. A minus sign before a digit
// starts a number (an isotope's Z may be typed as -5, to be refused as out of
// range rather than as an unknown option), as CLI11 reads it too.
bool LooksLikeOption(const std::string& word) {
  if (word.size() < 2 || word[0] != '-' || word == "--") return false;
  return !std::isdigit(static_cast<unsigned char>(word[1]));
}

// "--name=value" names "--name".
std::string OptionName(const std::string& word) { return word.substr(0, word.find('=')); }

// Words after "--" are arguments whatever they look like. CLI11 takes them
// so only while a positional argument still lacks its first value, so each
// one that it would read as an option is handed to it behind this mark,
// which is taken off again once the words are parsed.
constexpr char argumentMark = '\x1f';

std::string Unmarked(const std::string& word) {
  return !word.empty() && word.front() == argumentMark ? word.substr(1) : word;
}

bool TakesValue(const CLI::Option& option) { return option.get_items_expected_max() > 0; }

std::vector<std::string> OptionNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_positional()) continue;
    for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  return names;
}

std::vector<std::string> CommandNames() {
  std::vector<std::string> names;
  for (const CommandDescriptor* command : AllCommands()) names.emplace_back(command->name);
  return names;
}

void Hint(const CLI::App* command) {
  if (command == nullptr) {
    Note("Run 'zqpartutils --help' for the synopsis.");
  } else {
    Note("Run 'zqpartutils help " + command->get_name() + "' for its usage.");
  }
}

// The parser with every command registered and the global options bound.
class CommandLine {
 public:
  explicit CommandLine(ToolArguments& arguments) : arguments(arguments) {
    app.require_subcommand(0, 1);
    // Set before the commands are added, so that each inherits them: an
    // option that a command does not know falls through to the global ones,
    // and what no one knows is kept to be named, not thrown as CLI11 words it.
    app.fallthrough();
    app.allow_extras();
    version = app.add_flag("--version", versionAsked, "print the version and exit");
    catalogue =
        app.add_option("--catalogue", catalogueText, "catalogue file to fill the catalogue from")
            ->type_name("FILE");
    pdgUpdate = app.add_option("--pdg-update", pdgUpdateText, "PDG mass_width file to apply")
                    ->type_name("FILE");
    retrieve = app.add_option("--retrieve", retrieveTexts, "text property files to apply")
                   ->type_name("DIR")
                   ->expected(1)
                   ->take_all();
    retrieveRaw =
        app.add_option("--retrieve-raw", retrieveRawTexts, "text property files to apply as read")
            ->type_name("DIR")
            ->expected(1)
            ->take_all();
    decays = app.add_option("--decays", decaysText, "EvtGen decay file to take decay tables from")
                 ->type_name("FILE");
    normalise = app.add_flag("--normalise", arguments.normalise,
                             "scale each table of the decay file to sum 1");
    anti = app.add_flag("--anti", arguments.anti,
                        "apply edits of masses, widths and lifetimes to anti-particles too");
    verbose = app.add_option("--verbose", verboseText, "verbose level")->type_name("N");
    for (const CommandDescriptor* command : AllCommands()) {
      CLI::App* subcommand =
          app.add_subcommand(std::string(command->name), std::string(command->summary));
      if (command->addOptions != nullptr) command->addOptions(*subcommand, arguments);
      subcommands.emplace_back(subcommand, command);
    }
    // A single-valued option given twice is refused in plain words after
    // the parse, rather than by CLI11 in its own.
    for (CLI::App* each : AllApps()) {
      for (CLI::Option* option : each->get_options()) {
        if (!option->get_positional() && TakesValue(*option) &&
            option->get_multi_option_policy() == CLI::MultiOptionPolicy::Throw) {
          option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
          singleValued.push_back(option);
        }
      }
    }
  }

  ParsedCommandLine Parse(const std::vector<std::string>& words) {
    std::vector<std::string> reversed = CommandOptionsAfterCommand(ArgumentsMarked(words));
    std::reverse(reversed.begin(), reversed.end());
    bool helpAsked = false;
    std::optional<std::string> problem;
    try {
      app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
      helpAsked = true;
    } catch (const CLI::CallForAllHelp&) {
      helpAsked = true;
    } catch (const CLI::RequiredError&) {
      problem = MissingArguments();
    } catch (const CLI::ParseError& error) {
      problem = Reworded(error);
    }
    CLI::App* chosen = app.get_subcommands().empty() ? nullptr : app.get_subcommands().front();
    if (chosen != nullptr) Unmark(*chosen);

    // A word that no one took explains a missing argument better than the
    // other way round ("isotope --dat f 1 1" lacks E because of --dat).
    if (std::optional<std::string> unknown = UnknownWord(chosen)) problem = unknown;
    if (!problem) problem = RepeatedOption();
    if (problem) {
      Error(*problem);
      Hint(chosen);
      return {std::nullopt, usageError};
    }
    if (version->count() > 0) {
      std::cout << "zqpartutils " << ZQ_VERSION << std::endl;
      return {std::nullopt, done};
    }
    if (helpAsked) {
      // "list --help" asks for list's page, "help --help" for help's own.
      if (chosen != nullptr && (chosen->get_name() != "help" || arguments.helpTopic.empty())) {
        arguments.helpTopic = chosen->get_name();
      }
      arguments.command = "help";
    } else if (chosen == nullptr) {
      Error("a COMMAND is required");
      Hint(nullptr);
      return {std::nullopt, usageError};
    } else {
      arguments.command = chosen->get_name();
    }
    if (!ReadGlobalOptions()) {
      Hint(nullptr);
      return {std::nullopt, usageError};
    }
    return {std::move(arguments), done};
  }

 private:
  std::vector<CLI::App*> AllApps() {
    std::vector<CLI::App*> apps{&app};
    for (const auto& [subcommand, command] : subcommands) apps.push_back(subcommand);
    return apps;
  }

  const CommandDescriptor& DescriptorOf(const CLI::App* subcommand) const {
    for (const auto& [each, command] : subcommands) {
      if (each == subcommand) return *command;
    }
    throw std::logic_error("a subcommand without a descriptor");
  }

  // The option of that name in any command, with the command.
  std::pair<const CLI::Option*, const CLI::App*> CommandOption(const std::string& name) const {
    for (const auto& [subcommand, command] : subcommands) {
      if (const CLI::Option* option = subcommand->get_option_no_throw(name);
          option != nullptr && !option->get_positional()) {
        return {option, subcommand};
      }
    }
    return {nullptr, nullptr};
  }

  // Takes out the first "--" that is not an option's value and marks every
  // later word that could pass for an option.
  std::vector<std::string> ArgumentsMarked(const std::vector<std::string>& words) const {
    std::vector<std::string> marked;
    marked.reserve(words.size());
    std::size_t at = 0;
    for (; at < words.size(); ++at) {
      const std::string& word = words[at];
      if (word == "--") break;
      marked.push_back(word);
      if (!LooksLikeOption(word) || OptionName(word).size() != word.size()) continue;
      const CLI::Option* option = app.get_option_no_throw(word);
      if (option == nullptr) option = CommandOption(word).first;
      if (option != nullptr && TakesValue(*option) && at + 1 < words.size()) {
        marked.push_back(words[++at]);
      }
    }
    for (++at; at < words.size(); ++at) {
      const std::string& word = words[at];
      marked.push_back(!word.empty() && word.front() == '-' ? argumentMark + word : word);
    }
    return marked;
  }

  // The command's positional arguments as they were typed.
  static void Unmark(CLI::App& command) {
    for (CLI::Option* option : command.get_options()) {
      if (!option->get_positional() || option->count() == 0) continue;
      const std::vector<std::string> results = option->results();
      if (std::none_of(results.begin(), results.end(), [](const std::string& result) {
            return !result.empty() && result.front() == argumentMark;
          })) {
        continue;
      }
      option->clear();
      for (const std::string& result : results) option->add_result(Unmarked(result));
      option->run_callback();
    }
  }

  // CLI11 takes a command's options only after the command: those written
  // before it are moved to just after it, with their values.
  std::vector<std::string> CommandOptionsAfterCommand(const std::vector<std::string>& words) const {
    std::vector<std::size_t> early;  // index of each misplaced option word
    std::size_t at = 0;
    for (; at < words.size(); ++at) {
      const std::string& word = words[at];
      if (word == "--" || !LooksLikeOption(word)) break;
      const std::string name = OptionName(word);
      const bool valueAttached = name.size() != word.size();
      if (const CLI::Option* global = app.get_option_no_throw(name)) {
        if (TakesValue(*global) && !valueAttached) ++at;
        continue;
      }
      early.push_back(at);
      if (const CLI::Option* option = CommandOption(name).first;
          option != nullptr && TakesValue(*option) && !valueAttached) {
        ++at;
      }
    }
    if (early.empty() || at >= words.size()) return words;
    const CLI::App* command = nullptr;
    for (const auto& [subcommand, descriptor] : subcommands) {
      if (subcommand->get_name() == words[at]) command = subcommand;
    }
    if (command == nullptr) return words;
    std::vector<std::string> before, moved;
    std::size_t next = 0;
    for (std::size_t i = 0; i < at; ++i) {
      if (next < early.size() && early[next] == i) {
        ++next;
        const std::string name = OptionName(words[i]);
        const CLI::Option* option = command->get_option_no_throw(name);
        if (option != nullptr && !option->get_positional()) {
          moved.push_back(words[i]);
          if (TakesValue(*option) && name.size() == words[i].size() && i + 1 < at) {
            moved.push_back(words[++i]);
          }
          continue;
        }
      }
      before.push_back(words[i]);
    }
    std::vector<std::string> result = before;
    result.push_back(words[at]);
    result.insert(result.end(), moved.begin(), moved.end());
    result.insert(result.end(), words.begin() + static_cast<std::ptrdiff_t>(at) + 1, words.end());
    return result;
  }

  // The first word that no one took: an unknown option, an unknown command
  // or an argument too many.
  std::optional<std::string> UnknownWord(const CLI::App* chosen) const {
    std::vector<std::string> left = app.remaining(true);
    left.erase(std::remove(left.begin(), left.end(), "--"), left.end());
    if (left.empty()) return std::nullopt;
    const std::string word = Unmarked(left.front());
    if (word.size() == left.front().size() && LooksLikeOption(word)) {
      const std::string name = OptionName(word);
      std::vector<std::string> candidates = OptionNames(app);
      if (chosen != nullptr) {
        const std::vector<std::string> own = OptionNames(*chosen);
        candidates.insert(candidates.end(), own.begin(), own.end());
      }
      if (const auto [option, owner] = CommandOption(name); option != nullptr) {
        if (chosen != nullptr) {
          return name + " is an option of " + owner->get_name() + ", not of " + chosen->get_name();
        }
        return name + " is an option of " + owner->get_name() + "; give it with that command";
      }
      return "unknown option '" + name + "'" + DidYouMean(ClosestWords(name, candidates));
    }
    if (chosen == nullptr) {
      return "unknown command '" + word + "'" + DidYouMean(ClosestWords(word, CommandNames()));
    }
    return "'" + word + "' is one argument too many for '" +
           std::string(DescriptorOf(chosen).synopsis) + "'";
  }

  std::optional<std::string> MissingArguments() const {
    const CLI::App* chosen =
        app.get_subcommands().empty() ? nullptr : app.get_subcommands().front();
    if (chosen == nullptr) return "an argument is missing";
    std::vector<std::string> missing;
    for (const CLI::Option* option : chosen->get_options()) {
      if (option->get_required() && option->count() == 0) {
        missing.push_back(option->get_name());
      }
    }
    std::string names;
    for (std::size_t i = 0; i < missing.size(); ++i) {
      if (i > 0) names += i + 1 == missing.size() ? " and " : ", ";
      names += missing[i];
    }
    return chosen->get_name() + ": " +
           (names.empty() ? "an argument is" : names + (missing.size() == 1 ? " is" : " are")) +
           " missing; usage: zqpartutils " + std::string(DescriptorOf(chosen).synopsis);
  }

  std::string Reworded(const CLI::ParseError& error) const {
    const std::string text = error.what();
    const std::string name = text.substr(0, text.find(':'));
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && LooksLikeOption(name)) {
      const CLI::Option* option = app.get_option_no_throw(name);
      if (option == nullptr) option = CommandOption(name).first;
      const std::string value =
          option != nullptr ? option->get_type_name() : std::string("a value");
      return name + " needs a value: " + name + " " + value;
    }
    return text;
  }

  std::optional<std::string> RepeatedOption() const {
    for (const CLI::Option* option : singleValued) {
      if (option->count() > 1) {
        return option->get_name() + " is given " + std::to_string(option->count()) +
               " times; give it once";
      }
    }
    return std::nullopt;
  }

  bool ReadGlobalOptions() {
    if (catalogue->count() > 0) arguments.cataloguePath = catalogue->results().back();
    if (pdgUpdate->count() > 0) arguments.pdgUpdatePath = pdgUpdate->results().back();
    // --retrieve and --retrieve-raw apply in the order given, mixed.
    std::size_t plain = 0, raw = 0;
    for (const CLI::Option* option : app.parse_order()) {
      if (option == retrieve)
        arguments.retrievals.push_back({retrieve->results().at(plain++), false});
      if (option == retrieveRaw)
        arguments.retrievals.push_back({retrieveRaw->results().at(raw++), true});
    }
    if (decays->count() > 0) arguments.decayFile = decays->results().back();
    if (normalise->count() > 0 && !arguments.decayFile && arguments.command != "decays" &&
        arguments.command != "help") {
      Error("--normalise scales the tables of a decay file; give it with --decays FILE or "
            "the command decays");
      return false;
    }
    if (anti->count() > 0 && arguments.retrievals.empty() && arguments.command != "retrieve" &&
        arguments.command != "help") {
      Error(
          "--anti applies edits to anti-particles as well; give it with --retrieve DIR, "
          "--retrieve-raw DIR or the command retrieve");
      return false;
    }
    if (verbose->count() > 0) {
      const std::optional<int> level = ZqNumberText::ReadInteger(verboseText);
      if (!level) {
        Error("--verbose '" + verboseText + "' is not a whole number; give a level from " +
              std::to_string(lowestVerboseLevel) + " to " + std::to_string(highestVerboseLevel));
        return false;
      }
      if (*level < lowestVerboseLevel || *level > highestVerboseLevel) {
        Error("--verbose " + verboseText + " is out of range; give a level from " +
              std::to_string(lowestVerboseLevel) + " to " + std::to_string(highestVerboseLevel));
        return false;
      }
      arguments.verbose = *level;
    }
    return true;
  }

  ToolArguments& arguments;
  CLI::App app{"Publishes, inspects and adjusts particle properties", "zqpartutils"};
  CLI::Option* version = nullptr;
  CLI::Option* catalogue = nullptr;
  CLI::Option* pdgUpdate = nullptr;
  CLI::Option* retrieve = nullptr;
  CLI::Option* retrieveRaw = nullptr;
  CLI::Option* decays = nullptr;
  CLI::Option* normalise = nullptr;
  CLI::Option* anti = nullptr;
  CLI::Option* verbose = nullptr;
  // Read back from the options' results; CLI11 wants somewhere to put them.
  bool versionAsked = false;
  std::string catalogueText;
  std::string decaysText;
  std::string pdgUpdateText;
  std::vector<std::string> retrieveTexts, retrieveRawTexts;
  std::string verboseText;
  // In the order of AllCommands(), so that the first owner of an option is
  // the one named.
  std::vector<std::pair<CLI::App*, const CommandDescriptor*>> subcommands;
  std::vector<CLI::Option*> singleValued;
};

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& words) {
  ToolArguments arguments;
  CommandLine commandLine(arguments);
  return commandLine.Parse(words);
}

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
  return ParseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

}  // namespace ZqTool
