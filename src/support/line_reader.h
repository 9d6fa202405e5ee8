// Reading one line of a text file, whatever its length, in at most three
// chunks of 4096 characters per call.
#pragma once

#include <string>

#include "support/text_io.h"

namespace Line_Reader {

constexpr int Chunk_Length = 4096;
constexpr int Max_Line_Length = 3 * Chunk_Length;  // 12,288 characters a call

// The next line of File (bounds 1..length), without its line feed. A line
// longer than 12,288 characters is split: its remainder is what the next
// call returns, as if it were the next line. Raises End_Error at the end of
// the file; callers test End_Of_File first.
std::string Get_Line(Text_Io::File_Type& File);

}  // namespace Line_Reader
