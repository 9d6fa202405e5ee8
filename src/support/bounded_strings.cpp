/*
 * Edits texts that may not outgrow a maximum fixed at construction. Each editing operation checks
 * its lengths and positions first and only then changes the characters, so a failed check leaves
 * the text as it was. The insert and replace variants turn their source into a run of characters
 * and share one checked helper per kind. Callers count positions from 1, and Offset shifts them to
 * the zero-based index of std::string.
 */
#include "support/bounded_strings.h"

#include <cstdint>

#include "support/exception_utilities.h"

namespace Bounded_Strings {

using Language_Exceptions::Constraint_Error;

// Gives the functions here write access to the private characters. It checks nothing, so the
// caller must first make sure that the new length fits the maximum.
struct Access {
  static std::string& Chars(Bounded_String& b) { return b.chars_; }
};

namespace {

[[noreturn]] void Fail() { throw Constraint_Error("bounded string check failed"); }

void Check_Natural(std::int64_t n) {
  if (n < 0) Fail();
}

// The length after adding n characters must fit.
void Check_Room(const Bounded_String& b, std::int64_t n) {
  Check_Natural(n);
  // The sum is formed in 64 bits, so a very large n cannot wrap round and seem to fit.
  if (std::int64_t{b.Length()} + n > b.Max_Length()) Fail();
}

void Check_Position(const Bounded_String& b, int i) {
  if (i < 1 || i > b.Length()) Fail();
}

std::size_t Offset(int position) { return static_cast<std::size_t>(position - 1); }

void Insert_Chars_At(Bounded_String& b, int before, std::string_view s) {
  // Length + 1 is allowed and appends: "abc" takes an insertion before 4, but not before 5.
  if (before < 1 || before > b.Length() + 1) Fail();
  Check_Room(b, static_cast<std::int64_t>(s.size()));
  Access::Chars(b).insert(Offset(before), s);
}

void Replace_At(Bounded_String& b, int low, std::string_view s) {
  // An empty replacement returns before low is checked, so it is accepted at any position.
  if (s.empty()) return;
  // The last replaced position must exist: with length 4, two characters fit from 3 (3 + 2 - 1 =
  // 4) but not from 4.
  if (low < 1 || std::int64_t{low} + static_cast<std::int64_t>(s.size()) - 1 > b.Length()) Fail();
  Access::Chars(b).replace(Offset(low), s.size(), s);
}

}  // namespace

// Throwing here means that no object with a negative maximum comes into being.
Bounded_String::Bounded_String(int Max_Length) : max_length_(Max_Length) { Check_Natural(Max_Length); }

// The maximum equals the current length, so the result can be changed or shortened but cannot
// grow.
Bounded_String To_Bounded(Ada_String_View S) { return To_Bounded(S, S.Length()); }

Bounded_String To_Bounded(Ada_String_View S, int Max) {
  Bounded_String b(Max);
  Copy_String(b, S);
  return b;
}

int Max_Length(const Bounded_String& B) { return B.Max_Length(); }
int Length(const Bounded_String& B) { return B.Length(); }
std::string To_String(const Bounded_String& B) { return B.Chars(); }

char Character_At(const Bounded_String& B, int I) {
  Check_Position(B, I);
  return B.Chars()[Offset(I)];
}

Ada_String Slice(const Bounded_String& B, int Low, int High) {
  if (High > B.Length()) Fail();
  return Ada_String(Ada_String_View(B.Chars()).Slice(Low, High));
}

void Clear(Bounded_String& B) { Access::Chars(B).clear(); }

void Set_Length(Bounded_String& B, int N, char Fill) {
  Check_Natural(N);
  if (N > B.Max_Length()) Fail();
  Access::Chars(B).resize(static_cast<std::size_t>(N), Fill);
}

// Target keeps its own maximum and only the length of Source counts: three characters from a text
// of maximum 256 fit a target of maximum 5.
void Copy(Bounded_String& Target, const Bounded_String& Source) { Copy_String(Target, Source.Chars()); }

void Copy_String(Bounded_String& Target, Ada_String_View S) {
  if (S.Length() > Target.Max_Length()) Fail();
  Access::Chars(Target).assign(S.Chars());
}

void Copy_Char(Bounded_String& Target, char C) {
  if (Target.Max_Length() < 1) Fail();
  Access::Chars(Target).assign(1, C);
}

void Move(Bounded_String& Target, Bounded_String& Source) {
  // Without this test, moving a text to itself would end by clearing it.
  if (&Target == &Source) return;
  // Copying comes first, so if Target is too small the error leaves Source still filled.
  Copy(Target, Source);
  Clear(Source);
}

void Append(Bounded_String& B, const Bounded_String& Source) { Append_String(B, Source.Chars()); }

void Append_String(Bounded_String& B, Ada_String_View S) {
  Check_Room(B, S.Length());
  Access::Chars(B).append(S.Chars());
}

void Append_Char(Bounded_String& B, char C) { Append_Chars(B, C, 1); }

void Append_Chars(Bounded_String& B, char C, int Count) {
  Check_Room(B, Count);
  Access::Chars(B).append(static_cast<std::size_t>(Count), C);
}

void Insert(Bounded_String& B, int Before, const Bounded_String& Source) {
  std::string copy = Source.Chars();  // Source may be B itself
  Insert_Chars_At(B, Before, copy);
}

void Insert_String(Bounded_String& B, int Before, Ada_String_View S) { Insert_Chars_At(B, Before, S.Chars()); }

void Insert_Char(Bounded_String& B, int Before, char C) { Insert_Chars_At(B, Before, std::string_view(&C, 1)); }

void Insert_Chars(Bounded_String& B, int Before, char C, int Count) {
  // This must precede the cast, which would turn -1 into an enormous size.
  Check_Natural(Count);
  Insert_Chars_At(B, Before, std::string(static_cast<std::size_t>(Count), C));
}

void Delete(Bounded_String& B, int From, int Count) {
  Check_Natural(Count);
  int remaining = B.Length() - Count;
  // Comparing with remaining + 1 avoids the sum From + Count, which could overflow. With length 5
  // and Count 2, From may be 1..4; with Count 0 it may also be Length + 1.
  if (remaining < 0 || From < 1 || From > remaining + 1) Fail();
  Access::Chars(B).erase(Offset(From), static_cast<std::size_t>(Count));
}

void Replace_Element(Bounded_String& B, int I, char C) {
  Check_Position(B, I);
  Access::Chars(B)[Offset(I)] = C;
}

void Replace_Slice(Bounded_String& B, int Low, const Bounded_String& Source) {
  // The copy keeps the new characters apart from the buffer being overwritten when Source is B.
  std::string copy = Source.Chars();
  Replace_At(B, Low, copy);
}

void Replace_Slice_String(Bounded_String& B, int Low, Ada_String_View S) { Replace_At(B, Low, S.Chars()); }

void Replace_Slice_Chars(Bounded_String& B, int Low, char C, int Count) {
  Check_Natural(Count);
  Replace_At(B, Low, std::string(static_cast<std::size_t>(Count), C));
}

}  // namespace Bounded_Strings
