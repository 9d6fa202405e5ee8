// Which values of the selector's type one alternative of a case statement
// stands for: the values of its choices, or, for "when others", the values
// that no other alternative names. The answer is an iterator over the
// values, range by range.
//
// Values are the positions of enumeration literals. The selector is known
// only when the case expression names an object whose nominal subtype is an
// enumeration subtype (Known_Types); then the values of "others" are those
// of that subtype. Any other selector, and any choice that is not a literal,
// a range of literals or a subtype of the selector's type, gives an
// iterator that yields nothing.
#pragma once

#include <stdexcept>
#include <vector>

#include "asis/syntax/tree.h"
#include "repairs/local/discrete_value_sets.h"

namespace Case_Analysis {

using Asis::Element;

enum class Selector_Kind { AN_ENUMERATION, AN_INTEGER };

// CASE_ANALYSIS.BAD_KIND: a value asked for in the form of the other kind.
class Bad_Kind : public std::runtime_error {
 public:
  Bad_Kind() : std::runtime_error("CASE_ANALYSIS.BAD_KIND") {}
};

// AN_ENUMERATION when the selector of the case statement is known to be of
// an enumeration subtype; AN_INTEGER otherwise.
Selector_Kind Selector_Kind_Of(Element Case_Statement);

class Iterator {
 public:
  bool Done() const { return Done_; }
  // Advances to the next value.
  void Next_Value();
  // The bounds of the current range.
  Discrete_Value_Sets::Value_Range Current_Range() const { return {Range_Low_, Range_High_}; }
  // Moves to the next range without walking the values of this one.
  void Next_Range();
  enum class What { VALUES, RANGES };
  // The values or ranges left, counted on a copy.
  int Count(What Counted) const;
  // The current value of an integer selector; Bad_Kind for an enumeration.
  int Current_Value() const;
  // The defining name of the current enumeration literal; Bad_Kind for an
  // integer selector.
  Element Value_Image() const;
  Selector_Kind Kind() const { return Kind_; }

 private:
  friend Iterator Start_Iterator(Element Alternative);
  void Take_First_Range();

  Element Case_Statement_;
  Element Selector_Type_;
  std::vector<Discrete_Value_Sets::Value_Range> Left_;  // ranges after the current one
  int Current_ = 0;
  int Range_High_ = 0;
  int Range_Low_ = 0;
  Selector_Kind Kind_ = Selector_Kind::AN_INTEGER;
  bool Done_ = true;
};

// An iterator positioned on the first value of the alternative.
Iterator Start_Iterator(Element Alternative);
inline Iterator Start(Element Alternative) { return Start_Iterator(Alternative); }

}  // namespace Case_Analysis
