/*
 * Answers structural queries on representation clauses and component clauses by mapping the node
 * to a kind, checking that kind, and then fetching the child stored under a fixed role. The check
 * passes the query's qualified name along, so a failure can be tied to the query that refused the
 * element. Several clause kinds share a role, REPRESENTED_ENTITY above all, so the kind check and
 * not the role keeps a query to its own sort of clause.
 */
#include "asis/asis_representation_clauses.h"

#include "asis/asis_expressions.h"
#include "asis/query_support.h"

namespace Asis_Representation_Clauses {

namespace {

using Asis::Syntax::Role;
using R = Asis::Representation_Clause_Kinds;
using Query_Support::Require;

void Require_Kind(Element clause, R kind, const char* query) { Require(Kind(clause) == kind, query); }

// A component clause is recognised by its element kind, because it is a part of a record
// representation clause and not a clause kind tested through Kind.
void Require_Component_Clause(Element clause, const char* query) {
  Require(Asis_Elements::Element_Kind(clause) == Asis::Element_Kinds::A_COMPONENT_CLAUSE, query);
}

}  // namespace

// The nil test must come before data(); the checks that call Kind hand over their argument
// untested and rely on it.
Asis::Representation_Clause_Kinds Kind(Element e) noexcept {
  if (e.Is_Nil()) return R::NOT_A_REPRESENTATION_CLAUSE;
  return Node_Kind_Maps::Representation_Clause_Kind(e.data().kind);
}

// For an attribute clause this is the same child as Attribute_Clause_Attribute returns, and for an
// address clause the same as Address_Clause_Simple_Name.
Element Representation_Clause_Name(Element clause) {
  Require(Kind(clause) != R::NOT_A_REPRESENTATION_CLAUSE, "Asis_Representation_Clauses.Representation_Clause_Name");
  return Query_Support::Child(clause, Role::REPRESENTED_ENTITY);
}

// Record representation clauses are refused, as their content is reached through
// Mod_Clause_Expression and Component_Clauses.
Element Representation_Clause_Expression(Element clause) {
  Require(Kind(clause) != R::NOT_A_REPRESENTATION_CLAUSE && Kind(clause) != R::A_RECORD_REPRESENTATION_CLAUSE,
          "Asis_Representation_Clauses.Representation_Clause_Expression");
  return Query_Support::Child(clause, Role::REPRESENTATION_EXPRESSION);
}

Element Attribute_Clause_Attribute(Element clause) {
  Require_Kind(clause, R::AN_ATTRIBUTE_CLAUSE, "Asis_Representation_Clauses.Attribute_Clause_Attribute");
  return Query_Support::Child(clause, Role::REPRESENTED_ENTITY);
}

// For "for T'Size use 32" the attribute is T'Size, its designator is Size, and the kind is looked
// up from that name. A wrong clause is refused inside Attribute_Clause_Attribute, so the failure
// carries that query's name.
Asis::Attribute_Clause_Attribute_Kinds Attribute_Clause_Attribute_Kind(Element clause) {
  const Element attribute = Attribute_Clause_Attribute(clause);
  return Asis::Attribute_Clause_Attribute_Kind_Of(
      Asis_Expressions::Name(Asis_Expressions::Attribute_Designator_Name(attribute)));
}

Element Attribute_Clause_Expression(Element clause) {
  Require_Kind(clause, R::AN_ATTRIBUTE_CLAUSE, "Asis_Representation_Clauses.Attribute_Clause_Expression");
  return Query_Support::Child(clause, Role::REPRESENTATION_EXPRESSION);
}

Element Address_Clause_Simple_Name(Element clause) {
  Require_Kind(clause, R::AN_ADDRESS_CLAUSE, "Asis_Representation_Clauses.Address_Clause_Simple_Name");
  return Query_Support::Child(clause, Role::REPRESENTED_ENTITY);
}

Element Address_Clause_Expression(Element clause) {
  Require_Kind(clause, R::AN_ADDRESS_CLAUSE, "Asis_Representation_Clauses.Address_Clause_Expression");
  return Query_Support::Child(clause, Role::REPRESENTATION_EXPRESSION);
}

Element Mod_Clause_Expression(Element clause) {
  Require_Kind(clause, R::A_RECORD_REPRESENTATION_CLAUSE, "Asis_Representation_Clauses.Mod_Clause_Expression");
  return Query_Support::Child(clause, Role::MOD_CLAUSE_EXPRESSION);
}

std::vector<Element> Component_Clauses(Element clause, bool include_pragmas) {
  Require_Kind(clause, R::A_RECORD_REPRESENTATION_CLAUSE, "Asis_Representation_Clauses.Component_Clauses");
  return Query_Support::Children(clause, Role::COMPONENT_CLAUSE, include_pragmas);
}

Element Component_Clause_Component_Name(Element clause) {
  Require_Component_Clause(clause, "Asis_Representation_Clauses.Component_Clause_Component_Name");
  return Query_Support::Child(clause, Role::REPRESENTED_ENTITY);
}

// For "C at 4 range 0 .. 7" this is the expression 4, with 0 as the first bit and 7 as the last;
// all three come back as elements, not as computed numbers.
Element Component_Clause_Relative_Address(Element clause) {
  Require_Component_Clause(clause, "Asis_Representation_Clauses.Component_Clause_Relative_Address");
  return Query_Support::Child(clause, Role::COMPONENT_POSITION);
}

Element Component_Clause_First_Bit(Element clause) {
  Require_Component_Clause(clause, "Asis_Representation_Clauses.Component_Clause_First_Bit");
  return Query_Support::Child(clause, Role::FIRST_BIT);
}

Element Component_Clause_Last_Bit(Element clause) {
  Require_Component_Clause(clause, "Asis_Representation_Clauses.Component_Clause_Last_Bit");
  return Query_Support::Child(clause, Role::LAST_BIT);
}

}  // namespace Asis_Representation_Clauses
