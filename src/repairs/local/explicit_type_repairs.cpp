#include "repairs/local/explicit_type_repairs.h"

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_text.h"
#include "asis/asis_type_definitions.h"
#include "asis/types/type_queries.h"
#include "asis/types/universal_types.h"
#include "repair/check_and_update.h"
#include "repair/object_updates.h"
#include "repairs/local/repair_contract.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"

namespace Check_And_Update {
namespace {

using Asis::Element;
using Asis::Type_Definition_Kinds;

const char* const kConflict = ". Update conflicts with other updates";

void Replace_Span(const std::string& Text, Element E) {
  const Asis::Span span = Asis_Text::Element_Span(E);
  Object_Updates::Add_Replace_Text(Text, span.First_Line, span.First_Column, span.Last_Line, span.Last_Column,
                                   Current_Object(), Update_Settings());
}

void Add_Line_Before(const std::string& Text, Element E) {
  Object_Updates::Add_Line_Before(Text, Asis_Text::Element_Span(E).First_Line, Current_Object(), Update_Settings());
}

bool Is_Simple_Range(Element Range) {
  return Asis_Type_Definitions::Discrete_Range_Kind(Range) == Asis::Discrete_Range_Kinds::A_SIMPLE_RANGE;
}

bool Has_Static_Bounds(Element Range) {
  return Asis_Expressions::Is_Static(Asis_Type_Definitions::Lower_Bound(Range)) &&
         Asis_Expressions::Is_Static(Asis_Type_Definitions::Upper_Bound(Range));
}

// The declaration of the type of a simple range: the type of a bound that is
// not universal; for two universal bounds the universal type itself.
Element Range_Type(Element Range) {
  Element universal;
  for (const Element bound : {Asis_Type_Definitions::Lower_Bound(Range), Asis_Type_Definitions::Upper_Bound(Range)}) {
    const Element type = Asis_Expressions::Corresponding_Expression_Type(bound);
    if (type.Is_Nil()) continue;
    if (!Universal_Types::Is_Universal(type)) return type;
    universal = type;
  }
  return universal;
}

// The index type or subtype declaration for Range, named Name; "" when the
// range's type cannot be told or a new integer type would need bounds that
// are not static.
std::string Index_Declaration(const std::string& Name, Element Range) {
  const Element type = Range_Type(Range);
  if (type.Is_Nil()) return "";
  const std::string range_text = Repair_Contract::Text_Of(Range);
  const bool integer_of_standard =
      Universal_Types::Is_Universal(type)
          ? Universal_Types::Which(type) == Universal_Types::Universal::INTEGER
          : Is_In_Standard(type) && Asis_Type_Definitions::Kind(Asis_Type_Definitions::Ground_Type(type)) ==
                                        Type_Definition_Kinds::AN_INTEGER_TYPE_DEFINITION;
  if (integer_of_standard) {
    // A new integer type: its range must be static.
    if (!Has_Static_Bounds(Range)) return "";
    return "type " + Name + " is range " + range_text + ";";
  }
  if (Universal_Types::Is_Universal(type)) return "";
  const Element declaration = Decls::Enclosing_Declaration(type);
  return "subtype " + Name + " is " + Lrm_Utilities::Expanded_Name(declaration, true, false, false) + " range " +
         range_text + ";";
}

}  // namespace

void Make_Anonymous_Array_Types_Explicit(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (Asis_Type_Definitions::Kind(E) != Type_Definition_Kinds::AN_ARRAY_TYPE_DEFINITION) return;
  const Element O = Asis_Elements::Enclosing_Element(E);
  if (Asis_Declarations::Kind(O) != Asis::Declaration_Kinds::A_VARIABLE_DECLARATION) return;

  const std::string N = Trimmed_Image(++Repair_Contract::Explicit_Array_Counter());
  const std::string message = "array type decl is anonymouns in " + Decls::Names_Image(O) + ", line" + Line_Image(E);
  Set_Unit_Needs_Repair();
  if (Effort_Only() || Announce_Updates()) Report_Repair(message);
  // Registered under Effort_Only as well: no update is applied then, but the
  // registrations still take their place against later overlapping ones.
  try {
    Replace_Span("Explicit_Array_" + N, E);
    Add_Line_Before("type Explicit_Array_" + N + " is " + Repair_Contract::Text_Of(E) + ";", O);
  } catch (const Object_Updates::Overlapping_Updates&) {
    Report_Conflict(message + kConflict);
    Control = Asis::Traverse_Control::ABANDON_CHILDREN;
  }
}

void Add_Explicit_Index_Types(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (Asis_Declarations::Kind(E) != Asis::Declaration_Kinds::A_FULL_TYPE_DECLARATION) return;
  const Element definition = Asis_Declarations::Type_Declaration_Definition(E);
  if (Asis_Type_Definitions::Kind(definition) != Type_Definition_Kinds::AN_ARRAY_TYPE_DEFINITION ||
      !Asis_Type_Definitions::Is_Constrained_Array(definition)) {
    return;
  }
  const std::vector<Element> ranges = Asis_Type_Definitions::Discrete_Ranges(definition);
  bool found = false;
  for (const Element range : ranges) found = found || (Is_Simple_Range(range) && Has_Static_Bounds(range));
  if (!found) return;

  const std::string T = Decls::Names_Image(E);
  const std::string message =
      "Index constraints in array type decl " + T + " are not explicit, line" + Line_Image(E);
  Set_Unit_Needs_Repair();
  if (Effort_Only()) {
    Report_Repair(message);
    return;
  }
  if (Announce_Updates()) Report_Repair(message);
  for (std::size_t k = 0; k < ranges.size(); ++k) {
    const Element range = ranges[k];
    if (!Is_Simple_Range(range)) continue;
    const std::string name = T + "_Index_" + Trimmed_Image(static_cast<long long>(k + 1));
    const std::string declaration = Index_Declaration(name, range);
    if (declaration.empty()) continue;
    try {
      Add_Line_Before(declaration, E);
      Replace_Span(name, range);
    } catch (const Object_Updates::Overlapping_Updates&) {
      Report_Conflict(message + kConflict);
      Control = Asis::Traverse_Control::ABANDON_CHILDREN;
    }
  }
}

}  // namespace Check_And_Update
