/*
 * Parse_Arguments passes the words in turn to Process_Argument, which sorts each with
 * Classify_Argument and records the outcome in one Repair_Options: designators are gathered into
 * In_Units, options become flags or the configuration name. Options must stand before the first
 * designator. A refusal is logged where it is found and then raised as Quit, which Main turns into
 * Bad_Arguments. After parsing, Main turns away the retired flags before it calls the repair
 * driver, and the log's error count decides the exit status of a run that returns normally.
 */
#include "driver/sendrel.h"

#include <unistd.h>

#include "driver/coding_violations.h"
#include "logging/logging.h"
#include "support/exception_utilities.h"
#include "support/string_utilities.h"

namespace Sendrel {
namespace {

// Indexed by the value of Repair_Option, so the names must stand in the order of the enumeration.
// A name too few would still compile and leave an empty last entry.
constexpr std::array<std::string_view, Repair_Option_Count> kOptionNames = {
    "NOT_AN_OPTION",
    "UNKNOWN_OPTION",
    "USE_CONFIGURATION",
    "REPLACE_EXISTING_UNITS",
    "SAVE_OLD_FILES",
    "ALLOW_CHECK_OUT",
    "COMPILE_AFTER_UPDATE",
    "CHECKIN_AFTER_UPDATE",
    "EFFORT_ONLY",
    "ANNOUNCE_UPDATES",
    "RENAME_DECLARATIONS",
    "REMOVE_RENAMED_DECLARATIONS",
    "COMMENT_OUT_RENAMED_DECLARATIONS",
    "COPY_PRECEEDING_ATTACHED_COMMENTS",
    "COPY_SUCCEEDING_ATTACHED_COMMENTS",
    "REPLACE_REFERENCES_ONLY",
#define REPAIR(Option, Procedure, Header_Position, Needs_Anchor) #Option,
#include "driver/repair_kinds.def"
#undef REPAIR
};

constexpr std::string_view kNotKnown = " is not a known option";
constexpr std::string_view kAdditionalOptions = "Additional options ";
constexpr std::string_view kMayNotFollow = " may not follow file designators";
constexpr std::string_view kBadArgumentList = "Command terminating. Bad argument list.";
constexpr std::string_view kRenameAliasesRetired =
    "The Replace_Rename_Aliases option is no longer supported. The transformation can result in "
    "code that will not compile.";
constexpr std::string_view kSaveOldFilesRetired =
    "The Save_Old_Files option is no longer supported. Controlled object provide the same "
    "capability.";
constexpr std::string_view kConfigurationMissing =
    "-Use_Configuration must be followed by the name of a configuration";
constexpr std::string_view kInternalError = "Kestrix Internal Error. Unexpected exception ";
constexpr std::string_view kDuringExecution = " raised during execution.";

// The option named by `name` the way an enumeration image is read: blanks
// around it ignored, letter case ignored.
Repair_Option Option_Value(std::string_view text) {
  const std::string name = String_Utilities::Trim(text, ' ');
  for (std::size_t i = 0; i < kOptionNames.size(); ++i) {
    // The index of the matching name is the option's value. The first two names match as well, so
    // -not_an_option yields NOT_AN_OPTION.
    if (String_Utilities::Equal(name, kOptionNames[i], true)) return static_cast<Repair_Option>(i);
  }
  return Repair_Option::UNKNOWN_OPTION;
}

bool Looks_Like_An_Option(std::string_view word) {
  const std::string trimmed = String_Utilities::Trim(word, ' ');
  return !trimmed.empty() && trimmed.front() == '-';
}

bool Names_A_File(std::string_view word) {
  const std::string trimmed = String_Utilities::Trim(word, ' ');
  // Tests existence only, so a directory counts too; a relative name is looked up from the current
  // directory.
  return !trimmed.empty() && ::access(trimmed.c_str(), F_OK) == 0;
}

void Log_Error(std::string_view text) { Logging::Put_Message(text, Logging::Message_Kind::ERROR_MSG); }

// Logs the exception being handled as an internal error, with its name and
// the message it was raised with.
void Log_Unexpected_Exception() {
  Log_Error(std::string(kInternalError) + Exception_Utilities::Current_Exception_Image(true, true) +
            std::string(kDuringExecution));
}

}  // namespace

std::string_view Image(Repair_Option option) {
  return kOptionNames[static_cast<std::size_t>(option)];
}

Repair_Option Classify_Argument(std::string_view word) {
  const std::string trimmed = String_Utilities::Trim(word, ' ');
  // A blank word is sorted with the designators; leaving here also keeps front() off an empty
  // string.
  if (trimmed.empty()) return Repair_Option::NOT_AN_OPTION;
  if (trimmed.front() == '-') return Option_Value(std::string_view(trimmed).substr(1));
  return Repair_Option::NOT_AN_OPTION;
}

void Process_Argument(std::span<const std::string> words, std::size_t& position,
                      Repair_Options& options) {
  const std::string& word = words[position];
  const Repair_Option option = Classify_Argument(word);
  switch (option) {
    case Repair_Option::NOT_AN_OPTION:
    case Repair_Option::UNKNOWN_OPTION:
      // A word that starts with "-" and names no file is a mistyped option,
      // wherever it stands (the names of the two classifications included).
      if (Looks_Like_An_Option(word) && !Names_A_File(word)) {
        Log_Error(word + std::string(kNotKnown));
        throw Quit();
      }
      // The first designator closes the option part of the command line. Words are joined as
      // typed, so a and b give "a b ".
      options.Designator_Seen = true;
      ++position;
      options.In_Units += word;
      options.In_Units += ' ';
      return;
    default:
      break;
  }
  // Only known options get this far. In -Effort_Only a -Announce_Updates the third word is
  // refused, because a has set Designator_Seen.
  if (options.Designator_Seen) {
    Log_Error(std::string(kAdditionalOptions) + word + std::string(kMayNotFollow));
    throw Quit();
  }
  ++position;
  if (option == Repair_Option::USE_CONFIGURATION) {
    if (position >= words.size()) {
      Log_Error(kConfigurationMissing);
      throw Quit();
    }
    // The word after the option is taken unclassified, even if it starts with "-". A repeated
    // option replaces the earlier name.
    options.Use_Configuration = words[position];
    ++position;
  } else {
    options.Flags.Set(option);
  }
}

void Parse_Arguments(std::span<const std::string> words, Repair_Options& options) {
  // Each call either moves the position forward or throws, so the loop ends.
  std::size_t position = 0;
  while (position < words.size()) Process_Argument(words, position, options);
}

int Main(std::span<const std::string> words) {
  Repair_Options options;
  try {
    Parse_Arguments(words, options);
    // The retired options keep their place among the names, so they parse as flags and get a
    // message of their own instead of being reported as unknown.
    if (options.Flags[Repair_Option::REPLACE_RENAME_ALIASES]) {
      Log_Error(kRenameAliasesRetired);
      return Bad_Arguments;
    }
    if (options.Flags[Repair_Option::SAVE_OLD_FILES]) {
      Log_Error(kSaveOldFilesRetired);
      return Bad_Arguments;
    }
    Coding_Violations::Repair(options.In_Units, options.Use_Configuration, options.Flags);
  } catch (const Quit&) {
    Log_Error(kBadArgumentList);
    return Bad_Arguments;
  } catch (...) {
    Log_Unexpected_Exception();
    return Errors_Logged;
  }
  // A normal return from the driver is not enough for Success: errors that were logged without an
  // exception count as well.
  return Logging::Error_Count() == 0 ? Success : Errors_Logged;
}

}  // namespace Sendrel
