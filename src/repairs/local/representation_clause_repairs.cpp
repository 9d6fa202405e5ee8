#include "repairs/local/representation_clause_repairs.h"

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_representation_clauses.h"
#include "asis/asis_text.h"
#include "asis/semantic/semantic_queries.h"
#include "program_model/compiled_constructs.h"
#include "repairs/local/repair_contract.h"
#include "semantics/decls.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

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

// A position of a unit's text, compared line first.
bool Is_Before(int Line, int Column, int Other_Line, int Other_Column) {
  return Line < Other_Line || (Line == Other_Line && Column < Other_Column);
}

// The first name inside the clause that denotes a declaration of its unit
// coming after Target's end: the clause cannot move up next to Target,
// since the name would be used before its declaration (a stream attribute's
// subprogram, a pool object, a constant of a size expression). Nil_Element
// when there is none.
Element Name_Declared_After(Element Clause, Element Target) {
  const Asis::Span target = Asis_Text::Element_Span(Target);
  std::vector<Element> pending = Asis::Children(Clause);
  while (!pending.empty()) {
    const Element e = pending.back();
    pending.pop_back();
    for (const Element child : Asis::Children(e)) pending.push_back(child);
    if (Asis_Elements::Element_Kind(e) != Asis::Element_Kinds::AN_EXPRESSION) continue;
    const Asis::Expression_Kinds kind = Asis_Expressions::Kind(e);
    if (kind != Asis::Expression_Kinds::A_SIMPLE_NAME && kind != Asis::Expression_Kinds::AN_OPERATOR_SYMBOL &&
        kind != Asis::Expression_Kinds::AN_ENUMERATION_LITERAL) {
      continue;
    }
    const Element definition = Asis_Expressions::Corresponding_Name_Definition(e);
    if (definition.Is_Nil() || definition.unit != Clause.unit) continue;
    const Asis::Span span = Asis_Text::Element_Span(definition);
    if (Is_Before(target.Last_Line, target.Last_Column, span.First_Line, span.First_Column)) return e;
  }
  return Asis::Nil_Element;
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

  const std::string message =
      "Moving representation clause immediately after type declaration, line" + Line_Image(E);
  const Element used = Name_Declared_After(E, declaration);
  if (!used.Is_Nil()) {
    Repair_Contract::Leave_Unchanged(message, std::string(Asis::Name_Image(used)) + " is declared after the type");
    return;
  }
  // The comment lines right above the clause go with it, unless the
  // clause shares its first line with what comes before it: then only the
  // clause goes, from its own column.
  std::string comments;
  int comment_lines = 0;
  const bool shares_first_line = !Repair_Contract::Starts_Its_Line(E);
  if (!shares_first_line) Element_Source_Lines(E, comments, comment_lines);
  Repair_Contract::Repair(message, Control, [&] {
    const Asis::Span clause = Asis_Text::Element_Span(E);
    const Asis::Span target = Asis_Text::Element_Span(declaration);
    Object_Updates::Add_Replace_Text("", clause.First_Line - comment_lines, shares_first_line ? clause.First_Column : 1,
                                     clause.Last_Line, clause.Last_Column, Current_Object(), Update_Settings());
    std::string text = Repair_Contract::Text_As_Written(E);
    if (shares_first_line) {
      // Written at the type's column rather than at the column it had after
      // what shared its line.
      text = std::string(static_cast<std::size_t>(target.First_Column - 1), ' ') +
             text.substr(static_cast<std::size_t>(clause.First_Column - 1));
    }
    text = comments + text;
    if (!Repair_Contract::Ends_Its_Line(declaration)) {
      // What follows the declaration on its last line may freeze the type:
      // the clause goes right after the declaration, that rest after it.
      Object_Updates::Add_Text_After("\n" + text.substr(0, text.size() - 1), target.Last_Line,
                                     target.Last_Column + 1, Current_Object(), Update_Settings());
    } else {
      Object_Updates::Add_Line_Before(text, target.Last_Line + 1, Current_Object(), Update_Settings());
    }
  });
}

}  // namespace Check_And_Update
