/*
 * Reads a text file into one string while filtering its lines, copies files line by line, and
 * passes the single file operations on to Text_Io and Line_Reader.
 */
#include "support/text_files.h"

#include "support/line_reader.h"
#include "support/string_utilities.h"

namespace Text_Files {

std::string Read_File(Ada_String_View Name, bool Remove_Comments, bool Skip_Empty_Lines, char Separator) {
  File_Type file;
  Text_Io::Open(file, Name);
  std::string result;
  while (!Text_Io::End_Of_File(file)) {
    std::string raw = Line_Reader::Get_Line(file);
    bool blank = String_Utilities::Trim(raw, ' ').Is_Empty();
    int comment = String_Utilities::Index("--", raw, false);
    if (Skip_Empty_Lines && blank) {
      continue;
    }
    // Indices in raw count from 1, so 1 means the comment opens the line and 0 means there is
    // none.
    if (Remove_Comments && comment == 1) {
      continue;
    }
    if (Remove_Comments && comment != 0) {
      Ada_String kept = String_Utilities::Trim(Ada_String_View(raw).Slice(1, comment - 1), ' ');
      // Applies even without Skip_Empty_Lines: an indented comment leaves no empty line behind.
      if (kept.Is_Empty()) continue;
      result += kept.Chars();
    } else {
      result += raw;
    }
    result += Separator;
  }
  Text_Io::Close(file);
  return result;
}

void Open(File_Type& File, Ada_String_View Name) { Text_Io::Open(File, Name); }
void Create(File_Type& File, Ada_String_View Name) { Text_Io::Create(File, Name); }
std::string Get_Line(File_Type& File) { return Line_Reader::Get_Line(File); }
bool End_Of_File(File_Type& File) { return Text_Io::End_Of_File(File); }
void Put_Line(File_Type& File, Ada_String_View Item) { Text_Io::Put_Line(File, Item); }
void Put(File_Type& File, Ada_String_View Item) { Text_Io::Put(File, Item); }
void Close(File_Type& File) { Text_Io::Close(File); }

void Copy_File(Ada_String_View From, Ada_String_View To) {
  File_Type in;
  File_Type out;
  // Opened before To is created, so a missing From raises while To is still untouched.
  Text_Io::Open(in, From);
  Text_Io::Create(out, To);
  while (!Text_Io::End_Of_File(in)) {
    // Put_Line ends every line, so the last one gains a line feed if From lacked it.
    Text_Io::Put_Line(out, Line_Reader::Get_Line(in));
  }
  Text_Io::Close(in);
  Text_Io::Close(out);
}

}  // namespace Text_Files
