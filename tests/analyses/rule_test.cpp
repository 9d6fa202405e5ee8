// The table of coding rules.
#include "analyses/rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Checks a rule table that the caller passes to each call. Looking up a number that was not
// defined gives default answers instead of an error, and the listing follows the order of
// definition, not of keys or buckets. Each test fills its own local table, so neither depends on
// the other.
TEST(RuleTable, UndefinedRulesAreNotEnforced) {
  const Rule::Table never;
  EXPECT_FALSE(Rule::Is_Defined(7, never));
  EXPECT_EQ(Rule::Enforcement_Of(7, never), Rule::Enforcement::NOT_ENFORCED);
  EXPECT_EQ(Rule::Description_Of(7, never), "No Description Defined");
  EXPECT_TRUE(Rule::All_Rules(never).empty());

  Rule::Table table;
  Rule::Define(1, Rule::Enforcement::ERROR, "one", table);
  EXPECT_FALSE(Rule::Is_Defined(2, table));
  EXPECT_EQ(Rule::Description(2, table), "No Description Defined");
}

TEST(RuleTable, RedefinitionMovesARuleToTheEnd) {
  Rule::Table table;
  // 129 shares the bucket of 1; a negative key has a bucket too.
  Rule::Define(1, Rule::Enforcement::ERROR, "first", table);
  Rule::Define(129, Rule::Enforcement::WARNING, "second", table);
  Rule::Define(-5, Rule::Enforcement::NOT_ENFORCED, "third", table);
  Rule::Define(1, Rule::Enforcement::WARNING, "again", table);

  EXPECT_EQ(Rule::Enforcement_Of(1, table), Rule::Enforcement::WARNING);
  EXPECT_EQ(Rule::Description_Of(1, table), "again");
  EXPECT_EQ(Rule::Enforcement_Of(129, table), Rule::Enforcement::WARNING);
  EXPECT_TRUE(Rule::Is_Defined(-5, table));

  std::vector<int> order;
  std::vector<int> sequences;
  for (const Rule::Rule_Record& r : Rule::All_Rules(table)) {
    order.push_back(r.Rule);
    sequences.push_back(r.Sequence);
    EXPECT_TRUE(r.Note.empty());
  }
  EXPECT_EQ(order, (std::vector<int>{129, -5, 1}));
  EXPECT_TRUE(std::is_sorted(sequences.begin(), sequences.end()));
  // Numbers 129, -5 and the second definition of 1 took three successive sequence values, so last
  // minus first is 2. Checking the difference leaves the starting value open.
  EXPECT_EQ(sequences.back() - sequences.front(), 2);
}

}  // namespace
