// A cross-reference names a place by line and GNAT column: the name there is
// the name node whose token covers the column.
#include <gtest/gtest.h>

#include <string>

#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/xref_links.h"
#include "asis/syntax/parser.h"

namespace {

// The text of the name node at the place, "" when none.
std::string Name_At(const Asis::Unit_Data& u, int line, int gnat_column) {
  const std::uint32_t n = Xref_Links::Name_Node_At(u, line, gnat_column);
  return n == Asis::Syntax::No_Node ? "" : std::string(u.tree->node_text(n));
}

TEST(Name_Node_At, FindsTheNameCoveringALineAndGnatColumn) {
  Asis::Unit_Data u;
  std::string text = "procedure P is\n\tXy : Integer := Yz;\n\nbegin\n   Z := (";
  for (int i = 0; i < 200; ++i) text += "1, ";
  text += "Q);\nend P;\n";
  u.tree = Asis::Syntax::Parse_Unit("p.adb", text);
  Xref_Links::Index_Names(u);
  struct Case {
    int line, gnat_column;
    const char* name;
  };
  const Case cases[] = {
      {1, 11, "P"},
      {1, 12, ""},  // past P
      {2, 1, ""},   // the tab before Xy
      {2, 8, ""},
      {2, 9, "Xy"},  // Xy after the tab stop
      {2, 10, "Xy"},
      {2, 11, ""},
      {2, 14, "Integer"},
      {2, 25, "Yz"},
      {2, 27, ""},  // the semicolon
      {3, 1, ""},   // an empty line
      {5, 4, "Z"},
      {5, 610, "Q"},  // after many tokens on one line
      {5, 611, ""},
      {6, 5, ""},  // the name after end is no element
      {7, 1, ""},  // the end of file
      {0, 1, ""},
      {9, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line << ":" << c.gnat_column);
    EXPECT_EQ(Name_At(u, c.line, c.gnat_column), c.name);
  }
}

}  // namespace
