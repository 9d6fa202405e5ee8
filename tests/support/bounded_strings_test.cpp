/*
 * Checks two kinds of string: one whose maximum length is fixed when it is made, and one that
 * grows and can also be null. Each check compares the text after an operation, or expects
 * Constraint_Error when a position, count or length is out of range. For the bounded kind, a
 * failed edit must also leave the old text in place. The bounded edits run from a table on a fresh
 * buffer per row, while the other tests carry their variables from step to step, so the order of
 * their statements matters.
 */
#include "support/bounded_strings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/exception_utilities.h"
#include "support/unbounded_strings.h"

namespace {

using Language_Exceptions::Constraint_Error;
using namespace Bounded_Strings;

TEST(BoundedString, CopiesRespectTheMaximum) {
  Bounded_String name(256);
  Copy_String(name, std::string(256, 'n'));
  EXPECT_EQ(Length(name), 256);
  Copy_String(name, "abc");
  EXPECT_THROW(Copy_String(name, std::string(257, 'x')), Constraint_Error);
  EXPECT_EQ(To_String(name), "abc");
  // What counts is the length of the source's text, not its maximum: the three characters of abc
  // do not fit in 2, yet they fit in 10 below although name can hold 256.
  Bounded_String small(2);
  EXPECT_THROW(Copy(small, name), Constraint_Error);
  EXPECT_THROW(Move(small, name), Constraint_Error);
  // A Move that raises must not empty its source; only the successful one below does.
  EXPECT_EQ(To_String(name), "abc");
  Bounded_String big(10);
  Move(big, name);
  EXPECT_EQ(To_String(big), "abc");
  EXPECT_EQ(Length(name), 0);
  Copy_String(big, "");
  EXPECT_EQ(Length(big), 0);
}

// Each edit starts from a buffer of maximum 5 holding abc; a failing edit
// leaves abc.
TEST(BoundedString, EditsAndTheirChecks) {
  // Positions count from 1, and with abc an insertion may go before 4, one past the end, but not
  // before 5. Delete takes a start and a count: 4,0 removes nothing and passes, while 3,2 would
  // reach position 4 and raises. A replaced slice must lie within the present text, so XY fits at
  // 2 but not at 3.
  struct Case {
    const char* what;
    std::function<void(Bounded_String&)> edit;
    const char* result;  // nullptr: raises CONSTRAINT_ERROR
  } cases[] = {
      {"insert xy before 4", [](Bounded_String& b) { Insert_String(b, 4, "xy"); }, "abcxy"},
      {"insert xy before 5", [](Bounded_String& b) { Insert_String(b, 5, "xy"); }, nullptr},
      {"insert x before 1", [](Bounded_String& b) { Insert_Char(b, 1, 'x'); }, "xabc"},
      {"insert 3 x before 2", [](Bounded_String& b) { Insert_Chars(b, 2, 'x', 3); }, nullptr},
      {"insert before 0", [](Bounded_String& b) { Insert_Char(b, 0, 'x'); }, nullptr},
      {"delete 3,1", [](Bounded_String& b) { Delete(b, 3, 1); }, "ab"},
      {"delete 1,3", [](Bounded_String& b) { Delete(b, 1, 3); }, ""},
      {"delete 4,0", [](Bounded_String& b) { Delete(b, 4, 0); }, "abc"},
      {"delete 3,2", [](Bounded_String& b) { Delete(b, 3, 2); }, nullptr},
      {"delete 1,4", [](Bounded_String& b) { Delete(b, 1, 4); }, nullptr},
      {"append xyz", [](Bounded_String& b) { Append_String(b, "xyz"); }, nullptr},
      {"append 2 z", [](Bounded_String& b) { Append_Chars(b, 'z', 2); }, "abczz"},
      {"append -1 z", [](Bounded_String& b) { Append_Chars(b, 'z', -1); }, nullptr},
      {"replace slice at 2", [](Bounded_String& b) { Replace_Slice_String(b, 2, "XY"); }, "aXY"},
      {"replace slice at 3", [](Bounded_String& b) { Replace_Slice_String(b, 3, "XY"); }, nullptr},
      {"replace chars at 1", [](Bounded_String& b) { Replace_Slice_Chars(b, 1, '-', 3); }, "---"},
      {"replace element 4", [](Bounded_String& b) { Replace_Element(b, 4, 'x'); }, nullptr},
      {"set length 5", [](Bounded_String& b) { Set_Length(b, 5, '.'); }, "abc.."},
      {"set length 1", [](Bounded_String& b) { Set_Length(b, 1, '.'); }, "a"},
      {"set length 6", [](Bounded_String& b) { Set_Length(b, 6, '.'); }, nullptr},
      {"insert itself", [](Bounded_String& b) { Bounded_String c = b; Insert(b, 2, c); }, nullptr},
  };
  for (const Case& c : cases) {
    // A new buffer for each row keeps one edit from affecting the next.
    Bounded_String b = To_Bounded("abc", 5);
    if (c.result == nullptr) {
      EXPECT_THROW(c.edit(b), Constraint_Error) << c.what;
      EXPECT_EQ(To_String(b), "abc") << c.what;
    } else {
      c.edit(b);
      EXPECT_EQ(To_String(b), c.result) << c.what;
    }
  }
}

TEST(BoundedString, ReadingPositions) {
  // With no maximum given, the text's own length becomes the maximum, here 4.
  Bounded_String b = To_Bounded("abcd");
  EXPECT_EQ(Max_Length(b), 4);
  EXPECT_EQ(Character_At(b, 4), 'd');
  EXPECT_THROW(Character_At(b, 5), Constraint_Error);
  Ada_String s = Slice(b, 2, 3);
  EXPECT_EQ(s.Chars(), "bc");
  // A slice keeps the positions of its source, so its first index is 2, not 1.
  EXPECT_EQ(s.First(), 2);
  EXPECT_THROW(Slice(b, 2, 5), Constraint_Error);
}

namespace U = Unbounded_Strings;

TEST(UnboundedString, NullEmptyAndFree) {
  U::Unbounded_String u;
  EXPECT_TRUE(u.Is_Null());
  EXPECT_EQ(U::Length(u), 0);
  EXPECT_EQ(U::To_String(u), "");
  // Null reads as length 0 and as empty text, but comparing, indexing or deleting raises, even
  // when zero characters are to be deleted.
  EXPECT_THROW(U::Equal(u, u), Constraint_Error);
  EXPECT_THROW(U::Character_At(u, 1), Constraint_Error);
  EXPECT_THROW(U::Delete(u, 1, 0), Constraint_Error);
  U::Set(u, "");
  EXPECT_FALSE(u.Is_Null());
  EXPECT_TRUE(U::Equal(u, U::To_Unbounded("")));
  U::Append(u, "ab");
  U::Append_Char(u, 'c');
  // Source and target are the same object here, so the append must take in the old abc whole while
  // the target grows.
  U::Append_Unbounded(u, u);
  EXPECT_EQ(U::To_String(u), "abcabc");
  U::Free(u);
  EXPECT_TRUE(u.Is_Null());
  EXPECT_EQ(U::Length(u), 0);
  // Setting length 0 on a null string leaves it null, unlike Set with an empty text above.
  U::Set_Length(u, 0, ' ');
  EXPECT_TRUE(u.Is_Null());
}

TEST(UnboundedString, EditsAndComparisons) {
  U::Unbounded_String u;
  // Insertion before 1 accepts a null string, where Delete raises.
  U::Insert(u, 1, "x");
  EXPECT_EQ(U::To_String(u), "x");
  U::Unbounded_String a = U::To_Unbounded("a");
  EXPECT_THROW(U::Insert(a, 3, "x"), Constraint_Error);
  U::Insert(a, 2, "x");
  EXPECT_EQ(U::To_String(a), "ax");
  U::Unbounded_String d = U::To_Unbounded("abcd");
  // The last argument is a count: positions 2 and 3 go, leaving ad.
  U::Delete(d, 2, 2);
  EXPECT_EQ(U::To_String(d), "ad");
  d = U::To_Unbounded("abcd");
  EXPECT_THROW(U::Delete(d, 4, 2), Constraint_Error);
  EXPECT_EQ(U::To_String(d), "abcd");
  U::Unbounded_String ab = U::To_Unbounded("ab");
  U::Set_Length(ab, 5, '-');
  EXPECT_EQ(U::To_String(ab), "ab---");
  U::Set_Length(ab, 1, '-');
  EXPECT_EQ(U::To_String(ab), "a");
  // The failed Delete left abcd in d, so XY overwrites positions 3 and 4; starting at 4 it would
  // need a fifth.
  U::Replace_Slice(d, 3, "XY");
  EXPECT_EQ(U::To_String(d), "abXY");
  EXPECT_THROW(U::Replace_Slice(d, 4, "XY"), Constraint_Error);
  EXPECT_EQ(U::Slice(d, 2, 3).First(), 2);

  EXPECT_TRUE(U::Equal_Ignore_Case(U::To_Unbounded("abc"), U::To_Unbounded("ABC")));
  EXPECT_TRUE(U::Less_Than(U::To_Unbounded("ab"), U::To_Unbounded("abc")));
  // Ignoring case, b sorts after a; by character code, as in the next check, B (66) comes before a
  // (97).
  EXPECT_FALSE(U::Less_Than_Ignore_Case(U::To_Unbounded("B"), U::To_Unbounded("a")));
  EXPECT_TRUE(U::Less_Than(U::To_Unbounded("B"), U::To_Unbounded("a")));
  // These two codes differ by 0x20, as the two cases of a letter do, and compare equal when case
  // is ignored.
  EXPECT_TRUE(U::Equal_Ignore_Case(U::To_Unbounded("\xD7"), U::To_Unbounded("\xF7")));
  // Characters compare as unsigned codes: 0xE9 is 233, above z at 122. As a signed char it would
  // be negative and sort first.
  EXPECT_TRUE(U::Greater_Than(U::To_Unbounded("\xE9"), U::To_Unbounded("z")));
}

}  // namespace
