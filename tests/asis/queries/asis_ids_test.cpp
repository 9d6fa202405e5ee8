/*
 * Checks the Ids made from syntax elements: equal for the same element in two separately built
 * trees, different between elements and between file names, and nil for the nil element. Small
 * trees built by hand stand in for parsed units, so the file path and the node index are the only
 * things that vary. An Element holds a plain pointer to its tree, so each test keeps the shared
 * pointers alive while it makes Ids.
 */
#include "asis/asis_ids.h"

#include <gtest/gtest.h>

#include <set>

#include "asis/asis_elements.h"
#include "tree_builder.h"

namespace {

using Asis::Element;
using Asis::Syntax::Role;

// The two null statements have the same kind, role and parent, so their Ids can differ only
// through their place in the tree. Parent 0 marks the top of the unit, which is why the loops
// below start at node 1.
std::shared_ptr<Asis::Syntax::Tree> Unit(const std::string& file) {
  Test_Trees::Tree_Builder b(file);
  const auto p = b.Add(0, "A_PROCEDURE_BODY_DECLARATION", Role::UNIT_DECLARATION);
  b.Add(p, "A_DEFINING_IDENTIFIER", Role::NAME);
  const auto blk = b.Add(p, "A_BLOCK_STATEMENT", Role::BODY_BLOCK);
  b.Add(blk, "A_NULL_STATEMENT", Role::STATEMENT);
  b.Add(blk, "A_NULL_STATEMENT", Role::STATEMENT);
  return b.Build();
}

TEST(AsisIds, SameElementGivesEqualIdsAcrossReadsOfTheUnit) {
  auto first = Unit("/v.wrk/p.2.ada");
  auto again = Unit("/v.wrk/p.2.ada");
  for (std::uint32_t n = 1; n < first->nodes.size(); ++n) {
    const auto a = Asis_Ids::Create_Id(Element{first.get(), n});
    const auto b = Asis_Ids::Create_Id(Element{again.get(), n});
    EXPECT_EQ(a, b) << n;
    EXPECT_EQ(Asis_Ids::Hash(a), Asis_Ids::Hash(b)) << n;
    EXPECT_FALSE(Asis_Ids::Is_Nil(a));
  }
}

// Map orders follow the hash, so a view moved to another folder must give
// the same Ids; a file of another name must not.
TEST(AsisIds, IdsDependOnTheFileNameNotItsFolder) {
  // The first two paths differ only above src, while the third changes the file name and keeps the
  // folder.
  auto here = Unit("/v.wrk/src/p.2.ada");
  auto there = Unit("/elsewhere/w.wrk/src/p.2.ada");
  auto other = Unit("/v.wrk/src/q.2.ada");
  EXPECT_EQ(Asis_Ids::Create_Id(Element{here.get(), 1}), Asis_Ids::Create_Id(Element{there.get(), 1}));
  EXPECT_EQ(Asis_Ids::Hash(Asis_Ids::Create_Id(Element{here.get(), 2})),
            Asis_Ids::Hash(Asis_Ids::Create_Id(Element{there.get(), 2})));
  EXPECT_NE(Asis_Ids::Create_Id(Element{here.get(), 1}), Asis_Ids::Create_Id(Element{other.get(), 1}));
}

TEST(AsisIds, DifferentElementsGiveDifferentIds) {
  auto p = Unit("/v.wrk/p.2.ada");
  auto q = Unit("/v.wrk/q.2.ada");
  // One set serves both trees, so a failed insert shows a clash inside a unit as well as one
  // between p and q.
  std::set<std::tuple<std::uint32_t, std::uint32_t>> seen;
  for (auto* tree : {p.get(), q.get()}) {
    for (std::uint32_t n = 1; n < tree->nodes.size(); ++n) {
      const auto id = Asis_Ids::Create_Id(Element{tree, n});
      EXPECT_TRUE(seen.insert({id.Unit, id.Node}).second);
    }
  }
  EXPECT_NE(Asis_Ids::Create_Id(Element{p.get(), 1}), Asis_Ids::Create_Id(Element{q.get(), 1}));
}

TEST(AsisIds, NilElementHasTheNilIdAndHashZero) {
  const auto id = Asis_Ids::Create_Id(Asis::Nil_Element);
  EXPECT_TRUE(Asis_Ids::Is_Nil(id));
  EXPECT_EQ(Asis_Ids::Hash(id), 0);
  EXPECT_EQ(Asis_Elements::Hash(Asis::Nil_Element), 0);
}

TEST(AsisIds, HashCanBeNegative) {
  Asis_Ids::Id id;
  // Node keeps its default, so the hash shows the bits of Unit alone: 0x80000001 read as a signed
  // 32-bit number is -2147483647.
  id.Unit = 0x80000001u;
  EXPECT_EQ(Asis_Ids::Hash(id), static_cast<std::int32_t>(0x80000001u));
  EXPECT_LT(Asis_Ids::Hash(id), 0);
}

}  // namespace
