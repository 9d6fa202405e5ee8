// Source rewriting of the update engine: the rewrite order, the one-pass
// rewrite cursor, the span preview and the writing of output files through a
// temporary file and an atomic rename.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>
#include <streambuf>
#include <string_view>
#include <utility>

#include "environment/path_names.h"
#include "environment/traversal_utilities.h"
#include "logging/logging.h"
#include "support/replaced_files.h"
#include "support/run_signals.h"
#include "support/string_utilities.h"
#include "update/object_updates.h"

namespace Object_Updates {

namespace {

std::function<void()>& Before_Rename_Hook() {
  static std::function<void()> Hook;
  return Hook;
}

// ---------------------------------------------------------------------------
// Rewrite order

bool Contains_Ignoring_Case(const std::string& Text, const char* Pattern) {
  return String_Utilities::Index(Pattern, Text, true) != 0;
}

// The text of an insertion reduced to the key that orders subprogram stubs and
// bodies: leading blanks and a leading "procedure" or "function" removed.
std::string Subprogram_Key(const std::string& Text) {
  const auto First = Text.find_first_not_of(' ');
  std::string Key = First == std::string::npos ? std::string() : Text.substr(First);
  if (Key.starts_with("procedure")) {
    Key.erase(0, 9);
  } else if (Key.starts_with("function")) {
    Key.erase(0, 8);
  }
  return Key;
}

// 0: other text, 1: a stub ("is separate"), 2: a body ("begin" and a line feed).
int Subprogram_Group(const std::string& Key) {
  if (Contains_Ignoring_Case(Key, "is separate")) return 1;
  if (Contains_Ignoring_Case(Key, "begin\n")) return 2;
  return 0;
}

// ---------------------------------------------------------------------------
// The rewrite cursor

// Holds one input line at a time and copies, drops or comments out input text
// up to a position. Positions are those of the parser: a column counts
// characters (in a text that starts with a UTF-8 byte order mark, the bytes of
// one character count once, and line 1 starts after the mark). Each line
// keeps its own line end, and a last line without one stays without; text
// written into a file whose first line ends in CR LF gets CR LF line ends.
class Rewrite_Cursor {
 public:
  Rewrite_Cursor(std::istream& Input, std::ostream& Output) : Input_(Input), Output_(Output) {}

  // Reads line 1. A byte order mark is copied to the output when Keep_Mark
  // is set, and is never part of the line.
  void Start(bool Keep_Mark = true) {
    Read_Line(Current_Line_);
    if (Current_Line_.starts_with(Byte_Order_Mark)) {
      Utf8_ = true;
      if (Keep_Mark) Output_ << Byte_Order_Mark;
      Current_Line_.erase(0, Byte_Order_Mark.size());
    }
    Crlf_ = Current_Line_.ends_with("\r\n");
    Line_Number_ = 1;
    Column_ = 0;
  }

  long long Line_Number() const { return Line_Number_; }
  long long Column() const { return Column_; }

  // The byte offset in the current line a position (Line, Column) leaves the
  // cursor at before the character at that column. As for the parser, a CR
  // LF line end is one character, like an LF: a column of the line end
  // leaves the cursor before it, a column past the end after it (so no text
  // ever comes between a CR and its LF).
  long long Handled_Before(long long Column) const {
    const long long Size = static_cast<long long>(Current_Line_.size());
    const long long Limit = Current_Line_.ends_with("\r\n") ? Size - 2 : Size;
    const long long Wanted = std::max(Column - 1, 0LL);
    long long Offset = 0;
    long long Characters = 0;
    if (!Utf8_) {
      Offset = std::min(Wanted, Limit);
      Characters = Offset;
    } else {
      for (; Offset < Limit; ++Offset) {
        if ((static_cast<unsigned char>(Current_Line_[static_cast<std::size_t>(Offset)]) & 0xC0) == 0x80) {
          continue;
        }
        if (Characters == Wanted) break;
        ++Characters;
      }
    }
    return Characters < Wanted ? Size : Offset;
  }

  // Copies input to output up to (Line, Column), the character at Column not
  // included; when Marker is given (commenting), each output line that the
  // copied text starts gets the marker in front.
  void Advance(long long Line, long long Column, const std::string* Marker = nullptr) {
    if (Line == Line_Number_) {
      if (Column_ >= Column) return;
      if (Marker != nullptr && Column_ == 0) Output_ << *Marker;
      Write_Current_Up_To(Handled_Before(Column));
      return;
    }
    if (Marker != nullptr) Output_ << *Marker;
    Write_Current_Up_To(static_cast<long long>(Current_Line_.size()));
    for (long long N = Line_Number_ + 1; N < Line; ++N) {
      Read_Line(Current_Line_);
      if (Marker != nullptr) Output_ << *Marker;
      Output_ << Current_Line_;
    }
    Read_Line(Current_Line_);
    Line_Number_ = Line;
    Column_ = 0;
    if (Marker != nullptr) Output_ << *Marker;
    Write_Current_Up_To(Handled_Before(Column));
  }

  // Drops input up to (Line, Column), the character at Column not included.
  void Skip(long long Line, long long Column) {
    for (long long N = Line_Number_; N < Line; ++N) {
      Read_Line(Current_Line_);
    }
    if (Line > Line_Number_) {
      Line_Number_ = Line;
    }
    Column_ = Handled_Before(Column);
  }

  // Writes new text; in a CR LF file each of its line feeds ends in CR LF.
  void Write(const std::string& Text) {
    if (!Crlf_) {
      Output_ << Text;
      return;
    }
    for (std::size_t I = 0; I < Text.size(); ++I) {
      if (Text[I] == '\n' && (I == 0 || Text[I - 1] != '\r')) Output_ << '\r';
      Output_ << Text[I];
    }
  }

  // Writes the rest of the current line with its line end.
  void Finish_Line() { Write_Current_Up_To(static_cast<long long>(Current_Line_.size())); }

  // Reads the next input line into Line (with its line end); False at the end.
  bool Next_Line(std::string& Line) {
    if (!Get_Line(Line)) return false;
    ++Line_Number_;
    return true;
  }

  // Writes the rest of the current line, then copies the remaining input as
  // it stands.
  void Finish() {
    Finish_Line();
    Output_ << Pending_;
    Pending_.clear();
    if (Input_.peek() != std::char_traits<char>::eof()) Output_ << Input_.rdbuf();
  }

 private:
  static constexpr std::string_view Byte_Order_Mark = "\xEF\xBB\xBF";

  // A line with its line end, when it has one (the last line may not). As
  // for the parser, a CR that no LF follows ends a line too.
  bool Get_Line(std::string& Line) {
    if (!Pending_.empty()) {
      Line = std::move(Pending_);
      Pending_.clear();
    } else {
      if (!std::getline(Input_, Line)) return false;
      if (!Input_.eof()) Line += '\n';
    }
    const std::size_t Cr = Line.find('\r');
    if (Cr != std::string::npos && Cr + 1 < Line.size() && Line[Cr + 1] != '\n') {
      Pending_ = Line.substr(Cr + 1);
      Line.erase(Cr + 1);
    }
    return true;
  }

  void Read_Line(std::string& Line) {
    if (!Get_Line(Line)) {
      throw Language_Exceptions::End_Error("an update lies beyond the last line of the file");
    }
  }

  void Write_Current_Up_To(long long To) {
    if (To > Column_) {
      Output_.write(Current_Line_.data() + Column_, static_cast<std::streamsize>(To - Column_));
      Column_ = To;
    }
  }

  std::istream& Input_;
  std::ostream& Output_;
  std::string Current_Line_;
  // The rest of a line read from the input after a CR that ended a line.
  std::string Pending_;
  long long Line_Number_ = 0;
  long long Column_ = 0;
  bool Utf8_ = false;
  bool Crlf_ = false;
};

bool Ends_Span(Update_Kind Kind) {
  return Kind == Update_Kind::COPY || Kind == Update_Kind::DELETION ||
         Kind == Update_Kind::COMMENT_OUT;
}

bool Is_Span(Update_Kind Kind) { return Ends_Span(Kind) || Kind == Update_Kind::REPLACE_TEXT; }

// Whether applying the update would make the pass go back over text it has
// already handled (possible only for updates that never collide, such as a
// deletion inside a replaced span), or its span ends before it starts.
bool Goes_Backwards(const Update_Record& U, const Rewrite_Cursor& Cursor) {
  const long long Line = U.First_Line;
  const long long Column = U.Kind == Update_Kind::ADD_LINE_BEFORE ? 0 : U.First_Column;
  if (Line < Cursor.Line_Number()) return true;
  if (Line == Cursor.Line_Number() && Column > 0 &&
      Cursor.Handled_Before(Column) < Cursor.Column()) {
    return true;
  }
  if (Is_Span(U.Kind)) {
    if (U.Last_Line < U.First_Line) return true;
    if (U.Last_Line == U.First_Line &&
        static_cast<long long>(U.Last_Column) + 1 < static_cast<long long>(U.First_Column)) {
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Output files

// An output stream buffer over a file descriptor that remembers a failed write.
class Descriptor_Buffer : public std::streambuf {
 public:
  explicit Descriptor_Buffer(int Descriptor) : Descriptor_(Descriptor) {
    setp(Buffer_.data(), Buffer_.data() + Buffer_.size());
  }
  Descriptor_Buffer(const Descriptor_Buffer&) = delete;
  Descriptor_Buffer& operator=(const Descriptor_Buffer&) = delete;

  int Error() const { return Error_; }

 protected:
  int_type overflow(int_type Character) override {
    if (!Flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(Character, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(Character);
      pbump(1);
    }
    return traits_type::not_eof(Character);
  }

  int sync() override { return Flush() ? 0 : -1; }

 private:
  bool Flush() {
    const char* Data = pbase();
    std::size_t Left = static_cast<std::size_t>(pptr() - pbase());
    while (Left > 0) {
      const ssize_t Written = ::write(Descriptor_, Data, Left);
      if (Written < 0) {
        if (errno == EINTR) continue;
        Error_ = errno;
        return false;
      }
      Data += Written;
      Left -= static_cast<std::size_t>(Written);
    }
    setp(Buffer_.data(), Buffer_.data() + Buffer_.size());
    return true;
  }

  int Descriptor_;
  int Error_ = 0;
  std::array<char, 65536> Buffer_{};
};

std::string Folder_Of(const std::string& Path) {
  const auto Slash = Path.rfind('/');
  if (Slash == std::string::npos) return ".";
  if (Slash == 0) return "/";
  return Path.substr(0, Slash);
}

std::string Simple_Name_Of(const std::string& Path) {
  const auto Slash = Path.rfind('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

std::string Errno_Text(int Error) { return std::strerror(Error); }

mode_t Default_File_Mode() {
  const mode_t Mask = ::umask(0);
  ::umask(Mask);
  return static_cast<mode_t>(0666 & ~Mask);
}

// The file a rewrite in place must replace: the target of a symbolic link,
// so that the link itself stays.
std::string Real_Target(const std::string& Path) {
  struct stat Status {};
  if (::lstat(Path.c_str(), &Status) == 0 && S_ISLNK(Status.st_mode)) {
    char* Resolved = ::realpath(Path.c_str(), nullptr);
    if (Resolved != nullptr) {
      std::string Result(Resolved);
      std::free(Resolved);
      return Result;
    }
  }
  return Path;
}

// Removes, once per folder and run, the temporary files a killed run left
// beside the files of Folder (a run writes only while it holds the view, so
// no other run is writing them), and names each in the log. A temporary file
// that the journal of the folder's view names is kept: it holds a new text
// that completing the journal will rename into place.
void Remove_Leftover_Temporaries(const std::string& Folder) {
  static std::set<std::string> Cleaned;
  if (!Cleaned.insert(Folder).second) return;
  const std::vector<std::string> Leftovers = Replaced_Files::Leftover_Temporaries(Folder);
  if (Leftovers.empty()) return;
  const std::set<std::string> Named = Journal_Temporaries(Journal_Folder_Of(Folder + "/."));
  for (const std::string& Path : Leftovers) {
    if (Named.contains(Path)) continue;
    if (::unlink(Path.c_str()) == 0) {
      Logging::Put_Message(Leftover_Removed_Message + Path + Leftover_Removed_Reason,
                           Logging::Message_Kind::WARNING_MSG);
    }
  }
}

// Writes the whole text meant for Target to a fresh temporary file in
// Target's folder, flushed to disk, and returns its name. The temporary file
// never survives a failure. Original, when given, is the status of the file
// the temporary file will replace: it gets that file's owner and group where
// that is permitted.
std::string Write_Temporary(const std::string& Target, mode_t Mode,
                            const std::function<void(std::ostream&)>& Write,
                            const struct stat* Original = nullptr) {
  Remove_Leftover_Temporaries(Folder_Of(Target));
  std::string Template = Folder_Of(Target) + "/." + Simple_Name_Of(Target) + ".XXXXXX";
  std::vector<char> Name(Template.begin(), Template.end());
  Name.push_back('\0');
  const int Descriptor = ::mkstemp(Name.data());
  if (Descriptor < 0) {
    throw Language_Exceptions::Name_Error("cannot create a temporary file beside " + Target + ": " +
                                          Errno_Text(errno));
  }
  const std::string Temporary(Name.data());
  struct Cleanup {
    const std::string& Path;
    int Descriptor;
    bool Keep = false;
    ~Cleanup() {
      if (Descriptor >= 0) ::close(Descriptor);
      if (!Keep) ::unlink(Path.c_str());
    }
  } Guard{Temporary, Descriptor};

  if (Original != nullptr && !Replaced_Files::Keep_Owner(Descriptor, *Original)) {
    Logging::Put_Message(Target + Owner_Not_Kept_Warning, Logging::Message_Kind::WARNING_MSG);
  }
  if (::fchmod(Descriptor, Mode) != 0) {
    throw Language_Exceptions::Use_Error("cannot set the mode of " + Temporary + ": " +
                                         Errno_Text(errno));
  }
  {
    Descriptor_Buffer Buffer(Descriptor);
    std::ostream Output(&Buffer);
    Write(Output);
    Output.flush();
    if (!Output || Buffer.Error() != 0) {
      throw Language_Exceptions::Use_Error("cannot write " + Temporary + ": " +
                                           Errno_Text(Buffer.Error()));
    }
  }
  if (::fsync(Descriptor) != 0) {
    throw Language_Exceptions::Use_Error("cannot write " + Temporary + ": " + Errno_Text(errno));
  }
  const int Closed = ::close(Descriptor);
  Guard.Descriptor = -1;
  if (Closed != 0) {
    throw Language_Exceptions::Use_Error("cannot write " + Temporary + ": " + Errno_Text(errno));
  }
  Guard.Keep = true;
  return Temporary;
}

// Writes Target in full through a temporary file in Target's folder, then
// renames the temporary file over Target, so that Target is either its old
// self or complete. The temporary file never survives a failure.
void Replace_File(const std::string& Target, mode_t Mode,
                  const std::function<void(std::ostream&)>& Write) {
  const std::string Temporary = Write_Temporary(Target, Mode, Write);
  if (Before_Rename_Hook()) Before_Rename_Hook()();
  if (::rename(Temporary.c_str(), Target.c_str()) != 0) {
    const int Error = errno;
    ::unlink(Temporary.c_str());
    throw Language_Exceptions::Use_Error("cannot replace " + Target + ": " + Errno_Text(Error));
  }
}

std::ifstream Open_Input(const std::string& Name) {
  std::ifstream Input(Name, std::ios::binary);
  if (!Input) {
    throw Language_Exceptions::Name_Error("cannot open " + Name + ": " + Errno_Text(errno));
  }
  return Input;
}

// The new text of Source, written to a temporary file beside Target (with
// the owner and group of Original, when given).
std::string Rewrite_To_Temporary(const std::string& Source, const std::string& Target, mode_t Mode,
                                 const std::vector<Update_Record>& Sorted,
                                 const struct stat* Original = nullptr) {
  std::ifstream Input = Open_Input(Source);
  return Write_Temporary(
      Target, Mode,
      [&](std::ostream& Output) {
        try {
          Rewrite(Input, Output, Sorted, [&](const Update_Record& U) {
            Logging::Put_Message(std::string(Out_Of_Order_Warning) + Source + ", line " +
                                     std::to_string(U.First_Line) + Out_Of_Order_Reason,
                                 Logging::Message_Kind::WARNING_MSG);
          });
        } catch (const Language_Exceptions::End_Error&) {
          throw Language_Exceptions::End_Error("an update lies beyond the last line of " + Source);
        }
        if (Input.bad()) {
          throw Language_Exceptions::Use_Error("cannot read " + Source);
        }
      },
      Original);
}

// The folder of the view that holds a file (or a file to be made); "" for a
// file outside every view.
std::string View_Folder_Of(const std::string& File) {
  namespace Traversal = Directory_Utilities::Traversal_Utilities;
  const Directory_Utilities::Object Folder = Directory_Utilities::Path_Names::Resolve(Folder_Of(File));
  if (!Folder.Is_Good()) return "";
  if (Directory_Utilities::Is_View(Folder)) return Folder.Name();
  const Directory_Utilities::Object View = Traversal::Enclosing_View(Folder);
  return View.Is_Good() && Directory_Utilities::Is_View(View) ? View.Name() : "";
}

}  // namespace

// ---------------------------------------------------------------------------

bool Update_Before(const Update_Record& A, const Update_Record& B) {
  if (A.Kind == Update_Kind::NONE || B.Kind == Update_Kind::NONE) {
    return A.Kind != Update_Kind::NONE && B.Kind == Update_Kind::NONE;
  }
  if (A.First_Line != B.First_Line) return A.First_Line < B.First_Line;
  if (A.First_Column != B.First_Column) return A.First_Column < B.First_Column;
  if (A.Kind != B.Kind) return A.Kind < B.Kind;
  const std::string Key_A = Subprogram_Key(A.Text);
  const std::string Key_B = Subprogram_Key(B.Text);
  const int Group_A = Subprogram_Group(Key_A);
  const int Group_B = Subprogram_Group(Key_B);
  if (Group_A != Group_B) return Group_A < Group_B;
  if (Group_A != 0 && Key_A != Key_B) return Key_A < Key_B;
  return A.Sequence < B.Sequence;
}

void Sort_Updates(std::vector<Update_Record>& Slots) {
  std::stable_sort(Slots.begin(), Slots.end(), Update_Before);
}

std::string New_File_Name(const std::string& Name) { return Name + ".new"; }

std::string Old_File_Name(const std::string& Name) { return Name + ".old"; }

void Rewrite(std::istream& Input, std::ostream& Output, const std::vector<Update_Record>& Sorted,
             const std::function<void(const Update_Record&)>& Skipped) {
  Rewrite_Cursor Cursor(Input, Output);
  Cursor.Start();
  Update_Kind Last_Kind = Update_Kind::NONE;
  for (const Update_Record& U : Sorted) {
    if (U.Kind == Update_Kind::NONE) break;
    if (Ends_Span(Last_Kind) && U.First_Line <= Cursor.Line_Number()) continue;
    if (U.Kind == Update_Kind::CREATE_NEW_FILE) continue;
    if (Goes_Backwards(U, Cursor)) {
      if (Skipped) Skipped(U);
      continue;
    }
    switch (U.Kind) {
      case Update_Kind::REPLACE_TEXT:
        Cursor.Advance(U.First_Line, U.First_Column);
        Cursor.Write(U.Text);
        Cursor.Skip(U.Last_Line, static_cast<long long>(U.Last_Column) + 1);
        break;
      case Update_Kind::ADD_LINE_BEFORE:
        Cursor.Advance(U.First_Line, 0);
        Cursor.Write(U.Text);
        break;
      case Update_Kind::ADD_TEXT_BEFORE:
      case Update_Kind::ADD_TEXT_AFTER:
        Cursor.Advance(U.First_Line, U.First_Column);
        Cursor.Write(U.Text);
        break;
      case Update_Kind::COMMENT_OUT: {
        const std::string Marker = " -- " + U.Comment;
        Cursor.Advance(U.First_Line, U.First_Column);
        Cursor.Advance(U.Last_Line, U.Last_Column, &Marker);
        break;
      }
      case Update_Kind::DELETION:
        Cursor.Advance(U.First_Line, U.First_Column);
        Cursor.Skip(U.Last_Line, static_cast<long long>(U.Last_Column) + 1);
        break;
      case Update_Kind::COPY:
        Cursor.Advance(U.Last_Line, U.Last_Column);
        break;
      case Update_Kind::CREATE_NEW_FILE:
      case Update_Kind::NONE:
        break;
    }
    Last_Kind = U.Kind;
  }
  Cursor.Finish();
}

Prepared_File Prepare_Unit_File(const Object& O, const std::vector<Update_Record>& Sorted,
                                const Update_Settings& Settings) {
  const std::string Source = Directory_Utilities::Path_Names::Full_Name(O);
  if (Settings.New_Files) {
    const std::string Target = New_File_Name(Source);
    return {Rewrite_To_Temporary(Source, Target, Default_File_Mode(), Sorted), Target, ""};
  }
  const std::string Target = Real_Target(Source);
  struct stat Status {};
  if (::stat(Target.c_str(), &Status) != 0) {
    throw Language_Exceptions::Name_Error("cannot open " + Source + ": " + Errno_Text(errno));
  }
  // Replacing a file with other names (hard links) would part it from them:
  // they would keep the old text. The file is left as it is.
  if (Status.st_nlink > 1) {
    throw Language_Exceptions::Use_Error(Source + Hard_Links_Message_1 + std::to_string(Status.st_nlink) +
                                         Hard_Links_Message_2);
  }
  if (Settings.Save_Old_Files) {
    Copy_File(Source, Old_File_Name(Source));
  }
  const std::string Stamp = File_Stamp(Target);
  return {Rewrite_To_Temporary(Source, Target, static_cast<mode_t>(Status.st_mode & 07777), Sorted, &Status),
          Target, Stamp};
}

std::string File_Stamp(const std::string& Name) {
  struct stat Status {};
  if (::stat(Name.c_str(), &Status) != 0) return "";
  return std::to_string(Status.st_dev) + ":" + std::to_string(Status.st_ino) + ":" +
         std::to_string(Status.st_size) + ":" + std::to_string(Status.st_mtim.tv_sec) + "." +
         std::to_string(Status.st_mtim.tv_nsec) + ":" + std::to_string(Status.st_ctim.tv_sec) + "." +
         std::to_string(Status.st_ctim.tv_nsec);
}

Prepared_File Prepare_New_File(const std::string& Name, const std::string& Text) {
  return {Write_Temporary(Name, Default_File_Mode(), [&](std::ostream& Output) { Output << Text << '\n'; }),
          Name, ""};
}

void Commit_File(const Prepared_File& File) {
  if (Before_Rename_Hook()) Before_Rename_Hook()();
  if (::rename(File.Temporary.c_str(), File.Target.c_str()) != 0) {
    const int Error = errno;
    ::unlink(File.Temporary.c_str());
    throw Language_Exceptions::Use_Error("cannot replace " + File.Target + ": " + Errno_Text(Error));
  }
}

void Cancel_File(const Prepared_File& File) { ::unlink(File.Temporary.c_str()); }

nlink_t Link_Count(const std::string& Name) {
  struct stat Status {};
  return ::stat(Name.c_str(), &Status) == 0 ? Status.st_nlink : 0;
}

void Update_Unit_File(const Object& O, const std::vector<Update_Record>& Sorted,
                      const Update_Settings& Settings) {
  Commit_File(Prepare_Unit_File(O, Sorted, Settings));
}

Directory_Utilities::View_Lock::Held_Views Hold_Views(const Update_Settings& Settings) {
  std::vector<std::string> Views;
  for (const Update_Table& Table : Settings.Tables) {
    if (Table.Discarded || Table.Slots.empty()) continue;
    const std::string View = View_Folder_Of(Table.Name);
    if (!View.empty()) Views.push_back(View);
  }
  return Hold_View_Folders(std::move(Views));
}

Directory_Utilities::View_Lock::Held_Views Hold_View_Folders(std::vector<std::string> Views) {
  return Directory_Utilities::View_Lock::Hold(
      std::move(Views),
      [](const std::string& View, const std::string& Holder) {
        Logging::Put_Message(std::string(Waiting_Message_1) + View +
                                 (Holder.empty() ? std::string() : " (" + Holder + ")") +
                                 Waiting_Message_2,
                             Logging::Message_Kind::NOTE_MSG);
      },
      Run_Signals::Check_Point);
}

void Write_New_File(const std::string& Name, const std::string& Text) {
  Replace_File(Name, Default_File_Mode(), [&](std::ostream& Output) { Output << Text << '\n'; });
}

void Copy_File(const std::string& From, const std::string& To) {
  std::ifstream Input = Open_Input(From);
  Replace_File(To, Default_File_Mode(), [&](std::ostream& Output) {
    Output << Input.rdbuf();
    if (Input.bad()) throw Language_Exceptions::Use_Error("cannot read " + From);
  });
}

std::string Span_Text(int First_Line, int Last_Line, const Object& O,
                      const Update_Settings& Settings) {
  const std::string Name = Directory_Utilities::Path_Names::Full_Name(O);
  const auto Found = Settings.Object_Map.find(Name);
  if (Found == Settings.Object_Map.end()) return "";
  const Update_Table& Table = Settings.Tables[static_cast<std::size_t>(Found->second - 1)];

  // The replacements inside the lines, in position order (replacements never
  // overlap each other, so this is the order in which the file will read).
  std::vector<Update_Record> Replacements;
  if (!Table.Discarded) {
    for (const Update_Record& U : Table.Slots) {
      if (U.Kind == Update_Kind::REPLACE_TEXT && U.First_Line >= First_Line &&
          U.Last_Line <= Last_Line) {
        Replacements.push_back(U);
      }
    }
  }
  std::stable_sort(
      Replacements.begin(), Replacements.end(), [](const Update_Record& A, const Update_Record& B) {
        return std::pair(A.First_Line, A.First_Column) < std::pair(B.First_Line, B.First_Column);
      });

  std::ifstream Input = Open_Input(Name);
  std::ostringstream Result;
  Rewrite_Cursor Cursor(Input, Result);
  Cursor.Start(false);
  Cursor.Skip(First_Line, 0);
  for (const Update_Record& U : Replacements) {
    if (Goes_Backwards(U, Cursor)) continue;
    Cursor.Advance(U.First_Line, U.First_Column);
    Cursor.Write(U.Text);
    Cursor.Skip(U.Last_Line, static_cast<long long>(U.Last_Column) + 1);
  }
  Cursor.Finish_Line();
  std::string Line;
  while (Cursor.Line_Number() < Last_Line && Cursor.Next_Line(Line)) {
    Cursor.Write(Line);
  }
  return Result.str();
}

namespace Testing {
void Set_Before_Rename_Hook(std::function<void()> Hook) { Before_Rename_Hook() = std::move(Hook); }
}  // namespace Testing

}  // namespace Object_Updates
