/*
 * Exercises the cursor, sharing and reuse rules of two linked lists, one of elements and one of
 * strings. The element list keeps a cursor apart from its first node, so it can be walked again
 * after Reset, while the string list gives up its front value on Next. Copies of an element list
 * share nodes, and Release returns nodes to a common store whose size the tests compare before and
 * after.
 */
#include <gtest/gtest.h>

#include "program_model/ada_program.h"
#include "program_model/parsed_unit.h"
#include "support/exception_utilities.h"

namespace {

using Ada_Program::Element_List;
using Ada_Program::String_List;
using Asis::Element;

class ElementListTest : public ::testing::Test {
 protected:
  // Must stay the first member: members are initialised in declaration order, and a, b and c are
  // looked up in this unit. The three statements have the same text and differ only in their place
  // in the tree.
  Test_Units::Parsed_Unit unit{"procedure P is\nbegin\n  null;\n  null;\n  null;\nend P;\n"};
  Element a = unit.Of_Kind("A_NULL_STATEMENT", 0);
  Element b = unit.Of_Kind("A_NULL_STATEMENT", 1);
  Element c = unit.Of_Kind("A_NULL_STATEMENT", 2);
};

TEST_F(ElementListTest, EmptyAndExhaustedListsAnswerNilAndStayDone) {
  Element_List list;
  EXPECT_TRUE(list.Done());
  EXPECT_TRUE(list.Value().Is_Nil());
  list.Next();
  EXPECT_TRUE(list.Done());

  list.Append(a);
  list.Next();
  EXPECT_TRUE(list.Done());
  EXPECT_TRUE(list.Value().Is_Nil());
  list.Next();
  EXPECT_TRUE(list.Done());
}

TEST_F(ElementListTest, CursorMovesOnlyOnFirstAppendAndReset) {
  Element_List list;
  list.Append(a);
  EXPECT_FALSE(list.Done());  // the first node is the cursor at once
  EXPECT_EQ(list.Value(), a);
  list.Append(b);
  EXPECT_EQ(list.Value(), a);  // later appends leave the cursor alone
  list.Next();
  list.Next();
  ASSERT_TRUE(list.Done());
  // Contrast this with the first append to an empty list, which does set the cursor. Code that
  // appends after a finished walk has to call Reset before it can see the new element.
  list.Append(c);
  EXPECT_TRUE(list.Done());  // a list run past its end stays done
  list.Reset();
  std::vector<Element> walked;
  for (; !list.Done(); list.Next()) walked.push_back(list.Value());
  EXPECT_EQ(walked, (std::vector<Element>{a, b, c}));
}

TEST_F(ElementListTest, ArraysRoundTripWhateverTheCursor) {
  EXPECT_TRUE(Element_List::From_Array({}).Done());
  EXPECT_TRUE(Element_List().To_Array().empty());

  Element_List list = Element_List::From_Array({a, b, c});
  EXPECT_EQ(list.Value(), a);
  list.Next();
  EXPECT_EQ(list.To_Array(), (std::vector<Element>{a, b, c}));
  EXPECT_EQ(list.Value(), b);  // To_Array does not move the cursor
  EXPECT_EQ(Ada_Program::Element_Array_Of(list), list.To_Array());
}

TEST_F(ElementListTest, NilElementsAreRefused) {
  Element_List list = Element_List::From_Array({a});
  // The refused append leaves the list as it was. Append_If_Not_Nil is the way to pass a result
  // that may be nil, which it drops silently.
  EXPECT_THROW(list.Append(Asis::Nil_Element), Language_Exceptions::Program_Error);
  EXPECT_EQ(list.To_Array(), std::vector<Element>{a});
  EXPECT_THROW(Element_List::From_Array({a, Asis::Nil_Element}), Language_Exceptions::Program_Error);
  list.Append_If_Not_Nil(Asis::Nil_Element);
  list.Append_If_Not_Nil(b);
  EXPECT_EQ(list.To_Array(), (std::vector<Element>{a, b}));
}

// Appending through two copies loses an element. After copy adds b the chain is a, b; first still
// has a as its last node, so its append links c there, and both lists then read a, c.
TEST_F(ElementListTest, CopiesShareNodes) {
  Element_List first = Element_List::From_Array({a});
  Element_List copy = first;
  copy.Append(b);  // links after the shared last node
  first.Append(c);  // first's Tail was not moved, so c replaces b after a
  EXPECT_EQ(first.To_Array(), (std::vector<Element>{a, c}));
  EXPECT_EQ(copy.To_Array(), (std::vector<Element>{a, c}));
}

TEST_F(ElementListTest, ReleasedNodesAreReused) {
  Element_List list = Element_List::From_Array({a, b});
  // Counted after the list is built, because building it may itself take free nodes. Releasing a
  // and b then adds exactly two.
  const std::size_t before = Ada_Program::Free_Element_Nodes();
  list.Release();
  EXPECT_TRUE(list.Done());
  EXPECT_TRUE(list.To_Array().empty());
  EXPECT_EQ(Ada_Program::Free_Element_Nodes(), before + 2);

  Element_List empty;
  empty.Release();  // an empty list leaves the free nodes as they are
  EXPECT_EQ(Ada_Program::Free_Element_Nodes(), before + 2);

  Element_List again;
  again.Append(c);
  again.Append(a);
  EXPECT_EQ(again.To_Array(), (std::vector<Element>{c, a}));
  // The two appends took back the two released nodes, so the count falls from before + 2 to
  // before.
  EXPECT_EQ(Ada_Program::Free_Element_Nodes(), before);
}

TEST(StringList, NextConsumesTheListValue) {
  String_List list;
  EXPECT_TRUE(list.Done());
  EXPECT_EQ(list.Value(), "");
  list.Next();
  EXPECT_TRUE(list.Done());

  list.Append("one");
  list.Append("two");
  String_List copy = list;
  list.Next();
  EXPECT_EQ(list.Value(), "two");
  list.Next();
  EXPECT_TRUE(list.Done());
  EXPECT_EQ(list.Value(), "");
  EXPECT_EQ(copy.Value(), "one");  // the copy still starts at the first node
  // Unlike an exhausted element list, an exhausted string list starts afresh: the appended value
  // is at once the current one.
  list.Append("three");
  EXPECT_EQ(list.Value(), "three");
}

}  // namespace
