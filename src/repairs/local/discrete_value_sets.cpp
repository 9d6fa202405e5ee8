/*
 * Keeps sets of integers as sorted vectors of disjoint inclusive ranges, so that work is done on
 * whole ranges, not single values. A union set grows by merging ranges; a remainder set shrinks by
 * trimming, splitting or dropping them. The searches and edits rely on the ascending order, which
 * each change preserves.
 */
#include "repairs/local/discrete_value_sets.h"

#include <algorithm>

namespace Discrete_Value_Sets {

namespace {

// Integer image with the leading blank of a non-negative number.
std::string Integer_Image(int Value) { return (Value >= 0 ? " " : "") + std::to_string(Value); }

}  // namespace

void Union_Set::Add_Range(int Low, int High) {
  if (Low > High) return;
  // Ranges that end before Low - 1 stay in front; ranges that touch or overlap
  // Low .. High are merged into it; the rest follow.
  auto first = std::find_if(Ranges_.begin(), Ranges_.end(),
                            [&](const Value_Range& R) { return static_cast<long long>(R.High) + 1 >= Low; });
  auto last = first;
  Value_Range merged{Low, High};
  // Widened to long long so that the smallest int does not overflow. Adding 4 .. 4 to 1 .. 3, 5 ..
  // 6, 9 .. 9 gives 1 .. 6, 9 .. 9.
  while (last != Ranges_.end() && static_cast<long long>(last->Low) - 1 <= High) {
    merged.Low = std::min(merged.Low, last->Low);
    merged.High = std::max(merged.High, last->High);
    ++last;
  }
  const auto at = Ranges_.erase(first, last);
  Ranges_.insert(at, merged);
}

bool Union_Set::Contains(int Value) const {
  return std::any_of(Ranges_.begin(), Ranges_.end(),
                     [&](const Value_Range& R) { return R.Low <= Value && Value <= R.High; });
}

Remainder_Set Remainder_Set::Singleton(int Low, int High) {
  Remainder_Set set;
  if (Low <= High) set.Ranges_.push_back({Low, High});
  return set;
}

bool Remainder_Set::Remove_Range(int Low, int High) {
  if (Low > High) return true;
  const auto at =
      std::find_if(Ranges_.begin(), Ranges_.end(), [&](const Value_Range& R) { return R.High >= Low; });
  // Checked before any edit, so a failed removal leaves the set as it was.
  if (at == Ranges_.end() || Low < at->Low || High > at->High) return false;
  if (Low == at->Low && High == at->High) {
    Ranges_.erase(at);
  } else if (Low == at->Low) {
    at->Low = High + 1;
  } else if (High == at->High) {
    at->High = Low - 1;
  } else {
    // Copied before the old High is overwritten: removing 3 .. 5 from 1 .. 9 leaves 1 .. 2 and 6
    // .. 9.
    const Value_Range after{High + 1, at->High};
    at->High = Low - 1;
    Ranges_.insert(at + 1, after);
  }
  return true;
}

void Remainder_Set::Exclude(int Low, int High) {
  if (Low > High) return;
  std::vector<Value_Range> kept;
  for (const Value_Range& R : Ranges_) {
    if (R.High < Low || R.Low > High) {
      kept.push_back(R);
      continue;
    }
    // Both ends may survive, which splits the range.
    if (R.Low < Low) kept.push_back({R.Low, Low - 1});
    if (R.High > High) kept.push_back({High + 1, R.High});
  }
  Ranges_ = std::move(kept);
}

std::string Remainder_Set::Image() const {
  std::string text;
  for (std::size_t i = 0; i < Ranges_.size(); ++i) {
    if (i > 0) text += '\n';
    text += Integer_Image(Ranges_[i].Low) + " .. " + Integer_Image(Ranges_[i].High);
  }
  return text;
}

}  // namespace Discrete_Value_Sets
