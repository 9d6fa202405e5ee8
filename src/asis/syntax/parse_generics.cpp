// Chapter 12: generic units.
#include "asis/syntax/parser_internal.h"

namespace Asis::Syntax {

// 12.1 GENERIC_DECLARATION ::= GENERIC_SUBPROGRAM_DECLARATION | GENERIC_PACKAGE_DECLARATION
// 12.1 GENERIC_FORMAL_PART ::= generic {GENERIC_FORMAL_PARAMETER_DECLARATION | USE_CLAUSE}
// 8.5.5 GENERIC_RENAMING_DECLARATION ::= generic package DEFINING_PROGRAM_UNIT_NAME renames
//         generic_package_NAME [ASPECT_SPECIFICATION]; | generic procedure ... | generic function ...
std::uint32_t Parser::P_Generic_Declaration() {
  std::uint32_t first = expect(Tk::Generic);
  // Everything added after this mark becomes a child of the node built from it. The formals are
  // parsed first and the same mark is handed on to P_Package or P_Subprogram, so they end up in
  // one node with the unit's own name and items.
  std::uint32_t m = mark();
  if (at(Tk::Package) || at(Tk::Procedure) || at(Tk::Function)) {
    // A renaming: the unit's name is followed by "renames".
    std::uint32_t k = pos + 1;
    while (toks[k].kind == Tk::Identifier || toks[k].kind == Tk::Dot || toks[k].kind == Tk::String_Literal) ++k;
    // The scan moves only k, so pos still stands on the unit keyword if this is no renaming. For
    // "generic package A.B renames C;" it passes A, the dot and B and stops at "renames". String
    // literals are passed too, for operator names.
    if (toks[k].kind == Tk::Renames) {
      // Saved before pos moves on, because the node kind is chosen only after the whole renaming
      // has been consumed.
      Tk unit = tok();
      ++pos;
      add(P_Designator(), Role::NAME);
      expect(Tk::Renames);
      add(P_Name(), Role::RENAMED_ENTITY);
      P_Aspect_Specification_Opt();
      expect(Tk::Semicolon);
      NK kind = unit == Tk::Package     ? NK::A_GENERIC_PACKAGE_RENAMING_DECLARATION
                : unit == Tk::Procedure ? NK::A_GENERIC_PROCEDURE_RENAMING_DECLARATION
                                        : NK::A_GENERIC_FUNCTION_RENAMING_DECLARATION;
      return make(kind, first, m);
    }
  }
  P_Generic_Formal_Part();
  // The span of a generic package starts at "generic", passed last; pos is the "package" token.
  if (at(Tk::Package)) return P_Package(pos, 0, m, first);
  return P_Subprogram(pos, 0, false, m, first);
}

void Parser::P_Generic_Formal_Part() {
  // The part may be empty. It ends at the first token that cannot start an item, and the caller
  // decides whether that token is valid there.
  for (;;) {
    if (at(Tk::Pragma)) {
      add(P_Pragma(), Role::GENERIC_FORMAL);
    } else if (at(Tk::Use)) {
      add(P_Use_Clause(), Role::GENERIC_FORMAL);
    } else if (at(Tk::Identifier) || at(Tk::Type) || at(Tk::With)) {
      add(P_Generic_Formal_Parameter(), Role::GENERIC_FORMAL);
    } else {
      return;
    }
  }
}

// 12.1 GENERIC_FORMAL_PARAMETER_DECLARATION ::= FORMAL_OBJECT_DECLARATION | FORMAL_TYPE_DECLARATION
//        | FORMAL_SUBPROGRAM_DECLARATION | FORMAL_PACKAGE_DECLARATION
// 12.4 FORMAL_OBJECT_DECLARATION ::= DEFINING_IDENTIFIER_LIST : MODE [NULL_EXCLUSION] SUBTYPE_MARK
//        [:= DEFAULT_EXPRESSION] [ASPECT_SPECIFICATION];
//      | DEFINING_IDENTIFIER_LIST : MODE ACCESS_DEFINITION [:= DEFAULT_EXPRESSION] [ASPECT_SPECIFICATION];
// 12.5 FORMAL_TYPE_DECLARATION ::= FORMAL_COMPLETE_TYPE_DECLARATION | FORMAL_INCOMPLETE_TYPE_DECLARATION
// 12.5 FORMAL_COMPLETE_TYPE_DECLARATION ::= type DEFINING_IDENTIFIER[DISCRIMINANT_PART] is
//        FORMAL_TYPE_DEFINITION [or use default_SUBTYPE_MARK] [ASPECT_SPECIFICATION];
// 12.5 FORMAL_INCOMPLETE_TYPE_DECLARATION ::= type DEFINING_IDENTIFIER[DISCRIMINANT_PART] [is tagged]
//        [or use default_SUBTYPE_MARK];
// 12.7 FORMAL_PACKAGE_DECLARATION ::= with package DEFINING_IDENTIFIER is new generic_package_NAME
//        FORMAL_PACKAGE_ACTUAL_PART [ASPECT_SPECIFICATION];
std::uint32_t Parser::P_Generic_Formal_Parameter() {
  std::uint32_t first = pos;
  std::uint32_t m = mark();
  if (at(Tk::Identifier)) {
    P_Defining_Identifier_List();
    expect(Tk::Colon);
    // DEFAULT_IN keeps "X : T" distinct from "X : in T", which gives IN; "in out" gives IN_OUT.
    Mode mode = Mode::DEFAULT_IN;
    if (accept(Tk::In)) {
      mode = accept(Tk::Out) ? Mode::IN_OUT : Mode::IN;
    } else if (accept(Tk::Out)) {
      mode = Mode::OUT;
    }
    const std::uint32_t flags = P_Mark_Or_Access_Definition(Role::DEFINITION).null_excluded ? HAS_NULL_EXCLUSION : 0;
    if (accept(Tk::Assign)) add(P_Expression(), Role::INITIAL_VALUE);
    P_Aspect_Specification_Opt();
    expect(Tk::Semicolon);
    // "A, B : T;" makes a single node with both names under it. The span ends at pos - 1, the
    // semicolon just consumed.
    return make(NK::A_GENERIC_FORMAL_OBJECT_DECLARATION, first, pos - 1, m, flags, static_cast<std::uint8_t>(mode));
  }
  if (accept(Tk::Type)) {
    add(P_Defining_Identifier(), Role::NAME);
    std::uint32_t d = P_Discriminant_Part_Opt();
    if (d != No_Node) add(d, Role::DISCRIMINANT_PART);
    NK decl_kind = NK::A_GENERIC_FORMAL_TYPE_DECLARATION;
    std::uint32_t flags = 0;
    // "is tagged" needs a third token to decide: "type T is tagged;" is incomplete, while "type T
    // is tagged private;" goes to P_Type_Definition. With no "is" at all, as in "type T;", the
    // type is also incomplete.
    if (at(Tk::Is) && !(peek() == Tk::Tagged && (peek(2) == Tk::Semicolon || peek(2) == Tk::Or))) {
      ++pos;
      add(P_Type_Definition(first, decl_kind, true), Role::DEFINITION);
    } else {
      decl_kind = NK::A_GENERIC_FORMAL_INCOMPLETE_TYPE_DECLARATION;
      if (accept(Tk::Is)) {
        expect(Tk::Tagged);
        flags |= HAS_TAGGED;
      }
    }
    // The default subtype shares the role that holds a formal object's default expression. Both
    // words are checked before pos skips them.
    if (at(Tk::Or) && peek() == Tk::Use) {
      pos += 2;
      add(P_Subtype_Mark(), Role::INITIAL_VALUE);
    }
    P_Aspect_Specification_Opt();
    expect(Tk::Semicolon);
    return make(decl_kind, first, pos - 1, m, flags);
  }
  expect(Tk::With);
  if (accept(Tk::Package)) {
    add(P_Defining_Identifier(), Role::NAME);
    expect(Tk::Is);
    expect(Tk::New);
    add(P_Subtype_Mark(), Role::GENERIC_UNIT_NAME);
    std::uint32_t flags = 0;
    // Exactly "(<>)" is recorded as a flag and has no association children. Forms such as "(others
    // => <>)" go through P_Generic_Actual_Part_Opt and keep their associations, so the two stay
    // distinguishable.
    if (at(Tk::Left_Paren) && peek() == Tk::Box && peek(2) == Tk::Right_Paren) {
      pos += 3;
      flags |= HAS_BOX;
    } else {
      P_Generic_Actual_Part_Opt();
    }
    P_Aspect_Specification_Opt();
    expect(Tk::Semicolon);
    return make(NK::A_GENERIC_FORMAL_PACKAGE_DECLARATION, first, pos - 1, m, flags);
  }
  // The span starts at "with". No_Token says there is no enclosing "generic" token, unlike the
  // call in P_Generic_Declaration.
  return P_Subprogram(first, 0, true, m, No_Token);
}

// 12.3 GENERIC_ACTUAL_PART ::= (GENERIC_ASSOCIATION {, GENERIC_ASSOCIATION})
// 12.3 GENERIC_ASSOCIATION ::= [generic_formal_parameter_SELECTOR_NAME =>] EXPLICIT_GENERIC_ACTUAL_PARAMETER
// 12.7 FORMAL_PACKAGE_ASSOCIATION ::= GENERIC_ASSOCIATION | generic_formal_parameter_SELECTOR_NAME => <>
//        | others => <>
void Parser::P_Generic_Actual_Part_Opt() {
  // Without a parenthesis nothing is consumed or added; once it is open, at least one association
  // is required.
  if (!accept(Tk::Left_Paren)) return;
  do {
    std::uint32_t first = pos;
    std::uint32_t m = mark();
    // Only the arrow after the first token shows that it is a selector; otherwise it begins a
    // positional actual. A string literal can name a formal operator, as in "+" => Add.
    if ((at(Tk::Identifier) || at(Tk::String_Literal) || at(Tk::Others)) && peek() == Tk::Arrow) {
      add(at(Tk::Others) ? leaf(NK::AN_OTHERS_CHOICE, pos++) : P_Direct_Name(), Role::FORMAL_NAME);
      ++pos;
    }
    if (at(Tk::Box)) {
      add(leaf(NK::A_BOX_EXPRESSION, pos++), Role::ACTUAL);
    } else {
      add(P_Expression_Or_Range(), Role::ACTUAL);
    }
    // The inner mark gathers just this selector and actual; the finished association then joins
    // the children of the caller's node.
    add(make(NK::A_GENERIC_ASSOCIATION, first, m), Role::ASSOCIATION);
  } while (accept(Tk::Comma));
  expect(Tk::Right_Paren);
}

// 12.3 ... is new generic_unit_NAME [GENERIC_ACTUAL_PART] [ASPECT_SPECIFICATION];
std::uint32_t Parser::P_Instantiation_Tail(NK kind, std::uint32_t first, std::uint32_t m, std::uint32_t flags) {
  // The caller has already added the unit's name after mark m and must leave pos on "is";
  // P_Package only peeks at "new" before calling.
  expect(Tk::Is);
  expect(Tk::New);
  add(P_Subtype_Mark(), Role::GENERIC_UNIT_NAME);
  P_Generic_Actual_Part_Opt();
  P_Aspect_Specification_Opt();
  expect(Tk::Semicolon);
  return make(kind, first, pos - 1, m, flags);
}

}  // namespace Asis::Syntax
