// A table of coding rules: for each rule how it is enforced and what it
// says. A rule's sequence number is its definition number across all
// tables: the first rule defined gets 1, and a redefinition takes the next
// number.
#pragma once

#include <string>
#include <vector>

#include "support/hash_maps.h"

namespace Rule {

enum class Enforcement { ERROR, WARNING, NOT_ENFORCED };

// A rule's key.
using Rule_Key = int;

struct Rule_Record {
  // Left empty at definition.
  std::string Note;
  int Sequence = 0;
  Rule_Key Rule = 0;
  std::string Description;
  Enforcement Enforced = Enforcement::NOT_ENFORCED;
};

// Rule keys are their own hash.
struct Rule_Keys {
  using Stored = Rule_Key;
  using Argument = Rule_Key;
  static Stored Store(Argument Key) { return Key; }
  static int Hash(Argument Key) { return Key; }
  static bool Matches(const Stored& Stored_Key, Argument Key) { return Stored_Key == Key; }
};

using Enforcement_Map = Hash_Maps::Map<"RULE.ENFORCEMENT_MAP", 128, Rule_Record, Rule_Keys>;

// A table: its map, created by the first definition.
struct Table {
  bool Created = false;
  Enforcement_Map Map;
};

inline constexpr const char* No_Description = "No Description Defined";

// Stores the rule with the next sequence number, replacing an earlier
// definition of it.
void Define(Rule_Key Rule, Enforcement How, const std::string& Description, Table& In_Table);
// NOT_ENFORCED for a rule that is not defined.
Enforcement Enforcement_Of(Rule_Key Rule, const Table& In_Table);
// No_Description for a rule that is not defined.
std::string Description_Of(Rule_Key Rule, const Table& In_Table);
inline std::string Description(Rule_Key Rule, const Table& In_Table) { return Description_Of(Rule, In_Table); }
bool Is_Defined(Rule_Key Rule, const Table& In_Table);
// The records of all defined rules in definition order (the table is
// walked on a copy).
std::vector<Rule_Record> All_Rules(Table In_Table);

}  // namespace Rule
