// Fuzz target: the rewrite of a source text by any set of updates never
// crashes and raises nothing but END_ERROR (an update beyond the last line).
// For replacements and insertions that the overlap rule accepts, the result
// equals the same edits made on the whole text held in memory. The same
// updates on the text with CR LF line ends, a byte order mark and perhaps no
// final line end keep the mark first and give CR LF line ends only.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "update/object_updates.h"

namespace {

using Object_Updates::Update_Kind;
using Object_Updates::Update_Record;

struct Reader {
  const uint8_t* Data;
  size_t Size;
  int Next(int Limit) {
    if (Size == 0) return 0;
    --Size;
    return *Data++ % Limit;
  }
};

// Offset of (Line, Column) in Text, whose lines all end with a line feed;
// column 0 is the line's start.
size_t Offset_Of(const std::vector<size_t>& Starts, int Line, int Column) {
  return Starts[static_cast<size_t>(Line - 1)] + static_cast<size_t>(Column > 0 ? Column - 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader In{data, size};
  // A text of up to 6 lines of up to 7 characters.
  std::string Text;
  std::vector<size_t> Starts;
  std::vector<int> Lengths;
  const int Lines = 1 + In.Next(6);
  for (int L = 0; L < Lines; ++L) {
    Starts.push_back(Text.size());
    const int Length = In.Next(8);
    Lengths.push_back(Length);
    for (int C = 0; C < Length; ++C) Text += static_cast<char>('a' + In.Next(26));
    Text += '\n';
  }

  // Updates: any kind at any position (beyond the text included) ...
  std::vector<Update_Record> Any;
  // ... and those the overlap rule accepts, of the kinds it checks, inside the text.
  std::vector<Update_Record> Accepted;
  const Update_Kind Kinds[] = {Update_Kind::COPY,
                               Update_Kind::DELETION,
                               Update_Kind::COMMENT_OUT,
                               Update_Kind::ADD_LINE_BEFORE,
                               Update_Kind::ADD_TEXT_BEFORE,
                               Update_Kind::REPLACE_TEXT,
                               Update_Kind::ADD_TEXT_AFTER};
  int Sequence = 0;
  while (In.Size > 0) {
    Update_Record U;
    U.Kind = Kinds[In.Next(7)];
    U.First_Line = 1 + In.Next(Lines + 1);
    U.First_Column = In.Next(10);
    U.Last_Line = U.First_Line + In.Next(3);
    U.Last_Column = In.Next(10);
    U.Text = std::string(static_cast<size_t>(In.Next(3)), 'X') + (In.Next(2) ? "\n" : "");
    U.Comment = "c";
    U.Sequence = ++Sequence;
    if (U.Kind == Update_Kind::ADD_LINE_BEFORE) U.First_Column = 0;
    const bool Insertion = U.Kind == Update_Kind::ADD_LINE_BEFORE ||
                           U.Kind == Update_Kind::ADD_TEXT_BEFORE ||
                           U.Kind == Update_Kind::ADD_TEXT_AFTER;
    if (Insertion) U.Last_Line = U.Last_Column = 0;
    Any.push_back(U);

    if (!Insertion && U.Kind != Update_Kind::REPLACE_TEXT) continue;
    if (U.First_Line > Lines ||
        U.First_Column > Lengths[static_cast<size_t>(U.First_Line - 1)] + 1) {
      continue;
    }
    if (U.Kind == Update_Kind::REPLACE_TEXT) {
      if (U.First_Column == 0 || U.Last_Column == 0 || U.Last_Line > Lines ||
          U.Last_Column > Lengths[static_cast<size_t>(U.Last_Line - 1)] ||
          Offset_Of(Starts, U.Last_Line, U.Last_Column) + 1 <
              Offset_Of(Starts, U.First_Line, U.First_Column)) {
        continue;
      }
    }
    bool Collides = false;
    for (const Update_Record& Stored : Accepted) {
      Collides = Collides || Object_Updates::Overlaps(U, Stored);
    }
    if (!Collides) Accepted.push_back(U);
  }

  Object_Updates::Sort_Updates(Any);
  try {
    std::istringstream Input(Text);
    std::ostringstream Output;
    Object_Updates::Rewrite(Input, Output, Any, nullptr);
  } catch (const Language_Exceptions::End_Error&) {
  }

  const std::string Mark = "\xEF\xBB\xBF";
  std::string Crlf = Mark;
  for (const char C : Text) Crlf += C == '\n' ? std::string("\r\n") : std::string(1, C);
  // Without its final line end (the first line still shows the file's).
  if (Lines > 1 && Sequence % 2 == 1) Crlf.resize(Crlf.size() - 2);
  try {
    std::istringstream Input(Crlf);
    std::ostringstream Output;
    Object_Updates::Rewrite(Input, Output, Any, nullptr);
    const std::string Result = Output.str();
    if (Result.compare(0, Mark.size(), Mark) != 0) __builtin_trap();
    for (size_t I = 0; I < Result.size(); ++I) {
      if (Result[I] == '\r' && (I + 1 == Result.size() || Result[I + 1] != '\n')) __builtin_trap();
      if (Result[I] == '\n' && (I == 0 || Result[I - 1] != '\r')) __builtin_trap();
    }
  } catch (const Language_Exceptions::End_Error&) {
  }

  Object_Updates::Sort_Updates(Accepted);
  std::istringstream Input(Text);
  std::ostringstream Output;
  int Skipped = 0;
  Object_Updates::Rewrite(Input, Output, Accepted, [&](const Update_Record&) { ++Skipped; });
  if (Skipped != 0) __builtin_trap();

  // The same edits on the text in memory.
  std::string Expected;
  size_t Done = 0;
  for (const Update_Record& U : Accepted) {
    const size_t At = Offset_Of(Starts, U.First_Line, U.First_Column);
    if (At > Done) {
      Expected += Text.substr(Done, At - Done);
      Done = At;
    }
    Expected += U.Text;
    if (U.Kind == Update_Kind::REPLACE_TEXT) {
      Done = Offset_Of(Starts, U.Last_Line, U.Last_Column) + 1;
    }
  }
  Expected += Text.substr(Done);
  if (Output.str() != Expected) __builtin_trap();
  return 0;
}
