// Chapter 7: packages.
#include "asis/syntax/parser_internal.h"

namespace Asis::Syntax {

// 7.1 PACKAGE_DECLARATION ::= PACKAGE_SPECIFICATION;
// 7.1 PACKAGE_SPECIFICATION ::= package DEFINING_PROGRAM_UNIT_NAME [ASPECT_SPECIFICATION] is
//       {BASIC_DECLARATIVE_ITEM} [private {BASIC_DECLARATIVE_ITEM}] end [[PARENT_UNIT_NAME.]IDENTIFIER]
// 7.2 PACKAGE_BODY ::= package body DEFINING_PROGRAM_UNIT_NAME [ASPECT_SPECIFICATION] is
//       DECLARATIVE_PART [begin HANDLED_SEQUENCE_OF_STATEMENTS] end [[PARENT_UNIT_NAME.]IDENTIFIER];
// 8.5.3 PACKAGE_RENAMING_DECLARATION ::= package DEFINING_PROGRAM_UNIT_NAME renames package_NAME
//       [ASPECT_SPECIFICATION];
// 10.1.3 PACKAGE_BODY_STUB ::= package body DEFINING_IDENTIFIER is separate [ASPECT_SPECIFICATION];
// 12.3 GENERIC_INSTANTIATION ::= package DEFINING_PROGRAM_UNIT_NAME is new generic_package_NAME
//       [GENERIC_ACTUAL_PART] [ASPECT_SPECIFICATION];
// 12.1 GENERIC_PACKAGE_DECLARATION ::= GENERIC_FORMAL_PART PACKAGE_SPECIFICATION;
std::uint32_t Parser::P_Package(std::uint32_t first, std::uint32_t flags, std::uint32_t m,
                                std::uint32_t generic_first) {
  expect(Tk::Package);
  if (accept(Tk::Body)) {
    add(P_Designator(), Role::NAME);
    P_Aspect_Specification_Opt();
    expect(Tk::Is);
    if (accept(Tk::Separate)) {
      P_Aspect_Specification_Opt();
      expect(Tk::Semicolon);
      return make(NK::A_PACKAGE_BODY_STUB, first, pos - 1, m, flags);
    }
    add(P_Body_Block(), Role::BODY_BLOCK);
    if (end_name_seen) flags |= IS_NAME_REPEATED;
    expect(Tk::Semicolon);
    return make(NK::A_PACKAGE_BODY_DECLARATION, first, pos - 1, m, flags);
  }
  add(P_Designator(), Role::NAME);
  if (accept(Tk::Renames)) {
    add(P_Name(), Role::RENAMED_ENTITY);
    P_Aspect_Specification_Opt();
    expect(Tk::Semicolon);
    return make(NK::A_PACKAGE_RENAMING_DECLARATION, first, pos - 1, m, flags);
  }
  if (at(Tk::Is) && peek() == Tk::New) return P_Instantiation_Tail(NK::A_PACKAGE_INSTANTIATION, first, m, flags);
  P_Aspect_Specification_Opt();
  expect(Tk::Is);
  P_Declarative_Part(Role::VISIBLE_ITEM);
  if (accept(Tk::Private)) P_Declarative_Part(Role::PRIVATE_ITEM);
  expect(Tk::End);
  P_End_Name();
  if (end_name_seen) flags |= IS_NAME_REPEATED;
  expect(Tk::Semicolon);
  if (generic_first != No_Token) {
    return make(NK::A_GENERIC_PACKAGE_DECLARATION, generic_first, pos - 1, m, flags);
  }
  return make(NK::A_PACKAGE_DECLARATION, first, pos - 1, m, flags);
}

// 8.4 USE_CLAUSE ::= USE_PACKAGE_CLAUSE | USE_TYPE_CLAUSE
// 8.4 USE_PACKAGE_CLAUSE ::= use package_NAME {, package_NAME};
// 8.4 USE_TYPE_CLAUSE ::= use [all] type SUBTYPE_MARK {, SUBTYPE_MARK};
std::uint32_t Parser::P_Use_Clause() {
  std::uint32_t first = expect(Tk::Use);
  NK k = NK::A_USE_PACKAGE_CLAUSE;
  if (accept(Tk::All)) {
    expect(Tk::Type);
    k = NK::A_USE_ALL_TYPE_CLAUSE;
  } else if (accept(Tk::Type)) {
    k = NK::A_USE_TYPE_CLAUSE;
  }
  std::uint32_t m = mark();
  do {
    add(k == NK::A_USE_PACKAGE_CLAUSE ? P_Name() : P_Subtype_Mark(), Role::CLAUSE_NAME);
  } while (accept(Tk::Comma));
  expect(Tk::Semicolon);
  return make(k, first, m);
}

}  // namespace Asis::Syntax
