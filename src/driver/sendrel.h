// The main procedure of the sendrel command: sorts the argument words into
// options and unit designators, refuses a bad argument list and the retired
// options, hands the rest to the repair driver, and logs whatever exception
// leaves the driver.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "support/exception_utilities.h"

namespace Sendrel {

// What a command word can be; an option word is "-" and one of the names
// from USE_CONFIGURATION on.
enum class Repair_Option {
  NOT_AN_OPTION,
  UNKNOWN_OPTION,
  USE_CONFIGURATION,
  REPLACE_EXISTING_UNITS,
  SAVE_OLD_FILES,
  ALLOW_CHECK_OUT,
  COMPILE_AFTER_UPDATE,
  CHECKIN_AFTER_UPDATE,
  EFFORT_ONLY,
  ANNOUNCE_UPDATES,
  RENAME_DECLARATIONS,
  REMOVE_RENAMED_DECLARATIONS,
  COMMENT_OUT_RENAMED_DECLARATIONS,
  COPY_PRECEEDING_ATTACHED_COMMENTS,
  COPY_SUCCEEDING_ATTACHED_COMMENTS,
  REPLACE_REFERENCES_ONLY,
  // The repair options, in the order of repair_kinds.def.
#define REPAIR(Option, Procedure, Header_Position, Needs_Anchor) Option,
#include "driver/repair_kinds.def"
#undef REPAIR
};

// The options that ask for no repair, NOT_AN_OPTION to REPLACE_REFERENCES_ONLY.
inline constexpr std::size_t Command_Option_Count = 16;

// The repairs of repair_kinds.def.
inline constexpr std::size_t Repair_Count = 0
#define REPAIR(Option, Procedure, Header_Position, Needs_Anchor) +1
#include "driver/repair_kinds.def"
#undef REPAIR
    ;

inline constexpr std::size_t Repair_Option_Count = Command_Option_Count + Repair_Count;
static_assert(static_cast<std::size_t>(Repair_Option::REPLACE_REFERENCES_ONLY) + 1 == Command_Option_Count);

// The literal's name as written above.
std::string_view Image(Repair_Option option);

// The Boolean options, REPLACE_EXISTING_UNITS and every option after it:
// all off at the start; a flag can only be switched on.
class Option_Flags {
 public:
  bool operator[](Repair_Option option) const { return bits_[static_cast<std::size_t>(option)]; }
  void Set(Repair_Option option) { bits_.set(static_cast<std::size_t>(option)); }

 private:
  std::bitset<Repair_Option_Count> bits_;
};

// The parse result of the argument list.
struct Repair_Options {
  Option_Flags Flags;
  // The designator words, each followed by one blank, in command-line order.
  std::string In_Units;
  std::string Use_Configuration;
  bool Designator_Seen = false;
};

// Raised by argument processing after it has logged what is wrong.
using Quit = Exception_Utilities::Named<"SENDREL.QUIT">;

Repair_Option Classify_Argument(std::string_view word);

// Handles the word at `position` of `words` (the process arguments after the
// command name) and advances `position` past it and the value it takes.
void Process_Argument(std::span<const std::string> words, std::size_t& position,
                      Repair_Options& options);

void Parse_Arguments(std::span<const std::string> words, Repair_Options& options);

// Exit status of a run.
inline constexpr int Success = 0;
inline constexpr int Errors_Logged = 1;
inline constexpr int Bad_Arguments = 2;

// The main procedure: runs the command on the argument words and returns
// its exit status. Every module must have been initialised.
int Main(std::span<const std::string> words);

}  // namespace Sendrel
