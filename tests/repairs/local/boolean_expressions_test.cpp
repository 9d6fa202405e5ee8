// The classification and operands of Boolean expressions, over a small
// compiled view opened as the program's library.
#include <gtest/gtest.h>

#include <string>

#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_text.h"
#include "fixtures/compiled_library.h"
#include "repairs/local/boolean_expressions.h"

namespace {

using Asis::Element;
using Boolean_Expressions::Boolean_Expression_Kind;
using Boolean_Expressions::Boolean_Operator;

// Compiles one small Ada procedure and checks how its expressions are classified and taken apart
// into operands. The fixture supplies the unit to the compiled library, and its Expression helper
// finds an element by line and source text. The test then passes each element to the classifying
// and operand functions and compares the answers with a table. The numbers beside these lines are
// the ones the table looks up, so a line inserted here shifts the lookups below it.
const char* const kUnit =
    "procedure B (X, Y : Boolean; N : in out Integer; F : out Boolean) is\n"  // 1
    "   type Flag is new Boolean;\n"                                          // 2
    "   G : Flag := True;\n"                                                  // 3
    "begin\n"                                                                 // 4
    "   F := X and Y;\n"                                                      // 5
    "   F := X or else Y;\n"                                                  // 6
    "   F := not X;\n"                                                        // 7
    "   F := N < 3;\n"                                                        // 8
    "   F := N in 1 .. 5;\n"                                                  // 9
    "   F := N not in Natural;\n"                                             // 10
    "   F := X xor Y;\n"                                                      // 11
    "   N := abs N;\n"                                                        // 12
    "   F := X;\n"                                                            // 13
    "   G := G or False;\n"                                                   // 14
    "   N := N + 1;\n"                                                        // 15
    "end B;\n";

class BooleanExpressions : public Compiled_Library::Suite<BooleanExpressions> {
 public:
  // The file name is also the key that Expression passes to Unit, so the two must stay the same.
  static Compiled_Library::Units Sources() { return {{"b.2.ada", kUnit}}; }

 protected:
  // The outermost expression on Line whose text is Text.
  static Element Expression(int Line, const std::string& Text) {
    const Asis::Syntax::Tree& tree = Asis_Compilation_Units::Tree_Of(Unit("b.2.ada"));
    for (std::uint32_t n = 1; n < tree.nodes.size(); ++n) {
      const Element e{&tree, n};
      // The kind is tested first, so line and text are asked only of expressions. The text must
      // match in full: "X" does not find "X and Y".
      if (Asis_Elements::Element_Kind(e) == Asis::Element_Kinds::AN_EXPRESSION &&
          Asis_Text::First_Line_Number(e) == Line && Asis_Text::Image(e) == Text) {
        return e;
      }
    }
    // This records a failure without ending the test, so a value still has to be returned; the nil
    // element serves as that.
    ADD_FAILURE() << "no expression \"" << Text << "\" on line " << Line;
    return Asis::Nil_Element;
  }
  // A nil operand becomes a readable word in the failure message instead of being passed to Image.
  static std::string Text(Element E) { return E.Is_Nil() ? "nil" : Asis_Text::Image(E); }
};

TEST_F(BooleanExpressions, OperatorsKindsAndOperands) {
  // The type decides as well as the form. X and G are plain names of a Boolean type and of one
  // derived from it, so both are identifiers; N is a name too, but an Integer, so it is no Boolean
  // expression. "abs N" has no Boolean operator and yet has an operand. The right side of a
  // membership test may be a range or a subtype name, not just a value.
  const struct {
    int Line;
    const char* Expression;
    Boolean_Operator Operator;
    Boolean_Expression_Kind Kind;
    const char* Left;   // nullptr: Operand raises
    const char* Right;  // nullptr: Right_Operand raises
  } cases[] = {
      {5, "X and Y", Boolean_Operator::AND_OP, Boolean_Expression_Kind::EXPRESSION, "X", "Y"},
      {6, "X or else Y", Boolean_Operator::OR_ELSE_OP, Boolean_Expression_Kind::EXPRESSION, "X", "Y"},
      {7, "not X", Boolean_Operator::NOT_OP, Boolean_Expression_Kind::NOT_EXPRESSION, "X", nullptr},
      {8, "N < 3", Boolean_Operator::LESS_THAN, Boolean_Expression_Kind::RELATION, "N", "3"},
      {9, "N in 1 .. 5", Boolean_Operator::IN_OP, Boolean_Expression_Kind::MEMBERSHIP, "N", "1 .. 5"},
      {10, "N not in Natural", Boolean_Operator::NOT_IN_OP, Boolean_Expression_Kind::MEMBERSHIP, "N", "Natural"},
      {11, "X xor Y", Boolean_Operator::XOR_OP, Boolean_Expression_Kind::EXPRESSION, "X", "Y"},
      {12, "abs N", Boolean_Operator::NOT_A_BOOLEAN_OPERATOR, Boolean_Expression_Kind::NOT_A_BOOLEAN_EXPRESSION,
       "N", nullptr},
      {13, "X", Boolean_Operator::NOT_A_BOOLEAN_OPERATOR, Boolean_Expression_Kind::IDENTIFIER, nullptr, nullptr},
      {14, "G", Boolean_Operator::NOT_A_BOOLEAN_OPERATOR, Boolean_Expression_Kind::IDENTIFIER, nullptr, nullptr},
      {14, "False", Boolean_Operator::NOT_A_BOOLEAN_OPERATOR, Boolean_Expression_Kind::LITERAL, nullptr, nullptr},
      {15, "N", Boolean_Operator::NOT_A_BOOLEAN_OPERATOR, Boolean_Expression_Kind::NOT_A_BOOLEAN_EXPRESSION,
       nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Expression);
    const Element e = Expression(c.Line, c.Expression);
    EXPECT_EQ(Boolean_Expressions::Classify(e), c.Operator);
    EXPECT_EQ(Boolean_Expressions::Kind_Of(e), c.Kind);
    if (c.Left != nullptr) {
      EXPECT_EQ(Text(Boolean_Expressions::Operand(e)), c.Left);
    } else {
      // Plain names and literals have no operand, and asking for one raises an exception instead
      // of returning nil.
      EXPECT_THROW(Boolean_Expressions::Operand(e), Asis::Asis_Inappropriate_Element);
    }
    if (c.Right != nullptr) {
      EXPECT_EQ(Text(Boolean_Expressions::Right_Operand(e)), c.Right);
    } else {
      // Unary operators end up here as well: "not X" and "abs N" have a first operand but no right
      // one.
      EXPECT_THROW(Boolean_Expressions::Right_Operand(e), Asis::Asis_Inappropriate_Element);
    }
  }
  EXPECT_EQ(Text(Boolean_Expressions::Unary_Operand(Expression(7, "not X"))), "X");
  EXPECT_EQ(Text(Boolean_Expressions::Unary_Operand(Expression(12, "abs N"))), "N");
  // Operand accepts unary and binary operators alike, whereas Unary_Operand refuses an expression
  // with two operands.
  EXPECT_THROW(Boolean_Expressions::Unary_Operand(Expression(5, "X and Y")), Asis::Asis_Inappropriate_Element);
}

}  // namespace
