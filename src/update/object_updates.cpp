// Registration of text updates per source object, the overlap rule, and the
// two passes that apply them.

#include "update/object_updates.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "environment/ada_utilities.h"
#include "environment/path_names.h"
#include "logging/logging.h"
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

// Steps shared by the seven Add operations.
void Add(Update_Record Record, const std::string& Text, const Object& O,
         Update_Settings& Settings) {
  const int Number = Unit_Slot(O, Settings);
  if (Number == 0) return;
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

void Check_Out(const std::string& Name) {
  Shell_Commands::Run("check_out", {"-note", Check_Out_Note, Name});
}

void Check_In(const std::string& Name) {
  Shell_Commands::Run("check_in", {"-note", Check_In_Note, Name});
}

void Compile(const std::string& Name) { Shell_Commands::Run("compile", {Name}); }

void Pretty_Print(const std::string& Name) { Shell_Commands::Run("pretty_print", {Name}); }

void Apply(Update_Settings& Settings) {
  // No other run writes into these views until this one has done.
  const auto Held = Hold_Views(Settings);
  // First pass: every file is written before the first compile.
  for (const Update_Table& Table : Settings.Tables) {
    if (Table.Discarded) continue;
    if (!Settings.New_Files && Table.Marked_For_Check_Out) Check_Out(Table.Name);
    const Object O = Path_Names::Resolve(Table.Name);
    if (Table.Slots.empty()) continue;
    if (Table.Slots.front().Kind == Update_Kind::CREATE_NEW_FILE) {
      Write_New_File(Table.Name, Table.Slots.front().Text);
      continue;
    }
    if (Services::Current_Unit_Queries().Is_Compiled(O)) {
      std::vector<Update_Record> Sorted = Table.Slots;
      Sort_Updates(Sorted);
      Logging::Put_Message(Updating_Message + Table.Name, Message_Kind::POSITIVE_MSG);
      Update_Unit_File(O, Sorted, Settings);
    } else {
      Logging::Put_Message(Inconsistent_Message_1 + Table.Name + Inconsistent_Message_2,
                           Message_Kind::ERROR_MSG);
    }
  }

  // Second pass: the environment's commands, only when units are replaced.
  if (Settings.New_Files) return;
  std::vector<std::size_t> Order(Settings.Tables.size());
  std::iota(Order.begin(), Order.end(), std::size_t{0});
  if (Settings.Compile) {
    std::vector<Compile_Key> Keys;
    Keys.reserve(Settings.Tables.size());
    for (const Update_Table& Table : Settings.Tables) Keys.push_back(Compile_Key_Of(Table.Name));
    std::stable_sort(Order.begin(), Order.end(), [&](std::size_t A, std::size_t B) {
      return Compile_Key_Before(Keys[A], Keys[B]);
    });
  }
  for (const std::size_t Index : Order) {
    const Update_Table& Table = Settings.Tables[Index];
    if (Table.Discarded) continue;
    if (Settings.Compile) {
      Compile(Table.Name);
    } else {
      Pretty_Print(Table.Name);
    }
    if (Table.Marked_For_Check_Out && Settings.Checkin) Check_In(Table.Name);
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
