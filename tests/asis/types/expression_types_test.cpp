/*
 * Checks the type computed for Ada expressions, and the views that reduce a type to its
 * definition, category, constraint and root. Each test builds Units from Ada text, puts a
 * Scoped_Oracle made from them in place, finds an expression or declaration by its name or source
 * text, and compares the printed answer. Three of the four tests share Unit_Text, so changing a
 * declaration there can alter the answers of all three; the operator test has its own package.
 * View_Name gives names in upper case, while Element_Image keeps the spelling of the source.
 */
#include "asis/types/expression_types.h"

#include <gtest/gtest.h>

#include "asis/types/parsed_fixture.h"
#include "asis/types/type_views.h"

namespace {

using Parsed_Fixture::Units;
using Parsed_Fixture::View_Name;

// The declarations up to Show supply types and operands; each object from T01 to T40 then carries
// one expression as its initial value. The tests look objects up by these names, so a new
// expression needs both an object here and a row in the table below.
const char* const Unit_Text = R"(
package body Kinds is
   type Color is (Red, Green, Blue);
   type Money is delta 0.01 digits 12;
   type Vector is array (Positive range <>) of Float;
   type Grid is array (1 .. 3, Color) of Color;
   type Node;
   type Link is access Node;
   type Node is record
      Value : Integer;
      Next : Link;
   end record;
   type Handler is access function (X : Integer) return Boolean;
   type Count is new Integer range 0 .. 100;
   subtype Hue is Color range Red .. Green;
   N : constant := 7;
   V : Vector (1 .. 4);
   G : Grid;
   L : Link;
   H : Handler;
   C : Count := 3;
   Amount : Money;
   function Double (X : Integer) return Natural;
   procedure Show (S : String; Ptr : Link);

   T01 : Integer := 1;
   T02 : Float := 1.5;
   T03 : Character := 'a';
   T04 : Color := Green;
   T05 : Boolean := True;
   T06 : String := "text";
   T07 : Link := null;
   T08 : Integer := Double (2);
   T09 : Integer := 1 + Double (2);
   T10 : Count := C + 1;
   T11 : Boolean := C < 4;
   T12 : Float := V (2);
   T13 : Vector := V (1 .. 2);
   T14 : Color := G (1, Red);
   T15 : Integer := L.Value;
   T16 : Node := L.all;
   T17 : Link := new Node'(Value => 1, Next => null);
   T18 : Link := new Node;
   T19 : Integer := Integer (C);
   T20 : Color := Color'(Blue);
   T21 : Boolean := C in 1 .. 10;
   T22 : Boolean := T05 and then C > 2;
   T23 : Color := Hue'First;
   T24 : Integer := V'Length;
   T25 : Integer := Color'Pos (Red);
   T26 : String := Integer'Image (3);
   T27 : Color := Color'Val (1);
   T28 : Node := (Value => 2, Next => null);
   T29 : Vector := (1.0, 2.0);
   T30 : Integer := (if T05 then 1 else C);
   T31 : Integer := N;
   T32 : Boolean := H (3);
   T33 : String := "ab" & "cd";
   T34 : Integer := V'First;
   T35 : Boolean := not T05;
   T36 : Float := 2.0 ** 3;
   T37 : Money := Amount * 2;
   T38 : Integer := (N);
   T39 : Integer := -N;
   T40 : Boolean := (for all K in 1 .. 3 => K > 0);
begin
   Show ("x", null);
end Kinds;
)";

TEST(ExpressionTypes, EveryKindOfExpression) {
  const Units units({Unit_Text});
  // The oracle has to be a named local: an unnamed temporary would be gone at the end of its own
  // line, before the queries run. Declared after units, it is also destroyed before the units it
  // was made from.
  const Semantic_Oracle::Scoped_Oracle use(units);
  struct Case {
    const char* object;
    const char* type;
  };
  // The expected type is that of the expression, which need not be the object's declared type. T08
  // is declared Integer, but Double returns Natural, so NATURAL is right and merely copying the
  // declaration would fail. Numeric literals stay universal whatever surrounds them, whereas
  // string literals, null, aggregates and allocators take their type from the context. Where a
  // universal operand meets a typed one, the typed one decides: in T09 the literal 1 gives way to
  // Double (2), and in T30 the literal branch gives way to C.
  const Case cases[] = {
      {"T01", "UNIVERSAL_INTEGER"},  // integer literal
      {"T02", "UNIVERSAL_REAL"},     // real literal
      {"T03", "CHARACTER"},          // character literal of Standard
      {"T04", "COLOR"},              // enumeration literal
      {"T05", "BOOLEAN"},
      {"T06", "STRING"},             // string literal: the expected type
      {"T07", "LINK"},               // null: the expected access type
      {"T08", "NATURAL"},            // function call: the result subtype
      {"T09", "NATURAL"},            // predefined operator: the non-universal operand
      {"T10", "COUNT"},
      {"T11", "BOOLEAN"},            // relational operator
      {"T12", "FLOAT"},              // indexed component: component type
      {"T13", "VECTOR"},             // slice: the array type
      {"T14", "COLOR"},              // two-dimensional indexing
      {"T15", "INTEGER"},            // component through an implicit dereference
      {"T16", "NODE"},               // explicit dereference
      {"T17", "LINK"},               // allocator: the expected access type
      {"T18", "LINK"},
      {"T19", "INTEGER"},            // conversion
      {"T20", "COLOR"},              // qualified expression
      {"T21", "BOOLEAN"},            // membership test
      {"T22", "BOOLEAN"},            // short circuit
      {"T23", "HUE"},                // 'First of a subtype
      {"T24", "UNIVERSAL_INTEGER"},  // 'Length
      {"T25", "UNIVERSAL_INTEGER"},  // 'Pos
      {"T26", "STRING"},             // 'Image
      {"T27", "COLOR"},              // 'Val
      {"T28", "NODE"},               // record aggregate
      {"T29", "VECTOR"},             // array aggregate
      {"T30", "COUNT"},              // if expression: the non-universal branch
      {"T31", "UNIVERSAL_INTEGER"},  // named number
      {"T32", "BOOLEAN"},            // call through an access-to-function value
      {"T33", "STRING"},             // concatenation
      {"T34", "POSITIVE"},           // 'First of an array object: its index type
      {"T35", "BOOLEAN"},
      {"T36", "UNIVERSAL_REAL"},     // ** of universal operands
      {"T37", "MONEY"},              // fixed times integer
      {"T38", "UNIVERSAL_INTEGER"},  // parenthesized
      {"T39", "UNIVERSAL_INTEGER"},  // unary minus
      {"T40", "BOOLEAN"},            // quantified expression
  };
  for (const auto& c : cases) {
    const auto e = units.Initial_Value(c.object);
    // A mismatch does not end the loop, so one run reports each wrong row, with the object's name
    // and the source text of its expression.
    EXPECT_EQ(View_Name(Expression_Types::Type_Of(e)), c.type) << c.object << ": " << Asis::Element_Image(e);
  }
}

TEST(ExpressionTypes, ContextGivesTheTypeOfActualsAndOperands) {
  const Units units({Unit_Text});
  const Semantic_Oracle::Scoped_Oracle use(units);
  // "x" and null passed to Show (S : String; Ptr : Link).
  EXPECT_EQ(View_Name(Expression_Types::Type_Of(units.Find(Asis::Syntax::Node_Kind::A_STRING_LITERAL, "\"x\""))),
            "STRING");
  // The statement is found by its kind and its text, which repeats the call in Unit_Text down to
  // the spacing and the semicolon; the two have to change together.
  const auto call = units.Find(Asis::Syntax::Node_Kind::A_PROCEDURE_CALL_STATEMENT, "Show (\"x\", null);");
  // Associations count from 0, so [1] is null, the actual for Ptr. The association is only the
  // wrapper, and its ACTUAL child is the expression to ask about.
  const auto second = Asis::Child(Asis::Children(call, Asis::Syntax::Role::ASSOCIATION)[1], Asis::Syntax::Role::ACTUAL);
  EXPECT_EQ(View_Name(Expression_Types::Expected_Type(second)), "LINK");
  // 1 in C + 1 expects Count.
  const auto sum = units.Initial_Value("T10");
  // An infix operator has the same shape as a call: in C + 1, association 0 holds C and
  // association 1 holds the literal.
  const auto one = Asis::Child(Asis::Children(sum, Asis::Syntax::Role::ASSOCIATION)[1], Asis::Syntax::Role::ACTUAL);
  // Expected_Type and Type_Of answer different questions. A literal such as 1 is itself
  // UNIVERSAL_INTEGER, as T01 shows, but its place beside C calls for a COUNT.
  EXPECT_EQ(View_Name(Expression_Types::Expected_Type(one)), "COUNT");
}

TEST(ExpressionTypes, PredefinedAndUserOperators) {
  const Units units({R"(
package Ops is
   type Money is new Integer;
   function "+" (L, R : Money) return Money;
   A : Money := 1;
   S : Money := A + A;
   I : Integer := 1 + 2;
end Ops;
)"});
  const Semantic_Oracle::Scoped_Oracle use(units);
  const auto user = units.Initial_Value("S");
  const auto predefined = units.Initial_Value("I");
  // Money declares its own "+", which hides the predefined one for that type, so A + A resolves to
  // the function in the package. The operands of 1 + 2 are not of type Money, so that sum keeps
  // the predefined operator.
  EXPECT_FALSE(Expression_Types::Calls_Predefined_Operator(user));
  EXPECT_EQ(Asis::Syntax::Kind_Image(Expression_Types::Called_Declaration(user).kind()), "A_FUNCTION_DECLARATION");
  EXPECT_TRUE(Expression_Types::Calls_Predefined_Operator(predefined));
  // A predefined operator gives a nil declaration here, so callers have to test for nil before
  // using the result. Implicit_Declarations::Called_Operator is the query that yields an element
  // for such a call.
  EXPECT_TRUE(Expression_Types::Called_Declaration(predefined).Is_Nil());
  EXPECT_EQ(View_Name(Expression_Types::Type_Of(user)), "MONEY");
}

TEST(TypeViews, GroundTypesCategoriesAndConstraints) {
  const Units units({Unit_Text});
  const Semantic_Oracle::Scoped_Oracle use(units);
  using Type_Views::Category;
  struct Case {
    const char* type;
    Category category;
    const char* ground_kind;
  };
  // The ground definition is reached through subtypes and derivations. Hue leads to the
  // enumeration of Color, and Count, though written as a derived type, leads to the signed integer
  // definition behind Integer.
  const Case cases[] = {
      {"Color", Category::ENUMERATION, "AN_ENUMERATION_TYPE_DEFINITION"},
      {"Hue", Category::ENUMERATION, "AN_ENUMERATION_TYPE_DEFINITION"},
      {"Count", Category::SIGNED_INTEGER, "A_SIGNED_INTEGER_TYPE_DEFINITION"},
      {"Money", Category::DECIMAL, "A_DECIMAL_FIXED_POINT_DEFINITION"},
      {"Vector", Category::ARRAY, "AN_UNCONSTRAINED_ARRAY_DEFINITION"},
      {"Link", Category::ACCESS, "AN_ACCESS_TYPE_DEFINITION"},
      {"Node", Category::RECORD, "A_RECORD_TYPE_DEFINITION"},
  };
  for (const auto& c : cases) {
    const auto view = units.Declaration(c.type);
    EXPECT_EQ(Type_Views::Category_Of(view), c.category) << c.type;
    EXPECT_EQ(Asis::Syntax::Kind_Image(Type_Views::Ground_Definition(view).kind()), c.ground_kind) << c.type;
  }
  // String, Boolean and Character have categories of their own. Code that handles ARRAY alone
  // misses STRING, and code that handles ENUMERATION alone misses the other two.
  EXPECT_EQ(Type_Views::Category_Of(units.Standard_Declaration("STRING")), Category::STRING);
  EXPECT_EQ(Type_Views::Category_Of(units.Standard_Declaration("BOOLEAN")), Category::BOOLEAN);
  EXPECT_EQ(Type_Views::Category_Of(units.Standard_Declaration("CHARACTER")), Category::CHARACTER);
  // The constraint that applies last: the subtype's own range, the derived
  // type's parent constraint, none for an enumeration type.
  EXPECT_EQ(Asis::Element_Image(Type_Views::Last_Constraint(units.Declaration("Hue"))), "Red .. Green");
  EXPECT_EQ(Asis::Element_Image(Type_Views::Last_Constraint(units.Declaration("Count"))), "0 .. 100");
  EXPECT_TRUE(Type_Views::Last_Constraint(units.Declaration("Color")).Is_Nil());
  // Root_Type follows the derivation and answers with a type, where Ground_Definition answers with
  // a definition.
  EXPECT_EQ(View_Name(Type_Views::Root_Type(units.Declaration("Count"))), "INTEGER");
  EXPECT_TRUE(Type_Views::Is_Of_Standard(units.Standard_Declaration("INTEGER")));
  // What counts is where the type itself is declared: Count is not of Standard even though its
  // root type, INTEGER, is.
  EXPECT_FALSE(Type_Views::Is_Of_Standard(units.Declaration("Count")));
}

}  // namespace
