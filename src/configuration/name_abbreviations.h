// The name lists of the coding standard: the allowed name abbreviations and
// the approved renames (kept together as the allowed names) and the
// prohibited names. Each list is loaded from the configuration-policy
// directory on first use.
//
// A list file holds one entry a line; "--" comments and blank lines are
// skipped; entries are kept in capitalised form (max_len -> Max_Len) and are
// patterns: "*" stands for any sequence of characters, "#" for any one.
#pragma once

#include <string>
#include <string_view>

#include "configuration/string_lists.h"
#include "support/exception_utilities.h"

namespace Name_Abbreviations {

using Name_List = String_Lists::String_List<"NAME_ABBREVIATIONS.NAME_LIST", 512>;

// A list could not be loaded (or matched); the next query tries again.
using Init_Failure = Exception_Utilities::Named<"NAME_ABBREVIATIONS.INIT_FAILURE">;

// The list files, each under the configuration-policy directory.
inline constexpr const char* Allowed_Name_Abbreviations_File = "/standards_conformance/allowed_name_abbreviations";
inline constexpr const char* Approved_Renames_File = "/standards_conformance/approved_renames";
inline constexpr const char* Prohibited_Names_File = "/standards_conformance/prohibited_names";

// Name matches an entry of the allowed names (case ignored). Loads the list
// on first use; raises INIT_FAILURE when loading or matching fails.
bool Is_Allowed_Name(std::string_view Name);
// The same over the prohibited names.
bool Is_Prohibited_Name(std::string_view Name);

// Adds the entries of one list file to List; a file that cannot be opened
// raises the language's NAME_ERROR.
void Read_Name_File(std::string_view File, Name_List& List);

// The entry of one line, "" when the line holds none.
std::string Entry_Of_Line(std::string_view Line);

// Start-up and tear-down: both lists empty and not loaded.
void Initialize();
void Finalize();

}  // namespace Name_Abbreviations
