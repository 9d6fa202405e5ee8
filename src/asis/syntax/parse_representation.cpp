// Chapter 13: representation clauses (aspect clauses).
#include "asis/syntax/parser_internal.h"

namespace Asis::Syntax {

// 13.1 ASPECT_CLAUSE ::= ATTRIBUTE_DEFINITION_CLAUSE | ENUMERATION_REPRESENTATION_CLAUSE
//        | RECORD_REPRESENTATION_CLAUSE | AT_CLAUSE
// 13.3 ATTRIBUTE_DEFINITION_CLAUSE ::= for LOCAL_NAME'ATTRIBUTE_DESIGNATOR use EXPRESSION;
//        | for LOCAL_NAME'ATTRIBUTE_DESIGNATOR use NAME;
// 13.4 ENUMERATION_REPRESENTATION_CLAUSE ::= for first_subtype_LOCAL_NAME use ENUMERATION_AGGREGATE;
// 13.5.1 RECORD_REPRESENTATION_CLAUSE ::= for first_subtype_LOCAL_NAME use
//        record [MOD_CLAUSE] {COMPONENT_CLAUSE} end record [LOCAL_NAME];
// 13.5.1 COMPONENT_CLAUSE ::= component_LOCAL_NAME at POSITION range FIRST_BIT .. LAST_BIT;
// J.7 AT_CLAUSE ::= for DIRECT_NAME use at EXPRESSION;
// J.8 MOD_CLAUSE ::= at mod static_EXPRESSION;
std::uint32_t Parser::P_Representation_Clause() {
  std::uint32_t first = expect(Tk::For);
  std::uint32_t m = mark();
  std::uint32_t entity = P_Subtype_Mark();
  add(entity, Role::REPRESENTED_ENTITY);
  expect(Tk::Use);
  if (accept(Tk::At)) {
    add(P_Expression(), Role::REPRESENTATION_EXPRESSION);
    expect(Tk::Semicolon);
    return make(NK::AN_AT_CLAUSE, first, m);
  }
  if (accept(Tk::Record)) {
    if (at(Tk::At) && peek() == Tk::Mod) {
      pos += 2;
      add(P_Expression(), Role::MOD_CLAUSE_EXPRESSION);
      expect(Tk::Semicolon);
    }
    for (;;) {
      if (at(Tk::Pragma)) {
        add(P_Pragma(), Role::COMPONENT_CLAUSE);
      } else if (at(Tk::Identifier)) {
        std::uint32_t cf = pos;
        std::uint32_t cm = mark();
        add(P_Subtype_Mark(), Role::REPRESENTED_ENTITY);
        expect(Tk::At);
        add(P_Simple_Expression(), Role::COMPONENT_POSITION);
        expect(Tk::Range);
        add(P_Simple_Expression(), Role::FIRST_BIT);
        expect(Tk::Double_Dot);
        add(P_Simple_Expression(), Role::LAST_BIT);
        expect(Tk::Semicolon);
        add(make(NK::A_COMPONENT_CLAUSE, cf, cm), Role::COMPONENT_CLAUSE);
      } else {
        break;
      }
    }
    expect(Tk::End);
    expect(Tk::Record);
    if (at(Tk::Identifier)) skip_expanded_name();
    expect(Tk::Semicolon);
    return make(NK::A_RECORD_REPRESENTATION_CLAUSE, first, m);
  }
  std::uint32_t value = P_Expression();
  add(value, Role::REPRESENTATION_EXPRESSION);
  expect(Tk::Semicolon);
  if (kind(entity) == NK::AN_ATTRIBUTE_REFERENCE) return make(NK::AN_ATTRIBUTE_DEFINITION_CLAUSE, first, m);
  // An enumeration aggregate is an array aggregate indexed by the literals.
  Node& agg = t.nodes[value];
  if (agg.kind == NK::A_RECORD_AGGREGATE || agg.kind == NK::A_NAMED_ARRAY_AGGREGATE ||
      agg.kind == NK::A_POSITIONAL_ARRAY_AGGREGATE) {
    if (agg.kind == NK::A_RECORD_AGGREGATE) agg.kind = NK::A_NAMED_ARRAY_AGGREGATE;
    agg.flags &= ~IS_PROVISIONAL;
    for (std::uint32_t a : t.children(value)) {
      if (t.nodes[a].kind == NK::A_RECORD_COMPONENT_ASSOCIATION) t.nodes[a].kind = NK::AN_ARRAY_COMPONENT_ASSOCIATION;
      for (std::uint32_t c : t.children(a)) {
        if (t.nodes[c].kind == NK::A_SIMPLE_NAME_CHOICE) t.nodes[c].kind = NK::A_SIMPLE_EXPRESSION_CHOICE;
      }
    }
  }
  return make(NK::AN_ENUMERATION_REPRESENTATION_CLAUSE, first, m);
}

}  // namespace Asis::Syntax
