#include "repairs/local/representation_clause_repairs.h"

#include <string>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_representation_clauses.h"
#include "asis/asis_text.h"
#include "asis/semantic/semantic_queries.h"
#include "program_model/compiled_constructs.h"
#include "repair/check_and_update.h"
#include "repair/object_updates.h"
#include "repairs/local/repair_contract.h"
#include "semantics/decls.h"

namespace Check_And_Update {
namespace {

using Asis::Declaration_Kinds;
using Asis::Element;
using Asis::Representation_Clause_Kinds;

bool Is_Movable_Clause(Element E) {
  if (Asis_Elements::Element_Kind(E) != Asis::Element_Kinds::A_REPRESENTATION_CLAUSE) return false;
  switch (Asis_Representation_Clauses::Kind(E)) {
    case Representation_Clause_Kinds::AN_ATTRIBUTE_CLAUSE:
    case Representation_Clause_Kinds::AN_ENUMERATION_REPRESENTATION_CLAUSE:
    case Representation_Clause_Kinds::A_RECORD_REPRESENTATION_CLAUSE:
      return true;
    default:
      return false;
  }
}

// The declaration a clause must follow: the full view of a private or
// incomplete type, since a representation clause may not come before it.
Element Declaration_To_Follow(Element Clause) {
  const Element declaration = Decls::Enclosing_Declaration(Compiled_Constructs::Representation_Value(Clause));
  if (declaration.Is_Nil()) return declaration;
  switch (Asis_Declarations::Kind(declaration)) {
    case Declaration_Kinds::A_PRIVATE_TYPE_DECLARATION:
    case Declaration_Kinds::AN_INCOMPLETE_TYPE_DECLARATION: {
      const Element full = Asis_Declarations::Corresponding_Type_Declaration(declaration);
      return full.Is_Nil() ? declaration : full;
    }
    default:
      return declaration;
  }
}

// The clause follows D in its list, with only such clauses between them.
bool Is_In_Place(Element Clause, Element D) {
  bool passed = false;
  for (const Element& item : Enclosing_Item_Sequence(Clause)) {
    if (Asis_Elements::Is_Identical(item, Clause)) return passed;
    if (Asis_Elements::Is_Identical(item, D)) {
      passed = true;
    } else if (passed && !Is_Movable_Clause(item)) {
      passed = false;
    }
  }
  return false;
}

}  // namespace

std::vector<Element> Enclosing_Item_Sequence(Element E) {
  if (E.Is_Nil()) return {};
  const Asis::Syntax::Node& node = E.unit->nodes[E.node];
  return Asis::Children(Element{E.unit, node.parent}, node.role);
}

void Move_Representation_Clauses(Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  if (!Is_Movable_Clause(E)) return;
  const Element declaration = Declaration_To_Follow(E);
  if (declaration.Is_Nil() || Is_In_Place(E, declaration)) return;

  std::string comments;
  int comment_lines = 0;
  Element_Source_Lines(E, comments, comment_lines);
  Repair_Contract::Repair(
      "Moving representation clause immediately after type declaration, line" + Line_Image(E), Control, [&] {
        const Asis::Span clause = Asis_Text::Element_Span(E);
        const Asis::Span target = Asis_Text::Element_Span(declaration);
        Object_Updates::Add_Replace_Text("", clause.First_Line - comment_lines, 1, clause.Last_Line,
                                         clause.Last_Column, Current_Object(), Update_Settings());
        Object_Updates::Add_Line_Before(comments + Repair_Contract::Text_As_Written(E), target.Last_Line + 1,
                                        Current_Object(), Update_Settings());
      });
}

}  // namespace Check_And_Update
