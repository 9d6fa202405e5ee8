/*
 * Translates the ASIS interface's expression kinds into the program's own coarser set and answers
 * questions about names on top of that. Two classifications exist side by side: Used_Names filters
 * a tree walk through Expression_Kind, while Name_Text goes through the private Name_Kind, which
 * also understands defining names. Prefix_Of and Selector_Of first pass their element through
 * Name_Part, so a choice or subtype indication can be handed in directly. Static_Value_Images
 * works on text alone and turns the image of a static value into a C++ value. The functions share
 * no mutable state, so they can be called in any order.
 */
#include "program_model/names_and_expressions.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_text.h"
#include "asis/asis_type_definitions.h"
#include "asis/traverse_element.h"
#include "program_model/ada_program.h"
#include "support/ada_attributes.h"
#include "support/exception_utilities.h"
#include "support/string_utilities.h"

namespace Names_And_Expressions {

namespace X = Asis;
using Asis::Element_Kinds;
using Asis::Traverse_Control;

std::string_view Image(Expression_Kinds Kind) {
  // The enumerator's value is the index, so this table must hold one string per enumerator in
  // exactly the order of the declaration. A_SLICE, for example, has the value 3 and reads
  // kImages[3]. An enumerator inserted in the middle without its string here would shift the
  // images of all that follow it.
  static constexpr std::string_view kImages[] = {
      "A_SIMPLE_NAME",          "AN_OPERATOR_SYMBOL",    "AN_INDEXED_COMPONENT",   "A_SLICE",
      "A_SELECTED_COMPONENT",   "AN_ATTRIBUTE",          "A_CHARACTER_LITERAL",    "AN_INTEGER_LITERAL",
      "A_REAL_LITERAL",         "AN_ENUMERATION_LITERAL", "A_NULL_LITERAL",        "A_STRING_LITERAL",
      "A_RECORD_AGGREGATE",     "AN_ARRAY_AGGREGATE",    "AN_EXTENSION_AGGREGATE", "A_TYPE_CONVERSION",
      "A_QUALIFIED_EXPRESSION", "AN_ALLOCATOR",          "A_COMPLEX_EXPRESSION",   "A_FUNCTION_CALL",
      "NOT_AN_EXPRESSION"};
  return kImages[static_cast<std::size_t>(Kind)];
}

// Several interface kinds fall together here, so the result cannot be mapped back: an if
// expression and a parenthesized one both become A_COMPLEX_EXPRESSION. Expression_Form and
// Allocation_Kind ask the interface again to recover part of that detail.
Expression_Kinds Expression_Kind(Element E) {
  using K = X::Expression_Kinds;
  switch (Asis_Expressions::Kind(E)) {
    case K::A_SIMPLE_NAME: return Expression_Kinds::A_SIMPLE_NAME;
    case K::AN_OPERATOR_SYMBOL: return Expression_Kinds::AN_OPERATOR_SYMBOL;
    case K::A_CHARACTER_LITERAL: return Expression_Kinds::A_CHARACTER_LITERAL;
    case K::AN_ENUMERATION_LITERAL: return Expression_Kinds::AN_ENUMERATION_LITERAL;
    case K::AN_INDEXED_COMPONENT: return Expression_Kinds::AN_INDEXED_COMPONENT;
    case K::A_SLICE: return Expression_Kinds::A_SLICE;
    case K::A_SELECTED_COMPONENT: return Expression_Kinds::A_SELECTED_COMPONENT;
    case K::AN_ATTRIBUTE: return Expression_Kinds::AN_ATTRIBUTE;
    case K::A_TYPE_CONVERSION: return Expression_Kinds::A_TYPE_CONVERSION;
    case K::A_QUALIFIED_EXPRESSION: return Expression_Kinds::A_QUALIFIED_EXPRESSION;
    case K::A_FUNCTION_CALL: return Expression_Kinds::A_FUNCTION_CALL;
    case K::A_NULL_LITERAL: return Expression_Kinds::A_NULL_LITERAL;
    case K::A_STRING_LITERAL: return Expression_Kinds::A_STRING_LITERAL;
    case K::AN_INTEGER_LITERAL:
      // A literal that stands as a choice (when 3 =>) is no expression here;
      // the tree holds it inside a choice element.
      if (Asis_Elements::Element_Kind(E) == Element_Kinds::A_CHOICE ||
          Asis_Elements::Element_Kind(Asis_Elements::Enclosing_Element(E)) == Element_Kinds::A_CHOICE) {
        // Only the element itself and its direct parent are tested, so a literal deeper inside a
        // choice's expression stays AN_INTEGER_LITERAL. The exclusion covers integer literals
        // only; a character literal used as a choice is still classified as one. Used_Names
        // inherits both effects.
        return Expression_Kinds::NOT_AN_EXPRESSION;
      }
      return Expression_Kinds::AN_INTEGER_LITERAL;
    case K::A_REAL_LITERAL: return Expression_Kinds::A_REAL_LITERAL;
    case K::A_RECORD_AGGREGATE: return Expression_Kinds::A_RECORD_AGGREGATE;
    case K::AN_EXTENSION_AGGREGATE: return Expression_Kinds::AN_EXTENSION_AGGREGATE;
    case K::AN_ARRAY_AGGREGATE: return Expression_Kinds::AN_ARRAY_AGGREGATE;
    case K::A_PARENTHESIZED_EXPRESSION:
    case K::A_SPECIAL_OPERATION:
      return Expression_Kinds::A_COMPLEX_EXPRESSION;
    case K::AN_ALLOCATION_FROM_SUBTYPE:
    case K::AN_ALLOCATION_FROM_QUALIFIED_EXPRESSION:
      return Expression_Kinds::AN_ALLOCATOR;
    // The later revisions' expressions: compound forms are complex
    // expressions, a delta aggregate is a record aggregate, the target name
    // @ stands for a name.
    case K::AN_IF_EXPRESSION:
    case K::A_CASE_EXPRESSION:
    case K::A_FOR_ALL_QUANTIFIED_EXPRESSION:
    case K::A_FOR_SOME_QUANTIFIED_EXPRESSION:
    case K::A_RAISE_EXPRESSION:
    case K::A_DECLARE_EXPRESSION:
      return Expression_Kinds::A_COMPLEX_EXPRESSION;
    case K::A_DELTA_AGGREGATE:
      return Expression_Kinds::A_RECORD_AGGREGATE;
    case K::A_TARGET_NAME:
      return Expression_Kinds::A_SIMPLE_NAME;
    case K::A_BOX_EXPRESSION:
    case K::NOT_AN_EXPRESSION:
      return Expression_Kinds::NOT_AN_EXPRESSION;
  }
  // Reached only for a kind that no case names. As the switch has no default, a compiler that
  // warns about unhandled enumerators can point out a kind added to the interface.
  return Expression_Kinds::NOT_AN_EXPRESSION;
}

// Tells apart just two of the forms that Expression_Kind gathers under A_COMPLEX_EXPRESSION. An
// if, case, quantified, raise or declare expression is complex there but answers
// NOT_A_COMPLEX_EXPRESSION here, so callers must be ready for that pair of answers.
Complex_Expression_Kinds Expression_Form(Element E) {
  switch (Asis_Expressions::Kind(E)) {
    case X::Expression_Kinds::A_PARENTHESIZED_EXPRESSION:
      return Complex_Expression_Kinds::A_PARENTHESIZED_EXPRESSION;
    case X::Expression_Kinds::A_SPECIAL_OPERATION:
      return Complex_Expression_Kinds::A_SPECIAL_OPERATION;
    default:
      return Complex_Expression_Kinds::NOT_A_COMPLEX_EXPRESSION;
  }
}

// Both kinds accepted here are the ones Expression_Kind reports as AN_ALLOCATOR, so testing for
// that result first avoids the exception.
Allocation_Kinds Allocation_Kind(Element E) {
  switch (Asis_Expressions::Kind(E)) {
    case X::Expression_Kinds::AN_ALLOCATION_FROM_SUBTYPE:
      return Allocation_Kinds::ALLOCATION_FROM_SUBTYPE;
    case X::Expression_Kinds::AN_ALLOCATION_FROM_QUALIFIED_EXPRESSION:
      return Allocation_Kinds::ALLOCATION_FROM_QUALIFIED_EXPRESSION;
    default:
      throw Asis::Asis_Inappropriate_Element("Names_And_Expressions.Allocation_Kind");
  }
}

namespace {

// The name inside a choice or a subtype indication; the element itself
// otherwise.
Element Name_Part(Element E) {
  // Unwraps a single level; what comes out is not examined again.
  switch (Asis_Elements::Element_Kind(E)) {
    case Element_Kinds::A_CHOICE:
      return Asis_Type_Definitions::Choice_Simple_Expression(E);
    case Element_Kinds::A_SUBTYPE_INDICATION:
      return Asis_Type_Definitions::Type_Mark(E);
    default:
      return E;
  }
}

}  // namespace

Element Prefix_Of(Element E) {
  try {
    // Name_Part runs inside the try as well, so an element found inappropriate while being
    // unwrapped also yields Nil_Element. Other exceptions pass through to the caller.
    return Asis_Expressions::Prefix(Name_Part(E));
  } catch (const Asis::Asis_Inappropriate_Element&) {
    return Asis::Nil_Element;
  }
}

Element Selector_Of(Element E) { return Asis_Expressions::Selector(Name_Part(E)); }

namespace {

// The interface's expression kind, with defining names classified as the
// names they define: a defining identifier as a simple name, a defining
// operator symbol, character literal or enumeration literal as its
// expression kind, and the defining expanded name of a child unit as a
// selected component.
X::Expression_Kinds Name_Kind(Element E) {
  using X::Syntax::Node_Kind;
  // The node kind is looked at first because defining names and explicit dereferences need an
  // answer of their own; the remaining nodes get the interface's classification.
  switch (E.kind()) {
    case Node_Kind::A_DEFINING_IDENTIFIER: return X::Expression_Kinds::A_SIMPLE_NAME;
    case Node_Kind::A_DEFINING_OPERATOR_SYMBOL: return X::Expression_Kinds::AN_OPERATOR_SYMBOL;
    case Node_Kind::A_DEFINING_CHARACTER_LITERAL: return X::Expression_Kinds::A_CHARACTER_LITERAL;
    case Node_Kind::A_DEFINING_ENUMERATION_LITERAL: return X::Expression_Kinds::AN_ENUMERATION_LITERAL;
    case Node_Kind::A_DEFINING_EXPANDED_NAME: return X::Expression_Kinds::A_SELECTED_COMPONENT;
    // X.all has no name text of its own.
    case Node_Kind::AN_EXPLICIT_DEREFERENCE: return X::Expression_Kinds::NOT_AN_EXPRESSION;
    default: return Asis_Expressions::Kind(E);
  }
}

}  // namespace

// A selected component is resolved from the right: A.B.C has the prefix A.B and the selector C, so
// the recursion returns "A.B" and ".C" is added. A prefix of an unsupported form contributes an
// empty text, so the name in A (1).B reads ".B".
std::string Name_Text(Element E) {
  using X::Syntax::Role;
  switch (Name_Kind(E)) {
    case X::Expression_Kinds::A_SIMPLE_NAME:
    case X::Expression_Kinds::AN_OPERATOR_SYMBOL:
    case X::Expression_Kinds::A_CHARACTER_LITERAL:
    case X::Expression_Kinds::AN_ENUMERATION_LITERAL:
      return Asis_Expressions::Name(E);
    case X::Expression_Kinds::A_SELECTED_COMPONENT:
      // The children are fetched by role, which serves both node forms that Name_Kind reports as a
      // selected component: the ordinary one and the defining expanded name of a child unit.
      return Name_Text(Asis::Child(E, Role::PREFIX)) + "." + Asis_Expressions::Name(Asis::Child(E, Role::SELECTOR));
    default:
      return "";
  }
}

// The elements are collected in the pre-operation, so a node is listed before anything below it.
// Nothing here removes repetitions: a name written twice is offered to the list twice.
std::vector<Element> Used_Names(Element E) {
  Ada_Program::Element_List names;
  auto pre = [](Element e, Traverse_Control& control, Ada_Program::Element_List& list) {
    switch (Expression_Kind(e)) {
      case Expression_Kinds::A_SIMPLE_NAME:
      case Expression_Kinds::AN_OPERATOR_SYMBOL:
      case Expression_Kinds::A_CHARACTER_LITERAL:
      case Expression_Kinds::AN_INTEGER_LITERAL:
      case Expression_Kinds::A_REAL_LITERAL:
      case Expression_Kinds::AN_ENUMERATION_LITERAL:
      case Expression_Kinds::A_NULL_LITERAL:
      case Expression_Kinds::A_STRING_LITERAL:
        list.Append_If_Not_Nil(e);
        control = Traverse_Control::CONTINUE;
        break;
      case Expression_Kinds::A_SELECTED_COMPONENT:
        list.Append_If_Not_Nil(e);
        control = Traverse_Control::ABANDON_CHILDREN;
        break;
      default:
        // Other kinds, such as calls, aggregates and parentheses, are not recorded themselves;
        // control is left alone so that the walk goes on into their children.
        break;
    }
  };
  auto post = [](Element, Traverse_Control&, Ada_Program::Element_List&) {};
  Traverse_Control control = Traverse_Control::CONTINUE;
  Asis::Traverse_Element(E, control, names, pre, post);
  return names.To_Array();
}

Element Attribute_Argument(Element E) {
  const std::vector<Element> arguments = Asis_Expressions::Attribute_Designator_Arguments(E);
  return arguments.empty() ? Asis::Nil_Element : arguments.front();
}

std::string Attribute_Designator_Image(Element E) {
  return Asis_Text::Image(Asis_Expressions::Attribute_Designator_Name(E));
}

namespace Static_Value_Images {

namespace {

// The position in this table is the character code: "*NUL*" stands at 0, "*LF*" at 10 and "*US*"
// at 31. Character_Of casts the index to a character, so the order must not change. DEL, code 127,
// lies outside this run and is matched separately.
constexpr std::string_view kControlNames[] = {
    "*NUL*", "*SOH*", "*STX*", "*ETX*", "*EOT*", "*ENQ*", "*ACK*", "*BEL*", "*BS*",  "*HT*",  "*LF*",
    "*VT*",  "*FF*",  "*CR*",  "*SO*",  "*SI*",  "*DLE*", "*DC1*", "*DC2*", "*DC3*", "*DC4*", "*NAK*",
    "*SYN*", "*ETB*", "*CAN*", "*EM*",  "*SUB*", "*ESC*", "*FS*",  "*GS*",  "*RS*",  "*US*"};

// Reads a decimal real literal (blanks around it and underscores between
// digits allowed); False when the text is none.
template <typename Real>
bool Read_Real(std::string_view text, Real& value) {
  std::string digits;
  std::size_t first = text.find_first_not_of(' ');
  std::size_t last = text.find_last_not_of(' ');
  // An empty or all-blank text ends here, before the positions are used in substr.
  if (first == std::string_view::npos) return false;
  for (char c : text.substr(first, last - first + 1)) {
    // The C conversion functions stop at an underscore, so 1_000.5 is handed to them as 1000.5.
    if (c != '_') digits += c;
  }
  // The C functions would also accept words such as "inf" and "nan"; requiring a digit or a sign
  // in front turns these away. A signed "-inf" gets past this test and is refused by the isfinite
  // check below.
  if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '-' ||
                          digits[0] == '+')) {
    return false;
  }
  char* end = nullptr;
  // The conversion sets errno on a range error but does not clear it on success, so a value left
  // over from an earlier call would otherwise reject a good literal.
  errno = 0;
  if constexpr (sizeof(Real) == sizeof(double)) {
    value = std::strtod(digits.c_str(), &end);
  } else {
    value = std::strtof(digits.c_str(), &end);
  }
  // The conversion must have consumed the whole text. A based literal such as 16#F.0# stops after
  // "16" and is refused. A value too large for the type, such as 1.0E400 for a 64-bit real, sets
  // errno. Value may have been written even when the answer is False.
  return end == digits.c_str() + digits.size() && errno == 0 && std::isfinite(value);
}

}  // namespace

int Integer_Of(std::string_view V) {
  try {
    return Ada_Attributes::Integer_Value(V);
  } catch (const Language_Exceptions::Constraint_Error&) {
    // Translates the support library's error into the interface's, so callers handle one exception
    // for an unsuitable value.
    throw Asis::Asis_Inappropriate_Element("Names_And_Expressions.Static_Integer");
  }
}

char Character_Of(std::string_view V) {
  // A leading star marks a control-character name. The image of the star character itself is '*'
  // with its quotes, begins with a quote, and so takes the other path.
  if (!V.empty() && V[0] == '*') {
    for (std::size_t code = 0; code < std::size(kControlNames); ++code) {
      if (V == kControlNames[code]) return static_cast<char>(code);
    }
    if (V == "*DEL*") return static_cast<char>(127);
    throw Asis::Asis_Inappropriate_Element("Names_And_Expressions.Static_Character");
  }
  // Exactly one character must stand between the quotes. The length test comes first so that the
  // indexing stays in range, and the image ''' correctly gives the quote character.
  if (V.size() == 3 && V[0] == '\'' && V[2] == '\'') return V[1];
  throw Asis::Asis_Inappropriate_Element("Names_And_Expressions.Static_Character");
}

double Real_Of(std::string_view V) {
  double wide = 0.0;
  if (Read_Real(V, wide)) return wide;
  float narrow = 0.0f;
  if (Read_Real(V, narrow)) return static_cast<double>(narrow);
  throw Language_Exceptions::Data_Error("Names_And_Expressions.Static_Real");
}

std::string String_Of(std::string_view V) { return String_Utilities::Trim(V, '"'); }

}  // namespace Static_Value_Images

}  // namespace Names_And_Expressions
