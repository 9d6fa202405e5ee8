#pragma once

// The update engine. Repairs never write a file: they register typed text
// updates per source file here, and at the end of the run Apply rewrites the
// files in one forward pass each, either beside the source (".new") or in
// place, driving check-out, compile or pretty-print and check-in.

#include <climits>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "environment/directory_utilities.h"
#include "environment/view_lock.h"
#include "support/exception_utilities.h"
#include "update/update_services.h"

namespace Object_Updates {

using Object = Directory_Utilities::Object;

// The order of the literals is the tie-break of the rewrite order.
enum class Update_Kind {
  COPY,
  DELETION,
  COMMENT_OUT,
  ADD_LINE_BEFORE,
  ADD_TEXT_BEFORE,
  REPLACE_TEXT,
  ADD_TEXT_AFTER,
  CREATE_NEW_FILE,
  NONE
};

constexpr int Unused_Position = INT_MAX;

struct Update_Record {
  int Sequence = 0;
  int First_Line = Unused_Position;
  int First_Column = Unused_Position;
  int Last_Line = Unused_Position;
  int Last_Column = Unused_Position;
  std::string Text;
  std::string Comment;
  Update_Kind Kind = Update_Kind::NONE;
};

constexpr int Max_Updates = 1001;
constexpr int Max_Tables = 501;

// All updates of one source object (or one new file).
struct Update_Table {
  // The used slots, in registration order (slot 1 is Slots[0]); at most
  // Max_Updates of them.
  std::vector<Update_Record> Slots;
  std::string Name;
  bool Marked_For_Check_Out = false;
  bool Discarded = false;

  int Next() const { return static_cast<int>(Slots.size()) + 1; }
};

// The engine's state for one run.
struct Update_Settings {
  // Tables in order of creation; table number N is Tables[N - 1].
  std::vector<Update_Table> Tables;
  // From a table's key (the object's full name, or the name given for a new
  // file) to its table number.
  std::map<std::string, int> Object_Map;
  bool Compile = false;
  bool Checkin = false;
  bool Save_Old_Files = false;
  bool New_Files = false;
  // Any number of files, and of updates per file. Set by the command for
  // both of its modes: a file left without some or all of its updates can
  // make it or another file illegal (a rename must reach every reference; a
  // body's profile must conform to its specification's; a with clause moved
  // from a specification must reach the body).
  bool Unlimited_Updates = false;

  int Next_Table() const { return static_cast<int>(Tables.size()) + 1; }
};

using Overlapping_Updates = Exception_Utilities::Named<"OBJECT_UPDATES.OVERLAPPING_UPDATES">;

// A file that cannot be opened or created raises
// Language_Exceptions::Name_Error, an update beyond the last line of its file
// Language_Exceptions::End_Error, a failed read, write or rename
// Language_Exceptions::Use_Error; the message names the file.

// Messages the engine writes (the limit warnings are the system's own).
inline constexpr const char* First_Limit_Warning =
    "Number of individual updates for this unit exceeded. Please re-execute the command to "
    "continue with additional updates";
inline constexpr const char* Later_Limit_Warning = "Max updates exceeded.";
inline constexpr const char* Limit_Discard_Warning =
    " needs more updates than one run can make. No updates to this object will be made";
inline constexpr const char* Table_Limit_Warning =
    "Number of updated files exceeded. No updates will be made to ";
inline constexpr const char* Updating_Message = "Updating the unit ";
inline constexpr const char* Inconsistent_Message_1 = "The unit ";
inline constexpr const char* Inconsistent_Message_2 =
    " has become inconsistent and cannot be fully updated.";
inline constexpr const char* Hard_Links_Message_1 = " is not rewritten: it has ";
inline constexpr const char* Hard_Links_Message_2 =
    " names (hard links), and a rewrite would give only this one the new text";
inline constexpr const char* Owner_Not_Kept_Warning =
    ": the new text could not be given the file's owner and group";
inline constexpr const char* Changed_While_Rewritten =
    " changed while it was being rewritten: it keeps the text it has now";
inline constexpr const char* Leftover_Removed_Message = "Removed ";
inline constexpr const char* Leftover_Removed_Reason =
    ", a temporary file an interrupted run left behind";
inline constexpr const char* Waiting_Message_1 = "Another run is updating the view ";
inline constexpr const char* Waiting_Message_2 = "; waiting for it to end";
inline constexpr const char* Out_Of_Order_Warning = "Update not made to ";
inline constexpr const char* Out_Of_Order_Reason =
    ": it lies in text that an earlier update of the file has already rewritten";

// Options

void Set_Options(Update_Settings& Settings, bool Save_Old_Files, bool New_Files, bool Compile,
                 bool Checkin);

// Registration. The insertions and replacements raise Overlapping_Updates
// (storing nothing) when they collide with an update already held for the
// same object.

void Add_Replace_Text(const std::string& Text, int First_Line, int First_Column, int Last_Line,
                      int Last_Column, const Object& O, Update_Settings& Settings);
void Add_Text_Before(const std::string& Text, int Line, int Column, const Object& O,
                     Update_Settings& Settings);
void Add_Text_After(const std::string& Text, int Line, int Column, const Object& O,
                    Update_Settings& Settings);
void Add_Line_Before(const std::string& Text, int Line, const Object& O, Update_Settings& Settings);
void Add_Copy(int First_Line, int First_Column, int Last_Line, int Last_Column, const Object& O,
              Update_Settings& Settings);
void Add_Deletion(int First_Line, int First_Column, int Last_Line, int Last_Column, const Object& O,
                  Update_Settings& Settings);
void Add_Comment_Out(int First_Line, int First_Column, int Last_Line, int Last_Column,
                     const std::string& Comment, const Object& O, Update_Settings& Settings);
void Add_Create_New_File(const std::string& Text, const std::string& Name,
                         Update_Settings& Settings);

void Mark_For_Check_Out(const Object& O, Update_Settings& Settings);
void Discard_Updates(const Object& O, Update_Settings& Settings);

// The lines First_Line to Last_Line of the object's source file, each with
// its line feed, as the replacements registered so far will make them.
std::string Span_Text(int First_Line, int Last_Line, const Object& O,
                      const Update_Settings& Settings);

// Rewrites every file and, when units are replaced in place, checks out,
// compiles or pretty-prints and checks in.
void Apply(Update_Settings& Settings);

// Pieces of the engine, visible for their own tests.

// The table number of the object, created when it has none; 0 when the
// settings already hold Max_Tables tables (after a warning).
int Unit_Slot(const Object& O, Update_Settings& Settings);

bool Position_In_Span(int First_Line, int First_Column, int Last_Line, int Last_Column, int Line,
                      int Column);
bool Overlaps(const Update_Record& New, const Update_Record& Stored);

// Rewrite order: position, then kind, then the subprogram stub and body groups.
bool Update_Before(const Update_Record& A, const Update_Record& B);
void Sort_Updates(std::vector<Update_Record>& Slots);

// Compile order of the environment commands: specifications, bodies, subunits.
bool Compile_Before(const std::string& A, const std::string& B);

std::string New_File_Name(const std::string& Name);
std::string Old_File_Name(const std::string& Name);

// Holds the views of every file the settings will write (see
// Directory_Utilities::View_Lock), waiting for another run that holds one;
// a signal received while waiting stops the wait (Run_Signals::Interrupted).
Directory_Utilities::View_Lock::Held_Views Hold_Views(const Update_Settings& Settings);

// Rewrites one source file from its updates, sorted into rewrite order. In
// place, a file with other names (hard links) is refused with an error
// message and keeps its text; the new file keeps the owner and group of the
// old one where permitted, and replaces it only if it is still the file read.
void Update_Unit_File(const Object& O, const std::vector<Update_Record>& Sorted,
                      const Update_Settings& Settings);

// The rewrite of one input text into one output text, for the file rewriting
// above and for its tests. Updates that would make the pass go back over text
// already handled are not applied; each is handed to Skipped.
void Rewrite(std::istream& Input, std::ostream& Output, const std::vector<Update_Record>& Sorted,
             const std::function<void(const Update_Record&)>& Skipped);

void Write_New_File(const std::string& Name, const std::string& Text);
void Copy_File(const std::string& From, const std::string& To);

void Check_Out(const std::string& Name);
void Check_In(const std::string& Name);
void Compile(const std::string& Name);
void Pretty_Print(const std::string& Name);

namespace Testing {
// Called after a replacement file has been written in full and before it is
// renamed over its target.
void Set_Before_Rename_Hook(std::function<void()> Hook);
// Restarts the sequence counter at 1 and clears the limit flag.
void Reset_Run_State();
int Next_Sequence_Number();
}  // namespace Testing

}  // namespace Object_Updates
