// Chapter 5: statements, with the tasking statements of chapter 9, the
// return statements of chapter 6 and the handlers of chapter 11.
#include "asis/syntax/parser_internal.h"

namespace Asis::Syntax {

bool Parser::at_statement_end() const {
  switch (tok()) {
    case Tk::End:
    case Tk::Exception:
    case Tk::Else:
    case Tk::Elsif:
    case Tk::When:
    case Tk::Or:
    case Tk::Then:
    case Tk::End_Of_File:
      return true;
    default:
      return false;
  }
}

// 5.1 SEQUENCE_OF_STATEMENTS ::= STATEMENT {STATEMENT} {LABEL}
void Parser::P_Sequence_Of_Statements(Role role) {
  while (!at_statement_end()) add(P_Statement(), role);
}

// 5.1 STATEMENT ::= {LABEL} SIMPLE_STATEMENT | {LABEL} COMPOUND_STATEMENT
// 5.1 LABEL ::= <<label_STATEMENT_IDENTIFIER>>
// A statement's span starts at its first label. Labels that end a sequence
// or stand before a pragma make a null statement of their own.
std::uint32_t Parser::P_Statement() {
  Nesting nesting(*this);
  std::uint32_t first = pos;
  std::uint32_t m = mark();
  bool labelled = false;
  while (accept(Tk::Left_Label)) {
    add(P_Defining_Identifier(), Role::LABEL);
    expect(Tk::Right_Label);
    labelled = true;
  }
  if (labelled && (at_statement_end() || at(Tk::Pragma))) return make(NK::A_NULL_STATEMENT, first, m);
  return P_Simple_Or_Compound(first, m);
}

// 5.1 SIMPLE_STATEMENT ::= NULL_STATEMENT | ASSIGNMENT_STATEMENT | EXIT_STATEMENT | GOTO_STATEMENT
//       | PROCEDURE_CALL_STATEMENT | SIMPLE_RETURN_STATEMENT | ENTRY_CALL_STATEMENT
//       | REQUEUE_STATEMENT | DELAY_STATEMENT | ABORT_STATEMENT | RAISE_STATEMENT | CODE_STATEMENT
// 5.1 COMPOUND_STATEMENT ::= IF_STATEMENT | CASE_STATEMENT | LOOP_STATEMENT | BLOCK_STATEMENT
//       | EXTENDED_RETURN_STATEMENT | ACCEPT_STATEMENT | SELECT_STATEMENT
std::uint32_t Parser::P_Simple_Or_Compound(std::uint32_t first, std::uint32_t m) {
  switch (tok()) {
    case Tk::Null:
      // 5.1 NULL_STATEMENT ::= null;
      ++pos;
      expect(Tk::Semicolon);
      return make(NK::A_NULL_STATEMENT, first, m);
    case Tk::Pragma:
      if (mark() != m) error("a pragma cannot be labelled");
      return P_Pragma();
    case Tk::If:
      return P_If_Statement(first, m);
    case Tk::Case:
      return P_Case_Statement(first, m);
    case Tk::Loop:
    case Tk::While:
    case Tk::For:
      return P_Loop_Statement(first, m);
    case Tk::Declare:
    case Tk::Begin:
      return P_Block_Statement(first, m);
    case Tk::Exit:
      return P_Exit_Statement(first, m);
    case Tk::Return:
      return P_Return_Statement(first, m);
    case Tk::Goto:
      // 5.8 GOTO_STATEMENT ::= goto label_NAME;
      ++pos;
      add(P_Name(), Role::GOTO_LABEL);
      expect(Tk::Semicolon);
      return make(NK::A_GOTO_STATEMENT, first, m);
    case Tk::Delay: {
      // 9.6 DELAY_UNTIL_STATEMENT ::= delay until delay_EXPRESSION;
      // 9.6 DELAY_RELATIVE_STATEMENT ::= delay delay_EXPRESSION;
      ++pos;
      bool until = accept(Tk::Until);
      add(P_Expression(), Role::DELAY_EXPRESSION);
      expect(Tk::Semicolon);
      return make(until ? NK::A_DELAY_UNTIL_STATEMENT : NK::A_DELAY_RELATIVE_STATEMENT, first, m);
    }
    case Tk::Abort:
      // 9.8 ABORT_STATEMENT ::= abort task_NAME {, task_NAME};
      ++pos;
      do {
        add(P_Name(), Role::ABORTED_TASK);
      } while (accept(Tk::Comma));
      expect(Tk::Semicolon);
      return make(NK::AN_ABORT_STATEMENT, first, m);
    case Tk::Raise:
      // 11.3 RAISE_STATEMENT ::= raise; | raise exception_NAME [with string_EXPRESSION];
      ++pos;
      if (!at(Tk::Semicolon)) {
        add(P_Subtype_Mark(), Role::RAISED_EXCEPTION);
        if (accept(Tk::With)) add(P_Expression(), Role::RAISE_MESSAGE);
      }
      expect(Tk::Semicolon);
      return make(NK::A_RAISE_STATEMENT, first, m);
    case Tk::Requeue: {
      // 9.5.4 REQUEUE_STATEMENT ::= requeue procedure_or_entry_NAME [with abort];
      ++pos;
      add(P_Name(), Role::ENTRY_NAME);
      bool with_abort = false;
      if (accept(Tk::With)) {
        expect(Tk::Abort);
        with_abort = true;
      }
      expect(Tk::Semicolon);
      return make(with_abort ? NK::A_REQUEUE_WITH_ABORT_STATEMENT : NK::A_REQUEUE_STATEMENT, first, m);
    }
    case Tk::Accept:
      return P_Accept_Statement(first, m);
    case Tk::Select:
      return P_Select_Statement(first, m);
    case Tk::Identifier:
      if (peek() == Tk::Colon) {
        // 5.1 STATEMENT_IDENTIFIER ::= DIRECT_NAME, before a loop or block
        add(P_Defining_Identifier(), Role::STATEMENT_IDENTIFIER);
        ++pos;
        if (at(Tk::Loop) || at(Tk::While) || at(Tk::For)) return P_Loop_Statement(first, m);
        if (at(Tk::Declare) || at(Tk::Begin)) return P_Block_Statement(first, m);
        error_expected("loop or block");
      }
      return P_Name_Statement(first, m);
    case Tk::String_Literal:
    case Tk::At_Sign:
      return P_Name_Statement(first, m);
    default:
      error_expected("statement");
  }
}

// 5.2 ASSIGNMENT_STATEMENT ::= variable_NAME := EXPRESSION;
// 6.4 PROCEDURE_CALL_STATEMENT ::= procedure_NAME; | procedure_PREFIX ACTUAL_PARAMETER_PART;
// 9.5.3 ENTRY_CALL_STATEMENT ::= entry_NAME [ACTUAL_PARAMETER_PART];
// 13.8 CODE_STATEMENT ::= QUALIFIED_EXPRESSION;
// A call statement is a provisional procedure call (see Settle).
std::uint32_t Parser::P_Name_Statement(std::uint32_t first, std::uint32_t m) {
  std::uint32_t name = P_Name();
  if (accept(Tk::Assign)) {
    add(name, Role::ASSIGNMENT_TARGET);
    add(P_Expression(), Role::ASSIGNED_EXPRESSION);
    expect(Tk::Semicolon);
    return make(NK::AN_ASSIGNMENT_STATEMENT, first, m);
  }
  expect(Tk::Semicolon);
  if (kind(name) == NK::A_QUALIFIED_EXPRESSION) {
    add(name, Role::QUALIFIED_EXPRESSION);
    return make(NK::A_CODE_STATEMENT, first, m);
  }
  if (kind(name) == NK::A_FUNCTION_CALL && (t.nodes[name].flags & IS_PREFIX_CALL)) {
    // The call statement takes over the call's prefix and associations.
    std::size_t from = stack.size();
    re_add_children(name);
    for (std::size_t i = from; i < stack.size(); ++i) {
      if (t.nodes[stack[i]].role == Role::PREFIX) t.nodes[stack[i]].role = Role::CALLED_NAME;
    }
  } else {
    add(name, Role::CALLED_NAME);
  }
  return make(NK::A_PROCEDURE_CALL_STATEMENT, first, pos - 1, m, IS_PROVISIONAL);
}

// 5.3 IF_STATEMENT ::= if CONDITION then SEQUENCE_OF_STATEMENTS {elsif CONDITION then
//       SEQUENCE_OF_STATEMENTS} [else SEQUENCE_OF_STATEMENTS] end if;
// Each arm spans from its reserved word to its last statement.
std::uint32_t Parser::P_If_Statement(std::uint32_t first, std::uint32_t m) {
  std::uint32_t af = expect(Tk::If);
  std::uint32_t am = mark();
  add(P_Expression(), Role::CONDITION);
  expect(Tk::Then);
  P_Sequence_Of_Statements(Role::STATEMENT);
  add(make(NK::AN_IF_ARM, af, am), Role::PATH);
  while (at(Tk::Elsif)) {
    af = pos++;
    am = mark();
    add(P_Expression(), Role::CONDITION);
    expect(Tk::Then);
    P_Sequence_Of_Statements(Role::STATEMENT);
    add(make(NK::AN_ELSIF_ARM, af, am), Role::PATH);
  }
  if (at(Tk::Else)) {
    af = pos++;
    am = mark();
    P_Sequence_Of_Statements(Role::STATEMENT);
    add(make(NK::AN_ELSE_ARM, af, am), Role::PATH);
  }
  expect(Tk::End);
  expect(Tk::If);
  expect(Tk::Semicolon);
  return make(NK::AN_IF_STATEMENT, first, m);
}

// 5.4 CASE_STATEMENT ::= case SELECTING_EXPRESSION is CASE_STATEMENT_ALTERNATIVE
//       {CASE_STATEMENT_ALTERNATIVE} end case;
// 5.4 CASE_STATEMENT_ALTERNATIVE ::= when DISCRETE_CHOICE_LIST => SEQUENCE_OF_STATEMENTS
std::uint32_t Parser::P_Case_Statement(std::uint32_t first, std::uint32_t m) {
  expect(Tk::Case);
  add(P_Expression(), Role::CASE_SELECTOR);
  expect(Tk::Is);
  for (;;) {
    if (at(Tk::Pragma)) {
      add(P_Pragma(), Role::PATH);
    } else if (at(Tk::When)) {
      std::uint32_t af = pos++;
      std::uint32_t am = mark();
      do {
        add(P_Choice(), Role::CHOICE);
      } while (accept(Tk::Bar));
      expect(Tk::Arrow);
      P_Sequence_Of_Statements(Role::STATEMENT);
      add(make(NK::A_CASE_ALTERNATIVE, af, am), Role::PATH);
    } else {
      break;
    }
  }
  expect(Tk::End);
  expect(Tk::Case);
  expect(Tk::Semicolon);
  return make(NK::A_CASE_STATEMENT, first, m);
}

// 5.5 LOOP_STATEMENT ::= [loop_STATEMENT_IDENTIFIER:] [ITERATION_SCHEME] loop SEQUENCE_OF_STATEMENTS
//       end loop [loop_IDENTIFIER];
// 5.5 ITERATION_SCHEME ::= while CONDITION | for LOOP_PARAMETER_SPECIFICATION
//       | for ITERATOR_SPECIFICATION | for PROCEDURAL_ITERATOR
std::uint32_t Parser::P_Loop_Statement(std::uint32_t first, std::uint32_t m) {
  NK k = NK::A_LOOP_STATEMENT;
  if (accept(Tk::While)) {
    add(P_Expression(), Role::CONDITION);
    k = NK::A_WHILE_LOOP_STATEMENT;
  } else if (accept(Tk::For)) {
    add(P_Loop_Parameter_Specification(false), Role::ITERATOR);
    k = NK::A_FOR_LOOP_STATEMENT;
  }
  expect(Tk::Loop);
  P_Sequence_Of_Statements(Role::STATEMENT);
  expect(Tk::End);
  expect(Tk::Loop);
  P_End_Name();
  std::uint32_t flags = end_name_seen ? IS_NAME_REPEATED : 0;
  expect(Tk::Semicolon);
  return make(k, first, pos - 1, m, flags);
}

// 5.5 LOOP_PARAMETER_SPECIFICATION ::= DEFINING_IDENTIFIER in [reverse] DISCRETE_SUBTYPE_DEFINITION
//       [ITERATOR_FILTER]
// 5.5.2 ITERATOR_SPECIFICATION ::= DEFINING_IDENTIFIER [: LOOP_PARAMETER_SUBTYPE_INDICATION] in [reverse]
//       iterator_NAME [ITERATOR_FILTER] | DEFINING_IDENTIFIER [: LOOP_PARAMETER_SUBTYPE_INDICATION] of
//       [reverse] iterable_NAME [ITERATOR_FILTER]
// 5.5 ITERATOR_FILTER ::= when CONDITION
// "in" followed by a call form is taken as a generalized iterator, by a
// name alone as a discrete subtype; both are provisional.
std::uint32_t Parser::P_Loop_Parameter_Specification(bool) {
  std::uint32_t first = pos;
  std::uint32_t m = mark();
  add(P_Defining_Identifier(), Role::NAME);
  std::uint32_t flags = 0;
  if (accept(Tk::Colon)) add(P_Subtype_Indication(), Role::SUBTYPE_MARK);
  NK k;
  if (accept(Tk::Of)) {
    if (accept(Tk::Reverse)) flags |= HAS_REVERSE;
    add(P_Name(), Role::ITERATOR_NAME);
    k = NK::AN_ELEMENT_ITERATOR_SPECIFICATION;
  } else {
    expect(Tk::In);
    if (accept(Tk::Reverse)) flags |= HAS_REVERSE;
    std::uint32_t e = P_Simple_Expression();
    if (at(Tk::Double_Dot) || at(Tk::Range) || is_attribute(e, "range")) {
      add(P_Discrete_Range_From(e), Role::DISCRETE_RANGE);
      k = NK::A_LOOP_PARAMETER_SPECIFICATION;
    } else if (kind(e) == NK::A_FUNCTION_CALL) {
      add(e, Role::ITERATOR_NAME);
      k = NK::A_GENERALIZED_ITERATOR_SPECIFICATION;
      flags |= IS_PROVISIONAL;
    } else {
      add(P_Discrete_Range_From(e), Role::DISCRETE_RANGE);
      k = NK::A_LOOP_PARAMETER_SPECIFICATION;
      if (kind(e) != NK::AN_IDENTIFIER && kind(e) != NK::AN_ATTRIBUTE_REFERENCE) flags |= IS_PROVISIONAL;
    }
  }
  if (at(Tk::When)) {
    ++pos;
    add(P_Expression(), Role::CONDITION);
  }
  return make(k, first, pos - 1, m, flags);
}

// 5.6 BLOCK_STATEMENT ::= [block_STATEMENT_IDENTIFIER:] [declare DECLARATIVE_PART] begin
//       HANDLED_SEQUENCE_OF_STATEMENTS end [block_IDENTIFIER];
std::uint32_t Parser::P_Block_Statement(std::uint32_t first, std::uint32_t m) {
  if (accept(Tk::Declare)) P_Declarative_Part(Role::DECLARATIVE_ITEM);
  expect(Tk::Begin);
  P_Handled_Statements(Role::STATEMENT);
  expect(Tk::End);
  P_End_Name();
  std::uint32_t flags = end_name_seen ? IS_NAME_REPEATED : 0;
  expect(Tk::Semicolon);
  return make(NK::A_BLOCK_STATEMENT, first, pos - 1, m, flags);
}

// 5.7 EXIT_STATEMENT ::= exit [loop_NAME] [when CONDITION];
std::uint32_t Parser::P_Exit_Statement(std::uint32_t first, std::uint32_t m) {
  expect(Tk::Exit);
  if (at(Tk::Identifier)) add(P_Name(), Role::EXIT_LOOP_NAME);
  if (accept(Tk::When)) add(P_Expression(), Role::CONDITION);
  expect(Tk::Semicolon);
  return make(NK::AN_EXIT_STATEMENT, first, m);
}

// 6.5 SIMPLE_RETURN_STATEMENT ::= return [EXPRESSION];
// 6.5 EXTENDED_RETURN_STATEMENT ::= return EXTENDED_RETURN_OBJECT_DECLARATION
//       [do HANDLED_SEQUENCE_OF_STATEMENTS end return];
// 6.5 EXTENDED_RETURN_OBJECT_DECLARATION ::= DEFINING_IDENTIFIER : [aliased][constant]
//       RETURN_SUBTYPE_INDICATION [:= EXPRESSION] [ASPECT_SPECIFICATION]
std::uint32_t Parser::P_Return_Statement(std::uint32_t first, std::uint32_t m) {
  expect(Tk::Return);
  if (at(Tk::Identifier) && peek() == Tk::Colon) {
    std::uint32_t of = pos;
    std::uint32_t om = mark();
    add(P_Defining_Identifier(), Role::NAME);
    ++pos;
    std::uint32_t flags = accept(Tk::Aliased) ? HAS_ALIASED : 0;
    bool is_constant = accept(Tk::Constant);
    add(P_Object_Definition_Or_Access(), Role::DEFINITION);
    if (accept(Tk::Assign)) add(P_Expression(), Role::INITIAL_VALUE);
    P_Aspect_Specification_Opt();
    add(make(is_constant ? NK::A_RETURN_CONSTANT_SPECIFICATION : NK::A_RETURN_VARIABLE_SPECIFICATION, of, pos - 1, om,
             flags),
        Role::RETURN_OBJECT);
    if (accept(Tk::Do)) {
      P_Handled_Statements(Role::STATEMENT);
      expect(Tk::End);
      expect(Tk::Return);
    }
    expect(Tk::Semicolon);
    return make(NK::AN_EXTENDED_RETURN_STATEMENT, first, m);
  }
  if (!at(Tk::Semicolon)) add(P_Expression(), Role::RETURN_EXPRESSION);
  expect(Tk::Semicolon);
  return make(NK::A_RETURN_STATEMENT, first, m);
}

// 9.5.2 ACCEPT_STATEMENT ::= accept entry_DIRECT_NAME [(ENTRY_INDEX)] PARAMETER_PROFILE
//         [do HANDLED_SEQUENCE_OF_STATEMENTS end [entry_IDENTIFIER]];
std::uint32_t Parser::P_Accept_Statement(std::uint32_t first, std::uint32_t m) {
  expect(Tk::Accept);
  add(P_Identifier(), Role::ENTRY_NAME);
  if (at(Tk::Left_Paren) && !at_parameter_list()) {
    ++pos;
    add(P_Expression(), Role::ENTRY_INDEX);
    expect(Tk::Right_Paren);
  }
  P_Formal_Part_Opt();
  std::uint32_t flags = 0;
  if (accept(Tk::Do)) {
    P_Handled_Statements(Role::STATEMENT);
    expect(Tk::End);
    P_End_Name();
    if (end_name_seen) flags |= IS_NAME_REPEATED;
  }
  expect(Tk::Semicolon);
  return make(NK::AN_ACCEPT_STATEMENT, first, pos - 1, m, flags);
}

// 9.7 SELECT_STATEMENT ::= SELECTIVE_ACCEPT | TIMED_ENTRY_CALL | CONDITIONAL_ENTRY_CALL | ASYNCHRONOUS_SELECT
// 9.7.1 SELECTIVE_ACCEPT ::= select [GUARD] SELECT_ALTERNATIVE { or [GUARD] SELECT_ALTERNATIVE }
//         [ else SEQUENCE_OF_STATEMENTS ] end select;
// 9.7.1 GUARD ::= when CONDITION =>
// 9.7.2 TIMED_ENTRY_CALL ::= select ENTRY_CALL_ALTERNATIVE or DELAY_ALTERNATIVE end select;
// 9.7.3 CONDITIONAL_ENTRY_CALL ::= select ENTRY_CALL_ALTERNATIVE else SEQUENCE_OF_STATEMENTS end select;
// 9.7.4 ASYNCHRONOUS_SELECT ::= select TRIGGERING_ALTERNATIVE then abort ABORTABLE_PART end select;
// Each arm spans from its reserved word (select, or, else, then) to its
// last statement.
std::uint32_t Parser::P_Select_Statement(std::uint32_t first, std::uint32_t m) {
  std::uint32_t select_token = expect(Tk::Select);
  NK k;
  if (at(Tk::When) || at(Tk::Accept) || at(Tk::Terminate)) {
    k = NK::A_SELECTIVE_ACCEPT_STATEMENT;
    std::uint32_t af = select_token;
    NK arm = NK::A_SELECTIVE_ACCEPT_SELECT_ARM;
    for (;;) {
      std::uint32_t am = mark();
      if (accept(Tk::When)) {
        add(P_Expression(), Role::GUARD);
        expect(Tk::Arrow);
      }
      add(P_Select_Alternative(), Role::ALTERNATIVE);
      add(make(arm, af, am), Role::PATH);
      if (!at(Tk::Or)) break;
      af = pos++;
      arm = NK::A_SELECTIVE_ACCEPT_OR_ARM;
    }
    if (at(Tk::Else)) {
      af = pos++;
      std::uint32_t am = mark();
      P_Sequence_Of_Statements(Role::STATEMENT);
      add(make(NK::A_SELECTIVE_ACCEPT_ELSE_ARM, af, am), Role::PATH);
    }
  } else {
    // The first arm: an entry call, a procedure call or a delay statement,
    // with the statements that follow it.
    std::uint32_t am = mark();
    std::uint32_t alt_first = pos;
    bool delay_first = at(Tk::Delay);
    P_Sequence_Of_Statements(Role::STATEMENT);
    if (at(Tk::Then)) {
      k = NK::AN_ASYNCHRONOUS_SELECT_STATEMENT;
      add(make(NK::AN_ASYNCHRONOUS_SELECT_ARM, select_token, am), Role::PATH);
      std::uint32_t tf = pos++;
      expect(Tk::Abort);
      std::uint32_t tm = mark();
      P_Sequence_Of_Statements(Role::STATEMENT);
      add(make(NK::A_THEN_ABORT_ARM, tf, tm), Role::PATH);
    } else if (delay_first) {
      // A selective accept whose first alternative is a delay alternative.
      k = NK::A_SELECTIVE_ACCEPT_STATEMENT;
      std::uint32_t alt = make(NK::A_DELAY_ALTERNATIVE, alt_first, am);
      std::uint32_t sm = mark();
      add(alt, Role::ALTERNATIVE);
      add(make(NK::A_SELECTIVE_ACCEPT_SELECT_ARM, select_token, sm), Role::PATH);
      while (at(Tk::Or)) {
        std::uint32_t af = pos++;
        std::uint32_t om = mark();
        if (accept(Tk::When)) {
          add(P_Expression(), Role::GUARD);
          expect(Tk::Arrow);
        }
        add(P_Select_Alternative(), Role::ALTERNATIVE);
        add(make(NK::A_SELECTIVE_ACCEPT_OR_ARM, af, om), Role::PATH);
      }
      if (at(Tk::Else)) {
        std::uint32_t af = pos++;
        std::uint32_t em = mark();
        P_Sequence_Of_Statements(Role::STATEMENT);
        add(make(NK::A_SELECTIVE_ACCEPT_ELSE_ARM, af, em), Role::PATH);
      }
    } else if (at(Tk::Or)) {
      k = NK::A_TIMED_ENTRY_CALL_STATEMENT;
      add(make(NK::A_TIMED_ENTRY_CALL_SELECT_ARM, select_token, am), Role::PATH);
      std::uint32_t of = pos++;
      std::uint32_t om = mark();
      P_Sequence_Of_Statements(Role::STATEMENT);
      add(make(NK::A_TIMED_ENTRY_CALL_OR_ARM, of, om), Role::PATH);
    } else {
      k = NK::A_CONDITIONAL_ENTRY_CALL_STATEMENT;
      add(make(NK::A_CONDITIONAL_ENTRY_CALL_SELECT_ARM, select_token, am), Role::PATH);
      std::uint32_t ef = expect(Tk::Else);
      std::uint32_t em = mark();
      P_Sequence_Of_Statements(Role::STATEMENT);
      add(make(NK::A_CONDITIONAL_ENTRY_CALL_ELSE_ARM, ef, em), Role::PATH);
    }
  }
  expect(Tk::End);
  expect(Tk::Select);
  expect(Tk::Semicolon);
  return make(k, first, m);
}

// 9.7.1 SELECT_ALTERNATIVE ::= ACCEPT_ALTERNATIVE | DELAY_ALTERNATIVE | TERMINATE_ALTERNATIVE
// 9.7.1 ACCEPT_ALTERNATIVE ::= ACCEPT_STATEMENT [SEQUENCE_OF_STATEMENTS]
// 9.7.1 DELAY_ALTERNATIVE ::= DELAY_STATEMENT [SEQUENCE_OF_STATEMENTS]
// 9.7.1 TERMINATE_ALTERNATIVE ::= terminate;
std::uint32_t Parser::P_Select_Alternative() {
  std::uint32_t first = pos;
  std::uint32_t m = mark();
  if (accept(Tk::Terminate)) {
    expect(Tk::Semicolon);
    return make(NK::A_TERMINATE_ALTERNATIVE, first, m);
  }
  NK k;
  if (at(Tk::Accept)) {
    k = NK::AN_ACCEPT_ALTERNATIVE;
  } else if (at(Tk::Delay)) {
    k = NK::A_DELAY_ALTERNATIVE;
  } else {
    error_expected("accept, delay or terminate alternative");
  }
  P_Sequence_Of_Statements(Role::STATEMENT);
  return make(k, first, m);
}

// 11.2 HANDLED_SEQUENCE_OF_STATEMENTS ::= SEQUENCE_OF_STATEMENTS [exception EXCEPTION_HANDLER {EXCEPTION_HANDLER}]
void Parser::P_Handled_Statements(Role stmt_role) {
  P_Sequence_Of_Statements(stmt_role);
  if (accept(Tk::Exception)) {
    for (;;) {
      if (at(Tk::Pragma)) {
        add(P_Pragma(), Role::HANDLER);
      } else if (at(Tk::When)) {
        add(P_Exception_Handler(), Role::HANDLER);
      } else {
        break;
      }
    }
  }
}

// 11.2 EXCEPTION_HANDLER ::= when [CHOICE_PARAMETER_SPECIFICATION:] EXCEPTION_CHOICE {'|' EXCEPTION_CHOICE}
//        => SEQUENCE_OF_STATEMENTS
// 11.2 CHOICE_PARAMETER_SPECIFICATION ::= DEFINING_IDENTIFIER
// 11.2 EXCEPTION_CHOICE ::= exception_NAME | others
std::uint32_t Parser::P_Exception_Handler() {
  std::uint32_t first = expect(Tk::When);
  std::uint32_t m = mark();
  if (at(Tk::Identifier) && peek() == Tk::Colon) {
    std::uint32_t k = pos;
    std::uint32_t cm = mark();
    add(P_Defining_Identifier(), Role::NAME);
    add(make(NK::A_CHOICE_PARAMETER_SPECIFICATION, k, k, cm), Role::CHOICE_PARAMETER);
    ++pos;
  }
  do {
    if (at(Tk::Others)) {
      add(leaf(NK::AN_OTHERS_CHOICE, pos++), Role::EXCEPTION_CHOICE);
    } else {
      std::uint32_t n = P_Subtype_Mark();
      std::uint32_t cm = mark();
      add(n, Role::OPERAND);
      add(make(NK::AN_EXCEPTION_NAME_CHOICE, first_token(n), last_token(n), cm), Role::EXCEPTION_CHOICE);
    }
  } while (accept(Tk::Bar));
  expect(Tk::Arrow);
  P_Sequence_Of_Statements(Role::STATEMENT);
  return make(NK::AN_EXCEPTION_HANDLER, first, m);
}

}  // namespace Asis::Syntax
