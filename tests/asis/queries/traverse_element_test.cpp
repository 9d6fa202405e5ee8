/*
 * Tests Traverse_Element on small trees built by hand with Tree_Builder. The operations write each
 * call into a state object that the walk passes along, and the tests compare that record with the
 * expected order. Covered are the effect of each control value set before or after an element, a
 * nil start, an exception thrown by an operation, grouping nodes that the walk passes through, and
 * very deep nesting. Elements refer to their tree by plain pointer, so each test keeps the shared
 * pointer to the tree alive while it walks.
 */
#include "asis/traverse_element.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "asis/asis_elements.h"
#include "tree_builder.h"

namespace {

using Asis::Element;
using Asis::Traverse_Control;
using Asis::Syntax::Role;

// procedure body P
//   name N
//   block B: statements S1, S2
//   statement S3
struct Small_Unit {
  // Owns the nodes that P points into, so the unit must outlive each Element taken from it.
  std::shared_ptr<Asis::Syntax::Tree> tree;
  // Maps node indices to the short names used in the expected traces. Looking up an unlabelled
  // node with at() throws, so a visit to the unit root would not go unnoticed.
  std::map<std::uint32_t, std::string> label;
  Element P;

  Small_Unit() {
    // A parent must be added before its children, and siblings are walked in the order they were
    // added. Index 0 is the unit root, so P to S3 get the indices 1 to 6.
    Test_Trees::Tree_Builder b;
    const auto p = b.Add(0, "A_PROCEDURE_BODY_DECLARATION", Role::UNIT_DECLARATION);
    const auto n = b.Add(p, "A_DEFINING_IDENTIFIER", Role::NAME);
    const auto blk = b.Add(p, "A_BLOCK_STATEMENT", Role::BODY_BLOCK);
    const auto s1 = b.Add(blk, "A_NULL_STATEMENT", Role::STATEMENT);
    const auto s2 = b.Add(blk, "A_NULL_STATEMENT", Role::STATEMENT);
    const auto s3 = b.Add(p, "A_NULL_STATEMENT", Role::STATEMENT);
    tree = b.Build();
    label = {{p, "P"}, {n, "N"}, {blk, "B"}, {s1, "S1"}, {s2, "S2"}, {s3, "S3"}};
    P = Element{tree.get(), p};
  }
};

struct Trace {
  std::vector<std::string> calls;
};

// Walks the small unit; the pre- or post-operation on element At sets Set.
std::string Walk(const std::string& at, bool in_pre, Traverse_Control set,
                 Traverse_Control* final_control = nullptr) {
  Small_Unit u;
  Trace trace;
  // Makes one operation; the sign tells pre from post in the trace, so a full visit of S1 reads
  // +S1 -S1.
  auto op = [&](const char* which, bool is_pre) {
    // The two parameters are captured by value because the returned lambda outlives this call. The
    // rest are locals of Walk, which live until the walk is over.
    return [&, which, is_pre](Element e, Traverse_Control& control, Trace& t) {
      // The walk must hand each operation a fresh CONTINUE, even after an earlier one asked to
      // abandon children or siblings.
      EXPECT_EQ(control, Traverse_Control::CONTINUE);
      const std::string& name = u.label.at(e.node);
      t.calls.push_back(std::string(which) + name);
      // An element name that is not in the tree, such as none, never matches and gives the
      // undisturbed walk.
      if (name == at && is_pre == in_pre) control = set;
    };
  };
  Traverse_Control control = Traverse_Control::ABANDON_SIBLINGS;  // reset by the walk
  Asis::Traverse_Element(u.P, control, trace, op("+", true), op("-", false));
  if (final_control) *final_control = control;
  std::string result;
  for (const auto& c : trace.calls) result += (result.empty() ? "" : " ") + c;
  return result;
}

TEST(TraverseElement, ControlValuesSteerTheWalk) {
  using C = Traverse_Control;
  struct Case {
    std::string at;
    bool in_pre;
    C set;
    std::string expected;
    C final_control;
  };
  // Abandoning siblings at +S1 drops -S1 and S2, yet -B and S3 still follow. Abandoning children
  // at +B keeps -B, and in a post-operation it changes nothing, as the children are done.
  // Terminating skips even the post-operations of open parents, and it is the only value that is
  // still in control after the walk.
  const Case cases[] = {
      {"none", true, C::CONTINUE, "+P +N -N +B +S1 -S1 +S2 -S2 -B +S3 -S3 -P", C::CONTINUE},
      {"B", true, C::ABANDON_CHILDREN, "+P +N -N +B -B +S3 -S3 -P", C::CONTINUE},
      {"B", false, C::ABANDON_CHILDREN, "+P +N -N +B +S1 -S1 +S2 -S2 -B +S3 -S3 -P", C::CONTINUE},
      {"S1", true, C::ABANDON_SIBLINGS, "+P +N -N +B +S1 -B +S3 -S3 -P", C::CONTINUE},
      {"S1", false, C::ABANDON_SIBLINGS, "+P +N -N +B +S1 -S1 -B +S3 -S3 -P", C::CONTINUE},
      {"B", false, C::ABANDON_SIBLINGS, "+P +N -N +B +S1 -S1 +S2 -S2 -B -P", C::CONTINUE},
      {"S1", true, C::TERMINATE_IMMEDIATELY, "+P +N -N +B +S1", C::TERMINATE_IMMEDIATELY},
      {"S2", false, C::TERMINATE_IMMEDIATELY, "+P +N -N +B +S1 -S1 +S2 -S2",
       C::TERMINATE_IMMEDIATELY},
      {"P", true, C::ABANDON_SIBLINGS, "+P", C::CONTINUE},
      {"P", true, C::ABANDON_CHILDREN, "+P -P", C::CONTINUE},
  };
  for (const auto& c : cases) {
    C final_control{};
    EXPECT_EQ(Walk(c.at, c.in_pre, c.set, &final_control), c.expected)
        << c.at << (c.in_pre ? " pre " : " post ") << Asis::Image(c.set);
    EXPECT_EQ(final_control, c.final_control) << c.at;
  }
}

TEST(TraverseElement, NilElementRunsNoOperation) {
  int calls = 0;
  auto count = [](Element, Traverse_Control&, int& n) { ++n; };
  // Starts from a value other than the expected one, so the check below proves that the walk
  // resets control even when there is nothing to visit.
  Traverse_Control control = Traverse_Control::TERMINATE_IMMEDIATELY;
  Asis::Traverse_Element(Asis::Nil_Element, control, calls, count, count);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(control, Traverse_Control::CONTINUE);
}

TEST(TraverseElement, ExceptionOfAnOperationLeavesTheWalk) {
  Small_Unit u;
  int visited = 0;
  auto pre = [&](Element e, Traverse_Control&, int& n) {
    // Counted before the throw, so P, N and B give 3. The walk neither swallows the exception nor
    // visits anything after it.
    ++n;
    if (u.label.at(e.node) == "B") throw std::runtime_error("stop");
  };
  auto post = [](Element, Traverse_Control&, int&) {};
  Traverse_Control control = Traverse_Control::CONTINUE;
  EXPECT_THROW(Asis::Traverse_Element(u.P, control, visited, pre, post), std::runtime_error);
  EXPECT_EQ(visited, 3);
}

TEST(TraverseElement, GroupingNodesAreNotVisitedButTheirChildrenAre) {
  // type T (D1, D2 : Integer) is record C : Integer; end record;
  Test_Trees::Tree_Builder b;
  const auto t = b.Add(0, "A_FULL_TYPE_DECLARATION", Role::UNIT_DECLARATION);
  // This node and the record definition below only group others: the walk goes through them
  // without calling an operation, and their children act as children of the nearest visited node.
  const auto part = b.Add(t, "A_KNOWN_DISCRIMINANT_PART", Role::DISCRIMINANT_PART);
  const auto d1 = b.Add(part, "A_DISCRIMINANT_SPECIFICATION");
  const auto d2 = b.Add(part, "A_DISCRIMINANT_SPECIFICATION");
  const auto def = b.Add(t, "A_RECORD_TYPE_DEFINITION", Role::DEFINITION);
  const auto rec = b.Add(def, "A_RECORD_DEFINITION", Role::RECORD_DEFINITION);
  const auto comp = b.Add(rec, "A_COMPONENT_DECLARATION", Role::COMPONENT);
  auto tree = b.Build();

  std::vector<std::uint32_t> visited;
  auto pre = [](Element e, Traverse_Control&, std::vector<std::uint32_t>& v) { v.push_back(e.node); };
  auto post = [](Element, Traverse_Control&, std::vector<std::uint32_t>&) {};
  Traverse_Control control = Traverse_Control::CONTINUE;
  Asis::Traverse_Element(Element{tree.get(), t}, control, visited, pre, post);
  // In indices this is 1, 3, 4, 5, 7; the grouping nodes 2 and 6 are left out.
  EXPECT_EQ(visited, (std::vector<std::uint32_t>{t, d1, d2, def, comp}));

  // The discriminants and the definition are siblings: abandoning the
  // siblings of the first discriminant skips all of them.
  std::vector<std::uint32_t> calls;
  auto stop_at_d1 = [d1](Element e, Traverse_Control& c, std::vector<std::uint32_t>& v) {
    v.push_back(e.node);
    if (e.node == d1) c = Traverse_Control::ABANDON_SIBLINGS;
  };
  // Adding 1000 tells post calls from pre calls in one list, as the tree has far fewer nodes than
  // that.
  auto post_mark = [](Element e, Traverse_Control&, std::vector<std::uint32_t>& v) { v.push_back(1000 + e.node); };
  Asis::Traverse_Element(Element{tree.get(), t}, control, calls, stop_at_d1, post_mark);
  // The post-operation of the parent still runs, but d1 gets none, because the siblings were
  // abandoned in its pre-operation.
  EXPECT_EQ(calls, (std::vector<std::uint32_t>{t, d1, 1000 + t}));

  // Going upwards skips the grouping nodes too: the parent node of d2 is the discriminant part,
  // yet the answer is the type declaration. The declaration itself sits under the unit root, which
  // is no element, so its enclosing element is nil.
  EXPECT_EQ(Asis_Elements::Enclosing_Element(Element{tree.get(), d2}), (Element{tree.get(), t}));
  EXPECT_EQ(Asis_Elements::Enclosing_Element(Element{tree.get(), comp}), (Element{tree.get(), def}));
  EXPECT_TRUE(Asis_Elements::Enclosing_Element(Element{tree.get(), t}).Is_Nil());
}

TEST(TraverseElement, DeepNestingDoesNotExhaustTheStack) {
  Test_Trees::Tree_Builder b;
  std::uint32_t node = b.Add(0, "A_PARENTHESIZED_EXPRESSION", Role::UNIT_DECLARATION);
  const std::uint32_t top = node;
  constexpr int depth = 200000;
  // Each new node becomes the parent of the next, giving a single chain. A walk that recursed per
  // level would need 200001 nested calls here.
  for (int i = 0; i < depth; ++i) node = b.Add(node, "A_PARENTHESIZED_EXPRESSION", Role::OPERAND);
  auto tree = b.Build();
  long visits = 0;
  auto pre = [](Element, Traverse_Control&, long& n) { ++n; };
  auto post = [](Element, Traverse_Control&, long& n) { ++n; };
  Traverse_Control control = Traverse_Control::CONTINUE;
  Asis::Traverse_Element(Element{tree.get(), top}, control, visits, pre, post);
  // One pre and one post call for each node, the top one included: 2 * 200001 = 400002.
  EXPECT_EQ(visits, 2L * (depth + 1));
}

}  // namespace
