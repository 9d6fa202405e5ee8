/*
 * Checks the texts that name program elements for display, in two ways. The first two tests parse
 * a small Ada unit, pick elements from it by node kind and occurrence, and compare the text
 * derived from each element. The last test passes enumeration values straight to the name tables,
 * so it needs no parsed source. Expected strings are compared exactly, so letter case and
 * abbreviations are part of what is fixed here.
 */
#include "program_model/element_kind_images.h"

#include <gtest/gtest.h>

#include "program_model/parsed_unit.h"

namespace {

using namespace Element_Kind_Images;
using Test_Units::Parsed_Unit;

const char* const kUnit =
    "with A, B.C;\n"
    "use type B.C.T;\n"
    "package body Q is\n"
    "   type E is (One, Two);\n"
    "   procedure R (X : in out Integer; Y : Integer; Z : out Integer; W : access Integer) is\n"
    "   begin\n"
    "      if X = 1 then\n"
    "         null;\n"
    "      end if;\n"
    "   end R;\n"
    "   pragma Volatile_Components (E);\n"
    "   pragma Inline (R);\n"
    "   pragma Ignore_Me;\n"
    "end Q;\n";

TEST(ShortKindName, ByMajorKind) {
  const Parsed_Unit unit(kUnit);
  struct Case {
    const char* kind;
    std::size_t index;
    const char* name;
  };
  for (const Case& c : {Case{"A_USE_TYPE_CLAUSE", 0, "use type clause"}, Case{"A_WITH_CLAUSE", 0, "with clause"},
                        Case{"A_PROCEDURE_BODY_DECLARATION", 0, "Proc body decl"},
                        Case{"A_PACKAGE_BODY_DECLARATION", 0, "Pkg body decl"},
                        Case{"AN_IF_STATEMENT", 0, "If stmt"}, Case{"A_PRAGMA", 0, "VOLATILE_COMPONENTS"},
                        Case{"A_PRAGMA", 1, "Inline"}, Case{"A_PRAGMA", 2, "imp defined"},
                        Case{"A_DEFINING_IDENTIFIER", 0, "Id def"}, Case{"AN_IDENTIFIER", 0, "Id ref"},
                        Case{"AN_INTEGER_LITERAL", 0, "Int lit"},
                        Case{"AN_ENUMERATION_TYPE_DEFINITION", 0, "Enum type def"},
                        Case{"AN_IF_ARM", 0, "unknown"}}) {
    // The kind and index are printed on failure, since all cases share this one line.
    EXPECT_EQ(Short_Kind_Name(unit.Of_Kind(c.kind, c.index)), c.name) << c.kind << " " << c.index;
  }
  // The overload for a declaration kind works without an element and has its own short form.
  EXPECT_EQ(Short_Kind_Name(Asis::Declaration_Kinds::A_CONSTANT_DECLARATION), "Const");
}

// A parameter is described by its mode. Y has no written mode and counts as "in", while W is
// reported as an access parameter.
TEST(ParameterModeImage, ByModeOrDeclarationKind) {
  const Parsed_Unit unit(kUnit);
  struct Case {
    const char* kind;
    std::size_t index;
    const char* image;
  };
  // The last two cases are not parameters: a type declaration falls back to its declaration kind,
  // and a statement gets the text for no declaration, here with a capital D.
  for (const Case& c : {Case{"A_PARAMETER_SPECIFICATION", 0, "in out parameter"},
                        Case{"A_PARAMETER_SPECIFICATION", 1, "in parameter"},
                        Case{"A_PARAMETER_SPECIFICATION", 2, "out parameter"},
                        Case{"A_PARAMETER_SPECIFICATION", 3, "access parameter"},
                        Case{"A_FULL_TYPE_DECLARATION", 0, "Type"}, Case{"AN_IF_STATEMENT", 0, "Not a Declaration"}}) {
    EXPECT_EQ(Parameter_Mode_Image(unit.Of_Kind(c.kind, c.index)), c.image) << c.kind << " " << c.index;
  }
}

// These strings follow no common style, so normalising their case or wording would break the
// expectations.
TEST(KindNames, TablesKeepTheirOddities) {
  using namespace Asis;
  EXPECT_EQ(Declaration_Kind_Name(Declaration_Kinds::A_NULL_PROCEDURE_DECLARATION), "null proc");
  EXPECT_EQ(Declaration_Kind_Name(Declaration_Kinds::A_PROTECTED_BODY_STUB), "Protect subunit");
  EXPECT_EQ(Declaration_Kind_Name(Declaration_Kinds::A_GENERIC_FORMAL_FUNCTION_DECLARATION), "Gen func param");
  EXPECT_EQ(Declaration_Kind_Name(Declaration_Kinds::NOT_A_DECLARATION), "Not a declaration");
  EXPECT_EQ(Statement_Kind_Name(Statement_Kinds::A_DELAY_UNTIL_STATEMENT), "delay until");
  EXPECT_EQ(Statement_Kind_Name(Statement_Kinds::NOT_A_STATEMENT), "Not a statement");
  EXPECT_EQ(Pragma_Kind_Name(Pragma_Kinds::A_REMOTE_CALL_INTERFACE_PRAGMA), "REMOTE_CALL_INTERFACE");
  EXPECT_EQ(Pragma_Kind_Name(Pragma_Kinds::AN_ATOMIC_PRAGMA), "ATOMIC");
  EXPECT_EQ(Pragma_Kind_Name(Pragma_Kinds::NOT_A_PRAGMA), "!!ERROR!!");
  EXPECT_EQ(Type_Definition_Name(Type_Definition_Kinds::A_GENERIC_LIMITED_PRIVATE_TYPE_DEFINITION), "Generic LPrivate");
  EXPECT_EQ(Type_Definition_Name(Type_Definition_Kinds::NOT_A_TYPE_DEFINITION), "Not a type definition");
  EXPECT_EQ(Representation_Clause_Name(Representation_Clause_Kinds::AN_ADDRESS_CLAUSE), "Address");
  EXPECT_EQ(Expression_Kind_Name(Names_And_Expressions::Expression_Kinds::AN_EXTENSION_AGGREGATE), "Aggregate");
  EXPECT_EQ(Expression_Kind_Name(Names_And_Expressions::Expression_Kinds::NOT_AN_EXPRESSION), "Not an expression");
  EXPECT_EQ(Identifier_Kind_Name(Ada_Program::Identifier_Kinds::NOT_AN_IDENTIFIER), "Not An Id");
  EXPECT_EQ(Context_Clause_Image(Unit_Kinds::Context_Clause_Kinds::NOT_A_CONTEXT_CLAUSE), "Not a context clause");
  EXPECT_EQ(Major_Kind_Image(Ada_Program::Major_Element_Kinds::A_REPRESENTATION_CLAUSE), "A rep clause");
  EXPECT_EQ(Prompt_Image(Ada_Program::Prompt_Kinds::A_GENERIC_PARAMETER_PROMPT), "Generic_Param");
  EXPECT_EQ(Mode_Image(Mode_Kinds::A_DEFAULT_IN_MODE), "Def in");
  EXPECT_EQ(Attribute_Clause_Image(Attribute_Clause_Attribute_Kinds::AN_IMPLEMENTATION_DEFINED_ATTRIBUTE),
            "imp defined");
  EXPECT_EQ(Operator_Image(Operator_Kinds::A_UNARY_MINUS_OPERATOR), "-");
  EXPECT_EQ(Operator_Image(Operator_Kinds::NOT_AN_OPERATOR), "not an operator");
}

}  // namespace
