// Static values of expressions and the bounds of types and ranges, over a
// small compiled view.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "fixtures/captured_log.h"
#include "fixtures/compiled_library.h"
#include "configuration/sizing_parameters.h"
#include "environment/path_names.h"
#include "program_model/ada_program_library.h"
#include "program_model/asis_library.h"
#include "semantics/bounds_utilities.h"
#include "semantics/decls.h"
#include "semantics/expression_utilities.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"
#include "semantics/size_utilities.h"
#include "support/exception_utilities.h"

namespace {

namespace CU = Asis_Compilation_Units;
using Asis::Element;
using Expression_Utilities::Not_Static;

// Each pair is a file name and its source; the number before the extension is 1 for a
// specification and 2 for a body. Tests look declarations up by name, so the names are part of the
// test tables. In the body of Offered, names that share a prefix form a group: _L and _R must be
// equivalent, and _D differs from _L in some part. Both user-declared "+" functions return just
// their left operand, which sets them apart from a real addition.
const std::vector<std::pair<std::string, std::string>> kUnits = {
    {"statics.1.ada",
     "package Statics is\n"
     "   type Colour is (Red, Green, Blue);\n"
     "   subtype Last_Two is Colour range Green .. Blue;\n"
     "   type Modu is mod 256;\n"
     "   subtype Sub_Modu is Modu;\n"
     "   type Huge is mod 2 ** 32;\n"
     "   type Int is range 1 .. 100;\n"
     "   subtype Small is Int range 3 .. 7;\n"
     "   type Flt is digits 6;\n"
     "   type Fx1 is delta 0.1 range 0.0 .. 1.0;\n"
     "   type Fx2 is delta 1.5 range 0.0 .. 30.0;\n"
     "   type Num is range 0 .. 100;\n"
     "   function \"+\" (L, R : Num) return Num;\n"
     "   function Three return Integer;\n"
     "   function Four return Integer;\n"
     "   function Five return Integer;\n"
     "   type Arr is array (1 .. 10) of Integer;\n"
     "   Obj : Arr;\n"
     "   Obj2 : array (1 .. 2, 5 .. 9) of Integer;\n"
     "   Str : String (1 .. 5);\n"
     "   A1 : constant Num := 1;\n"
     "   A2 : constant Num := 2;\n"
     "   Big : constant := 2 ** 31;\n"
     "   V_Pow : constant Integer := 2 ** 30;\n"
     "   V_Mod1 : constant Integer := (-7) mod 3;\n"
     "   V_Rem : constant Integer := (-7) rem 3;\n"
     "   V_Mod2 : constant Integer := 7 mod (-3);\n"
     "   V_Div : constant Integer := (-7) / 2;\n"
     "   V_Paren : constant Integer := (5);\n"
     "   V_Conv : constant Integer := Integer (5);\n"
     "   V_User : constant Num := A1 + A2;\n"
     "   V_Pos : constant Integer := Colour'Pos (Blue);\n"
     "   V_Real : constant := 1.5 * 2.0;\n"
     "   V_Half : constant Float := 2.0 ** (-1);\n"
     "   type R (K : Integer) is record\n"
     "      A : Integer;\n"
     "      case K is\n"
     "         when 1 => B : Integer;\n"
     "         when 2 .. 3 => D : Integer;\n"
     "         when others => C : Integer;\n"
     "      end case;\n"
     "   end record;\n"
     "   type Plain is record\n"
     "      P1, P2 : Integer;\n"
     "   end record;\n"
     "   Agg1 : constant R := (K => 1, A => 0, B => 2);\n"
     "   Agg2 : constant R := (3, 0, 3);\n"
     "   Agg3 : constant R := (4, 0, 3);\n"
     "   X1 : R (1);\n"
     "   Pl : Plain;\n"
     "   type R100 is range 0 .. 100;\n"
     "   type R1000 is range -1000 .. 1000;\n"
     "   type RBig is range 0 .. 40000;\n"
     "   type M12 is mod 2 ** 12;\n"
     "   type Acc is access Integer;\n"
     "   type Sized is range 0 .. 10;\n"
     "   for Sized'Size use 24;\n"
     "   type Flags is array (1 .. 10) of Boolean;\n"
     "   type PFlags is array (1 .. 10) of Boolean;\n"
     "   pragma Pack (PFlags);\n"
     "   type Empty_Arr is array (1 .. 0) of Integer;\n"
     "   type Two is record\n"
     "      A, B : R1000;\n"
     "   end record;\n"
     "   type Straddle is record\n"
     "      A : R100;\n"
     "      B : R1000;\n"
     "   end record;\n"
     "   type RC is record\n"
     "      X : R1000;\n"
     "      Y : R1000;\n"
     "   end record;\n"
     "   for RC use record\n"
     "      X at 0 range 0 .. 15;\n"
     "      Y at 2 range 0 .. 15;\n"
     "   end record;\n"
     "   S_Lit : constant String := \"ab\" & 'c';\n"
     "   S_Nul : constant Character := ASCII.NUL;\n"
     "   type Var (K : Integer := 1) is record\n"
     "      F : R100;\n"
     "      case K is\n"
     "         when 1 => G : R1000;\n"
     "         when others => null;\n"
     "      end case;\n"
     "   end record;\n"
     "end Statics;\n"},
    {"statics.2.ada",
     "package body Statics is\n"
     "   function \"+\" (L, R : Num) return Num is\n"
     "   begin\n"
     "      return L;\n"
     "   end \"+\";\n"
     "   function Three return Integer is\n"
     "   begin\n"
     "      return 3;\n"
     "   end Three;\n"
     "   function Four return Integer is\n"
     "      Unused : Integer := 0;\n"
     "   begin\n"
     "      return 4;\n"
     "   end Four;\n"
     "   function Five return Integer is\n"
     "   begin\n"
     "      null;\n"
     "      return 5;\n"
     "   end Five;\n"
     "   procedure Use_All is\n"
     "      C3 : constant Integer := Three;\n"
     "      C4 : constant Integer := Four;\n"
     "      C5 : constant Integer := Five;\n"
     "      F1 : Integer := Obj'First;\n"
     "      F2 : Integer := Obj2'First;\n"
     "      L1 : Integer := Obj'Length;\n"
     "      S1 : Integer := Str'First;\n"
     "      I1 : Int := Int'First;\n"
     "      I2 : Int := Small'Last;\n"
     "      B : Boolean := not True;\n"
     "      Ab : Integer := abs L1;\n"
     "      Xd : R (Ab);\n"
     "   begin\n"
     "      for I in Obj2'Range (2) loop\n"
     "         null;\n"
     "      end loop;\n"
     "      for J in Integer (1) .. (10) loop\n"
     "         null;\n"
     "      end loop;\n"
     "   end Use_All;\n"
     "end Statics;\n"},
    {"offered.1.ada",
     "package Offered is\n"
     "   type Int is range 0 .. 100;\n"
     "   subtype Small is Int range 0 .. 10;\n"
     "   function \"+\" (L, R : Int) return Int;\n"
     "   type Modu is mod 16;\n"
     "   type Flt is digits 6;\n"
     "   type Fix is delta 0.25 range 0.0 .. 10.0;\n"
     "   type Colour is (Red, Green, Blue);\n"
     "   type Rec is record\n"
     "      A, B : Integer;\n"
     "   end record;\n"
     "   type Arr is array (1 .. 3) of Integer;\n"
     "   type Acc is access Integer;\n"
     "   function F (X : Integer) return Integer;\n"
     "   function G (X : Integer) return Integer;\n"
     "   N : constant := 6 * 7;\n"
     "   Half : constant := 0.5;\n"
     "   Big : constant := 2 ** 31;\n"
     "   S_Int : constant Integer := 40 + 2;\n"
     "   S_Neg : constant Integer := -3;\n"
     "   S_Mod : constant Modu := 3 * 5;\n"
     "   S_Flt : constant Flt := 1.5;\n"
     "   S_Fix : constant Fix := 2.25;\n"
     "   S_Str : constant String := \"ab\" & \"cd\";\n"
     "   S_Col : constant Colour := Green;\n"
     "   S_User : constant Int := 40 + 2;\n"
     "   S_Paren : constant Int := (5);\n"
     "   Glob : Integer := 0;\n"
     "end Offered;\n"},
    {"offered.2.ada",
     "package body Offered is\n"
     "   function \"+\" (L, R : Int) return Int is\n"
     "   begin\n"
     "      return L;\n"
     "   end \"+\";\n"
     "   function F (X : Integer) return Integer is\n"
     "   begin\n"
     "      return X;\n"
     "   end F;\n"
     "   function G (X : Integer) return Integer is\n"
     "   begin\n"
     "      return X + 1;\n"
     "   end G;\n"
     "   procedure Uses is\n"
     "      A, B : Integer := 0;\n"
     "      R, Q : Rec := (1, 2);\n"
     "      T, U : Arr := (others => 0);\n"
     "      Ref_N : Integer := N;\n"
     "      Ref_Half : Float := Half;\n"
     "      Ref_Big : Long_Long_Integer := Big;\n"
     "      Ref_Int : Integer := S_Int;\n"
     "      Ref_Col : Colour := S_Col;\n"
     "      Non_Static : Integer := F (1);\n"
     "      Call_L : Integer := F (A);\n"
     "      Call_R : Integer := F (A);\n"
     "      Function_D : Integer := G (A);\n"
     "      Actual_D : Integer := F (B);\n"
     "      Infix_L : Integer := A + 1;\n"
     "      Prefix_R : Integer := \"+\" (A, 1);\n"
     "      Operator_D : Integer := A - 1;\n"
     "      Name_L : Integer := Glob;\n"
     "      Expanded_R : Integer := Offered.Glob;\n"
     "      Name_D : Integer := B;\n"
     "      Number_L : Integer := 1_000;\n"
     "      Number_R : Integer := 16#3E8#;\n"
     "      Number_D : Integer := 1_001;\n"
     "      Real_L : Float := 1.5;\n"
     "      Real_R : Float := 15.0E-1;\n"
     "      Real_D : Float := 1.25;\n"
     "      String_L : String (1 .. 2) := \"ab\";\n"
     "      String_R : String (1 .. 2) := \"ab\";\n"
     "      String_D : String (1 .. 2) := \"AB\";\n"
     "      Char_L : Character := 'a';\n"
     "      Char_R : Character := 'a';\n"
     "      Char_D : Character := 'A';\n"
     "      Attribute_L : Integer := Arr'Last;\n"
     "      Attribute_R : Integer := arr'LAST;\n"
     "      Designator_D : Integer := Arr'First;\n"
     "      Attribute_Prefix_D : Integer := T'Last;\n"
     "      Record_L : Rec := (A => 1, B => 2);\n"
     "      Record_R : Rec := (A => 1, B => 2);\n"
     "      Component_Value_D : Rec := (A => 1, B => 3);\n"
     "      Choice_D : Rec := (B => 1, A => 2);\n"
     "      Qualified_L : Int := Int'(5);\n"
     "      Qualified_R : Int := Offered.Int'(5);\n"
     "      Mark_D : Int := Small'(5);\n"
     "      Operand_D : Int := Int'(6);\n"
     "      Conversion_L : Integer := Integer (S_Int);\n"
     "      Conversion_R : Integer := Integer (S_Int);\n"
     "      Conversion_Mark_D : Integer := Natural (S_Int);\n"
     "      Conversion_Operand_D : Integer := Integer (S_Paren);\n"
     "      Allocator_L : Acc := new Integer'(3);\n"
     "      Allocator_R : Acc := new Integer'(3);\n"
     "      Allocator_D : Acc := new Integer'(4);\n"
     "      Short_L : Boolean := A > 0 and then B > 0;\n"
     "      Short_R : Boolean := A > 0 and then B > 0;\n"
     "      Short_D : Boolean := A > 0 or else B > 0;\n"
     "      Member_L : Boolean := A in 1 .. 5;\n"
     "      Member_R : Boolean := A in 1 .. 5;\n"
     "      Member_D : Boolean := A not in 1 .. 5;\n"
     "      Member_Range_D : Boolean := A in 1 .. 6;\n"
     "      Slice_L : Integer := T (1 .. 2) (1);\n"
     "      Slice_R : Integer := T (1 .. 2) (1);\n"
     "      Slice_D : Integer := T (1 .. 3) (1);\n"
     "      Index_L : Integer := T (1);\n"
     "      Index_R : Integer := T (1);\n"
     "      Index_D : Integer := T (2);\n"
     "      Index_Prefix_D : Integer := U (1);\n"
     "      Component_L : Integer := R.A;\n"
     "      Component_R : Integer := R.A;\n"
     "      Component_Prefix_D : Integer := Q.A;\n"
     "      Selector_D : Integer := R.B;\n"
     "      Paren_L : Integer := (A);\n"
     "      Paren_R : Integer := (A);\n"
     "      Paren_D : Integer := (B);\n"
     "      Unparenthesized_D : Integer := A;\n"
     "   begin\n"
     "      null;\n"
     "   end Uses;\n"
     "end Offered;\n"},
};

// The suite supplies the sources, and the tests share the resulting library. The helpers are
// static, so the lambdas of the tests can call them without capturing anything.
class StaticValues : public Compiled_Library::Suite<StaticValues> {
 public:
  static Compiled_Library::Units Sources() { return kUnits; }
  // A unit written after the compilation: the library holds it, but it has
  // no semantic information.
  static Compiled_Library::Units Late_Sources() {
    // One constant for each of the integer, real and string evaluations. Each initial value would
    // be static in a compiled unit, so a failure can be due only to the state of the unit.
    return {{"fresh.1.ada",
             "package Fresh is\n   I : constant Integer := 2 + 3;\n   R : constant Float := 1.5;\n"
             "   S : constant String := \"ab\";\nend Fresh;\n"}};
  }

 protected:
  // The initial value of the named declaration of the specification or,
  // failing that, of the body.
  static Element Initial(const std::string& name, const std::string& file = "statics.1.ada") {
    // The file decides where the name is looked up; without one it is the specification of
    // Statics. Names declared in Use_All therefore need the body's file name.
    return Asis_Declarations::Initial_Value(Declaration(file, name));
  }
  // Goes from the declaration to its type specification, which is what the bounds and size
  // functions are given.
  static Element Type(const std::string& name) { return Decls::Type_Specification(Declaration("statics.1.ada", name)); }
  // The index counts the statements of Use_All from zero: 0 is the loop over Obj2'Range (2), 1 the
  // loop from Integer (1) to (10). A statement put in front of them shifts both, and at() throws
  // for an index past the end.
  static Element Loop_Range(std::size_t index) {
    const Element body = Asis_Declarations::Subprogram_Body_Block(Declaration("statics.2.ada", "Use_All"));
    const Element loop = Asis_Statements::Block_Statements(body, false).at(index);
    return Asis_Statements::Loop_Parameter_Range(Asis_Statements::For_Loop_Parameter_Specification(loop));
  }
};

// "value", "NS" for Not_Static, "CE" for a constraint error.
std::string Outcome(Element E, bool Accept) {
  // Turning the value and the two expected failures into text lets one table hold all three. Other
  // exceptions, such as Asis_Failed, are not caught and fail the test.
  try {
    return std::to_string(Expression_Utilities::Static_Integer_Value(E, Accept));
  } catch (const Not_Static&) {
    return "NS";
  } catch (const Language_Exceptions::Constraint_Error&) {
    return "CE";
  }
}

// The signs follow the Ada rules: mod takes the sign of the right operand, rem that of the left,
// and division truncates toward zero. So (-7) mod 3 is 2, (-7) rem 3 is -1, 7 mod (-3) is -2 and
// (-7) / 2 is -3. The C++ operator % matches rem but not mod.
TEST_F(StaticValues, IntegerValues) {
  struct Case {
    const char* what;
    Element expression;
    // Whether an operator the program declares itself may be evaluated as if it were the
    // predefined one.
    bool accept;
    const char* expected;
  };
  // 2 ** 31 is one more than the largest 32-bit integer and overflows, while 2 ** 30 fits. With
  // user-declared operators accepted, A1 + A2 gives 3 by ordinary addition, though the body of
  // that "+" would return 1. A function without parameters takes its value from a return that is
  // its first statement: the declaration in Four does not matter, the null statement in Five does.
  // 'First is evaluated for an array object of one dimension, but not for two dimensions or for a
  // string object.
  const Case cases[] = {
      {"2 ** 30", Initial("V_Pow"), false, "1073741824"},
      {"2 ** 31", Initial("Big"), false, "CE"},
      {"(-7) mod 3", Initial("V_Mod1"), false, "2"},
      {"(-7) rem 3", Initial("V_Rem"), false, "-1"},
      {"7 mod (-3)", Initial("V_Mod2"), false, "-2"},
      {"(-7) / 2", Initial("V_Div"), false, "-3"},
      {"parenthesized", Initial("V_Paren"), false, "5"},
      {"conversion", Initial("V_Conv"), false, "5"},
      {"user-declared + refused", Initial("V_User"), false, "NS"},
      {"user-declared + accepted", Initial("V_User"), true, "3"},
      {"parameterless function", Initial("C3", "statics.2.ada"), false, "3"},
      {"function with declarations", Initial("C4", "statics.2.ada"), false, "4"},
      {"function not starting with return", Initial("C5", "statics.2.ada"), false, "NS"},
      {"'First of a constrained array object", Initial("F1", "statics.2.ada"), false, "1"},
      {"'First of a two-dimensional array object", Initial("F2", "statics.2.ada"), false, "NS"},
      {"'Length of an array object", Initial("L1", "statics.2.ada"), false, "NS"},
      {"'First of a string object", Initial("S1", "statics.2.ada"), false, "NS"},
      {"'First of an integer type", Initial("I1", "statics.2.ada"), false, "1"},
      {"'Last of a constrained subtype", Initial("I2", "statics.2.ada"), false, "7"},
      {"enumeration literal",
       Asis_Statements::Actual_Parameter(Asis_Expressions::Function_Call_Parameters(Initial("V_Pos")).front()), false,
       "2"},
      {"nil", Asis::Nil_Element, false, "NS"},
  };
  for (const Case& c : cases) EXPECT_EQ(Outcome(c.expression, c.accept), c.expected) << c.what;
}

// A real power takes a negative exponent: 2.0 ** (-1) is 0.5. Obj'First has a static integer
// value, yet asking for it as a real number is refused.
TEST_F(StaticValues, RealValuesAndOperands) {
  EXPECT_DOUBLE_EQ(Expression_Utilities::Static_Real_Value(Initial("V_Real"), false), 3.0);
  EXPECT_DOUBLE_EQ(Expression_Utilities::Static_Real_Value(Initial("V_Half"), false), 0.5);
  EXPECT_THROW(Expression_Utilities::Static_Real_Value(Initial("F1", "statics.2.ada"), false), Not_Static);
  // The one operand of abs counts as the left operand, and the right one is nil. For the operator
  // not, even the left operand is nil.
  EXPECT_TRUE(Expression_Utilities::Right_Operand(Initial("Ab", "statics.2.ada")).Is_Nil());
  EXPECT_FALSE(Expression_Utilities::Left_Operand(Initial("Ab", "statics.2.ada")).Is_Nil());
  EXPECT_TRUE(Expression_Utilities::Left_Operand(Initial("B", "statics.2.ada")).Is_Nil());
  EXPECT_EQ(Expression_Utilities::Operator_Of(Initial("V_Mod1")), Expression_Utilities::Operator_Kind::MODULO);
  // Three is a call without parameters, so it is no operator expression at all. The operator not
  // is an operator, but falls under OTHER_OPERATOR.
  EXPECT_EQ(Expression_Utilities::Operator_Of(Initial("C3", "statics.2.ada")),
            Expression_Utilities::Operator_Kind::NOT_AN_OPERATOR_EXPRESSION);
  EXPECT_EQ(Expression_Utilities::Operator_Of(Initial("B", "statics.2.ada")),
            Expression_Utilities::Operator_Kind::OTHER_OPERATOR);
}

TEST_F(StaticValues, StringValues) {
  // A character literal can be an operand of a concatenation and adds one character: "ab" & 'c'
  // gives "abc".
  EXPECT_EQ(Expression_Utilities::Static_String_Value(Initial("S_Lit"), false), "abc");
  // The expected string is built with an explicit length, because a literal would end at the null
  // character and compare as empty.
  EXPECT_EQ(Expression_Utilities::Static_String_Value(Initial("S_Nul"), false), std::string(1, '\0'));
  EXPECT_THROW(Expression_Utilities::Static_String_Value(Initial("F1", "statics.2.ada"), false), Not_Static);
}

// An expression of a unit that is not compiled and current is not "not
// static": the failure says nothing of the expression and reaches the caller
// (in a run, the repair walk, which reports it).
TEST_F(StaticValues, UnitWithoutSemanticsIsNoStaticnessAnswer) {
  // The exception is checked directly, because 2 + 3 is static by its form: an answer of
  // Not_Static here would wrongly blame the expression.
  EXPECT_THROW(Expression_Utilities::Static_Integer_Value(Initial("I", "fresh.1.ada"), false), Asis::Asis_Failed);
  EXPECT_THROW(Expression_Utilities::Static_Real_Value(Initial("R", "fresh.1.ada"), false), Asis::Asis_Failed);
  EXPECT_THROW(Expression_Utilities::Static_String_Value(Initial("S", "fresh.1.ada"), false), Asis::Asis_Failed);
}

// Neither query logs anything: a part that is no name is not looked up.
TEST_F(StaticValues, StaticnessImagesByTypeClass) {
  // Captures the log from here on, so that the last expectation of the test can require it to be
  // empty.
  const Fixtures::Captured_Log log;
  // Specification and body are separate files of the same package, so each gets its own shorthand
  // for the lookup.
  auto spec = [](const char* name) { return Initial(name, "offered.1.ada"); };
  auto body = [](const char* name) { return Initial(name, "offered.2.ada"); };
  struct Case {
    const char* what;
    Element expression;
    bool accept;
    const char* ns;    // Text_When_Not_Static False
    const char* text;  // Text_When_Not_Static True
  };
  // Numbers are written as Ada images, with a blank in the place of the sign when they are not
  // negative: " 42" but "-3". Strings come without quotes or blank. When there is no static value,
  // the second form shows text instead: a constant of an enumeration type shows its initial value,
  // Green, but a named number too large for an integer shows its own name, Big. The accepted
  // user-declared "+" adds, giving 42, although its body returns 40. A nil element gives the empty
  // text in both forms, not NS.
  const Case cases[] = {
      {"integer", spec("S_Int"), false, " 42", " 42"},
      {"negative integer", spec("S_Neg"), false, "-3", "-3"},
      {"modular", spec("S_Mod"), false, " 15", " 15"},
      {"float", spec("S_Flt"), false, " 1.50000000000000E+00", " 1.50000000000000E+00"},
      {"fixed", spec("S_Fix"), false, " 2.25000000000000E+00", " 2.25000000000000E+00"},
      {"string", spec("S_Str"), false, "abcd", "abcd"},
      {"integer constant", body("Ref_Int"), false, " 42", " 42"},
      {"enumeration constant: its initial value is no number", body("Ref_Col"), false, "NS", "Green"},
      {"integer named number", body("Ref_N"), false, " 42", " 42"},
      {"real named number", body("Ref_Half"), false, " 5.00000000000000E-01", " 5.00000000000000E-01"},
      {"named number beyond the integers", body("Ref_Big"), false, "NS", "Big"},
      {"non-static call", body("Non_Static"), false, "NS", "F (1)"},
      {"Boolean short circuit", body("Short_L"), false, "NS", "A > 0 and then B > 0"},
      {"Boolean membership test", body("Member_L"), false, "NS", "A in 1 .. 5"},
      {"user-defined operator refused", spec("S_User"), false, "NS", "40 + 2"},
      {"user-defined operator accepted", spec("S_User"), true, " 42", " 42"},
      {"parenthesized", spec("S_Paren"), false, " 5", " 5"},
      {"nil", Asis::Nil_Element, false, "", ""},
  };
  for (const Case& c : cases) {
    // Each expression is asked twice, differing only in what is returned when it is not static;
    // for a static one the two answers must agree.
    EXPECT_EQ(Expression_Utilities::Staticness_Of(c.expression, false, c.accept), c.ns) << c.what;
    EXPECT_EQ(Expression_Utilities::Staticness_Of(c.expression, true, c.accept), c.text) << c.what;
  }
  // The question concerns the expression as written: (5) and (A) are parenthesized, although their
  // values are the same without the parentheses.
  EXPECT_TRUE(Expression_Utilities::Is_Parenthesized(spec("S_Paren")));
  EXPECT_TRUE(Expression_Utilities::Is_Parenthesized(body("Paren_L")));
  EXPECT_FALSE(Expression_Utilities::Is_Parenthesized(spec("S_Int")));
  EXPECT_FALSE(Expression_Utilities::Is_Parenthesized(body("Unparenthesized_D")));
  EXPECT_EQ(log.Text(), "");
}

// Equivalence compares how two expressions are built and what their names denote, allowing for
// different spellings of the same thing. It does not compare values: Int'(5) and Small'(5) are
// both 5 and still differ, as do (A) and A.
TEST_F(StaticValues, EquivalentExpressions) {
  const Fixtures::Captured_Log log;
  auto body = [](const char* name) { return Initial(name, "offered.2.ada"); };
  struct Case {
    const char* left;
    const char* right;
    bool equivalent;
  };
  // Spellings that must agree: A + 1 with "+" (A, 1), Glob with Offered.Glob, and arr'LAST with
  // Arr'Last. Numbers are compared by value: 16#3E8# is 3 * 256 + 14 * 16 + 8 = 1000, and 15.0E-1
  // is 1.5. Letter case does matter inside string and character literals, so "ab" differs from
  // "AB". Associations are compared in order, and (B => 1, A => 2) does not match (A => 1, B =>
  // 2).
  const Case cases[] = {
      // Pairs that agree.
      {"Call_L", "Call_R", true},
      {"Infix_L", "Prefix_R", true},
      {"Name_L", "Expanded_R", true},
      {"Number_L", "Number_R", true},
      {"Real_L", "Real_R", true},
      {"String_L", "String_R", true},
      {"Char_L", "Char_R", true},
      {"Attribute_L", "Attribute_R", true},
      {"Record_L", "Record_R", true},
      {"Qualified_L", "Qualified_R", true},
      {"Conversion_L", "Conversion_R", true},
      {"Allocator_L", "Allocator_R", true},
      {"Short_L", "Short_R", true},
      {"Member_L", "Member_R", true},
      {"Slice_L", "Slice_R", true},
      {"Index_L", "Index_R", true},
      {"Component_L", "Component_R", true},
      {"Paren_L", "Paren_R", true},
      // Pairs that differ in one part.
      {"Call_L", "Function_D", false},
      {"Call_L", "Actual_D", false},
      {"Infix_L", "Operator_D", false},
      {"Name_L", "Name_D", false},
      {"Number_L", "Number_D", false},
      {"Real_L", "Real_D", false},
      {"String_L", "String_D", false},
      {"Char_L", "Char_D", false},
      {"Attribute_L", "Designator_D", false},
      {"Attribute_L", "Attribute_Prefix_D", false},
      {"Record_L", "Component_Value_D", false},
      {"Record_L", "Choice_D", false},
      {"Qualified_L", "Mark_D", false},
      {"Qualified_L", "Operand_D", false},
      {"Conversion_L", "Conversion_Mark_D", false},
      {"Conversion_L", "Conversion_Operand_D", false},
      {"Allocator_L", "Allocator_D", false},
      {"Short_L", "Short_D", false},
      {"Member_L", "Member_D", false},
      {"Member_L", "Member_Range_D", false},
      {"Slice_L", "Slice_D", false},
      {"Index_L", "Index_D", false},
      {"Index_L", "Index_Prefix_D", false},
      {"Component_L", "Component_Prefix_D", false},
      {"Component_L", "Selector_D", false},
      {"Paren_L", "Paren_D", false},
      {"Paren_L", "Unparenthesized_D", false},
  };
  for (const Case& c : cases) {
    const Element left = body(c.left), right = body(c.right);
    // Both directions are checked, because the answer must not depend on which expression comes
    // first.
    EXPECT_EQ(Expression_Utilities::Are_Equivalent(left, right), c.equivalent) << c.left << " " << c.right;
    EXPECT_EQ(Expression_Utilities::Are_Equivalent(right, left), c.equivalent) << c.right << " " << c.left;
  }
  // Two missing expressions are equivalent, but a missing one and a present one are not. This lets
  // optional parts be compared without a separate test for nil.
  EXPECT_TRUE(Expression_Utilities::Are_Equivalent(Asis::Nil_Element, Asis::Nil_Element));
  EXPECT_FALSE(Expression_Utilities::Are_Equivalent(body("Call_L"), Asis::Nil_Element));
  EXPECT_EQ(log.Text(), "");
}

TEST_F(StaticValues, BoundsOfTypesAndRanges) {
  using Bounds = std::pair<int, int>;
  // A modular type runs from 0 to its modulus less one, so 256 gives 255. For 2 ** 32 the true
  // upper bound does not fit in an int, and the largest int stands in its place. Enumeration types
  // give position numbers: Green .. Blue is 1 .. 2.
  const std::pair<const char*, Bounds> integer_cases[] = {
      {"Modu", {0, 255}},   {"Sub_Modu", {0, 255}}, {"Huge", {0, 2147483647}},
      {"Colour", {0, 2}},   {"Last_Two", {1, 2}},   {"Int", {1, 100}},
      {"Small", {3, 7}},
  };
  for (const auto& [name, bounds] : integer_cases) {
    EXPECT_EQ(Bounds_Utilities::Integer_Type_Bounds(Type(name)), bounds) << name;
  }
  // The dimension in the attribute counts: Obj2'Range (2) is 5 .. 9, whereas the first dimension
  // is 1 .. 2. The second loop shows that a conversion and parentheses around the bounds are
  // evaluated.
  EXPECT_EQ(Bounds_Utilities::Range_Bounds(Loop_Range(0)), Bounds(5, 9));
  EXPECT_EQ(Bounds_Utilities::Range_Bounds(Loop_Range(1)), Bounds(1, 10));
  // The upper bounds count steps of the largest power of two not above the delta. For a delta of
  // 0.1 that is 0.0625, and 1.0 / 0.0625 is 16; for 1.5 it is 1.0, which gives 30. For these
  // ranges starting at 0.0 the lower bound expected is -1.
  EXPECT_EQ(Bounds_Utilities::Fixed_Type_Bounds(Type("Fx1")), Bounds(-1, 16));
  EXPECT_EQ(Bounds_Utilities::Fixed_Type_Bounds(Type("Fx2")), Bounds(-1, 30));
  // Flt is declared without a range, so its bounds come from the sizing parameters.
  const std::pair<double, double> flt = Bounds_Utilities::Float_Type_Bounds(Type("Flt"));
  EXPECT_DOUBLE_EQ(flt.first, Sizing_Parameters::THE_FLOAT_LOWER_BOUND);
  EXPECT_DOUBLE_EQ(flt.second, Sizing_Parameters::THE_FLOAT_UPPER_BOUND);
  // These functions return the expression or literal that forms the bound, not a number. For an
  // array type it is the bound of the index. A modular type has no lower bound in its source, so
  // the result is nil even though its numeric lower bound is 0.
  EXPECT_EQ(Asis_Text::Image(Bounds_Utilities::Lower_Bound(Type("Colour"))), "Red");
  EXPECT_EQ(Asis_Text::Image(Bounds_Utilities::Upper_Bound(Type("Arr"))), "10");
  EXPECT_TRUE(Bounds_Utilities::Lower_Bound(Type("Modu")).Is_Nil());
}

TEST_F(StaticValues, SizesOfTypes) {
  using Size_Utilities::Size_Of_Type;
  // Starts from an empty store, so that no size worked out earlier under other parameters is
  // reused.
  Size_Utilities::Clear_Sizes();
  // Sizes are in bits. 0 .. 100 needs 7 bits and takes 8; 40000 is beyond the signed 16-bit range
  // and takes 32; a modular type of 2 ** 12 keeps exactly 12. Sized has 24 from its own clause.
  // Ten Booleans take 10 * 8 = 80, or 10 when packed, and an empty index range gives 0. In RC, Y
  // starts at byte 2 and ends at bit 31, hence 32. Straddle has 32, not the sum 8 + 16 = 24.
  const std::pair<const char*, int> cases[] = {
      {"R100", 8},  {"R1000", 16}, {"RBig", 32}, {"M12", 12}, {"Acc", 32}, {"Sized", 24},
      {"Flags", 80}, {"PFlags", 10}, {"Empty_Arr", 0}, {"Two", 32}, {"Straddle", 32}, {"RC", 32},
      {"Var", 32},
  };
  for (const auto& [name, size] : cases) {
    // Catching Not_Static inside the loop reports the type by name and lets the remaining types be
    // checked.
    try {
      EXPECT_EQ(Size_Of_Type(Type(name), false), size) << name;
    } catch (const Not_Static&) {
      ADD_FAILURE() << name << " not static";
    }
  }
  EXPECT_EQ(Size_Of_Type(Lrm_Utilities::Standard_Boolean_Definition(), false), Sizing_Parameters::THE_BOOLEAN_SIZE);
  EXPECT_EQ(Size_Of_Type(Lrm_Utilities::Standard_Integer_Definition(), false), Sizing_Parameters::THE_LONG_INTEGER_SIZE);
  // A nil type is an error of the caller and is kept apart from Not_Static, which would say that a
  // real type has no static size.
  EXPECT_THROW(Size_Of_Type(Asis::Nil_Element, false), Asis::Asis_Inappropriate_Element);

  // Without its own representation, and with components allowed to cross
  // word boundaries (the built-in parameters keep them off).
  Size_Utilities::Clear_Sizes();
  // With true, the size clause of the type is disregarded: 0 .. 10 needs 4 bits and takes 8, not
  // the 24 of the clause.
  EXPECT_EQ(Size_Of_Type(Type("Sized"), true), 8);
  // The option is global, so its value is saved here and put back after the two checks that need
  // it off.
  const bool straddle = Sizing_Parameters::DONT_STRADDLE_WORD_BOUNDARIES_OPTION;
  Sizing_Parameters::DONT_STRADDLE_WORD_BOUNDARIES_OPTION = false;
  // Since the sizes were last cleared only Sized has been asked for, so neither record has a size
  // left from before the option changed. Now the fields follow each other directly: 8 bits for the
  // R100 and 16 for the R1000 make 24.
  EXPECT_EQ(Size_Of_Type(Type("Straddle"), false), 24);
  EXPECT_EQ(Size_Of_Type(Type("Var"), false), 24);
  Sizing_Parameters::DONT_STRADDLE_WORD_BOUNDARIES_OPTION = straddle;
  // Clearing again keeps the sizes found with the changed option from reaching later tests.
  Size_Utilities::Clear_Sizes();

  // The size of a string object comes from its initial value: "ab" & 'c' is three characters of 8
  // bits.
  EXPECT_EQ(Size_Utilities::Size_Of_Object(Declaration("statics.1.ada", "S_Lit"), false), 24);
  // A record layout and a 'Size clause both count as representation clauses. The records and
  // integer types without one must not be affected by clauses given for others in the same
  // package.
  EXPECT_TRUE(Lrm_Utilities::Has_Representation_Clause(Type("RC")));
  EXPECT_TRUE(Lrm_Utilities::Has_Representation_Clause(Type("Sized")));
  EXPECT_FALSE(Lrm_Utilities::Has_Representation_Clause(Type("Two")));
  EXPECT_FALSE(Lrm_Utilities::Has_Representation_Clause(Type("R100")));

  // The pairs lie on either side of a step: 255 needs 8 bits and 256 needs 9, and the same step is
  // expected between -127 and -128. The result is therefore not the two's complement width, which
  // would be 8 for -128 .. 127. Both -1 .. 0 and 0 .. 1 take one bit.
  const std::pair<std::pair<int, int>, int> ranges[] = {
      {{0, 255}, 8}, {{0, 256}, 9}, {{-127, 127}, 8}, {{-128, 127}, 9}, {{-1, 0}, 1}, {{0, 1}, 1}, {{0, 2}, 2},
  };
  for (const auto& [range, bits] : ranges) {
    EXPECT_EQ(Size_Utilities::Bits_For_Range(range.first, range.second), bits) << range.first << " .. " << range.second;
  }
}

// Which components exist depends on the discriminant, so the variant has to be chosen from a
// static value, taken from an aggregate or from the constraint of an object.
TEST_F(StaticValues, ComponentsOfRecordsPresent) {
  // Each component declaration adds its names and a blank, so P1 and P2, declared together, appear
  // as a single entry.
  auto names = [](const std::vector<Element>& components) {
    std::string text;
    for (const Element& c : components) text += Decls::Names_Image(c) + " ";
    return text;
  };
  // K = 1 selects B; K = 3 lies in 2 .. 3 and selects D; K = 4 falls to others and selects C. K
  // itself is not listed. Agg2 and Agg3 give K by position, Agg1 by name. The list is empty when
  // the choice cannot be made or does not arise: the declaration of Agg1 has no constraint, the
  // one of Xd is not static, Obj is an array, and (5) is no aggregate.
  const std::pair<Element, const char*> cases[] = {
      {Initial("Agg1"), "A B "},
      {Initial("Agg2"), "A D "},
      {Initial("Agg3"), "A C "},
      {Declaration("statics.1.ada", "X1"), "A B "},
      {Declaration("statics.1.ada", "Pl"), "P1, P2 "},
      {Declaration("statics.1.ada", "Agg1"), ""},
      {Declaration("statics.2.ada", "Xd"), ""},
      {Declaration("statics.1.ada", "Obj"), ""},
      {Initial("V_Paren"), ""},
  };
  for (const auto& [element, expected] : cases) {
    EXPECT_EQ(names(Misc_Utilities::Record_Aggregate_Components(element)), expected) << Asis_Text::Image(element);
  }
}

}  // namespace
