// Whole text files: reading a file into one text with optional removal of
// comments and empty lines, and the plain open, create, write and close
// operations of the policy-file readers.
#pragma once

#include <string>

#include "support/text_io.h"
#include "support/texts.h"

namespace Text_Files {

using File_Type = Text_Io::File_Type;

// The kept lines of the file Name, each followed by Separator, as one text
// (bounds 1..length). With Skip_Empty_Lines a line of blanks only is
// dropped. With Remove_Comments a line starting with "--" is dropped and a
// line holding "--" further on is cut before it and trimmed of blanks
// (dropped when nothing is left); "--" is found anywhere, also inside a
// quoted text. Lines without "--" keep their blanks. A missing file raises
// Name_Error.
std::string Read_File(Ada_String_View Name, bool Remove_Comments, bool Skip_Empty_Lines, char Separator);

void Open(File_Type& File, Ada_String_View Name);
void Create(File_Type& File, Ada_String_View Name);
// Line_Reader::Get_Line.
std::string Get_Line(File_Type& File);
bool End_Of_File(File_Type& File);
void Put_Line(File_Type& File, Ada_String_View Item);
void Put(File_Type& File, Ada_String_View Item);
void Close(File_Type& File);

// Copies the file From line by line into a newly created file To.
void Copy_File(Ada_String_View From, Ada_String_View To);

}  // namespace Text_Files
