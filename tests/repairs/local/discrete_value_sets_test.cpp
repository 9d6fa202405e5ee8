// Union and remainder sets of discrete values.
#include "repairs/local/discrete_value_sets.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using Discrete_Value_Sets::Remainder_Set;
using Discrete_Value_Sets::Union_Set;
using Discrete_Value_Sets::Value_Range;
using Ranges = std::vector<Value_Range>;

// The steps share one set, so each expected list builds on the one before. Stored ranges stay in
// ascending order with at least one missing value between neighbours: 5 .. 8 meets both 1 .. 6 and
// 8 .. 9 and leaves 1 .. 9. The last two steps reach the ends of int, where adding one to INT_MAX
// or taking one from INT_MIN to look for a neighbour would overflow.
TEST(DiscreteValueSets, UnionMergesTouchingAndOverlappingRanges) {
  struct Step {
    int Low, High;
    Ranges After;
  };
  const std::vector<Step> steps = {
      {1, 3, {{1, 3}}},
      {4, 6, {{1, 6}}},              // adjacent: merged
      {8, 9, {{1, 6}, {8, 9}}},      // gap of one value: kept apart
      {5, 8, {{1, 9}}},              // bridges both
      {3, 2, {{1, 9}}},              // empty range: nothing
      {-5, -3, {{-5, -3}, {1, 9}}},  // before the first
      {20, 30, {{-5, -3}, {1, 9}, {20, 30}}},
      {12, 14, {{-5, -3}, {1, 9}, {12, 14}, {20, 30}}},  // between two
      {-10, 40, {{-10, 40}}},                            // swallows all
      {INT_MAX - 1, INT_MAX, {{-10, 40}, {INT_MAX - 1, INT_MAX}}},
      {INT_MIN, INT_MIN, {{INT_MIN, INT_MIN}, {-10, 40}, {INT_MAX - 1, INT_MAX}}},
  };
  Union_Set set;
  for (const Step& step : steps) {
    set.Add_Range(step.Low, step.High);
    EXPECT_EQ(set.Ranges(), step.After) << step.Low << " .. " << step.High;
  }
  EXPECT_TRUE(set.Contains(0));
  EXPECT_TRUE(set.Contains(INT_MAX));
  // 41 lies one past the end of -10 .. 40, so this checks that the high bound is inclusive and
  // goes no further.
  EXPECT_FALSE(set.Contains(41));
}

// Removal is all or nothing: 4 .. 6 sticks out of 5 .. 9, so the call returns false and the set
// keeps even 5 and 6. An empty range such as 8 .. 7 succeeds without changing the set.
TEST(DiscreteValueSets, RemainderTakesAwayOnlyWhatLiesInOneRange) {
  struct Step {
    int Low, High;
    bool Success;
    Ranges After;
  };
  const std::vector<Step> steps = {
      {3, 4, true, {{0, 2}, {5, 9}}},    // strictly inside: split
      {0, 2, true, {{5, 9}}},            // a whole range
      {4, 6, false, {{5, 9}}},           // not inside one range
      {5, 5, true, {{6, 9}}},            // same low
      {9, 9, true, {{6, 8}}},            // same high
      {10, 12, false, {{6, 8}}},         // past the end
      {8, 7, true, {{6, 8}}},            // empty range
      {6, 8, true, {}},
  };
  Remainder_Set set = Remainder_Set::Singleton(0, 9);
  for (const Step& step : steps) {
    EXPECT_EQ(set.Remove_Range(step.Low, step.High), step.Success) << step.Low << " .. " << step.High;
    EXPECT_EQ(set.Ranges(), step.After) << step.Low << " .. " << step.High;
  }
  EXPECT_FALSE(set.Has_Ranges());
  // A low bound above the high one gives a set without ranges, not a range of negative length.
  EXPECT_FALSE(Remainder_Set::Singleton(1, 0).Has_Ranges());
}

TEST(DiscreteValueSets, ExcludeTakesAwayEveryOverlapAndImagesListTheRanges) {
  Remainder_Set set = Remainder_Set::Singleton(-3, 20);
  ASSERT_TRUE(set.Remove_Range(5, 9));
  // Unlike Remove_Range, Exclude needs no single range that holds all of 0 .. 12. The set is -3 ..
  // 4 and 10 .. 20 by now; the first is cut to -3 .. -1 and the second to 13 .. 20.
  set.Exclude(0, 12);
  EXPECT_EQ(set.Ranges(), (Ranges{{-3, -1}, {13, 20}}));
  // A number that is not negative has a blank where a negative one has its minus sign. Ranges are
  // parted by a line break, with none after the last.
  EXPECT_EQ(set.Image(), "-3 .. -1\n 13 ..  20");
}

}  // namespace
