// The lexer: Ada source text (Latin-1, or UTF-8 when the text starts with a
// byte-order mark) into tokens with their line, character column and GNAT
// column, and the line table with the place of each line's comment.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "asis/syntax/tree.h"

namespace Asis::Syntax {

enum class Token_Kind : std::uint8_t {
  End_Of_File,
  Identifier,
  Integer_Literal,
  Real_Literal,
  Character_Literal,
  String_Literal,
  // Reserved words
  Abort, Abs, Abstract, Accept, Access, Aliased, All, And, Array, At, Begin, Body, Case,
  Constant, Declare, Delay, Delta, Digits, Do, Else, Elsif, End, Entry, Exception, Exit,
  For, Function, Generic, Goto, If, In, Interface, Is, Limited, Loop, Mod, New, Not, Null,
  Of, Or, Others, Out, Overriding, Package, Pragma, Private, Procedure, Protected, Raise,
  Range, Record, Rem, Renames, Requeue, Return, Reverse, Select, Separate, Some, Subtype,
  Synchronized, Tagged, Task, Terminate, Then, Type, Until, Use, When, While, With, Xor,
  // Delimiters
  Ampersand, Apostrophe, Left_Paren, Right_Paren, Star, Plus, Comma, Minus, Dot, Slash,
  Colon, Semicolon, Less, Equal, Greater, Bar, Left_Bracket, Right_Bracket, At_Sign,
  Arrow, Double_Dot, Double_Star, Assign, Not_Equal, Greater_Equal, Less_Equal,
  Left_Label, Right_Label, Box,
};

std::string_view Token_Image(Token_Kind kind);
inline bool Is_Reserved_Word(Token_Kind k) { return k >= Token_Kind::Abort && k <= Token_Kind::Xor; }

// A unit that cannot be read: its message carries file:line:column.
class Syntax_Error : public std::runtime_error {
 public:
  Syntax_Error(const std::string& file, int line, int column, const std::string& message);
  int line;
  int column;
  std::string message;
};

// Fills tree.lines, tree.tokens and tree.utf8 from tree.text; the reserved
// words are those of tree.version. Raises Syntax_Error on a character or
// literal that no token can hold.
void Scan(Tree& tree);

}  // namespace Asis::Syntax
