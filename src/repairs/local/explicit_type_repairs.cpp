#include "repairs/local/explicit_type_repairs.h"

#include <optional>
#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_text.h"
#include "asis/asis_type_definitions.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/type_queries.h"
#include "asis/types/universal_types.h"
#include "repairs/local/place_names.h"
#include "repairs/local/repair_contract.h"
#include "semantics/bounds_utilities.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Check_And_Update {
namespace {

using Asis::Element;
using Asis::Type_Definition_Kinds;

// Inserts Text before the declaration E: as a line of its own when E
// starts its line, else right before E on E's line, so that the text never
// lands before the header or an earlier declaration that shares E's line.
void Add_Before(const std::string& Text, Element E) {
  const Asis::Span span = Asis_Text::Element_Span(E);
  if (!Repair_Contract::Starts_Its_Line(E)) {
    Object_Updates::Add_Text_Before(Text + " ", span.First_Line, span.First_Column, Current_Object(),
                                    Update_Settings());
    return;
  }
  Object_Updates::Add_Line_Before(Text, span.First_Line, Current_Object(), Update_Settings());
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

// The first subtype of the index type of Range: the subtype whose name the
// new index subtype is declared with. Two universal integer bounds make an
// index of Integer. Nil_Element when it cannot be told.
Element Index_First_Subtype(Element Range) {
  const Element type = Range_Type(Range);
  if (type.Is_Nil()) return Asis::Nil_Element;
  if (Universal_Types::Is_Universal(type)) {
    if (Universal_Types::Which(type) != Universal_Types::Universal::INTEGER) return Asis::Nil_Element;
    const Element integer = Lrm_Utilities::Standard_Integer_Definition();
    return integer.Is_Nil() ? Asis::Nil_Element : Asis_Elements::Enclosing_Element(integer);
  }
  return Asis_Declarations::Corresponding_First_Subtype(Decls::Enclosing_Declaration(type));
}

// A range of the index type lies in its first subtype: always for the
// types whose first subtype is their whole base range (an enumeration or
// modular type declared with its values, a type of Standard), otherwise
// when the bounds are static and inside the first subtype's, or the range
// is null. Declaring the index subtype with the first subtype's name adds
// that check.
bool Lies_In_First_Subtype(Element Range, Element First_Subtype) {
  if (Is_In_Standard(First_Subtype)) return true;
  const Element definition = Asis_Declarations::Type_Declaration_Definition(First_Subtype);
  const Type_Definition_Kinds kind = Asis_Type_Definitions::Kind(definition);
  if (kind == Type_Definition_Kinds::AN_ENUMERATION_TYPE_DEFINITION ||
      kind == Type_Definition_Kinds::A_MODULAR_TYPE_DEFINITION) {
    return true;
  }
  try {
    const auto [low, high] = Bounds_Utilities::Range_Bounds(Range);
    if (low > high) return true;
    const auto [first, last] = Bounds_Utilities::Integer_Type_Bounds(definition);
    return first <= low && high <= last;
  } catch (const std::exception&) {
    return false;
  }
}

// The index subtype declaration for Range, named Name, or why there is
// none ("" when the range's type cannot be told: the range is passed over).
struct Index_Subtype {
  std::string Declaration;
  std::string Refusal;
};

Index_Subtype Index_Declaration(const std::string& Name, Element Range, const Place_Names::Place& Place) {
  const Element first_subtype = Index_First_Subtype(Range);
  if (first_subtype.Is_Nil()) return {};
  const std::string range_text = Repair_Contract::Text_Of(Range);
  if (!Lies_In_First_Subtype(Range, first_subtype)) {
    return {"", "the range " + range_text + " may lie outside its type's first subtype"};
  }
  const auto names = Asis_Declarations::Names(first_subtype);
  const std::optional<std::string> mark =
      names.size() == 1 ? Place.Name_Of(names.front(), Place_Names::Preference::EXPANDED_FIRST) : std::nullopt;
  if (!mark) return {"", "the type of " + range_text + " cannot be named at this place"};
  if (!Place.Is_Free(Name)) return {"", Name + " is declared already"};
  return {"subtype " + Name + " is " + *mark + " range " + range_text + ";", ""};
}

}  // namespace

void Make_Anonymous_Array_Types_Explicit(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (Asis_Type_Definitions::Kind(E) != Type_Definition_Kinds::AN_ARRAY_TYPE_DEFINITION) return;
  const Element O = Asis_Elements::Enclosing_Element(E);
  if (Asis_Declarations::Kind(O) != Asis::Declaration_Kinds::A_VARIABLE_DECLARATION) return;

  const std::string N = Trimmed_Image(++Repair_Contract::Explicit_Array_Counter());
  const std::string message = "array type decl is anonymouns in " + Decls::Names_Image(O) + ", line" + Line_Image(E);
  // The name is looked at after the message is reported: a name in use
  // leaves the declaration unchanged, with a warning after the message.
  Repair_Contract::Repair(
      message, Control,
      [&] {
        if (!Place_Names::Place(O).Is_Free("Explicit_Array_" + N)) {
          Repair_Contract::Leave_Unchanged(message, "Explicit_Array_" + N + " is declared already");
          return;
        }
        Repair_Contract::Replace(E, "Explicit_Array_" + N);
        Add_Before("type Explicit_Array_" + N + " is " + Repair_Contract::Text_Of(E) + ";", O);
      },
      {.Register_Under_Effort_Only = true});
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
  // The message is reported once; each index subtype is registered on its
  // own, so that a refused one leaves the others to be made.
  if (!Repair_Contract::Repair(message, Control, [] {})) return;
  const Place_Names::Place place(E);
  for (std::size_t k = 0; k < ranges.size(); ++k) {
    const Element range = ranges[k];
    if (!Is_Simple_Range(range)) continue;
    const std::string name = T + "_Index_" + Trimmed_Image(static_cast<long long>(k + 1));
    const Index_Subtype index = Index_Declaration(name, range, place);
    if (!index.Refusal.empty()) Repair_Contract::Leave_Unchanged(message, index.Refusal);
    if (index.Declaration.empty()) continue;
    Repair_Contract::Repair(
        message, Control,
        [&] {
          Add_Before(index.Declaration, E);
          Repair_Contract::Replace(range, name);
        },
        {.Report = false});
  }
}

}  // namespace Check_And_Update
