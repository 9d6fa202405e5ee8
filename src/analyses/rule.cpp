/*
 * Stores rule definitions in a table the caller passes in and answers lookups from it, testing
 * that the key is defined before calling Find, so undefined rules get fixed defaults.
 */
#include "analyses/rule.h"

#include <algorithm>

namespace Rule {

namespace {

// The definition counter shared by all tables.
int& Last_Sequence() {
  static int last = 0;
  return last;
}

}  // namespace

void Define(Rule_Key Rule, Enforcement How, const std::string& Description, Table& In_Table) {
  In_Table.Created = true;
  Rule_Record record;
  // Defining rules 7, 9 and then 7 again leaves 7 with number 3, so All_Rules lists 9 before 7.
  record.Sequence = ++Last_Sequence();
  record.Rule = Rule;
  record.Description = Description;
  record.Enforced = How;
  In_Table.Map.Define(Rule, std::move(record), false);
}

bool Is_Defined(Rule_Key Rule, const Table& In_Table) { return In_Table.Created && In_Table.Map.Is_Defined(Rule); }

Enforcement Enforcement_Of(Rule_Key Rule, const Table& In_Table) {
  return Is_Defined(Rule, In_Table) ? In_Table.Map.Find(Rule).Enforced : Enforcement::NOT_ENFORCED;
}

std::string Description_Of(Rule_Key Rule, const Table& In_Table) {
  return Is_Defined(Rule, In_Table) ? In_Table.Map.Find(Rule).Description : std::string(No_Description);
}

std::vector<Rule_Record> All_Rules(Table In_Table) {
  std::vector<Rule_Record> rules;
  if (!In_Table.Created) return rules;
  for (auto entry : In_Table.Map) rules.push_back(entry.Value);
  // Define gives no number twice, so std::sort, though not stable, yields a single possible order.
  std::sort(rules.begin(), rules.end(),
            [](const Rule_Record& a, const Rule_Record& b) { return a.Sequence < b.Sequence; });
  return rules;
}

}  // namespace Rule
