/*
 * Answers version-control questions about a unit file from a cache held for the whole process. A
 * query finds the file's enclosing view, has that view's source description parsed on first use,
 * and then looks the file up by its full name. During parsing, the control file in the subsystem's
 * history folder supplies the latest version and tells whether a file that is checked in here is
 * checked out elsewhere. Checked_Out_View and Changed_Lines read history files again on each call,
 * so they can be newer than the cached answers.
 */
#include "environment/cmvc_check_out_state.h"

#include <optional>

#include "environment/path_names.h"
#include "environment/traversal_utilities.h"
#include "support/ada_attributes.h"
#include "support/string_utilities.h"
#include "support/text_files.h"
#include "support/unix_support.h"

namespace Directory_Utilities::Cmvc_Utilities {

namespace {

using Language_Exceptions::Constraint_Error;

// Views records the full names of views already tried, including those that gave no entries.
// Statuses holds the entries of all views together, keyed by view name, slash and entry name.
struct Check_Out_State {
  View_Map Views;
  Status_Map Statuses;
};

Check_Out_State& State() {
  static Check_Out_State S;
  return S;
}

bool Is_Readable_View(const Object& View) { return Class_Of(View) == Object_Class::VIEW_CLASS; }

// A version number: an integer literal that is not negative.
int Version_Number(std::string_view Text) {
  const int Number = Ada_Attributes::Integer_Value(Text);
  if (Number < 0) throw Constraint_Error("negative version number: " + std::string(Text));
  return Number;
}

// The value of the first line of kind Kind in File; nothing when the file
// does not exist or has no such line.
std::optional<std::string> First_Value(const std::string& File, Description_Line_Kind Kind) {
  Text_Files::File_Type Input;
  try {
    Text_Files::Open(Input, File);
  } catch (const Language_Exceptions::Name_Error&) {
    // Only a missing file counts as having no value; other failures to open it reach the caller.
    return std::nullopt;
  }
  while (!Text_Files::End_Of_File(Input)) {
    const std::string Line = Text_Files::Get_Line(Input);
    // The first match wins and later lines of the same kind are ignored. A bare "status:" gives an
    // empty string, which is not the same as no value.
    if (Kind_Of(Line) == Kind) {
      Text_Files::Close(Input);
      return Value_Of(Line);
    }
  }
  Text_Files::Close(Input);
  return std::nullopt;
}

// The entry of the view that holds O, or nothing.
std::optional<Cmvc_Status> Status_Of(const Object& O) {
  // Returns a copy of the entry, so a caller's result survives a later Forget_Views.
  const Object View = Traversal_Utilities::Enclosing_View(O);
  if (!Is_Valid(View)) return std::nullopt;
  // Must come before the lookup, because Find_Status sees only what is already loaded. It stands
  // outside the try block so that read errors reach the caller and do not pass for an uncontrolled
  // file.
  Load_View_Status(View);
  try {
    return Find_Status(Path_Names::Full_Name(O));
  } catch (const Status_Map::Undefined&) {
    return std::nullopt;
  }
}

}  // namespace

// Matching is by prefix and case-sensitive. The version prefixes have no colon, so any line that
// begins with "version" counts as a version line.
Description_Line_Kind Kind_Of(std::string_view Line) {
  if (Line.starts_with("@name:")) return Description_Line_Kind::NAME;
  if (Line.starts_with("status:")) return Description_Line_Kind::STATUS;
  if (Line.starts_with("history:")) return Description_Line_Kind::HISTORY;
  if (Line.starts_with("version")) return Description_Line_Kind::VERSION;
  if (Line.starts_with("@version")) return Description_Line_Kind::VERSION;
  return Description_Line_Kind::OTHER;
}

// For "status: checked_in" the separator is at 6 and the value starts at 8. Only the first ": "
// splits, so a value may itself contain one.
std::string Value_Of(std::string_view Line) {
  const std::size_t Separator = Line.find(": ");
  if (Separator == std::string_view::npos) return "";
  return std::string(Line.substr(Separator + 2));
}

// For subsystem /s, history H and entry a.1.ada this gives
// /s/.Darozavo/Version_History/H/a.1.ada,control. Nothing here checks that the file exists.
std::string Control_File(const Object& View, std::string_view History, std::string_view Name) {
  return Path_Names::Full_Name(Traversal_Utilities::Enclosing_Subsystem(View)) + Version_History_Folder +
         std::string(History) + "/" + std::string(Name) + Control_Suffix;
}

// The control file alone cannot tell which view holds the file. Load_View_Status therefore asks
// only when the view's own entry says "checked_in", which makes a recorded checkout one of another
// view.
bool Is_Checked_Out_Elsewhere(const Object& View, std::string_view History, std::string_view Name) {
  if (!Is_Readable_View(View)) return false;
  const std::optional<std::string> Status =
      First_Value(Control_File(View, History, Name), Description_Line_Kind::STATUS);
  return Status && *Status == "checked_out";
}

int Latest_Version_Of(const Object& View, std::string_view History, std::string_view Name) {
  if (!Is_Readable_View(View)) return 1;
  const std::optional<std::string> Number =
      First_Value(Control_File(View, History, Name), Description_Line_Kind::VERSION);
  return Number ? Version_Number(*Number) : 1;
}

void Load_View_Status(const Object& View) {
  Check_Out_State& S = State();
  const std::string& View_Name = Path_Names::Full_Name(View);
  if (S.Views.Is_Defined(View_Name)) return;
  // Marked before reading: a view is read at most once, also when reading fails.
  S.Views.Define(View_Name, true, false);
  // Such a view is already marked, so later queries find no entries and return at once.
  if (!Is_Readable_View(View)) return;
  // A view that was never put under version control has no source
  // description: none of its units is controlled. Failing here would end a
  // replace run on such a view with an exception.
  if (!Unix_Support::Is_Accessible(View_Name + Source_Description_File)) return;

  Text_Files::File_Type Input;
  // Opened outside the try block, whose handler closes Input and so needs it to be open.
  Text_Files::Open(Input, View_Name + Source_Description_File);
  // Fields that an entry does not give keep the previous entry's values.
  Cmvc_Status Current;
  std::string Key;
  std::string Name;
  // An entry is complete only when the next name line arrives. This flag keeps the first name line
  // from storing an entry before there is one.
  bool Started = false;
  try {
    while (!Text_Files::End_Of_File(Input)) {
      const std::string Line = Text_Files::Get_Line(Input);
      const std::string Value = Value_Of(Line);
      switch (Kind_Of(Line)) {
        case Description_Line_Kind::NAME:
          if (Started) S.Statuses.Define(Key, Current, false);
          Started = true;
          Key = View_Name + "/" + Value;
          Name = Value;
          break;
        case Description_Line_Kind::STATUS:
          // The control file is located through Current.History and Name, so an entry's name and
          // history lines must come before its status line.
          if (Value == "checked_in") {
            Current.State = Is_Checked_Out_Elsewhere(View, Current.History, Name)
                                ? Checkout_State::CHECKED_OUT_IN_ANOTHER_VIEW
                                : Checkout_State::CHECKED_IN;
          } else if (Value == "checked_out") {
            Current.State = Checkout_State::CHECKED_OUT_IN_VIEW;
          } else {
            Current.State = Checkout_State::UNKNOWN;
          }
          break;
        case Description_Line_Kind::HISTORY:
          // Exactly 80 characters are still accepted.
          if (Value.size() > Maximum_History_Length) throw Constraint_Error("history name too long: " + Value);
          Current.History = Value;
          break;
        case Description_Line_Kind::VERSION:
          Current.Version = Version_Number(Value);
          // Depends on the history line in the same way as the status does. The latest version is
          // fixed at load time and does not follow later changes on disk.
          Current.Latest_Version = Latest_Version_Of(View, Current.History, Name);
          break;
        case Description_Line_Kind::OTHER:
          break;
      }
    }
  } catch (...) {
    // Entries stored before the failure stay in the map and the view stays marked, so later
    // queries answer from those entries without reading again.
    Text_Files::Close(Input);
    throw;
  }
  // No name line follows the last entry, so it is stored here.
  S.Statuses.Define(Key, Current, false);
  Text_Files::Close(Input);
}

// Loads nothing itself. The reference leads into the shared map, so copy the entry, as Status_Of
// does, before anything clears the map.
const Cmvc_Status& Find_Status(std::string_view Full_Name) { return State().Statuses.Find(Full_Name); }

bool Is_Controlled(const Object& O) { return Status_Of(O).has_value(); }

bool Is_Checked_Out(const Object& O) {
  const std::optional<Cmvc_Status> S = Status_Of(O);
  return S && S->State == Checkout_State::CHECKED_OUT_IN_VIEW;
}

bool Is_Checked_Out_In_Another_View(const Object& O) {
  const std::optional<Cmvc_Status> S = Status_Of(O);
  return S && S->State == Checkout_State::CHECKED_OUT_IN_ANOTHER_VIEW;
}

// An uncontrolled file gives false, although Version and Latest_Version both return 0 for it.
bool Is_Latest_Version(const Object& O) {
  const std::optional<Cmvc_Status> S = Status_Of(O);
  return S && S->Latest_Version == S->Version;
}

// 0 means not controlled, while a controlled file whose history records no version gives 1.
int Latest_Version(const Object& O) {
  const std::optional<Cmvc_Status> S = Status_Of(O);
  return S ? S->Latest_Version : 0;
}

int Version(const Object& O) {
  const std::optional<Cmvc_Status> S = Status_Of(O);
  return S ? S->Version : 0;
}

std::string History(const Object& O) {
  const std::optional<Cmvc_Status> S = Status_Of(O);
  return S ? S->History : "";
}

std::string Checked_Out_View(const Object& O) {
  const std::optional<Cmvc_Status> S = Status_Of(O);
  if (!S) return "";
  const Object View = Traversal_Utilities::Enclosing_View(O);
  // The slash keeps view /s/v from matching a file below /s/v2. For /s/v/a.1.ada the rest is
  // a.1.ada, the entry name that Control_File expects.
  const std::string Prefix = Path_Names::Full_Name(View) + "/";
  const std::string& Name = Path_Names::Full_Name(O);
  if (!Name.starts_with(Prefix)) return "";
  Text_Files::File_Type Input;
  try {
    Text_Files::Open(Input, Control_File(View, S->History, Name.substr(Prefix.size())));
  } catch (const Language_Exceptions::Name_Error&) {
    return "";
  }
  std::string Result;
  while (!Text_Files::End_Of_File(Input)) {
    const std::string Line = Text_Files::Get_Line(Input);
    // Tested directly because Kind_Of puts view lines under OTHER. The first such line decides.
    if (Line.starts_with("view:")) {
      Result = Value_Of(Line);
      break;
    }
  }
  Text_Files::Close(Input);
  return Result;
}

Object View_Of(const Object& O) { return Traversal_Utilities::Enclosing_View(O); }

// Surrounding @ signs are ignored, so "@a12 3@" is ADD and "d5 2" is DELETE. "a12" has no count
// and "abc 3" no line number, so both are NONE.
Change_Kind Change_Kind_Of(std::string_view Line) {
  while (!Line.empty() && Line.front() == '@') Line.remove_prefix(1);
  while (!Line.empty() && Line.back() == '@') Line.remove_suffix(1);
  if (Line.size() < 2 || (Line.front() != 'a' && Line.front() != 'd')) return Change_Kind::NONE;
  // "a<line> <count>" or "d<line> <count>"
  std::size_t I = 1;
  const auto Digits = [&] {
    const std::size_t Start = I;
    while (I < Line.size() && Line[I] >= '0' && Line[I] <= '9') ++I;
    return I > Start;
  };
  if (!Digits() || I >= Line.size() || Line[I] != ' ') return Change_Kind::NONE;
  ++I;
  // Text after the count disqualifies the line.
  if (!Digits() || I != Line.size()) return Change_Kind::NONE;
  return Line.front() == 'a' ? Change_Kind::ADD : Change_Kind::DELETE;
}

Changed_Line_Count Changed_Lines(const Object& View, std::string_view History, std::string_view Name) {
  Changed_Line_Count Count;
  const std::string File = Path_Names::Full_Name(Traversal_Utilities::Enclosing_Subsystem(View)) +
                           Version_History_Folder + std::string(History) + "/" + std::string(Name) +
                           History_Suffix;
  Text_Files::File_Type Input;
  // Unlike the control-file readers, this lets the exception for a missing file reach the caller.
  Text_Files::Open(Input, File);
  while (!Text_Files::End_Of_File(Input)) {
    std::string Line = Text_Files::Get_Line(Input);
    const Change_Kind Kind = Change_Kind_Of(Line);
    if (Kind == Change_Kind::NONE) continue;
    while (!Line.empty() && Line.back() == '@') Line.pop_back();
    // Change_Kind_Of has already ensured the blank and the digits. The trailing @ signs had to go
    // first, or "3@" would not read as a number.
    const int Lines = Ada_Attributes::Integer_Value(std::string_view(Line).substr(Line.find(' ') + 1));
    if (Kind == Change_Kind::ADD) {
      Count.Added += Lines;
      // The added text follows the command; it is not read as commands.
      for (int I = 0; I < Lines && !Text_Files::End_Of_File(Input); ++I) (void)Text_Files::Get_Line(Input);
    } else {
      // No text follows a delete command, so the next line is read as a possible command.
      Count.Deleted += Lines;
    }
  }
  Text_Files::Close(Input);
  return Count;
}

// Both maps are cleared together: a view still marked as read would never get its entries back.
void Forget_Views() {
  State().Views.Clear();
  State().Statuses.Clear();
}

}  // namespace Directory_Utilities::Cmvc_Utilities
