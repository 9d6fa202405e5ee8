#pragma once

// The update engine. Repairs never write a file: they register typed text
// updates per source file here, and at the end of the run Apply rewrites the
// files in one forward pass each, either beside the source (".new") or in
// place, driving check-out, compile or pretty-print and check-in.

#include <sys/types.h>

#include <climits>
#include <functional>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "environment/directory_utilities.h"
#include "environment/view_lock.h"
#include "support/run_signals.h"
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
  // The table number of another table of this table's group (see
  // Link_Tables); 0 while the table is alone or the group's first table.
  int Group = 0;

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
  // The linking scope (Begin_Linked_Updates): -1 when none is open, 0 when
  // one is open and nothing was registered in it yet, else the number of the
  // first table registered in it.
  int Link_Scope = -1;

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
inline constexpr const char* Leftover_Removed_Message = "Removed ";
inline constexpr const char* Leftover_Removed_Reason =
    ", a temporary file an interrupted run left behind";
inline constexpr const char* Waiting_Message_1 = "Another run is updating the view ";
inline constexpr const char* Waiting_Message_2 = "; waiting for it to end";
// Messages of a file that cannot be updated in place, after its name.
inline constexpr const char* Linked_Message_1 = " is left unchanged: it goes together with ";
inline constexpr const char* Linked_Message_2 = ", which cannot be updated";
inline constexpr const char* Read_Only_Message =
    " is read only and not checked out. No updates to this object will be made";
inline constexpr const char* Check_Out_Failed_Message =
    " could not be checked out. No updates to this object will be made";
inline constexpr const char* Write_Failed_Message = " could not be written: ";
inline constexpr const char* Changed_Meanwhile_Message =
    " was changed by another process while this run prepared its new text. No updates to this "
    "object will be made";
inline constexpr const char* Replace_Failed_Message = " could not be replaced: ";
inline constexpr const char* Compile_Failed_Message = " does not compile";
inline constexpr const char* Parse_Failed_Message = " does not parse";
inline constexpr const char* Not_Checked_In_Message = " is not checked in: ";
inline constexpr const char* Check_In_Failed_Message = " could not be checked in";
inline constexpr const char* Checked_In_Unchanged_Message =
    " is checked in again unchanged";
inline constexpr const char* Recovered_Message_1 =
    "A run was interrupted while it replaced files; its replacement of ";
inline constexpr const char* Recovered_Message_2 = " is completed now (journal ";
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

// Whether the table's updates change its file's text: the rewrite makes an
// update other than COPY (a table of copies only, or whose other updates all
// start in text a copy keeps, rewrites its file as it is).
bool Changes_Text(const Update_Table& Table);

// Linked updates: every file that takes an update between Begin and End goes
// together with the others (one group): when one of them cannot be updated,
// none of them is changed. Scopes do not nest.
void Begin_Linked_Updates(Update_Settings& Settings);
void End_Linked_Updates(Update_Settings& Settings);
// Puts the tables numbered A and B (and their groups) into one group.
void Link_Tables(int A, int B, Update_Settings& Settings);
// The number of the first table of the group of table N.
int Group_Of(int N, const Update_Settings& Settings);
void Discard_Updates(const Object& O, Update_Settings& Settings);

// The lines First_Line to Last_Line of the object's source file, each with
// its line feed, as the replacements registered so far will make them.
std::string Span_Text(int First_Line, int Last_Line, const Object& O,
                      const Update_Settings& Settings);

// A signal stopped the run after the replacement phase, while the
// environment's commands ran: every file of the ready groups has its new
// text. Unfinished names what was left undone, as "; not compiled: A, B"
// (or "not pretty-printed"), then "; not checked in, still checked out: A"
// when check-ins were asked for; "" when nothing was left.
class Stopped_After_Replacement : public Run_Signals::Interrupted {
 public:
  Stopped_After_Replacement(int Signal, std::string Unfinished);
  const std::string& Unfinished() const { return Unfinished_; }

 private:
  std::string Unfinished_;
};

// Rewrites every file and, when units are replaced in place, checks out,
// compiles or pretty-prints and checks in. Groups of linked files are written
// all or nothing: every file's new text is written to a temporary file first
// (after the check-outs), and only when all of them are complete are they
// renamed over their targets, in one short phase recorded in a journal
// (Journal_Folder_Of) that a later run completes when this one is killed in
// it. A file that cannot be updated, and a failed check-out, compile,
// pretty-print or check-in, is an error naming the file. The views written
// into are held (Hold_Views) from before the first temporary file to the end;
// a signal received before the replacement phase stops the run there
// (Run_Signals::Interrupted) with every temporary file removed, and one
// received during the phase or after it stops it at the first safe point
// after the phase (Stopped_After_Replacement).
void Apply(Update_Settings& Settings);

// The two-phase write of one file: its complete new text waits in Temporary,
// beside Target.
struct Prepared_File {
  std::string Temporary;
  std::string Target;
  // The identity and last change of the source as the new text was made
  // from it (a source rewritten in place; empty otherwise).
  std::string Source_Stamp;
};

// The stamp of a file (device, inode, size, time of last change); "" when it
// cannot be read.
std::string File_Stamp(const std::string& Name);

// Writes the new text of the object's source file (or of its ".new" file) to
// a temporary file beside it. In place the temporary file gets the owner and
// group of the source where permitted (a warning says when not). The first
// temporary file a run writes into a folder first removes, and names in the
// log, the temporary files a killed run left there (except those a journal
// names).
Prepared_File Prepare_Unit_File(const Object& O, const std::vector<Update_Record>& Sorted,
                                const Update_Settings& Settings);
// Writes the text of a new file to a temporary file beside it.
Prepared_File Prepare_New_File(const std::string& Name, const std::string& Text);
// Renames the temporary file over its target.
void Commit_File(const Prepared_File& File);
// Removes the temporary file.
void Cancel_File(const Prepared_File& File);

// The journal of the replacements of a run: the folder that holds it for a
// file (the ".Darozavo" folder of the file's view, or of the file's own
// folder outside any view), its writing and its removal.
std::string Journal_Folder_Of(const std::string& File);
std::string Journal_File_Of(const std::string& Folder);
void Write_Journal(const std::string& Folder, const std::vector<Prepared_File>& Files);
void Remove_Journal(const std::string& Folder);
// Completes the replacements a killed run left in the journal of Folder, if
// there is one, with a warning naming each file; the number of files
// replaced now.
int Recover_Journal(const std::string& Folder);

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
// Holds the given views (folder names) in the same way.
Directory_Utilities::View_Lock::Held_Views Hold_View_Folders(std::vector<std::string> Views);

// Completes, under the view's hold, the replacements a killed run left in
// the journal of the view View (a folder name), if there is one; the number
// of files replaced now. A view without a journal is not held.
int Recover_View_Journal(const std::string& View);

// The temporary files the journal of Folder names (complete or not); a
// leftover temporary file named there is never removed.
std::set<std::string> Journal_Temporaries(const std::string& Folder);

// The number of names (hard links) of a file; 0 when it cannot be read. A
// file with more than one is not rewritten in place: replacing it would give
// the new text to this name only.
nlink_t Link_Count(const std::string& Name);

// Rewrites one source file from its updates, sorted into rewrite order,
// through Prepare_Unit_File and Commit_File.
void Update_Unit_File(const Object& O, const std::vector<Update_Record>& Sorted,
                      const Update_Settings& Settings);

// The rewrite of one input text into one output text, for the file rewriting
// above and for its tests. Updates that would make the pass go back over text
// already handled are not applied; each is handed to Skipped.
void Rewrite(std::istream& Input, std::ostream& Output, const std::vector<Update_Record>& Sorted,
             const std::function<void(const Update_Record&)>& Skipped);

void Write_New_File(const std::string& Name, const std::string& Text);
void Copy_File(const std::string& From, const std::string& To);

// The environment commands; each returns the command's exit status, -1 when
// it could not be started.
int Check_Out(const std::string& Name);
int Check_In(const std::string& Name);
int Compile(const std::string& Name);
int Pretty_Print(const std::string& Name);

namespace Testing {
// Called after a replacement file has been written in full and before it is
// renamed over its target (for the in-place write, before each rename of the
// replacement phase).
void Set_Before_Rename_Hook(std::function<void()> Hook);
// Restarts the sequence counter at 1 and clears the limit flag.
void Reset_Run_State();
int Next_Sequence_Number();
}  // namespace Testing

}  // namespace Object_Updates
