// The rename mode: renames and moves the declarations that the
// declaration-mapping policy lists, across the whole program library. It
// loads and checks the policy, walks every unit that can reference a mapped
// declaration (rewriting the references, marking and renaming the mapped
// declarations), then inserts the moved and renamed declarations at their
// destinations and adds the with clauses the rewritten units need. Every
// change is a registered update; the driver applies them afterwards.
#pragma once

#include <string>

#include "update/repair_services.h"

namespace Check_And_Update {

void Rename_Specified_Declarations(bool Remove_Renamed_Declarations, bool Comment_Out_Renamed_Declarations,
                                   bool Replace_References_Only, bool Copy_Preceeding_Attached_Comments,
                                   bool Copy_Succeeding_Attached_Comments);

}  // namespace Check_And_Update

namespace Library_Renaming {

// The interval of the progress lines for a library of N units.
int Progress_Interval(int Unit_Count);
// The path with the last occurrence of Old_Name (any case) replaced by
// New_Name; the path itself when Old_Name does not occur.
std::string Subunit_File_Name(const std::string& Path, const std::string& Old_Name, const std::string& New_Name);
// The text with the parent name of its "separate (" clause replaced by
// New_Parent when it is Old_Parent (any case).
std::string Retarget_Separate(const std::string& Text, const std::string& Old_Parent, const std::string& New_Parent);
// At least two characters after trimming blanks, beginning with "--".
bool Is_Comment_Line(const std::string& Text);

// The hook the driver calls in rename mode.
void Run(const Repair_Services::Renaming_Options& Options);

}  // namespace Library_Renaming
