// Type classification, the type of elements, constraints, declaration
// predicates, the syntactic context of elements and the formals of actuals,
// over a small compiled view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/asis_type_definitions.h"
#include "asis/types/type_queries.h"
#include "fixtures/compiled_library.h"
#include "environment/path_names.h"
#include "program_model/ada_program_library.h"
#include "program_model/asis_library.h"
#include "semantics/constraint_utilities.h"
#include "semantics/decls.h"
#include "semantics/generic_parameter_lookthrough.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"
#include "semantics/parameter_associations.h"

namespace {

namespace CU = Asis_Compilation_Units;
using Asis::Compilation_Unit;
using Asis::Element;

// Sources of the compiled view, as pairs of file name and Ada text; names in .1.ada hold
// specifications and names in .2.ada hold bodies. The trailing numbers count source lines, and
// expected strings such as "types.1.ada:46" depend on them, so a line inserted in the middle
// shifts every later expectation. Repeated names and literals matter as well: tests pick them by
// occurrence, so a new declaration called X, or another null statement placed early, changes what
// an index selects.
const std::vector<std::pair<std::string, std::string>> kUnits = {
    {"types.1.ada",
     "package Types is\n"                                                    // 1
     "   type Colour is (Red, Green, Blue);\n"                                // 2
     "   type Mixed is (Red_M, 'A', Blue_M);\n"                               // 3
     "   type Int is range 1 .. 100;\n"                                       // 4
     "   type Modu is mod 256;\n"                                             // 5
     "   type Flt is digits 6;\n"                                             // 6
     "   type Fix is delta 0.01 range 0.0 .. 1.0;\n"                          // 7
     "   type Dec is delta 0.01 digits 8;\n"                                  // 8
     "   type Chars is array (1 .. 4) of Character;\n"                        // 9
     "   type Grid is array (Positive range <>, Positive range <>) of Character;\n"  // 10
     "   type Vec is array (Positive range <>) of Int;\n"                     // 11
     "   type Rec is record\n"                                                // 12
     "      A : Int;\n"                                                       // 13
     "      B : Colour := Red;\n"                                             // 14
     "   end record;\n"                                                       // 15
     "   type Disc (N : Natural := 0) is record\n"                            // 16
     "      X : Int;\n"                                                       // 17
     "   end record;\n"                                                       // 18
     "   type Disc2 (N : Natural) is null record;\n"                         // 19
     "   type Acc is access Int;\n"                                           // 20
     "   type Der is new Int;\n"                                              // 21
     "   type Tag is tagged null record;\n"                                   // 22
     "   type Ext is new Tag with null record;\n"                             // 23
     "   type Priv is private;\n"                                             // 24
     "   type LPriv is limited private;\n"                                    // 25
     "   subtype Sub is Der range 1 .. 10;\n"                                 // 26
     "   subtype Small is Sub;\n"                                             // 27
     "   task type Worker is entry Go; end Worker;\n"                        // 28
     "   protected type Guard is\n"                                           // 29
     "      procedure P;\n"                                                   // 30
     "   end Guard;\n"                                                        // 31
     "   type Boolean is (No, Yes);\n"                                        // 32
     "   type Unused is range 0 .. 1;\n"                                         // 33
     "   type Mat is array (1 .. 2, Colour) of Int;\n"                        // 34
     "   subtype Flt_Sub is Flt;\n"                                           // 35
     "   type Inc;\n"                                                         // 36
     "   type Inc (K : Natural) is record\n"                                  // 37
     "      null;\n"                                                          // 38
     "   end record;\n"                                                       // 39
     "   X : Integer range 1 .. 10;\n"                                        // 40
     "   Y : Small;\n"                                                        // 41
     "   A : array (1 .. 3) of Int;\n"                                        // 42
     "   M : Mat;\n"                                                          // 43
     "   Oops : exception;\n"                                                 // 44
     "   function F (V : Int) return Colour;\n"                               // 45
     "   procedure P3 (A, B : Integer; C : Float);\n"                         // 46
     "   type Packed_Rec is record\n"                                         // 47
     "      Bit : Standard.Boolean;\n"                                        // 48
     "   end record;\n"                                                       // 49
     "   pragma Pack (Packed_Rec);\n"                                         // 50
     "private\n"                                                              // 51
     "   type Priv is new Integer;\n"                                         // 52
     "   type LPriv is null record;\n"                                        // 53
     "end Types;\n"},                                                         // 54
    {"types.2.ada",
     "with Ada.Exceptions;\n"                                                 // 1
     "with Ada.Task_Identification;\n"                                        // 2
     "package body Types is\n"                                                // 3
     "   task body Worker is\n"                                               // 4
     "      T : Integer := 0;\n"                                              // 5
     "   begin\n"                                                             // 6
     "      accept Go;\n"                                                     // 7
     "   end Worker;\n"                                                       // 8
     "   protected body Guard is\n"                                           // 9
     "      procedure P is\n"                                                 // 10
     "      begin\n"                                                          // 11
     "         null;\n"                                                       // 12
     "      end P;\n"                                                         // 13
     "   end Guard;\n"                                                        // 14
     "   function F (V : Int) return Colour is\n"                             // 15
     "   begin\n"                                                             // 16
     "      return Colour'Val (Integer (V) mod 3);\n"                         // 17
     "   end F;\n"                                                            // 18
     "   procedure P3 (A, B : Integer; C : Float) is\n"                       // 19
     "   begin\n"                                                             // 20
     "      null;\n"                                                          // 21
     "   end P3;\n"                                                           // 22
     "   procedure Use_All is\n"                                              // 23
     "      C : constant Rec := (A => 1, B => Red);\n"                        // 24
     "      L : Integer := A'Length;\n"                                       // 25
     "      S : Integer := Y'Size;\n"                                         // 26
     "      Img : constant String := Small'Image (Y);\n"                                // 27
     "      E : Ada.Exceptions.Exception_Id := Oops'Identity;\n"              // 28
     "      Z : Small := 1 + Y;\n"                                            // 29
     "      Cat : constant String := \"ab\" & \"c\";\n"                       // 30
     "      Q : Int := Int (Y);\n"                                            // 31
     "      W : Int := A (1);\n"                                              // 32
     "      K : Colour := M'First (2);\n"                                     // 33
     "      H : Colour := F (W);\n"                                           // 34
     "      Wk : Worker; Tid : Ada.Task_Identification.Task_Id := Wk'Identity;\n"// 35
     "   begin\n"                                                             // 36
     "      for I in Colour loop\n"                                           // 37
     "         case I is\n"                                                   // 38
     "            when Red => A (Integer (W)) := 1;\n"                       // 39
     "            when Green .. Blue => null;\n"                              // 40
     "         end case;\n"                                                   // 41
     "      end loop;\n"                                                      // 42
     "      P3 (1, 2, C => 3.0);\n"                                           // 43
     "      declare\n"                                                        // 44
     "         Local : Integer := 0;\n"                                       // 45
     "      begin\n"                                                          // 46
     "         Local := M'First (1);\n"                                       // 47
     "      exception\n"                                                      // 48
     "         when Oops => null;\n"                                          // 49
     "         when others => null;\n"                                        // 50
     "      end;\n"                                                           // 51
     "   end Use_All;\n"                                                      // 52
     "end Types;\n"},                                                         // 53
    {"gen.1.ada",
     "generic\n"                                                              // 1
     "   type R is range <>;\n"                                               // 2
     "   type D is (<>);\n"                                                   // 3
     "   type Mo is mod <>;\n"                                                // 4
     "   type Fl is digits <>;\n"                                             // 5
     "   type Fx is delta <>;\n"                                              // 6
     "package Gen is\n"                                                       // 7
     "   Count : Integer := 0;\n"                                             // 8
     "end Gen;\n"},                                                           // 9
    {"gf.1.ada",
     "generic\n"
     "   type T is private;\n"
     "function Gf (Left, Right : T) return Boolean;\n"},
    {"gf.2.ada",
     "function Gf (Left, Right : T) return Boolean is\n"
     "begin\n"
     "   return Left = Right;\n"
     "end Gf;\n"},
    {"user.2.ada",
     "with Gen;\n"                                                            // 1
     "with Gf;\n"                                                             // 2
     "with Types;\n"                                                          // 3
     "procedure User is\n"                                                    // 4
     "   package I is new Gen (Integer, Character, Types.Modu, Float, Duration);\n"  // 5
     "   function Same is new Gf (Integer);\n"                                // 6
     "   procedure R3 (A, B : Integer; C : Float) renames Types.P3;\n"        // 7
     "   Ok : Boolean := Same (1, 2);\n"                                      // 8
     "begin\n"                                                                // 9
     "   R3 (1, 2, 3.0);\n"                                                   // 10
     "   if Ok then\n"                                                        // 11
     "      I.Count := 1;\n"                                                  // 12
     "   end if;\n"                                                           // 13
     "end User;\n"},                                                          // 14
};

// Fixture shared by all the tests below. It passes itself to the suite template as a parameter and
// adds short helpers for looking up declarations in the package Types; the tests themselves only
// query the view and change nothing in it.
class TypesAndContext : public Compiled_Library::Suite<TypesAndContext> {
 public:
  // The only place where kUnits is handed on, so a unit added to that table needs no further
  // registration here.
  static Compiled_Library::Units Sources() { return kUnits; }

 protected:
  static Element Spec(const std::string& name, std::size_t index = 0) {
    return Declaration("types.1.ada", name, index);
  }
  // Takes the first declaration of the name, so Definition("Priv") and Definition("LPriv") give
  // the private view and not the full type in the private part. Queries that reject declarations
  // need this form, and passing Spec(name) to them by mistake raises Asis_Inappropriate_Element.
  static Element Definition(const std::string& name) { return Decls::Type_Specification(Spec(name)); }
  // The initial value of a declaration in the body of Types.
  static Element Initial(const std::string& name) {
    return Asis_Declarations::Initial_Value(Declaration("types.2.ada", name));
  }
};

// Compares classes through their printed image, so a mismatch shows up as readable text. The
// tables cover declared types and generic formals; nil and the predefined types follow one by one.
TEST_F(TypesAndContext, ClassesOfTypeDefinitions) {
  using Lrm_Utilities::Classify_Type;
  using Lrm_Utilities::Type_Class_Image;
  // Some rows show what decides the class. Mixed counts as "Character" because one of its literals
  // is 'A'. Disc differs from Rec by its discriminant. Der and Sub keep their own class and are
  // not resolved to Int. The Boolean declared in Types is a plain "Enumeration", so the name alone
  // does not make a type the predefined Boolean, which is checked further down.
  const std::pair<const char*, const char*> cases[] = {
      {"Colour", "Enumeration"}, {"Mixed", "Character"},   {"Int", "Integer"},
      {"Modu", "Modular"},       {"Flt", "Float"},         {"Fix", "Fixed"},
      {"Dec", "Decimal Fixed"},  {"Chars", "Array"},       {"Grid", "Unc Array"},
      {"Vec", "Unc Array"},      {"Rec", "Record"},        {"Disc", "Disc Rec"},
      {"Acc", "Access"},         {"Der", "Derived"},       {"Ext", "Extension"},
      {"Priv", "Private"},       {"LPriv", "L Private"},   {"Sub", "Subtype"},
      {"Worker", "Task"},        {"Guard", "Protected"},   {"Boolean", "Enumeration"},
  };
  for (const auto& [name, image] : cases) EXPECT_EQ(Type_Class_Image(Classify_Type(Definition(name))), image) << name;

  // Formal types do not all classify alike: "range <>" and "(<>)" come out as "Subtype", whereas
  // the modular, floating and fixed formals take the class of their own kind.
  const char* generic_cases[][2] = {
      {"R", "Subtype"}, {"D", "Subtype"}, {"Mo", "Modular"}, {"Fl", "Float"}, {"Fx", "Fixed"}};
  for (const auto& c : generic_cases) {
    // These declarations live in another unit, so the Definition helper, which is tied to
    // types.1.ada, cannot be used.
    EXPECT_EQ(Type_Class_Image(Classify_Type(Decls::Type_Specification(Declaration("gen.1.ada", c[0])))), c[1]) << c[0];
  }
  // A nil element has a class of its own and raises nothing, so callers may classify a lookup
  // result without testing it first.
  EXPECT_EQ(Type_Class_Image(Classify_Type(Asis::Nil_Element)), "NONE");
  EXPECT_EQ(Type_Class_Image(Classify_Type(Lrm_Utilities::Standard_String_Definition())), "String");
  // Counterpart of the Boolean row in the first table: the definition from Standard does get the
  // class "Boolean".
  EXPECT_EQ(Type_Class_Image(Classify_Type(Lrm_Utilities::Standard_Boolean_Definition())), "Boolean");
  EXPECT_EQ(Type_Class_Image(Classify_Type(Lrm_Utilities::Standard_Integer_Definition())), "Integer");

  // Disc gives N the default 0 and Disc2 gives none. Rec has no discriminants at all, and the
  // answer is then true, so a true result does not prove that the type is discriminated.
  EXPECT_TRUE(Lrm_Utilities::All_Discriminants_Defaulted(Definition("Disc")));
  EXPECT_FALSE(Lrm_Utilities::All_Discriminants_Defaulted(Definition("Disc2")));
  EXPECT_TRUE(Lrm_Utilities::All_Discriminants_Defaulted(Definition("Rec")));
}

// One table drives three predicates. Is_Numeric_Type is given the declaration, the other two the
// definition.
TEST_F(TypesAndContext, OfferedTypePredicates) {
  // Expected answers for one type; the field task stands for Contains_Task_Or_Protected and so
  // would cover protected types too.
  struct Case {
    const char* type;
    bool numeric, default_value, task;
  };
  // Sub is numeric only by way of its chain to Int: Sub is a subtype of Der, and Der derives from
  // Int. Acc has a default initial value because Ada sets access objects to null.
  const Case cases[] = {
      {"Int", true, false, false},     {"Sub", true, false, false},   {"Colour", false, false, false},
      {"Rec", false, false, false},    {"Acc", false, true, false},   {"Worker", false, true, true},
      {"Disc", false, false, false},   {"LPriv", false, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lrm_Utilities::Is_Numeric_Type(Spec(c.type)), c.numeric) << c.type;
    EXPECT_EQ(Lrm_Utilities::Has_Default_Initial_Value(Definition(c.type)), c.default_value) << c.type;
    EXPECT_EQ(Lrm_Utilities::Contains_Task_Or_Protected(Definition(c.type)), c.task) << c.type;
  }
  EXPECT_EQ(Where(Lrm_Utilities::Full_Ground_Type(Definition("Small"))), "types.1.ada:4");
  EXPECT_EQ(Where(Lrm_Utilities::Full_Ground_Type(Definition("Priv"))), Where(Lrm_Utilities::Standard_Integer_Definition()));
  // A declaration is refused even when it declares a type; the definition has to be extracted
  // first.
  EXPECT_THROW(Lrm_Utilities::Full_Ground_Type(Spec("Int")), Asis::Asis_Inappropriate_Element);
  EXPECT_TRUE(Lrm_Utilities::Is_Anonymous_Array_Object_Type(Asis_Declarations::Object_Declaration_Definition(Spec("A", 1))));
  EXPECT_FALSE(Lrm_Utilities::Is_Anonymous_Array_Object_Type(Definition("Chars")));
}

// Each row pairs an element with the definition that Type_Declaration_Of should reach, compared by
// identity and not by text. An object of a named subtype leads to that subtype's definition, while
// an object with its own constraint or an anonymous array leads to the definition written in the
// object declaration.
TEST_F(TypesAndContext, TypesOfElements) {
  using Lrm_Utilities::Type_Declaration_Of;
  const Element x_indication = Asis_Declarations::Object_Declaration_Definition(Spec("X", 1));
  // The universal integer type has no declaration in the sources to look up, so it is taken from
  // the literal 100 in the declaration of Int.
  const Element universal = Asis_Expressions::Expression_Type(Find("types.1.ada", "AN_INTEGER_LITERAL", "100"));
  // Stops the test here if no integer type was found. The rows below use this element as an
  // expected value, and a nil one would match a nil result and hide a failure.
  ASSERT_EQ(Lrm_Utilities::Type_Class_Image(Lrm_Utilities::Classify_Type(universal)), "Integer");
  // One lookup: a label for the failure message, the element asked about and the definition it
  // should lead to.
  struct Case {
    const char* what;
    Element given;
    Element expected;
  };
  const Case cases[] = {
      {"object of a named subtype", Spec("Y"), Definition("Small")},
      {"object with a constraint", Spec("X", 1), x_indication},
      {"object of an anonymous array", Spec("A", 1), Asis_Declarations::Object_Declaration_Definition(Spec("A", 1))},
      {"defining name of an object", Asis_Declarations::Names(Spec("Y")).front(), Definition("Small")},
      {"enumeration literal's defining name", Find("types.1.ada", "A_DEFINING_ENUMERATION_LITERAL", "Green"),
       Definition("Colour")},
      {"function", Spec("F"), Definition("Colour")},
      {"parameter", Asis_Declarations::Parameters(Spec("F")).front(), Definition("Int")},
      {"type definition", Definition("Rec"), Definition("Rec")},
      {"'Length", Initial("L"), Lrm_Utilities::Standard_Integer_Definition()},
      {"'Size", Initial("S"), Lrm_Utilities::Standard_Integer_Definition()},
      {"exception'Identity", Initial("E"), Lrm_Utilities::Exception_Id_Definition()},
      {"other 'Identity", Initial("Tid"), Lrm_Utilities::Task_Id_Definition()},
      {"1 + Y skips the literal", Initial("Z"), Definition("Small")},
      {"predefined concatenation", Initial("Cat"), Lrm_Utilities::Standard_String_Definition()},
      {"type conversion", Initial("Q"), Definition("Int")},
      {"indexed component, by its role", Initial("W"), Definition("Int")},
      {"second index of a two-dimensional array", Initial("K"), Definition("Colour")},
      {"index with literal bounds", Find("types.2.ada", "AN_ATTRIBUTE_REFERENCE", "M'First (1)"), universal},
      {"function call", Initial("H"), Definition("Colour")},
      {"aggregate initialising a constant", Asis_Declarations::Initial_Value(Declaration("types.2.ada", "C", 1)), Definition("Rec")},
      {"loop parameter over a subtype", Find("types.2.ada", "A_DEFINING_IDENTIFIER", "I"), Definition("Colour")},
      {"literal", Find("types.2.ada", "AN_INTEGER_LITERAL", "1", 2), universal},
      {"choice", Find("types.2.ada", "A_DISCRETE_RANGE_CHOICE", "Green .. Blue"), Definition("Colour")},
      {"nil", Asis::Nil_Element, Asis::Nil_Element},
  };
  for (const Case& c : cases) {
    const Element got = Type_Declaration_Of(c.given);
    // Two nil elements count as a match, which the last row relies on. The price is that an
    // expected element that is itself nil could let a wrong nil result pass.
    EXPECT_TRUE(Asis_Elements::Is_Identical(got, c.expected) || (got.Is_Nil() && c.expected.Is_Nil()))
        << c.what << ": got " << Where(got) << ", expected " << Where(c.expected);
  }
  // Together with the next check this rules out that the rows expecting these definitions passed
  // merely because both sides were nil.
  EXPECT_FALSE(Lrm_Utilities::Standard_Integer_Definition().Is_Nil());
  EXPECT_FALSE(Lrm_Utilities::Exception_Id_Definition().Is_Nil());
}

// Covers the walk from a subtype to its ground type, and the related walk that stops at the first
// definition carrying a constraint.
TEST_F(TypesAndContext, GroundTypesAndConstraints) {
  namespace Cu = Constraint_Utilities;
  const Element y_indication = Asis_Declarations::Object_Declaration_Definition(Spec("Y"));
  const Element x_indication = Asis_Declarations::Object_Declaration_Definition(Spec("X", 1));
  EXPECT_EQ(Where(Cu::Ground_Type(y_indication)), "types.1.ada:4");
  EXPECT_EQ(Where(Cu::Ground_Type(Definition("Der"))), "types.1.ada:4");
  EXPECT_TRUE(Cu::Ground_Type(Asis::Nil_Element).Is_Nil());
  EXPECT_THROW(Cu::Ground_Type(Spec("Int")), Asis::Asis_Inappropriate_Element);
  // Small adds no constraint of its own, so the search goes one step further and stops at Sub,
  // which has "range 1 .. 10". X carries its constraint in its own indication and Int in its own
  // definition, so both of those return the element they were given.
  EXPECT_TRUE(Asis_Elements::Is_Identical(Cu::Constraining_Definition(y_indication), Definition("Sub")));
  EXPECT_TRUE(Asis_Elements::Is_Identical(Cu::Constraining_Definition(x_indication), x_indication));
  EXPECT_TRUE(Asis_Elements::Is_Identical(Cu::Constraining_Definition(Definition("Int")), Definition("Int")));
  EXPECT_FALSE(Cu::Constraint_Of(x_indication).Is_Nil());
  // The formals D and R are written with a box and have no bounds to report, so the answer is nil
  // and not an exception.
  EXPECT_TRUE(Cu::Constraint_Of(Decls::Type_Specification(Declaration("gen.1.ada", "D"))).Is_Nil());
  EXPECT_TRUE(Cu::Integer_Range_Constraint(Decls::Type_Specification(Declaration("gen.1.ada", "R"))).Is_Nil());
  // Flt_Sub has no digits clause; the 6 is found in the definition of Flt. An integer type has no
  // digits anywhere, and there the query raises.
  EXPECT_EQ(Asis_Text::Image(Cu::Digits_Expression(Definition("Flt_Sub"))), "6");
  EXPECT_EQ(Asis_Text::Image(Cu::Delta_Expression(Definition("Fix"))), "0.01");
  EXPECT_THROW(Cu::Digits_Expression(Definition("Int")), Asis::Asis_Inappropriate_Element);
  // Both forms of index count: the explicit range 1 .. 2 and the subtype name Colour.
  EXPECT_EQ(Cu::Index_Ranges(Definition("Mat")).size(), 2u);

  // Filled in by Range_Bounds_Of, which returns the two bounds through its parameters.
  Element low, high;
  Cu::Range_Bounds_Of(Find("types.2.ada", "A_DISCRETE_RANGE_CHOICE", "Green .. Blue"), low, high);
  EXPECT_EQ(Asis_Text::Image(low) + " " + Asis_Text::Image(high), "Green Blue");

  using CC = Cu::Choice_Class;
  // An exception name in a handler is classed by its form, as an identifier reference. Something
  // that is no choice at all, such as a type declaration, gets NOT_A_CHOICE and does not raise.
  const std::pair<Element, CC> choices[] = {
      {Find("types.2.ada", "AN_OTHERS_CHOICE", "others"), CC::OTHERS_CHOICE},
      {Find("types.2.ada", "A_DISCRETE_RANGE_CHOICE", "Green .. Blue"), CC::A_DISCRETE_RANGE},
      {Find("types.2.ada", "AN_EXCEPTION_NAME_CHOICE", "Oops"), CC::AN_IDENTIFIER_REFERENCE},
      {Spec("Int"), CC::NOT_A_CHOICE},
  };
  for (const auto& [choice, expected] : choices) EXPECT_EQ(Cu::Choice_Class_Of(choice), expected) << Where(choice);

  // The predicate takes any declaration and answers false for an object such as X.
  EXPECT_TRUE(Cu::Is_Discriminated_Record(Spec("Disc")));
  EXPECT_FALSE(Cu::Is_Discriminated_Record(Spec("Rec")));
  EXPECT_FALSE(Cu::Is_Discriminated_Record(Spec("Priv")));
  EXPECT_TRUE(Cu::Is_Discriminated_Record(Spec("Inc")));
  EXPECT_FALSE(Cu::Is_Discriminated_Record(Spec("X", 1)));
}

// Groups the questions about where a declaration stands: at package level, in a body, in a
// generic, or before another declaration.
TEST_F(TypesAndContext, DeclarationPredicates) {
  // A declaration with its position in words and whether that position counts as package level.
  struct Case {
    const char* what;
    Element declaration;
    bool package_level;
  };
  // What matters is the nearest enclosing construct. Use_All is itself a procedure but stands
  // directly in a package body, so it is at package level, while Local is not, because a block and
  // a procedure lie in between. The library unit Types has no package around it and gives false.
  const Case cases[] = {
      {"in a package specification", Spec("Int"), true},
      {"in a package body", Declaration("types.2.ada", "Use_All"), true},
      {"in a generic package", Declaration("gen.1.ada", "Count"), true},
      {"in a procedure body", Declaration("types.2.ada", "C"), false},
      {"directly in a task body", Declaration("types.2.ada", "T"), false},
      {"in a block inside a procedure", Declaration("types.2.ada", "Local"), false},
      {"library unit", CU::Unit_Declaration(Unit("types.1.ada")), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Lrm_Utilities::Is_Package_Level(c.declaration), c.package_level) << c.what;
  // The initial value of L is an expression, and the predicate accepts only declarations.
  EXPECT_THROW(Lrm_Utilities::Is_Package_Level(Initial("L")), Asis::Asis_Inappropriate_Element);

  EXPECT_TRUE(Lrm_Utilities::Is_Packed(Spec("Packed_Rec")));
  EXPECT_FALSE(Lrm_Utilities::Is_Packed(Spec("Rec")));
  const Element green = Find("types.1.ada", "A_DEFINING_ENUMERATION_LITERAL", "Green");
  // From the defining name the nearest declaration is the specification of the literal, not the
  // declaration of the type Colour further out.
  EXPECT_EQ(Asis_Declarations::Kind(Lrm_Utilities::Nearest_Declaration(green)),
            Asis::Declaration_Kinds::AN_ENUMERATION_LITERAL_SPECIFICATION);
  EXPECT_TRUE(Asis_Elements::Is_Identical(
      Lrm_Utilities::Nearest_Declaration(Find("types.2.ada", "A_NULL_STATEMENT", "null;", 1)),
      Declaration("types.2.ada", "P3", 0)));
  EXPECT_TRUE(Lrm_Utilities::Is_Within_Body(Initial("L")));
  EXPECT_FALSE(Lrm_Utilities::Is_Within_Body(Spec("X", 1)));
  EXPECT_TRUE(Lrm_Utilities::Is_Followed_By(Spec("Int"), Spec("Modu")));
  EXPECT_FALSE(Lrm_Utilities::Is_Followed_By(Spec("Modu"), Spec("Int")));
  // Count is inside Gen and leads to the generic declaration itself. X belongs to an ordinary
  // package, for which the result is nil.
  EXPECT_TRUE(Asis_Elements::Is_Identical(Lrm_Utilities::Enclosing_Generic(Declaration("gen.1.ada", "Count")),
                                          CU::Unit_Declaration(Unit("gen.1.ada"))));
  EXPECT_TRUE(Lrm_Utilities::Enclosing_Generic(Spec("X", 1)).Is_Nil());
  // Index 1 is needed to reach the completion in the private part; index 0 would be the private
  // declaration.
  EXPECT_TRUE(Lrm_Utilities::Completes_Private_Type(Spec("Priv", 1)));
  EXPECT_FALSE(Lrm_Utilities::Completes_Private_Type(Spec("Int")));
}

// Asks what role an element plays in its surroundings, which depends on its parents and siblings
// in the tree and not on its own kind.
TEST_F(TypesAndContext, SyntacticContext) {
  // A (W) := 1: W is an index expression, A is not.
  const Element target = Find("types.2.ada", "AN_INDEXED_COMPONENT", "A (Integer (W))");
  EXPECT_TRUE(Misc_Utilities::Is_Index_Expression(Asis_Expressions::Index_Expressions(target).front()));
  EXPECT_FALSE(Misc_Utilities::Is_Index_Expression(Asis_Expressions::Prefix(target)));
  // In A'Length both A and Length are names, but only A refers to a declaration. The designator
  // must be recognised as a name without a referent, or a search for references would try to
  // resolve it.
  const Element length = Initial("L");
  EXPECT_TRUE(Misc_Utilities::Is_Attribute_Prefix(Asis_Expressions::Prefix(length)));
  EXPECT_TRUE(Misc_Utilities::Is_Non_Reference_Name(Asis_Expressions::Attribute_Designator_Name(length)));
  EXPECT_FALSE(Misc_Utilities::Is_Non_Reference_Name(Asis_Expressions::Prefix(length)));

  // The choices of "when Red =>" and of both bounds of "when Green .. Blue =>".
  // (Red stands in the aggregate of line 24 first.)
  for (const auto& [literal, index] : {std::pair{"Red", 1}, std::pair{"Green", 0}, std::pair{"Blue", 0}}) {
    SCOPED_TRACE(literal);
    const Element choice = Find("types.2.ada", "AN_ENUMERATION_LITERAL", literal, index);
    EXPECT_TRUE(Misc_Utilities::Is_Choice_Part(choice));
  }
  // This A stands in the same "when Red" alternative, but after the arrow. Being inside an
  // alternative is therefore not enough; the element must belong to its choices.
  EXPECT_FALSE(Misc_Utilities::Is_Choice_Part(Asis_Expressions::Prefix(target)));

  const Element colour = Definition("Colour");
  // Positions count from zero as with 'Pos: Red is 0, Green 1 and Blue 2. The literal found at 2
  // is turned back into its position, so both directions are checked against each other.
  const Element blue = Asis_Elements::Enclosing_Element(Misc_Utilities::Enumeration_Literal_At(2, colour));
  EXPECT_EQ(Misc_Utilities::Enumeration_Position(blue), 2);
  // Just past the end (3) and below the start (-1) the result is nil, so callers can step to a
  // neighbouring literal without checking the range beforehand.
  EXPECT_TRUE(Misc_Utilities::Enumeration_Literal_At(3, colour).Is_Nil());
  EXPECT_TRUE(Misc_Utilities::Enumeration_Literal_At(-1, colour).Is_Nil());
  EXPECT_THROW(Misc_Utilities::Enumeration_Position(Spec("X", 1)), Asis::Asis_Inappropriate_Element);

  EXPECT_TRUE(Misc_Utilities::Is_In_Generic(Declaration("gen.1.ada", "Count")));
  // The text of gf.2.ada contains no "generic"; that Gf is generic is known only from its
  // declaration in gf.1.ada, which the query must consult.
  EXPECT_TRUE(Misc_Utilities::Is_In_Generic(Find("gf.2.ada", "A_RETURN_STATEMENT", "return Left = Right;")));
  EXPECT_FALSE(Misc_Utilities::Is_In_Generic(Spec("X", 1)));
  EXPECT_FALSE(Misc_Utilities::Is_In_Generic(Asis::Nil_Element));

  // The visible part of Types holds 38 items with its pragma, 37 without.
  EXPECT_EQ(Misc_Utilities::Enclosing_Sequence(Spec("X", 1), false).size(), 38u);
  EXPECT_EQ(Misc_Utilities::Enclosing_Sequence(Spec("X", 1), true).size(), 37u);
  // The private part forms a sequence of its own, holding the completions of Priv and LPriv, and
  // is not joined to the visible part.
  EXPECT_EQ(Misc_Utilities::Enclosing_Sequence(Spec("Priv", 1), true).size(), 2u);
  EXPECT_EQ(Misc_Utilities::Enclosing_Sequence(Declaration("types.2.ada", "C", 1), true).size(), 13u);
  EXPECT_EQ(Misc_Utilities::Enclosing_Sequence(Find("types.2.ada", "A_NULL_STATEMENT", "null;", 3), true).size(), 1u);
  // The handler itself is an item in the list of handlers, which has two entries: Oops and others.
  EXPECT_EQ(Misc_Utilities::Enclosing_Sequence(Find("types.2.ada", "AN_EXCEPTION_HANDLER", "when others => null;"), true)
                .size(),
            2u);
  // An initial value is part of a declaration and not an item of a sequence, so the result is
  // empty.
  EXPECT_TRUE(Misc_Utilities::Enclosing_Sequence(Initial("L"), true).empty());
  // The block that forms the body of F is told apart from a block written with "declare" as a
  // statement, such as the one around Local.
  EXPECT_TRUE(Misc_Utilities::Is_Body_Block(Asis_Declarations::Subprogram_Body_Block(Declaration("types.2.ada", "F"))));
  EXPECT_FALSE(Misc_Utilities::Is_Body_Block(Asis_Elements::Enclosing_Element(Declaration("types.2.ada", "Local"))));

  // A call through the renaming R3 of Types.P3.
  const Element r3_call = Find("user.2.ada", "A_PROCEDURE_CALL_STATEMENT", "R3 (1, 2, 3.0);");
  EXPECT_EQ(Where(Misc_Utilities::Base_Definition_Of(Asis_Statements::Called_Name(r3_call))), "user.2.ada:7");
  // Contexts are reported as short fixed strings, compared here literally. The 3.0 is found as a
  // call parameter even though it stands behind the name C in a named association.
  EXPECT_EQ(Misc_Utilities::Expression_Context(Initial("L")), "init exp");
  EXPECT_EQ(Misc_Utilities::Expression_Context(Find("types.2.ada", "A_REAL_LITERAL", "3.0")), "call param");
}

// Follows callables to the declaration that specifies them, then checks dependencies and the way
// from an expression up to its statement.
TEST_F(TypesAndContext, CallableSpecificationsAndDependencies) {
  // The expected place is given as file and line, or "nil" where no callable is involved.
  struct Case {
    const char* what;
    Element given;
    const char* expected;
  };
  const Case cases[] = {
      {"body with a specification", Declaration("types.2.ada", "P3"), "types.1.ada:46"},
      {"body without specification", Declaration("types.2.ada", "Use_All"), "types.2.ada:23"},
      {"renaming", Declaration("user.2.ada", "R3"), "types.1.ada:46"},
      {"function instance", Declaration("user.2.ada", "Same"), "gf.1.ada:1"},
      {"name of a procedure", Asis_Statements::Called_Name(Find("user.2.ada", "A_PROCEDURE_CALL_STATEMENT",
                                                                 "R3 (1, 2, 3.0);")),
       "types.1.ada:46"},
      {"variable", Spec("X", 1), "nil"},
      {"nil", Asis::Nil_Element, "nil"},
  };
  for (const Case& c : cases) EXPECT_EQ(Where(Misc_Utilities::Callable_Specification(c.given)), c.expected) << c.what;

  // The first argument is the declaration depended on, the second the one that depends on it. Y
  // names Small, so this order gives true and the reverse false.
  EXPECT_TRUE(Misc_Utilities::Has_Dependency(Spec("Small"), Spec("Y")));
  EXPECT_FALSE(Misc_Utilities::Has_Dependency(Spec("Y"), Spec("Small")));
  // Y reaches Int only through Small, Sub and Der. Such an indirect link does not count as a
  // dependency.
  EXPECT_FALSE(Misc_Utilities::Has_Dependency(Spec("Int"), Spec("Y")));
  const Element call = Find("types.2.ada", "A_PROCEDURE_CALL_STATEMENT", "P3 (1, 2, C => 3.0);");
  EXPECT_EQ(Where(Misc_Utilities::Called_Declaration(call)), "types.1.ada:46");
  // Function calls are accepted as well as procedure call statements; other elements raise, as the
  // next check shows.
  EXPECT_EQ(Where(Misc_Utilities::Called_Declaration(Initial("H"))), "types.1.ada:45");
  EXPECT_THROW(Misc_Utilities::Called_Declaration(Spec("X", 1)), Asis::Asis_Inappropriate_Element);
  const Element literal = Find("types.2.ada", "A_REAL_LITERAL", "3.0");
  EXPECT_TRUE(Asis_Elements::Is_Identical(Misc_Utilities::Enclosing_Statement(literal), call));
  // The literal lies in a procedure call, which is a statement, so there is no expression around
  // it although there is an enclosing statement.
  EXPECT_TRUE(Misc_Utilities::Enclosing_Expression(literal).Is_Nil());
}

// Starts from I.Count, a name declared in an instance, and recovers which actual each formal of
// Gen received.
TEST_F(TypesAndContext, ActualsOfGenericFormals) {
  namespace G = Generic_Parameter_Lookthrough;
  const Element count = Asis_Statements::Object_Assigned_To(Find("user.2.ada", "AN_ASSIGNMENT_STATEMENT", "I.Count := 1;"));
  const G::Association_Pair pair = G::Associations_Of(count);
  ASSERT_EQ(pair.Formals.size(), 5u);
  ASSERT_EQ(pair.Associations.size(), 5u);
  EXPECT_TRUE(Asis_Elements::Is_Identical(G::Instance_Of(count), Declaration("user.2.ada", "I")));
  // Ok is an ordinary variable of User, so there is no instance to find and the result is nil.
  EXPECT_TRUE(G::Instance_Of(Find("user.2.ada", "AN_IDENTIFIER", "Ok", 0)).Is_Nil());
  // The formal's place selects the actual: R is first and gives Integer, Fl is fourth and gives
  // Float. The names come back in upper case.
  EXPECT_EQ(Decls::Names_Image(G::Actual_Of(Declaration("gen.1.ada", "R"), pair)), "INTEGER");
  EXPECT_EQ(Decls::Names_Image(G::Actual_Of(Declaration("gen.1.ada", "D"), pair)), "CHARACTER");
  EXPECT_EQ(Decls::Names_Image(G::Actual_Of(Declaration("gen.1.ada", "Fl"), pair)), "FLOAT");
  // A missing formal raises and is not reported as nil. That holds for a type that is no formal of
  // Gen and also for an empty pair.
  EXPECT_THROW(G::Actual_Of(Spec("Int"), pair), G::Formal_Not_Found);
  EXPECT_THROW(G::Actual_Of(Declaration("gen.1.ada", "R"), G::Association_Pair{}), G::Formal_Not_Found);
  // An integer formal takes no modular actual; a discrete one does.
  EXPECT_FALSE(G::Actual_Matches(Declaration("gen.1.ada", "R"), Spec("Modu")));
  EXPECT_TRUE(G::Actual_Matches(Declaration("gen.1.ada", "D"), Spec("Modu")));
  // Enumeration types are discrete too, so "(<>)" accepts Colour just as it accepts a modular
  // type.
  EXPECT_TRUE(G::Actual_Matches(Declaration("gen.1.ada", "D"), Spec("Colour")));
  EXPECT_FALSE(G::Actual_Matches(Declaration("gen.1.ada", "Fl"), Spec("Int")));
  EXPECT_TRUE(Asis_Elements::Is_Identical(G::Generic_Declaration_Of(Declaration("gen.1.ada", "Count")),
                                          CU::Unit_Declaration(Unit("gen.1.ada"))));
  EXPECT_TRUE(G::Generic_Declaration_Of(Spec("Int")).Is_Nil());
}

// Checks how an association is written, then which formal an actual belongs to, for calls as well
// as instantiations.
TEST_F(TypesAndContext, NotationAndFormalsOfActuals) {
  using Parameter_Associations::Association_Notation;
  using Parameter_Associations::Formal_Of_Actual;
  using Parameter_Associations::Notation_Of;
  const std::vector<Element> p3 =
      Asis_Statements::Procedure_Call_Parameters(Find("types.2.ada", "A_PROCEDURE_CALL_STATEMENT", "P3 (1, 2, C => 3.0);"));
  // The lines below index into this list, so a wrong length has to end the test at once.
  ASSERT_EQ(p3.size(), 3u);
  EXPECT_EQ(Notation_Of(p3[0]), Association_Notation::POSITIONAL_ASSOCIATION);
  EXPECT_EQ(Notation_Of(p3[2]), Association_Notation::NAMED_ASSOCIATION);
  // An element that is no association gets a value of its own here, whereas Formal_Of_Actual
  // raises for the same X.
  EXPECT_EQ(Notation_Of(Spec("X", 1)), Association_Notation::NOT_AN_ASSOCIATION);
  EXPECT_EQ(Notation_Of(Asis_Elements::Pragma_Argument_Associations(
                            Find("types.1.ada", "A_PRAGMA", "pragma Pack (Packed_Rec);"))
                            .front()),
            Association_Notation::POSITIONAL_ASSOCIATION);
  // The notation also applies to record aggregates: the first component of the constant C is "A =>
  // 1".
  EXPECT_EQ(Notation_Of(Asis_Expressions::Components(Asis_Declarations::Initial_Value(Declaration("types.2.ada", "C", 1))).front()), Association_Notation::NAMED_ASSOCIATION);

  // The formal is expected as place and name together, because the place alone cannot tell A, B
  // and C of P3 apart: they share a line.
  struct Case {
    const char* what;
    Element actual;
    bool through_renamings;
    const char* formal;
  };
  const std::vector<Element> r3 =
      Asis_Statements::Procedure_Call_Parameters(Find("user.2.ada", "A_PROCEDURE_CALL_STATEMENT", "R3 (1, 2, 3.0);"));
  const std::vector<Element> gen = Asis_Declarations::Generic_Parameters(Declaration("user.2.ada", "I"));
  const std::vector<Element> same =
      Asis_Expressions::Function_Call_Parameters(Asis_Declarations::Initial_Value(Declaration("user.2.ada", "Ok")));
  const Case cases[] = {
      {"second positional of a call", p3[1], false, "types.1.ada:46 B"},
      {"named", p3[2], false, "types.1.ada:46 C"},
      {"call through a renaming", r3[2], false, "user.2.ada:7 C"},
      {"second generic actual", gen[1], true, "gen.1.ada:3 D"},
      {"actual of a function instance", same[1], true, "gf.1.ada:3 Right"},
  };
  for (const Case& c : cases) {
    const Element formal = Formal_Of_Actual(c.actual, c.through_renamings);
    // A nil formal has no image to ask for, so only its place is printed.
    EXPECT_EQ(Where(formal) + " " + (formal.Is_Nil() ? "" : Asis_Text::Image(formal)), c.formal) << c.what;
  }
  EXPECT_THROW(Formal_Of_Actual(Spec("X", 1), false), Asis::Asis_Inappropriate_Element);
  // Positions start at 1, which leaves 0 free to mean that the element is not in the list.
  EXPECT_EQ(Parameter_Associations::Position_In(p3, p3[2]), 3);
  EXPECT_EQ(Parameter_Associations::Position_In(p3, Spec("X", 1)), 0);
  // P3 has two parameter specifications but three names, so the third formal is C and a request
  // for a fourth raises.
  EXPECT_EQ(Asis_Text::Image(Parameter_Associations::Nth_Formal_Name(Asis_Declarations::Parameters(Spec("P3")), 3)), "C");
  EXPECT_THROW(Parameter_Associations::Nth_Formal_Name(Asis_Declarations::Parameters(Spec("P3")), 4),
               Asis::Asis_Inappropriate_Element);
}

}  // namespace
