// The analysis switches: 44 named settings that steer how units are named
// in messages and reports, how subsystem names are abbreviated, what the
// report engine writes and a few analysis choices. Each is a module-level
// value with a built-in value set at start-up.
//
// The command itself never reads a switch file, so in its runs every switch
// has its built-in value. The module can still read an analysis switch file
// (one "NAME => value" a line, "--" comments) together with per-switch
// environment variables "OV_<NAME>", check one value, write a full switch
// file and add the missing switches to one.
#pragma once

#include <string>
#include <string_view>

#include "environment/directory_utilities.h"
#include "logging/log_settings.h"

namespace Analysis_Switches {

// How a unit is named in messages and reports; the log reads the switch
// through Log_Settings, which defines the values.
using Name_Display_Option = Log_Settings::Name_Display_Option;

enum class Abbreviation_Policy {
  NO_ABBREVIATION,
  FIRST_N_CHARACTERS,
  FIRST_N_THAT_DIFFERENTIATE,
  FIRST_N_OF_EACH_SEGMENT,
  FIRST_N_OF_EACH_SEGMENT_THAT_DIFFERENTIATE
};

enum class Sort_Order { DEFAULT_SORT, SORT_BY_SUBSYSTEM };

enum class Switch_Name {
  NIL,
#define ANALYSIS_SWITCH(Name, Type, Built_In) Name,
#include "configuration/analysis_switches.def"
#undef ANALYSIS_SWITCH
};

inline constexpr int Switch_Count = 44;

// The value types of the switches; a positive switch is 1 .. 2**31 - 1.
namespace Switch_Types {
using BOOLEAN = bool;
using BOOLEAN_TERSE = bool;
using NAME_DISPLAY = Name_Display_Option;
using ABBREVIATION = Abbreviation_Policy;
using SORT = Sort_Order;
using POSITIVE = int;
using PATH = Directory_Utilities::Object;
using CONFIGURATION_PATH = Directory_Utilities::Object;
using TEXT = std::string;
}  // namespace Switch_Types

// The switches' present values, read directly.
#define ANALYSIS_SWITCH(Name, Type, Built_In) extern Switch_Types::Type Name;
#include "configuration/analysis_switches.def"
#undef ANALYSIS_SWITCH

// Start-up: every switch to its built-in value (the paths empty).
void Set_Built_In_Values();

// "SORT_ORDER"; "NIL" for NIL.
std::string_view Image(Switch_Name Switch);
// The switch named Name (case and surrounding blanks ignored); NIL when
// Name names none.
Switch_Name Switch_Of(std::string_view Name);

// Full names of the path switches ("" while empty) and the suffix.
std::string Project_Software_Configuration();
std::string Analysis_Output_Directory();
std::string Accepted_Output_Directory();
std::string Interleaf_File_Suffix();

// "ERROR" for NIL; "TRUE"/"FALSE"; the upper-case literal of an enumeration;
// the decimal image with a leading blank for a positive switch; the full
// name for a path; the text of the suffix.
std::string Value_Image(Switch_Name Switch);

// Checks Value for Switch and stores it. On failure the switch keeps its
// value and Message says what was expected.
bool Set_Value(std::string_view Value, Switch_Name Switch, std::string& Message);

// Reads the environment variables "OV_<NAME>" and then the switch file;
// every problem is written to the log as a warning. Answers False when the
// file does not resolve or any value was refused.
bool Initialize(std::string_view Switch_File);

// Writes every switch as "NAME => value" into File, replacing its text.
void Write_Switch_File(std::string_view File);
// Appends the switches that File lacks, with their present values.
void Update_Switch_File(std::string_view File);

}  // namespace Analysis_Switches
