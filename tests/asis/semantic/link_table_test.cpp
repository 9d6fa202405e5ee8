#include <gtest/gtest.h>

#include <string>

#include "asis/semantic/xref_links.h"

namespace {

using Xref_Links::Link;
using Xref_Links::Link_Table;

const char* Text =
    "V \"GNAT Lib v12\"\n"
    "U q%b\t\tq.2.ada\t\t0123abcd\n"
    "D q.2.ada\t\t20240101120000 22222222 q%b\n"
    "X 1 q.2.ada\n"
    "3E9*A 4r1 5r1\n"
    "X 1 q.2.ada\n"
    "5E9*Z\n"
    "6E9*B 7r1\n"
    "8E9*Y\n";

// A table of links into an .ali gives back the entity and reference each
// node was linked to, the first link of a node winning, whatever the order
// the nodes came in; entities without references around one with them do
// not take its references.
TEST(Link_Table, FindsTheFirstLinkAddedForEachNode) {
  const Ali_Files::Ali_File ali = Ali_Files::Parse(Text, "q.2.ali");
  const auto entities = ali.Entities();
  ASSERT_EQ(entities.size(), 4u);
  const Ali_Files::Entity& a = entities[0];
  const Ali_Files::Entity& z = entities[1];
  const Ali_Files::Entity& b = entities[2];
  ASSERT_EQ(ali.Sections.at(1).Entities.data(), &z);
  ASSERT_TRUE(z.References().empty());
  ASSERT_EQ(a.References().size(), 2u);
  ASSERT_EQ(b.References().size(), 1u);

  Link_Table table;
  table.Start(ali);
  table.Add(40, Link{&b, &b.References()[0]});
  table.Add(7, Link{&a, nullptr});
  table.Add(9, Link{&z, nullptr});
  table.Add(12, Link{&a, &a.References()[1]});
  table.Add(7, Link{&b, &b.References()[0]});  // a second link of node 7
  table.Seal();
  EXPECT_EQ(table.Size(), 4u);

  struct Case {
    std::uint32_t node;
    const Ali_Files::Entity* entity;
    const Ali_Files::Reference* reference;
  };
  const Case cases[] = {
      {7, &a, nullptr}, {9, &z, nullptr}, {12, &a, &a.References()[1]}, {40, &b, &b.References()[0]}};
  for (const Case& c : cases) {
    const auto found = table.Find(c.node);
    ASSERT_TRUE(found) << c.node;
    EXPECT_EQ(found->entity, c.entity) << c.node;
    EXPECT_EQ(found->reference, c.reference) << c.node;
  }
  for (std::uint32_t absent : {0u, 8u, 41u}) EXPECT_FALSE(table.Find(absent)) << absent;
  EXPECT_FALSE(Link_Table().Find(7));
}

}  // namespace
