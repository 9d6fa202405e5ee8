/*
 * Checks how word lists store, slice, join and sort their words, and how a text slice keeps its
 * index range. List_Of builds a list through Append_Word and Words_Of reads it back through Word,
 * so the comparisons cover the whole path from words to stored characters and back. Indices start
 * at 1.
 */
#include <gtest/gtest.h>

#include "support/exception_utilities.h"
#include "support/string_utilities.h"

namespace {

using namespace String_Utilities;
using Language_Exceptions::Constraint_Error;

Word_List List_Of(std::initializer_list<const char*> words) {
  Word_List list;
  for (const char* w : words) list = Append_Word(list, w);
  return list;
}

std::vector<std::string> Words_Of(const Word_List& list) {
  std::vector<std::string> words;
  for (int i = 1; i <= list.Count(); ++i) words.push_back(Word(list, i));
  return words;
}

TEST(WordLists, EqualNeighboursShareTheirCharacters) {
  // Three equal words are stored as one "ab", so the length is 2; "cd" adds characters 3 to 4, and
  // a second "cd" adds none.
  Word_List l = To_Word_List(3, "ab");
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.Length(), 2);
  EXPECT_EQ(Word(l, 2).First(), 1);
  EXPECT_EQ(Word(l, 2).Chars(), "ab");
  l = Append_Word(l, "cd");
  EXPECT_EQ(l.Count(), 4);
  EXPECT_EQ(l.Length(), 4);
  EXPECT_EQ(l.Bounds.back(), (Word_Bounds{3, 4}));
  EXPECT_EQ(Word(l, 4).First(), 3);
  l = Append_Word(l, "cd");
  EXPECT_EQ(l.Count(), 5);
  EXPECT_EQ(l.Length(), 4);

  // The list without words still holds "ab" (length 2), but the first append drops it: "x" alone
  // gives length 1.
  Word_List none = To_Word_List(0, "ab");
  EXPECT_EQ(none.Count(), 0);
  EXPECT_EQ(none.Length(), 2);
  Word_List x = Append_Word(none, "x");
  EXPECT_EQ(x.Count(), 1);
  EXPECT_EQ(x.Length(), 1);

  EXPECT_THROW(Word(l, 0), Constraint_Error);
  EXPECT_THROW(Word(l, 6), Constraint_Error);
  Word_List empty_word = Append_Word(List_Of({"a"}), "");
  EXPECT_EQ(Word(empty_word, 2).Chars(), "");
}

TEST(WordLists, RunsJoinsAndSorting) {
  Word_List l = List_Of({"b", "a", "b", "c"});
  EXPECT_EQ(Words(l, 3, 2).Count(), 0);
  EXPECT_EQ(Words(List_Of({"a"}), 3, 2).Count(), 0);  // no index checked
  Word_List one = Words(l, 4, 4);
  EXPECT_EQ(Words_Of(one), std::vector<std::string>{"c"});
  EXPECT_EQ(Word(one, 1).First(), 1);
  EXPECT_EQ(Words_Of(Words(l, 2, 4)), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_THROW(Words(l, 2, 5), Constraint_Error);

  Word_List joined = Append_List(List_Of({"a", "x"}), List_Of({"x", "y"}));
  EXPECT_EQ(Words_Of(joined), (std::vector<std::string>{"a", "x", "x", "y"}));
  // The "x" on both sides of the joint is stored once: a, x and y make 3 characters.
  EXPECT_EQ(joined.Length(), 3);
  EXPECT_EQ(Words_Of(Append_List(Null_Word_List, l)), Words_Of(l));
  EXPECT_EQ(Words_Of(Append_List(l, Null_Word_List)), Words_Of(l));

  Word_List sorted = Sort_Unique(l);
  EXPECT_EQ(Words_Of(sorted), (std::vector<std::string>{"a", "b", "c"}));
  // Three words need 3 characters, yet the 4 of "babc" stay.
  EXPECT_EQ(sorted.Length(), l.Length());
  EXPECT_EQ(Words_Of(Sort_Unique(List_Of({"B", "a"}))), (std::vector<std::string>{"B", "a"}));
  // Bytes compare as unsigned: \xE9 is 233 and follows z, which is 122.
  EXPECT_EQ(Words_Of(Sort_Unique(List_Of({"ab", "a", "\xE9", "z"}))),
            (std::vector<std::string>{"a", "ab", "z", "\xE9"}));
  EXPECT_EQ(Sort_Unique(Null_Word_List).Count(), 0);
}

TEST(WordLists, TextSliceKeepsItsBounds) {
  Ada_String s = Text_Slice("abcdef", 2, 4);
  EXPECT_EQ(s.Chars(), "bcd");
  EXPECT_EQ(s.First(), 2);
  EXPECT_TRUE(Text_Slice("abc", 9, 3).Is_Empty());
  EXPECT_THROW(Text_Slice("abc", 2, 4), Constraint_Error);
}

}  // namespace
