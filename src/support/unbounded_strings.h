// Growable texts that tell a null text from an empty one.
//
// A default Unbounded_String is null (the empty text); Set, the appends and
// the insertions make it hold characters (possibly none), Free makes it null
// again. Length and To_String never fail (0 and "" for null). The element
// access, slices, comparisons, deletions and replacements need a non-null
// text and raise CONSTRAINT_ERROR on a null one, as they do on every index
// or length outside the allowed range (the text is then unchanged).
//
// Unbounded_Text (texts of updates, file contents, log texts) and Name_Text
// (element-name services) are the same type under the names the system
// gives them. Plain growable texts are simply std::string.
#pragma once

#include <string>

#include "support/texts.h"

namespace Unbounded_Strings {

class Unbounded_String {
 public:
  Unbounded_String() = default;
  bool Is_Null() const { return null_; }
  // The characters ("" when null).
  const std::string& Chars() const { return chars_; }

 private:
  friend struct Access;
  bool null_ = true;
  std::string chars_;
};

void Set(Unbounded_String& U, Ada_String_View S);
Unbounded_String To_Unbounded(Ada_String_View S);
// The contents with the bounds 1..Length; "" for a null text.
std::string To_String(const Unbounded_String& U);
int Length(const Unbounded_String& U);
void Append(Unbounded_String& U, Ada_String_View S);
void Append_Unbounded(Unbounded_String& U, const Unbounded_String& V);
void Append_Char(Unbounded_String& U, char C);
void Append_Chars(Unbounded_String& U, char C, int Count);
// U becomes null.
void Free(Unbounded_String& U);

char Character_At(const Unbounded_String& U, int I);
// Characters Low..High with the bounds Low..High.
Ada_String Slice(const Unbounded_String& U, int Low, int High);

bool Equal(const Unbounded_String& U, const Unbounded_String& V);
bool Less_Than(const Unbounded_String& U, const Unbounded_String& V);
bool Greater_Than(const Unbounded_String& U, const Unbounded_String& V);
// These compare Upper_Char of the characters (so 16#D7# and 16#F7# are equal).
bool Equal_Ignore_Case(const Unbounded_String& U, const Unbounded_String& V);
bool Less_Than_Ignore_Case(const Unbounded_String& U, const Unbounded_String& V);
bool Greater_Than_Ignore_Case(const Unbounded_String& U, const Unbounded_String& V);

void Copy(Unbounded_String& U, const Unbounded_String& V);
void Set_Char(Unbounded_String& U, char C);

// Before lies in 1..Length + 1 (a null text has the length 0).
void Insert(Unbounded_String& U, int Before, Ada_String_View S);
void Insert_Unbounded(Unbounded_String& U, int Before, const Unbounded_String& V);
void Insert_Char(Unbounded_String& U, int Before, char C);
void Insert_Chars(Unbounded_String& U, int Before, char C, int Count);

void Delete(Unbounded_String& U, int From, int Count);
void Replace_Element(Unbounded_String& U, int I, char C);
void Replace_Slice(Unbounded_String& U, int Low, Ada_String_View S);
void Replace_Slice_Unbounded(Unbounded_String& U, int Low, const Unbounded_String& V);
void Replace_Slice_Chars(Unbounded_String& U, int Low, char C, int Count);
// New positions take Fill; a null text set to the length 0 stays null.
void Set_Length(Unbounded_String& U, int N, char Fill);

}  // namespace Unbounded_Strings

namespace Unbounded_Text = Unbounded_Strings;
namespace Name_Text = Unbounded_Strings;
