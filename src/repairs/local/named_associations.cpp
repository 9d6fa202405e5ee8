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
#include "asis/semantic/semantic_queries.h"
#include "asis/types/expression_types.h"
#include "asis/types/normalized_associations.h"
#include "asis/types/type_views.h"
#include "program_model/names_and_expressions.h"
#include "repairs/local/place_names.h"
#include "repairs/local/repair_contract.h"
#include "repairs/local/update_groups.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"
#include "semantics/visibility.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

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

// A procedure call statement, or a function call in prefix notation, whose
// called name is no attribute.
bool Is_Named_Call(Element Call) {
  // The subprograms that attributes denote ('Read, 'Write) have no formal
  // names to write.
  if (Asis_Elements::Element_Kind(Call) == Element_Kinds::A_STATEMENT) {
    return Asis_Statements::Kind(Call) == Asis::Statement_Kinds::A_PROCEDURE_CALL_STATEMENT &&
           Names_And_Expressions::Expression_Kind(Asis_Statements::Called_Name(Call)) != Expression_Kinds::AN_ATTRIBUTE;
  }
  return Names_And_Expressions::Expression_Kind(Call) == Expression_Kinds::A_FUNCTION_CALL &&
         Asis_Expressions::Is_Prefix_Call(Call) &&
         Names_And_Expressions::Expression_Kind(Asis_Expressions::Prefix(Call)) != Expression_Kinds::AN_ATTRIBUTE;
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
// first value on, each written so that it denotes its literal at the
// aggregate ("" for a literal that cannot be). Empty when the aggregate is
// of neither kind.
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
      const Place_Names::Place place(Aggregate);
      for (std::size_t i = static_cast<std::size_t>(First_Position(range)); i < literals.size(); ++i) {
        for (const Element name : Asis_Declarations::Names(literals[i])) {
          names.push_back(place.Name_Of(name, Place_Names::Preference::SHORTEST).value_or(""));
        }
      }
      return names;
    }
    default:
      return names;
  }
}

bool Is_Named_Aggregate_Kind(Element Aggregate) {
  switch (Names_And_Expressions::Expression_Kind(Aggregate)) {
    case Expression_Kinds::A_RECORD_AGGREGATE:
    case Expression_Kinds::AN_ARRAY_AGGREGATE:
    case Expression_Kinds::AN_EXTENSION_AGGREGATE:
      return true;
    default:
      return false;
  }
}

// ---- Calls -----------------------------------------------------------------

// The parameter specifications of a callable declaration; empty when it
// has none that the tree shows.
std::vector<Element> Parameters_Of(Element Callable) {
  const Element specification = Misc_Utilities::Callable_Specification(Callable);
  if (specification.Is_Nil()) return {};
  try {
    return Asis_Declarations::Parameters(specification);
  } catch (const Asis::Asis_Error&) {
    return {};
  }
}


bool Is_Formal_Type_Declaration(Element Declaration) {
  switch (Asis_Declarations::Kind(Declaration)) {
    case Declaration_Kinds::A_GENERIC_FORMAL_TYPE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION:
      return true;
    default:
      return false;
  }
}

// The type is a generic formal type (or a subtype of one): through an
// instance it stands for its actual type, which the trees do not show.
bool Stands_For_Instance_Type(Element View) {
  return Is_Formal_Type_Declaration(Type_Views::First_Subtype(View)) ||
         Is_Formal_Type_Declaration(Type_Views::Root_Type(View));
}

// The actual may be of the formal's type as far as its own type tells: an
// actual of a universal or unknown type may be of any, and so may one
// where either type is a type of a generic seen through an instance.
bool May_Match(Element Actual, Element Formal_Specification) {
  try {
    const Element actual = Expression_Types::Type_Of(Actual);
    const Element formal = Type_Views::Type_Of_Declaration(Formal_Specification);
    if (actual.Is_Nil() || formal.Is_Nil()) return true;
    if (!Asis_Elements::Is_Identical(Type_Views::Root_Type(actual), Type_Views::Root_Type(formal)) &&
        (Stands_For_Instance_Type(actual) || Stands_For_Instance_Type(formal))) {
      return true;
    }
    switch (Type_Views::Category_Of(actual)) {
      case Type_Views::Category::UNIVERSAL_INTEGER:
      case Type_Views::Category::UNIVERSAL_REAL:
      case Type_Views::Category::UNIVERSAL_FIXED:
      case Type_Views::Category::UNIVERSAL_ACCESS:
      case Type_Views::Category::UNKNOWN:
        return true;
      default:
        return Asis_Elements::Is_Identical(Type_Views::Root_Type(actual), Type_Views::Root_Type(formal));
    }
  } catch (const Asis::Asis_Error&) {
    return true;
  }
}

// Another subprogram of the callee's name that the call could mean once
// every association names its formal (Names, by association): one that has
// a formal of each name, of a type the actual may have, and defaults for
// its other formals. Nil_Element when none.
Element Competitor(Element Call, Element Callee, const std::vector<Element>& Associations,
                   const std::vector<std::string>& Names) {
  const std::string name = Decls::Names_Image(Callee);
  const Element own = Decls::Specification_Of(Callee);
  const bool procedure = Asis_Elements::Element_Kind(Call) == Element_Kinds::A_STATEMENT;
  // A call in prefixed notation gives its first formal by the object
  // before the dot: its associations stand for the formals after it.
  const std::size_t first = Normalized_Associations::Prefixed_Call_Object(Call).Is_Nil() ? 0 : 1;
  for (const Element& candidate : Visibility::Visible_Callables(Call, Callee, name, procedure)) {
    if (Asis_Elements::Is_Identical(candidate, Callee) ||
        Asis_Elements::Is_Identical(Decls::Specification_Of(candidate), own)) {
      continue;
    }
    const std::vector<Element> parameters = Parameters_Of(candidate);
    // A candidate whose formals at the positions of the positional actuals
    // bear the names those actuals get reads the named call as the
    // positional one: the types that set the callee apart already did.
    std::vector<std::string> formal_names;
    for (const Element& parameter : parameters) {
      for (const Element& formal : Asis_Declarations::Names(parameter)) {
        formal_names.push_back(Asis_Expressions::Name(formal));
      }
    }
    bool same_positions = true;
    for (std::size_t i = 0; same_positions && i < Associations.size(); ++i) {
      if (!Asis_Statements::Formal_Parameter(Associations[i]).Is_Nil()) continue;
      same_positions =
          i + first < formal_names.size() && String_Utilities::Equal(formal_names[i + first], Names[i], true);
    }
    if (same_positions) continue;
    if (formal_names.size() < first) continue;
    std::vector<bool> given(parameters.size(), false);
    if (first != 0) given.front() = true;
    bool fits = true;
    for (std::size_t i = 0; fits && i < Associations.size(); ++i) {
      fits = false;
      for (std::size_t p = 0; !fits && p < parameters.size(); ++p) {
        for (const Element& formal : Asis_Declarations::Names(parameters[p])) {
          if (!String_Utilities::Equal(Asis_Expressions::Name(formal), Names[i], true)) continue;
          // The object before the dot gives the first formal.
          if (first != 0 && String_Utilities::Equal(formal_names.front(), Names[i], true)) continue;
          fits = May_Match(Asis_Statements::Actual_Parameter(Associations[i]), parameters[p]);
          given[p] = true;
        }
      }
    }
    for (std::size_t p = 0; fits && p < parameters.size(); ++p) {
      fits = given[p] || Asis_Declarations::Is_Initialized(parameters[p]);
    }
    if (fits) return candidate;
  }
  return Asis::Nil_Element;
}

std::vector<Element> Call_Associations(Element Call) {
  if (Asis_Elements::Element_Kind(Call) == Element_Kinds::A_STATEMENT) {
    return Asis_Statements::Procedure_Call_Parameters(Call);
  }
  return Asis_Expressions::Function_Call_Parameters(Call);
}

// The formal names of a call through an access-to-subprogram value, in
// the order of its profile; empty for any other call.
std::vector<std::string> Access_Profile_Names(Element Call) {
  Element name = Asis_Elements::Element_Kind(Call) == Element_Kinds::A_STATEMENT ? Asis_Statements::Called_Name(Call)
                                                                                 : Asis_Expressions::Prefix(Call);
  if (Asis_Expressions::Is_Explicit_Dereference(name)) name = Asis_Expressions::Prefix(name);
  std::vector<std::string> names;
  try {
    const Element definition = Type_Views::Ground_Definition(Expression_Types::Type_Of(name));
    if (Asis_Type_Definitions::Kind(definition) != Asis::Type_Definition_Kinds::AN_ACCESS_TYPE_DEFINITION) return names;
    switch (Asis_Type_Definitions::Access_Type_Kind(definition)) {
      case Asis::Access_Type_Kinds::AN_ACCESS_TO_PROCEDURE:
      case Asis::Access_Type_Kinds::AN_ACCESS_TO_PROTECTED_PROCEDURE:
      case Asis::Access_Type_Kinds::AN_ACCESS_TO_FUNCTION:
      case Asis::Access_Type_Kinds::AN_ACCESS_TO_PROTECTED_FUNCTION:
        break;
      default:
        return names;
    }
    for (const Element& parameter : Asis_Type_Definitions::Parameters(definition)) {
      for (const Element& formal : Asis_Declarations::Names(parameter)) names.push_back(Asis_Expressions::Name(formal));
    }
  } catch (const Asis::Asis_Error&) {
    names.clear();
  }
  return names;
}

Element Callee_Of(Element Call) {
  if (Asis_Elements::Element_Kind(Call) == Element_Kinds::A_STATEMENT) return Asis_Statements::Called_Procedure(Call);
  return Asis_Expressions::Corresponding_Called_Function(Call);
}

// Formal is the defining name of a generic formal subprogram that shares
// its designator with another formal subprogram of its generic.
bool Is_Overloaded_Formal(Element Formal) {
  if (Formal.Is_Nil()) return false;
  const Element declaration = Decls::Enclosing_Declaration(Formal);
  switch (Asis_Declarations::Kind(declaration)) {
    case Declaration_Kinds::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      break;
    default:
      return false;
  }
  const Element generic = Asis_Elements::Enclosing_Element(declaration);
  for (const Element& other : Asis_Declarations::Generic_Formal_Parameters(generic, false)) {
    if (Asis_Elements::Is_Identical(other, declaration)) continue;
    switch (Asis_Declarations::Kind(other)) {
      case Declaration_Kinds::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
      case Declaration_Kinds::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
        if (String_Utilities::Equal(Decls::Names_Image(other), Decls::Names_Image(declaration), true)) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

// Names the positional associations of one call, instantiation or
// aggregate: all of them, or none with a warning when a name is missing.
void Name_All(const std::vector<Element>& Associations, const std::vector<std::string>& Names,
              const std::string& Head, const std::string& Missing, Traverse_Control& Control) {
  std::vector<std::string> messages;
  for (const Element& association : Associations) {
    messages.push_back(Head + Repair_Contract::Text_Of(association) + ", line" + Line_Image(association));
  }
  for (std::size_t i = 0; i < Associations.size(); ++i) {
    if (i >= Names.size() || Names[i].empty()) {
      Repair_Contract::Leave_Unchanged(messages[i], Missing);
      return;
    }
  }
  Repair_Contract::Repair(messages, Control, [&] {
    Update_Groups::Register_Group([&] {
      for (std::size_t i = 0; i < Associations.size(); ++i) {
        const Asis::Span span = Asis_Text::Element_Span(Associations[i]);
        Object_Updates::Add_Text_Before(Names[i] + " => ", span.First_Line, span.First_Column, Current_Object(),
                                        Update_Settings());
      }
    });
  });
}

}  // namespace

void Name_Parameter_Associations(Element E, Traverse_Control& Control) {
  if (!Is_Named_Call(E) || Inside_Pragma_Or_Attribute(E)) return;
  std::vector<Element> positional;
  std::vector<std::string> names;
  for (const Element& association : Call_Associations(E)) {
    if (!Is_Positional_Parameter(association)) continue;
    positional.push_back(association);
    names.push_back(Formal_Name(association));
  }
  if (positional.empty()) return;
  bool known = true;
  for (const std::string& name : names) known = known && !name.empty();
  if (!known) {
    // Positional actuals come first: the one at position I is given for
    // the profile's formal I.
    const std::vector<std::string> profile = Access_Profile_Names(E);
    if (profile.size() >= names.size()) {
      names.assign(profile.begin(), profile.begin() + static_cast<std::ptrdiff_t>(names.size()));
    }
  } else {
    // The call's associations as they will read: the named ones as
    // written, the positional ones by their formals.
    std::vector<Element> all;
    std::vector<std::string> all_names;
    for (const Element& association : Call_Associations(E)) {
      const Element formal = Asis_Statements::Formal_Parameter(association);
      all.push_back(association);
      all_names.push_back(formal.Is_Nil() ? Formal_Name(association) : Repair_Contract::Text_Of(formal));
    }
    Element competitor;
    try {
      const Element callee = Callee_Of(E);
      if (!callee.Is_Nil()) competitor = Competitor(E, callee, all, all_names);
    } catch (const Asis::Asis_Error&) {
    }
    if (!competitor.Is_Nil()) {
      Repair_Contract::Leave_Unchanged(
          "Adding parameter association to " + Repair_Contract::Text_Of(positional.front()) + ", line" +
              Line_Image(positional.front()),
          "named associations would let the call also mean " + Decls::Names_Image(competitor) + ", line" +
              Line_Image(competitor) + " of " + Lrm_Utilities::Unit_Name(competitor));
      return;
    }
  }
  Name_All(positional, names, "Adding parameter association to ", "the formal of this actual is not known", Control);
}

void Name_Aggregate_Associations(Element E, Traverse_Control& Control) {
  if (!Is_Named_Aggregate_Kind(E)) return;
  std::vector<Element> positional;
  const std::vector<Element> components = Asis_Expressions::Components(E);
  for (const Element& association : components) {
    if (Asis_Elements::Element_Kind(association) == Element_Kinds::A_COMPONENT_ASSOCIATION &&
        Asis_Expressions::Component_Choices(association).empty()) {
      positional.push_back(association);
    }
  }
  if (positional.empty()) return;
  std::vector<std::string> names;
  try {
    names = Names_By_Position(E);
  } catch (const Asis::Asis_Error&) {
    return;
  } catch (const std::exception&) {
    return;
  }
  // Not a record or enumeration-indexed array aggregate.
  if (names.empty()) return;
  Name_All(positional, names, "Adding name associate to aggregate component ",
           "no name of a component or index value can be written for it here", Control);
}

void Name_Instance_Associations(Element E, Traverse_Control& Control) {
  switch (Asis_Declarations::Kind(E)) {
    case Declaration_Kinds::A_PACKAGE_INSTANTIATION:
    case Declaration_Kinds::A_PROCEDURE_INSTANTIATION:
    case Declaration_Kinds::A_FUNCTION_INSTANTIATION:
      break;
    default:
      return;
  }
  std::vector<Element> positional;
  std::vector<std::string> names;
  for (const Element& association : Asis_Declarations::Generic_Parameters(E)) {
    if (!Is_Positional_Parameter(association)) continue;
    positional.push_back(association);
    names.push_back(Formal_Name(association));
  }
  if (positional.empty()) return;
  // An actual of an overloaded formal subprogram stays positional (12.3(9)),
  // and so does every positional actual before it (positional associations
  // come first).
  std::size_t kept = 0;
  std::vector<bool> overloaded;
  for (std::size_t i = 0; i < positional.size(); ++i) {
    overloaded.push_back(Is_Overloaded_Formal(
        Normalized_Associations::Formal_Of_Actual(Asis_Statements::Actual_Parameter(positional[i]))));
    if (overloaded.back()) kept = i + 1;
  }
  for (std::size_t i = 0; i < kept; ++i) {
    Repair_Contract::Leave_Unchanged(
        "Adding name association to instantiation actual " + Repair_Contract::Text_Of(positional[i]) + ", line" +
            Line_Image(positional[i]),
        overloaded[i] ? "a named association is not allowed for an overloaded generic formal subprogram"
                      : "a later actual of an overloaded generic formal subprogram stays positional");
  }
  positional.erase(positional.begin(), positional.begin() + static_cast<std::ptrdiff_t>(kept));
  names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(kept));
  if (positional.empty()) return;
  Name_All(positional, names, "Adding name association to instantiation actual ",
           "the generic formal of this actual is not known", Control);
}

}  // namespace Check_And_Update
