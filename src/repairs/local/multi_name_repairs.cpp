#include "repairs/local/multi_name_repairs.h"

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_text.h"
#include "program_model/ada_program.h"
#include "program_model/element_kind_images.h"
#include "program_model/unit_kinds.h"
#include "repairs/local/repair_contract.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Check_And_Update {
namespace {

using Asis::Declaration_Kinds;
using Asis::Element;
using Asis::Mode_Kinds;
using Asis::Traverse_Control;
using Repair_Contract::Text_Of;

// The mode of a parameter or generic formal object as written before its
// subtype; an access parameter's "access" is part of its subtype's text.
std::string Mode_Text(Element D) {
  const Mode_Kinds mode = Asis_Declarations::Parameter_Kind(D);
  return mode == Mode_Kinds::AN_ACCESS_MODE ? "" : Repair_Contract::Mode_Text(mode);
}

// " := " and the initial value, when the declaration has one.
std::string Default_Text(Element D) {
  return Asis_Declarations::Is_Initialized(D) ? " := " + Text_Of(Asis_Declarations::Initial_Value(D)) : "";
}

// "aliased " for an aliased object or component.
std::string Aliased_Text(Element D) {
  const Element component = Asis::Child(D, Asis::Syntax::Role::COMPONENT_DEFINITION);
  const bool aliased = Asis::Has_Flag(D, Asis::Syntax::HAS_ALIASED) ||
                       (!component.Is_Nil() && Asis::Has_Flag(component, Asis::Syntax::HAS_ALIASED));
  return aliased ? "aliased " : "";
}

// The subtype of a parameter, discriminant or generic formal object: its
// subtype mark, or the whole access definition of an access parameter or
// discriminant.
std::string Subtype_Text(Element D) {
  const Element definition = Asis_Declarations::Object_Declaration_Definition(D);
  if (Asis_Elements::Element_Kind(definition) != Asis::Element_Kinds::AN_EXPRESSION) return Text_Of(definition);
  return Text_Of(Asis_Declarations::Type_Mark(D));
}

// The declaration of Name alone, as a declaration of D's kind. Parameter and
// discriminant specifications are written without their separator: the
// pieces of one specification are joined by ";" and the separator that
// followed the specification stays in the source.
std::string Piece(Element D, Declaration_Kinds Kind, const std::string& Name) {
  switch (Kind) {
    case Declaration_Kinds::A_VARIABLE_DECLARATION:
    case Declaration_Kinds::A_COMPONENT_DECLARATION:
      return Name + " : " + Aliased_Text(D) + Text_Of(Asis_Declarations::Object_Declaration_Definition(D)) +
             Default_Text(D) + ";";
    case Declaration_Kinds::A_CONSTANT_DECLARATION:
      return Name + " : " + Aliased_Text(D) + "constant " +
             Text_Of(Asis_Declarations::Object_Declaration_Definition(D)) + Default_Text(D) + ";";
    case Declaration_Kinds::A_DEFERRED_CONSTANT_DECLARATION:
      return Name + " : " + Aliased_Text(D) + "constant " + Text_Of(Asis_Declarations::Type_Mark(D)) + ";";
    case Declaration_Kinds::AN_INTEGER_NUMBER_DECLARATION:
    case Declaration_Kinds::A_REAL_NUMBER_DECLARATION:
      return Name + " : constant := " + Text_Of(Asis_Declarations::Initial_Value(D)) + ";";
    case Declaration_Kinds::A_GENERIC_FORMAL_OBJECT_DECLARATION:
      return Name + " : " + Mode_Text(D) + Subtype_Text(D) + Default_Text(D) +
             ";";
    case Declaration_Kinds::A_DISCRIMINANT_SPECIFICATION:
      return Name + " : " + Subtype_Text(D) + Default_Text(D);
    case Declaration_Kinds::A_PARAMETER_SPECIFICATION:
      return Name + " : " + Mode_Text(D) + Subtype_Text(D) + Default_Text(D);
    case Declaration_Kinds::AN_EXCEPTION_DECLARATION:
      return Name + " : exception;";
    default:
      return "";
  }
}

// The kinds of declaration that Piece writes one name at a time.
bool Is_Expandable(Declaration_Kinds Kind) {
  switch (Kind) {
    case Declaration_Kinds::A_VARIABLE_DECLARATION:
    case Declaration_Kinds::A_COMPONENT_DECLARATION:
    case Declaration_Kinds::A_CONSTANT_DECLARATION:
    case Declaration_Kinds::A_DEFERRED_CONSTANT_DECLARATION:
    case Declaration_Kinds::AN_INTEGER_NUMBER_DECLARATION:
    case Declaration_Kinds::A_REAL_NUMBER_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_OBJECT_DECLARATION:
    case Declaration_Kinds::A_DISCRIMINANT_SPECIFICATION:
    case Declaration_Kinds::A_PARAMETER_SPECIFICATION:
    case Declaration_Kinds::AN_EXCEPTION_DECLARATION:
      return true;
    default:
      return false;
  }
}

bool Is_Specification(Declaration_Kinds Kind) {
  return Kind == Declaration_Kinds::A_DISCRIMINANT_SPECIFICATION ||
         Kind == Declaration_Kinds::A_PARAMETER_SPECIFICATION;
}

}  // namespace

void Expand_Multi_Name_Declarations(Element E, Traverse_Control& Control) {
  Control = Traverse_Control::CONTINUE;
  if (Ada_Program::Major_Element_Kind(E) != Ada_Program::Major_Element_Kinds::A_DECLARATION) return;
  const std::vector<Element> names = Asis_Declarations::Names(E);
  if (names.size() <= 1) return;
  const Declaration_Kinds kind = Asis_Declarations::Kind(E);
  if (!Is_Expandable(kind)) return;
  const std::string message = std::string(Element_Kind_Images::Short_Kind_Name(kind)) +
                              " declaration with multiple names, line" + Line_Image(E);
  Repair_Contract::Repair(message, Control, [&] {
    std::string text;
    for (const Element& name : names) {
      if (!text.empty() && Is_Specification(kind)) text += ";";
      text += Piece(E, kind, Asis_Expressions::Name(name));
    }
    Repair_Contract::Replace(E, text);
  });
}

void Expand_Multi_Name_Withs(Element E, Traverse_Control& Control) {
  Control = Traverse_Control::CONTINUE;
  if (Ada_Program::Major_Element_Kind(E) != Ada_Program::Major_Element_Kinds::A_CONTEXT_CLAUSE) return;
  const Unit_Kinds::Context_Clause_Kinds kind = Unit_Kinds::Context_Clause_Kind(E);
  if (kind == Unit_Kinds::Context_Clause_Kinds::NOT_A_CONTEXT_CLAUSE) return;
  const std::vector<Element> names = Unit_Kinds::Clause_Names(E);
  if (names.size() <= 1) return;
  const std::string head(Element_Kind_Images::Context_Clause_Image(kind));
  Repair_Contract::Repair(head + " with multiple names, line" + Line_Image(E), Control, [&] {
    std::string text;
    for (const Element& name : names) text += head + " " + Text_Of(name) + ";";
    Repair_Contract::Replace(E, text);
  });
}

void Reorder_Aggregate_Associations(Element, Traverse_Control& Control) { Control = Traverse_Control::CONTINUE; }

}  // namespace Check_And_Update
