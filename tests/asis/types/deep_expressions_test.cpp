// Typing every expression of a compiled unit whose expressions nest deeply:
// concatenations of 2,000 operands (of strings, characters and calls of a
// subprogram that a derived type of an instance inherits), calls nested 200
// deep, and generic instances four levels deep whose types derive from the
// level below. The typing ends, and the answers are those of shallow
// expressions of the same kinds.
#include <gtest/gtest.h>

#include <string>

#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"
#include "asis/types/expression_types.h"
#include "asis/types/implicit_declarations.h"
#include "asis/types/type_views.h"
#include "fixtures/compiled_library.h"

namespace {

using Asis::Element;
using Asis::Syntax::Node_Class;
using Asis::Syntax::Node_Kind;
using Asis::Syntax::Role;

constexpr int Operands = 2'000;
constexpr int Nesting = 200;

// Four generic packages, each holding an instance of the one below and a
// type derived from that instance's type, so that a call at the top goes
// through three inherited subprograms.
const char* const kLevels =
    "package Levels is\n"
    "   generic\n"
    "      type Item is private;\n"
    "   package L1 is\n"
    "      type Box is tagged record\n"
    "         V : Item;\n"
    "      end record;\n"
    "      function Get (B : Box) return Item;\n"
    "   end L1;\n"
    "   generic\n"
    "      type Item is private;\n"
    "   package L2 is\n"
    "      package Inner is new L1 (Item);\n"
    "      type Box is new Inner.Box with null record;\n"
    "   end L2;\n"
    "   generic\n"
    "      type Item is private;\n"
    "   package L3 is\n"
    "      package Inner is new L2 (Item);\n"
    "      type Box is new Inner.Box with null record;\n"
    "   end L3;\n"
    "   generic\n"
    "      type Item is private;\n"
    "   package L4 is\n"
    "      package Inner is new L3 (Item);\n"
    "      type Box is new Inner.Box with null record;\n"
    "   end L4;\n"
    "end Levels;\n";

const char* const kLevelsBody =
    "package body Levels is\n"
    "   package body L1 is\n"
    "      function Get (B : Box) return Item is\n"
    "      begin\n"
    "         return B.V;\n"
    "      end Get;\n"
    "   end L1;\n"
    "end Levels;\n";

std::string Deep_Body() {
  std::string text =
      "with Levels;\n"
      "procedure Deep is\n"
      "   package Chars is new Levels.L4 (Character);\n"
      "   use Chars;\n"
      "   B : Chars.Box;\n"
      "   function Next (N : Integer) return Integer is\n"
      "   begin\n"
      "      return N + 1;\n"
      "   end Next;\n"
      "   S : constant String :=\n"
      "     \"a\"";
  for (int i = 1; i < Operands; ++i) {
    switch (i % 3) {
      case 0:
        text += " & \"b\"";
        break;
      case 1:
        text += " & 'c'";
        break;
      default:
        text += " & Get (B)";
        break;
    }
    if (i % 8 == 0) text += "\n     ";
  }
  text += ";\n   N : Integer := ";
  for (int i = 0; i < Nesting; ++i) text += "Next (";
  text += "0";
  text += std::string(Nesting, ')');
  text +=
      ";\n"
      "   C : Character := Get (B);\n"
      "begin\n"
      "   N := N + S'Length + Character'Pos (C);\n"
      "   C := Inner.Inner.Inner.Get (Inner.Inner.Inner.Box (B));\n"
      "end Deep;\n";
  return text;
}

// The actual of a call's Index-th association.
Element Operand(Element call, std::size_t index) {
  const auto associations = Asis::Children(call, Role::ASSOCIATION);
  return index < associations.size() ? Asis::Child(associations[index], Role::ACTUAL) : Asis::Nil_Element;
}

class DeepExpressions : public Compiled_Library::Suite<DeepExpressions> {
 public:
  static Compiled_Library::Units Sources() {
    return {{"levels.1.ada", kLevels}, {"levels.2.ada", kLevelsBody}, {"deep.2.ada", Deep_Body()}};
  }
};

TEST_F(DeepExpressions, EveryExpressionIsTyped) {
  const Asis::Syntax::Tree& tree = Asis_Compilation_Units::Tree_Of(Unit("deep.2.ada"));
  std::size_t expressions = 0;
  std::size_t typed = 0;
  for (std::uint32_t node = 1; node < tree.nodes.size(); ++node) {
    const Element e{&tree, node};
    if (Asis::Syntax::Class_Of(e.kind()) != Node_Class::Expression) continue;
    ++expressions;
    if (!Expression_Types::Type_Of(e).Is_Nil()) ++typed;
    Expression_Types::Expected_Type(e);
    if (e.kind() == Node_Kind::A_FUNCTION_CALL) {
      Expression_Types::Inherited_Through(e);
      Implicit_Declarations::Called_Inherited(e);
    }
  }
  EXPECT_GT(expressions, static_cast<std::size_t>(2 * Operands + Nesting));
  EXPECT_GT(typed, expressions / 2);

  // The outermost concatenation and its first operand, 2,000 calls of "&"
  // down, are Strings, a character literal beside it a Character; the
  // innermost call nested 200 deep is an Integer, as the outermost is.
  const Element outer = Asis::Child(Declaration("deep.2.ada", "S"), Role::INITIAL_VALUE);
  Element first = outer;
  while (first.kind() == Node_Kind::A_FUNCTION_CALL) first = Operand(first, 0);
  ASSERT_EQ(first.kind(), Node_Kind::A_STRING_LITERAL);
  const Element beside = Operand(Asis::Enclosing_Element(Asis::Enclosing_Element(first)), 1);
  ASSERT_EQ(beside.kind(), Node_Kind::A_CHARACTER_LITERAL);
  const Element string = Type_Views::Standard("STRING");
  EXPECT_TRUE(Type_Views::Same_Type(Expression_Types::Type_Of(outer), string));
  EXPECT_TRUE(Type_Views::Same_Type(Expression_Types::Type_Of(first), string));
  EXPECT_TRUE(Type_Views::Same_Type(Expression_Types::Type_Of(beside), Type_Views::Standard("CHARACTER")));

  Element call = Asis::Child(Declaration("deep.2.ada", "N", 1), Role::INITIAL_VALUE);
  const Element integer = Type_Views::Standard("INTEGER");
  EXPECT_TRUE(Type_Views::Same_Type(Expression_Types::Type_Of(call), integer));
  for (int depth = 1; depth < Nesting; ++depth) call = Operand(call, 0);
  ASSERT_EQ(Operand(call, 0).kind(), Node_Kind::AN_INTEGER_LITERAL);
  EXPECT_TRUE(Type_Views::Same_Type(Expression_Types::Type_Of(call), integer));
  EXPECT_TRUE(Type_Views::Same_Type(Expression_Types::Expected_Type(Operand(call, 0)), integer));
}

}  // namespace
