// The version-control (CMVC) state of unit files, read from the control
// files of views and subsystems once per view and kept for the run.
//
// A view lists its controlled files in
//   <view>/.Darozavo/Version_Control/Source_Description
// and the subsystem keeps the state of the latest version of each file in
//   <subsystem>/.Darozavo/Version_History/<history>/<file>,control
// (docs/policy-and-version-control-formats.md gives both formats). Every
// query takes a unit file and answers from the entry that the source
// description of the file's enclosing view has for it; a file without an
// entry is not controlled, not checked out, has the numbers 0 and an empty
// history.
#pragma once

#include <string>
#include <string_view>

#include "environment/directory_utilities.h"
#include "support/exception_utilities.h"
#include "support/hash_maps.h"

namespace Directory_Utilities::Cmvc_Utilities {

enum class Checkout_State { CHECKED_IN, CHECKED_OUT_IN_VIEW, CHECKED_OUT_IN_ANOTHER_VIEW, UNKNOWN };

enum class Description_Line_Kind { NAME, STATUS, HISTORY, VERSION, OTHER };

enum class Change_Kind { ADD, DELETE, NONE };

inline constexpr std::size_t Maximum_History_Length = 80;

struct Cmvc_Status {
  std::string History;  // at most 80 characters
  int Latest_Version = 0;
  int Version = 0;
  Checkout_State State = Checkout_State::CHECKED_IN;
};

using View_Map = Hash_Maps::Map<"DIRECTORY_UTILITIES.CMVC_UTILITIES.VIEW_MAP", 10, bool>;
using Status_Map = Hash_Maps::Map<"DIRECTORY_UTILITIES.CMVC_UTILITIES.STATUS_MAP", 512, Cmvc_Status>;

using Not_Implemented = Exception_Utilities::Named<"DIRECTORY_UTILITIES.CMVC_UTILITIES.NOT_IMPLEMENTED">;

// The control files, relative to the view and to the subsystem.
inline constexpr const char* Source_Description_File = "/.Darozavo/Version_Control/Source_Description";
inline constexpr const char* Version_History_Folder = "/.Darozavo/Version_History/";
inline constexpr const char* Control_Suffix = ",control";
inline constexpr const char* History_Suffix = ",v";

// ---- Queries about a unit file ----------------------------------------------
//
// Each loads the source description of the file's view on first use. A view
// whose source description cannot be opened makes that first query raise the
// language's NAME_ERROR; the view then counts as loaded without entries. A
// "version:" value that is not a number and a "history:" value longer than
// 80 characters raise CONSTRAINT_ERROR.

bool Is_Controlled(const Object& O);
bool Is_Checked_Out(const Object& O);                  // checked out in its own view
bool Is_Checked_Out_In_Another_View(const Object& O);  // checked in here, checked out elsewhere
bool Is_Latest_Version(const Object& O);               // the view has the latest version
int Latest_Version(const Object& O);
int Version(const Object& O);
std::string History(const Object& O);

// The view that has O checked out, as the history of O records it ("view:"
// of its control file); "" when O is not controlled or the history names
// no view.
std::string Checked_Out_View(const Object& O);

// The enclosing view of O.
Object View_Of(const Object& O);

// ---- The readers --------------------------------------------------------------

// Reads View's source description into the status map, once per run.
void Load_View_Status(const Object& View);
// The status of a unit file's full name; raises STATUS_MAP.UNDEFINED.
const Cmvc_Status& Find_Status(std::string_view Full_Name);

// The kind of a control-file line and its value (the text after the first
// ": ", "" when there is none).
Description_Line_Kind Kind_Of(std::string_view Line);
std::string Value_Of(std::string_view Line);

// The history control file of entry Name in History, in View's subsystem.
std::string Control_File(const Object& View, std::string_view History, std::string_view Name);
// The first "status:" of that file is "checked_out"; False for a missing
// file or a view that is not a working or released view.
bool Is_Checked_Out_Elsewhere(const Object& View, std::string_view History, std::string_view Name);
// The first version line of that file; 1 for a missing file, a file without
// version line, or a view that is not a working or released view.
int Latest_Version_Of(const Object& View, std::string_view History, std::string_view Name);

// The change lines of the ",v" history file of an entry: "a" lines add and
// "d" lines delete the number of lines their second number gives.
struct Changed_Line_Count {
  int Added = 0;
  int Deleted = 0;
};
Change_Kind Change_Kind_Of(std::string_view Line);
Changed_Line_Count Changed_Lines(const Object& View, std::string_view History, std::string_view Name);

// Forgets every view read (for a fresh run in the same process).
void Forget_Views();

}  // namespace Directory_Utilities::Cmvc_Utilities
