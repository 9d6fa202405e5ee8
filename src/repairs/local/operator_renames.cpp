#include "repairs/local/operator_renames.h"

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_text.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/implicit_declarations.h"
#include "repair/check_and_update.h"
#include "repair/object_updates.h"
#include "repairs/local/known_types.h"
#include "repairs/local/repair_contract.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"

namespace Check_And_Update {
namespace {

using Asis::Element;
using Asis::Operator_Kinds;
namespace CU = Asis_Compilation_Units;

Element Unit_Declaration_Of(Element E) { return CU::Unit_Declaration(CU::Enclosing_Compilation_Unit(E)); }

// D is declared in the unit family of the call's operator Op: in Op's own
// unit, in the specification of a body, or in the parent of a subunit.
bool In_Unit_Family(Element Op, Element D) {
  Element U = Unit_Declaration_Of(Op);
  const Element T = Unit_Declaration_Of(D);
  while (!Asis_Elements::Is_Identical(U, T)) {
    const Asis::Compilation_Unit unit = CU::Enclosing_Compilation_Unit(U);
    if (CU::Is_Subunit(unit)) {
      U = CU::Unit_Declaration(CU::Subunit_Parent(unit));
    } else if (Asis_Declarations::Is_Spec(U)) {
      return false;
    } else {
      const Element specification = Decls::Specification_Of(U);
      if (specification.Is_Nil() || Asis_Elements::Is_Identical(specification, U)) return false;
      U = specification;
    }
    if (U.Is_Nil()) return false;
  }
  return true;
}

// The mixed-case expanded name of the type or subtype a subtype mark
// denotes; "" when it cannot be told.
std::string Type_Name(Element Mark) {
  const Element declaration = Known_Types::Declaration_Of_Mark(Mark);
  if (declaration.Is_Nil()) return "";
  return Lrm_Utilities::Expanded_Name(declaration, true, false, false);
}

// The nearest package declaration (not a generic one) around D.
std::string Package_Name(Element D) {
  for (Element outer = Asis_Elements::Enclosing_Element(D); !outer.Is_Nil();
       outer = Asis_Elements::Enclosing_Element(outer)) {
    if (Asis_Declarations::Kind(outer) == Asis::Declaration_Kinds::A_PACKAGE_DECLARATION) {
      return Lrm_Utilities::Expanded_Name(outer, true, false, false);
    }
  }
  return "";
}

// The renaming declaration of D for a call of Op (written Op_Text); "" when
// a type of its profile cannot be told.
std::string Renaming_Of(Element D, Operator_Kinds Kind, const std::string& Op_Text) {
  const std::vector<Element> parameters = Asis_Declarations::Parameters(D);
  if (parameters.empty()) return "";
  const std::string T = Type_Name(Asis_Declarations::Type_Mark(parameters.front()));
  const std::string T2 = Type_Name(Asis_Declarations::Type_Mark(parameters.back()));
  const std::string R = Type_Name(Asis_Declarations::Return_Type(D));
  if (T.empty() || T2.empty() || R.empty()) return "";
  const std::string Pkg = Package_Name(D);
  const std::string renamed = (Pkg.empty() ? "" : Pkg + ".");
  const std::string Q = "\"";
  const bool unary = parameters.size() == 1 && Asis_Declarations::Names(parameters.front()).size() == 1;
  switch (Kind) {
    case Operator_Kinds::AN_EQUAL_OPERATOR:
    case Operator_Kinds::A_NOT_EQUAL_OPERATOR:
      return "function " + Q + "=" + Q + " (Left : in " + T + ";Right : in " + T2 + ") return Boolean renames " +
             renamed + Q + "=" + Q + ";";
    case Operator_Kinds::A_LESS_THAN_OPERATOR:
    case Operator_Kinds::A_LESS_THAN_OR_EQUAL_OPERATOR:
    case Operator_Kinds::A_GREATER_THAN_OPERATOR:
    case Operator_Kinds::A_GREATER_THAN_OR_EQUAL_OPERATOR:
      return "function " + Q + Op_Text + Q + "(Left : in " + T + ";Right : in " + T2 + ") return Boolean renames " +
             renamed + Q + Op_Text + Q + ";";
    case Operator_Kinds::A_NOT_OPERATOR:
      return "function " + Q + Op_Text + Q + "(Right : in " + T + ") return " + R + " renames " + renamed + Q +
             Op_Text + Q + ";";
    default:
      if (unary) {
        return "function " + Q + Op_Text + Q + "(Left : in " + T + ") return " + R + " renames " + renamed + Q +
               Op_Text + Q + ";";
      }
      return "function " + Q + Op_Text + Q + "(Left : in " + T + ";Right : in " + T2 + ") return " + R +
             " renames " + renamed + Q + Op_Text + Q + ";";
  }
}

}  // namespace

void Add_Operator_Renames(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (Asis_Expressions::Kind(E) != Asis::Expression_Kinds::A_FUNCTION_CALL) return;
  if (Insertion_Item().Is_Nil()) return;
  if (Asis_Expressions::Is_Prefix_Call(E)) return;
  const Element Op = Asis_Expressions::Prefix(E);
  if (Asis_Expressions::Kind(Op) != Asis::Expression_Kinds::AN_OPERATOR_SYMBOL) return;
  const Operator_Kinds kind = Asis_Expressions::Operator_Kind(Op);
  if (kind == Operator_Kinds::NOT_AN_OPERATOR) return;
  const Element definition = Asis_Expressions::Corresponding_Name_Definition(Op);
  if (definition.Is_Nil()) return;
  // A predefined operator needs no renaming; an inherited one is renamed
  // as the explicit operator it was inherited from.
  const bool inherited = Asis_Elements::Is_Part_Of_Inherited(definition);
  if (!inherited && Asis_Elements::Is_Part_Of_Implicit(definition)) return;
  const Element D = inherited ? Implicit_Declarations::Inherited_From(Decls::Enclosing_Declaration(definition))
                              : Decls::Enclosing_Declaration(definition);
  if (D.Is_Nil()) return;
  if (In_Unit_Family(Op, D)) return;
  if (Lrm_Utilities::In_Same_Compilation_Unit(D, E)) return;
  // Recorded here, before the test of Standard and before any update, so
  // that each operator is treated once per run.
  if (Operator_Map::Find(D)) return;
  if (Is_In_Standard(D)) return;

  const std::string op_text = Repair_Contract::Text_Of(Op);
  // A profile whose types cannot be told gets no renaming rather than a
  // wrong one.
  const std::string renaming = Renaming_Of(D, kind, op_text);
  if (renaming.empty()) return;
  Repair_Contract::Repair("Adding rename for operator " + op_text + ", line" + Line_Image(E), Control, [&] {
    Object_Updates::Add_Line_Before(renaming + "\n", Insertion_Span().First_Line - Leading_Line_Count(),
                                    Current_Object(), Update_Settings());
  });
}

}  // namespace Check_And_Update
