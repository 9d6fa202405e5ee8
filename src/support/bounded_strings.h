// Texts with a maximum length fixed per object, stored in place.
//
// Environment object names are bounded strings of maximum 256. Every
// operation checks its indices and lengths and raises CONSTRAINT_ERROR,
// leaving the text unchanged, when a result would be longer than the maximum
// or an index lies outside what the operation allows. Positions count from 1.
#pragma once

#include <string>

#include "support/texts.h"

namespace Bounded_Strings {

class Bounded_String {
 public:
  // An empty text that can hold up to Max_Length characters.
  explicit Bounded_String(int Max_Length);

  int Max_Length() const { return max_length_; }
  int Length() const { return static_cast<int>(chars_.size()); }
  // The characters 1..Length.
  const std::string& Chars() const { return chars_; }

 private:
  friend struct Access;
  int max_length_;
  std::string chars_;
};

// A text holding S, with the maximum S'Length, or Max.
Bounded_String To_Bounded(Ada_String_View S);
Bounded_String To_Bounded(Ada_String_View S, int Max);

int Max_Length(const Bounded_String& B);
int Length(const Bounded_String& B);
// The characters 1..Length as a text with the bounds 1..Length.
std::string To_String(const Bounded_String& B);
char Character_At(const Bounded_String& B, int I);
// Characters Low..High with the bounds Low..High; High <= Length.
Ada_String Slice(const Bounded_String& B, int Low, int High);

void Clear(Bounded_String& B);
// Positions Length + 1 .. N become Fill; Length := N.
void Set_Length(Bounded_String& B, int N, char Fill);

void Copy(Bounded_String& Target, const Bounded_String& Source);
void Copy_String(Bounded_String& Target, Ada_String_View S);
void Copy_Char(Bounded_String& Target, char C);
// Target takes Source's characters; Source becomes empty.
void Move(Bounded_String& Target, Bounded_String& Source);

void Append(Bounded_String& B, const Bounded_String& Source);
void Append_String(Bounded_String& B, Ada_String_View S);
void Append_Char(Bounded_String& B, char C);
void Append_Chars(Bounded_String& B, char C, int Count);

// Before lies in 1..Length + 1.
void Insert(Bounded_String& B, int Before, const Bounded_String& Source);
void Insert_String(Bounded_String& B, int Before, Ada_String_View S);
void Insert_Char(Bounded_String& B, int Before, char C);
void Insert_Chars(Bounded_String& B, int Before, char C, int Count);

// Removes Count characters from position From on.
void Delete(Bounded_String& B, int From, int Count);

// The replaced positions lie in 1..Length; the length never changes.
void Replace_Element(Bounded_String& B, int I, char C);
void Replace_Slice(Bounded_String& B, int Low, const Bounded_String& Source);
void Replace_Slice_String(Bounded_String& B, int Low, Ada_String_View S);
void Replace_Slice_Chars(Bounded_String& B, int Low, char C, int Count);

}  // namespace Bounded_Strings

// The character buffer in which String_Utilities builds integer images has
// the same form and operations as a bounded string.
namespace String_Utilities::Aux_Lookup_Generic_Definitions {
using Character_Buffer = Bounded_Strings::Bounded_String;
inline Character_Buffer To_Buffer(Ada_String_View S) { return Bounded_Strings::To_Bounded(S); }
inline Character_Buffer To_Buffer(Ada_String_View S, int Max) { return Bounded_Strings::To_Bounded(S, Max); }
using namespace Bounded_Strings;
}  // namespace String_Utilities::Aux_Lookup_Generic_Definitions
