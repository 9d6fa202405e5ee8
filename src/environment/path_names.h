// Path names: how a text becomes an environment object, how a designator
// text becomes an object list, and the short names of objects.
//
// Resolution (Resolve) trims blanks, expands "$NAME" environment references,
// turns "\" into "/" and lower-cases a drive prefix, then:
//   ""        -> empty object, bad
//   "_file"   -> the object named by the contents of file (comments and empty
//                lines dropped), good when that name exists
//   "."       -> the current directory (good)
//   ".."      -> the enclosing object of the current directory
//   "..rest"  -> that enclosing object's name followed by rest
//   ".rest"   -> the current directory followed by rest
//   "~rest"   -> the home directory followed by rest
//   "/..."    -> as it stands; "c:..." likewise
//   other     -> current directory, "/", text
// Every form but "." and ".." is good exactly when the name exists. "." and
// ".." segments inside a path are kept as written; links are not followed.
#pragma once

#include <string>
#include <cstddef>
#include <string_view>
#include <vector>

#include "environment/directory_utilities.h"

namespace Directory_Utilities::Path_Names {

Object Resolve(std::string_view Text);

// The objects named by a designator text: names separated by blanks, commas
// or line feeds, each resolved and kept in order (duplicates and bad names
// included; a bad name clears All_Good). A text that begins with "_" names a
// list file whose names are used instead (list files may name further list
// files). An empty text gives an empty list that is not all good. The cursor
// is on the first object.
Object_List Parse_Object_List(std::string_view Text);
// The same, with a text for each thing that made a name bad in a list file
// added to Problems: a name that does not exist (with the list file that
// holds it), a list file that names itself, list files nested deeper than
// Max_List_File_Nesting (the chain is cut there).
Object_List Parse_Object_List(std::string_view Text, std::vector<std::string>& Problems);
inline constexpr std::size_t Max_List_File_Nesting = 100;

const std::string& Full_Name(const Object& O);
// For an Ada unit file the last component of its unit name (p.q.2.ada -> q);
// for any other object the last segment of its name, suffix included.
std::string Simple_Name(const Object& O);
// The last segment without attribute part and class suffix (s.ss/v.wrk -> v).
std::string Base_Name(const Object& O);
// The capitalised Ada unit name of a unit file (my_pkg.child.1.ada ->
// My_Pkg.Child), "" for other objects. With_Kind appends "'Spec"/"'Body"
// ("'S"/"'B" when Abbreviated); a subunit gets no kind. Telling a subunit asks
// the unit library (Ada_Utilities::Is_Subunit).
std::string Unit_Name(const Object& O, bool With_Kind, bool Abbreviated);
// The name of a fresh, empty temporary file ending with Suffix, created by
// this call so that no other process can take the name (pass the suffix
// here, for instance ".cfg", rather than appending it to the result).
std::string Temporary_Object(std::string_view Suffix = "");

// The steps of Resolve, callable on their own.
std::string Expand_Variables(std::string_view Text);
std::string Expand_Variable(std::string_view Name);
std::string Normalize(std::string_view Text);
std::string Lower_Drive(std::string_view Text);
std::string Strip_Attribute(std::string_view Text);  // cut from the first "'"
std::string Without_Suffix(std::string_view Text);   // attribute and class suffix removed
std::string Current_Directory_Name();
Object Current_Directory();
bool Is_Accessible(std::string_view Text);

// The full names of the objects from the cursor on, joined by Separator
// (empty names skipped); "" when the list has a bad object.
std::string Join_Names(Object_List List, std::string_view Separator);

// O's name relative to Base: the names of the objects between Base
// (excluded) and O (included), joined by "/", views and subsystems shown by
// their simple names and unit files by their unit names. The full name when
// Base does not enclose O.
std::string Relative_Name(const Object& O, const Object& Base);
std::string View_Relative_Name(const Object& O);       // relative to its enclosing view
std::string Subsystem_Relative_Name(const Object& O);  // relative to its enclosing subsystem

// Name syntax.
bool Is_Identifier(std::string_view Text);
bool Is_Expanded_Name(std::string_view Text);  // identifiers separated by "."
bool Is_Absolute_Path(std::string_view Text);  // "/..." or a letter and ":"
std::string Lower_Last_Segment(std::string_view Text);

}  // namespace Directory_Utilities::Path_Names
