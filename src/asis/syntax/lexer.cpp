/*
 * Splits the text of a tree into tokens and source lines, which it stores back in the tree. Scan
 * checks the size and runs a Scanner, whose loop calls Scan_One until the text is used up and then
 * adds an End_Of_File token. Scan_One picks a routine by the first byte; the routine looks ahead
 * with a local index and hands the end of the token to Emit, which alone adds the other tokens and
 * moves the position past them. Blanks and comments leave no token. An error throws Syntax_Error,
 * leaving the tokens and lines gathered so far in the tree.
 */
#include "asis/syntax/lexer.h"

#include <array>
#include <cstring>

namespace Asis::Syntax {

namespace {

// A word counts as reserved from the version in since onwards; for older versions it is an
// ordinary identifier.
struct Reserved {
  std::string_view word;
  Token_Kind kind;
  Language_Version since;
};

// Words must be in lower case, because lookup folds the source word before comparing. The index of
// a row is kept in a std::uint8_t, so the table can't grow past 256 rows.
constexpr Reserved Reserved_Words[] = {
    {"abort", Token_Kind::Abort, Language_Version::ADA_83},
    {"abs", Token_Kind::Abs, Language_Version::ADA_83},
    {"abstract", Token_Kind::Abstract, Language_Version::ADA_95},
    {"accept", Token_Kind::Accept, Language_Version::ADA_83},
    {"access", Token_Kind::Access, Language_Version::ADA_83},
    {"aliased", Token_Kind::Aliased, Language_Version::ADA_95},
    {"all", Token_Kind::All, Language_Version::ADA_83},
    {"and", Token_Kind::And, Language_Version::ADA_83},
    {"array", Token_Kind::Array, Language_Version::ADA_83},
    {"at", Token_Kind::At, Language_Version::ADA_83},
    {"begin", Token_Kind::Begin, Language_Version::ADA_83},
    {"body", Token_Kind::Body, Language_Version::ADA_83},
    {"case", Token_Kind::Case, Language_Version::ADA_83},
    {"constant", Token_Kind::Constant, Language_Version::ADA_83},
    {"declare", Token_Kind::Declare, Language_Version::ADA_83},
    {"delay", Token_Kind::Delay, Language_Version::ADA_83},
    {"delta", Token_Kind::Delta, Language_Version::ADA_83},
    {"digits", Token_Kind::Digits, Language_Version::ADA_83},
    {"do", Token_Kind::Do, Language_Version::ADA_83},
    {"else", Token_Kind::Else, Language_Version::ADA_83},
    {"elsif", Token_Kind::Elsif, Language_Version::ADA_83},
    {"end", Token_Kind::End, Language_Version::ADA_83},
    {"entry", Token_Kind::Entry, Language_Version::ADA_83},
    {"exception", Token_Kind::Exception, Language_Version::ADA_83},
    {"exit", Token_Kind::Exit, Language_Version::ADA_83},
    {"for", Token_Kind::For, Language_Version::ADA_83},
    {"function", Token_Kind::Function, Language_Version::ADA_83},
    {"generic", Token_Kind::Generic, Language_Version::ADA_83},
    {"goto", Token_Kind::Goto, Language_Version::ADA_83},
    {"if", Token_Kind::If, Language_Version::ADA_83},
    {"in", Token_Kind::In, Language_Version::ADA_83},
    {"interface", Token_Kind::Interface, Language_Version::ADA_2005},
    {"is", Token_Kind::Is, Language_Version::ADA_83},
    {"limited", Token_Kind::Limited, Language_Version::ADA_83},
    {"loop", Token_Kind::Loop, Language_Version::ADA_83},
    {"mod", Token_Kind::Mod, Language_Version::ADA_83},
    {"new", Token_Kind::New, Language_Version::ADA_83},
    {"not", Token_Kind::Not, Language_Version::ADA_83},
    {"null", Token_Kind::Null, Language_Version::ADA_83},
    {"of", Token_Kind::Of, Language_Version::ADA_83},
    {"or", Token_Kind::Or, Language_Version::ADA_83},
    {"others", Token_Kind::Others, Language_Version::ADA_83},
    {"out", Token_Kind::Out, Language_Version::ADA_83},
    {"overriding", Token_Kind::Overriding, Language_Version::ADA_2005},
    {"package", Token_Kind::Package, Language_Version::ADA_83},
    {"pragma", Token_Kind::Pragma, Language_Version::ADA_83},
    {"private", Token_Kind::Private, Language_Version::ADA_83},
    {"procedure", Token_Kind::Procedure, Language_Version::ADA_83},
    {"protected", Token_Kind::Protected, Language_Version::ADA_95},
    {"raise", Token_Kind::Raise, Language_Version::ADA_83},
    {"range", Token_Kind::Range, Language_Version::ADA_83},
    {"record", Token_Kind::Record, Language_Version::ADA_83},
    {"rem", Token_Kind::Rem, Language_Version::ADA_83},
    {"renames", Token_Kind::Renames, Language_Version::ADA_83},
    {"requeue", Token_Kind::Requeue, Language_Version::ADA_95},
    {"return", Token_Kind::Return, Language_Version::ADA_83},
    {"reverse", Token_Kind::Reverse, Language_Version::ADA_83},
    {"select", Token_Kind::Select, Language_Version::ADA_83},
    {"separate", Token_Kind::Separate, Language_Version::ADA_83},
    {"some", Token_Kind::Some, Language_Version::ADA_2012},
    {"subtype", Token_Kind::Subtype, Language_Version::ADA_83},
    {"synchronized", Token_Kind::Synchronized, Language_Version::ADA_2005},
    {"tagged", Token_Kind::Tagged, Language_Version::ADA_95},
    {"task", Token_Kind::Task, Language_Version::ADA_83},
    {"terminate", Token_Kind::Terminate, Language_Version::ADA_83},
    {"then", Token_Kind::Then, Language_Version::ADA_83},
    {"type", Token_Kind::Type, Language_Version::ADA_83},
    {"until", Token_Kind::Until, Language_Version::ADA_95},
    {"use", Token_Kind::Use, Language_Version::ADA_83},
    {"when", Token_Kind::When, Language_Version::ADA_83},
    {"while", Token_Kind::While, Language_Version::ADA_83},
    {"with", Token_Kind::With, Language_Version::ADA_83},
    {"xor", Token_Kind::Xor, Language_Version::ADA_83},
};

// Reserved words by (length, first letter): a handful of candidates each.
struct Reserved_Table {
  // The key is length * 26 plus the letter's distance from 'a': "abs" gives 3 * 26 + 0 = 78,
  // shared with "all" and "and". Lengths up to 12 ("synchronized") fit the 13 * 26 keys. A key has
  // room for four words, so a new word must not be the fifth with its length and first letter.
  std::array<std::array<std::uint8_t, 4>, 13 * 26> slots{};
  std::array<std::uint8_t, 13 * 26> counts{};
  Reserved_Table() {
    for (std::size_t i = 0; i < std::size(Reserved_Words); ++i) {
      const auto& w = Reserved_Words[i];
      std::size_t key = w.word.size() * 26 + static_cast<std::size_t>(w.word[0] - 'a');
      slots[key][counts[key]++] = static_cast<std::uint8_t>(i);
    }
  }
};
const Reserved_Table reserved_table;

bool Is_Letter(unsigned char c, bool utf8) {
  // Setting bit 0x20 folds capitals onto small letters without letting neighbours in: '[' becomes
  // '{', which lies after 'z'.
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
  if (c < 0x80) return false;
  // In UTF-8 text the bytes of a multibyte character all pass as letters, so such a character
  // stays whole inside an identifier without being decoded.
  if (utf8) return true;
  // Latin-1 letters: the accented capitals and small letters, except the
  // multiplication and division signs, and the three letter-like symbols.
  return (c >= 0xC0 && c != 0xD7 && c != 0xF7) || c == 0xAA || c == 0xB5 || c == 0xBA;
}

bool Is_Digit(unsigned char c) { return c >= '0' && c <= '9'; }

bool Is_Extended_Digit(unsigned char c) {
  return Is_Digit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}

// Holds the state of one scan. The position, line and column describe the next unread byte and
// must move together, which is why routines go through Advance_To or Start_Line. The text is a
// view into the tree, so the tree's text must not change during the scan.
class Scanner {
 public:
  explicit Scanner(Tree& tree) : tree_(tree), text_(tree.text) {}

  void Run() {
    if (text_.size() >= 3 && static_cast<unsigned char>(text_[0]) == 0xEF &&
        static_cast<unsigned char>(text_[1]) == 0xBB && static_cast<unsigned char>(text_[2]) == 0xBF) {
      // A byte order mark switches the tree to UTF-8. Without one the flag keeps the value the
      // caller gave it.
      tree_.utf8 = true;
      pos_ = 3;
    }
    tree_.lines.clear();
    tree_.tokens.clear();
    tree_.tokens.reserve(text_.size() / 5 + 16);
    tree_.lines.reserve(text_.size() / 30 + 16);
    // Starts after the byte order mark, if there is one, so the first line has offset 3 and its
    // first character is still in column 1.
    Start_Line(pos_);
    while (pos_ < text_.size()) Scan_One();
    // A text that ends with a line terminator has no empty last line.
    if (pos_ > line_start_ || tree_.lines.empty()) End_Line();
    // The token list ends with this token even for an empty text. Its offset is the text size, one
    // past the last byte.
    Token eof{};
    eof.kind = Token_Kind::End_Of_File;
    eof.offset = static_cast<std::uint32_t>(text_.size());
    tree_.tokens.push_back(eof);
  }

 private:
  Tree& tree_;
  std::string_view text_;
  std::size_t pos_ = 0;
  std::uint32_t line_ = 1;
  std::uint32_t col_ = 1;
  std::uint32_t gcol_ = 1;
  std::size_t line_start_ = 0;
  // Offset of the current line's comment, or -1 when it has none.
  std::int32_t line_comment_ = -1;

  // The routines look ahead without moving the position, so the error is reported at the start of
  // the token. A string without its closing quote is reported at its opening quote.
  [[noreturn]] void Fail(const std::string& message) {
    throw Syntax_Error(tree_.file_name, static_cast<int>(line_), static_cast<int>(col_), message);
  }

  // Gives 0 past the end, so callers can look ahead without checking bounds: 0 is not a digit, a
  // letter or a delimiter. A NUL byte in the text also gives 0.
  unsigned char At(std::size_t p) const { return p < text_.size() ? static_cast<unsigned char>(text_[p]) : 0; }

  // Leaves line_ alone; whoever passes a line terminator must count the line.
  void Start_Line(std::size_t offset) {
    line_start_ = offset;
    line_comment_ = -1;
    col_ = 1;
    gcol_ = 1;
  }

  // Records the line from its start up to pos_, so it must be called before pos_ moves over the
  // terminator.
  void End_Line() {
    Source_Line l;
    l.offset = static_cast<std::uint32_t>(line_start_);
    l.comment = line_comment_;
    const std::string_view line = text_.substr(line_start_, pos_ - line_start_);
    // On a plain line each byte takes one column. A tab rules that out, and so does a non-ASCII
    // byte in UTF-8 text, where several bytes can form one character.
    bool plain = line.find('\t') == std::string_view::npos;
    if (plain && tree_.utf8) {
      for (unsigned char c : line) {
        if (c >= 0x80) {
          plain = false;
          break;
        }
      }
    }
    l.plain = plain;
    tree_.lines.push_back(l);
  }

  // Moves over bytes [pos_, to) that lie on the current line.
  void Advance_To(std::size_t to) {
    for (; pos_ < to; ++pos_) {
      unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (c == '\t') {
        ++col_;
        gcol_ = ((gcol_ - 1) / 8 + 1) * 8 + 1;
      } else if (!(tree_.utf8 && (c & 0xC0) == 0x80)) {
        // UTF-8 continuation bytes (binary 10xxxxxx) don't reach this point, so a two-byte letter
        // counts as one column.
        ++col_;
        ++gcol_;
      }
    }
  }

  // The end is exclusive. The offset and length are taken from pos_ before Advance_To moves it.
  void Emit(Token_Kind kind, std::size_t end) {
    Token t;
    t.kind = kind;
    t.offset = static_cast<std::uint32_t>(pos_);
    // Checked on the full-width difference, before the length is narrowed to 32 bits.
    if (end - pos_ > Max_Token_Length) Fail("token too long");
    t.length = static_cast<std::uint32_t>(end - pos_);
    Advance_To(end);
    tree_.tokens.push_back(t);
  }

  // End_Of_File stands for "no token yet" at the start of the text.
  Token_Kind Previous_Kind() const {
    return tree_.tokens.empty() ? Token_Kind::End_Of_File : tree_.tokens.back().kind;
  }

  // Each call must consume at least one byte or throw, since the loop in Run relies on that to
  // finish.
  void Scan_One() {
    unsigned char c = static_cast<unsigned char>(text_[pos_]);
    switch (c) {
      case '\n':
        End_Line();
        ++pos_;
        ++line_;
        Start_Line(pos_);
        return;
      case '\r':
        if (At(pos_ + 1) == '\n') {
          // CR LF: the CR stays in the line's text, the LF ends the line.
          Advance_To(pos_ + 1);
          return;
        }
        // A CR without an LF after it ends the line by itself.
        End_Line();
        ++pos_;
        ++line_;
        Start_Line(pos_);
        return;
      case ' ':
      case '\t':
      case '\f':
      case '\v':
        Advance_To(pos_ + 1);
        return;
      case '-':
        if (At(pos_ + 1) == '-') {
          line_comment_ = static_cast<std::int32_t>(pos_);
          // The comment stops before the terminator, which the next call handles as the end of the
          // line. A comment reaches to that end, so a line has at most one.
          std::size_t e = pos_;
          while (e < text_.size() && text_[e] != '\n' && text_[e] != '\r') ++e;
          Advance_To(e);
          return;
        }
        Emit(Token_Kind::Minus, pos_ + 1);
        return;
      case '"':
      case '%':
        // Ada allows '%' in place of the quotation mark. The opening character is passed on
        // because the string must close with the same one.
        Scan_String(c);
        return;
      case '\'':
        Scan_Apostrophe();
        return;
      case '&': Emit(Token_Kind::Ampersand, pos_ + 1); return;
      case '(': Emit(Token_Kind::Left_Paren, pos_ + 1); return;
      case ')': Emit(Token_Kind::Right_Paren, pos_ + 1); return;
      case '[': Emit(Token_Kind::Left_Bracket, pos_ + 1); return;
      case ']': Emit(Token_Kind::Right_Bracket, pos_ + 1); return;
      case '@': Emit(Token_Kind::At_Sign, pos_ + 1); return;
      case '+': Emit(Token_Kind::Plus, pos_ + 1); return;
      case ',': Emit(Token_Kind::Comma, pos_ + 1); return;
      case ';': Emit(Token_Kind::Semicolon, pos_ + 1); return;
      case '|':
      // '!' is Ada's replacement for '|'; both give the same token, so later stages needn't tell
      // them apart.
      case '!': Emit(Token_Kind::Bar, pos_ + 1); return;
      case '*':
        // The longer symbol is tried first here and in the cases below; otherwise "**" would come
        // out as two Star tokens.
        if (At(pos_ + 1) == '*') Emit(Token_Kind::Double_Star, pos_ + 2);
        else Emit(Token_Kind::Star, pos_ + 1);
        return;
      case '.':
        if (At(pos_ + 1) == '.') Emit(Token_Kind::Double_Dot, pos_ + 2);
        else Emit(Token_Kind::Dot, pos_ + 1);
        return;
      case '/':
        if (At(pos_ + 1) == '=') Emit(Token_Kind::Not_Equal, pos_ + 2);
        else Emit(Token_Kind::Slash, pos_ + 1);
        return;
      case ':':
        if (At(pos_ + 1) == '=') Emit(Token_Kind::Assign, pos_ + 2);
        else Emit(Token_Kind::Colon, pos_ + 1);
        return;
      case '<':
        if (At(pos_ + 1) == '=') Emit(Token_Kind::Less_Equal, pos_ + 2);
        else if (At(pos_ + 1) == '<') Emit(Token_Kind::Left_Label, pos_ + 2);
        else if (At(pos_ + 1) == '>') Emit(Token_Kind::Box, pos_ + 2);
        else Emit(Token_Kind::Less, pos_ + 1);
        return;
      case '>':
        if (At(pos_ + 1) == '=') Emit(Token_Kind::Greater_Equal, pos_ + 2);
        else if (At(pos_ + 1) == '>') Emit(Token_Kind::Right_Label, pos_ + 2);
        else Emit(Token_Kind::Greater, pos_ + 1);
        return;
      case '=':
        if (At(pos_ + 1) == '>') Emit(Token_Kind::Arrow, pos_ + 2);
        else Emit(Token_Kind::Equal, pos_ + 1);
        return;
      default:
        break;
    }
    if (Is_Digit(c)) {
      Scan_Number();
    } else if (Is_Letter(c, tree_.utf8)) {
      Scan_Identifier();
    } else {
      // Reached by bytes such as '$' or '#', and by an underscore that doesn't join two parts of
      // an identifier.
      Fail("illegal character");
    }
  }

  void Scan_Identifier() {
    std::size_t e = pos_ + 1;
    for (;;) {
      unsigned char c = At(e);
      if (Is_Letter(c, tree_.utf8) || Is_Digit(c)) {
        // An underscore is taken only together with a letter or digit after it. "A_B" is one
        // identifier, but "A__B" stops after "A", and the next call rejects the underscore.
        ++e;
      } else if (c == '_' && (Is_Letter(At(e + 1), tree_.utf8) || Is_Digit(At(e + 1)))) {
        e += 2;
      } else {
        break;
      }
    }
    Emit(Keyword_Or_Identifier(text_.substr(pos_, e - pos_)), e);
  }

  Token_Kind Keyword_Or_Identifier(std::string_view word) const {
    // The limits are those of the shortest and longest reserved words. They keep the copy within
    // lower and the key within the table.
    if (word.size() < 2 || word.size() > 12) return Token_Kind::Identifier;
    char lower[12];
    for (std::size_t i = 0; i < word.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(word[i]);
      if (c >= 0x80) return Token_Kind::Identifier;
      lower[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    // Keeps the subtraction below from going negative and giving a key outside the table.
    if (lower[0] < 'a' || lower[0] > 'z') return Token_Kind::Identifier;
    std::size_t key = word.size() * 26 + static_cast<std::size_t>(lower[0] - 'a');
    for (std::uint8_t i = 0; i < reserved_table.counts[key]; ++i) {
      const Reserved& r = Reserved_Words[reserved_table.slots[key][i]];
      // Candidates under a key have the length of the word, so comparing that many bytes is enough
      // and stays within both.
      if (std::memcmp(r.word.data(), lower, word.size()) == 0) {
        // With Ada 95 as the version, "overriding" is an identifier, since it is reserved from Ada
        // 2005. The comparison needs the versions to be declared from oldest to newest.
        return r.since <= tree_.version ? r.kind : Token_Kind::Identifier;
      }
    }
    return Token_Kind::Identifier;
  }

  // numeric_literal: decimal or based, with '#' or ':' as base delimiter.
  void Scan_Number() {
    std::size_t e = pos_;
    bool real = false;
    // Moves e over a run of digits and fails if there is none. An underscore is taken only between
    // two digits: "1_000" is one run, while "1__0" stops after the 1.
    auto digits = [&](bool extended) {
      std::size_t start = e;
      for (;;) {
        unsigned char c = At(e);
        if (extended ? Is_Extended_Digit(c) : Is_Digit(c)) {
          ++e;
        } else if (c == '_' && e > start && (extended ? Is_Extended_Digit(At(e + 1)) : Is_Digit(At(e + 1)))) {
          ++e;
        } else {
          break;
        }
      }
      if (e == start) Fail("digit expected in numeric literal");
    };
    digits(false);
    unsigned char c = At(e);
    // For "16#FF#E1" the first run is "16", the second "FF", and the closing '#' must match the
    // opening one. As E is itself an extended digit, an exponent can only follow the closing
    // delimiter. The literal is an integer because it has no point.
    if ((c == '#' || c == ':') && Is_Extended_Digit(At(e + 1))) {
      unsigned char delimiter = c;
      ++e;
      digits(true);
      if (At(e) == '.') {
        real = true;
        ++e;
        digits(true);
      }
      if (At(e) != delimiter) Fail("missing base delimiter in based literal");
      ++e;
    } else if (c == '.' && Is_Digit(At(e + 1))) {
      // The digit after the point is required so that "1..5" gives 1, ".." and 5 instead of a
      // broken real.
      real = true;
      ++e;
      digits(false);
    }
    if ((At(e) | 0x20) == 'e' &&
        (Is_Digit(At(e + 1)) || ((At(e + 1) == '+' || At(e + 1) == '-') && Is_Digit(At(e + 2))))) {
      // Skips the E and a sign if present. The condition above has already seen a digit there, so
      // the run can't be empty. An exponent doesn't make a literal real: "1E3" stays an integer
      // literal.
      e += (At(e + 1) == '+' || At(e + 1) == '-') ? 2 : 1;
      digits(false);
    }
    // Catches "12abc", and also "1E" with no digits after it, because that E was not taken as an
    // exponent.
    if (Is_Letter(At(e), tree_.utf8)) Fail("letter directly after numeric literal");
    Emit(real ? Token_Kind::Real_Literal : Token_Kind::Integer_Literal, e);
  }

  void Scan_String(unsigned char quote) {
    std::size_t e = pos_ + 1;
    for (;;) {
      unsigned char c = At(e);
      // The end is tested by index, since At gives 0 both there and for a NUL byte. A string can't
      // run over a line end.
      if (e >= text_.size() || c == '\n' || c == '\r') Fail("missing string quote");
      if (c == quote) {
        // A doubled quote stands for one quote inside the string, so "a""b" is a single token. The
        // token covers the source as written, with both quotes.
        if (At(e + 1) == quote) {
          e += 2;
          continue;
        }
        ++e;
        break;
      }
      ++e;
    }
    Emit(Token_Kind::String_Literal, e);
  }

  void Scan_Apostrophe() {
    Token_Kind prev = Previous_Kind();
    // After a token that can end a name, an apostrophe is a tick, as in X'First. In
    // Character'('A') the first one follows an identifier and is a tick; the second follows a left
    // parenthesis and starts a literal.
    bool tick = prev == Token_Kind::Identifier || prev == Token_Kind::Right_Paren ||
                prev == Token_Kind::Right_Bracket || prev == Token_Kind::All ||
                prev == Token_Kind::String_Literal || prev == Token_Kind::Character_Literal;
    if (!tick) {
      // A character literal: one graphic character between apostrophes.
      std::size_t e = pos_ + 1;
      // Control characters can't form a literal. An apostrophe can: for ''' the middle one is the
      // character and the third closes it. In UTF-8 text the continuation bytes are skipped, so a
      // multibyte character counts as one. If no closing apostrophe follows, a plain Apostrophe is
      // emitted.
      if (e < text_.size() && At(e) >= 0x20 && At(e) != 0x7F) {
        std::size_t after = e + 1;
        if (tree_.utf8) {
          while (after < text_.size() && (At(after) & 0xC0) == 0x80) ++after;
        }
        if (At(after) == '\'') {
          Emit(Token_Kind::Character_Literal, after + 1);
          return;
        }
      }
    }
    Emit(Token_Kind::Apostrophe, pos_ + 1);
  }
};

}  // namespace

// what() gives "file:line:column: message", while the separate fields let a caller use the parts
// without parsing that text.
Syntax_Error::Syntax_Error(const std::string& file, int l, int c, const std::string& m)
    : std::runtime_error(file + ":" + std::to_string(l) + ":" + std::to_string(c) + ": " + m),
      line(l),
      column(c),
      message(m) {}

// Symbols come back in quotation marks, reserved words without them. The views point to constant
// text, so they stay valid for the whole run.
std::string_view Token_Image(Token_Kind kind) {
  switch (kind) {
    case Token_Kind::End_Of_File: return "end of file";
    case Token_Kind::Identifier: return "identifier";
    case Token_Kind::Integer_Literal: return "integer literal";
    case Token_Kind::Real_Literal: return "real literal";
    case Token_Kind::Character_Literal: return "character literal";
    case Token_Kind::String_Literal: return "string literal";
    case Token_Kind::Ampersand: return "\"&\"";
    case Token_Kind::Apostrophe: return "\"'\"";
    case Token_Kind::Left_Paren: return "\"(\"";
    case Token_Kind::Right_Paren: return "\")\"";
    case Token_Kind::Star: return "\"*\"";
    case Token_Kind::Plus: return "\"+\"";
    case Token_Kind::Comma: return "\",\"";
    case Token_Kind::Minus: return "\"-\"";
    case Token_Kind::Dot: return "\".\"";
    case Token_Kind::Slash: return "\"/\"";
    case Token_Kind::Colon: return "\":\"";
    case Token_Kind::Semicolon: return "\";\"";
    case Token_Kind::Less: return "\"<\"";
    case Token_Kind::Equal: return "\"=\"";
    case Token_Kind::Greater: return "\">\"";
    case Token_Kind::Bar: return "\"|\"";
    case Token_Kind::Left_Bracket: return "\"[\"";
    case Token_Kind::Right_Bracket: return "\"]\"";
    case Token_Kind::At_Sign: return "\"@\"";
    case Token_Kind::Arrow: return "\"=>\"";
    case Token_Kind::Double_Dot: return "\"..\"";
    case Token_Kind::Double_Star: return "\"**\"";
    case Token_Kind::Assign: return "\":=\"";
    case Token_Kind::Not_Equal: return "\"/=\"";
    case Token_Kind::Greater_Equal: return "\">=\"";
    case Token_Kind::Less_Equal: return "\"<=\"";
    case Token_Kind::Left_Label: return "\"<<\"";
    case Token_Kind::Right_Label: return "\">>\"";
    case Token_Kind::Box: return "\"<>\"";
    default:
      break;
  }
  // Reserved words are found by a linear search of the same table the lookup uses, so a new word
  // needs no case above. A kind found in neither gives "token".
  for (const auto& r : Reserved_Words) {
    if (r.kind == kind) return r.word;
  }
  return "token";
}

// Replaces the tree's tokens and lines, so a tree can be scanned again.
void Scan(Tree& tree) {
  // The size is checked before any offset is narrowed to 32 bits, and before the old tokens are
  // cleared, so this error leaves the tree as it was.
  if (tree.text.size() > Max_Text_Length) {
    throw Syntax_Error(tree.file_name, 1, 1, "source file too large");
  }
  Scanner(tree).Run();
}

}  // namespace Asis::Syntax
