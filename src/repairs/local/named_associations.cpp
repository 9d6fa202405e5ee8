#include "repairs/local/named_associations.h"

#include <optional>
#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/asis_type_definitions.h"
#include "asis/types/expression_types.h"
#include "asis/types/normalized_associations.h"
#include "asis/types/type_views.h"
#include "program_model/names_and_expressions.h"
#include "repair/check_and_update.h"
#include "repair/object_updates.h"
#include "repairs/local/repair_contract.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"

namespace Check_And_Update {
namespace {

using Asis::Declaration_Kinds;
using Asis::Element;
using Asis::Element_Kinds;
using Asis::Traverse_Control;
using Names_And_Expressions::Expression_Kinds;

bool Is_Positional_Parameter(Element E) {
  return Asis_Elements::Element_Kind(E) == Element_Kinds::A_PARAMETER_ASSOCIATION &&
         Asis_Elements::Is_Nil(Asis_Statements::Formal_Parameter(E));
}

// The name of the formal that the actual of a parameter association is
// given for; "" when the formal cannot be told (a call through an access
// value, a callee without a profile).
std::string Formal_Name(Element Association) {
  const Element formal =
      Normalized_Associations::Formal_Of_Actual(Asis_Statements::Actual_Parameter(Association));
  return Asis_Elements::Is_Nil(formal) ? std::string() : Decls::Names_Image(formal);
}

// The association lies in a pragma or an attribute reference of its
// declaration or statement.
bool Inside_Pragma_Or_Attribute(Element Association) {
  for (Element outer = Asis_Elements::Enclosing_Element(Association); !Asis_Elements::Is_Nil(outer);
       outer = Asis_Elements::Enclosing_Element(outer)) {
    switch (Asis_Elements::Element_Kind(outer)) {
      case Element_Kinds::A_PRAGMA:
        return true;
      case Element_Kinds::A_DECLARATION:
      case Element_Kinds::A_STATEMENT:
        return false;
      default:
        if (Names_And_Expressions::Expression_Kind(outer) == Expression_Kinds::AN_ATTRIBUTE) return true;
    }
  }
  return false;
}

// A procedure call statement, or a function call in prefix notation whose
// prefix is no attribute.
bool Is_Named_Call(Element Call) {
  if (Asis_Elements::Element_Kind(Call) == Element_Kinds::A_STATEMENT) {
    return Asis_Statements::Kind(Call) == Asis::Statement_Kinds::A_PROCEDURE_CALL_STATEMENT;
  }
  return Names_And_Expressions::Expression_Kind(Call) == Expression_Kinds::A_FUNCTION_CALL &&
         Asis_Expressions::Is_Prefix_Call(Call) &&
         Names_And_Expressions::Expression_Kind(Asis_Expressions::Prefix(Call)) != Expression_Kinds::AN_ATTRIBUTE;
}

void Name_Association(Element Association, const std::string& Name, const std::string& Head,
                      Traverse_Control& Control) {
  const std::string message = Head + Repair_Contract::Text_Of(Association) + ", line" + Line_Image(Association);
  Repair_Contract::Repair(message, Control, [&] {
    const Asis::Span span = Asis_Text::Element_Span(Association);
    Object_Updates::Add_Text_Before(Name + " => ", span.First_Line, span.First_Column, Current_Object(),
                                    Update_Settings());
  });
}

// ---- Aggregates -------------------------------------------------------------

// The position (0-based) of the first value of a discrete range of an
// enumeration type: its lower bound when that is a literal, else that of
// the constraint of its subtype; 0 when nothing narrows the type.
int First_Position(Element Range) {
  for (int depth = 0; depth < 16 && !Asis_Elements::Is_Nil(Range); ++depth) {
    try {
      const Element low = Asis_Type_Definitions::Lower_Bound(Range);
      const Element literal = Type_Views::Denoted_Declaration(low);
      const std::optional<int> position = Type_Views::Position_Of(literal);
      return position.value_or(0);
    } catch (const Asis::Asis_Error&) {
    }
    // A subtype indication or subtype mark: its own constraint, else the
    // constraint of the subtype it names.
    Element constraint;
    try {
      constraint = Asis_Type_Definitions::Subtype_Constraint(Range);
    } catch (const Asis::Asis_Error&) {
    }
    if (Asis_Elements::Is_Nil(constraint)) {
      Element mark = Range;
      try {
        mark = Asis_Type_Definitions::Type_Mark(Range);
      } catch (const Asis::Asis_Error&) {
      }
      constraint = Type_Views::Last_Constraint(Type_Views::Subtype_Mark_View(mark));
    }
    Range = constraint;
  }
  return 0;
}

// The names of an aggregate's associations by position: the record's
// discriminants and components, or the literals of the enumeration type
// that indexes a one-dimensional constrained array, from the index range's
// first value on. Empty when the aggregate is of neither kind.
std::vector<std::string> Names_By_Position(Element Aggregate) {
  const Element view = Expression_Types::Type_Of(Aggregate);
  std::vector<std::string> names;
  switch (Type_Views::Category_Of(view)) {
    case Type_Views::Category::RECORD:
      for (const Element formal : Normalized_Associations::Formals(Aggregate)) {
        names.push_back(Decls::Names_Image(formal));
      }
      return names;
    case Type_Views::Category::ARRAY: {
      const std::vector<Element> indexes = Type_Views::Index_Views(view);
      const Element range = Type_Views::Index_Range(view, 1);
      if (indexes.size() != 1 || Asis_Elements::Is_Nil(range)) return names;
      const Type_Views::Category index = Type_Views::Category_Of(indexes.front());
      if (index != Type_Views::Category::ENUMERATION && index != Type_Views::Category::BOOLEAN) return names;
      const std::vector<Element> literals = Type_Views::Enumeration_Literals(indexes.front());
      for (std::size_t i = static_cast<std::size_t>(First_Position(range)); i < literals.size(); ++i) {
        for (const Element name : Asis_Declarations::Names(literals[i])) {
          names.push_back(Lrm_Utilities::Expanded_Name(name, true, false, false));
        }
      }
      return names;
    }
    default:
      return names;
  }
}

// The name for a positional component association; "" when it is none
// that the repair names.
std::string Component_Name(Element Association) {
  if (Asis_Elements::Element_Kind(Association) != Element_Kinds::A_COMPONENT_ASSOCIATION ||
      !Asis_Expressions::Component_Choices(Association).empty()) {
    return {};
  }
  const Element aggregate = Asis_Elements::Enclosing_Element(Association);
  switch (Names_And_Expressions::Expression_Kind(aggregate)) {
    case Expression_Kinds::A_RECORD_AGGREGATE:
    case Expression_Kinds::AN_ARRAY_AGGREGATE:
    case Expression_Kinds::AN_EXTENSION_AGGREGATE:
      break;
    default:
      return {};
  }
  try {
    const std::vector<std::string> names = Names_By_Position(aggregate);
    std::size_t position = 0;
    for (const Element component : Asis_Expressions::Components(aggregate)) {
      if (Asis_Elements::Is_Identical(component, Association)) break;
      ++position;
    }
    // An aggregate with more positions than names gets no name for the
    // ones beyond.
    return position < names.size() ? names[position] : std::string();
  } catch (const Asis::Asis_Error&) {
    return {};
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

void Name_Parameter_Associations(Element E, Traverse_Control& Control) {
  if (!Is_Positional_Parameter(E) || Inside_Pragma_Or_Attribute(E)) return;
  if (!Is_Named_Call(Asis_Elements::Enclosing_Element(E))) return;
  const std::string name = Formal_Name(E);
  if (name.empty()) return;
  Name_Association(E, name, "Adding parameter association to ", Control);
}

void Name_Aggregate_Associations(Element E, Traverse_Control& Control) {
  const std::string name = Component_Name(E);
  if (name.empty()) return;
  Name_Association(E, name, "Adding name associate to aggregate component ", Control);
}

void Name_Instance_Associations(Element E, Traverse_Control& Control) {
  if (!Is_Positional_Parameter(E)) return;
  switch (Asis_Declarations::Kind(Asis_Elements::Enclosing_Element(E))) {
    case Declaration_Kinds::A_PACKAGE_INSTANTIATION:
    case Declaration_Kinds::A_PROCEDURE_INSTANTIATION:
    case Declaration_Kinds::A_FUNCTION_INSTANTIATION:
      break;
    default:
      return;
  }
  const std::string name = Formal_Name(E);
  if (name.empty()) return;
  Name_Association(E, name, "Adding name association to instantiation actual ", Control);
}

}  // namespace Check_And_Update
