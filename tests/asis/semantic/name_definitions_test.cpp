// The definition of every name of a small compiled program, and the forms
// its ambiguous constructs settle to.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "asis/asis_environment.h"
#include "asis/asis_exceptions.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/program_view.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/semantic/xref_links.h"
#include "fixtures/element_lookup.h"

namespace {

namespace Syn = Asis::Syntax;
using Asis::Element;
namespace CU = Asis_Compilation_Units;

// Keeps what follows the last slash, so the expected tables do not depend on the directory a
// program was built in. A name without a slash is returned whole.
std::string File_Of(const Syn::Tree& t) {
  std::size_t slash = t.file_name.rfind('/');
  return slash == std::string::npos ? t.file_name : t.file_name.substr(slash + 1);
}

// Gives the start of the element, so the answer shows whether a query returned a declaration or
// its defining name: for the "+" of Shapes the function declaration is shapes.1.ada:6:4 and its
// name shapes.1.ada:6:13. Nil is handled first because e.unit is dereferenced below.
std::string Where(Element e) {
  if (e.Is_Nil()) return "nil";
  Asis::Span s = Asis::Element_Span(e);
  return File_Of(*e.unit) + ":" + std::to_string(s.First_Line) + ":" + std::to_string(s.First_Column);
}

using Element_Lookup::Attached;

// Defining names are left out, so a table row stands for a use of a name. A selected component is
// left out too, but its prefix and selector are names and get a row each: L.X gives one for L and
// one for X.
bool Is_Name(Syn::Node_Kind k) {
  return k == Syn::Node_Kind::AN_IDENTIFIER || k == Syn::Node_Kind::AN_OPERATOR_SYMBOL ||
         k == Syn::Node_Kind::A_CHARACTER_LITERAL || k == Syn::Node_Kind::AN_ENUMERATION_LITERAL;
}

// "line:column name -> file:line:column" for every name of the unit's tree
// that is part of the unit (the parent name of separate (...) is not).
std::vector<std::string> Definition_Table(const Syn::Tree& t) {
  // The first token is kept beside the text as the sort key. Sorting on the text alone would put
  // "10:27" before "4:14".
  std::vector<std::pair<std::uint32_t, std::string>> rows;
  for (std::uint32_t n = 1; n < t.nodes.size(); ++n) {
    if (!Is_Name(t.nodes[n].kind)) continue;
    Element e{&t, n};
    if (!Attached(e)) continue;
    Asis::Span s = Asis::Element_Span(e);
    // A query that finds no definition still makes a row, ending in "nil", as the attribute names
    // Pos, Succ and Image do. An exception from the query is not caught here and would end the
    // test.
    std::string row = std::to_string(s.First_Line) + ":" + std::to_string(s.First_Column) + " " +
                      std::string(t.node_text(n)) + " -> " +
                      Where(Asis_Expressions::Corresponding_Name_Definition(e));
    rows.emplace_back(t.nodes[n].first_token, row);
  }
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> out;
  for (auto& r : rows) out.push_back(r.second);
  return out;
}

// These are the forms that look alike in Ada source: a name followed by parentheses can be a call,
// a component, a slice or a conversion, and a bare name can be a call or an enumeration literal. A
// kind left out here disappears from the table without a failure, so the expected rows must be
// extended together with this list.
bool Is_Form(Syn::Node_Kind k) {
  using K = Syn::Node_Kind;
  return k == K::A_FUNCTION_CALL || k == K::AN_INDEXED_COMPONENT || k == K::A_SLICE || k == K::A_TYPE_CONVERSION ||
         k == K::AN_ENUMERATION_LITERAL || k == K::A_PROCEDURE_CALL_STATEMENT || k == K::AN_ENTRY_CALL_STATEMENT;
}

// "line:column kind text" of every call, component, slice, conversion,
// enumeration literal and call statement, marked when still provisional.
std::vector<std::string> Forms_Table(const Syn::Tree& t) {
  // The key holds the first and the last token, since nested forms often start at the same token
  // and the first alone would not order them.
  std::vector<std::pair<std::pair<std::uint32_t, std::uint32_t>, std::string>> rows;
  for (std::uint32_t n = 1; n < t.nodes.size(); ++n) {
    if (!Is_Form(t.nodes[n].kind)) continue;
    Element e{&t, n};
    if (!Attached(e)) continue;
    Asis::Span s = Asis::Element_Span(e);
    std::string row = std::to_string(s.First_Line) + ":" + std::to_string(s.First_Column) + " " +
                      std::string(Syn::Kind_Image(t.nodes[n].kind)) + " " + Asis::Element_Image(e);
    // No expected row carries this mark, so a form that has not settled fails the comparison even
    // when its kind happens to be right.
    if (t.nodes[n].flags & Syn::IS_PROVISIONAL) row += " (provisional)";
    rows.push_back({{t.nodes[n].first_token, t.nodes[n].last_token}, row});
  }
  // Sorts by start and, for equal starts, puts the longer form first, so an outer form precedes
  // the inner one. At 30:9 of user.2.ada, N + Area (P) + Area (C) therefore comes before N + Area
  // (P).
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return a.first.first != b.first.first ? a.first.first < b.first.first : a.first.second > b.first.second;
  });
  std::vector<std::string> out;
  for (auto& r : rows) out.push_back(r.second);
  return out;
}

// Expected "line:column name -> where its definition starts" for each unit
// file; the definitions of Standard are in our own Standard text, runtime
// units are presented below $ZUVE_BASE/ada.
const std::map<std::string, std::vector<std::string>>& Expected_Definitions() {
  static const std::map<std::string, std::vector<std::string>> table = {
      {"families.2.ada",
       {
          "4:20 Level -> families.2.ada:2:9",
          "4:35 Integer -> standard.1.ada:8:9",
          "8:14 Serve -> families.2.ada:4:13",
          "8:21 High -> families.2.ada:2:24",
          "8:35 Integer -> standard.1.ada:8:9",
          "13:4 Server -> families.2.ada:3:9",
          "13:11 Serve -> families.2.ada:4:13",
          "13:18 High -> families.2.ada:2:24",
       }},
      {"shapes.1.ada",
       {
          "4:14 Integer -> standard.1.ada:8:9",
          "6:25 Point -> shapes.1.ada:3:9",
          "6:39 Point -> shapes.1.ada:3:9",
          "7:23 Point -> shapes.1.ada:3:9",
          "7:37 Integer -> standard.1.ada:8:9",
          "8:23 Color -> shapes.1.ada:2:9",
          "8:37 Integer -> standard.1.ada:8:9",
          "9:31 Point -> shapes.1.ada:3:9",
          "9:42 Integer -> standard.1.ada:8:9",
          "10:27 Point -> shapes.1.ada:3:9",
          "11:36 Color -> shapes.1.ada:2:9",
          "13:20 Counter -> shapes.1.ada:12:9",
          "15:24 Integer -> standard.1.ada:8:9",
          "16:20 Counter -> shapes.1.ada:12:9",
       }},
      {"shapes.2.ada",
       {
          "2:25 Point -> shapes.1.ada:3:9",
          "2:39 Point -> shapes.1.ada:3:9",
          "4:15 L -> shapes.1.ada:6:18",
          "4:17 X -> shapes.1.ada:4:7",
          "4:19 + -> implicit declarations of INTEGER:8:13",
          "4:21 R -> shapes.1.ada:6:21",
          "4:23 X -> shapes.1.ada:4:7",
          "4:26 L -> shapes.1.ada:6:18",
          "4:28 Y -> shapes.1.ada:4:10",
          "4:30 + -> implicit declarations of INTEGER:8:13",
          "4:32 R -> shapes.1.ada:6:21",
          "4:34 Y -> shapes.1.ada:4:10",
          "6:23 Point -> shapes.1.ada:3:9",
          "6:37 Integer -> standard.1.ada:8:9",
          "8:14 P -> shapes.1.ada:7:19",
          "8:16 X -> shapes.1.ada:4:7",
          "8:18 * -> implicit declarations of INTEGER:10:13",
          "8:20 P -> shapes.1.ada:7:19",
          "8:22 Y -> shapes.1.ada:4:10",
          "10:23 Color -> shapes.1.ada:2:9",
          "10:37 Integer -> standard.1.ada:8:9",
          "12:14 Color -> shapes.1.ada:2:9",
          "12:20 Pos -> nil",
          "12:25 C -> shapes.1.ada:8:19",
          "14:31 Point -> shapes.1.ada:3:9",
          "14:42 Integer -> standard.1.ada:8:9",
          "15:27 Point -> shapes.1.ada:3:9",
       }},
      {"shapes.move.2.ada",
       {
          "2:28 Point -> shapes.1.ada:3:9",
          "2:39 Integer -> standard.1.ada:8:9",
          "4:4 P -> shapes.1.ada:9:20",
          "4:6 X -> shapes.1.ada:4:7",
          "4:11 P -> shapes.1.ada:9:20",
          "4:13 X -> shapes.1.ada:4:7",
          "4:15 + -> implicit declarations of INTEGER:8:13",
          "4:17 D -> shapes.1.ada:9:38",
       }},
      {"shapes.extra.1.ada",
       {
          "1:9 Shapes -> shapes.1.ada:1:9",
          "2:23 Point -> shapes.1.ada:3:9",
          "3:24 Point3 -> shapes.extra.1.ada:2:9",
          "3:39 Point3 -> shapes.extra.1.ada:2:9",
       }},
      {"shapes.extra.2.ada",
       {
          "1:14 Shapes -> shapes.1.ada:1:9",
          "2:24 Point3 -> shapes.extra.1.ada:2:9",
          "2:39 Point3 -> shapes.extra.1.ada:2:9",
          "4:14 P -> shapes.extra.1.ada:3:20",
          "4:16 + -> inherited subprograms of POINT3:2:13",
          "4:18 P -> shapes.extra.1.ada:3:20",
       }},
      {"stacks.1.ada",
       {
          "4:24 Item -> stacks.1.ada:2:9",
          "5:26 Natural -> standard.1.ada:12:12",
       }},
      {"stacks.2.ada",
       {
          "2:12 Natural -> standard.1.ada:12:12",
          "3:24 Item -> stacks.1.ada:2:9",
          "4:28 X -> stacks.1.ada:4:20",
          "6:7 Count -> stacks.2.ada:2:4",
          "6:16 Count -> stacks.2.ada:2:4",
          "6:22 + -> implicit declarations of INTEGER:8:13",
          "8:26 Natural -> standard.1.ada:12:12",
          "10:14 Count -> stacks.2.ada:2:4",
       }},
      {"user.2.ada",
       {
          "1:6 Shapes -> shapes.1.ada:1:9",
          "1:18 Shapes -> shapes.1.ada:1:9",
          "2:6 Shapes -> shapes.1.ada:1:9",
          "2:13 Extra -> shapes.extra.1.ada:1:9",
          "3:6 Stacks -> stacks.1.ada:3:9",
          "4:6 Ada -> ada.1.ada:16:9",
          "4:10 Text_IO -> ada.text_io.1.ada:58:9",
          "6:30 Stacks -> stacks.1.ada:3:9",
          "6:38 Integer -> standard.1.ada:8:9",
          "7:23 Ada -> ada.1.ada:16:9",
          "7:27 Text_IO -> ada.text_io.1.ada:58:9",
          "8:21 Integer -> standard.1.ada:8:9",
          "9:8 Point -> shapes.1.ada:3:9",
          "9:17 Origin -> shapes.1.ada:10:13",
          "10:8 Shapes -> shapes.1.ada:1:9",
          "10:15 Extra -> shapes.extra.1.ada:1:9",
          "10:21 Point3 -> shapes.extra.1.ada:2:9",
          "11:8 Grid -> shapes.1.ada:11:9",
          "11:27 Red -> shapes.1.ada:2:19",
          "12:8 Color -> shapes.1.ada:2:9",
          "12:17 Green -> shapes.1.ada:2:24",
          "13:8 Integer -> standard.1.ada:8:9",
          "13:19 Int_Stacks -> user.2.ada:6:12",
          "13:30 Depth -> stacks.1.ada:5:13",
          "14:8 Point -> shapes.1.ada:3:9",
          "14:22 P -> user.2.ada:9:4",
          "15:8 Float -> standard.1.ada:17:9",
          "15:17 Float -> standard.1.ada:17:9",
          "15:24 N -> user.2.ada:13:4",
          "16:9 Character -> standard.1.ada:24:9",
          "16:22 'A' -> standard.1.ada:34:12",
          "17:22 Integer -> standard.1.ada:8:9",
          "17:39 Int_Stacks -> user.2.ada:6:12",
          "17:50 Push -> stacks.1.ada:4:14",
          "18:25 Integer -> standard.1.ada:8:9",
          "18:42 Go -> user.2.ada:17:14",
          "20:20 Integer -> standard.1.ada:8:9",
          "24:14 E -> user.2.ada:20:13",
          "24:21 Integer -> standard.1.ada:8:9",
          "25:10 N -> user.2.ada:13:4",
          "25:15 X -> user.2.ada:20:16",
          "29:4 P -> user.2.ada:9:4",
          "29:9 P -> user.2.ada:9:4",
          "29:11 + -> shapes.1.ada:6:13",
          "29:13 R -> user.2.ada:14:4",
          "30:4 N -> user.2.ada:13:4",
          "30:9 N -> user.2.ada:13:4",
          "30:11 + -> implicit declarations of INTEGER:8:13",
          "30:13 Area -> shapes.1.ada:7:13",
          "30:19 P -> user.2.ada:9:4",
          "30:22 + -> implicit declarations of INTEGER:8:13",
          "30:24 Area -> shapes.1.ada:8:13",
          "30:30 C -> user.2.ada:12:4",
          "31:4 Move -> shapes.1.ada:9:14",
          "31:10 R -> user.2.ada:14:4",
          "32:4 Q -> user.2.ada:10:4",
          "32:9 Shapes -> shapes.1.ada:1:9",
          "32:16 Extra -> shapes.extra.1.ada:1:9",
          "32:22 Twice -> shapes.extra.1.ada:3:13",
          "32:29 Q -> user.2.ada:10:4",
          "33:4 Shapes -> shapes.1.ada:1:9",
          "33:11 Extra -> shapes.extra.1.ada:1:9",
          "33:17 Move -> inherited subprograms of POINT3:4:14",
          "33:23 Q -> user.2.ada:10:4",
          "34:4 C -> user.2.ada:12:4",
          "34:9 G -> user.2.ada:11:4",
          "35:4 G -> user.2.ada:11:4",
          "35:7 Small -> user.2.ada:8:12",
          "35:17 G -> user.2.ada:11:4",
          "36:4 Int_Stacks -> user.2.ada:6:12",
          "36:15 Push -> stacks.1.ada:4:14",
          "36:21 N -> user.2.ada:13:4",
          "37:4 Again -> user.2.ada:18:14",
          "37:11 N -> user.2.ada:13:4",
          "38:4 T -> user.2.ada:19:9",
          "38:6 E -> user.2.ada:20:13",
          "38:9 N -> user.2.ada:13:4",
          "39:4 IO -> user.2.ada:7:12",
          "39:7 Put_Line -> ada.text_io.1.ada:507:14",
          "39:17 Integer -> standard.1.ada:8:9",
          "39:25 Image -> nil",
          "39:32 N -> user.2.ada:13:4",
          "39:35 & -> implicit declarations of STRING:9:13",
          "39:37 Ch -> user.2.ada:16:4",
          "40:7 C -> user.2.ada:12:4",
          "40:9 = -> implicit declarations of COLOR:2:13",
          "40:11 Blue -> shapes.1.ada:2:31",
          "40:25 N -> user.2.ada:13:4",
          "40:27 > -> implicit declarations of INTEGER:6:13",
          "40:29 Integer -> standard.1.ada:8:9",
          "40:38 F -> user.2.ada:15:4",
          "41:7 C -> user.2.ada:12:4",
          "41:12 Color -> shapes.1.ada:2:9",
          "41:18 Succ -> nil",
          "41:24 Red -> shapes.1.ada:2:19",
          "43:4 N -> user.2.ada:13:4",
          "43:9 Shapes -> shapes.1.ada:1:9",
          "43:16 Area -> shapes.1.ada:7:13",
          "43:22 Origin -> shapes.1.ada:10:13",
       }},
  };
  return table;
}

// Expected calls, components, slices, conversions, enumeration literals and
// call statements of each unit file, after settling.
const std::map<std::string, std::vector<std::string>>& Expected_Forms() {
  // Units without such forms need their empty list, because the test looks files up with at(),
  // which throws for a missing key. Telling rows are G (3), a component, against G (Small), a
  // slice because Small is a subtype; Float (N), a conversion; Origin, a call without parentheses;
  // and Server.Serve (High) (1), where the family index is a component inside the entry call.
  static const std::map<std::string, std::vector<std::string>> table = {
      {"families.2.ada",
       {
          "8:21 AN_ENUMERATION_LITERAL High",
          "13:4 AN_ENTRY_CALL_STATEMENT Server.Serve (High) (1);",
          "13:4 AN_INDEXED_COMPONENT Server.Serve (High)",
          "13:18 AN_ENUMERATION_LITERAL High",
       }},
      {"shapes.1.ada",
       {

       }},
      {"shapes.2.ada",
       {
          "4:15 A_FUNCTION_CALL L.X + R.X",
          "4:26 A_FUNCTION_CALL L.Y + R.Y",
          "8:14 A_FUNCTION_CALL P.X * P.Y",
          "12:14 A_FUNCTION_CALL Color'Pos (C)",
       }},
      {"shapes.move.2.ada",
       {
          "4:11 A_FUNCTION_CALL P.X + D",
       }},
      {"shapes.extra.1.ada",
       {

       }},
      {"shapes.extra.2.ada",
       {
          "4:14 A_FUNCTION_CALL P + P",
       }},
      {"stacks.1.ada",
       {

       }},
      {"stacks.2.ada",
       {
          "6:16 A_FUNCTION_CALL Count + 1",
       }},
      {"user.2.ada",
       {
          "9:17 A_FUNCTION_CALL Origin",
          "11:27 AN_ENUMERATION_LITERAL Red",
          "12:17 AN_ENUMERATION_LITERAL Green",
          "13:19 A_FUNCTION_CALL Int_Stacks.Depth",
          "15:17 A_TYPE_CONVERSION Float (N)",
          "29:9 A_FUNCTION_CALL P + R",
          "30:9 A_FUNCTION_CALL N + Area (P) + Area (C)",
          "30:9 A_FUNCTION_CALL N + Area (P)",
          "30:13 A_FUNCTION_CALL Area (P)",
          "30:24 A_FUNCTION_CALL Area (C)",
          "31:4 A_PROCEDURE_CALL_STATEMENT Move (R, 2);",
          "32:9 A_FUNCTION_CALL Shapes.Extra.Twice (Q)",
          "33:4 A_PROCEDURE_CALL_STATEMENT Shapes.Extra.Move (Q, 1);",
          "34:9 AN_INDEXED_COMPONENT G (3)",
          "35:4 A_SLICE G (Small)",
          "35:17 A_SLICE G (3 .. 4)",
          "36:4 A_PROCEDURE_CALL_STATEMENT Int_Stacks.Push (N);",
          "37:4 A_PROCEDURE_CALL_STATEMENT Again (N);",
          "38:4 AN_ENTRY_CALL_STATEMENT T.E (N);",
          "39:4 A_PROCEDURE_CALL_STATEMENT IO.Put_Line (Integer'Image (N) & Ch);",
          "39:17 A_FUNCTION_CALL Integer'Image (N) & Ch",
          "39:17 A_FUNCTION_CALL Integer'Image (N)",
          "40:7 A_FUNCTION_CALL C = Blue",
          "40:11 AN_ENUMERATION_LITERAL Blue",
          "40:25 A_FUNCTION_CALL N > Integer (F)",
          "40:29 A_TYPE_CONVERSION Integer (F)",
          "41:12 A_FUNCTION_CALL Color'Succ (Red)",
          "41:24 AN_ENUMERATION_LITERAL Red",
          "43:9 A_FUNCTION_CALL Shapes.Area (Origin)",
          "43:22 A_FUNCTION_CALL Origin",
       }},
  };
  return table;
}

// Declared ahead of the class, which names it as a friend. Find is a free function and reaches the
// suite's library through it.
Asis_Libraries::Library* Program_Library();

// view_ and library_ come from the suite base and are used from static functions, so the tests of
// this suite work on one shared library. A test that changes sources must build its own program
// instead, as those of Obsolete_Unit do.
class Program : public Program_View::Suite<Program> {
 protected:
  static CU::Compilation_Unit Unit(const std::string& file) {
    for (auto u : CU::Compilation_Units(*library_)) {
      // Compares the whole path below the view, so a runtime unit kept elsewhere cannot match. The
      // result is nil if nothing matches, and callers check that before they ask for a tree.
      if (CU::Unique_Name(u) == view_ + "/" + file) return u;
    }
    return Asis::Nil_Compilation_Unit;
  }
  friend Asis_Libraries::Library* Program_Library();
};

// Ownership stays with the suite: the pointer must not be deleted, and is usable only while the
// suite holds the library.
Asis_Libraries::Library* Program_Library() { return Program::library_.get(); }

// The element of the unit file whose span starts at (line, column) and has
// the kind given.
Element Find(const std::string& file, int line, int column, Syn::Node_Kind kind);

// One question and its answer. The element is given by position and kind together, because a
// position alone is ambiguous: at 38:4 of user.2.ada the entry call statement, the selected
// component T.E and the name T all start.
struct Link_Case {
  // Must be spelled as one of the strings that Ask compares with.
  const char* query;
  const char* file;
  int line;
  int column;
  Syn::Node_Kind kind;
  const char* expected;  // where the answer starts, "nil", or a kind image
};

// Turns the query name into the call and its answer into text, so one table can hold queries from
// several packages. Only the query field of the case is read; the element comes from the caller,
// and exceptions of the query pass through.
std::string Ask(const Link_Case& c, Element e) {
  namespace D = Asis_Declarations;
  // Held as a std::string so that the comparisons below look at the characters; with two char
  // pointers == would compare addresses.
  const std::string q = c.query;
  if (q == "Corresponding_Body") return Where(D::Corresponding_Body(e));
  if (q == "Corresponding_Declaration") return Where(D::Corresponding_Declaration(e));
  if (q == "Corresponding_Type_Declaration") return Where(D::Corresponding_Type_Declaration(e));
  // This query is given the defining name, while the case names the whole declaration, so the
  // first step is from the declaration to its name.
  if (q == "Corresponding_Constant_Declaration") {
    return Where(D::Corresponding_Constant_Declaration(Asis::Child(e, Syn::Role::NAME)));
  }
  if (q == "Corresponding_First_Subtype") return Where(D::Corresponding_First_Subtype(e));
  if (q == "Corresponding_Parent_Subtype") {
    return Where(Asis_Type_Definitions::Corresponding_Parent_Subtype(e));
  }
  if (q == "Corresponding_Base_Entity") return Where(D::Corresponding_Base_Entity(e));
  if (q == "Corresponding_Subunit") return Where(D::Corresponding_Subunit(e));
  if (q == "Corresponding_Body_Stub") return Where(D::Corresponding_Body_Stub(e));
  if (q == "Corresponding_Generic_Unit") return Where(D::Corresponding_Generic_Unit(e));
  if (q == "Corresponding_Called_Function") return Where(Asis_Expressions::Corresponding_Called_Function(e));
  if (q == "Corresponding_Called_Entity") return Where(Asis_Statements::Corresponding_Called_Entity(e));
  if (q == "Corresponding_Name_Declaration") return Where(Asis_Expressions::Corresponding_Name_Declaration(e));
  if (q == "Corresponding_Instance") return Where(Asis_Expressions::Corresponding_Instance(e));
  if (q == "Accepted_Entry") return Where(Asis_Statements::Accepted_Entry(e));
  // The one answer that is not a place: it is the image of a kind, such as A_TASK_ENTRY for T.E.
  if (q == "Selection_Kind") return std::string(Asis::Image(Asis_Expressions::Selection_Kind(e)));
  // Differs from the expected answers in the table, so a misspelt query fails its case rather than
  // being passed over.
  return "unknown query";
}

// Whole tables are compared, so a missing or additional row fails as well as a wrong target.
// Changing a unit's text shifts positions in its own rows and in the rows of units that refer to
// it.
TEST_F(Program, EveryNameHasItsDefinition) {
  for (const auto& [file, text] : Program_View::Units()) {
    auto u = Unit(file);
    // Fatal, because the next line asks for the tree of this unit.
    ASSERT_FALSE(u.Is_Nil()) << file;
    EXPECT_EQ(Definition_Table(CU::Tree_Of(u)), Expected_Definitions().at(file)) << file;
  }
}

// Forms_Table reads the kinds straight from the nodes and makes no semantic query itself, so the
// tree must already carry the settled kinds when it is read here.
TEST_F(Program, AmbiguousFormsSettleFromWhatNamesDenote) {
  for (const auto& [file, text] : Program_View::Units()) {
    auto u = Unit(file);
    ASSERT_FALSE(u.Is_Nil()) << file;
    EXPECT_EQ(Forms_Table(CU::Tree_Of(u)), Expected_Forms().at(file)) << file;
  }
}

// Most links are asked from both ends. Move shows the longest chain: its declaration at
// shapes.1.ada:9:4 has the stub at shapes.2.ada:14:4 as its body, the stub leads to the subunit at
// shapes.move.2.ada:2:1, and the subunit leads back to the stub and to the declaration. The "nil"
// rows are valid answers to a proper question: an enumeration type has no body, the procedure User
// has no separate declaration, and Integer'Image has no called declaration.
TEST_F(Program, DeclarationsAndCallsLinkToTheirOtherParts) {
  using K = Syn::Node_Kind;
  const Link_Case cases[] = {
      {"Corresponding_Body", "shapes.1.ada", 1, 1, K::A_PACKAGE_DECLARATION, "shapes.2.ada:1:1"},
      {"Corresponding_Body", "shapes.1.ada", 6, 4, K::A_FUNCTION_DECLARATION, "shapes.2.ada:2:4"},
      {"Corresponding_Body", "shapes.1.ada", 9, 4, K::A_PROCEDURE_DECLARATION, "shapes.2.ada:14:4"},
      {"Corresponding_Body", "stacks.1.ada", 1, 1, K::A_GENERIC_PACKAGE_DECLARATION, "stacks.2.ada:1:1"},
      {"Corresponding_Body", "user.2.ada", 19, 4, K::A_TASK_DECLARATION, "user.2.ada:22:4"},
      {"Corresponding_Body", "shapes.1.ada", 2, 4, K::A_FULL_TYPE_DECLARATION, "nil"},
      {"Corresponding_Declaration", "shapes.2.ada", 1, 1, K::A_PACKAGE_BODY_DECLARATION, "shapes.1.ada:1:1"},
      {"Corresponding_Declaration", "shapes.2.ada", 10, 4, K::A_FUNCTION_BODY_DECLARATION, "shapes.1.ada:8:4"},
      {"Corresponding_Declaration", "shapes.2.ada", 14, 4, K::A_PROCEDURE_BODY_STUB, "shapes.1.ada:9:4"},
      {"Corresponding_Declaration", "shapes.move.2.ada", 2, 1, K::A_PROCEDURE_BODY_DECLARATION, "shapes.1.ada:9:4"},
      {"Corresponding_Declaration", "user.2.ada", 22, 4, K::A_TASK_BODY_DECLARATION, "user.2.ada:19:4"},
      {"Corresponding_Declaration", "user.2.ada", 5, 1, K::A_PROCEDURE_BODY_DECLARATION, "nil"},
      {"Corresponding_Declaration", "shapes.extra.2.ada", 1, 1, K::A_PACKAGE_BODY_DECLARATION, "shapes.extra.1.ada:1:1"},
      {"Corresponding_Type_Declaration", "shapes.1.ada", 12, 4, K::A_PRIVATE_TYPE_DECLARATION, "shapes.1.ada:15:4"},
      {"Corresponding_Type_Declaration", "shapes.1.ada", 15, 4, K::A_FULL_TYPE_DECLARATION, "shapes.1.ada:12:4"},
      {"Corresponding_Type_Declaration", "shapes.1.ada", 3, 4, K::A_FULL_TYPE_DECLARATION, "nil"},
      {"Corresponding_Constant_Declaration", "shapes.1.ada", 13, 4, K::A_DEFERRED_CONSTANT_DECLARATION, "shapes.1.ada:16:4"},
      {"Corresponding_Constant_Declaration", "shapes.1.ada", 16, 4, K::A_CONSTANT_DECLARATION, "shapes.1.ada:13:4"},
      {"Corresponding_First_Subtype", "user.2.ada", 8, 4, K::A_SUBTYPE_DECLARATION, "standard.1.ada:8:4"},
      {"Corresponding_Parent_Subtype", "shapes.extra.1.ada", 2, 19, K::A_DERIVED_TYPE_DEFINITION, "shapes.1.ada:3:4"},
      {"Corresponding_Base_Entity", "user.2.ada", 18, 4, K::A_PROCEDURE_RENAMING_DECLARATION, "user.2.ada:17:39"},
      {"Corresponding_Base_Entity", "user.2.ada", 7, 4, K::A_PACKAGE_RENAMING_DECLARATION, "user.2.ada:7:23"},
      {"Corresponding_Subunit", "shapes.2.ada", 14, 4, K::A_PROCEDURE_BODY_STUB, "shapes.move.2.ada:2:1"},
      {"Corresponding_Body_Stub", "shapes.move.2.ada", 2, 1, K::A_PROCEDURE_BODY_DECLARATION, "shapes.2.ada:14:4"},
      {"Corresponding_Generic_Unit", "user.2.ada", 6, 4, K::A_PACKAGE_INSTANTIATION, "stacks.1.ada:1:1"},
      {"Corresponding_Called_Function", "user.2.ada", 29, 9, K::A_FUNCTION_CALL, "shapes.1.ada:6:4"},
      {"Corresponding_Called_Function", "user.2.ada", 30, 13, K::A_FUNCTION_CALL, "shapes.1.ada:7:4"},
      {"Corresponding_Called_Function", "user.2.ada", 30, 24, K::A_FUNCTION_CALL, "shapes.1.ada:8:4"},
      {"Corresponding_Called_Function", "user.2.ada", 30, 9, K::A_FUNCTION_CALL,
       "implicit declarations of INTEGER:8:4"},  // predefined "+"
      {"Corresponding_Called_Function", "user.2.ada", 9, 17, K::A_FUNCTION_CALL, "shapes.1.ada:10:4"},
      {"Corresponding_Called_Function", "user.2.ada", 13, 19, K::A_FUNCTION_CALL, "stacks.1.ada:5:4"},
      {"Corresponding_Called_Function", "user.2.ada", 39, 17, K::A_FUNCTION_CALL, "nil"},
      {"Corresponding_Called_Function", "shapes.extra.2.ada", 4, 14, K::A_FUNCTION_CALL,
       "inherited subprograms of POINT3:2:4"},  // "+" of Point inherited by Point3
      {"Corresponding_Called_Entity", "user.2.ada", 31, 4, K::A_PROCEDURE_CALL_STATEMENT, "shapes.1.ada:9:4"},
      {"Corresponding_Called_Entity", "user.2.ada", 33, 4, K::A_PROCEDURE_CALL_STATEMENT,
       "inherited subprograms of POINT3:4:4"},  // Move inherited by Point3
      {"Corresponding_Called_Entity", "user.2.ada", 37, 4, K::A_PROCEDURE_CALL_STATEMENT, "user.2.ada:18:4"},
      {"Corresponding_Called_Entity", "user.2.ada", 38, 4, K::AN_ENTRY_CALL_STATEMENT, "user.2.ada:20:7"},
      {"Corresponding_Called_Entity", "user.2.ada", 39, 4, K::A_PROCEDURE_CALL_STATEMENT, "ada.text_io.1.ada:507:4"},
      {"Accepted_Entry", "user.2.ada", 24, 7, K::AN_ACCEPT_STATEMENT, "user.2.ada:20:7"},
      {"Corresponding_Name_Declaration", "user.2.ada", 11, 27, K::AN_ENUMERATION_LITERAL, "shapes.1.ada:2:19"},
      {"Corresponding_Name_Declaration", "user.2.ada", 16, 22, K::A_CHARACTER_LITERAL, "standard.1.ada:34:12"},
      {"Corresponding_Instance", "user.2.ada", 36, 15, K::AN_IDENTIFIER, "user.2.ada:6:4"},
      {"Corresponding_Instance", "user.2.ada", 31, 4, K::AN_IDENTIFIER, "nil"},
      {"Selection_Kind", "user.2.ada", 10, 8, K::A_SELECTED_COMPONENT, "AN_EXPANDED_NAME"},
      {"Selection_Kind", "shapes.2.ada", 4, 15, K::A_SELECTED_COMPONENT, "A_RECORD_COMPONENT"},
      {"Selection_Kind", "user.2.ada", 38, 4, K::A_SELECTED_COMPONENT, "A_TASK_ENTRY"},
  };
  for (const auto& c : cases) {
    Element e = Find(c.file, c.line, c.column, c.kind);
    // Separates a case whose position or kind no longer fits the sources from a query that gives a
    // wrong answer. Being fatal, it also ends the remaining cases.
    ASSERT_FALSE(e.Is_Nil()) << c.query << " " << c.file << ":" << c.line << ":" << c.column;
    EXPECT_EQ(Ask(c, e), c.expected) << c.query << " " << c.file << ":" << c.line << ":" << c.column;
  }
}

// Runtime units have the links of the runtime's own .ali files.
TEST_F(Program, RuntimeUnitsLinkToo) {
  // The call of IO.Put_Line in User, where IO renames Ada.Text_IO, so the link leaves the
  // program's own sources.
  Element call = Find("user.2.ada", 39, 4, Syn::Node_Kind::A_PROCEDURE_CALL_STATEMENT);
  Element put_line = Asis_Statements::Corresponding_Called_Entity(call);
  // Fatal because the following steps start from this declaration. The line numbers in this test
  // are those of the runtime's own sources, so another runtime version can move them.
  ASSERT_EQ(Where(put_line), "ada.text_io.1.ada:507:4");
  Element body = Asis_Declarations::Corresponding_Body(put_line);
  // From the declaration to the body and, in the next check, back to the same declaration, which
  // shows that both directions pick the same overload of Put_Line.
  EXPECT_EQ(Where(body), "ada.text_io.2.ada:1439:4");
  EXPECT_EQ(Where(Asis_Declarations::Corresponding_Declaration(body)), "ada.text_io.1.ada:507:4");
  // Inside the runtime body: the call of the other Put_Line.
  const Syn::Tree& t = *body.unit;
  Element inner = Asis::Nil_Element;
  // Stops at the first hit. If no identifier starts at that place, inner stays nil and the query
  // below throws for an inappropriate element, so the test still fails.
  for (std::uint32_t n = 1; n < t.nodes.size() && inner.Is_Nil(); ++n) {
    Element e{&t, n};
    Asis::Span s = Asis::Element_Span(e);
    if (t.nodes[n].kind == Syn::Node_Kind::AN_IDENTIFIER && s.First_Line == 1441 && s.First_Column == 7) inner = e;
  }
  EXPECT_EQ(Where(Asis_Expressions::Corresponding_Name_Definition(inner)), "ada.text_io.1.ada:497:14");
}

// Searches the library's units, those of the runtime included, by base file name, then looks for
// the first attached node with that kind and start. When two nodes of one kind start together the
// lower node index wins: at 39:17 of user.2.ada both Integer'Image (N) & Ch and Integer'Image (N)
// are function calls, and the "nil" expected there is the answer for the attribute call. At 30:9
// the choice does not matter, both calls being of the predefined "+".
Element Find(const std::string& file, int line, int column, Syn::Node_Kind kind) {
  for (auto u : Asis_Compilation_Units::Compilation_Units(*Program_Library())) {
    const Syn::Tree& t = Asis_Compilation_Units::Tree_Of(u);
    // Tested before the nodes are walked, so a file other than the one wanted costs no search of
    // its tree.
    if (File_Of(t) != file) continue;
    for (std::uint32_t n = 1; n < t.nodes.size(); ++n) {
      Element e{&t, n};
      if (t.nodes[n].kind != kind || !Attached(e)) continue;
      Asis::Span s = Asis::Element_Span(e);
      if (s.First_Line == line && s.First_Column == column) return e;
    }
  }
  // Reached when no unit has the file name, or when nothing in it has that kind at that place;
  // callers cannot tell the two apart.
  return Asis::Nil_Element;
}

}  // namespace

namespace {

// A unit changed after its compile has no semantic information: semantic
// queries on it fail with OBSOLETE_REFERENCE_ERROR, while its tree and the
// current units still answer.
TEST(Obsolete_Unit, SemanticQueriesFailWithObsoleteReference) {
  // The test edits a source, so it builds a program of its own in a temporary directory and leaves
  // the shared library of the Program suite untouched.
  Ada_Fixture::Temp_Dir dir;
  std::string view;
  ASSERT_TRUE(Program_View::Build(dir, view));
  // The edit has to come after the build and before the library is opened, so that the compile is
  // older than the text that is read. Only a comment is added at the end, which leaves the earlier
  // positions as they were: the unit is refused because it changed, not because a link misses its
  // target.
  Ada_Fixture::Write(view + "/stacks.2.ada", Ada_Fixture::Read(view + "/stacks.2.ada") + "--  changed\n");
  Asis_Libraries::Library library;
  Asis_Libraries::Associate(library, view);
  Asis_Libraries::Open(library);
  // Stacks has a specification and a body; this picks the body, the part that was edited.
  auto body = CU::Secondary_Unit("Stacks", library);
  ASSERT_FALSE(body.Is_Nil());
  EXPECT_FALSE(CU::Is_Consistent(body));
  const Syn::Tree& t = CU::Tree_Of(body);
  Element count_use = Asis::Nil_Element;
  for (std::uint32_t n = 1; n < t.nodes.size() && count_use.Is_Nil(); ++n) {
    // Takes the first use of Count. Its declaration has a defining name of another kind and is
    // passed over.
    if (t.nodes[n].kind == Syn::Node_Kind::AN_IDENTIFIER && t.node_text(n) == "Count") count_use = Element{&t, n};
  }
  ASSERT_FALSE(count_use.Is_Nil());
  // Written as try and catch because the status inside the exception is checked as well as its
  // type. The same status must also be readable from the environment afterwards.
  try {
    Asis_Expressions::Corresponding_Name_Definition(count_use);
    // Reached if the query returns normally, which would otherwise let the test pass unnoticed.
    ADD_FAILURE() << "no failure";
  } catch (const Asis::Asis_Failed& e) {
    EXPECT_EQ(e.Status(), Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR);
    EXPECT_EQ(Asis_Environment::Status(), Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR);
  }
  // The refusal covers the unit's own declaration too, not just the names used inside it.
  EXPECT_THROW(Asis_Declarations::Corresponding_Declaration(CU::Unit_Declaration(body)), Asis::Asis_Failed);
  // The specification's compile is still current.
  auto spec = CU::Library_Unit("Stacks", library);
  EXPECT_TRUE(CU::Is_Consistent(spec));
  // Asks from the current specification for the body that has changed. Only the absence of an
  // exception is checked, not which element comes back.
  EXPECT_NO_THROW(Asis_Declarations::Corresponding_Body(CU::Unit_Declaration(spec)));
}

// A specification edited after its compile, not compiled again: its
// dependents are still current, but the positions their cross-references
// give into it are not; a name that denotes something there fails rather
// than answer the wrong element.
TEST(Obsolete_Unit, DefinitionsInAChangedSpecificationFail) {
  Ada_Fixture::Temp_Dir dir;
  std::string view;
  ASSERT_TRUE(Program_View::Build(dir, view));
  // The new first line moves the declarations of Stacks down by one. The cross-references of User
  // still give 3:9 for the package name, which is now at 4:9.
  Ada_Fixture::Write(view + "/stacks.1.ada", "--  moved down\n" + Ada_Fixture::Read(view + "/stacks.1.ada"));
  Asis_Libraries::Library library;
  Asis_Libraries::Associate(library, view);
  Asis_Libraries::Open(library);
  auto user = CU::Library_Unit("User", library);
  // User's own text is unchanged, so it counts as current; the failure below must therefore come
  // from the unit the name leads to.
  ASSERT_TRUE(CU::Is_Consistent(user));
  const Syn::Tree& t = CU::Tree_Of(user);
  // Returns the first identifier with this text in node order. The elements point into t, which
  // the lambda holds by reference, so they must not outlive the library opened above.
  auto named = [&t](std::string_view text) {
    for (std::uint32_t n = 1; n < t.nodes.size(); ++n) {
      if (t.nodes[n].kind == Syn::Node_Kind::AN_IDENTIFIER && t.node_text(n) == text) return Element{&t, n};
    }
    return Asis::Nil_Element;
  };
  try {
    Asis_Expressions::Corresponding_Name_Definition(named("Stacks"));
    ADD_FAILURE() << "no failure";
  } catch (const Asis::Asis_Failed& e) {
    EXPECT_EQ(e.Status(), Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR);
  }
  // Shows that the refusal is per target: Origin is declared in Shapes, which was not edited, so
  // another name of the same unit still gets its normal answer.
  EXPECT_EQ(Where(Asis_Expressions::Corresponding_Name_Definition(named("Origin"))), "shapes.1.ada:10:13");
}

TEST(Semantic_Queries, ElementsOfTheWrongKindAreInappropriate) {
  Ada_Fixture::Temp_Dir dir;
  std::string view;
  // With false as the last argument the sources are present but not compiled, so the library has
  // syntax trees and no semantic information.
  ASSERT_TRUE(Program_View::Build(dir, view, false));
  Asis_Libraries::Library library;
  Asis_Libraries::Associate(library, view);
  Asis_Libraries::Open(library);
  // A package declaration is neither a name, a call nor a body stub, so the first three queries
  // reject it. Corresponding_Body does accept a package declaration, which is why it gets as far
  // as the missing semantic information and fails differently.
  Element decl = CU::Unit_Declaration(CU::Library_Unit("Shapes", library));
  // The unit has no semantic information, yet the error is about the element: the kind is judged
  // before the lack of a compile is reported.
  EXPECT_THROW(Asis_Expressions::Corresponding_Name_Definition(decl), Asis::Asis_Inappropriate_Element);
  EXPECT_THROW(Asis_Expressions::Corresponding_Called_Function(decl), Asis::Asis_Inappropriate_Element);
  EXPECT_THROW(Asis_Declarations::Corresponding_Subunit(decl), Asis::Asis_Inappropriate_Element);
  // A nil element counts as one of the wrong kind and is refused with the same exception, so
  // callers need to test for nil before asking.
  EXPECT_THROW(Asis_Expressions::Corresponding_Name_Definition(Asis::Nil_Element), Asis::Asis_Inappropriate_Element);
  // Never compiled: the syntax answers, the semantics do not.
  EXPECT_THROW(Asis_Declarations::Corresponding_Body(decl), Asis::Asis_Failed);
}

}  // namespace
