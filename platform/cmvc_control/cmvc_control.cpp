// cmvc_control [-history NAME] [-note TEXT] FILE...
//
// Puts unit files under version control. A file that its history does not
// hold yet becomes version 1 of it (history "main" unless -history names
// another). A file whose history already holds it, controlled in another view
// of the subsystem, joins that history at the newest version whose text it
// has; a file whose text is none of the kept versions is refused, since the
// view would claim a version it does not have. The file is then checked in
// here: read only, as checked-in files are.
//
// Exit status 0 when every file was put under control, 1 when any was
// refused, 2 for a bad command line.
#include <iostream>

#include "../version_control/version_control_files.h"

namespace {

using namespace Version_Control_Files;

constexpr const char* Program = "cmvc_control";
constexpr const char* Usage = "cmvc_control [-history NAME] [-note TEXT] FILE...";

void Control(const std::string& Argument, const std::string& History, const std::string& Note) {
  const Unit_Location U = Locate(Argument);
  Subsystem_Lock Lock(U);

  const std::string Description = Source_Description_Of(U);
  Control_File View_File = Read_Control_File(Description);
  if (const Entry* E = View_File.Find(U.Entry))
    throw Refusal(U.File + " is already under version control (history " + E->History + ", version " +
                  std::to_string(E->Version) + ")");

  const std::string Text = Read_Text(U.File);
  std::optional<Entry> Kept = Read_History(U, History);
  long Version = 0;
  if (!Kept) {
    Version = 1;
    Replace_File(Version_Copy_Of(U, History, Version), Text, 0444);
    Entry New_History{U.Entry, History, std::string(Checked_In), Version, {}};
    Add_Event(New_History, "created", Version, U.View, Note);
    Write_History(U, New_History);
  } else {
    for (long V = Kept->Version; V >= 1 && Version == 0; --V) {
      std::error_code Error;
      const std::string Copy = Version_Copy_Of(U, History, V);
      if (fs::exists(Copy, Error) && Read_Text(Copy) == Text) Version = V;
    }
    if (Version == 0)
      throw Refusal(U.File + " differs from every version that history " + History +
                    " keeps of it; it cannot join that history");
    Add_Event(*Kept, "joined", Version, U.View, Note);
    Write_History(U, *Kept);
  }

  View_File.Entries.push_back(Entry{U.Entry, History, std::string(Checked_In), Version, {}});
  Write_Control_File(Description, View_File);
  Set_Writable(U.File, false);
  std::cout << U.File << " is under version control: history " << History << ", version " << Version
            << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const auto Line = Parse_Command_Line(Program, argc - 1, argv + 1, {"history"}, Usage);
  if (!Line) return 2;
  std::string History(Default_History);
  for (const auto& [Name, Value] : Line->Options)
    if (Name == "history") History = Value;
  if (!Is_History_Name(History)) {
    std::cerr << Program << ": " << History
              << " is not a history name (letters, digits, \"_\", \"-\", \".\"; at most 80 characters)\n";
    return 2;
  }
  return For_Each_File(Program, *Line, [&](const std::string& File) { Control(File, History, Line->Note); });
}
