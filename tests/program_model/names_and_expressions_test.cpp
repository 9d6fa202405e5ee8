/*
 * Checks how expressions of an Ada body are classified and taken apart, and how the images of
 * static values are read back. The tree tests parse kBody afresh, pick elements by node kind and
 * exact text, and compare the images of what the functions return. A nil element and an exception
 * are different answers here, so the tests pin down which one an unsuitable element gets. The last
 * test works on plain strings and needs no parsed unit.
 */
#include "program_model/names_and_expressions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asis/asis_exceptions.h"
#include "program_model/parsed_unit.h"
#include "support/exception_utilities.h"

namespace {

using namespace Names_And_Expressions;
using Test_Units::Parsed_Unit;

// Lookups by text take the first match in tree order, so added statements can change which element
// a test gets. The literal 3 occurs once, as a case choice, while 1 occurs both as an argument of
// F and as a range bound.
const char* const kBody =
    "procedure P is\n"
    "begin\n"
    "   X := A.B + F (C, 1);\n"
    "   case X is\n"
    "      when 3 => Y := (X);\n"
    "      when others => Z := X in 1 .. 2;\n"
    "   end case;\n"
    "   W := T'First + A'First (2) + new Integer'(4);\n"
    "end P;\n";

TEST(ExpressionKind, ChoicesAndComplexForms) {
  const Parsed_Unit unit(kBody);
  // Both elements have the same node kind; their place decides. The 3 is a choice of a case arm
  // and so no expression, while the 1 is an argument of a call.
  EXPECT_EQ(Expression_Kind(unit.Of_Kind_With_Text("AN_INTEGER_LITERAL", "3")), Expression_Kinds::NOT_AN_EXPRESSION);
  EXPECT_EQ(Expression_Kind(unit.Of_Kind_With_Text("AN_INTEGER_LITERAL", "1")), Expression_Kinds::AN_INTEGER_LITERAL);
  const Asis::Element parenthesized = unit.Of_Kind("A_PARENTHESIZED_EXPRESSION");
  const Asis::Element membership = unit.Of_Kind("AN_IN_MEMBERSHIP_TEST");
  // Two node kinds fold into one expression kind, and Expression_Form tells them apart again. A
  // selected component is an expression of its own kind, so its form is the NOT_ value.
  EXPECT_EQ(Expression_Kind(parenthesized), Expression_Kinds::A_COMPLEX_EXPRESSION);
  EXPECT_EQ(Expression_Kind(membership), Expression_Kinds::A_COMPLEX_EXPRESSION);
  EXPECT_EQ(Expression_Form(parenthesized), Complex_Expression_Kinds::A_PARENTHESIZED_EXPRESSION);
  EXPECT_EQ(Expression_Form(membership), Complex_Expression_Kinds::A_SPECIAL_OPERATION);
  EXPECT_EQ(Expression_Form(unit.Of_Kind("A_SELECTED_COMPONENT")), Complex_Expression_Kinds::NOT_A_COMPLEX_EXPRESSION);
  EXPECT_EQ(Expression_Kind(unit.Of_Kind("AN_ASSIGNMENT_STATEMENT")), Expression_Kinds::NOT_AN_EXPRESSION);
  EXPECT_EQ(Allocation_Kind(unit.Of_Kind("AN_ALLOCATION_FROM_QUALIFIED_EXPRESSION")),
            Allocation_Kinds::ALLOCATION_FROM_QUALIFIED_EXPRESSION);
  // Allocation_Kind throws for an expression that is no allocator, whereas Expression_Kind above
  // answers a statement with NOT_AN_EXPRESSION.
  EXPECT_THROW(Allocation_Kind(membership), Asis::Asis_Inappropriate_Element);
}

TEST(UsedNames, WholeSelectedComponentsNotTheirParts) {
  const Parsed_Unit unit(kBody);
  std::vector<std::string> used;
  // The infix sum is itself a function call node. The names come in text order, with the operator
  // between its operands, A.B kept whole and the literal 1 included.
  for (const Asis::Element& e : Used_Names(unit.Of_Kind_With_Text("A_FUNCTION_CALL", "A.B + F (C, 1)"))) {
    used.push_back(Asis_Text::Image(e));
  }
  EXPECT_EQ(used, (std::vector<std::string>{"A.B", "+", "F", "C", "1"}));
}

TEST(PrefixAndSelector, InappropriateElements) {
  const Parsed_Unit unit(kBody);
  const Asis::Element selected = unit.Of_Kind("A_SELECTED_COMPONENT");
  EXPECT_EQ(Asis_Text::Image(Prefix_Of(selected)), "A");
  EXPECT_EQ(Asis_Text::Image(Selector_Of(selected)), "B");
  const Asis::Element literal = unit.Of_Kind_With_Text("AN_INTEGER_LITERAL", "1");
  // The two functions differ on an element without parts: the prefix is nil, but asking for the
  // selector throws.
  EXPECT_TRUE(Prefix_Of(literal).Is_Nil());
  EXPECT_THROW(Selector_Of(literal), Asis::Asis_Inappropriate_Element);
}

TEST(AttributeArgument, FirstArgumentOrNil) {
  const Parsed_Unit unit(kBody);
  EXPECT_TRUE(Attribute_Argument(unit.Of_Kind_With_Text("AN_ATTRIBUTE_REFERENCE", "T'First")).Is_Nil());
  EXPECT_EQ(Asis_Text::Image(Attribute_Argument(unit.Of_Kind_With_Text("AN_ATTRIBUTE_REFERENCE", "A'First (2)"))),
            "2");
  EXPECT_EQ(Attribute_Designator_Image(unit.Of_Kind_With_Text("AN_ATTRIBUTE_REFERENCE", "T'First")), "First");
}

TEST(StaticValueImages, Readings) {
  using namespace Static_Value_Images;
  EXPECT_EQ(Integer_Of(" 42 "), 42);
  EXPECT_THROW(Integer_Of(""), Asis::Asis_Inappropriate_Element);
  EXPECT_THROW(Integer_Of("99999999999"), Asis::Asis_Inappropriate_Element);
  // A control character is written as its name between asterisks, a printable one between
  // apostrophes; an unknown name throws.
  EXPECT_EQ(Character_Of("*LF*"), '\n');
  EXPECT_EQ(Character_Of("*DEL*"), '\x7f');
  EXPECT_EQ(Character_Of("'A'"), 'A');
  EXPECT_THROW(Character_Of("*XYZ*"), Asis::Asis_Inappropriate_Element);
  EXPECT_DOUBLE_EQ(Real_Of("1_000.5"), 1000.5);
  EXPECT_THROW(Real_Of(""), Language_Exceptions::Data_Error);
  EXPECT_EQ(String_Of("\"abc\""), "abc");
}

}  // namespace
