/*
 * Turns the choices of one case alternative into ranges of enumeration positions and walks through
 * them. Start_Iterator finds the selector's subtype, then either collects the ranges of the
 * alternative's own choices or, for "others", takes those of the other alternatives away from the
 * whole subtype. The iterator holds the current range apart from the waiting ones and loads the
 * next when it is used up. One choice without static bounds makes the whole answer empty, not
 * partial.
 */
#include "repairs/local/case_analysis.h"

#include <optional>

#include "asis/asis_elements.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"
#include "repairs/local/known_types.h"

namespace Case_Analysis {
namespace {

using Discrete_Value_Sets::Value_Range;

// Selector_Kind_Of and Start_Iterator both decide through this lookup, so they agree on which
// selectors count as enumerations.
std::optional<Known_Types::Enumeration_Subtype> Selector_Subtype(Element Case_Statement) {
  return Known_Types::Enumeration_Of_Object(Asis_Statements::Case_Expression(Case_Statement));
}

// The positions a choice stands for; no answer when it is not static.
std::optional<Value_Range> Choice_Bounds(Element Choice, Element Type_Declaration) {
  switch (Asis_Type_Definitions::Choice_Kind(Choice)) {
    case Asis::Choice_Kinds::A_SIMPLE_EXPRESSION:
    case Asis::Choice_Kinds::A_SIMPLE_NAME: {
      const Element expression = Asis_Type_Definitions::Choice_Kind(Choice) == Asis::Choice_Kinds::A_SIMPLE_NAME
                                     ? Asis_Type_Definitions::Choice_Name(Choice)
                                     : Asis_Type_Definitions::Choice_Simple_Expression(Choice);
      // A literal becomes a range of one value: position 2 gives 2 .. 2.
      if (const auto position = Known_Types::Literal_Position(expression, Type_Declaration)) {
        return Value_Range{*position, *position};
      }
      // A subtype name used as a choice stands for the subtype's values.
      if (const auto bounds = Known_Types::Range_Positions(expression, Type_Declaration)) {
        return Value_Range{bounds->first, bounds->second};
      }
      return std::nullopt;
    }
    case Asis::Choice_Kinds::A_DISCRETE_RANGE:
      if (const auto bounds =
              Known_Types::Range_Positions(Asis_Type_Definitions::Choice_Discrete_Range(Choice), Type_Declaration)) {
        return Value_Range{bounds->first, bounds->second};
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

Selector_Kind Selector_Kind_Of(Element Case_Statement) {
  return Selector_Subtype(Case_Statement) ? Selector_Kind::AN_ENUMERATION : Selector_Kind::AN_INTEGER;
}

// Moves the front range out of Left_, so that Left_ holds just the ranges still to come. When none
// is left, the current value and bounds keep their old contents; Done is what tells that they no
// longer count.
void Iterator::Take_First_Range() {
  if (Left_.empty()) {
    Done_ = true;
    return;
  }
  Range_Low_ = Left_.front().Low;
  Range_High_ = Left_.front().High;
  Current_ = Range_Low_;
  Left_.erase(Left_.begin());
  Done_ = false;
}

void Iterator::Next_Value() {
  if (Done_) return;
  // Tested before the increment, so the high bound itself is still visited: 1 .. 2 and 5 .. 5
  // yield 1, 2, 5.
  if (Current_ == Range_High_) {
    Take_First_Range();
  } else {
    ++Current_;
  }
}

void Iterator::Next_Range() {
  if (!Done_) Take_First_Range();
}

// The current value or range is included. Standing on 1 with ranges 1 .. 2 and 5 .. 5, VALUES
// gives 3 and RANGES gives 2.
int Iterator::Count(What Counted) const {
  Iterator copy = *this;
  int count = 0;
  for (; !copy.Done(); ++count) {
    if (Counted == What::VALUES) {
      copy.Next_Value();
    } else {
      copy.Next_Range();
    }
  }
  return count;
}

int Iterator::Current_Value() const {
  if (Kind_ != Selector_Kind::AN_INTEGER) throw Bad_Kind();
  return Current_;
}

Element Iterator::Value_Image() const {
  if (Kind_ != Selector_Kind::AN_ENUMERATION) throw Bad_Kind();
  return Known_Types::Literal_At(Selector_Type_, Current_);
}

Iterator Start_Iterator(Element Alternative) {
  Iterator iterator;
  iterator.Case_Statement_ = Asis_Elements::Enclosing_Element(Alternative);
  const auto selector = Selector_Subtype(iterator.Case_Statement_);
  // Integer selectors are not evaluated here: their iterator yields nothing.
  if (!selector) return iterator;
  // Set before the choices are read, so an iterator that yields nothing because of a choice still
  // reports AN_ENUMERATION.
  iterator.Kind_ = Selector_Kind::AN_ENUMERATION;
  iterator.Selector_Type_ = selector->Type_Declaration;

  if (Asis_Statements::Is_When_Others(Alternative)) {
    // With a subtype at 0 .. 4 and other alternatives naming 1 and 3 .. 4, the ranges 0 .. 0 and 2
    // .. 2 remain.
    auto remaining = Discrete_Value_Sets::Remainder_Set::Singleton(selector->Low, selector->High);
    for (const Element other : Asis_Statements::Case_Statement_Alternatives(iterator.Case_Statement_, false)) {
      if (Asis_Statements::Is_When_Others(other)) continue;
      for (const Element choice : Asis_Statements::Case_Statement_Alternative_Choices(other)) {
        const auto bounds = Choice_Bounds(choice, selector->Type_Declaration);
        // Left_ is still empty and Done_ still true here. Going on would credit "others" with
        // values that the unknown choice may cover.
        if (!bounds) return iterator;
        // A choice that is not inside one remaining range is passed over.
        remaining.Remove_Range(bounds->Low, bounds->High);
      }
    }
    iterator.Left_ = remaining.Ranges();
  } else {
    Discrete_Value_Sets::Union_Set covered;
    for (const Element choice : Asis_Statements::Case_Statement_Alternative_Choices(Alternative)) {
      const auto bounds = Choice_Bounds(choice, selector->Type_Declaration);
      if (!bounds) return iterator;
      covered.Add_Range(bounds->Low, bounds->High);
    }
    iterator.Left_ = covered.Ranges();
  }
  // Has to follow the filling of Left_: until a range is loaded, Done_ keeps its initial true and
  // the iterator looks finished.
  iterator.Take_First_Range();
  return iterator;
}

}  // namespace Case_Analysis
