#include "repairs/local/choice_repairs.h"

#include <string>
#include <vector>

#include "asis/asis_elements.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/asis_type_definitions.h"
#include "repair/check_and_update.h"
#include "repair/object_updates.h"
#include "repairs/local/case_analysis.h"
#include "repairs/local/known_types.h"
#include "repairs/local/repair_contract.h"
#include "semantics/lrm_utilities.h"

namespace Check_And_Update {
namespace {

using Asis::Element;
using Asis::Element_Kinds;

// The case statement whose alternative holds Choice; Nil_Element when the
// choice belongs to anything else (an aggregate, a handler, a variant).
Element Case_Statement_Of(Element Choice) {
  const Element alternative = Asis_Elements::Enclosing_Element(Choice);
  if (Asis_Elements::Element_Kind(alternative) != Element_Kinds::A_CASE_STATEMENT_ALTERNATIVE) {
    return Asis::Nil_Element;
  }
  const Element statement = Asis_Elements::Enclosing_Element(alternative);
  if (Asis_Statements::Kind(statement) != Asis::Statement_Kinds::A_CASE_STATEMENT) return Asis::Nil_Element;
  return statement;
}

std::string Literal_Name(Element Defining_Name) {
  return Lrm_Utilities::Expanded_Name(Defining_Name, true, false, false);
}

// The value list of an alternative: the expanded names of its values joined
// by " | "; " others " when it yields no value.
std::string Values_Of(Element Alternative) {
  try {
    Case_Analysis::Iterator values = Case_Analysis::Start_Iterator(Alternative);
    if (values.Done()) return " others ";
    std::string text;
    for (; !values.Done(); values.Next_Value()) {
      if (!text.empty()) text += " | ";
      text += Literal_Name(values.Value_Image());
    }
    return text;
  } catch (const std::exception&) {
    return " others ";
  }
}

void Replace_Span(const std::string& Text, Element E) {
  const Asis::Span span = Asis_Text::Element_Span(E);
  Object_Updates::Add_Replace_Text(Text, span.First_Line, span.First_Column, span.Last_Line, span.Last_Column,
                                   Current_Object(), Update_Settings());
}

}  // namespace

void Replace_Case_Others(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (Asis_Type_Definitions::Choice_Kind(E) != Asis::Choice_Kinds::AN_OTHERS_CHOICE) return;
  const Element statement = Case_Statement_Of(E);
  if (statement.Is_Nil() || Case_Analysis::Selector_Kind_Of(statement) != Case_Analysis::Selector_Kind::AN_ENUMERATION) {
    return;
  }
  Repair_Contract::Repair("Replacing case \"when others =>\", line" + Line_Image(E), Control, [&] {
    const auto alternatives = Asis_Statements::Case_Statement_Alternatives(statement, false);
    Replace_Span(Values_Of(alternatives.back()), E);
  });
}

void Replace_Case_Ranges(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (Asis_Type_Definitions::Choice_Kind(E) != Asis::Choice_Kinds::A_DISCRETE_RANGE) return;
  const Element range = Asis_Type_Definitions::Choice_Discrete_Range(E);
  if (Asis_Type_Definitions::Discrete_Range_Kind(range) != Asis::Discrete_Range_Kinds::A_SIMPLE_RANGE) return;
  const Element statement = Case_Statement_Of(E);
  if (statement.Is_Nil()) return;
  const auto selector = Known_Types::Enumeration_Of_Object(Asis_Statements::Case_Expression(statement));
  if (!selector) return;
  const auto bounds = Known_Types::Range_Positions(range, selector->Type_Declaration);
  // A null range stands for no value: there is nothing to list.
  if (!bounds || bounds->first > bounds->second) return;

  Repair_Contract::Repair(
      "Replacing case \"when <range>\" (" + Repair_Contract::Text_Of(E) + "), line" + Line_Image(E), Control, [&] {
        std::string text;
        for (int position = bounds->first; position <= bounds->second; ++position) {
          if (!text.empty()) text += " | ";
          text += Literal_Name(Known_Types::Literal_At(selector->Type_Declaration, position));
        }
        Replace_Span(text, E);
      });
}

void Replace_Aggregate_Others(Element, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
}

}  // namespace Check_And_Update
