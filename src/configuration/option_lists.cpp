/*
 * Reads option texts such as "A | B => 5, ~C" against a table of options and turns them into a
 * list of entries, each with a value or an error result. Parse drives a Scanner over the text;
 * Parse_Entry gathers the choices and the value between two separators, Lookup finds the options
 * by name, and Make_Entry checks the value against the option's kind. Values are stored as
 * written, with brackets and backslashes, and are unescaped when they are checked or asked for.
 * Errors in names and values become entries, while an unclosed bracket or a final backslash in a
 * value raises Constraint_Error out of Parse.
 */
#include "configuration/option_lists.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "support/ada_attributes.h"
#include "support/exception_utilities.h"
#include "support/string_utilities.h"

namespace Option_Lists {

namespace {

using Language_Exceptions::Constraint_Error;
using Language_Exceptions::Data_Error;

std::string Upper(std::string_view Text) {
  std::string Result(Text);
  String_Utilities::Upper_Case_In_Place(Result);
  return Result;
}

bool Begins_With_Ignoring_Case(std::string_view Text, std::string_view Prefix) {
  // Only the front of Text is compared, so longer text that begins with Prefix also passes.
  return Text.size() >= Prefix.size() &&
         String_Utilities::Equal(Text.substr(0, Prefix.size()), Prefix, true);
}

bool Is_Boolean_Text(std::string_view Text) {
  return Begins_With_Ignoring_Case(Text, "True") || Begins_With_Ignoring_Case(Text, "False");
}

// The scanner keeps the current token: its kind and where it starts and ends.
class Scanner {
 public:
  // The first token is scanned at once, so Token is valid from the start.
  explicit Scanner(std::string_view Text) : Text_(Text) { Scan(); }

  Option_Token Token() const { return Token_; }
  // Moves past the current token.
  void Advance() {
    // An OTHER token has no length, so Advance would stay on it for good. Such a token has to be
    // consumed by Word or Value instead.
    Position_ = End_;
    Scan();
  }

  // The word at the current OTHER token; the next token follows it.
  std::string Word() {
    // Scan gives OTHER only for a character that does not end a word, so at least one character is
    // taken and callers that loop over words make progress.
    std::size_t I = Start_;
    while (I < Text_.size() && !Ends_Word(I)) ++I;
    std::string Result(Text_.substr(Start_, I - Start_));
    Position_ = I;
    Scan();
    return Result;
  }

  // The value that starts at the current token (after an arrow), as written.
  std::string Value() {
    // The separator is not consumed, so it still closes the entry: "A=>,B" gives A an empty value
    // and goes on with B.
    if (Token_ == Option_Token::SEPARATOR || Token_ == Option_Token::END_STRING) return "";
    const char First = Text_[Start_];
    std::size_t I = Start_;
    std::string Result;
    if (First == '(' || First == '[' || First == '{') {
      // Depth counts the brackets opened inside the first one, whatever their kind. Separators
      // within them are plain text, so "(a,(b;c))" is one value; a backslash hides the next
      // character from the count.
      int Depth = 0;
      ++I;
      for (;;) {
        if (I >= Text_.size()) throw Constraint_Error("option list: bracket not closed");
        const char C = Text_[I];
        if (C == '\\') {
          if (I + 1 >= Text_.size()) throw Constraint_Error("option list: backslash at end");
          I += 2;
          continue;
        }
        if (C == '(' || C == '[' || C == '{') {
          ++Depth;
        } else if (C == ')' || C == ']' || C == '}') {
          if (Depth == 0) break;
          --Depth;
        }
        ++I;
      }
      ++I;  // the closing bracket belongs to the value
      Result = Text_.substr(Start_, I - Start_);
    } else {
      // Trailing blanks are not part of the value, but an escaped blank is.
      std::size_t Last = I;
      while (I < Text_.size() && Text_[I] != ',' && Text_[I] != ';' && Text_[I] != '\n') {
        bool Escaped = false;
        if (Text_[I] == '\\') {
          if (I + 1 >= Text_.size()) throw Constraint_Error("option list: backslash at end");
          ++I;
          Escaped = true;
        }
        ++I;
        // Last marks the end of the text to keep and moves on at each character that is not a
        // plain blank. For "a\, b  ;" it ends after the "b", so the value is "a\, b": the inner
        // blank stays and the two trailing ones go.
        if (Escaped || Text_[I - 1] != ' ') Last = I;
      }
      Result = Text_.substr(Start_, Last - Start_);
    }
    Position_ = I;
    Scan();
    return Result;
  }

 private:
  // A single ":" or "." does not end a word; only ":=" and ".." do. "A.B" is one word, while
  // "A..B" is a range of two.
  bool Ends_Word(std::size_t I) const {
    const char C = Text_[I];
    if (C == '=' || C == ';' || C == ',' || C == ' ' || C == '\n' || C == '|') return true;
    if (I + 1 < Text_.size()) {
      if (C == ':' && Text_[I + 1] == '=') return true;
      if (C == '.' && Text_[I + 1] == '.') return true;
    }
    return false;
  }

  void Scan() {
    while (Position_ < Text_.size() && Text_[Position_] == ' ') ++Position_;
    Start_ = Position_;
    // One character is the default length of a token; the two-character tokens and the end of the
    // text set their own end below.
    End_ = Position_ + 1;
    if (Position_ >= Text_.size()) {
      Token_ = Option_Token::END_STRING;
      End_ = Position_;
      return;
    }
    const char C = Text_[Position_];
    const char Following = Position_ + 1 < Text_.size() ? Text_[Position_ + 1] : '\0';
    switch (C) {
      case '=':
        Token_ = Option_Token::ARROW;
        // "=" alone and "=>" are both arrows, as is ":=" below.
        if (Following == '>') End_ = Position_ + 2;
        return;
      case ':':
        if (Following == '=') {
          Token_ = Option_Token::ARROW;
          End_ = Position_ + 2;
          return;
        }
        break;
      case '|':
        Token_ = Option_Token::BAR;
        return;
      case '.':
        if (Following == '.') {
          Token_ = Option_Token::DOTS;
          End_ = Position_ + 2;
          return;
        }
        break;
      case '~':
        Token_ = Option_Token::TILDE;
        return;
      case ',':
      case ';':
      case '\n':
        Token_ = Option_Token::SEPARATOR;
        return;
      default:
        break;
    }
    Token_ = Option_Token::OTHER;
    End_ = Position_;  // an OTHER token is the start of a word or value
  }

  std::string_view Text_;
  std::size_t Position_ = 0;
  std::size_t Start_ = 0;
  std::size_t End_ = 0;
  Option_Token Token_ = Option_Token::END_STRING;
};

// A choice resolved to one option, or an error for a name.
struct Choice {
  int Option = 0;
  Option_Parse_Result Result = Option_Parse_Result::OK;
};

// Table positions are turned into option numbers that start at 1, which leaves 0 free to mean no
// option.
Choice Lookup(const Option_Table& Table, std::string_view Word) {
  const std::string Name = Upper(Word);
  int Candidate = 0;
  int Candidates = 0;
  for (std::size_t I = 0; I < Table.size(); ++I) {
    const Option_Descriptor& D = Table[I];
    // An exact name wins at once, even when it also begins other names. With SHOW and SHOW_ALL in
    // the table, both open to abbreviation, "show" finds the first while "sho" is ambiguous.
    if (D.Name == Name) return {static_cast<int>(I) + 1, Option_Parse_Result::OK};
    if (D.Allow_Abbreviation && D.Name.compare(0, Name.size(), Name) == 0) {
      ++Candidates;
      Candidate = static_cast<int>(I) + 1;
    }
  }
  if (Candidates == 1) return {Candidate, Option_Parse_Result::OK};
  if (Candidates > 1) return {0, Option_Parse_Result::AMBIGUOUS_NAME};
  return {0, Option_Parse_Result::UNDEFINED_NAME};
}

void Parse_Choice(const Option_Table& Table, Scanner& S, std::vector<Choice>& Choices) {
  if (S.Token() != Option_Token::OTHER) {
    // The token is left where it is; Parse_Entry skips on to the next separator.
    Choices.push_back({0, Option_Parse_Result::MISSING_NAME});
    return;
  }
  const std::string First_Word = S.Word();
  if (Upper(First_Word) == "OTHERS") {
    // "others" stands for the whole table. Options that already have a good entry keep it, because
    // Add_Entry drops the later one.
    for (std::size_t I = 0; I < Table.size(); ++I) Choices.push_back({static_cast<int>(I) + 1});
    return;
  }
  const Choice First = Lookup(Table, First_Word);
  if (S.Token() != Option_Token::DOTS) {
    Choices.push_back(First);
    return;
  }
  S.Advance();
  // This result stands when no word follows the dots, as in "A..".
  Choice Last{0, Option_Parse_Result::MISSING_NAME};
  if (S.Token() == Option_Token::OTHER) Last = Lookup(Table, S.Word());
  if (First.Result != Option_Parse_Result::OK) Choices.push_back(First);
  if (Last.Result != Option_Parse_Result::OK) Choices.push_back(Last);
  if (First.Result == Option_Parse_Result::OK && Last.Result == Option_Parse_Result::OK) {
    // A range follows table order and includes both ends: with options 2 and 4 as its ends it adds
    // 2, 3 and 4. When the first end lies after the last, nothing is added.
    for (int O = First.Option; O <= Last.Option; ++O) Choices.push_back({O});
  }
}

bool Reads_As_Integer(std::string_view Text) {
  try {
    (void)Ada_Attributes::Integer_Value(Text);
    return true;
  } catch (const Exception_Utilities::Ada_Exception&) {
    return false;
  }
}

bool Reads_As_Float(std::string_view Text) {
  try {
    (void)Float_Value(Text);
    return true;
  } catch (const Exception_Utilities::Ada_Exception&) {
    return false;
  }
}

// The entry of one resolved option with the entry's sign and value.
Option_Entry Make_Entry(const Option_Table& Table, int Option, bool Tilded,
                        const std::optional<std::string>& Value) {
  const Option_Descriptor& D = Table[static_cast<std::size_t>(Option - 1)];
  Option_Entry E;
  E.Option = Option;
  E.Kind = D.Kind;
  if (Value) {
    // A tilde negates an option that is named alone, so it cannot be combined with a written
    // value.
    if (Tilded) {
      E.Result = Option_Parse_Result::TILDED_VALUE;
      return E;
    }
    std::optional<std::string> Given = Value;
    // "<>" asks for the default text of the option, which then passes the same checks as a written
    // value.
    if (*Value == "<>") Given = D.Default;
    if (!Given) return E;  // "<>" for an option without default text: no value
    if (D.Kind == Option_Kind::LITERAL) {
      E.Result = Option_Parse_Result::LITERAL_HAS_VALUE;
      return E;
    }
    // Set before the checks, so an entry with a malformed value still carries the text that was
    // given. The raw form is kept because Value_Text unescapes it later; doing so here as well
    // would remove backslashes twice.
    E.Value = Given;
    const std::string Text = Unescaped_Value(*Given);
    switch (D.Kind) {
      case Option_Kind::BOOLEAN_VALUED:
        if (!Is_Boolean_Text(Text)) E.Result = Option_Parse_Result::MALFORMED_BOOLEAN;
        break;
      case Option_Kind::INTEGER_VALUED:
        if (!Reads_As_Integer(Text)) E.Result = Option_Parse_Result::MALFORMED_INTEGER;
        break;
      case Option_Kind::FLOAT_VALUED:
        if (!Reads_As_Float(Text)) E.Result = Option_Parse_Result::MALFORMED_FLOAT;
        break;
      // The remaining kinds take any text.
      default:
        break;
    }
    return E;
  }
  if (D.Kind == Option_Kind::LITERAL) {
    if (Tilded) {
      E.Result = Option_Parse_Result::TILDED_LITERAL;
    } else {
      // A literal that is named alone has its own table name as its value.
      E.Value = D.Name;
    }
  } else if (D.Kind == Option_Kind::BOOLEAN_VALUED || (D.Default && Is_Boolean_Text(*D.Default))) {
    // Options that are boolean by kind or by their default text can be named alone: "X" means True
    // and "~X" means False.
    E.Value = Tilded ? "False" : "True";
  } else {
    E.Result = Option_Parse_Result::HAS_NO_VALUE;
  }
  return E;
}

// The first good entry for an option wins, so "A=>1, A=>2" keeps 1. Entries with an error are all
// kept, to let each one be reported.
void Add_Entry(std::vector<Option_Entry>& Entries, Option_Entry E) {
  if (E.Result == Option_Parse_Result::OK) {
    for (const Option_Entry& Existing : Entries) {
      if (Existing.Option == E.Option && Existing.Result == Option_Parse_Result::OK) return;
    }
  }
  Entries.push_back(std::move(E));
}

void Parse_Entry(const Option_Table& Table, Scanner& S, std::vector<Option_Entry>& Entries) {
  bool Tilded = false;
  while (S.Token() == Option_Token::TILDE) {
    // Each tilde turns the sign over, so "~~A" means the same as "A".
    Tilded = !Tilded;
    S.Advance();
  }
  std::vector<Choice> Choices;
  for (;;) {
    // The choices are gathered before the value is read, since in "A | B => 5" the value belongs
    // to both.
    Parse_Choice(Table, S, Choices);
    if (S.Token() != Option_Token::BAR) break;
    S.Advance();
  }
  std::optional<std::string> Value;
  if (S.Token() == Option_Token::ARROW) {
    S.Advance();
    Value = S.Value();
  }
  // Whatever else stands before the next separator is not part of an entry.
  while (S.Token() != Option_Token::SEPARATOR && S.Token() != Option_Token::END_STRING) {
    if (S.Token() == Option_Token::OTHER) {
      (void)S.Word();
    } else {
      S.Advance();
    }
  }
  for (const Choice& C : Choices) {
    if (C.Result != Option_Parse_Result::OK) {
      Option_Entry E;
      E.Result = C.Result;
      // Added directly, because a choice that found no option has no table row for Make_Entry to
      // use.
      Entries.push_back(E);
      continue;
    }
    Add_Entry(Entries, Make_Entry(Table, C.Option, Tilded, Value));
  }
}

}  // namespace

// Option numbers start at 1, so 0 can only mean that the cursor is past the end.
int Option_List::Current_Option() const { return Done() ? 0 : Entries_[Cursor_].Option; }

// Option 0 asks for the entry at the cursor; any other number finds the first entry of that
// option, wherever the cursor stands.
std::string Option_List::Value_Text(int Option, std::string_view Default) const {
  const Option_Entry* Found = nullptr;
  if (Option == 0) {
    if (!Done()) Found = &Entries_[Cursor_];
  } else {
    for (const Option_Entry& E : Entries_) {
      if (E.Option == Option) {
        Found = &E;
        break;
      }
    }
  }
  // Default is returned as passed, without unescaping.
  if (Found == nullptr || !Found->Value) return std::string(Default);
  return Unescaped_Value(*Found->Value);
}

Option_List Parse(const Option_Table& Table, std::string_view Text) {
  Option_List List;
  Scanner S(Text);
  std::vector<Option_Entry> Entries;
  for (;;) {
    // Parse_Entry stops at a separator or at the end, so each round moves forward. Empty entries,
    // as in "A,,B", are passed over by the loop below.
    if (S.Token() != Option_Token::SEPARATOR && S.Token() != Option_Token::END_STRING) {
      Parse_Entry(Table, S, Entries);
    }
    while (S.Token() == Option_Token::SEPARATOR) S.Advance();
    if (S.Token() == Option_Token::END_STRING) break;
  }
  for (Option_Entry& E : Entries) {
    // Drops entries that are correct but have no value, such as "<>" for an option without a
    // default, so that Value_Text falls back to its caller's default.
    if (!E.Value && E.Result == Option_Parse_Result::OK) continue;
    if (E.Result != Option_Parse_Result::OK) List.Ok_ = false;
    List.Entries_.push_back(std::move(E));
  }
  return List;
}

std::string Unescaped_Value(std::string_view Raw) {
  // Only round brackets are taken off; a value in "[" or "{" keeps them. A value that begins with
  // an escaped "(" starts with the backslash and is not affected.
  if (!Raw.empty() && Raw.front() == '(') {
    Raw.remove_prefix(1);
    if (!Raw.empty() && Raw.back() == ')') Raw.remove_suffix(1);
  }
  std::string Result;
  Result.reserve(Raw.size());
  for (std::size_t I = 0; I < Raw.size(); ++I) {
    // The character after a backslash is taken literally, so "a\\b" gives "a\b". A backslash that
    // ends the text has nothing to escape and is kept.
    if (Raw[I] == '\\' && I + 1 < Raw.size()) ++I;
    Result += Raw[I];
  }
  return Result;
}

namespace {

int Digit_Value(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  // Larger than any base in use, so Numeral stops at a character that is no digit.
  return 99;
}

// Reads one numeric literal from front to back, with Position_ as the only state that changes.
// Each part leaves Position_ just after what it took, and blanks are accepted only around the
// whole literal.
class Literal_Reader {
 public:
  explicit Literal_Reader(std::string_view Text) : Text_(Text) {}

  double Read() {
    Skip_Blanks();
    bool Negative = false;
    if (Peek() == '-' || Peek() == '+') {
      Negative = Peek() == '-';
      ++Position_;
    }
    const std::string Integral = Numeral(10);
    double Value = 0.0;
    if (Peek() == '#' || Peek() == ':') {
      const char Mark = Peek();
      const long Base = std::strtol(Integral.c_str(), nullptr, 10);
      // Bases run from 2 to 16, so more than two digits are refused; this also covers a number too
      // long for strtol.
      if (Integral.size() > 2 || Base < 2 || Base > 16) Fail();
      ++Position_;
      const std::string Whole = Numeral(static_cast<int>(Base));
      std::string Fraction;
      if (Peek() == '.') {
        ++Position_;
        Fraction = Numeral(static_cast<int>(Base));
      }
      // The closing mark must be the same character as the opening one, so "16#FF:" fails.
      if (Peek() != Mark) Fail();
      ++Position_;
      long double Mantissa = 0.0L;
      for (char C : Whole) Mantissa = Mantissa * Base + Digit_Value(C);
      long double Scale = 1.0L;
      // Each fraction digit weighs one base step less than the one before. "2#1.1#E2" gives 1 +
      // 0.5 = 1.5, and the exponent, which is a power of the base, makes it 1.5 * 4 = 6.
      for (char C : Fraction) {
        Scale /= Base;
        Mantissa += Digit_Value(C) * Scale;
      }
      const long Exponent = Exponent_Part();
      // Zero is handled apart, because a large exponent can make the power infinite and zero times
      // infinity is not a number.
      Value = Mantissa == 0.0L ? 0.0
                               : static_cast<double>(Mantissa * std::pow(static_cast<long double>(Base), Exponent));
    } else {
      // The text for strtod is rebuilt from checked digits, so forms that strtod accepts by
      // itself, such as "inf" or "0x10", cannot reach it.
      std::string Decimal = Integral;
      if (Peek() == '.') {
        ++Position_;
        Decimal += '.';
        Decimal += Numeral(10);
      }
      const long Exponent = Exponent_Part();
      Decimal += 'e';
      Decimal += std::to_string(Exponent);
      errno = 0;
      Value = std::strtod(Decimal.c_str(), nullptr);
      // ERANGE is also set for values too small to represent; those are accepted, and only an
      // overflow to infinity fails.
      if (errno == ERANGE && std::isinf(Value)) Fail();
    }
    Skip_Blanks();
    // Text left over after the literal is an error, as in "1.5x", and so is a based literal whose
    // value became infinite.
    if (Position_ != Text_.size() || !std::isfinite(Value)) Fail();
    return Negative ? -Value : Value;
  }

 private:
  [[noreturn]] void Fail() const {
    throw Language_Exceptions::Data_Error("not a numeric literal: \"" + std::string(Text_) + "\"");
  }
  char Peek() const { return Position_ < Text_.size() ? Text_[Position_] : '\0'; }
  void Skip_Blanks() {
    while (Position_ < Text_.size() && Text_[Position_] == ' ') ++Position_;
  }
  // digit {[_] digit} in Base, without the underscores.
  std::string Numeral(int Base) {
    std::string Digits;
    // True at the start and after an underscore. It refuses an empty numeral and leading, doubled
    // or trailing underscores: "1_000" gives "1000", while "_1", "1__0" and "1_" fail.
    bool Need_Digit = true;
    while (Position_ < Text_.size()) {
      const char C = Text_[Position_];
      if (C == '_') {
        if (Need_Digit) Fail();
        Need_Digit = true;
      } else if (Digit_Value(C) < Base) {
        Digits += C;
        Need_Digit = false;
      } else {
        break;
      }
      ++Position_;
    }
    if (Need_Digit) Fail();
    return Digits;
  }
  // [E [+|-] numeral], kept within a range that no finite value needs.
  long Exponent_Part() {
    if (Peek() != 'E' && Peek() != 'e') return 0;
    ++Position_;
    bool Negative = false;
    if (Peek() == '+' || Peek() == '-') {
      Negative = Peek() == '-';
      ++Position_;
    }
    const std::string Digits = Numeral(10);
    long Value = 0;
    for (char C : Digits) {
      Value = Value * 10 + (C - '0');
      // Capping at each digit keeps Value from overflowing however long the exponent is:
      // "1E999999" is read with the exponent 100000 and still fails as infinite.
      if (Value > 100000) Value = 100000;
    }
    return Negative ? -Value : Value;
  }

  std::string_view Text_;
  std::size_t Position_ = 0;
};

}  // namespace

double Float_Value(std::string_view Text) { return Literal_Reader(Text).Read(); }

}  // namespace Option_Lists
