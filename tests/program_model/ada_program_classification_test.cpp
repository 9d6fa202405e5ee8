/*
 * Sorts the elements of two small parsed Ada units into major and identifier kinds, climbs from an
 * element to the major element around it, and judges aggregates by their length in lines. A table
 * of cases feeds one parameterized test, which looks each element up by kind name and, where one
 * is given, by its text. The remaining tests pick their elements by kind and position. The line
 * limit is a global switch, so the test that changes it sets the built-in values both before and
 * after its checks.
 */
#include <gtest/gtest.h>

#include "asis/asis_elements.h"
#include "configuration/analysis_switches.h"
#include "program_model/ada_program.h"
#include "program_model/parsed_unit.h"

namespace {

using Ada_Program::Identifier_Kinds;
using Ada_Program::Major_Element_Kinds;
using Asis::Element;
using Test_Units::Parsed_Unit;

// The line breaks matter as much as the code. The aggregate of Agg1 covers two lines, from "(F =>"
// to "1)", and that of Agg3 covers four, down to the closing parenthesis on its own line.
// Reflowing either one changes what the limit test measures.
const char* const kSpec =
    "with Ada.Text_IO;\n"
    "private with B;\n"
    "use type Ada.Text_IO.Count;\n"
    "package A.B is\n"
    "   type Colour is (Red, Green);\n"
    "   for Colour'Size use 8;\n"
    "   type R is record\n"
    "      F : Integer;\n"
    "   end record;\n"
    "   for R use record\n"
    "      F at 0 range 0 .. 31;\n"
    "   end record;\n"
    "   pragma Pure;\n"
    "   X : Integer := 1 + 2;\n"
    "   Agg1 : R := (F =>\n"
    "      1);\n"
    "   Agg3 : R := (F =>\n"
    "      1 +\n"
    "      2\n"
    "      );\n"
    "end A.B;\n";

// The null statement at index 0 sits inside the loop and the one at index 1 directly in the
// procedure body, so the position picks the nesting depth. N appears only as the upper bound of
// the loop range.
const char* const kBody =
    "procedure P is\n"
    "begin\n"
    "   for I in 1 .. N loop\n"
    "      null;\n"
    "   end loop;\n"
    "   null;\n"
    "end P;\n";

// The major kind and the major flag are held apart because they can disagree: an enumeration
// literal has the kind A_DECLARATION, yet is not a major element. Deriving one from the other
// would lose that case.
struct Classification_Case {
  const char* what;
  const char* kind;
  const char* text;  // nullptr: the first element of the kind
  Major_Element_Kinds major;
  bool is_major;
  Identifier_Kinds identifier;
};

class ClassificationTable : public ::testing::TestWithParam<Classification_Case> {};

TEST_P(ClassificationTable, MajorAndIdentifierKinds) {
  // Static, so the text is parsed once and shared by the cases; that works because the unit is
  // const and the cases only read it.
  static const Parsed_Unit unit(kSpec, "/views/v.wrk/a-b.1.ada");
  const Classification_Case& c = GetParam();
  // Text is needed where the first element of a kind is not the wanted one, as with the many
  // identifiers in the unit.
  const Element e = c.text ? unit.Of_Kind_With_Text(c.kind, c.text) : unit.Of_Kind(c.kind);
  EXPECT_EQ(Ada_Program::Major_Element_Kind(e), c.major) << c.what;
  EXPECT_EQ(Ada_Program::Is_Major_Element(e), c.is_major) << c.what;
  EXPECT_EQ(Ada_Program::Identifier_Kind(e), c.identifier) << c.what;
}

constexpr auto CTX = Major_Element_Kinds::A_CONTEXT_CLAUSE;
constexpr auto DECL = Major_Element_Kinds::A_DECLARATION;
constexpr auto PRAG = Major_Element_Kinds::A_PRAGMA;
constexpr auto REP = Major_Element_Kinds::A_REPRESENTATION_CLAUSE;
constexpr auto NOT_MAJOR = Major_Element_Kinds::NOT_A_MAJOR_ELEMENT;
constexpr auto DEF = Identifier_Kinds::AN_IDENTIFIER_DEFINITION;
constexpr auto REF = Identifier_Kinds::AN_IDENTIFIER_REFERENCE;
constexpr auto NOT_ID = Identifier_Kinds::NOT_AN_IDENTIFIER;

// The near pairs are the point of the table. A plain with clause is a context clause, while a
// private one is not major. The expanded name Ada.Text_IO is no identifier, but its selector
// Text_IO is a reference, and the defining name A.B counts as one definition. A record
// representation clause is major; the component clause inside it is not.
INSTANTIATE_TEST_SUITE_P(
    Fixture, ClassificationTable,
    ::testing::Values(
        Classification_Case{"with clause", "A_WITH_CLAUSE", nullptr, CTX, true, NOT_ID},
        Classification_Case{"private with", "A_PRIVATE_WITH_CLAUSE", nullptr, NOT_MAJOR, false, NOT_ID},
        Classification_Case{"use type clause", "A_USE_TYPE_CLAUSE", nullptr, CTX, true, NOT_ID},
        Classification_Case{"with'd expanded name", "A_SELECTED_COMPONENT", "Ada.Text_IO", NOT_MAJOR,
                            false, NOT_ID},
        Classification_Case{"selector of the with'd name", "AN_IDENTIFIER", "Text_IO", NOT_MAJOR, false,
                            REF},
        Classification_Case{"child unit name", "A_DEFINING_EXPANDED_NAME", nullptr, NOT_MAJOR, false, DEF},
        Classification_Case{"package", "A_PACKAGE_DECLARATION", nullptr, DECL, true, NOT_ID},
        Classification_Case{"enumeration literal", "AN_ENUMERATION_LITERAL_SPECIFICATION", nullptr, DECL,
                            false, NOT_ID},
        Classification_Case{"defining literal", "A_DEFINING_ENUMERATION_LITERAL", nullptr, NOT_MAJOR,
                            false, DEF},
        Classification_Case{"attribute clause", "AN_ATTRIBUTE_DEFINITION_CLAUSE", nullptr, REP, true, NOT_ID},
        Classification_Case{"record representation", "A_RECORD_REPRESENTATION_CLAUSE", nullptr, REP, true,
                            NOT_ID},
        Classification_Case{"component clause", "A_COMPONENT_CLAUSE", nullptr, NOT_MAJOR, false, NOT_ID},
        Classification_Case{"pragma", "A_PRAGMA", nullptr, PRAG, true, NOT_ID},
        Classification_Case{"operator call", "A_FUNCTION_CALL", "1 + 2", NOT_MAJOR, false, NOT_ID},
        Classification_Case{"operator symbol", "AN_OPERATOR_SYMBOL", nullptr, NOT_MAJOR, false, NOT_ID}));

TEST(EnclosingMajorElement, ClimbsToTheNearestMajorElement) {
  const Parsed_Unit unit(kBody);
  const Element body = unit.Of_Kind("A_PROCEDURE_BODY_DECLARATION");
  const Element loop = unit.Of_Kind("A_FOR_LOOP_STATEMENT");
  const Element n_in_range = unit.Of_Kind_With_Text("AN_IDENTIFIER", "N");
  const Element outer_null = unit.Of_Kind("A_NULL_STATEMENT", 1);

  // Through the loop parameter specification, which is climbed over.
  EXPECT_EQ(Ada_Program::Enclosing_Major_Element(n_in_range), loop);
  // A statement of the body block gives the body, not the block.
  EXPECT_EQ(Ada_Program::Enclosing_Major_Element(outer_null), body);
  // The climb starts above the given element, so a loop that is itself major answers with the body
  // around it. The body has nothing major above it and gives nil, as nil itself does.
  EXPECT_EQ(Ada_Program::Enclosing_Major_Element(loop), body);
  EXPECT_TRUE(Ada_Program::Enclosing_Major_Element(body).Is_Nil());
  EXPECT_TRUE(Ada_Program::Enclosing_Major_Element(Asis::Nil_Element).Is_Nil());
  // With no kind named, this search gives the same loop for N as the climb to a major element.
  EXPECT_EQ(Ada_Program::Enclosing_Of_Kind(n_in_range), loop);
}

TEST(AggregateWithinLimit, CountsLinesBetweenFirstAndLast) {
  const Parsed_Unit unit(kSpec, "/views/v.wrk/a-b.1.ada");
  const Element two_lines = unit.Of_Kind("A_RECORD_AGGREGATE", 0);
  const Element four_lines = unit.Of_Kind("A_RECORD_AGGREGATE", 1);
  const Element not_aggregate = unit.Of_Kind_With_Text("A_FUNCTION_CALL", "1 + 2");

  // Starts from known values, since the switch is global and another test could have left a limit
  // in it.
  Analysis_Switches::Set_Built_In_Values();
  EXPECT_TRUE(Ada_Program::Aggregate_Within_Limit(four_lines));  // no limit by default
  // A limit of 3 lies between the two lengths: two lines pass and four fail. An aggregate of
  // exactly three lines is not covered here.
  Analysis_Switches::IGNORE_AGGREGATES_OVER_N_LINES = 3;
  EXPECT_TRUE(Ada_Program::Aggregate_Within_Limit(two_lines));
  EXPECT_FALSE(Ada_Program::Aggregate_Within_Limit(four_lines));
  EXPECT_TRUE(Ada_Program::Aggregate_Within_Limit(not_aggregate));
  // A failed EXPECT does not leave the test, so the values are put back even when a check above
  // fails.
  Analysis_Switches::Set_Built_In_Values();
}

// Nil is not taken for a prompt, although it stands for no element, and an ordinary statement
// gives NOT_A_PROMPT rather than an error.
TEST(Prompts, OnlyElementsOfNoKindArePrompts) {
  const Parsed_Unit unit(kBody);
  EXPECT_FALSE(Ada_Program::Is_Prompt(Asis::Nil_Element));
  EXPECT_FALSE(Ada_Program::Is_Prompt(unit.Of_Kind("A_NULL_STATEMENT")));
  EXPECT_EQ(Ada_Program::Prompt_Kind(unit.Of_Kind("A_NULL_STATEMENT")), Ada_Program::Prompt_Kinds::NOT_A_PROMPT);
}

}  // namespace
