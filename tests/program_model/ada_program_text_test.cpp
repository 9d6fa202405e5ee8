/*
 * Checks the text taken from parsed units: comments around a declaration, element images, named
 * statements, status messages, and the names and places of units. Expected values depend on exact
 * line numbers and columns in the embedded sources, so editing those sources shifts the results.
 * Two tests go further than reading a tree: one removes tokens from nodes to force images to be
 * rebuilt, and another writes unit files to a temporary directory. The status test depends on
 * shared environment state, which it finalizes before and after use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "asis/asis_environment.h"
#include "asis/asis_exceptions.h"
#include "program_model/ada_program.h"
#include "program_model/parsed_unit.h"

namespace {

using Asis::Element;
using Test_Units::Parsed_Unit;

// Takes the list by value, so the walk advances this copy and the caller's list keeps its current
// value.
std::vector<std::string> All(Ada_Program::String_List list) {
  std::vector<std::string> texts;
  for (; !list.Done(); list.Next()) texts.push_back(list.Value());
  return texts;
}

// Written with CR LF line ends, as files from other hosts are.
const char* const kCommented =
    "package Pkg is\r\n"                        // 1
    "   -- separated by a blank line\r\n"       // 2
    "\r\n"                                      // 3
    "   -- first of the block\r\n"              // 4
    "\t  --  second, tab-indented\r\n"          // 5
    "   X : Integer := 1;  -- trailing\r\n"     // 6
    "   --  after X\r\n"                        // 7
    "      -- also after X\r\n"                 // 8
    "   Y : Integer;\r\n"                       // 9
    "   Z : Integer :=\r\n"                     // 10
    "      2;   -- two\r\n"                     // 11
    "end Pkg;\r\n";                             // 12

TEST(LeadingComments, TakesTheBlockDirectlyAboveKeepingIndentation) {
  const Parsed_Unit unit(kCommented, "/views/v.wrk/pkg.1.ada");
  const Element x = unit.Of_Kind("A_VARIABLE_DECLARATION", 0);
  const Element y = unit.Of_Kind("A_VARIABLE_DECLARATION", 1);
  const Element package = unit.Of_Kind("A_PACKAGE_DECLARATION");

  EXPECT_EQ(All(Ada_Program::Leading_Comments(x)),
            (std::vector<std::string>{"   -- first of the block", "\t  --  second, tab-indented"}));
  EXPECT_EQ(All(Ada_Program::Leading_Comments(y)),
            (std::vector<std::string>{"   --  after X", "      -- also after X"}));
  EXPECT_TRUE(Ada_Program::Leading_Comments(package).Done());
  // For X this gives the same two comment lines and no line of the declaration itself.
  EXPECT_EQ(All(Ada_Program::Source_Text_With_Comments(x)), All(Ada_Program::Leading_Comments(x)));
}

TEST(TrailingComments, TakesTheBlockDirectlyBelowStripped) {
  const Parsed_Unit unit(kCommented, "/views/v.wrk/pkg.1.ada");
  const Element x = unit.Of_Kind("A_VARIABLE_DECLARATION", 0);
  const Element y = unit.Of_Kind("A_VARIABLE_DECLARATION", 1);
  EXPECT_EQ(All(Ada_Program::Trailing_Comments(x)),
            (std::vector<std::string>{"--  after X", "-- also after X"}));
  EXPECT_TRUE(Ada_Program::Trailing_Comments(y).Done());
  EXPECT_TRUE(Ada_Program::Trailing_Comments(unit.Of_Kind("A_PACKAGE_DECLARATION")).Done());
}

TEST(TextLines, DropTheCarriageReturns) {
  const Parsed_Unit unit(kCommented, "/views/v.wrk/pkg.1.ada");
  const Element z = unit.Of_Kind("A_VARIABLE_DECLARATION", 2);
  // The first line keeps its indentation, but the last one stops at the end of the element, so the
  // comment after "2;" is cut off.
  EXPECT_EQ(All(Ada_Program::Text_Lines(z)), (std::vector<std::string>{"   Z : Integer :=", "      2;"}));
  // The comment "-- two" stands after the closing semicolon, outside the element, and so is not
  // found.
  EXPECT_EQ(All(Ada_Program::Comments_Of(z)), (std::vector<std::string>{}));
  const Element x = unit.Of_Kind("A_VARIABLE_DECLARATION", 0);
  EXPECT_EQ(Ada_Program::First_Line_Of(x), 6);
  EXPECT_EQ(Ada_Program::Element_Image(x), "X : Integer := 1;");
}

TEST(CommentsOf, GivesTheCommentPartOfEachLine) {
  const Parsed_Unit unit("procedure P is\n   A : Integer :=  -- one\n     2;\nbegin\n   null;  -- two\nend P;\n");
  const Element body = unit.Of_Kind("A_PROCEDURE_BODY_DECLARATION");
  // Blanks stand in for the code, which keeps each comment in its column. In the line of A, 3
  // blanks, 14 characters of code and 2 blanks put the hyphens after 19 characters; in the line of
  // null it is 3 + 5 + 2 = 10. Lines without a comment add no entry.
  EXPECT_EQ(All(Ada_Program::Comments_Of(body)),
            (std::vector<std::string>{std::string(19, ' ') + "-- one", std::string(10, ' ') + "-- two"}));
}

// The hyphens must touch and nothing but blanks may precede them, so "- -" and a comment after
// code both fail.
TEST(IsCommentLine, NeedsTwoHyphensAfterBlanks) {
  struct Case {
    const char* text;
    bool comment;
  };
  for (const Case& c : {Case{"   --", true}, Case{"--x", true}, Case{"-", false}, Case{"", false},
                        Case{"x -- y", false}, Case{"  - -", false}}) {
    EXPECT_EQ(Ada_Program::Is_Comment_Line(c.text), c.comment) << '"' << c.text << '"';
  }
}

TEST(ImagesWithoutText, AreBuiltFromTheOperands) {
  // An inequality that the interface represents as "not" applied to a call
  // of "=", none of it with text of its own.
  Parsed_Unit unit("procedure P is\nbegin\n   if not (A = B) then\n      null;\n   end if;\nend P;\n");
  const Element not_call = unit.Find([](Element e) {
    return Asis::Syntax::Kind_Image(e.kind()) == "A_FUNCTION_CALL" && Asis_Text::Image(e) == "not (A = B)";
  });
  const Element parenthesized = unit.Of_Kind("A_PARENTHESIZED_EXPRESSION");
  const Element equality = unit.Of_Kind_With_Text("A_FUNCTION_CALL", "A = B");
  // The lookups have to come before this loop, because two of them go by text that it takes away.
  // The operands A and B keep their tokens, and the images are put together from these.
  for (const Element e : {not_call, parenthesized, equality}) {
    auto& node = unit.Mutable_Tree().nodes[e.node];
    node.first_token = node.last_token = Asis::Syntax::No_Token;
  }
  // The "not" and the "=" merge into one operator, and the parentheses vanish with them.
  EXPECT_EQ(Ada_Program::Element_Image(not_call), "A /= B");
  EXPECT_EQ(Ada_Program::First_Line_Of(not_call), 3);
  EXPECT_EQ(Ada_Program::Expression_Image(unit.Of_Kind("AN_IF_STATEMENT")), "<No Image>");
  EXPECT_EQ(Ada_Program::Element_Image(Asis::Nil_Element), "");
  EXPECT_EQ(Ada_Program::First_Line_Of(Asis::Nil_Element), 0);
}

TEST(FindNamedStatement, FirstNamedBlockOrLoopInTraversalOrder) {
  const Parsed_Unit unit(
      "procedure P is\n"
      "begin\n"
      "   <<Main_Loop>> null;\n"             // a label, not a name
      "   L : loop\n"                        // line 4
      "      L : loop\n"
      "         exit;\n"
      "      end loop L;\n"
      "   end loop L;\n"
      "   L : loop\n"                        // line 9
      "      exit;\n"
      "   end loop L;\n"
      "   loop\n"
      "      exit;\n"
      "   end loop;\n"
      "   Main_Loop : while True loop\n"     // line 15
      "      Blk : declare\n"
      "      begin\n"
      "         null;\n"
      "      end Blk;\n"
      "   end loop Main_Loop;\n"
      "end P;\n");
  const Element body = unit.Of_Kind("A_PROCEDURE_BODY_DECLARATION");
  // Nil becomes 0, which no real line has, so a failed search can be compared like the others.
  auto line_of = [](Element e) { return e.Is_Nil() ? 0 : Ada_Program::First_Line_Of(e); };
  EXPECT_EQ(line_of(Ada_Program::Conversion::Find_Named_Statement("L", body)), 4);
  EXPECT_EQ(line_of(Ada_Program::Conversion::Find_Named_Statement("MAIN_LOOP", body)), 15);
  EXPECT_EQ(line_of(Ada_Program::Conversion::Find_Named_Statement("blk", body)), 16);
  EXPECT_EQ(line_of(Ada_Program::Conversion::Find_Named_Statement("Other", body)), 0);
}

TEST(AsisStatusImage, NamesTheExceptionBeingHandled) {
  // Clears any status left by an earlier test, so that the first image shows NOT_AN_ERROR.
  Asis_Environment::Finalize();
  const std::string version(Asis_Environment::ASIS_Implementor_Version());
  EXPECT_EQ(Ada_Program::Asis_Status_Image(), ">>STATUS: NOT_AN_ERROR, Version: " + version);
  try {
    throw Asis::Asis_Failed(Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR, "unit changed");
  } catch (const Asis::Asis_Failed&) {
    EXPECT_EQ(Ada_Program::Asis_Status_Image(),
              "Raise location: ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_FAILED. Asis Diagnosis: "
              "unit changed>>STATUS: OBSOLETE_REFERENCE_ERROR, Version: " + version);
  }
  // Outside the handler the raise location is gone, but the diagnosis and status stay recorded
  // until the environment is finalized.
  EXPECT_EQ(Ada_Program::Asis_Status_Image(), "unit changed>>STATUS: OBSOLETE_REFERENCE_ERROR, Version: " + version);
  Asis_Environment::Finalize();
}

// The unit-name image of a site names an existing unit file.
class ElementSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array rather than a pointer to a literal, because mkdtemp writes the chosen name over the
    // X characters.
    char pattern[] = "/tmp/sendrel-site-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before its path is returned.
    std::ofstream(path) << text;
    return path;
  }
  std::string dir_;
};

// Each text goes both to the file and to the parser, so the two agree. A body gets the suffix 'B
// and a package specification 'S, while the subunit is shown as P.Q with none. The specification
// opens with my_pkg.child in lower case, yet its image is capitalised.
TEST_F(ElementSiteTest, NamesTheUnitAsTheLogDoes) {
  const char* const body_text = "procedure P is\nbegin\n   null;\nend P;\n";
  const char* const spec_text = "package my_pkg.child is\nend My_Pkg.Child;\n";
  const char* const sub_text = "separate (P)\nprocedure Q is\nbegin\n   null;\nend Q;\n";
  const Parsed_Unit body(body_text, Write("p.2.ada", body_text));
  const Parsed_Unit spec(spec_text, Write("my_pkg.child.1.ada", spec_text));
  const Parsed_Unit sub(sub_text, Write("p.q.2.ada", sub_text));
  const Ada_Program::Element_Site site(body.Of_Kind("A_NULL_STATEMENT"));
  EXPECT_FALSE(site.Is_Nil());
  EXPECT_EQ(site.First_Line(), 3);
  EXPECT_EQ(site.Unit_Unique_Name(), dir_ + "/p.2.ada");
  EXPECT_EQ(site.Unit_Name_Image(), "P'B");
  EXPECT_EQ(Ada_Program::Element_Site(spec.Of_Kind("A_PACKAGE_DECLARATION")).Unit_Name_Image(), "My_Pkg.Child'S");
  EXPECT_EQ(Ada_Program::Element_Site(sub.Of_Kind("A_NULL_STATEMENT")).Unit_Name_Image(), "P.Q");
  EXPECT_TRUE(Ada_Program::Element_Site(Asis::Nil_Element).Is_Nil());
}

TEST(ProgramUnitPlace, PathBelowTheUnitDeclaration) {
  const Parsed_Unit unit(
      "package body Pkg is\n"
      "   package Inner is\n"
      "      procedure Deep;\n"
      "   end Inner;\n"
      "   package body Inner is\n"
      "      procedure Deep is\n"
      "      begin\n"
      "         null;\n"
      "      end Deep;\n"
      "   end Inner;\n"
      "   X : Integer := 1;\n"
      "end Pkg;\n");
  EXPECT_EQ(Ada_Program::Program_Unit_Place(unit.Of_Kind("A_NULL_STATEMENT")).Program_Unit_Path(), "Inner.Deep");
  EXPECT_EQ(Ada_Program::Program_Unit_Place(unit.Of_Kind("AN_INTEGER_LITERAL")).Program_Unit_Path(), "");
  EXPECT_EQ(Ada_Program::Program_Unit_Place(unit.Of_Kind("A_NULL_STATEMENT")).First_Line(), 8);
}

}  // namespace
