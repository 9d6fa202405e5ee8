// Small questions about names and expressions: the program's own expression
// kinds, prefixes and selectors, attribute arguments, the names an
// expression uses, and the readings of static value images.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "asis/syntax/tree.h"

namespace Names_And_Expressions {

using Asis::Element;

// The program's classification of expressions. The order differs from the
// interface's Expression_Kinds; callers compare ranges of this order. Named
// in the plural so that the query keeps its name.
enum class Expression_Kinds {
  A_SIMPLE_NAME,
  AN_OPERATOR_SYMBOL,
  AN_INDEXED_COMPONENT,
  A_SLICE,
  A_SELECTED_COMPONENT,
  AN_ATTRIBUTE,
  A_CHARACTER_LITERAL,
  AN_INTEGER_LITERAL,
  A_REAL_LITERAL,
  AN_ENUMERATION_LITERAL,
  A_NULL_LITERAL,
  A_STRING_LITERAL,
  A_RECORD_AGGREGATE,
  AN_ARRAY_AGGREGATE,
  AN_EXTENSION_AGGREGATE,
  A_TYPE_CONVERSION,
  A_QUALIFIED_EXPRESSION,
  AN_ALLOCATOR,
  A_COMPLEX_EXPRESSION,
  A_FUNCTION_CALL,
  NOT_AN_EXPRESSION,
};

enum class Complex_Expression_Kinds { A_PARENTHESIZED_EXPRESSION, A_SPECIAL_OPERATION, NOT_A_COMPLEX_EXPRESSION };

enum class Allocation_Kinds { ALLOCATION_FROM_SUBTYPE, ALLOCATION_FROM_QUALIFIED_EXPRESSION };

std::string_view Image(Expression_Kinds Kind);

Expression_Kinds Expression_Kind(Element E);
Complex_Expression_Kinds Expression_Form(Element E);
// Raises ASIS_INAPPROPRIATE_ELEMENT for anything but an allocator.
Allocation_Kinds Allocation_Kind(Element E);

// The prefix (selector) of a name, of a choice's expression or of a
// subtype indication's type mark. Prefix_Of answers Nil_Element where the
// interface finds the element inappropriate; Selector_Of lets that pass.
Element Prefix_Of(Element E);
Element Selector_Of(Element E);
// The name that an indexed component (or other prefixed name) applies to.
inline Element Simple_Name_Of(Element E) { return Prefix_Of(E); }

// The text of a simple name, operator symbol, character literal or
// enumeration literal (defining names included); for a selected component
// (or a defining expanded name) the prefix's text, "." and the selector's
// text; "" for anything else.
std::string Name_Text(Element E);

// The names, operator symbols, literals and whole selected components an
// expression uses, in traversal order.
std::vector<Element> Used_Names(Element E);

// The first argument of an attribute reference; Nil_Element when none.
Element Attribute_Argument(Element E);
// The attribute designator as written.
std::string Attribute_Designator_Image(Element E);

// The declarations names denote (through Ada_Program.Definition_Of with the
// specification's view).
//
// The object declaration whose component a selected component reaches
// (variable or constant); Nil_Element for other selections.
Element Object_Declaration_Of(Element Selected_Component);
Element Declaration_Of(Element Name);
// The declaration of the type of the object the prefix of Name denotes.
Element Prefix_Type_Declaration(Element Name);
bool Is_Constant(Element Name);
Element Definition(Element Name);

// The function call calls a predefined operator (one of the implicit
// declarations); False also when the question fails.
bool Calls_Predefined_Function(Element Call);
inline bool Called_Declaration(Element Call) { return Calls_Predefined_Function(Call); }
// The declaration of the called function; Nil_Element when the question
// fails.
Element Called_Function_Of(Element Call);

// The 0-based position of the enumeration or character literal in its type;
// ASIS_INAPPROPRIATE_ELEMENT when it cannot be found.
int Position_Number(Element Literal);
inline int Literal_Position(Element Literal) { return Position_Number(Literal); }
// The representation value of an enumeration literal (its position number
// when its type has no enumeration representation clause).
int Representation_Value(Element Literal);

// The image of the expression's static value ("" when it is not static):
// the digits of an integer, the decimal image of a real, the literal's
// own text for a character or string literal.
std::string Static_Value(Element E);
// The static value read as an integer, character, real or text; a value
// that is missing or out of range raises ASIS_INAPPROPRIATE_ELEMENT (an
// unreadable real raises DATA_ERROR).
int Static_Integer(Element E);
char Static_Character(Element E);
double Static_Real(Element E);
std::string Static_String(Element E);

// Readings of static value images (the text the interface gives as an
// expression's static value; "" when it is not static).
namespace Static_Value_Images {
// An integer literal image; ASIS_INAPPROPRIATE_ELEMENT when it is none or out
// of range.
int Integer_Of(std::string_view V);
// A character literal image ("'A'") or a control-character name ("*LF*").
char Character_Of(std::string_view V);
// A real literal image, read as a 64-bit real, else as a 32-bit one.
double Real_Of(std::string_view V);
// A string literal image without its quotes.
std::string String_Of(std::string_view V);
}  // namespace Static_Value_Images

}  // namespace Names_And_Expressions
