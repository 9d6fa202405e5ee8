// Character and text primitives over the Latin-1 case maps: case
// conversion, comparison with an Ignore_Case flag, trimming, searching,
// capitalisation, the text hash of every text-keyed map, integer images and
// the word lists.
//
// Texts are passed as Ada_String_View (see support/texts.h). Operations that
// keep their source's bounds return Ada_String; searches answer indices in
// the bounds of the text searched, 0 when absent. Every range failure raises
// Language_Exceptions::Constraint_Error.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/texts.h"

namespace String_Utilities {

// The two fixed Latin-1 case maps. Every case-insensitive operation of the
// system goes through them.
char Upper_Char(char C);
char Lower_Char(char C);

// True when the upper-case map leaves C unchanged.
bool Is_Upper(char C);

// Copies through the maps, with the source's bounds. A non-empty source
// whose first index is below 1 raises CONSTRAINT_ERROR.
Ada_String Upper_Case(Ada_String_View S);
Ada_String Lower_Case(Ada_String_View S);
void Upper_Case_In_Place(std::string& S);
void Lower_Case_In_Place(std::string& S);

// Same length and same characters; with Ignore_Case the characters are
// compared through the lower-case map.
bool Equal(Ada_String_View Left, Ada_String_View Right, bool Ignore_Case);

// Lexicographic order of the unsigned character codes, a proper prefix
// first; with Ignore_Case both texts go through Lower_Case first.
bool Less_Than(Ada_String_View Left, Ada_String_View Right, bool Ignore_Case);
bool Greater_Than(Ada_String_View Left, Ada_String_View Right, bool Ignore_Case);

// True when Source begins with Prefix, or, when Prefix ends with '>', with
// Prefix without that '>'. False when Prefix is longer than Source.
bool Has_Prefix(Ada_String_View Prefix, Ada_String_View Source);

// Slices of Source without the leading / trailing / both runs of Char, with
// the indices they had in Source; "" with the bounds 1..0 when nothing is left.
Ada_String Trim_Left(Ada_String_View Source, char Char);
Ada_String Trim_Right(Ada_String_View Source, char Char);
Ada_String Trim(Ada_String_View Source, char Char);

// Index in Source's bounds of the first / last Char, 0 when absent.
int Index_Of_Char(char Char, Ada_String_View Source, bool Ignore_Case);
int Reverse_Index_Of_Char(char Char, Ada_String_View Source, bool Ignore_Case);

// Index in Source's bounds where the first / last occurrence of Pattern
// starts, 0 when absent. An empty pattern gives Source's first (last) index.
// A non-empty pattern whose first index is below 1 raises CONSTRAINT_ERROR.
int Index(Ada_String_View Pattern, Ada_String_View Source, bool Ignore_Case);
int Reverse_Index(Ada_String_View Pattern, Ada_String_View Source, bool Ignore_Case);

// Mixed case: a letter that starts the text or follows a non-letter is upper
// case, every other letter lower case (MAIN_UNIT gives Main_Unit).
Ada_String Capitalize(Ada_String_View S);
void Capitalize_In_Place(std::string& S);

// The hash of every text-keyed map: the characters taken three at a time as
// base-256 groups, H := (H * 211 + group) mod 10098131 after each full group,
// result H * 211 + the unfinished group. Never negative; no case folding.
int Hash(Ada_String_View Key);

// Value in Base (below 2 taken as 10; digits 0-9, A-F) right-aligned in a
// field of Width characters padded on the left with Fill; a minus sign
// stands between the padding and the digits. An image over 80 characters,
// or a digit beyond F, raises CONSTRAINT_ERROR.
std::string Number_Image(int Value, int Base, int Width, char Fill);

// The decimal image when it fits in Max_Width (or Max_Width <= 0), else the
// value rounded to thousands, millions or billions with the letter k, m or g.
std::string Size_Image(int Value, int Max_Width);

// Reads an integer in Base: leading blanks, an optional minus, then digits
// (0-9, A-F in either case) up to the end. Nothing when anything else is met
// or the value does not fit in 32 bits.
std::optional<int> Value(Ada_String_View Text, int Base);

// The hexadecimal image of a 32-bit value, a negative one in two's
// complement; with Hash_Mark it begins with '#', which counts in Width.
std::string Hex_Image(int Value, int Width, char Fill, bool Hash_Mark);

// The text as an Ada string literal (quotes doubled and added around).
std::string Quote(Ada_String_View S);
// The reverse of Quote; a text not starting with a quotation mark is returned
// as it is, with its bounds.
Ada_String Unquote(Ada_String_View S);

// A printable form: control characters as '^' and a letter, '^' as "^^".
std::string Caret_Image(Ada_String_View S);

// Letters, digits and single inner underscores only.
bool Is_Alphanumeric_Word(Ada_String_View S);

struct Prefix_Match_Result {
  bool Is_Prefix = false;  // Text begins with Prefix
  bool Is_Whole = false;   // ... and both have the same length
};
Prefix_Match_Result Prefix_Match(Ada_String_View Prefix, Ada_String_View Text);

// ---------------------------------------------------------------------------
// Word lists: a sequence of words kept as one stored text plus, per word, the
// bounds of its slice of that text. Neighbouring equal words share one slice.

struct Word_Bounds {
  int First = 1;
  int Last = 0;
  bool operator==(const Word_Bounds&) const = default;
};

// Count = Bounds.size(), Length = Text.size(); word I is Text (First .. Last)
// of Bounds[I - 1], positions counted from 1.
struct Word_List {
  std::vector<Word_Bounds> Bounds;
  std::string Text;
  int Count() const { return static_cast<int>(Bounds.size()); }
  int Length() const { return static_cast<int>(Text.size()); }
};

extern const Word_List Null_Word_List;

// Count words, each equal to Word.
Word_List To_Word_List(int Count, Ada_String_View Word);
// Word Index (1..Count) with the bounds of its slice of the stored text.
Ada_String Word(const Word_List& List, int Index);
// The words From..To as a new list; Null_Word_List when From > To.
Word_List Words(const Word_List& List, int From, int To);
Word_List Append_Word(const Word_List& List, Ada_String_View Word);
Word_List Append_List(const Word_List& Left, const Word_List& Right);
// The distinct words in ascending order of unsigned character codes.
Word_List Sort_Unique(const Word_List& List);
// Text (First .. Last) with the bounds First..Last.
Ada_String Text_Slice(Ada_String_View Text, int First, int Last);

}  // namespace String_Utilities
