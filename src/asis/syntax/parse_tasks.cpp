// Chapter 9: tasks and protected units (the declarations; the tasking
// statements are with the other statements).
#include "asis/syntax/parser_internal.h"

namespace Asis::Syntax {

// 9.1 TASK_TYPE_DECLARATION ::= task type DEFINING_IDENTIFIER [KNOWN_DISCRIMINANT_PART]
//       [ASPECT_SPECIFICATION] [is [new INTERFACE_LIST with] TASK_DEFINITION];
// 9.1 SINGLE_TASK_DECLARATION ::= task DEFINING_IDENTIFIER [ASPECT_SPECIFICATION]
//       [is [new INTERFACE_LIST with] TASK_DEFINITION];
// 9.1 TASK_DEFINITION ::= {TASK_ITEM} [ private {TASK_ITEM}] end [task_IDENTIFIER]
// 9.1 TASK_BODY ::= task body DEFINING_IDENTIFIER [ASPECT_SPECIFICATION] is DECLARATIVE_PART
//       begin HANDLED_SEQUENCE_OF_STATEMENTS end [task_IDENTIFIER];
// 10.1.3 TASK_BODY_STUB ::= task body DEFINING_IDENTIFIER is separate [ASPECT_SPECIFICATION];
// 9.4 PROTECTED_TYPE_DECLARATION ::= protected type DEFINING_IDENTIFIER [KNOWN_DISCRIMINANT_PART]
//       [ASPECT_SPECIFICATION] is [new INTERFACE_LIST with] PROTECTED_DEFINITION;
// 9.4 SINGLE_PROTECTED_DECLARATION ::= protected DEFINING_IDENTIFIER [ASPECT_SPECIFICATION] is
//       [new INTERFACE_LIST with] PROTECTED_DEFINITION;
// 9.4 PROTECTED_DEFINITION ::= { PROTECTED_OPERATION_DECLARATION } [ private
//       { PROTECTED_ELEMENT_DECLARATION } ] end [protected_IDENTIFIER]
// 9.4 PROTECTED_BODY ::= protected body DEFINING_IDENTIFIER [ASPECT_SPECIFICATION] is
//       { PROTECTED_OPERATION_ITEM } end [protected_IDENTIFIER];
// 10.1.3 PROTECTED_BODY_STUB ::= protected body DEFINING_IDENTIFIER is separate [ASPECT_SPECIFICATION];
namespace {

struct Unit_Kinds {
  NK single;
  NK type;
  NK body;
  NK stub;
  NK definition;
};

}  // namespace

static std::uint32_t Task_Or_Protected(Parser& p, std::uint32_t first, const Unit_Kinds& kinds) {
  ++p.pos;  // task or protected
  std::uint32_t m = p.mark();
  std::uint32_t flags = 0;
  if (p.accept(Tk::Body)) {
    p.add(p.P_Defining_Identifier(), Role::NAME);
    p.P_Aspect_Specification_Opt();
    p.expect(Tk::Is);
    if (p.accept(Tk::Separate)) {
      p.P_Aspect_Specification_Opt();
      p.expect(Tk::Semicolon);
      return p.make(kinds.stub, first, m);
    }
    if (kinds.body == NK::A_TASK_BODY_DECLARATION) {
      p.add(p.P_Body_Block(), Role::BODY_BLOCK);
    } else {
      p.P_Declarative_Part(Role::DECLARATIVE_ITEM);
      p.expect(Tk::End);
      p.P_End_Name();
    }
    if (p.end_name_seen) flags |= IS_NAME_REPEATED;
    p.expect(Tk::Semicolon);
    return p.make(kinds.body, first, p.pos - 1, m, flags);
  }
  bool is_type = p.accept(Tk::Type);
  p.add(p.P_Defining_Identifier(), Role::NAME);
  if (is_type) {
    std::uint32_t d = p.P_Discriminant_Part_Opt();
    if (d != No_Node) p.add(d, Role::DISCRIMINANT_PART);
  }
  p.P_Aspect_Specification_Opt();
  if (p.accept(Tk::Is)) {
    if (p.accept(Tk::New)) {
      p.add(p.P_Subtype_Mark(), Role::PROGENITOR);
      p.P_Interface_List();
      p.expect(Tk::With);
    }
    std::uint32_t def_first = p.pos;
    std::uint32_t dm = p.mark();
    p.P_Declarative_Part(Role::VISIBLE_ITEM);
    if (p.accept(Tk::Private)) p.P_Declarative_Part(Role::PRIVATE_ITEM);
    p.expect(Tk::End);
    p.P_End_Name();
    if (p.end_name_seen) flags |= IS_NAME_REPEATED;
    p.add(p.make(kinds.definition, def_first, dm), Role::DEFINITION);
  }
  p.expect(Tk::Semicolon);
  return p.make(is_type ? kinds.type : kinds.single, first, p.pos - 1, m, flags);
}

std::uint32_t Parser::P_Task(std::uint32_t first) {
  return Task_Or_Protected(*this, first,
                           {NK::A_TASK_DECLARATION, NK::A_TASK_TYPE_DECLARATION, NK::A_TASK_BODY_DECLARATION,
                            NK::A_TASK_BODY_STUB, NK::A_TASK_DEFINITION});
}

std::uint32_t Parser::P_Protected(std::uint32_t first) {
  return Task_Or_Protected(*this, first,
                           {NK::A_PROTECTED_DECLARATION, NK::A_PROTECTED_TYPE_DECLARATION,
                            NK::A_PROTECTED_BODY_DECLARATION, NK::A_PROTECTED_BODY_STUB, NK::A_PROTECTED_DEFINITION});
}

// At "(": a parameter list rather than an entry family or index.
bool Parser::at_parameter_list() const {
  return at(Tk::Left_Paren) && peek() == Tk::Identifier && (peek(2) == Tk::Colon || peek(2) == Tk::Comma);
}

// 9.5.2 ENTRY_DECLARATION ::= [OVERRIDING_INDICATOR] entry DEFINING_IDENTIFIER
//         [(DISCRETE_SUBTYPE_DEFINITION)] PARAMETER_PROFILE [ASPECT_SPECIFICATION];
// 9.5.2 ENTRY_BODY ::= entry DEFINING_IDENTIFIER ENTRY_BODY_FORMAL_PART ENTRY_BARRIER is
//         DECLARATIVE_PART begin HANDLED_SEQUENCE_OF_STATEMENTS end [entry_IDENTIFIER];
// 9.5.2 ENTRY_BODY_FORMAL_PART ::= [(ENTRY_INDEX_SPECIFICATION)] PARAMETER_PROFILE
// 9.5.2 ENTRY_BARRIER ::= when CONDITION
// 9.5.2 ENTRY_INDEX_SPECIFICATION ::= for DEFINING_IDENTIFIER in DISCRETE_SUBTYPE_DEFINITION [ASPECT_SPECIFICATION]
std::uint32_t Parser::P_Entry_Declaration(std::uint32_t first, std::uint32_t flags) {
  expect(Tk::Entry);
  std::uint32_t m = mark();
  add(P_Defining_Identifier(), Role::NAME);
  if (at(Tk::Left_Paren) && peek() == Tk::For) {
    ++pos;
    std::uint32_t ef = pos++;
    std::uint32_t em = mark();
    add(P_Defining_Identifier(), Role::NAME);
    expect(Tk::In);
    add(P_Discrete_Range(), Role::DISCRETE_SUBTYPE);
    P_Aspect_Specification_Opt();
    add(make(NK::AN_ENTRY_INDEX_SPECIFICATION, ef, em), Role::ENTRY_INDEX_SPECIFICATION);
    expect(Tk::Right_Paren);
  } else if (at(Tk::Left_Paren) && !at_parameter_list()) {
    ++pos;
    add(P_Discrete_Range(), Role::FAMILY_DEFINITION);
    expect(Tk::Right_Paren);
  }
  P_Formal_Part_Opt();
  if (accept(Tk::When)) {
    add(P_Expression(), Role::BARRIER);
    expect(Tk::Is);
    add(P_Body_Block(), Role::BODY_BLOCK);
    if (end_name_seen) flags |= IS_NAME_REPEATED;
    expect(Tk::Semicolon);
    return make(NK::AN_ENTRY_BODY_DECLARATION, first, pos - 1, m, flags);
  }
  P_Aspect_Specification_Opt();
  expect(Tk::Semicolon);
  return make(NK::AN_ENTRY_DECLARATION, first, pos - 1, m, flags);
}

}  // namespace Asis::Syntax
