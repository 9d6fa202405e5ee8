// The semantic half settles the forms the parser could not decide.
#include <gtest/gtest.h>

#include "asis/syntax/dump.h"
#include "asis/syntax/parser.h"

namespace {

using Asis::Syntax::Node_Kind;
using Asis::Syntax::Settled_Form;

// The first node of the kind, by node index.
std::uint32_t First(const Asis::Syntax::Tree& t, Node_Kind kind) {
  // Node 0 means no node: the search starts at 1 and a miss returns 0, an index that Settle
  // refuses with std::invalid_argument.
  for (std::uint32_t i = 1; i < t.nodes.size(); ++i) {
    if (t.nodes[i].kind == kind) return i;
  }
  return 0;
}

// Parses the statement inside a fixed wrapper, settles the first node of the kind and dumps the
// result. The wrapper's opening is 21 characters long, so the statement starts at column 22 and
// the expression after "X := " at column 27; the expected dumps depend on both columns.
std::string Dump_Of(const char* statement, Node_Kind kind, Settled_Form form) {
  auto t = Asis::Syntax::Parse_Unit("p.adb", std::string("procedure P is begin ") + statement + " end P;");
  std::uint32_t n = First(*t, kind);
  // Settle may return another node than the one it was given: a parameterless call is a new node
  // around the old name. The checks and the dump therefore go by the result, not by n.
  std::uint32_t result = Asis::Syntax::Settle(*t, n, form);
  // Every child's parent is the node that lists it.
  for (std::uint32_t c : t->children(result)) EXPECT_EQ(t->nodes[c].parent, result);
  return Asis::Syntax::Dump(*t, result);
}

struct Case {
  const char* name;
  const char* statement;
  // The kind the parser gave the node before settling. First takes the lowest index of this kind,
  // so the statement must not hold an earlier node of the same kind.
  Node_Kind kind;
  Settled_Form form;
  // The expected subtree, starting with the role the settled node has in its parent. Children are
  // indented by two spaces per level, and spans read line:column of the first and last character.
  const char* dump;
};

class Settling : public ::testing::TestWithParam<Case> {};

TEST_P(Settling, Shape) {
  const Case& c = GetParam();
  EXPECT_EQ(Dump_Of(c.statement, c.kind, c.form), c.dump);
}

// Indexing, conversion, slice and call all leave the parser as A_FUNCTION_CALL with associations.
// Settling as the first three takes the association layer away, while a call keeps it. The last
// argument turns the case name into the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, Settling,
    ::testing::Values(
        Case{"indexed", "X := A (I, 2);", Node_Kind::A_FUNCTION_CALL, Settled_Form::INDEXED_COMPONENT,
             "ASSIGNED_EXPRESSION AN_INDEXED_COMPONENT 1:27-1:34\n"
             "  PREFIX AN_IDENTIFIER 1:27-1:27 \"A\"\n"
             "  INDEX AN_IDENTIFIER 1:30-1:30 \"I\"\n"
             "  INDEX AN_INTEGER_LITERAL 1:33-1:33 \"2\"\n"},
        Case{"conversion", "X := T (Y);", Node_Kind::A_FUNCTION_CALL, Settled_Form::TYPE_CONVERSION,
             "ASSIGNED_EXPRESSION A_TYPE_CONVERSION 1:27-1:31\n"
             "  PREFIX AN_IDENTIFIER 1:27-1:27 \"T\"\n"
             "  OPERAND AN_IDENTIFIER 1:30-1:30 \"Y\"\n"},
        Case{"slice", "X := S (Sub);", Node_Kind::A_FUNCTION_CALL, Settled_Form::SLICE,
             "ASSIGNED_EXPRESSION A_SLICE 1:27-1:33\n"
             "  PREFIX AN_IDENTIFIER 1:27-1:27 \"S\"\n"
             "  SLICE_RANGE A_DISCRETE_SUBTYPE_INDICATION 1:30-1:32\n"
             "    TYPE_MARK AN_IDENTIFIER 1:30-1:32 \"Sub\"\n"},
        Case{"call", "X := F (Y);", Node_Kind::A_FUNCTION_CALL, Settled_Form::FUNCTION_CALL,
             "ASSIGNED_EXPRESSION A_FUNCTION_CALL 1:27-1:31 prefix-call\n"
             "  PREFIX AN_IDENTIFIER 1:27-1:27 \"F\"\n"
             "  ASSOCIATION A_PARAMETER_ASSOCIATION 1:30-1:30\n"
             "    ACTUAL AN_IDENTIFIER 1:30-1:30 \"Y\"\n"},
        Case{"parameterless", "X := Pkg.Now;", Node_Kind::A_SELECTED_COMPONENT, Settled_Form::PARAMETERLESS_CALL,
             "ASSIGNED_EXPRESSION A_FUNCTION_CALL 1:27-1:33 prefix-call\n"
             "  PREFIX A_SELECTED_COMPONENT 1:27-1:33\n"
             "    PREFIX AN_IDENTIFIER 1:27-1:29 \"Pkg\"\n"
             "    SELECTOR AN_IDENTIFIER 1:31-1:33 \"Now\"\n"},
        Case{"entry_call", "T.E (1);", Node_Kind::A_PROCEDURE_CALL_STATEMENT, Settled_Form::ENTRY_CALL,
             "STATEMENT AN_ENTRY_CALL_STATEMENT 1:22-1:29\n"
             "  CALLED_NAME A_SELECTED_COMPONENT 1:22-1:24\n"
             "    PREFIX AN_IDENTIFIER 1:22-1:22 \"T\"\n"
             "    SELECTOR AN_IDENTIFIER 1:24-1:24 \"E\"\n"
             "  ASSOCIATION A_PARAMETER_ASSOCIATION 1:27-1:27\n"
             "    ACTUAL AN_INTEGER_LITERAL 1:27-1:27 \"1\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A literal is settled in place and keeps its index, while a parameterless call puts a new node
// between the name and its old parent.
TEST(Settle, EnumerationLiteralAndParentLink) {
  auto t = Asis::Syntax::Parse_Unit("p.adb", "procedure P is begin X := Red; end P;");
  std::uint32_t red = 0;
  for (std::uint32_t i = 1; i < t->nodes.size(); ++i) {
    if (t->nodes[i].kind == Node_Kind::AN_IDENTIFIER && t->token_text(t->nodes[i].first_token) == "Red") red = i;
  }
  ASSERT_NE(red, 0u);
  EXPECT_EQ(Asis::Syntax::Settle(*t, red, Settled_Form::ENUMERATION_LITERAL), red);
  EXPECT_EQ(t->nodes[red].kind, Node_Kind::AN_ENUMERATION_LITERAL);
  // A parameterless call takes the literal's place in its parent.
  auto u = Asis::Syntax::Parse_Unit("p.adb", "procedure P is begin X := Now; end P;");
  std::uint32_t now = First(*u, Node_Kind::AN_IDENTIFIER);
  while (u->token_text(u->nodes[now].first_token) != "Now") ++now;
  // Read before settling, because afterwards the name's parent is the new call.
  std::uint32_t old_parent = u->nodes[now].parent;
  std::uint32_t call = Asis::Syntax::Settle(*u, now, Settled_Form::PARAMETERLESS_CALL);
  EXPECT_EQ(u->nodes[call].parent, old_parent);
  EXPECT_EQ(u->nodes[now].parent, call);
  // Checks the downward link as well: the old parent must list the call, not the name, under the
  // same role.
  EXPECT_EQ(u->child(old_parent, Asis::Syntax::Role::ASSIGNED_EXPRESSION), call);
}

TEST(Settle, FormsThatDoNotFitAreRefused) {
  auto t = Asis::Syntax::Parse_Unit("p.adb", "procedure P is begin X := F (A => 1, B => 2); end P;");
  std::uint32_t call = First(*t, Node_Kind::A_FUNCTION_CALL);
  // The associations are named, and an index has no formal name to match, so this call cannot
  // become an indexed component.
  EXPECT_THROW(Asis::Syntax::Settle(*t, call, Settled_Form::INDEXED_COMPONENT), std::invalid_argument);
  // An enumeration literal is a single name, which a call with two associations is not.
  EXPECT_THROW(Asis::Syntax::Settle(*t, call, Settled_Form::ENUMERATION_LITERAL), std::invalid_argument);
  EXPECT_THROW(Asis::Syntax::Settle(*t, 0, Settled_Form::FUNCTION_CALL), std::invalid_argument);
}

// A node holds a short child count itself and a long one in the child list;
// parsing and settling give every count its children, on both sides of the
// change of holder.
TEST(Settle, LongChildListsAroundTheShortCountLimit) {
  // The prefix counts as a child too, so these index counts give 2, 126, 127, 128, 129 and 301
  // children.
  for (const std::uint32_t indexes : {1u, 125u, 126u, 127u, 128u, 300u}) {
    SCOPED_TRACE(indexes);
    std::string text = "procedure P is begin X := A (";
    // Builds I1, I2 and so on. The distinct names let the first and last children be told by their
    // text after settling.
    for (std::uint32_t i = 1; i <= indexes; ++i) text += (i > 1 ? ", I" : "I") + std::to_string(i);
    auto t = Asis::Syntax::Parse_Unit("p.adb", text + "); end P;");
    const std::uint32_t call = First(*t, Node_Kind::A_FUNCTION_CALL);
    ASSERT_EQ(t->child_count(call), indexes + 1);  // the prefix and one association per index
    // Settled in place: the call keeps its index, and the index expressions take the places of
    // their associations, so the child count stays the same.
    ASSERT_EQ(Asis::Syntax::Settle(*t, call, Settled_Form::INDEXED_COMPONENT), call);
    const auto children = t->children(call);
    ASSERT_EQ(children.size(), indexes + 1);
    for (std::uint32_t c : children) EXPECT_EQ(t->nodes[c].parent, call);
    EXPECT_EQ(t->node_text(children[1]), "I1");
    // With one index this is the same node as children[1], right after the prefix.
    const std::uint32_t last = children.back();
    EXPECT_EQ(t->node_text(last), "I" + std::to_string(indexes));
    // A parameterless call takes the last index's place.
    const std::uint32_t now = Asis::Syntax::Settle(*t, last, Settled_Form::PARAMETERLESS_CALL);
    // The children are fetched again, since the earlier list was taken before the new call node
    // replaced the last index.
    EXPECT_EQ(t->children(call).back(), now);
    EXPECT_EQ(t->nodes[now].parent, call);
    EXPECT_EQ(t->child_count(call), indexes + 1);
  }
}

}  // namespace
