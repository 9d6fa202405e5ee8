#include "support/line_reader.h"

namespace Line_Reader {

std::string Get_Line(Text_Io::File_Type& File) {
  char buffer[Max_Line_Length];
  int length = 0;
  for (int chunk = 0; chunk < 3; ++chunk) {
    // A line that fills a chunk exactly and ends the file has no more chunks.
    if (chunk > 0 && Text_Io::End_Of_File(File)) break;
    int last = Text_Io::Get_Line(File, buffer + length, Chunk_Length);
    length += last;
    if (last < Chunk_Length) break;
  }
  return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace Line_Reader
