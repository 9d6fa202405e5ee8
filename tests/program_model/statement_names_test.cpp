/*
 * Checks what can be read off Ada statements: their names and labels, the targets of exits and
 * gotos, the parts of for loops and the statement lists of select arms. Each test parses a body
 * and picks statements by node kind and position in the tree. Some questions that do not fit a
 * statement get a nil, false or empty answer, while asking for the arm of another kind of select
 * statement throws.
 */
#include "program_model/statement_names.h"

#include <gtest/gtest.h>

#include "asis/asis_exceptions.h"
#include "asis/asis_text.h"
#include "program_model/parsed_unit.h"

namespace {

using Test_Units::Parsed_Unit;

// The tests count on the order of these statements. Loop 0 is Outer and loop 1 the unnamed one,
// since for and while loops have node kinds of their own. Null statement 0 carries two labels, 1
// carries C, and 2 is the body of the for loop.
const char* const kBody =
    "procedure P is\n"
    "begin\n"
    "   Outer : loop\n"
    "      exit Outer;\n"
    "      exit;\n"
    "   end loop Outer;\n"
    "   loop\n"
    "      exit;\n"
    "   end loop;\n"
    "   <<A>> <<B>> null;\n"
    "   <<C>> null;\n"
    "   for I in reverse 1 .. 10 loop\n"
    "      null;\n"
    "   end loop;\n"
    "   while True loop\n"
    "      null;\n"
    "   end loop;\n"
    "   if True then\n"
    "      null;\n"
    "   else\n"
    "      goto C;\n"
    "   end if;\n"
    "end P;\n";

TEST(StatementNames, NamesLabelsAndExitTargets) {
  const Parsed_Unit unit(kBody);
  const Asis::Element named = unit.Of_Kind("A_LOOP_STATEMENT", 0);
  const Asis::Element unnamed = unit.Of_Kind("A_LOOP_STATEMENT", 1);
  const Asis::Element if_statement = unit.Of_Kind("AN_IF_STATEMENT");

  EXPECT_EQ(Asis_Text::Image(Statement_Names::Statement_Name(named)), "Outer");
  EXPECT_TRUE(Statement_Names::Has_Statement_Name(named));
  // A missing name is an ordinary answer: the unnamed loop gives a nil element, and an if
  // statement is simply reported as having no name.
  EXPECT_TRUE(Statement_Names::Statement_Name(unnamed).Is_Nil());
  EXPECT_FALSE(Statement_Names::Same_Statement_Name(unnamed));
  EXPECT_FALSE(Statement_Names::Has_Statement_Name(if_statement));

  EXPECT_EQ(Statement_Names::Label_Names_Image(unit.Of_Kind("A_NULL_STATEMENT", 0)), "A, B");
  EXPECT_EQ(Statement_Names::Label_Names_Image(unit.Of_Kind("A_NULL_STATEMENT", 1)), "C");
  EXPECT_EQ(Statement_Names::Label_Names_Image(unit.Of_Kind("A_NULL_STATEMENT", 2)), "");

  EXPECT_EQ(Statement_Names::Exit_Loop_Name_Image(unit.Of_Kind("AN_EXIT_STATEMENT", 0)), "Outer");
  EXPECT_EQ(Statement_Names::Exit_Target_Image(unit.Of_Kind("AN_EXIT_STATEMENT", 1)), "");
  EXPECT_EQ(Statement_Names::Goto_Label_Image(unit.Of_Kind("A_GOTO_STATEMENT")), "C");
  EXPECT_FALSE(Statement_Names::Is_Else_Arm(unit.Of_Kind("AN_IF_ARM")));
  EXPECT_TRUE(Statement_Names::Is_Else_Arm(unit.Of_Kind("AN_ELSE_ARM")));
}

TEST(StatementNames, ForLoopParts) {
  const Parsed_Unit unit(kBody);
  const Asis::Element for_loop = unit.Of_Kind("A_FOR_LOOP_STATEMENT");
  // The range leaves out the word reverse, which Is_Reverse_Loop reports separately; a caller that
  // needs the direction has to ask for both.
  EXPECT_EQ(Asis_Text::Image(Statement_Names::For_Loop_Range(for_loop)), "1 .. 10");
  EXPECT_EQ(Statement_Names::Loop_Parameter_Image(for_loop), "I");
  EXPECT_TRUE(Statement_Names::Is_Reverse_Loop(for_loop));
  // Loops without a parameter give a fixed marker instead of throwing, so the image can be asked
  // of while loops and plain loops too.
  EXPECT_EQ(Statement_Names::Loop_Parameter_Image(unit.Of_Kind("A_WHILE_LOOP_STATEMENT")), "<None>");
  EXPECT_EQ(Statement_Names::Loop_Parameter_Image(unit.Of_Kind("A_LOOP_STATEMENT")), "<None>");
}

TEST(StatementNames, SelectArms) {
  const Parsed_Unit unit(
      "task body T is\n"
      "begin\n"
      "   select\n"
      "      accept E;\n"
      "      null;\n"
      "   or\n"
      "      terminate;\n"
      "   end select;\n"
      "   select\n"
      "      S.E;\n"
      "   else\n"
      "      null;\n"
      "      null;\n"
      "   end select;\n"
      "   select\n"
      "      S.E;\n"
      "   or\n"
      "      delay 1.0;\n"
      "   end select;\n"
      "end T;\n");
  const Asis::Element selective = unit.Of_Kind("A_SELECTIVE_ACCEPT_STATEMENT");
  const Asis::Element conditional = unit.Of_Kind("A_CONDITIONAL_ENTRY_CALL_STATEMENT");
  const Asis::Element timed = unit.Of_Kind("A_TIMED_ENTRY_CALL_STATEMENT");
  // The accept statement that opens the arm counts along with the null after it, which makes two.
  // The terminate of the or arm is not returned as a statement, so that list is empty.
  EXPECT_EQ(Statement_Names::Alternative_Statements(unit.Of_Kind("A_SELECTIVE_ACCEPT_SELECT_ARM"), false).size(), 2u);
  EXPECT_TRUE(Statement_Names::Alternative_Statements(unit.Of_Kind("A_SELECTIVE_ACCEPT_OR_ARM"), false).empty());
  EXPECT_EQ(Statement_Names::Else_Statements(conditional, false).size(), 2u);
  // A selective accept may lack an else part, and the list is then empty; the conditional call
  // above has two null statements in its else part.
  EXPECT_TRUE(Statement_Names::Else_Statements(selective, false).empty());
  EXPECT_EQ(Statement_Names::Entry_Call_Statements(conditional, false).size(), 1u);
  EXPECT_EQ(Statement_Names::Timed_Or_Statements(timed, false).size(), 1u);
  // The timed and conditional forms are not interchangeable: a conditional call has no or part
  // with a delay, and a selective accept has no entry call to return.
  EXPECT_THROW(Statement_Names::Timed_Or_Statements(conditional, false), Asis::Asis_Inappropriate_Element);
  EXPECT_THROW(Statement_Names::Entry_Call_Statements(selective, false), Asis::Asis_Inappropriate_Element);
}

}  // namespace
