// Sets of discrete values kept as sorted lists of disjoint integer ranges.
// A union set merges what is added into as few ranges as possible; a
// remainder set starts as one range and has ranges taken away. Values are
// integers: the value of an integer type, the position (from 0) of an
// enumeration literal.
#pragma once

#include <string>
#include <vector>

namespace Discrete_Value_Sets {

struct Value_Range {
  int Low = 0;
  int High = 0;
  bool operator==(const Value_Range&) const = default;
};

// Ascending, disjoint and never adjacent: touching ranges are merged.
class Union_Set {
 public:
  // Adds Low .. High; nothing when Low > High.
  void Add_Range(int Low, int High);
  bool Contains(int Value) const;
  bool Has_Ranges() const { return !Ranges_.empty(); }
  const std::vector<Value_Range>& Ranges() const { return Ranges_; }

 private:
  std::vector<Value_Range> Ranges_;
};

// Ascending and disjoint.
class Remainder_Set {
 public:
  Remainder_Set() = default;
  // The set of the one range Low .. High (empty when Low > High).
  static Remainder_Set Singleton(int Low, int High);
  // Takes Low .. High away. Fails, changing nothing, unless Low .. High lies
  // within one range of the set; Low > High changes nothing and succeeds.
  bool Remove_Range(int Low, int High);
  // Takes away whatever part of Low .. High lies in the set.
  void Exclude(int Low, int High);
  bool Has_Ranges() const { return !Ranges_.empty(); }
  const std::vector<Value_Range>& Ranges() const { return Ranges_; }
  // Each range as "Low .. High" (integer images), one per line.
  std::string Image() const;

 private:
  std::vector<Value_Range> Ranges_;
};

}  // namespace Discrete_Value_Sets
