/*
 * Answers questions about a unit's context by asking the element and library queries and mapping
 * their answers. Context clauses are sorted by element kind alone, while the names a clause lists
 * are looked up differently inside a declaration or statement than elsewhere. Nothing is stored
 * between calls.
 */
#include "program_model/unit_kinds.h"

#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/unit_elements.h"
#include "program_model/ada_program.h"
#include "support/string_utilities.h"

namespace Unit_Kinds {

using Asis::Element_Kinds;

std::string_view Image(Context_Clause_Kinds Kind) {
  switch (Kind) {
    case Context_Clause_Kinds::A_WITH_CLAUSE: return "A_WITH_CLAUSE";
    case Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE: return "A_USE_PACKAGE_CLAUSE";
    case Context_Clause_Kinds::A_USE_TYPE_CLAUSE: return "A_USE_TYPE_CLAUSE";
    case Context_Clause_Kinds::NOT_A_CONTEXT_CLAUSE: return "NOT_A_CONTEXT_CLAUSE";
  }
  // Reached only by a value outside the enumeration; with no default above, a compiler can warn
  // when a new kind lacks its case.
  return "";
}

Context_Clause_Kinds Context_Clause_Kind(Element E) {
  switch (Asis_Elements::Element_Kind(E)) {
    case Element_Kinds::A_WITH_CLAUSE: return Context_Clause_Kinds::A_WITH_CLAUSE;
    case Element_Kinds::A_USE_PACKAGE_CLAUSE: return Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE;
    case Element_Kinds::A_USE_TYPE_CLAUSE: return Context_Clause_Kinds::A_USE_TYPE_CLAUSE;
    default: return Context_Clause_Kinds::NOT_A_CONTEXT_CLAUSE;
  }
}

std::vector<Element> Clause_Names(Element E) {
  // The same kind of clause can stand in a context or inside a body, so the enclosing major
  // element, not E's own kind, picks the query.
  const Element around = Ada_Program::Enclosing_Major_Element(E);
  switch (Ada_Program::Major_Element_Kind(around)) {
    case Ada_Program::Major_Element_Kinds::A_DECLARATION:
    case Ada_Program::Major_Element_Kinds::A_STATEMENT:
      return Asis_Expressions::Named_Uses(E);
    default:
      return Unit_Elements::Referenced_Uses(E);
  }
}

bool Is_Main_Program(const Asis::Syntax::Tree& Unit) {
  for (const Element& pragma : Unit_Elements::Compilation_Pragmas(Unit)) {
    if (String_Utilities::Equal(Asis_Elements::Name(pragma), "main", false)) return true;
  }
  return false;
}

Element Body_Stub_Of(Asis::Compilation_Unit Unit) {
  return Asis_Declarations::Corresponding_Body_Stub(Asis_Compilation_Units::Unit_Declaration(Unit));
}

bool Is_Main_Program(Asis::Compilation_Unit Unit) { return Is_Main_Program(Asis_Compilation_Units::Tree_Of(Unit)); }

}  // namespace Unit_Kinds
