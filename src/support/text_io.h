// Text files read and written line by line, as the language's predefined
// text input-output offers them.
//
// A line ends at a line feed, which is not part of it; a carriage return
// stays in the line. The last line of a file need not end with a line feed.
// End_Of_File is True when no character is left to read (so a file that
// ends with an empty line, "x\n\n", holds the two lines "x" and "").
// Failures raise the language's I/O exceptions: Name_Error for a file that
// does not exist, Use_Error for one that cannot be opened or created,
// Status_Error for an operation on a file in the wrong open state,
// Mode_Error for reading an output file or writing an input file,
// End_Error for reading past the end, Device_Error for a failed write.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "support/texts.h"

namespace Text_Io {

class File_Type {
 public:
  File_Type() = default;
  File_Type(File_Type&&) noexcept = default;
  File_Type& operator=(File_Type&&) noexcept = default;
  // An open file is closed (errors are then ignored).
  ~File_Type() = default;

  bool Is_Open() const { return stream_ != nullptr; }
  const std::string& Name() const { return name_; }

 private:
  friend struct File_Access;
  struct Closer {
    void operator()(std::FILE* f) const;
  };
  std::unique_ptr<std::FILE, Closer> stream_;
  std::string name_;
  bool output_ = false;
  bool line_open_ = false;  // characters written since the last line feed
};

// Opens an existing file for reading.
void Open(File_Type& File, Ada_String_View Name);
// Creates (or empties) a file for writing.
void Create(File_Type& File, Ada_String_View Name);
// Closes the file; an output file whose last line is unterminated gets a
// line feed first.
void Close(File_Type& File);

bool End_Of_File(File_Type& File);

// Reads characters of the current line into Item until the line ends or Item
// is full and answers how many were read. A line feed met is consumed; when
// Item fills up exactly, the line feed stays unread and the next call reads
// 0 characters and consumes it. Raises End_Error at the end of the file.
int Get_Line(File_Type& File, char* Item, int Item_Length);

void Put(File_Type& File, Ada_String_View Item);
void Put_Line(File_Type& File, Ada_String_View Item);
void New_Line(File_Type& File);

}  // namespace Text_Io
