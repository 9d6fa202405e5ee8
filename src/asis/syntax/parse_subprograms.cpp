// Chapter 6: subprograms; also the body block shared by every body.
#include "asis/syntax/parser_internal.h"

namespace Asis::Syntax {

Operator Operator_Of_Symbol(std::string_view quoted);

// 6.1 SUBPROGRAM_DECLARATION ::= [OVERRIDING_INDICATOR] SUBPROGRAM_SPECIFICATION [ASPECT_SPECIFICATION];
// 6.1 PROCEDURE_SPECIFICATION ::= procedure DEFINING_PROGRAM_UNIT_NAME PARAMETER_PROFILE
// 6.1 FUNCTION_SPECIFICATION ::= function DEFINING_DESIGNATOR PARAMETER_AND_RESULT_PROFILE
// 3.9.3 ABSTRACT_SUBPROGRAM_DECLARATION ::= [OVERRIDING_INDICATOR] SUBPROGRAM_SPECIFICATION is abstract
//         [ASPECT_SPECIFICATION];
// 6.7 NULL_PROCEDURE_DECLARATION ::= [OVERRIDING_INDICATOR] PROCEDURE_SPECIFICATION is null [ASPECT_SPECIFICATION];
// 6.8 EXPRESSION_FUNCTION_DECLARATION ::= [OVERRIDING_INDICATOR] FUNCTION_SPECIFICATION is (EXPRESSION)
//         [ASPECT_SPECIFICATION]; | [OVERRIDING_INDICATOR] FUNCTION_SPECIFICATION is AGGREGATE [ASPECT_SPECIFICATION];
// 6.3 SUBPROGRAM_BODY ::= [OVERRIDING_INDICATOR] SUBPROGRAM_SPECIFICATION [ASPECT_SPECIFICATION] is
//         DECLARATIVE_PART begin HANDLED_SEQUENCE_OF_STATEMENTS end [DESIGNATOR];
// 8.5.4 SUBPROGRAM_RENAMING_DECLARATION ::= [OVERRIDING_INDICATOR] SUBPROGRAM_SPECIFICATION renames
//         callable_entity_NAME [ASPECT_SPECIFICATION];
// 10.1.3 SUBPROGRAM_BODY_STUB ::= [OVERRIDING_INDICATOR] SUBPROGRAM_SPECIFICATION is separate [ASPECT_SPECIFICATION];
// 12.3 GENERIC_INSTANTIATION ::= [OVERRIDING_INDICATOR] procedure DEFINING_PROGRAM_UNIT_NAME is
//         new generic_procedure_NAME [GENERIC_ACTUAL_PART] [ASPECT_SPECIFICATION]; | (function likewise)
// 12.6 FORMAL_SUBPROGRAM_DECLARATION ::= with SUBPROGRAM_SPECIFICATION [is SUBPROGRAM_DEFAULT]
//         [ASPECT_SPECIFICATION]; | with SUBPROGRAM_SPECIFICATION is abstract [SUBPROGRAM_DEFAULT] [ASPECT_SPECIFICATION];
// 12.6 SUBPROGRAM_DEFAULT ::= DEFAULT_NAME | <> | null
// 12.1 GENERIC_SUBPROGRAM_DECLARATION ::= GENERIC_FORMAL_PART SUBPROGRAM_SPECIFICATION [ASPECT_SPECIFICATION];
// For a generic declaration the formals are already pushed since m and
// generic_first is the token "generic"; for a formal subprogram first is "with".
std::uint32_t Parser::P_Subprogram(std::uint32_t first, std::uint32_t flags, bool generic_formal, std::uint32_t m,
                                   std::uint32_t generic_first) {
  if (accept(Tk::Overriding)) {
    flags |= IS_OVERRIDING;
  } else if (at(Tk::Not) && peek() == Tk::Overriding) {
    pos += 2;
    flags |= IS_NOT_OVERRIDING;
  }
  bool function = at(Tk::Function);
  if (!function && !at(Tk::Procedure)) error_expected("procedure or function");
  ++pos;
  add(P_Designator(), Role::NAME);
  if (at(Tk::Is) && peek() == Tk::New) {
    return P_Instantiation_Tail(function ? NK::A_FUNCTION_INSTANTIATION : NK::A_PROCEDURE_INSTANTIATION, first, m,
                                flags);
  }
  P_Formal_Part_Opt();
  if (function) flags |= P_Result_Profile();
  if (generic_first != No_Token) {
    P_Aspect_Specification_Opt();
    expect(Tk::Semicolon);
    return make(function ? NK::A_GENERIC_FUNCTION_DECLARATION : NK::A_GENERIC_PROCEDURE_DECLARATION, generic_first,
                pos - 1, m, flags);
  }
  if (generic_formal) {
    if (accept(Tk::Is)) {
      if (accept(Tk::Abstract)) flags |= HAS_ABSTRACT;
      if (accept(Tk::Box)) {
        flags |= HAS_BOX;
      } else if (accept(Tk::Null)) {
        flags |= HAS_NULL_DEFAULT;
      } else if (at(Tk::Identifier) || at(Tk::String_Literal)) {
        add(P_Name(), Role::INITIAL_VALUE);
      }
    }
    P_Aspect_Specification_Opt();
    expect(Tk::Semicolon);
    return make(function ? NK::A_GENERIC_FORMAL_FUNCTION_DECLARATION : NK::A_GENERIC_FORMAL_PROCEDURE_DECLARATION,
                first, pos - 1, m, flags);
  }
  if (accept(Tk::Renames)) {
    add(P_Name(), Role::RENAMED_ENTITY);
    P_Aspect_Specification_Opt();
    expect(Tk::Semicolon);
    return make(function ? NK::A_FUNCTION_RENAMING_DECLARATION : NK::A_PROCEDURE_RENAMING_DECLARATION, first,
                pos - 1, m, flags);
  }
  P_Aspect_Specification_Opt();
  if (accept(Tk::Is)) {
    NK k;
    if (accept(Tk::Abstract)) {
      k = function ? NK::AN_ABSTRACT_FUNCTION_DECLARATION : NK::AN_ABSTRACT_PROCEDURE_DECLARATION;
      flags |= HAS_ABSTRACT;
    } else if (!function && accept(Tk::Null)) {
      k = NK::A_NULL_PROCEDURE_DECLARATION;
    } else if (accept(Tk::Separate)) {
      k = function ? NK::A_FUNCTION_BODY_STUB : NK::A_PROCEDURE_BODY_STUB;
    } else if (function && (at(Tk::Left_Paren) || at(Tk::Left_Bracket))) {
      add(at(Tk::Left_Paren) ? P_Parenthesized_Primary() : P_Bracket_Aggregate(), Role::RESULT_EXPRESSION);
      k = NK::AN_EXPRESSION_FUNCTION_DECLARATION;
    } else {
      add(P_Body_Block(), Role::BODY_BLOCK);
      if (end_name_seen) flags |= IS_NAME_REPEATED;
      expect(Tk::Semicolon);
      return make(function ? NK::A_FUNCTION_BODY_DECLARATION : NK::A_PROCEDURE_BODY_DECLARATION, first, pos - 1, m,
                  flags);
    }
    P_Aspect_Specification_Opt();
    expect(Tk::Semicolon);
    return make(k, first, pos - 1, m, flags);
  }
  expect(Tk::Semicolon);
  return make(function ? NK::A_FUNCTION_DECLARATION : NK::A_PROCEDURE_DECLARATION, first, pos - 1, m, flags);
}

// 6.1 DEFINING_PROGRAM_UNIT_NAME ::= [PARENT_UNIT_NAME . ]DEFINING_IDENTIFIER
// 6.1 DEFINING_DESIGNATOR ::= DEFINING_PROGRAM_UNIT_NAME | DEFINING_OPERATOR_SYMBOL
// An expanded name A.B.C is A_DEFINING_EXPANDED_NAME with the prefix A.B (a
// name) and the selector C (a defining identifier).
std::uint32_t Parser::P_Designator() {
  if (at(Tk::String_Literal)) {
    std::uint32_t k = pos++;
    return leaf(NK::A_DEFINING_OPERATOR_SYMBOL, k, static_cast<std::uint8_t>(Operator_Of_Symbol(text_of(k))));
  }
  std::uint32_t first = expect(Tk::Identifier);
  if (!(at(Tk::Dot) && peek() == Tk::Identifier)) return leaf(NK::A_DEFINING_IDENTIFIER, first);
  std::uint32_t prefix = leaf(NK::AN_IDENTIFIER, first);
  for (;;) {
    ++pos;  // the dot
    std::uint32_t k = expect(Tk::Identifier);
    if (at(Tk::Dot) && peek() == Tk::Identifier) {
      std::uint32_t m = mark();
      add(prefix, Role::PREFIX);
      add(leaf(NK::AN_IDENTIFIER, k), Role::SELECTOR);
      prefix = make(NK::A_SELECTED_COMPONENT, first, m);
      continue;
    }
    std::uint32_t m = mark();
    add(prefix, Role::PREFIX);
    add(leaf(NK::A_DEFINING_IDENTIFIER, k), Role::SELECTOR);
    return make(NK::A_DEFINING_EXPANDED_NAME, first, m);
  }
}

// 6.1 FORMAL_PART ::= (PARAMETER_SPECIFICATION {; PARAMETER_SPECIFICATION})
void Parser::P_Formal_Part_Opt() {
  if (!accept(Tk::Left_Paren)) return;
  do {
    add(P_Parameter_Specification(), Role::PARAMETER);
  } while (accept(Tk::Semicolon));
  expect(Tk::Right_Paren);
}

// 6.1 PARAMETER_SPECIFICATION ::= DEFINING_IDENTIFIER_LIST : [aliased] MODE [NULL_EXCLUSION] SUBTYPE_MARK
//       [:= DEFAULT_EXPRESSION] [ASPECT_SPECIFICATION]
//     | DEFINING_IDENTIFIER_LIST : ACCESS_DEFINITION [:= DEFAULT_EXPRESSION] [ASPECT_SPECIFICATION]
// 6.1 MODE ::= [in] | in out | out
std::uint32_t Parser::P_Parameter_Specification() {
  std::uint32_t first = pos;
  std::uint32_t m = mark();
  P_Defining_Identifier_List();
  expect(Tk::Colon);
  std::uint32_t flags = accept(Tk::Aliased) ? HAS_ALIASED : 0;
  Mode mode = Mode::DEFAULT_IN;
  if (accept(Tk::In)) {
    mode = accept(Tk::Out) ? Mode::IN_OUT : Mode::IN;
  } else if (accept(Tk::Out)) {
    mode = Mode::OUT;
  }
  const Mark_Or_Access type = P_Mark_Or_Access_Definition(Role::DEFINITION);
  if (type.access && mode == Mode::DEFAULT_IN) mode = Mode::ACCESS;
  if (type.null_excluded) flags |= HAS_NULL_EXCLUSION;
  if (accept(Tk::Assign)) add(P_Expression(), Role::INITIAL_VALUE);
  P_Aspect_Specification_Opt();
  return make(NK::A_PARAMETER_SPECIFICATION, first, pos - 1, m, flags, static_cast<std::uint8_t>(mode));
}

// 6.1 PARAMETER_AND_RESULT_PROFILE ::= PARAMETER_PROFILE return [NULL_EXCLUSION] SUBTYPE_MARK
//       | PARAMETER_PROFILE return ACCESS_DEFINITION
std::uint32_t Parser::P_Result_Profile() {
  expect(Tk::Return);
  return P_Mark_Or_Access_Definition(Role::RESULT_PROFILE).null_excluded ? RESULT_NULL_EXCLUSION : 0;
}

// The body block of a subprogram, package, task or entry body:
//   DECLARATIVE_PART [begin HANDLED_SEQUENCE_OF_STATEMENTS] end [DESIGNATOR]
// It spans from its first declarative item (or "begin", or "end" when there
// is neither) to the end designator; the body's ";" is not part of it.
std::uint32_t Parser::P_Body_Block() {
  std::uint32_t first = pos;
  std::uint32_t m = mark();
  P_Declarative_Part(Role::DECLARATIVE_ITEM);
  if (accept(Tk::Begin)) P_Handled_Statements(Role::STATEMENT);
  expect(Tk::End);
  P_End_Name();
  return make(NK::A_BLOCK_STATEMENT, first, m);
}

// 6.3 [DESIGNATOR] after "end": a name, an expanded name or an operator symbol.
void Parser::P_End_Name() {
  end_name_seen = false;
  if (at(Tk::String_Literal)) {
    ++pos;
    end_name_seen = true;
    return;
  }
  if (!at(Tk::Identifier)) return;
  ++pos;
  while (at(Tk::Dot) && peek() == Tk::Identifier) pos += 2;
  end_name_seen = true;
}

}  // namespace Asis::Syntax
