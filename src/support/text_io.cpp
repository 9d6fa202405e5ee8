/*
 * Wraps C streams as text files that are open either for reading or for writing, and turns
 * failures into the Ada-style exceptions. Open and Create hand a stream to the File_Type, each
 * later operation fetches it through File_Access::Stream, which checks state and mode, and Close
 * gives it up. The line_open_ flag records whether the last written line still lacks its line
 * feed.
 */
#include "support/text_io.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "support/exception_utilities.h"

namespace Text_Io {

using namespace Language_Exceptions;

// The result of fclose is dropped here, so only an explicit Close can report that buffered output
// failed to reach the file.
void File_Type::Closer::operator()(std::FILE* f) const { std::fclose(f); }

struct File_Access {
  static void Opened(File_Type& file, std::FILE* stream, Ada_String_View name, bool output) {
    file.stream_.reset(stream);
    file.name_ = std::string(name.Chars());
    file.output_ = output;
    file.line_open_ = false;
  }
  static std::FILE* Stream(File_Type& file, bool output) {
    // Tested before the mode, so a closed file raises Status_Error whatever it was last used for.
    if (!file.Is_Open()) throw Status_Error("file not open");
    if (file.output_ != output) throw Mode_Error(file.name_);
    return file.stream_.get();
  }
  static void Wrote(File_Type& file, bool line_open) { file.line_open_ = line_open; }
  static bool Line_Open(const File_Type& file) { return file.line_open_; }
  static bool Output(const File_Type& file) { return file.output_; }
  static std::FILE* Release(File_Type& file) { return file.stream_.release(); }
};

namespace {

std::string Why(const std::string& name) { return name + ": " + std::strerror(errno); }

void Write(File_Type& file, std::string_view chars) {
  std::FILE* stream = File_Access::Stream(file, true);
  if (!chars.empty() && std::fwrite(chars.data(), 1, chars.size(), stream) != chars.size()) {
    throw Device_Error(Why(file.Name()));
  }
}

}  // namespace

void Open(File_Type& File, Ada_String_View Name) {
  if (File.Is_Open()) throw Status_Error("file already open");
  std::string name(Name.Chars());
  std::FILE* stream = std::fopen(name.c_str(), "r");
  if (stream == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || name.empty()) throw Name_Error(Why(name));
    throw Use_Error(Why(name));
  }
  struct stat status;
  // fopen can succeed on a directory for reading and fail only at the first read, so the kind is
  // checked now. File does not own the stream yet, hence the explicit fclose.
  if (fstat(fileno(stream), &status) == 0 && S_ISDIR(status.st_mode)) {
    std::fclose(stream);
    throw Use_Error(name + ": is a directory");
  }
  File_Access::Opened(File, stream, Name, false);
}

void Create(File_Type& File, Ada_String_View Name) {
  if (File.Is_Open()) throw Status_Error("file already open");
  std::string name(Name.Chars());
  std::FILE* stream = std::fopen(name.c_str(), "w");
  if (stream == nullptr) {
    if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || name.empty()) throw Name_Error(Why(name));
    throw Use_Error(Why(name));
  }
  File_Access::Opened(File, stream, Name, true);
}

void Close(File_Type& File) {
  if (!File.Is_Open()) throw Status_Error("file not open");
  bool output = File_Access::Output(File);
  bool failed = false;
  // An unfinished last line gets its line feed before closing.
  if (output && File_Access::Line_Open(File)) {
    failed = std::fputc('\n', File_Access::Stream(File, true)) == EOF;
  }
  std::string name = File.Name();
  // Released first, so File counts as closed even if Device_Error follows, and the stream is not
  // closed twice.
  std::FILE* stream = File_Access::Release(File);
  // fclose stands on the left so that it runs even when the line feed failed.
  failed = (std::fclose(stream) != 0) || failed;
  if (failed && output) throw Device_Error(Why(name));
}

bool End_Of_File(File_Type& File) {
  std::FILE* stream = File_Access::Stream(File, false);
  // Reads one character ahead and pushes it back, so the next read still sees it.
  int c = getc_unlocked(stream);
  if (c == EOF) return true;
  ungetc(c, stream);
  return false;
}

int Get_Line(File_Type& File, char* Item, int Item_Length) {
  std::FILE* stream = File_Access::Stream(File, false);
  if (Item_Length <= 0) return 0;
  int c = getc_unlocked(stream);
  if (c == EOF) throw End_Error(File.Name());
  int last = 0;
  // With Item_Length 4, "abcdef" comes back as "abcd" and then "ef"; a line of exactly four
  // characters is followed by a call that returns 0. End of file also ends a last line without a
  // line feed.
  while (c != '\n') {
    Item[last++] = static_cast<char>(c);
    if (last == Item_Length) break;  // full: a line feed after it stays unread
    c = getc_unlocked(stream);
    if (c == EOF) break;
  }
  return last;
}

void Put(File_Type& File, Ada_String_View Item) {
  Write(File, Item.Chars());
  // An empty Item leaves the flag as it was, since nothing was written.
  if (!Item.Is_Empty()) File_Access::Wrote(File, Item.Chars().back() != '\n');
}

void Put_Line(File_Type& File, Ada_String_View Item) {
  Write(File, Item.Chars());
  Write(File, "\n");
  File_Access::Wrote(File, false);
}

void New_Line(File_Type& File) {
  Write(File, "\n");
  File_Access::Wrote(File, false);
}

}  // namespace Text_Io
