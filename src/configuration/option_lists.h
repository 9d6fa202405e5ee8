// Option lists: a text of entries "NAME => value", separated by commas,
// semicolons or line feeds, in the style of a named association list, read
// over a fixed table of option names.
//
//   A => 1, b := 2; C=3         three entries (names are upper-cased)
//   A | C => 0                   the same value for A and C
//   A .. C => 0                  for every option from A to C in table order
//   others => 0                  for every option of the table
//   ~FLAG                        a Boolean option switched off
//   A => (1, 2)                  a bracketed value: "1, 2"
//   A => x\,y                    a backslash takes the next character: "x,y"
//
// A name may be abbreviated to a prefix of exactly one option name when the
// option allows it. The first mention of an option wins, also against later
// "others" and ranges. Entries keep their value as text; the caller converts
// it. The reader writes no messages: problems stay in the entries' results.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Option_Lists {

enum class Option_Kind { UNSPECIFIED, BOOLEAN_VALUED, INTEGER_VALUED, FLOAT_VALUED, LITERAL };

enum class Option_Token { ARROW, BAR, DOTS, TILDE, SEPARATOR, END_STRING, OTHER };

enum class Option_Parse_Result {
  OK,
  AMBIGUOUS_NAME,
  UNDEFINED_NAME,
  UNDEFINED_ID,
  LITERAL_HAS_VALUE,
  MISSING_NAME,
  HAS_NO_VALUE,
  TILDED_VALUE,
  TILDED_LITERAL,
  MALFORMED_BOOLEAN,
  MALFORMED_INTEGER,
  MALFORMED_FLOAT,
  MALFORMED_ENUMERATION,
  AMBIGUOUS_ENUMERATION,
  UNDEFINED_ENUMERATION,
  MALFORMED_GENERIC_VALUE
};

// One option of a table. Options are numbered from 1 in table order (their
// position in the caller's enumeration); 0 stands for no option.
struct Option_Descriptor {
  std::string Name;  // upper case
  Option_Kind Kind = Option_Kind::UNSPECIFIED;
  std::optional<std::string> Default;
  bool Allow_Abbreviation = true;
};

using Option_Table = std::vector<Option_Descriptor>;

struct Option_Entry {
  int Option = 0;  // 0 when the name did not resolve
  std::optional<std::string> Value;  // the value as written (brackets and escapes kept)
  Option_Kind Kind = Option_Kind::UNSPECIFIED;
  Option_Parse_Result Result = Option_Parse_Result::OK;
};

class Option_List {
 public:
  bool Done() const { return Cursor_ >= Entries_.size(); }
  void Next() { ++Cursor_; }
  void Reset() { Cursor_ = 0; }
  // The option of the entry at the cursor; 0 when its name did not resolve.
  int Current_Option() const;
  // The value of the entry at the cursor (Option 0) or of the first entry
  // for Option; Default when that entry has no value or there is none. An
  // opening "(" is removed (and then a closing ")" too) and every backslash
  // escape is replaced by the escaped character.
  std::string Value_Text(int Option, std::string_view Default) const;
  // No entry has a result other than OK.
  bool Ok() const { return Ok_; }
  const std::vector<Option_Entry>& Entries() const { return Entries_; }

 private:
  friend Option_List Parse(const Option_Table& Table, std::string_view Text);
  std::vector<Option_Entry> Entries_;
  std::size_t Cursor_ = 0;
  bool Ok_ = true;
};

// Reads Text over Table. A bracket that is never closed or a backslash at the
// very end of the text raises CONSTRAINT_ERROR (the parse failure).
Option_List Parse(const Option_Table& Table, std::string_view Text);

// The value text of an entry as Value_Text gives it.
std::string Unescaped_Value(std::string_view Raw);

// Text read as a numeric literal of the language: optional sign, digits with
// single underscores between them, an optional fraction and exponent, or a
// based literal (16#FF.8#E1); blanks around it allowed. Anything else, and a
// value beyond the 64-bit floating-point range, raises DATA_ERROR.
double Float_Value(std::string_view Text);

}  // namespace Option_Lists
