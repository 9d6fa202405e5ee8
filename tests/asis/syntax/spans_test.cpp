// Spans are exact: the text re-extracted by an element's span is the
// element's own text, without the comments and layout around it.
#include <gtest/gtest.h>

#include <string>

#include "asis/syntax/parser.h"

namespace {

using Asis::Element;
using Asis::Syntax::Node_Kind;
using Asis::Syntax::Tree;

// The text between the span's first and last character, taken from the
// source lines by line and column alone.
std::string Text_By_Span(const Tree& t, Asis::Span s) {
  std::string out;
  for (int line = s.First_Line; line <= s.Last_Line; ++line) {
    std::string_view text = t.line_text(static_cast<std::uint32_t>(line));
    std::size_t from = line == s.First_Line ? static_cast<std::size_t>(s.First_Column - 1) : 0;
    std::size_t to = line == s.Last_Line ? static_cast<std::size_t>(s.Last_Column) : text.size();
    out.append(text.substr(from, to - from));
    // Line breaks are put back between lines but not after the last one, so the text ends with the
    // span's last character.
    if (line != s.Last_Line) out += '\n';
  }
  return out;
}

// The n-th node of the kind, in source order.
Element Nth(const std::shared_ptr<Tree>& t, Node_Kind kind, int n) {
  // Nodes are gathered with their spans and sorted, so the result does not depend on the order in
  // which the parser numbered them.
  std::vector<std::pair<Asis::Span, std::uint32_t>> found;
  for (std::uint32_t i = 1; i < t->nodes.size(); ++i) {
    if (t->nodes[i].kind == kind) found.emplace_back(t->span(i), i);
  }
  // Where two nodes start at the same place, the one that ends later comes first: "F (X, Y) * 2"
  // precedes "F (X, Y)".
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.first.First_Line != b.first.First_Line) return a.first.First_Line < b.first.First_Line;
    if (a.first.First_Column != b.first.First_Column) return a.first.First_Column < b.first.First_Column;
    if (a.first.Last_Line != b.first.Last_Line) return a.first.Last_Line > b.first.Last_Line;
    return a.first.Last_Column > b.first.Last_Column;  // the enclosing one first
  });
  // Counting starts at 0, and a number past the last match gives the nil element, which the caller
  // can test for.
  if (n >= static_cast<int>(found.size())) return Asis::Nil_Element;
  // The element holds a plain pointer to the tree, so the caller must keep the shared pointer
  // alive while using it.
  return Element{t.get(), found[static_cast<std::size_t>(n)].second};
}

const char* const Fixture =
    "--  leading comment\n"
    "with Ada.   --  between\n"
    "  Text_IO;\n"
    "package body P is\n"
    "   X : Integer := 1;   --  trailing\n"
    "\tY : Natural\n"
    "     := X + 2;\n"
    "   procedure Q (A : in out Integer) is\n"
    "      --  comment before begin\n"
    "   begin\n"
    "      A := A + F (X, Y) * 2;  -- c\n"
    "      if A > 0 then\n"
    "         null;\n"
    "      end if;\n"
    "   end Q;\n"
    "   package body R is\n"
    "   end R;\n"
    "end P;  --  the end\n";

struct Case {
  Node_Kind kind;
  int occurrence;
  const char* text;
};

class Span_Of : public ::testing::TestWithParam<Case> {};

TEST_P(Span_Of, ElementText) {
  // Static, so the fixture is parsed once for the cases run in one process and the tree outlives
  // the elements made from it.
  static auto tree = Asis::Syntax::Parse_Unit("p.adb", Fixture);
  const Case& c = GetParam();
  Element e = Nth(tree, c.kind, c.occurrence);
  ASSERT_FALSE(e.Is_Nil());
  EXPECT_EQ(Text_By_Span(*tree, Asis::Element_Span(e)), c.text);
  EXPECT_EQ(Asis::Element_Image(e), c.text);
}

// Occurrences count from 0 in Nth's order, and operators are function calls too: call 0 is "X +
// 2", so "A + F (X, Y) * 2" is number 1. Block 0 is the body of P itself, hence 1 for Q and 2 for
// R.
INSTANTIATE_TEST_SUITE_P(
    Fixture, Span_Of,
    ::testing::Values(
        Case{Node_Kind::A_WITH_CLAUSE, 0, "with Ada.   --  between\n  Text_IO;"},
        Case{Node_Kind::A_SELECTED_COMPONENT, 0, "Ada.   --  between\n  Text_IO"},
        Case{Node_Kind::A_VARIABLE_DECLARATION, 0, "X : Integer := 1;"},
        Case{Node_Kind::A_VARIABLE_DECLARATION, 1, "Y : Natural\n     := X + 2;"},
        Case{Node_Kind::A_DEFINING_IDENTIFIER, 1, "X"},
        Case{Node_Kind::A_DEFINING_IDENTIFIER, 2, "Y"},
        Case{Node_Kind::A_PARAMETER_SPECIFICATION, 0, "A : in out Integer"},
        Case{Node_Kind::AN_ASSIGNMENT_STATEMENT, 0, "A := A + F (X, Y) * 2;"},
        Case{Node_Kind::A_FUNCTION_CALL, 1, "A + F (X, Y) * 2"},
        Case{Node_Kind::A_FUNCTION_CALL, 2, "F (X, Y) * 2"},
        Case{Node_Kind::A_FUNCTION_CALL, 3, "F (X, Y)"},
        Case{Node_Kind::AN_IF_ARM, 0, "if A > 0 then\n         null;"},
        Case{Node_Kind::AN_IF_STATEMENT, 0, "if A > 0 then\n         null;\n      end if;"},
        // The body block starts at "begin" when there is no declarative item,
        // at "end" when there is no "begin" either.
        Case{Node_Kind::A_BLOCK_STATEMENT, 1, "begin\n      A := A + F (X, Y) * 2;  -- c\n      if A > 0 then\n"
                                              "         null;\n      end if;\n   end Q"},
        Case{Node_Kind::A_BLOCK_STATEMENT, 2, "end R"},
        Case{Node_Kind::A_PACKAGE_BODY_DECLARATION, 1, "package body R is\n   end R;"}));

TEST(Spans, BodyBlockStartsAtFirstDeclarativeItem) {
  auto tree = Asis::Syntax::Parse_Unit("p.adb", Fixture);
  // Node 0 lists the top-level elements: the with clause at 0 and the package body at 1.
  Element unit{tree.get(), tree->children(0)[1]};
  Element block = Asis::Child(unit, Asis::Syntax::Role::BODY_BLOCK);
  EXPECT_EQ(Asis::Enclosing_Element(block), unit);
  EXPECT_EQ(Asis::Element_Span(block).First_Line, 5);
  EXPECT_EQ(Asis::Element_Span(block).First_Column, 4);
  EXPECT_EQ(Asis::Enclosing_Element(unit), Asis::Nil_Element);
}

}  // namespace
