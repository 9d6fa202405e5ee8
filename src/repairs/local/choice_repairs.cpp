#include "repairs/local/choice_repairs.h"

#include <optional>
#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/asis_type_definitions.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/type_queries.h"
#include "program_model/ada_program.h"
#include "repairs/local/case_analysis.h"
#include "repairs/local/known_types.h"
#include "repairs/local/place_names.h"
#include "repairs/local/repair_contract.h"
#include "semantics/lrm_utilities.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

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

// The name a choice gives a literal at Place: its expanded name where that
// reaches the literal, else its simple name where that is certain (a type
// declared in a block has no expanded name); a literal of Standard by its
// own name. Nothing when no name is certain there.
// An aggregate's choice is written as every repair writes a literal there
// (Preference::SHORTEST).
std::optional<std::string> Literal_Name(Element Defining_Name, const Place_Names::Place& Place,
                                        Place_Names::Preference Order = Place_Names::Preference::EXPANDED_FIRST) {
  return Place.Name_Of(Defining_Name, Order);
}

// The literals at positions Low .. High of the type joined by " | ";
// nothing when one of them cannot be named at Place.
std::optional<std::string> Literal_List(Element Type_Declaration, int Low, int High, const Place_Names::Place& Place,
                                        std::string Text = "",
                                        Place_Names::Preference Order = Place_Names::Preference::EXPANDED_FIRST) {
  for (int position = Low; position <= High; ++position) {
    const auto name = Literal_Name(Known_Types::Literal_At(Type_Declaration, position), Place, Order);
    if (!name) return std::nullopt;
    if (!Text.empty()) Text += " | ";
    Text += *name;
  }
  return Text;
}

// The value list of an alternative: the names of its values joined by
// " | "; " others " when it yields no value; nothing when a value cannot be
// named at Place.
std::optional<std::string> Values_Of(Element Alternative, const Place_Names::Place& Place) {
  try {
    Case_Analysis::Iterator values = Case_Analysis::Start_Iterator(Alternative);
    if (values.Done()) return " others ";
    std::string text;
    for (; !values.Done(); values.Next_Value()) {
      const auto name = Literal_Name(values.Value_Image(), Place);
      if (!name) return std::nullopt;
      if (!text.empty()) text += " | ";
      text += *name;
    }
    return text;
  } catch (const std::exception&) {
    return " others ";
  }
}

const char* const kUnnamed = "a value of the choice cannot be named at this place";

// The type declaration of an aggregate: a full type declaration whose own
// definition is a record or array definition; Nil_Element otherwise.
Element Aggregate_Type(Element Aggregate) {
  const Element declaration = Asis_Expressions::Corresponding_Expression_Type(Aggregate);
  if (Asis_Declarations::Kind(declaration) != Asis::Declaration_Kinds::A_FULL_TYPE_DECLARATION) {
    return Asis::Nil_Element;
  }
  return declaration;
}

// The components an aggregate of a record type without discriminants and
// variants leaves to "others", joined by " | "; "" when they cannot be told.
std::string Record_Others(Element Aggregate, Element Definition) {
  std::vector<Element> names;
  for (const Element item : Asis_Type_Definitions::Record_Components(Definition, false)) {
    if (Asis_Declarations::Kind(item) != Asis::Declaration_Kinds::A_COMPONENT_DECLARATION) return "";
    for (const Element name : Asis_Declarations::Names(item)) names.push_back(name);
  }
  std::vector<bool> named(names.size(), false);
  std::size_t position = 0;
  for (const Element association : Asis_Expressions::Components(Aggregate)) {
    const auto choices = Asis_Expressions::Component_Choices(association);
    // A positional association stands for the next component in order.
    if (choices.empty()) {
      if (position >= named.size()) return "";
      named[position++] = true;
      continue;
    }
    for (const Element choice : choices) {
      if (Asis_Type_Definitions::Choice_Kind(choice) == Asis::Choice_Kinds::AN_OTHERS_CHOICE) continue;
      const Element name = Asis_Type_Definitions::Choice_Kind(choice) == Asis::Choice_Kinds::A_SIMPLE_NAME
                               ? Asis_Type_Definitions::Choice_Name(choice)
                               : Asis_Type_Definitions::Choice_Simple_Expression(choice);
      const Element definition = Asis_Expressions::Name_Definition_Of_Name(name);
      bool found = false;
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (Asis_Elements::Is_Identical(names[i], definition)) named[i] = found = true;
      }
      if (!found) return "";
    }
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (named[i]) continue;
    if (!text.empty()) text += " | ";
    text += Lrm_Utilities::Name_Text(names[i]);
  }
  return text;
}

// The literals of the enumeration index range of a one-dimensional array
// that a named aggregate leaves to "others", joined by " | "; "" when they
// cannot be told; nothing when one of them cannot be named at Place.
std::optional<std::string> Array_Others(Element Aggregate, Element Definition, const Place_Names::Place& Place) {
  const auto ranges = Asis_Type_Definitions::Discrete_Ranges(Definition);
  if (ranges.size() != 1) return "";
  const Element index = ranges.front();
  std::optional<Known_Types::Enumeration_Subtype> subtype = Known_Types::Enumeration_Of(index);
  if (!subtype && Asis_Type_Definitions::Discrete_Range_Kind(index) == Asis::Discrete_Range_Kinds::A_SIMPLE_RANGE) {
    subtype = Known_Types::Enumeration_Of(
        Asis_Expressions::Corresponding_Expression_Type(Asis_Type_Definitions::Lower_Bound(index)));
    if (subtype) {
      const auto bounds = Known_Types::Range_Positions(index, subtype->Type_Declaration);
      if (!bounds) return "";
      subtype->Low = bounds->first;
      subtype->High = bounds->second;
    }
  }
  if (!subtype) return "";
  auto remaining = Discrete_Value_Sets::Remainder_Set::Singleton(subtype->Low, subtype->High);
  for (const Element association : Asis_Expressions::Components(Aggregate)) {
    const auto choices = Asis_Expressions::Component_Choices(association);
    // Positional components before "others" cannot be followed by named
    // choices: such an aggregate is left as it is.
    if (choices.empty()) return "";
    for (const Element choice : choices) {
      std::optional<std::pair<int, int>> bounds;
      switch (Asis_Type_Definitions::Choice_Kind(choice)) {
        case Asis::Choice_Kinds::AN_OTHERS_CHOICE:
          continue;
        case Asis::Choice_Kinds::A_SIMPLE_EXPRESSION:
        case Asis::Choice_Kinds::A_SIMPLE_NAME: {
          const Element expression =
              Asis_Type_Definitions::Choice_Kind(choice) == Asis::Choice_Kinds::A_SIMPLE_NAME
                  ? Asis_Type_Definitions::Choice_Name(choice)
                  : Asis_Type_Definitions::Choice_Simple_Expression(choice);
          if (const auto position = Known_Types::Literal_Position(expression, subtype->Type_Declaration)) {
            bounds = std::pair{*position, *position};
          } else {
            bounds = Known_Types::Range_Positions(expression, subtype->Type_Declaration);
          }
          break;
        }
        case Asis::Choice_Kinds::A_DISCRETE_RANGE:
          bounds = Known_Types::Range_Positions(Asis_Type_Definitions::Choice_Discrete_Range(choice),
                                                subtype->Type_Declaration);
          break;
        default:
          break;
      }
      if (!bounds) return "";
      remaining.Exclude(bounds->first, bounds->second);
    }
  }
  std::optional<std::string> text = "";
  for (const auto& range : remaining.Ranges()) {
    text = Literal_List(subtype->Type_Declaration, range.Low, range.High, Place, *text,
                        Place_Names::Preference::SHORTEST);
    if (!text) return std::nullopt;
  }
  return text;
}

std::optional<std::string> Aggregate_Others_Text(Element Aggregate, const Place_Names::Place& Place) {
  const Element type = Aggregate_Type(Aggregate);
  if (type.Is_Nil()) return "";
  const Element definition = Asis_Declarations::Type_Declaration_Definition(type);
  switch (Asis_Type_Definitions::Kind(definition)) {
    case Asis::Type_Definition_Kinds::A_RECORD_TYPE_DEFINITION:
      if (Asis_Expressions::Kind(Aggregate) != Asis::Expression_Kinds::A_RECORD_AGGREGATE &&
          Asis_Expressions::Kind(Aggregate) != Asis::Expression_Kinds::AN_ARRAY_AGGREGATE) {
        return "";
      }
      if (!Asis_Type_Definitions::Discriminants(type).empty()) return "";
      return Record_Others(Aggregate, definition);
    case Asis::Type_Definition_Kinds::AN_ARRAY_TYPE_DEFINITION:
      if (!Asis_Type_Definitions::Is_Constrained_Array(definition)) return "";
      return Array_Others(Aggregate, definition, Place);
    default:
      return "";
  }
}

}  // namespace

void Replace_Case_Others(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (Asis_Type_Definitions::Choice_Kind(E) != Asis::Choice_Kinds::AN_OTHERS_CHOICE) return;
  const Element statement = Case_Statement_Of(E);
  if (statement.Is_Nil() || Case_Analysis::Selector_Kind_Of(statement) != Case_Analysis::Selector_Kind::AN_ENUMERATION) {
    return;
  }
  const std::string message = "Replacing case \"when others =>\", line" + Line_Image(E);
  const auto alternatives = Asis_Statements::Case_Statement_Alternatives(statement, false);
  const std::optional<std::string> values = Values_Of(alternatives.back(), Place_Names::Place(E));
  if (!values) {
    Repair_Contract::Leave_Unchanged(message, kUnnamed);
    return;
  }
  Repair_Contract::Repair(message, Control, [&] { Repair_Contract::Replace(E, *values); });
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

  const std::string message =
      "Replacing case \"when <range>\" (" + Repair_Contract::Text_Of(E) + "), line" + Line_Image(E);
  const std::optional<std::string> text =
      Literal_List(selector->Type_Declaration, bounds->first, bounds->second, Place_Names::Place(E));
  if (!text) {
    Repair_Contract::Leave_Unchanged(message, kUnnamed);
    return;
  }
  Repair_Contract::Repair(message, Control, [&] { Repair_Contract::Replace(E, *text); });
}

void Replace_Aggregate_Others(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (Asis_Type_Definitions::Choice_Kind(E) != Asis::Choice_Kinds::AN_OTHERS_CHOICE) return;
  const Element association = Asis_Elements::Enclosing_Element(E);
  if (Asis_Elements::Element_Kind(association) != Element_Kinds::A_COMPONENT_ASSOCIATION) return;
  const Element aggregate = Asis_Elements::Enclosing_Element(association);
  const Asis::Expression_Kinds kind = Asis_Expressions::Kind(aggregate);
  if (kind != Asis::Expression_Kinds::A_RECORD_AGGREGATE && kind != Asis::Expression_Kinds::AN_ARRAY_AGGREGATE) return;
  if (Ada_Program::Major_Element_Kind(Ada_Program::Enclosing_Of_Kind(E)) ==
      Ada_Program::Major_Element_Kinds::A_REPRESENTATION_CLAUSE) {
    return;
  }
  const std::string message = "Replacing aggregate \"others\" choice, line" + Line_Image(E);
  const std::optional<std::string> text = Aggregate_Others_Text(aggregate, Place_Names::Place(E));
  if (!text) {
    Repair_Contract::Leave_Unchanged(message, kUnnamed);
    return;
  }
  if (text->empty()) return;
  Repair_Contract::Repair(message, Control, [&] { Repair_Contract::Replace(E, *text); });
}

}  // namespace Check_And_Update
