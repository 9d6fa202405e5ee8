// check_in [-note TEXT] FILE...
//
// Checks in a unit file that is checked out in its view: the file's text is
// kept in its history as the next version, the history and the view record
// that version as checked in (with the note in the history's events), and
// the file becomes read only. Refused (exit status 1) for a file that is not
// under version control or not checked out in this view.
#include <iostream>

#include "../version_control/version_control_files.h"

namespace {

using namespace Version_Control_Files;

constexpr const char* Program = "check_in";
constexpr const char* Usage = "check_in [-note TEXT] FILE...";

void Check_In(const std::string& Argument, const std::string& Note) {
  const Unit_Location U = Locate(Argument);
  Subsystem_Lock Lock(U);

  const std::string Description = Source_Description_Of(U);
  Control_File View_File = Read_Control_File(Description);
  Entry& Here = Controlled_Entry(View_File, U);
  if (Here.Status != Checked_Out) throw Refusal(U.File + " is not checked out in this view");

  Entry Kept = Kept_Entry(U, Here);
  if (Kept.Status != Checked_Out || Checked_Out_In(Kept) != U.View)
    throw Refusal("history " + Here.History + " does not record " + U.File + " as checked out in this view");

  // The text first, under its new number: until the history names that
  // number nothing refers to the copy, so a failure loses nothing.
  const long Version = Kept.Version + 1;
  Replace_File(Version_Copy_Of(U, Here.History, Version), Read_Text(U.File), 0444);
  Kept.Status = Checked_In;
  Kept.Version = Version;
  Set_Checked_Out_In(Kept, "");
  Add_Event(Kept, "checked_in", Version, U.View, Note);
  Write_History(U, Kept);
  Here.Status = Checked_In;
  Here.Version = Version;
  Write_Control_File(Description, View_File);
  Set_Writable(U.File, false);
  std::cout << U.File << " checked in as version " << Version << " of history " << Here.History << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const auto Line = Parse_Command_Line(Program, argc - 1, argv + 1, {}, Usage);
  if (!Line) return 2;
  return For_Each_File(Program, *Line, [&](const std::string& File) { Check_In(File, Line->Note); });
}
