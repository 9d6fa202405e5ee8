/*
 * Frames one run of the repair command in the log: a header with the banner and the parameters,
 * then a closing line, with exceptions turned into log entries. Repair drives this and builds both
 * header texts inside its try block, so a failure while composing them is handled like a later
 * one. The handler that catches an exception decides what is logged and whether the exception
 * leaves Repair. The two text builders change no state of their own and can be called alone.
 */
#include "repair/coding_violations.h"

#include <array>
#include <new>
#include <utility>

#include "asis/asis_environment.h"
#include "logging/logging.h"
#include "support/exception_utilities.h"

namespace Coding_Violations {
namespace {

using Sendrel::Repair_Option;

// Start_Operation and End_Operation both get this label, so the opening and the closing of a run
// carry the same name.
constexpr std::string_view kOperation = "Sendrel";

// The product's version text, as the banner shows it.
constexpr std::string_view kVersionText = "OV LINUX.5.0.2 Version A.2";

// The options after Effort_Only in the order and spelling of the header.
constexpr std::array<std::pair<std::string_view, Repair_Option>, 44> kHeaderLabels = {{
    {"Announce_Updates", Repair_Option::ANNOUNCE_UPDATES},
    {"Save_Old_files", Repair_Option::SAVE_OLD_FILES},
    {"Replace_Existing_Units", Repair_Option::REPLACE_EXISTING_UNITS},
    {"Allow_Check_Out", Repair_Option::ALLOW_CHECK_OUT},
    {"Compile_After_Update", Repair_Option::COMPILE_AFTER_UPDATE},
    {"Checkin_After_Update", Repair_Option::CHECKIN_AFTER_UPDATE},
    {"Rename_Declarations", Repair_Option::RENAME_DECLARATIONS},
    {"Remove_Renamed_Declarations", Repair_Option::REMOVE_RENAMED_DECLARATIONS},
    {"Comment_Out_Renamed_Declarations", Repair_Option::COMMENT_OUT_RENAMED_DECLARATIONS},
    {"Copy_Preceeding_Attached_Comments", Repair_Option::COPY_PRECEEDING_ATTACHED_COMMENTS},
    {"Copy_Succeeding_Attached_Comments", Repair_Option::COPY_SUCCEEDING_ATTACHED_COMMENTS},
    {"Replace_References_Only", Repair_Option::REPLACE_REFERENCES_ONLY},
    {"Adjust_In_Out_Parameters", Repair_Option::ADJUST_IN_OUT_PARAMETERS},
    {"Reorder_Aggregate_Associations", Repair_Option::REORDER_AGGREGATE_ASSOCIATIONS},
    {"Expand_Multi_Name_Declarations", Repair_Option::EXPAND_MULTI_NAME_DECLARATIONS},
    {"Expand_Multi_Name_Withs", Repair_Option::EXPAND_MULTI_NAME_WITHS},
    {"Move_Representation_Clauses", Repair_Option::MOVE_REPRESENTATION_CLAUSES},
    {"Modify_Renaming", Repair_Option::MODIFY_RENAMING},
    {"Name_Literals", Repair_Option::NAME_LITERALS},
    {"Name_Nested_Loops", Repair_Option::NAME_NESTED_LOOPS},
    {"Name_Nested_Blocks", Repair_Option::NAME_NESTED_BLOCKS},
    {"Name_Parameter_Associations", Repair_Option::NAME_PARAMETER_ASSOCIATIONS},
    {"Name_Aggregate_Associations", Repair_Option::NAME_AGGREGATE_ASSOCIATIONS},
    {"Name_Instance_Associations", Repair_Option::NAME_INSTANCE_ASSOCIATIONS},
    {"Add_Default_Parameters", Repair_Option::ADD_DEFAULT_PARAMETERS},
    {"Add_Parameter_Modes", Repair_Option::ADD_PARAMETER_MODES},
    {"Add_Short_Circuits", Repair_Option::ADD_SHORT_CIRCUITS},
    {"Replace_Case_Others", Repair_Option::REPLACE_CASE_OTHERS},
    {"Replace_Case_Ranges", Repair_Option::REPLACE_CASE_RANGES},
    {"Replace_Aggregate_Others", Repair_Option::REPLACE_AGGREGATE_OTHERS},
    {"Convert_To_Exit_When", Repair_Option::CONVERT_TO_EXIT_WHEN},
    {"Add_Loop_Name_To_Exit", Repair_Option::ADD_LOOP_NAME_TO_EXIT},
    {"Add_Operator_Renames", Repair_Option::ADD_OPERATOR_RENAMES},
    {"Qualify_References", Repair_Option::QUALIFY_REFERENCES},
    {"Add_Explicit_Index_Types", Repair_Option::ADD_EXPLICIT_INDEX_TYPES},
    {"Make_Anonymous_Array_Types_Explicit", Repair_Option::MAKE_ANONYMOUS_ARRAY_TYPES_EXPLICIT},
    {"Make_Raises_Explicit", Repair_Option::MAKE_RAISES_EXPLICIT},
    {"Replace_Rename_Aliases", Repair_Option::REPLACE_RENAME_ALIASES},
    {"Repair_With_Clauses", Repair_Option::REPAIR_WITH_CLAUSES},
    {"Alphabetize_Context_Clauses", Repair_Option::ALPHABETIZE_CONTEXT_CLAUSES},
    {"Alphabetize_Rename_Declarations", Repair_Option::ALPHABETIZE_RENAME_DECLARATIONS},
    {"Remove_Use_Clauses", Repair_Option::REMOVE_USE_CLAUSES},
    {"Remove_Use_Type_Clauses", Repair_Option::REMOVE_USE_TYPE_CLAUSES},
    {"Remove_Unwanted_Pragmas", Repair_Option::REMOVE_UNWANTED_PRAGMAS},
}};

// Upper case matches what Ada's Boolean'Image yields, in keeping with the Ada-style parameter
// text.
std::string_view Boolean_Image(bool value) { return value ? "TRUE" : "FALSE"; }

// The exception's name and the message it was raised with.
std::string Exception_Information() { return Exception_Utilities::Current_Exception_Image(true, true); }

// Takes no argument because the text comes from the exception being handled, so it must be called
// from inside a catch block.
void Log_Exception() {
  Logging::Put_Message("EXCEPTION: " + Exception_Information() + " raised.",
                       Logging::Message_Kind::EXCEPTION_MSG);
}

}  // namespace

std::string Repair_Banner() {
  // The version text is a constant fixed at compile time, while the ASIS version is asked for on
  // each call.
  return "Kestrix " + std::string(kVersionText) + ", ASIS " +
         std::string(Asis_Environment::ASIS_Implementor_Version());
}

// Builds one line of Ada named associations. With units "a.1.ada b.1.ada ", an empty configuration
// name and the flags off, it starts: In_Units => "a.1.ada b.1.ada ", Use_Configuration => "",
// Effort_Only => FALSE, Announce_Updates => FALSE. The blank after the last designator is kept.
std::string Parameter_Text(std::string_view in_units, std::string_view use_configuration,
                           const Sendrel::Option_Flags& flags) {
  std::string text = "In_Units => \"";
  text += in_units;
  text += "\", Use_Configuration => \"";
  text += use_configuration;
  text += "\", Effort_Only => ";
  text += Boolean_Image(flags[Repair_Option::EFFORT_ONLY]);
  // Each pass puts its separator in front, which works because Effort_Only is already written. The
  // table alone fixes the order, so a new option shows up in the header only once it has an entry
  // there and the array size is raised to match; a size larger than the list would add
  // associations with an empty label.
  for (const auto& [label, option] : kHeaderLabels) {
    text += ", ";
    text += label;
    text += " => ";
    text += Boolean_Image(flags[option]);
  }
  return text;
}

void Repair(std::string_view in_units, std::string_view use_configuration,
            const Sendrel::Option_Flags& flags) {
  try {
    Logging::Start_Operation(kOperation, Parameter_Text(in_units, use_configuration, flags),
                             Repair_Banner());
    Logging::End_Operation(kOperation);
  } catch (const Logging::Quit_Local&) {
    // A refusal has been logged; the run ends with the closing line.
    Logging::End_Operation(kOperation);
  } catch (const Logging::Error&) {
    // Keeps this exception away from the catch-all below, which would log it and return normally.
    // The caller receives it, and no closing line is attempted.
    throw;
  } catch (const std::bad_alloc&) {
    // Handlers of one try block do not catch what a sibling handler throws, so writing the storage
    // message needs a try block of its own.
    try {
      Logging::Put_Standard_Message(Logging::Standard_Message::STORAGE_LIMIT);
    } catch (...) {
      // Reached only when writing the storage message throws. A line composed here takes its place
      // and the closing line follows; anything thrown from this point leaves Repair.
      Logging::Put_Error("Unsuccessful - EXCEPTION: " + Exception_Information() +
                             " raised.",
                         false);
      Logging::End_Operation(kOperation);
    }
  } catch (...) {
    // The exception is logged before the closing line so that it stands inside the record of the
    // run. Repair then returns normally, and the caller can learn of the failure only from the
    // log.
    Log_Exception();
    Logging::End_Operation(kOperation);
  }
}

}  // namespace Coding_Violations
