// Short forms of subsystem names for displays that list units by subsystem:
// computed for all subsystems of a configuration in one of four styles and
// kept in a map from subsystem name to abbreviation; plus a reader and
// writer of "key => value" pair files.
//
// A segment of a name is a maximal part between '_' characters
// (Report_Writer_Support has Report, Writer and Support).
#pragma once

#include <string>
#include <string_view>

#include "configuration/string_lists.h"
#include "environment/directory_utilities.h"
#include "support/exception_utilities.h"

namespace Subsystem_Name_Abbreviations {

enum class Abbreviation_Style {
  FIRST_N_CHARACTERS,
  FIRST_N_THAT_DIFFERENTIATE,
  FIRST_N_OF_EACH_SEGMENT,
  FIRST_N_OF_EACH_SEGMENT_THAT_DIFFERENTIATE
};

using String_List = String_Lists::String_List<"SUBSYSTEM_NAME_ABBREVIATIONS.STRING_LIST", 128>;
using String_Map = String_Lists::String_Map<"SUBSYSTEM_NAME_ABBREVIATIONS.STRING_MAP", 128>;

using Multiply_Defined = Exception_Utilities::Named<"SUBSYSTEM_NAME_ABBREVIATIONS.MULTIPLY_DEFINED">;
using Name_Not_Found = Exception_Utilities::Named<"SUBSYSTEM_NAME_ABBREVIATIONS.NAME_NOT_FOUND">;

// Collects the names of the subsystems of Configuration's members and
// computes their abbreviations. A configuration that cannot be read gives
// nothing and no message; any other failure is logged and what was computed
// so far stays.
void Compute(const Directory_Utilities::Object& Configuration, Abbreviation_Style Style, int Minimum_Length);

// Adds a subsystem name; raises MULTIPLY_DEFINED when it is present.
void Add_Name(std::string_view Name);

// The abbreviation computed for Name; raises the map's UNDEFINED when there
// is none.
std::string Abbreviation_Of(std::string_view Name);
std::string Abbreviation_Of(const Directory_Utilities::Object& Subsystem);

// The first K characters of Name (all of it when shorter).
std::string First_N(std::string_view Name, int K);
// First_N of every segment, the '_' separators kept.
std::string Each_Segment(std::string_view Name, int K);
// The length of the longest segment of Name.
int Longest_Segment_Of(std::string_view Name);

// Pairs read from a pair file ("key => value" a line, "--" comments) and the
// name of the file they were last loaded from.
struct Pair_Set {
  std::string File_Name;
  String_Map Map;
};

// The file name that makes Save_Pairs write back the file last loaded.
inline constexpr std::string_view Same_File = "<SAME> then";

// Replaces Pairs by the pairs of File_Name. A line without "=>" and, with
// Trap_Duplicates, a key defined twice are logged as errors and skipped.
void Load_Pairs(std::string_view File_Name, Pair_Set& Pairs, bool Trap_Duplicates);
// Writes the pairs, one "key => value" a line, to File_Name.
void Save_Pairs(Pair_Set& Pairs, std::string_view File_Name);

// Start-up and tear-down: no names, no abbreviations.
void Initialize();
void Finalize();

}  // namespace Subsystem_Name_Abbreviations
