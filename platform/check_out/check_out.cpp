// check_out [-note TEXT] FILE...
//
// Checks a controlled unit file out in its view: the view's source
// description and the file's history both record the check-out, and the
// file becomes writable. Refused (exit status 1) for a file that is not under
// version control, that is checked out in another view, or whose view does
// not have the latest version of it (a new version made from an older one
// would silently undo the changes in between). A file already checked out in
// this view is left as it is (exit status 0).
#include <iostream>

#include "../version_control/version_control_files.h"

namespace {

using namespace Version_Control_Files;

constexpr const char* Program = "check_out";
constexpr const char* Usage = "check_out [-note TEXT] FILE...";

void Check_Out(const std::string& Argument, const std::string& Note) {
  const Unit_Location U = Locate(Argument);
  Subsystem_Lock Lock(U);

  const std::string Description = Source_Description_Of(U);
  Control_File View_File = Read_Control_File(Description);
  Entry& Here = Controlled_Entry(View_File, U);
  if (Here.Status == Checked_Out) {
    Set_Writable(U.File, true);
    std::cout << U.File << " is already checked out in this view\n";
    return;
  }
  if (Here.Status != Checked_In)
    throw Refusal(U.File + " has the unknown version-control status \"" + Here.Status + "\"");

  Entry Kept = Kept_Entry(U, Here);
  const std::string Holder = Checked_Out_In(Kept);
  if (Kept.Status == Checked_Out && Holder != U.View)
    throw Refusal(U.File + " is checked out in another view: " + (Holder.empty() ? "(unknown)" : Holder));
  if (Here.Version != Kept.Version)
    throw Refusal(U.File + " is version " + std::to_string(Here.Version) + ", not the latest version " +
                  std::to_string(Kept.Version) + " of history " + Here.History);

  // The history first: should the view's file not be written, the file
  // stays checked out in this view's name and a second check_out finishes.
  Kept.Status = Checked_Out;
  Set_Checked_Out_In(Kept, U.View);
  Add_Event(Kept, "checked_out", Kept.Version, U.View, Note);
  Write_History(U, Kept);
  Here.Status = Checked_Out;
  Write_Control_File(Description, View_File);
  Set_Writable(U.File, true);
  std::cout << U.File << " checked out (version " << Here.Version << " of history " << Here.History << ")\n";
}

}  // namespace

int main(int argc, char** argv) {
  const auto Line = Parse_Command_Line(Program, argc - 1, argv + 1, {}, Usage);
  if (!Line) return 2;
  return For_Each_File(Program, *Line, [&](const std::string& File) { Check_Out(File, Line->Note); });
}
