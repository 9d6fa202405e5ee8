// The version-control files that check_out, check_in and cmvc_control keep.
//
// This folder holds no program: it is the code those three commands share
// (header only, so the build makes no command of it).
//
// Two kinds of control file, both plain text, one "key: value" per line:
//
//   <view>/.Darozavo/Version_Control/Source_Description
//       one entry per controlled file of the view:
//         @name: src/p.1.ada        the file's path inside the view
//         history: main             the history that holds it
//         status: checked_in        or checked_out (checked out in this view)
//         version: 3                the version this view has
//
//   <subsystem>/.Darozavo/Version_History/<history>/<name>,control
//       the state of the file in its history, shared by every view of the
//       subsystem that holds the file:
//         @name: src/p.1.ada
//         history: main
//         status: checked_out       checked out in some view, else checked_in
//         version: 3                the latest version
//         view: /s.ss/v.wrk          the view that has it checked out
//         event: <time> <what> version <n> in <view>[; note: <text>]
//
// Beside the control file, "<name>,<n>" keeps the text of version n (read
// only), so no checked-in version is ever lost.
//
// Readers classify a line by its first characters: "@name:", "status:",
// "history:", and any line that begins with "version" or "@version". The
// writers below therefore never start any other line with those words, and
// put exactly one blank after each colon (the value is the text after the
// first ": ", not trimmed). Every entry is written with all four lines, since
// a reader carries a missing field over from the entry before.
//
// Every change is made under an exclusive lock of the subsystem
// (<subsystem>/.Darozavo/Version_History/.lock) and every file is replaced
// through a temporary file and a rename, so a reader never sees half a file.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "environment/directory_utilities.h"
#include "environment/traversal_utilities.h"

namespace Version_Control_Files {

namespace fs = std::filesystem;

inline constexpr std::string_view Checked_In = "checked_in";
inline constexpr std::string_view Checked_Out = "checked_out";
inline constexpr std::string_view Default_History = "main";
inline constexpr std::size_t Maximum_History_Length = 80;

// A command refuses what it was asked; the text says why.
class Refusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- Where a unit file's control files are --------------------------------

struct Unit_Location {
  std::string File;       // full name of the unit file
  std::string View;       // full name of the view that holds it
  std::string Subsystem;  // full name of the subsystem that holds the view
  std::string Entry;      // the file's path inside the view
};

inline std::string Source_Description_Of(const Unit_Location& U) {
  return U.View + "/.Darozavo/Version_Control/Source_Description";
}
inline std::string History_Folder_Of(const Unit_Location& U) {
  return U.Subsystem + "/.Darozavo/Version_History";
}
inline std::string Control_File_Of(const Unit_Location& U, const std::string& History) {
  return History_Folder_Of(U) + "/" + History + "/" + U.Entry + ",control";
}
inline std::string Version_Copy_Of(const Unit_Location& U, const std::string& History, long Version) {
  return History_Folder_Of(U) + "/" + History + "/" + U.Entry + "," + std::to_string(Version);
}

// The absolute name of Argument with "." and ".." segments taken out (links
// are not followed, as the environment's path names do not follow them).
inline std::string Full_Name_Of(const std::string& Argument) {
  fs::path P(Argument);
  if (P.is_relative()) P = fs::current_path() / P;
  std::string Name = P.lexically_normal().string();
  while (Name.size() > 1 && Name.back() == '/') Name.pop_back();
  return Name;
}

// Finds the view and subsystem of the unit file named by Argument.
inline Unit_Location Locate(const std::string& Argument) {
  namespace DU = Directory_Utilities;
  Unit_Location U;
  U.File = Full_Name_Of(Argument);
  std::error_code Error;
  if (!fs::is_regular_file(U.File, Error)) throw Refusal(U.File + " does not exist");
  if (U.File.size() > DU::Maximum_Name_Length) throw Refusal(U.File + " has too long a name");
  if (U.File.find('\n') != std::string::npos) throw Refusal(U.File + " has a line end in its name");
  const DU::Object O = DU::Make_Object(U.File, true);
  if (DU::Class_Of(O) != DU::Object_Class::ADA_CLASS)
    throw Refusal(U.File + " is not an Ada unit file (.1.ada or .2.ada)");
  const DU::Object View = DU::Traversal_Utilities::Enclosing_View(O);
  if (DU::Is_Null(View)) throw Refusal(U.File + " is not in a view");
  if (DU::Class_Of(View) != DU::Object_Class::VIEW_CLASS)
    throw Refusal(U.File + " is in " + View.Name() + ", a view without version control");
  const DU::Object Subsystem = DU::Traversal_Utilities::Enclosing_Subsystem(View);
  if (DU::Is_Null(Subsystem)) throw Refusal("the view " + View.Name() + " is not in a subsystem");
  U.View = View.Name();
  U.Subsystem = Subsystem.Name();
  U.Entry = U.File.substr(U.View.size() + 1);
  return U;
}

// ---- Lines and entries ----------------------------------------------------

enum class Line_Kind { NAME, STATUS, HISTORY, VERSION, OTHER };

inline Line_Kind Kind_Of(std::string_view Line) {
  if (Line.starts_with("@name:")) return Line_Kind::NAME;
  if (Line.starts_with("status:")) return Line_Kind::STATUS;
  if (Line.starts_with("history:")) return Line_Kind::HISTORY;
  if (Line.starts_with("version")) return Line_Kind::VERSION;
  if (Line.starts_with("@version")) return Line_Kind::VERSION;
  return Line_Kind::OTHER;
}

// The text after the first ": ", "" when there is none.
inline std::string Value_Of(std::string_view Line) {
  const std::size_t P = Line.find(": ");
  return P == std::string_view::npos ? std::string() : std::string(Line.substr(P + 2));
}

// A decimal version number, or -1 when the text is none.
inline long Version_Number(const std::string& Text) {
  if (Text.empty() || Text.size() > 9) return -1;
  for (char C : Text)
    if (C < '0' || C > '9') return -1;
  return std::stol(Text);
}

// One entry: the four lines every reader knows, then the other lines of the
// entry, kept as they were.
struct Entry {
  std::string Name;
  std::string History;
  std::string Status;
  long Version = 0;
  std::vector<std::string> Other_Lines;
};

inline void Write_Entry(std::ostream& Out, const Entry& E) {
  Out << "@name: " << E.Name << "\n"
      << "history: " << E.History << "\n"
      << "status: " << E.Status << "\n"
      << "version: " << E.Version << "\n";
  for (const std::string& Line : E.Other_Lines) Out << Line << "\n";
}

// Lines before the first "@name:" line, then the entries in file order. A
// missing field of an entry is carried over from the entry before, as the
// readers do. A version that is not a number makes the file unreadable.
struct Control_File {
  std::vector<std::string> Preamble;
  std::vector<Entry> Entries;

  Entry* Find(const std::string& Name) {
    for (Entry& E : Entries)
      if (E.Name == Name) return &E;
    return nullptr;
  }
};

inline std::string Read_Text(const std::string& File) {
  std::ifstream In(File, std::ios::binary);
  if (!In) throw Refusal("cannot read " + File + ": " + std::strerror(errno));
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

inline Control_File Parse_Control_File(const std::string& File, const std::string& Text) {
  Control_File Result;
  Entry Current;
  bool Started = false;
  std::istringstream In(Text);
  std::string Line;
  while (std::getline(In, Line)) {
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    switch (Kind_Of(Line)) {
      case Line_Kind::NAME:
        if (Started) Result.Entries.push_back(Current);
        Started = true;
        Current.Name = Value_Of(Line);
        Current.Other_Lines.clear();
        break;
      case Line_Kind::STATUS:
        Current.Status = Value_Of(Line);
        break;
      case Line_Kind::HISTORY:
        Current.History = Value_Of(Line);
        break;
      case Line_Kind::VERSION: {
        const long V = Version_Number(Value_Of(Line));
        if (V < 0) throw Refusal(File + " holds a version that is not a number: " + Line);
        Current.Version = V;
        break;
      }
      case Line_Kind::OTHER:
        if (!Started)
          Result.Preamble.push_back(Line);
        else if (!Line.empty())
          Current.Other_Lines.push_back(Line);
        break;
    }
  }
  if (Started) Result.Entries.push_back(Current);
  return Result;
}

// The file's entries; an empty file when it does not exist.
inline Control_File Read_Control_File(const std::string& File) {
  std::error_code Error;
  if (!fs::exists(File, Error)) return {};
  return Parse_Control_File(File, Read_Text(File));
}

inline std::string Image(const Control_File& F) {
  std::ostringstream Out;
  for (const std::string& Line : F.Preamble) Out << Line << "\n";
  bool First = true;
  for (const Entry& E : F.Entries) {
    if (!First) Out << "\n";
    First = false;
    Write_Entry(Out, E);
  }
  return Out.str();
}

// ---- Writing files --------------------------------------------------------

// Replaces File by Text through a temporary file in the same folder, with the
// permission bits Mode; the folders are made as needed.
inline void Replace_File(const std::string& File, std::string_view Text, mode_t Mode) {
  const fs::path Folder = fs::path(File).parent_path();
  std::error_code Error;
  fs::create_directories(Folder, Error);
  if (Error) throw Refusal("cannot create " + Folder.string() + ": " + Error.message());
  std::string Template = File + ".XXXXXX";
  const int Fd = ::mkstemp(Template.data());
  if (Fd < 0) throw Refusal("cannot create a file beside " + File + ": " + std::strerror(errno));
  bool Ok = true;
  std::size_t Done = 0;
  while (Ok && Done < Text.size()) {
    const ssize_t N = ::write(Fd, Text.data() + Done, Text.size() - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) Ok = false;
    else Done += static_cast<std::size_t>(N);
  }
  const int Saved = errno;
  if (Ok && (::fchmod(Fd, Mode) != 0 || ::fsync(Fd) != 0)) Ok = false;
  if (::close(Fd) != 0) Ok = false;
  if (Ok && ::rename(Template.c_str(), File.c_str()) != 0) Ok = false;
  if (!Ok) {
    const int Why = errno ? errno : Saved;
    ::unlink(Template.c_str());
    throw Refusal("cannot write " + File + ": " + std::strerror(Why));
  }
}

inline void Write_Control_File(const std::string& File, const Control_File& F) {
  Replace_File(File, Image(F), 0644);
}

// Takes the write permission away from everyone (Writable false), or gives
// it to the owner (Writable true).
inline void Set_Writable(const std::string& File, bool Writable) {
  struct stat Status;
  if (::stat(File.c_str(), &Status) != 0)
    throw Refusal("cannot read the status of " + File + ": " + std::strerror(errno));
  const mode_t Mode = Writable ? (Status.st_mode | S_IWUSR) : (Status.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
  if (::chmod(File.c_str(), Mode & 07777) != 0)
    throw Refusal("cannot change the permissions of " + File + ": " + std::strerror(errno));
}

// Holds the subsystem's lock while it lives.
class Subsystem_Lock {
 public:
  explicit Subsystem_Lock(const Unit_Location& U) {
    const std::string Folder = History_Folder_Of(U);
    std::error_code Error;
    fs::create_directories(Folder, Error);
    if (Error) throw Refusal("cannot create " + Folder + ": " + Error.message());
    const std::string File = Folder + "/.lock";
    Fd_ = ::open(File.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (Fd_ < 0) throw Refusal("cannot open " + File + ": " + std::strerror(errno));
    while (::flock(Fd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      const int Why = errno;
      ::close(Fd_);
      throw Refusal("cannot lock " + File + ": " + std::strerror(Why));
    }
  }
  ~Subsystem_Lock() { ::close(Fd_); }
  Subsystem_Lock(const Subsystem_Lock&) = delete;
  Subsystem_Lock& operator=(const Subsystem_Lock&) = delete;

 private:
  int Fd_ = -1;
};

// ---- History control files ------------------------------------------------

inline constexpr std::string_view Checked_Out_In_Key = "view: ";
inline constexpr std::string_view Event_Key = "event: ";

// The view the history records the file as checked out in ("" when none).
inline std::string Checked_Out_In(const Entry& History_Entry) {
  for (const std::string& Line : History_Entry.Other_Lines)
    if (Line.starts_with(Checked_Out_In_Key)) return Line.substr(Checked_Out_In_Key.size());
  return "";
}

inline void Set_Checked_Out_In(Entry& History_Entry, const std::string& View) {
  auto& Lines = History_Entry.Other_Lines;
  std::erase_if(Lines, [](const std::string& Line) { return Line.starts_with(Checked_Out_In_Key); });
  if (!View.empty()) Lines.insert(Lines.begin(), std::string(Checked_Out_In_Key) + View);
}

// A note on one line: line ends become blanks.
inline std::string One_Line(std::string Text) {
  for (char& C : Text)
    if (C == '\n' || C == '\r') C = ' ';
  return Text;
}

inline void Add_Event(Entry& History_Entry, std::string_view What, long Version, const std::string& View,
                      const std::string& Note) {
  char Stamp[32] = "";
  const std::time_t Now = std::time(nullptr);
  std::tm Parts{};
  if (::gmtime_r(&Now, &Parts)) std::strftime(Stamp, sizeof Stamp, "%Y-%m-%dT%H:%M:%SZ", &Parts);
  std::string Line = std::string(Event_Key) + Stamp + " " + std::string(What) + " version " +
                     std::to_string(Version) + " in " + View;
  if (!Note.empty()) Line += "; note: " + One_Line(Note);
  History_Entry.Other_Lines.push_back(Line);
}

// The history's state of the file; nullopt when the history has no control
// file for it.
inline std::optional<Entry> Read_History(const Unit_Location& U, const std::string& History) {
  const std::string File = Control_File_Of(U, History);
  Control_File F = Read_Control_File(File);
  if (F.Entries.empty()) return std::nullopt;
  return F.Entries.front();
}

// The view's entry of the unit file U in its source description View_File;
// refused when the file is not under version control.
inline Entry& Controlled_Entry(Control_File& View_File, const Unit_Location& U) {
  Entry* Here = View_File.Find(U.Entry);
  if (!Here) throw Refusal(U.File + " is not under version control");
  return *Here;
}

// The history's state of the unit file U whose view entry is Here; refused
// when the history has no control file for it.
inline Entry Kept_Entry(const Unit_Location& U, const Entry& Here) {
  std::optional<Entry> Kept = Read_History(U, Here.History);
  if (!Kept) throw Refusal("history " + Here.History + " has no control file for " + U.File);
  return *Kept;
}

inline void Write_History(const Unit_Location& U, const Entry& History_Entry) {
  Control_File F;
  F.Entries.push_back(History_Entry);
  Write_Control_File(Control_File_Of(U, History_Entry.History), F);
}

// A history name: letters, digits, "_", "-" and "." (not first), at most 80
// characters, so that it names one folder of the subsystem's histories.
inline bool Is_History_Name(std::string_view Name) {
  if (Name.empty() || Name.size() > Maximum_History_Length || Name.front() == '.') return false;
  for (char C : Name) {
    const bool Ok = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') ||
                    C == '_' || C == '-' || C == '.';
    if (!Ok) return false;
  }
  return true;
}

// ---- Command lines --------------------------------------------------------

// "[-note TEXT] FILE..." and the options a command adds; a word that begins
// with "-" before the first file is an option.
struct Command_Line {
  std::string Note;
  std::vector<std::pair<std::string, std::string>> Options;  // name, value
  std::vector<std::string> Files;
};

// Parses Words (without the program name). Options_With_Value lists the
// options besides "-note" that take a value. Returns nullopt after writing
// what is wrong to standard error.
inline std::optional<Command_Line> Parse_Command_Line(const std::string& Program, int Count, char** Words,
                                                      const std::vector<std::string>& Options_With_Value,
                                                      const std::string& Usage) {
  Command_Line Result;
  bool Files_Started = false;
  for (int I = 0; I < Count; ++I) {
    const std::string Word = Words[I];
    if (Files_Started || Word.empty() || Word.front() != '-') {
      Files_Started = true;
      Result.Files.push_back(Word);
      continue;
    }
    if (Word == "--") {
      Files_Started = true;
      continue;
    }
    const std::string Name = Word.substr(1);
    bool Known = Name == "note";
    for (const std::string& O : Options_With_Value) Known = Known || Name == O;
    if (!Known) {
      std::cerr << Program << ": unknown option " << Word << "\nusage: " << Usage << "\n";
      return std::nullopt;
    }
    if (I + 1 >= Count) {
      std::cerr << Program << ": " << Word << " needs a value\nusage: " << Usage << "\n";
      return std::nullopt;
    }
    const std::string Value = Words[++I];
    if (Name == "note")
      Result.Note = Value;
    else
      Result.Options.emplace_back(Name, Value);
  }
  if (Result.Files.empty()) {
    std::cerr << Program << ": no file named\nusage: " << Usage << "\n";
    return std::nullopt;
  }
  return Result;
}

// Runs Action on every file; a refusal is written to standard error and makes
// the exit status 1, the other files are still done.
template <typename Action>
int For_Each_File(const std::string& Program, const Command_Line& Line, Action&& Do) {
  int Status = 0;
  for (const std::string& File : Line.Files) {
    try {
      Do(File);
    } catch (const std::exception& E) {
      std::cerr << Program << ": " << E.what() << "\n";
      Status = 1;
    }
  }
  return Status;
}

}  // namespace Version_Control_Files
