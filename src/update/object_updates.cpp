// Registration of text updates per source object, the overlap rule, and the
// two passes that apply them.

#include "update/object_updates.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "environment/ada_utilities.h"
#include "environment/path_names.h"
#include "logging/logging.h"
#include "support/exception_utilities.h"
#include "support/run_signals.h"
#include "support/shell_commands.h"

namespace Object_Updates {

namespace {

namespace Ada_Utilities = Directory_Utilities::Ada_Utilities;
namespace Path_Names = Directory_Utilities::Path_Names;
using Logging::Message_Kind;

// Run-wide registration state: the sequence stamp of the next update, and
// whether the first of the two limit warnings has been written.
int Sequence_Counter = 1;
bool Limit_Warned = false;

void Put_Warning(const std::string& Text) { Logging::Put_Message(Text, Message_Kind::WARNING_MSG); }

void Next_Sequence(Update_Record& Record) { Record.Sequence = Sequence_Counter++; }

bool Is_Insertion(Update_Kind Kind) {
  return Kind == Update_Kind::ADD_LINE_BEFORE || Kind == Update_Kind::ADD_TEXT_BEFORE ||
         Kind == Update_Kind::ADD_TEXT_AFTER;
}

bool Start_In(const Update_Record& Span, const Update_Record& U) {
  return Position_In_Span(Span.First_Line, Span.First_Column, Span.Last_Line, Span.Last_Column,
                          U.First_Line, U.First_Column);
}

bool End_In(const Update_Record& Span, const Update_Record& U) {
  return Position_In_Span(Span.First_Line, Span.First_Column, Span.Last_Line, Span.Last_Column,
                          U.Last_Line, U.Last_Column);
}

void Check_Overlap(const Update_Record& New, const std::vector<Update_Record>& Slots) {
  for (const Update_Record& Stored : Slots) {
    if (Stored.Kind == Update_Kind::NONE) break;
    if (Overlaps(New, Stored)) throw Overlapping_Updates();
  }
}

// Puts table Number into the group of the open linking scope.
void Link_To_Scope(int Number, Update_Settings& Settings) {
  if (Settings.Link_Scope < 0) return;
  if (Settings.Link_Scope == 0) {
    Settings.Link_Scope = Number;
  } else {
    Link_Tables(Settings.Link_Scope, Number, Settings);
  }
}

// Steps shared by the seven Add operations.
void Add(Update_Record Record, const std::string& Text, const Object& O,
         Update_Settings& Settings) {
  const int Number = Unit_Slot(O, Settings);
  if (Number == 0) return;
  // Linked also when the table is discarded: the files registered with it
  // then cannot be updated either.
  Link_To_Scope(Number, Settings);
  Update_Table& Table = Settings.Tables[static_cast<std::size_t>(Number - 1)];
  // A discarded table is passed over when the updates are applied.
  if (Table.Discarded) return;
  if (!Settings.Unlimited_Updates && static_cast<int>(Table.Slots.size()) >= Max_Updates) {
    if (Limit_Warned) {
      Put_Warning(Later_Limit_Warning);
    } else {
      Put_Warning(First_Limit_Warning);
      Limit_Warned = true;
    }
    // Making only some of a file's updates can leave it illegal (a name
    // changed at its declaration but not at every use, a loop named at its
    // start but not at its end), so the file keeps its text.
    Put_Warning(Table.Name + Limit_Discard_Warning);
    Table.Slots.clear();
    Table.Discarded = true;
    return;
  }
  if (Record.Kind == Update_Kind::REPLACE_TEXT || Is_Insertion(Record.Kind)) {
    Check_Overlap(Record, Table.Slots);
  }
  if (Record.Kind == Update_Kind::COMMENT_OUT) {
    Record.Comment = Text;
  } else {
    Record.Text = Text;
  }
  Next_Sequence(Record);
  Table.Slots.push_back(std::move(Record));
}

// A record as the Add operations start it: every position 0, no texts.
Update_Record Fresh_Record(Update_Kind Kind) {
  Update_Record Record;
  Record.First_Line = 0;
  Record.First_Column = 0;
  Record.Last_Line = 0;
  Record.Last_Column = 0;
  Record.Kind = Kind;
  return Record;
}

Update_Record Span_Record(Update_Kind Kind, int First_Line, int First_Column, int Last_Line,
                          int Last_Column) {
  Update_Record Record = Fresh_Record(Kind);
  Record.First_Line = First_Line;
  Record.First_Column = First_Column;
  Record.Last_Line = Last_Line;
  Record.Last_Column = Last_Column;
  return Record;
}

Update_Record Point_Record(Update_Kind Kind, int Line, int Column) {
  Update_Record Record = Fresh_Record(Kind);
  Record.First_Line = Line;
  Record.First_Column = Column;
  return Record;
}

// The environment commands

constexpr const char* Check_Out_Note = "auto check_out by Kestrix";
constexpr const char* Check_In_Note = "auto check_in by Kestrix";

// Where a file goes in the compile order: its category (0 specification,
// 1 body, 2 subunit, 3 a name that does not resolve), then its name, or for a
// subunit the number of "." in its name.
struct Compile_Key {
  int Category = 3;
  std::string Name;
  long Dots = 0;
};

// A file whose unit the program library cannot place (a new file, for
// instance) is ordered as a body.
bool Is_Subunit(const Object& O) {
  try {
    return Ada_Utilities::Is_Subunit(O);
  } catch (const std::exception&) {
    return false;
  }
}

Compile_Key Compile_Key_Of(const std::string& Name) {
  Compile_Key Key;
  const Object O = Path_Names::Resolve(Name);
  if (!O.Is_Good()) return Key;
  if (Ada_Utilities::Is_Specification(O)) {
    Key.Category = 0;
    Key.Name = Name;
  } else if (Is_Subunit(O)) {
    Key.Category = 2;
    Key.Dots = std::count(Name.begin(), Name.end(), '.');
  } else {
    Key.Category = 1;
    Key.Name = Name;
  }
  return Key;
}

bool Compile_Key_Before(const Compile_Key& A, const Compile_Key& B) {
  if (A.Category != B.Category) return A.Category < B.Category;
  if (A.Category == 2) return A.Dots < B.Dots;
  if (A.Category == 3) return false;
  return A.Name < B.Name;
}

void Put_Error(const std::string& Text) { Logging::Put_Message(Text, Message_Kind::ERROR_MSG); }

std::string Status_Text(const char* Command, int Status) {
  if (Status < 0) return std::string(" (") + Command + " could not be run)";
  return std::string(" (") + Command + " ended with exit status " + std::to_string(Status) + ")";
}

bool Is_New_File_Table(const Update_Table& Table) {
  return !Table.Slots.empty() && Table.Slots.front().Kind == Update_Kind::CREATE_NEW_FILE;
}

// Whether a source may be replaced by this process: the file (the target of
// a link) has a write bit and the process may write it.
bool Is_Writable(const std::string& Name) {
  struct stat Status {};
  if (::stat(Name.c_str(), &Status) != 0) return false;
  return (Status.st_mode & 0222) != 0 && ::access(Name.c_str(), W_OK) == 0;
}

// Whether the first pass writes the table's file: in place only when its
// text changes (a copy of an unchanged file would need a check-out and make
// a version equal to the last); a ".new" file is written for every table
// with updates.
bool Writes(const Update_Table& Table, const Update_Settings& Settings) {
  return Settings.New_Files ? !Table.Slots.empty() : Changes_Text(Table);
}

// The tables of one group of linked files, in order of creation, and what
// the first pass made of them.
struct Group_Work {
  std::vector<std::size_t> Tables;
  std::vector<std::size_t> Checked_Out;  // checked out by this run
  std::vector<Prepared_File> Prepared;
  bool Failed = false;
  std::string Broken;  // the first file that does not compile (or parse)
};

std::vector<Group_Work> Groups_Of(const Update_Settings& Settings) {
  std::vector<Group_Work> Groups;
  std::map<int, std::size_t> Index_Of_Root;
  for (std::size_t Index = 0; Index < Settings.Tables.size(); ++Index) {
    if (Settings.Tables[Index].Discarded) continue;
    const int Root = Group_Of(static_cast<int>(Index) + 1, Settings);
    const auto Found = Index_Of_Root.find(Root);
    if (Found == Index_Of_Root.end()) {
      Index_Of_Root[Root] = Groups.size();
      Groups.push_back({});
      Groups.back().Tables.push_back(Index);
    } else {
      Groups[Found->second].Tables.push_back(Index);
    }
  }
  return Groups;
}

// The files linked with a discarded one are dropped too, each with an error
// naming the file it goes with.
void Drop_Linked_Tables(Update_Settings& Settings) {
  std::map<int, std::string> Discarded_In_Group;
  for (std::size_t Index = 0; Index < Settings.Tables.size(); ++Index) {
    if (!Settings.Tables[Index].Discarded) continue;
    Discarded_In_Group.try_emplace(Group_Of(static_cast<int>(Index) + 1, Settings),
                                   Settings.Tables[Index].Name);
  }
  if (Discarded_In_Group.empty()) return;
  for (std::size_t Index = 0; Index < Settings.Tables.size(); ++Index) {
    Update_Table& Table = Settings.Tables[Index];
    if (Table.Discarded) continue;
    const auto Found = Discarded_In_Group.find(Group_Of(static_cast<int>(Index) + 1, Settings));
    if (Found == Discarded_In_Group.end()) continue;
    if (Changes_Text(Table)) Put_Error(Table.Name + Linked_Message_1 + Found->second + Linked_Message_2);
    Table.Slots.clear();
    Table.Discarded = true;
  }
}

// Gives up a group in the first pass: Culprit (whose error is written) cannot
// be updated, so no file of the group is. The temporary files go, the other
// files are named, and a file this run checked out is checked in again
// unchanged when check-in was asked for (or stays checked out).
void Fail_Group(Group_Work& Group, const std::string& Culprit, Update_Settings& Settings) {
  Group.Failed = true;
  for (const Prepared_File& File : Group.Prepared) Cancel_File(File);
  Group.Prepared.clear();
  for (const std::size_t Index : Group.Tables) {
    Update_Table& Table = Settings.Tables[Index];
    if (Table.Name != Culprit && Changes_Text(Table)) {
      Put_Error(Table.Name + Linked_Message_1 + Culprit + Linked_Message_2);
    }
  }
  for (const std::size_t Index : Group.Checked_Out) {
    const std::string& Name = Settings.Tables[Index].Name;
    if (!Settings.Checkin) {
      Put_Warning(Name + " stays checked out, unchanged");
    } else if (const int Status = Check_In(Name); Status != 0) {
      Put_Error(Name + Check_In_Failed_Message + Status_Text("check_in", Status));
    } else {
      Put_Warning(Name + Checked_In_Unchanged_Message);
    }
  }
  for (const std::size_t Index : Group.Tables) {
    Settings.Tables[Index].Slots.clear();
    Settings.Tables[Index].Discarded = true;
  }
}

// The first pass for one group: every check that needs no command, then the
// check-outs, then the new texts in temporary files. Any failure gives up
// the whole group.
void Prepare_Group(Group_Work& Group, Update_Settings& Settings) {
  const bool In_Place = !Settings.New_Files;
  for (const std::size_t Index : Group.Tables) {
    const Update_Table& Table = Settings.Tables[Index];
    if (!Writes(Table, Settings) || Is_New_File_Table(Table)) continue;
    const Object O = Path_Names::Resolve(Table.Name);
    if (!Services::Current_Unit_Queries().Is_Compiled(O)) {
      Put_Error(Inconsistent_Message_1 + Table.Name + Inconsistent_Message_2);
      Fail_Group(Group, Table.Name, Settings);
      return;
    }
    // Replacing a file with other names (hard links) would part it from
    // them: they would keep the old text.
    if (const nlink_t Links = Link_Count(Table.Name); In_Place && Links > 1) {
      Put_Error(Table.Name + Hard_Links_Message_1 + std::to_string(Links) + Hard_Links_Message_2);
      Fail_Group(Group, Table.Name, Settings);
      return;
    }
    if (In_Place && !Table.Marked_For_Check_Out && !Is_Writable(Table.Name)) {
      Put_Error(Table.Name + Read_Only_Message);
      Fail_Group(Group, Table.Name, Settings);
      return;
    }
  }
  if (In_Place) {
    for (const std::size_t Index : Group.Tables) {
      const Update_Table& Table = Settings.Tables[Index];
      if (!Table.Marked_For_Check_Out) continue;
      const int Status = Check_Out(Table.Name);
      if (Status != 0) {
        Put_Error(Table.Name + Check_Out_Failed_Message + Status_Text("check_out", Status));
        Fail_Group(Group, Table.Name, Settings);
        return;
      }
      Group.Checked_Out.push_back(Index);
      if (Changes_Text(Table) && !Is_Writable(Table.Name)) {
        Put_Error(Table.Name + Read_Only_Message);
        Fail_Group(Group, Table.Name, Settings);
        return;
      }
    }
  }
  for (const std::size_t Index : Group.Tables) {
    const Update_Table& Table = Settings.Tables[Index];
    if (!Writes(Table, Settings)) continue;
    Run_Signals::Check_Point();
    try {
      if (Is_New_File_Table(Table)) {
        Group.Prepared.push_back(Prepare_New_File(Table.Name, Table.Slots.front().Text));
        continue;
      }
      const Object O = Path_Names::Resolve(Table.Name);
      std::vector<Update_Record> Sorted = Table.Slots;
      Sort_Updates(Sorted);
      Logging::Put_Message(Updating_Message + Table.Name, Message_Kind::POSITIVE_MSG);
      Group.Prepared.push_back(Prepare_Unit_File(O, Sorted, Settings));
    } catch (const Run_Signals::Interrupted&) {
      throw;
    } catch (const std::exception&) {
      Put_Error(Table.Name + Write_Failed_Message +
                Exception_Utilities::Current_Exception_Image(true, true));
      Fail_Group(Group, Table.Name, Settings);
      return;
    }
  }
}

// The replacement phase: the temporary files of every ready group are
// renamed over their targets, recorded first in a journal per journal folder
// when sources are replaced in place.
void Commit_Groups(std::vector<Group_Work>& Groups, Update_Settings& Settings) {
  // Every journal lists every file of the phase, so that the one journal a
  // later run finds (the run's files may lie in several views) completes
  // the whole phase.
  std::set<std::string> Journals;
  if (!Settings.New_Files) {
    // The last look at each source before the replacement phase: one that
    // changed since its new text was made from it (another process wrote
    // it) would lose that change, so its group is left.
    for (Group_Work& Group : Groups) {
      const auto Changed = std::find_if(Group.Prepared.begin(), Group.Prepared.end(), [](const Prepared_File& File) {
        return !File.Source_Stamp.empty() && File_Stamp(File.Target) != File.Source_Stamp;
      });
      if (Changed == Group.Prepared.end()) continue;
      const std::string Target = Changed->Target;
      Put_Error(Target + Changed_Meanwhile_Message);
      Fail_Group(Group, Target, Settings);
    }
    std::vector<Prepared_File> Files;
    for (const Group_Work& Group : Groups) {
      for (const Prepared_File& File : Group.Prepared) {
        Journals.insert(Journal_Folder_Of(File.Target));
        Files.push_back(File);
      }
    }
    try {
      for (const std::string& Folder : Journals) Write_Journal(Folder, Files);
    } catch (const std::exception&) {
      Put_Error("No file is replaced: " + Exception_Utilities::Current_Exception_Image(true, true));
      for (const std::string& Folder : Journals) Remove_Journal(Folder);
      for (Group_Work& Group : Groups) {
        if (!Group.Failed && !Group.Prepared.empty()) {
          Fail_Group(Group, Group.Prepared.front().Target, Settings);
        }
      }
      return;
    }
  }
  for (Group_Work& Group : Groups) {
    for (const Prepared_File& File : Group.Prepared) {
      try {
        Commit_File(File);
      } catch (const std::exception&) {
        // Only a rename in the file's own folder can fail here, which the
        // temporary file's creation in that folder makes unlikely.
        Put_Error(File.Target + Replace_Failed_Message +
                  Exception_Utilities::Current_Exception_Image(true, true));
        if (Group.Broken.empty()) Group.Broken = File.Target;
      }
    }
    Group.Prepared.clear();
  }
  for (const std::string& Folder : Journals) Remove_Journal(Folder);
}

}  // namespace

void Set_Options(Update_Settings& Settings, bool Save_Old_Files, bool New_Files, bool Compile,
                 bool Checkin) {
  Settings.Object_Map.clear();
  Settings.Save_Old_Files = Save_Old_Files;
  Settings.New_Files = New_Files;
  Settings.Compile = Compile;
  Settings.Checkin = Checkin;
}

int Unit_Slot(const Object& O, Update_Settings& Settings) {
  const std::string Key = Path_Names::Full_Name(O);
  const auto Found = Settings.Object_Map.find(Key);
  if (Found != Settings.Object_Map.end()) return Found->second;
  if (!Settings.Unlimited_Updates && static_cast<int>(Settings.Tables.size()) >= Max_Tables) {
    Put_Warning(Table_Limit_Warning + Key);
    return 0;
  }
  Update_Table Table;
  Table.Name = Key;
  Settings.Tables.push_back(std::move(Table));
  const int Number = static_cast<int>(Settings.Tables.size());
  Settings.Object_Map[Key] = Number;
  return Number;
}

bool Position_In_Span(int First_Line, int First_Column, int Last_Line, int Last_Column, int Line,
                      int Column) {
  if (Line < First_Line || Line > Last_Line) return false;
  if (Line == First_Line && Column < First_Column) return false;
  if (Line == Last_Line && Column > Last_Column) return false;
  return true;
}

bool Overlaps(const Update_Record& New, const Update_Record& Stored) {
  if (New.Kind == Update_Kind::NONE || Stored.Kind == Update_Kind::NONE) return false;
  if (New.Kind == Update_Kind::CREATE_NEW_FILE || Stored.Kind == Update_Kind::CREATE_NEW_FILE) {
    return New.Kind == Update_Kind::CREATE_NEW_FILE || New.Kind == Update_Kind::REPLACE_TEXT ||
           Is_Insertion(New.Kind);
  }
  if (New.Kind == Update_Kind::REPLACE_TEXT) {
    if (Stored.Kind == Update_Kind::REPLACE_TEXT) {
      return Start_In(New, Stored) || End_In(New, Stored) || Start_In(Stored, New) ||
             End_In(Stored, New);
    }
    if (Is_Insertion(Stored.Kind)) return Start_In(New, Stored);
    return false;
  }
  if (Is_Insertion(New.Kind)) {
    return Stored.Kind == Update_Kind::REPLACE_TEXT && Start_In(Stored, New);
  }
  return false;
}

void Add_Replace_Text(const std::string& Text, int First_Line, int First_Column, int Last_Line,
                      int Last_Column, const Object& O, Update_Settings& Settings) {
  Add(Span_Record(Update_Kind::REPLACE_TEXT, First_Line, First_Column, Last_Line, Last_Column),
      Text, O, Settings);
}

void Add_Text_Before(const std::string& Text, int Line, int Column, const Object& O,
                     Update_Settings& Settings) {
  Add(Point_Record(Update_Kind::ADD_TEXT_BEFORE, Line, Column), Text, O, Settings);
}

void Add_Text_After(const std::string& Text, int Line, int Column, const Object& O,
                    Update_Settings& Settings) {
  Add(Point_Record(Update_Kind::ADD_TEXT_AFTER, Line, Column), Text, O, Settings);
}

void Add_Line_Before(const std::string& Text, int Line, const Object& O,
                     Update_Settings& Settings) {
  Add(Point_Record(Update_Kind::ADD_LINE_BEFORE, Line, 0), Text, O, Settings);
}

void Add_Copy(int First_Line, int First_Column, int Last_Line, int Last_Column, const Object& O,
              Update_Settings& Settings) {
  Add(Span_Record(Update_Kind::COPY, First_Line, First_Column, Last_Line, Last_Column), "", O,
      Settings);
}

void Add_Deletion(int First_Line, int First_Column, int Last_Line, int Last_Column, const Object& O,
                  Update_Settings& Settings) {
  Add(Span_Record(Update_Kind::DELETION, First_Line, First_Column, Last_Line, Last_Column), "", O,
      Settings);
}

void Add_Comment_Out(int First_Line, int First_Column, int Last_Line, int Last_Column,
                     const std::string& Comment, const Object& O, Update_Settings& Settings) {
  Add(Span_Record(Update_Kind::COMMENT_OUT, First_Line, First_Column, Last_Line, Last_Column),
      Comment, O, Settings);
}

void Add_Create_New_File(const std::string& Text, const std::string& Name,
                         Update_Settings& Settings) {
  if (!Settings.Unlimited_Updates && static_cast<int>(Settings.Tables.size()) >= Max_Tables) {
    Put_Warning(Table_Limit_Warning + Name);
    return;
  }
  Update_Record Record = Fresh_Record(Update_Kind::CREATE_NEW_FILE);
  Next_Sequence(Record);
  Record.Text = Text;
  Update_Table Table;
  Table.Name = Settings.New_Files ? New_File_Name(Name) : Name;
  Table.Slots.push_back(std::move(Record));
  Settings.Tables.push_back(std::move(Table));
  Settings.Object_Map[Name] = static_cast<int>(Settings.Tables.size());
  Link_To_Scope(static_cast<int>(Settings.Tables.size()), Settings);
}

bool Changes_Text(const Update_Table& Table) {
  if (std::all_of(Table.Slots.begin(), Table.Slots.end(),
                  [](const Update_Record& U) { return U.Kind == Update_Kind::COPY; })) {
    return false;
  }
  if (Table.Slots.front().Kind == Update_Kind::CREATE_NEW_FILE) return true;
  // The rewrite passes over every update that starts on a line a copy
  // ends on or before (the file of a renamed library unit, for instance,
  // is copied whole, and the updates registered in it are not made).
  std::vector<Update_Record> Sorted = Table.Slots;
  Sort_Updates(Sorted);
  int Copied_To = 0;
  for (const Update_Record& U : Sorted) {
    if (U.First_Line <= Copied_To) continue;
    if (U.Kind != Update_Kind::COPY) return true;
    Copied_To = U.Last_Line;
  }
  return false;
}

void Begin_Linked_Updates(Update_Settings& Settings) { Settings.Link_Scope = 0; }

void End_Linked_Updates(Update_Settings& Settings) { Settings.Link_Scope = -1; }

int Group_Of(int N, const Update_Settings& Settings) {
  for (;;) {
    const int Next = Settings.Tables[static_cast<std::size_t>(N - 1)].Group;
    if (Next == 0 || Next == N) return N;
    N = Next;
  }
}

void Link_Tables(int A, int B, Update_Settings& Settings) {
  A = Group_Of(A, Settings);
  B = Group_Of(B, Settings);
  if (A == B) return;
  // The group's first table stays its root, so groups keep the order of
  // their first tables.
  if (A < B) {
    Settings.Tables[static_cast<std::size_t>(B - 1)].Group = A;
  } else {
    Settings.Tables[static_cast<std::size_t>(A - 1)].Group = B;
  }
}

void Mark_For_Check_Out(const Object& O, Update_Settings& Settings) {
  const int Number = Unit_Slot(O, Settings);
  if (Number == 0) return;
  Settings.Tables[static_cast<std::size_t>(Number - 1)].Marked_For_Check_Out = true;
}

void Discard_Updates(const Object& O, Update_Settings& Settings) {
  const int Number = Unit_Slot(O, Settings);
  if (Number == 0) return;
  Update_Table& Table = Settings.Tables[static_cast<std::size_t>(Number - 1)];
  Table.Slots.clear();
  Table.Discarded = true;
}

bool Compile_Before(const std::string& A, const std::string& B) {
  return Compile_Key_Before(Compile_Key_Of(A), Compile_Key_Of(B));
}

int Check_Out(const std::string& Name) {
  return Shell_Commands::Run_For_Status("check_out", {"-note", Check_Out_Note, Name});
}

int Check_In(const std::string& Name) {
  return Shell_Commands::Run_For_Status("check_in", {"-note", Check_In_Note, Name});
}

int Compile(const std::string& Name) { return Shell_Commands::Run_For_Status("compile", {Name}); }

int Pretty_Print(const std::string& Name) {
  return Shell_Commands::Run_For_Status("pretty_print", {Name});
}

Stopped_After_Replacement::Stopped_After_Replacement(int Signal, std::string Unfinished)
    : Run_Signals::Interrupted(Signal), Unfinished_(std::move(Unfinished)) {}

namespace {

// What the commands of the second pass left undone when a signal stopped
// them: the files of Order from First_Not_Run on were not Verb (when Verb is
// given), and, with check-ins, the files marked for check-out from
// First_Not_Checked_In on were not checked in. "; not compiled: A, B; not
// checked in, still checked out: A".
std::string Unfinished_Commands(const Update_Settings& Settings, const std::vector<std::size_t>& Order,
                                std::size_t First_Not_Run, const std::string& Verb,
                                std::size_t First_Not_Checked_In) {
  auto list = [&](std::size_t From, bool Marked_Only) {
    std::string Names;
    for (std::size_t I = From; I < Order.size(); ++I) {
      const Update_Table& Table = Settings.Tables[Order[I]];
      if (Marked_Only && !Table.Marked_For_Check_Out) continue;
      Names += (Names.empty() ? "" : ", ") + Table.Name;
    }
    return Names;
  };
  std::string Text;
  if (!Verb.empty()) {
    const std::string Names = list(First_Not_Run, false);
    if (!Names.empty()) Text += "; not " + Verb + ": " + Names;
  }
  if (Settings.Checkin) {
    const std::string Names = list(First_Not_Checked_In, true);
    if (!Names.empty()) Text += "; not checked in, still checked out: " + Names;
  }
  return Text;
}

}  // namespace

void Apply(Update_Settings& Settings) {
  Drop_Linked_Tables(Settings);
  std::vector<Group_Work> Groups = Groups_Of(Settings);

  // No other run writes into these views until this one has done. A journal
  // that a run killed since this one read the views left is completed first,
  // so that this run's journal never takes its place.
  const auto Held = Hold_Views(Settings);
  for (const std::string& View : Held.Views()) Recover_Journal(View + "/.Darozavo");

  // First pass: check-outs and the new texts, group by group; every file is
  // written before the first compile. A signal received meanwhile stops the
  // run before any file is replaced: every temporary file goes, every file
  // keeps its text.
  try {
    for (Group_Work& Group : Groups) {
      Run_Signals::Check_Point();
      try {
        Prepare_Group(Group, Settings);
      } catch (const Run_Signals::Interrupted&) {
        throw;
      } catch (const std::exception&) {
        // A question about a file that fails (an ASIS failure, a name that
        // does not resolve) leaves its group, not the run's other groups.
        const std::string& First = Settings.Tables[Group.Tables.front()].Name;
        Put_Error(First + Write_Failed_Message + Exception_Utilities::Current_Exception_Image(true, true));
        Fail_Group(Group, First, Settings);
      }
    }
    Run_Signals::Check_Point();
  } catch (const Run_Signals::Interrupted&) {
    for (const Group_Work& Group : Groups) {
      for (const Prepared_File& File : Group.Prepared) Cancel_File(File);
    }
    throw;
  }

  // The replacement phase, for every group that is ready; a signal received
  // during it stops the run at the first safe point after it.
  {
    const Run_Signals::Defer_Signals Replacing;
    Commit_Groups(Groups, Settings);
  }

  // Second pass: the environment's commands, only when units are replaced.
  if (Settings.New_Files) return;
  std::vector<std::size_t> Order;
  std::vector<int> Group_Index(Settings.Tables.size(), -1);
  for (std::size_t G = 0; G < Groups.size(); ++G) {
    if (Groups[G].Failed) continue;
    for (const std::size_t Index : Groups[G].Tables) {
      Order.push_back(Index);
      Group_Index[Index] = static_cast<int>(G);
    }
  }
  std::sort(Order.begin(), Order.end());
  if (Settings.Compile) {
    std::vector<Compile_Key> Keys(Settings.Tables.size());
    for (const std::size_t Index : Order) Keys[Index] = Compile_Key_Of(Settings.Tables[Index].Name);
    std::stable_sort(Order.begin(), Order.end(), [&](std::size_t A, std::size_t B) {
      return Compile_Key_Before(Keys[A], Keys[B]);
    });
  }
  // A signal stops the commands at the next one; the files are replaced by
  // then, and the error names those whose commands did not run.
  std::size_t Done = 0;
  try {
    for (; Done < Order.size(); ++Done) {
      const Update_Table& Table = Settings.Tables[Order[Done]];
      const int Status = Settings.Compile ? Compile(Table.Name) : Pretty_Print(Table.Name);
      if (Status != 0) {
        Put_Error(Table.Name + (Settings.Compile ? Compile_Failed_Message : Parse_Failed_Message) +
                  Status_Text(Settings.Compile ? "compile" : "pretty_print", Status));
        Group_Work& Group = Groups[static_cast<std::size_t>(Group_Index[Order[Done]])];
        if (Group.Broken.empty()) Group.Broken = Table.Name;
      }
    }
  } catch (const Run_Signals::Interrupted& Stop) {
    throw Stopped_After_Replacement(
        Stop.Signal(), Unfinished_Commands(Settings, Order, Done, Settings.Compile ? "compiled" : "pretty-printed", 0));
  }
  // A group is checked in only when every file of it compiles (or parses).
  if (!Settings.Checkin) return;
  Done = 0;
  try {
    for (; Done < Order.size(); ++Done) {
      const Update_Table& Table = Settings.Tables[Order[Done]];
      if (!Table.Marked_For_Check_Out) continue;
      const Group_Work& Group = Groups[static_cast<std::size_t>(Group_Index[Order[Done]])];
      if (!Group.Broken.empty()) {
        Put_Error(Table.Name + Not_Checked_In_Message + Group.Broken +
                  (Settings.Compile ? Compile_Failed_Message : Parse_Failed_Message) +
                  "; it stays checked out");
        continue;
      }
      const int Status = Check_In(Table.Name);
      if (Status != 0) {
        Put_Error(Table.Name + Check_In_Failed_Message + Status_Text("check_in", Status));
      }
    }
  } catch (const Run_Signals::Interrupted& Stop) {
    throw Stopped_After_Replacement(Stop.Signal(), Unfinished_Commands(Settings, Order, Order.size(), "", Done));
  }
}

namespace Testing {

void Reset_Run_State() {
  Sequence_Counter = 1;
  Limit_Warned = false;
}

int Next_Sequence_Number() { return Sequence_Counter; }

}  // namespace Testing

}  // namespace Object_Updates
