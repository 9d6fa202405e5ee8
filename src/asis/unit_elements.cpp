/*
 * Finds the top elements of a unit's tree by the role of the children of No_Node, the tree's
 * roots, and answers in the order the tree lists them. The two list queries share one filter over
 * those children, while the unit declaration has a loop of its own that stops at the first match.
 * Referenced_Uses starts from a clause instead of a unit, and checks the clause's kind before it
 * reads the names below it.
 */
#include "asis/unit_elements.h"

#include "asis/query_support.h"

namespace Unit_Elements {

namespace {

using Asis::Syntax::No_Node;
using Asis::Syntax::Role;

std::vector<Element> Root_Children(const Asis::Syntax::Tree& unit, Role role, bool include_pragmas) {
  std::vector<Element> result;
  // A tree without nodes answers with an empty list before its children are asked for.
  if (unit.nodes.empty()) return result;
  for (std::uint32_t c : unit.children(No_Node)) {
    if (unit.nodes[c].role != role) continue;
    const Element e{&unit, c};
    if (!include_pragmas && Asis_Elements::Element_Kind(e) == Asis::Element_Kinds::A_PRAGMA) continue;
    result.push_back(e);
  }
  return result;
}

}  // namespace

Element Unit_Declaration(const Asis::Syntax::Tree& unit) {
  // Asked for nearly every element a repair looks at: the first such child
  // is found without a list of them.
  if (unit.nodes.empty()) return Asis::Nil_Element;
  for (std::uint32_t c : unit.children(No_Node)) {
    if (unit.nodes[c].role == Role::UNIT_DECLARATION) return Element{&unit, c};
  }
  return Asis::Nil_Element;
}

std::vector<Element> Context_Clause_Elements(const Asis::Syntax::Tree& unit, bool include_pragmas) {
  return Root_Children(unit, Role::CONTEXT_ITEM, include_pragmas);
}

std::vector<Element> Compilation_Pragmas(const Asis::Syntax::Tree& unit) {
  return Root_Children(unit, Role::COMPILATION_PRAGMA, true);
}

std::vector<Element> Referenced_Uses(Element clause) {
  using E = Asis::Element_Kinds;
  const E kind = Asis_Elements::Element_Kind(clause);
  Query_Support::Require(kind == E::A_WITH_CLAUSE || kind == E::A_PRIVATE_WITH_CLAUSE ||
                             kind == E::A_LIMITED_WITH_CLAUSE || kind == E::A_LIMITED_PRIVATE_WITH_CLAUSE ||
                             kind == E::A_USE_PACKAGE_CLAUSE || kind == E::A_USE_TYPE_CLAUSE ||
                             kind == E::A_USE_ALL_TYPE_CLAUSE,
                         "Asis_Compilation_Units.Referenced_Uses");
  return Query_Support::Children(clause, Role::CLAUSE_NAME);
}

}  // namespace Unit_Elements
