// Chapter 3: declarations and types; the declarative items of every
// declarative part (chapters 3, 6, 7, 8, 9, 11, 12, 13 meet here).
#include "asis/syntax/parser_internal.h"

namespace Asis::Syntax {

// 3.11 DECLARATIVE_PART ::= {DECLARATIVE_ITEM}
void Parser::P_Declarative_Part(Role role) {
  // An item is consumed on each True, so the loop has no body of its own. It ends at the first
  // token that starts no item, such as begin or end, and leaves that token unread for the caller
  // to check. An empty part adds nothing.
  while (P_Declarative_Item(role)) {
  }
}

// 3.11 DECLARATIVE_ITEM ::= BASIC_DECLARATIVE_ITEM | BODY
// 3.11 BASIC_DECLARATIVE_ITEM ::= BASIC_DECLARATION | ASPECT_CLAUSE | USE_CLAUSE
// 3.1  BASIC_DECLARATION ::= TYPE_DECLARATION | SUBTYPE_DECLARATION | OBJECT_DECLARATION
//        | NUMBER_DECLARATION | SUBPROGRAM_DECLARATION | ABSTRACT_SUBPROGRAM_DECLARATION
//        | NULL_PROCEDURE_DECLARATION | EXPRESSION_FUNCTION_DECLARATION | PACKAGE_DECLARATION
//        | RENAMING_DECLARATION | EXCEPTION_DECLARATION | GENERIC_DECLARATION | GENERIC_INSTANTIATION
// Adds one item (pragmas included) with the given role; False when the
// current token starts none.
bool Parser::P_Declarative_Item(Role role) {
  Nesting nesting(*this);
  // Kept before any token is consumed, so that an item led by overriding or not overriding still
  // starts at that word.
  std::uint32_t first = pos;
  switch (tok()) {
    case Tk::Pragma:
      add(P_Pragma(), role);
      return true;
    case Tk::Type:
      add(P_Type_Declaration(), role);
      return true;
    case Tk::Subtype:
      add(P_Subtype_Declaration(), role);
      return true;
    case Tk::Identifier:
      add(P_Identifier_Declaration(), role);
      return true;
    case Tk::Procedure:
    case Tk::Function:
      add(P_Subprogram(first, 0, false, mark(), No_Token), role);
      // The mark taken here is the stack height where the children of the new node begin. The
      // finished node is added only after the call has returned.
      return true;
    case Tk::Overriding:
    case Tk::Not: {
      // A not that is no part of "not overriding" starts no declaration. The answer is given
      // before pos moves, as every False from this method must leave the token for the caller.
      if (tok() == Tk::Not && peek() != Tk::Overriding) return false;
      // Finds the word behind the indicator: two tokens ahead for "not overriding entry", one
      // ahead for "overriding procedure".
      Tk after = tok() == Tk::Not ? peek(2) : peek();
      if (after == Tk::Entry) {
        std::uint32_t flags = tok() == Tk::Not ? IS_NOT_OVERRIDING : IS_OVERRIDING;
        // The entry parser gets the indicator as a flag, so its one or two tokens are stepped over
        // here, while first still points at them. The subprogram branch below leaves pos on the
        // indicator instead, so P_Subprogram meets it itself.
        pos += tok() == Tk::Not ? 2 : 1;
        add(P_Entry_Declaration(first, flags), role);
      } else {
        add(P_Subprogram(first, 0, false, mark(), No_Token), role);
      }
      return true;
    }
    case Tk::Package:
      add(P_Package(first, 0, mark(), No_Token), role);
      return true;
    case Tk::Generic:
      add(P_Generic_Declaration(), role);
      return true;
    case Tk::Task:
      add(P_Task(first), role);
      return true;
    case Tk::Protected:
      add(P_Protected(first), role);
      return true;
    case Tk::Entry:
      add(P_Entry_Declaration(first, 0), role);
      return true;
    case Tk::For:
      add(P_Representation_Clause(), role);
      return true;
    case Tk::Use:
      add(P_Use_Clause(), role);
      return true;
    default:
      return false;
  }
}

// 3.3.1 DEFINING_IDENTIFIER_LIST ::= DEFINING_IDENTIFIER {, DEFINING_IDENTIFIER}
void Parser::P_Defining_Identifier_List() {
  // The names go straight onto the caller's stack, with no list node around them: "A, B : Integer"
  // gives one declaration with two NAME children. The caller must therefore take its mark before
  // calling.
  do {
    add(P_Defining_Identifier(), Role::NAME);
  } while (accept(Tk::Comma));
}

// 3.3.1 OBJECT_DECLARATION ::= DEFINING_IDENTIFIER_LIST : [aliased] [constant]
//         SUBTYPE_INDICATION [:= EXPRESSION] [ASPECT_SPECIFICATION];
//       | DEFINING_IDENTIFIER_LIST : [aliased] [constant] ACCESS_DEFINITION [:= EXPRESSION] [ASPECT_SPECIFICATION];
//       | DEFINING_IDENTIFIER_LIST : [aliased] [constant] ARRAY_TYPE_DEFINITION [:= EXPRESSION] [ASPECT_SPECIFICATION];
//       | SINGLE_TASK_DECLARATION | SINGLE_PROTECTED_DECLARATION
// 3.3.2 NUMBER_DECLARATION ::= DEFINING_IDENTIFIER_LIST : constant := static_EXPRESSION;
// 11.1  EXCEPTION_DECLARATION ::= DEFINING_IDENTIFIER_LIST : exception [ASPECT_SPECIFICATION];
// 8.5.1 OBJECT_RENAMING_DECLARATION ::= DEFINING_IDENTIFIER [: [NULL_EXCLUSION] SUBTYPE_MARK]
//         renames object_NAME [ASPECT_SPECIFICATION];
//       | DEFINING_IDENTIFIER : ACCESS_DEFINITION renames object_NAME [ASPECT_SPECIFICATION];
// 8.5.2 EXCEPTION_RENAMING_DECLARATION ::= DEFINING_IDENTIFIER : exception renames exception_NAME
//         [ASPECT_SPECIFICATION];
std::uint32_t Parser::P_Identifier_Declaration() {
  // Object, number, exception and renaming declarations all begin with the same names, so the node
  // kind is settled only by what follows. Each branch reads its tail up to the semicolon and makes
  // its own node from the children above m.
  std::uint32_t first = pos;
  std::uint32_t m = mark();
  P_Defining_Identifier_List();
  // The form without a colon, "X renames Y;", has no DEFINITION child; the form with a type is
  // handled further down.
  if (accept(Tk::Renames)) {
    add(P_Name(), Role::RENAMED_ENTITY);
    P_Aspect_Specification_Opt();
    expect(Tk::Semicolon);
    return make(NK::AN_OBJECT_RENAMING_DECLARATION, first, m);
  }
  expect(Tk::Colon);
  if (accept(Tk::Exception)) {
    NK k = NK::AN_EXCEPTION_DECLARATION;
    if (accept(Tk::Renames)) {
      add(P_Name(), Role::RENAMED_ENTITY);
      k = NK::AN_EXCEPTION_RENAMING_DECLARATION;
    }
    P_Aspect_Specification_Opt();
    expect(Tk::Semicolon);
    return make(k, first, m);
  }
  std::uint32_t flags = 0;
  if (accept(Tk::Aliased)) flags |= HAS_ALIASED;
  bool is_constant = accept(Tk::Constant);
  // Only a number declaration has := directly after constant. In "C : constant Integer := 5" a
  // type comes between, so that goes on to the object path with is_constant set.
  if (is_constant && at(Tk::Assign)) {
    ++pos;
    // Remembers the first token of the value, as the loop below looks at the raw tokens and not at
    // the expression's nodes.
    std::uint32_t value_first = pos;
    add(P_Expression(), Role::INITIAL_VALUE);
    // A named number is real when its expression holds a real literal;
    // without any literal the parser cannot tell.
    bool real = false;
    bool literal = false;
    // Covers the tokens from value_first up to, but not including, the semicolon. "3.14" sets both
    // marks and gives a real number; "10" sets only literal and gives an integer number; a lone
    // name "N" sets neither and gives an integer number marked provisional.
    for (std::uint32_t k = value_first; k < pos; ++k) {
      if (toks[k].kind == Tk::Real_Literal) real = true;
      if (toks[k].kind == Tk::Real_Literal || toks[k].kind == Tk::Integer_Literal) literal = true;
    }
    expect(Tk::Semicolon);
    // pos stands on the next unread token, so pos - 1 is the last one consumed, here the
    // semicolon. The longer form of make takes that end explicitly along with the flags.
    return make(real ? NK::A_REAL_NUMBER_DECLARATION : NK::AN_INTEGER_NUMBER_DECLARATION, first, pos - 1, m,
                literal ? 0 : IS_PROVISIONAL);
  }
  // The type is read before the kind is known, since "X : T renames Y" and "X : T := Y" differ
  // only after it.
  std::uint32_t def = P_Object_Definition_Or_Access();
  add(def, Role::DEFINITION);
  if (accept(Tk::Renames)) {
    add(P_Name(), Role::RENAMED_ENTITY);
    P_Aspect_Specification_Opt();
    expect(Tk::Semicolon);
    return make(NK::AN_OBJECT_RENAMING_DECLARATION, first, pos - 1, m, flags);
  }
  bool initialized = false;
  if (accept(Tk::Assign)) {
    add(P_Expression(), Role::INITIAL_VALUE);
    initialized = true;
  }
  P_Aspect_Specification_Opt();
  expect(Tk::Semicolon);
  // A constant with no initial value, "C : constant T;", is a deferred constant. For a variable
  // the presence of a value makes no difference to the kind; it shows only as an INITIAL_VALUE
  // child.
  NK k = !is_constant ? NK::A_VARIABLE_DECLARATION
                      : (initialized ? NK::A_CONSTANT_DECLARATION : NK::A_DEFERRED_CONSTANT_DECLARATION);
  return make(k, first, pos - 1, m, flags);
}

// The type of an object: SUBTYPE_INDICATION | ACCESS_DEFINITION | ARRAY_TYPE_DEFINITION
std::uint32_t Parser::P_Object_Definition_Or_Access() {
  // Three tokens are needed to tell "not null access T" from "not null T". The second goes to
  // P_Subtype_Indication, which reads the null exclusion itself.
  if (at(Tk::Access) || (at(Tk::Not) && peek() == Tk::Null && peek(2) == Tk::Access)) {
    // Nothing has been consumed yet, so pos makes the node start at not or access, whichever comes
    // first.
    return P_Access_Definition(pos, true, false);
  }
  if (at(Tk::Array)) return P_Array_Type_Definition(false);
  return P_Subtype_Indication();
}

// 3.2.2 SUBTYPE_DECLARATION ::= subtype DEFINING_IDENTIFIER is SUBTYPE_INDICATION [ASPECT_SPECIFICATION];
std::uint32_t Parser::P_Subtype_Declaration() {
  std::uint32_t first = expect(Tk::Subtype);
  std::uint32_t m = mark();
  add(P_Defining_Identifier(), Role::NAME);
  expect(Tk::Is);
  add(P_Subtype_Indication(), Role::DEFINITION);
  P_Aspect_Specification_Opt();
  expect(Tk::Semicolon);
  return make(NK::A_SUBTYPE_DECLARATION, first, m);
}

// 3.2.2 SUBTYPE_INDICATION ::= [NULL_EXCLUSION] SUBTYPE_MARK [CONSTRAINT]
std::uint32_t Parser::P_Subtype_Indication(bool) {
  std::uint32_t first = pos;
  std::uint32_t flags = 0;
  // The exclusion becomes a flag and not a child, but first was taken before it, so the node's
  // span includes the words "not null".
  if (at(Tk::Not)) {
    ++pos;
    expect(Tk::Null);
    flags |= HAS_NULL_EXCLUSION;
  }
  std::uint32_t m = mark();
  add(P_Subtype_Mark(), Role::TYPE_MARK);
  std::uint32_t c = P_Constraint_Opt();
  if (c != No_Node) add(c, Role::CONSTRAINT);
  return make(NK::A_SUBTYPE_INDICATION, first, pos - 1, m, flags);
}

// 3.2.2 SUBTYPE_MARK ::= subtype_NAME
std::uint32_t Parser::P_Subtype_Mark() { return P_Name_Suffixes(P_Direct_Name(), false); }

// 3.2.2 CONSTRAINT ::= SCALAR_CONSTRAINT | COMPOSITE_CONSTRAINT
// 3.2.2 SCALAR_CONSTRAINT ::= RANGE_CONSTRAINT | DIGITS_CONSTRAINT | DELTA_CONSTRAINT
// 3.5.9 DIGITS_CONSTRAINT ::= digits static_SIMPLE_EXPRESSION [RANGE_CONSTRAINT]
// J.3   DELTA_CONSTRAINT ::= delta static_SIMPLE_EXPRESSION [RANGE_CONSTRAINT]
std::uint32_t Parser::P_Constraint_Opt() {
  // Returns No_Node without consuming a token when no constraint follows, so callers must test the
  // result before adding it. A plain range is returned as the range node itself, with no
  // constraint node around it.
  switch (tok()) {
    case Tk::Range:
      ++pos;
      return P_Range_After_Range_Keyword();
    case Tk::Digits:
    case Tk::Delta: {
      bool digits = at(Tk::Digits);
      // Keeps the position of digits or delta as the start of the node while stepping past it.
      std::uint32_t first = pos++;
      std::uint32_t m = mark();
      add(P_Simple_Expression(), digits ? Role::DIGITS_EXPRESSION : Role::DELTA_EXPRESSION);
      if (accept(Tk::Range)) add(P_Range_After_Range_Keyword(), Role::RANGE_CONSTRAINT);
      return make(digits ? NK::A_DIGITS_CONSTRAINT : NK::A_DELTA_CONSTRAINT, first, m);
    }
    case Tk::Left_Paren:
      return P_Index_Or_Discriminant_Constraint();
    default:
      return No_Node;
  }
}

// 3.6.1 INDEX_CONSTRAINT ::= (DISCRETE_RANGE {, DISCRETE_RANGE})
// 3.7.1 DISCRIMINANT_CONSTRAINT ::= (DISCRIMINANT_ASSOCIATION {, DISCRIMINANT_ASSOCIATION})
// 3.7.1 DISCRIMINANT_ASSOCIATION ::= [discriminant_SELECTOR_NAME {'|' discriminant_SELECTOR_NAME} =>] EXPRESSION
// A range makes an index constraint, a named association or a value that is
// no name a discriminant constraint; a list of names alone is taken as a
// discriminant constraint and marked provisional.
std::uint32_t Parser::P_Index_Or_Discriminant_Constraint() {
  // expect gives back the position of the token it consumed, which is how open and close come to
  // hold the two parentheses. The items are first collected as they stand; what the whole list
  // means is decided after the closing parenthesis, as a later item can settle an earlier one.
  std::uint32_t open = expect(Tk::Left_Paren);
  std::uint32_t m = mark();
  bool named = false;
  bool ranged = false;
  bool value = false;
  do {
    std::uint32_t item_first = pos;
    // One token past the identifier is enough: "D =>" and "D | E =>" are named associations, while
    // "D, 5" or "D .. E" is read as an expression or range.
    if (tok() == Tk::Identifier && (peek() == Tk::Arrow || peek() == Tk::Bar)) {
      // A second mark above m, so that the selector names and the value become children of this
      // association and not of the constraint.
      std::uint32_t am = mark();
      do {
        add(P_Identifier(), Role::FORMAL_NAME);
      } while (accept(Tk::Bar));
      expect(Tk::Arrow);
      add(P_Expression(), Role::ACTUAL);
      add(make(NK::A_DISCRIMINANT_ASSOCIATION, item_first, am), Role::ASSOCIATION);
      named = true;
    } else {
      std::uint32_t e = P_Expression_Or_Range();
      NK k = kind(e);
      // A'Range counts as a range although its node is an attribute reference and not a discrete
      // range.
      if (Class_Of(k) == Node_Class::Discrete_Range || is_attribute(e, "range")) {
        ranged = true;
      } else if (k != NK::AN_IDENTIFIER && k != NK::A_SELECTED_COMPONENT && k != NK::AN_ATTRIBUTE_REFERENCE) {
        // Only an item that cannot name a subtype settles the question. An identifier, a selected
        // name or an attribute other than Range could be either an index subtype or a discriminant
        // value, so these leave both marks false.
        value = true;
      }
      add(e, Role::ASSOCIATION);
    }
  } while (accept(Tk::Comma));
  std::uint32_t close = expect(Tk::Right_Paren);
  // One range decides for the whole list: in "(Color, 1 .. 10)" the name Color says nothing, but 1
  // .. 10 makes both items discrete ranges. A named association overrules this, as an index
  // constraint has none.
  if (ranged && !named) {
    for (std::size_t i = m; i < stack.size(); ++i) {
      // The stack entries from m up are the children the next make will take, so each is replaced
      // in place. The role must be set again, because the items were added as ASSOCIATION and the
      // conversion may hand back a different node.
      std::uint32_t r = Discrete_Range_From(stack[i]);
      t.nodes[r].role = Role::DISCRETE_RANGE;
      stack[i] = r;
    }
    return make(NK::AN_INDEX_CONSTRAINT, open, close, m);
  }
  for (std::size_t i = m; i < stack.size(); ++i) {
    // Named items are already associations; wrapping them again would nest one association inside
    // another. Positional values get a node of their own here, so all children have the same kind.
    if (kind(stack[i]) != NK::A_DISCRIMINANT_ASSOCIATION) {
      std::uint32_t a = Association(NK::A_DISCRIMINANT_ASSOCIATION, stack[i]);
      t.nodes[a].role = Role::ASSOCIATION;
      stack[i] = a;
    }
  }
  // "(10)" has a value and "(D => N)" a name, so both are certain; "(N)" has neither and is marked
  // provisional.
  return make(NK::A_DISCRIMINANT_CONSTRAINT, open, close, m, (named || value) ? 0 : IS_PROVISIONAL);
}

// 3.2.1 TYPE_DECLARATION ::= FULL_TYPE_DECLARATION | INCOMPLETE_TYPE_DECLARATION
//         | PRIVATE_TYPE_DECLARATION | PRIVATE_EXTENSION_DECLARATION
// 3.2.1 FULL_TYPE_DECLARATION ::= type DEFINING_IDENTIFIER [KNOWN_DISCRIMINANT_PART] is
//         TYPE_DEFINITION [ASPECT_SPECIFICATION]; | TASK_TYPE_DECLARATION | PROTECTED_TYPE_DECLARATION
// 3.10.1 INCOMPLETE_TYPE_DECLARATION ::= type DEFINING_IDENTIFIER [DISCRIMINANT_PART] [is tagged];
std::uint32_t Parser::P_Type_Declaration() {
  std::uint32_t first = expect(Tk::Type);
  std::uint32_t m = mark();
  add(P_Defining_Identifier(), Role::NAME);
  std::uint32_t d = P_Discriminant_Part_Opt();
  if (d != No_Node) add(d, Role::DISCRIMINANT_PART);
  // A semicolon directly after the name or its discriminants ends an incomplete type, so there is
  // no definition to read.
  if (accept(Tk::Semicolon)) return make(NK::AN_INCOMPLETE_TYPE_DECLARATION, first, m);
  expect(Tk::Is);
  // The semicolon must be looked at before tagged is consumed: "is tagged record" and "is tagged
  // private" need the word left in place for P_Type_Definition to turn into a flag.
  if (at(Tk::Tagged) && peek() == Tk::Semicolon) {
    // Steps over both tagged and the semicolon.
    pos += 2;
    return make(NK::AN_INCOMPLETE_TAGGED_TYPE_DECLARATION, first, m);
  }
  // The default, passed by reference and replaced when the definition turns out to be a private
  // type, a private extension or an interface. It must not be used for make until
  // P_Type_Definition has returned.
  NK decl_kind = NK::A_FULL_TYPE_DECLARATION;
  add(P_Type_Definition(first, decl_kind, false), Role::DEFINITION);
  P_Aspect_Specification_Opt();
  expect(Tk::Semicolon);
  return make(decl_kind, first, m);
}

// 3.2.1 TYPE_DEFINITION ::= ENUMERATION_TYPE_DEFINITION | INTEGER_TYPE_DEFINITION
//         | REAL_TYPE_DEFINITION | ARRAY_TYPE_DEFINITION | RECORD_TYPE_DEFINITION
//         | ACCESS_TYPE_DEFINITION | DERIVED_TYPE_DEFINITION | INTERFACE_TYPE_DEFINITION
// and, with formal true, 12.5 FORMAL_TYPE_DEFINITION. The private type and
// private extension forms set decl_kind.
std::uint32_t Parser::P_Type_Definition(std::uint32_t, NK& decl_kind, bool formal) {
  std::uint32_t first = pos;
  std::uint32_t flags = 0;
  // Collects the modifiers as flags in whatever order they come; the keyword after them chooses
  // the definition. They stay inside the node's span because first was taken before the loop.
  for (;;) {
    if (accept(Tk::Abstract)) {
      flags |= HAS_ABSTRACT;
    } else if (accept(Tk::Tagged)) {
      flags |= HAS_TAGGED;
    } else if (accept(Tk::Limited)) {
      flags |= HAS_LIMITED;
    } else if (at(Tk::Synchronized)) {
      ++pos;
      flags |= HAS_SYNCHRONIZED;
    } else if ((at(Tk::Task) || at(Tk::Protected)) && peek() == Tk::Interface) {
      // task and protected are modifiers only in front of interface, hence the look ahead. pos
      // moves on to interface, which the switch then handles.
      flags |= at(Tk::Task) ? HAS_TASK : HAS_PROTECTED;
      ++pos;
    } else {
      break;
    }
  }
  std::uint32_t m = mark();
  switch (tok()) {
    case Tk::Left_Paren: {
      // "(<>)" is a formal discrete type; any other parenthesis opens the literals of an
      // enumeration and is left for that method to consume.
      if (formal && peek() == Tk::Box) {
        pos += 2;
        expect(Tk::Right_Paren);
        return make(NK::A_FORMAL_DISCRETE_TYPE_DEFINITION, first, m);
      }
      return P_Enumeration_Type_Definition();
    }
    case Tk::Range:
      ++pos;
      // The box is accepted only for generic formals. Elsewhere it is left unread and goes to the
      // range parser.
      if (formal && accept(Tk::Box)) return make(NK::A_FORMAL_SIGNED_INTEGER_TYPE_DEFINITION, first, m);
      add(P_Range_After_Range_Keyword(), Role::RANGE_CONSTRAINT);
      return make(NK::A_SIGNED_INTEGER_TYPE_DEFINITION, first, m);
    case Tk::Mod:
      ++pos;
      if (formal && accept(Tk::Box)) return make(NK::A_FORMAL_MODULAR_TYPE_DEFINITION, first, m);
      add(P_Expression(), Role::MOD_EXPRESSION);
      return make(NK::A_MODULAR_TYPE_DEFINITION, first, m);
    case Tk::Digits:
      ++pos;
      if (formal && accept(Tk::Box)) return make(NK::A_FORMAL_FLOATING_POINT_DEFINITION, first, m);
      add(P_Simple_Expression(), Role::DIGITS_EXPRESSION);
      if (accept(Tk::Range)) add(P_Range_After_Range_Keyword(), Role::RANGE_CONSTRAINT);
      return make(NK::A_FLOATING_POINT_DEFINITION, first, m);
    case Tk::Delta:
      ++pos;
      // "delta <>" alone is a formal ordinary fixed point type and "delta <> digits <>" a formal
      // decimal one.
      if (formal && accept(Tk::Box)) {
        if (accept(Tk::Digits)) {
          expect(Tk::Box);
          return make(NK::A_FORMAL_DECIMAL_FIXED_POINT_DEFINITION, first, m);
        }
        return make(NK::A_FORMAL_ORDINARY_FIXED_POINT_DEFINITION, first, m);
      }
      add(P_Simple_Expression(), Role::DELTA_EXPRESSION);
      // digits after the delta makes the type decimal, where a range is optional. Without digits
      // the type is ordinary fixed point and the range is required.
      if (accept(Tk::Digits)) {
        add(P_Simple_Expression(), Role::DIGITS_EXPRESSION);
        if (accept(Tk::Range)) add(P_Range_After_Range_Keyword(), Role::RANGE_CONSTRAINT);
        return make(NK::A_DECIMAL_FIXED_POINT_DEFINITION, first, m);
      }
      expect(Tk::Range);
      add(P_Range_After_Range_Keyword(), Role::RANGE_CONSTRAINT);
      return make(NK::AN_ORDINARY_FIXED_POINT_DEFINITION, first, m);
    case Tk::Array:
      return P_Array_Type_Definition(formal);
    case Tk::Record:
    case Tk::Null:
      // Null arrives here for "null record", which P_Record_Definition reads along with the full
      // form. The modifiers collected above belong to the type definition and not to the record
      // node.
      add(P_Record_Definition(), Role::RECORD_DEFINITION);
      return make(NK::A_RECORD_TYPE_DEFINITION, first, pos - 1, m, flags);
    case Tk::New: {
      bool private_extension = false;
      std::uint32_t n = P_Derived_Type_Definition(first, flags, formal, private_extension);
      // A formal derived type "with private" keeps the declaration kind its caller passed in; only
      // a declaration outside a generic formal part becomes a private extension.
      if (private_extension && !formal) decl_kind = NK::A_PRIVATE_EXTENSION_DECLARATION;
      return n;
    }
    case Tk::Access:
    case Tk::Not:
      // The null exclusion of "not null access" is still unread, and P_Access_Definition consumes
      // it.
      return P_Access_Definition(first, false, formal);
    case Tk::Private:
      ++pos;
      if (formal) {
        decl_kind = NK::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION;
        return make((flags & HAS_TAGGED) ? NK::A_FORMAL_TAGGED_PRIVATE_TYPE_DEFINITION
                                         : NK::A_FORMAL_PRIVATE_TYPE_DEFINITION,
                    first, pos - 1, m, flags);
      }
      decl_kind = NK::A_PRIVATE_TYPE_DECLARATION;
      return make((flags & HAS_TAGGED) ? NK::A_TAGGED_PRIVATE_TYPE_DEFINITION : NK::A_PRIVATE_TYPE_DEFINITION, first,
                  pos - 1, m, flags);
    case Tk::Interface:
      ++pos;
      // After interface the list begins with and, as in "interface and A and B", which gives two
      // PROGENITOR children. A plain interface adds none.
      P_Interface_List();
      if (!formal) decl_kind = NK::AN_INTERFACE_TYPE_DECLARATION;
      return make(formal ? NK::A_FORMAL_INTERFACE_TYPE_DEFINITION : NK::AN_INTERFACE_TYPE_DEFINITION, first, pos - 1,
                  m, flags);
    default:
      // This call must not return: nothing follows it, and control would run off the end of a
      // function that has to give back a node.
      error_expected("type definition");
  }
}

// 3.9.4 INTERFACE_LIST ::= interface_SUBTYPE_MARK {and interface_SUBTYPE_MARK}
// (after a first interface or parent: the "and" marks that follow)
void Parser::P_Interface_List() {
  while (accept(Tk::And)) add(P_Subtype_Mark(), Role::PROGENITOR);
}

// 3.5.1 ENUMERATION_TYPE_DEFINITION ::= (ENUMERATION_LITERAL_SPECIFICATION {, ENUMERATION_LITERAL_SPECIFICATION})
// 3.5.1 ENUMERATION_LITERAL_SPECIFICATION ::= DEFINING_IDENTIFIER | DEFINING_CHARACTER_LITERAL
std::uint32_t Parser::P_Enumeration_Type_Definition() {
  std::uint32_t first = expect(Tk::Left_Paren);
  std::uint32_t m = mark();
  do {
    std::uint32_t k = pos;
    NK name_kind;
    if (at(Tk::Identifier)) {
      name_kind = NK::A_DEFINING_ENUMERATION_LITERAL;
    } else if (at(Tk::Character_Literal)) {
      name_kind = NK::A_DEFINING_CHARACTER_LITERAL;
    } else {
      // As above, control must not come back from here, or name_kind would be used without a
      // value.
      error_expected("enumeration literal");
    }
    ++pos;
    std::uint32_t lm = mark();
    add(leaf(name_kind, k), Role::NAME);
    // A literal is a single token, so k is both the first and the last position. The name is a
    // leaf inside its own specification node, which is why lm is taken for each literal.
    add(make(NK::AN_ENUMERATION_LITERAL_SPECIFICATION, k, k, lm), Role::ENUMERATION_LITERAL);
  } while (accept(Tk::Comma));
  expect(Tk::Right_Paren);
  return make(NK::AN_ENUMERATION_TYPE_DEFINITION, first, m);
}

// 3.6 ARRAY_TYPE_DEFINITION ::= UNCONSTRAINED_ARRAY_DEFINITION | CONSTRAINED_ARRAY_DEFINITION
// 3.6 UNCONSTRAINED_ARRAY_DEFINITION ::= array(INDEX_SUBTYPE_DEFINITION {, INDEX_SUBTYPE_DEFINITION})
//       of COMPONENT_DEFINITION
// 3.6 INDEX_SUBTYPE_DEFINITION ::= SUBTYPE_MARK range <>
// 3.6 CONSTRAINED_ARRAY_DEFINITION ::= array (DISCRETE_SUBTYPE_DEFINITION {, DISCRETE_SUBTYPE_DEFINITION})
//       of COMPONENT_DEFINITION
std::uint32_t Parser::P_Array_Type_Definition(bool formal) {
  std::uint32_t first = expect(Tk::Array);
  expect(Tk::Left_Paren);
  std::uint32_t m = mark();
  bool unconstrained = false;
  do {
    // "Integer range <>", "Integer range 1 .. 5" and "1 .. 5" can all begin with a simple
    // expression, so it is read first and the tokens behind it decide.
    std::uint32_t e = P_Simple_Expression();
    // Both tokens are checked before either is consumed, as a range without a box belongs to
    // P_Discrete_Range_From, which continues from the expression already read.
    if (at(Tk::Range) && peek() == Tk::Box) {
      pos += 2;
      add(e, Role::INDEX_SUBTYPE);
      // One box is enough to make the whole array unconstrained; it is never reset by a later
      // index.
      unconstrained = true;
    } else {
      add(P_Discrete_Range_From(e), Role::DISCRETE_SUBTYPE);
    }
  } while (accept(Tk::Comma));
  expect(Tk::Right_Paren);
  expect(Tk::Of);
  add(P_Component_Definition(), Role::COMPONENT_DEFINITION);
  NK k = unconstrained ? (formal ? NK::A_FORMAL_UNCONSTRAINED_ARRAY_DEFINITION : NK::AN_UNCONSTRAINED_ARRAY_DEFINITION)
                       : (formal ? NK::A_FORMAL_CONSTRAINED_ARRAY_DEFINITION : NK::A_CONSTRAINED_ARRAY_DEFINITION);
  return make(k, first, m);
}

// 3.6 COMPONENT_DEFINITION ::= [aliased] SUBTYPE_INDICATION | [aliased] ACCESS_DEFINITION
std::uint32_t Parser::P_Component_Definition() {
  // A component can itself be an array definition, which comes back here through
  // P_Object_Definition_Or_Access. The guard is a local object, so there is one for each level,
  // released on every way out.
  Nesting nesting(*this);
  std::uint32_t first = pos;
  std::uint32_t flags = accept(Tk::Aliased) ? HAS_ALIASED : 0;
  std::uint32_t m = mark();
  add(P_Object_Definition_Or_Access(), Role::DEFINITION);
  return make(NK::A_COMPONENT_DEFINITION, first, pos - 1, m, flags);
}

// 3.8 RECORD_DEFINITION ::= record COMPONENT_LIST end record [record_IDENTIFIER] | null record
std::uint32_t Parser::P_Record_Definition() {
  std::uint32_t first = pos;
  if (accept(Tk::Null)) {
    expect(Tk::Record);
    // A mark taken at this point has nothing above it, so the node gets no children.
    return make(NK::A_NULL_RECORD_DEFINITION, first, mark());
  }
  expect(Tk::Record);
  std::uint32_t m = mark();
  P_Component_List();
  expect(Tk::End);
  expect(Tk::Record);
  // The optional name after "end record" is stepped over and leaves no node.
  if (at(Tk::Identifier)) ++pos;
  return make(NK::A_RECORD_DEFINITION, first, m);
}

// 3.8 COMPONENT_LIST ::= COMPONENT_ITEM {COMPONENT_ITEM} | {COMPONENT_ITEM} VARIANT_PART | null;
// 3.8 COMPONENT_ITEM ::= COMPONENT_DECLARATION | ASPECT_CLAUSE
void Parser::P_Component_List() {
  // Serves both records and variants and makes no node: the components land on the caller's stack
  // above the caller's mark. It stops at the first token that starts no component, such as end or
  // when, and the caller checks that token.
  for (;;) {
    switch (tok()) {
      case Tk::Identifier:
        add(P_Component_Declaration(), Role::COMPONENT);
        break;
      case Tk::Pragma:
        add(P_Pragma(), Role::COMPONENT);
        break;
      case Tk::For:
        add(P_Representation_Clause(), Role::COMPONENT);
        break;
      case Tk::Null: {
        // "null;" gets a node of its own, so an explicitly empty list can be told from one with no
        // items.
        std::uint32_t first = pos++;
        expect(Tk::Semicolon);
        add(make(NK::A_NULL_COMPONENT, first, mark()), Role::COMPONENT);
        break;
      }
      case Tk::Case:
        add(P_Variant_Part(), Role::COMPONENT);
        break;
      default:
        return;
    }
  }
}

// 3.8 COMPONENT_DECLARATION ::= DEFINING_IDENTIFIER_LIST : COMPONENT_DEFINITION [:= DEFAULT_EXPRESSION]
//       [ASPECT_SPECIFICATION];
std::uint32_t Parser::P_Component_Declaration() {
  std::uint32_t first = pos;
  std::uint32_t m = mark();
  P_Defining_Identifier_List();
  expect(Tk::Colon);
  add(P_Component_Definition(), Role::COMPONENT_DEFINITION);
  if (accept(Tk::Assign)) add(P_Expression(), Role::INITIAL_VALUE);
  P_Aspect_Specification_Opt();
  expect(Tk::Semicolon);
  return make(NK::A_COMPONENT_DECLARATION, first, m);
}

// 3.8.1 VARIANT_PART ::= case discriminant_DIRECT_NAME is VARIANT {VARIANT} end case;
// 3.8.1 VARIANT ::= when DISCRETE_CHOICE_LIST => COMPONENT_LIST
std::uint32_t Parser::P_Variant_Part() {
  // Variants can nest: P_Component_List below comes back to this method when it meets another
  // case. Each level holds its own guard until it returns.
  Nesting nesting(*this);
  std::uint32_t first = expect(Tk::Case);
  std::uint32_t m = mark();
  add(P_Identifier(), Role::DISCRIMINANT_NAME);
  expect(Tk::Is);
  for (;;) {
    if (at(Tk::Pragma)) {
      add(P_Pragma(), Role::VARIANT);
    } else if (at(Tk::When)) {
      std::uint32_t vf = pos++;
      // Choices and components both go above this mark and are told apart by their roles. The make
      // below gathers them into the variant before the next one starts.
      std::uint32_t vm = mark();
      do {
        add(P_Choice(), Role::CHOICE);
      } while (accept(Tk::Bar));
      expect(Tk::Arrow);
      P_Component_List();
      add(make(NK::A_VARIANT, vf, vm), Role::VARIANT);
    } else {
      break;
    }
  }
  expect(Tk::End);
  expect(Tk::Case);
  expect(Tk::Semicolon);
  return make(NK::A_VARIANT_PART, first, m);
}

// 3.7 DISCRIMINANT_PART ::= UNKNOWN_DISCRIMINANT_PART | KNOWN_DISCRIMINANT_PART
// 3.7 UNKNOWN_DISCRIMINANT_PART ::= (<>)
// 3.7 KNOWN_DISCRIMINANT_PART ::= (DISCRIMINANT_SPECIFICATION {; DISCRIMINANT_SPECIFICATION})
std::uint32_t Parser::P_Discriminant_Part_Opt() {
  // No_Node means that no parenthesis follows and nothing was consumed. "(<>)" gives the unknown
  // form, a node without children.
  if (!at(Tk::Left_Paren)) return No_Node;
  std::uint32_t first = pos++;
  std::uint32_t m = mark();
  if (accept(Tk::Box)) {
    expect(Tk::Right_Paren);
    return make(NK::AN_UNKNOWN_DISCRIMINANT_PART, first, m);
  }
  // The semicolon separates specifications and does not end them, so P_Discriminant_Specification
  // leaves it unread and the last one is followed directly by the closing parenthesis.
  do {
    add(P_Discriminant_Specification(), Role::COMPONENT);
  } while (accept(Tk::Semicolon));
  expect(Tk::Right_Paren);
  return make(NK::A_KNOWN_DISCRIMINANT_PART, first, m);
}

// 3.7 DISCRIMINANT_SPECIFICATION ::= DEFINING_IDENTIFIER_LIST : [NULL_EXCLUSION] SUBTYPE_MARK
//       [:= DEFAULT_EXPRESSION] [ASPECT_SPECIFICATION]
//     | DEFINING_IDENTIFIER_LIST : ACCESS_DEFINITION [:= DEFAULT_EXPRESSION] [ASPECT_SPECIFICATION]
std::uint32_t Parser::P_Discriminant_Specification() {
  std::uint32_t first = pos;
  std::uint32_t m = mark();
  P_Defining_Identifier_List();
  expect(Tk::Colon);
  // A bare subtype mark has no place for the exclusion, so "D : not null T" records it on the
  // specification. For "D : not null access T" the access node carries the flag and null_excluded
  // is not set here.
  const std::uint32_t flags = P_Mark_Or_Access_Definition(Role::DEFINITION).null_excluded ? HAS_NULL_EXCLUSION : 0;
  if (accept(Tk::Assign)) add(P_Expression(), Role::INITIAL_VALUE);
  P_Aspect_Specification_Opt();
  return make(NK::A_DISCRIMINANT_SPECIFICATION, first, pos - 1, m, flags);
}

// The type of a parameter, discriminant, generic formal object or function
// result: [NULL_EXCLUSION] SUBTYPE_MARK | ACCESS_DEFINITION, added as Role.
Parser::Mark_Or_Access Parser::P_Mark_Or_Access_Definition(Role role) {
  Mark_Or_Access read;
  // The word between not and access is not looked at here; P_Access_Definition insists on null
  // when it reads the exclusion.
  if (at(Tk::Access) || (at(Tk::Not) && peek(2) == Tk::Access)) {
    read.access = true;
    add(P_Access_Definition(pos, true, false), role);
    return read;
  }
  if (at(Tk::Not)) {
    ++pos;
    expect(Tk::Null);
    read.null_excluded = true;
  }
  add(P_Subtype_Mark(), role);
  return read;
}

// 3.10 ACCESS_TYPE_DEFINITION ::= [NULL_EXCLUSION] ACCESS_TO_OBJECT_DEFINITION
//        | [NULL_EXCLUSION] ACCESS_TO_SUBPROGRAM_DEFINITION
// 3.10 ACCESS_TO_OBJECT_DEFINITION ::= access [GENERAL_ACCESS_MODIFIER] SUBTYPE_INDICATION
// 3.10 ACCESS_TO_SUBPROGRAM_DEFINITION ::= access [protected] procedure PARAMETER_PROFILE
//        | access [protected] function PARAMETER_AND_RESULT_PROFILE
// 3.10 ACCESS_DEFINITION ::= [NULL_EXCLUSION] access [constant] SUBTYPE_MARK
//        | [NULL_EXCLUSION] access [protected] procedure PARAMETER_PROFILE
//        | [NULL_EXCLUSION] access [protected] function PARAMETER_AND_RESULT_PROFILE
std::uint32_t Parser::P_Access_Definition(std::uint32_t first, bool anonymous, bool formal) {
  Nesting nesting(*this);
  std::uint32_t flags = 0;
  if (at(Tk::Not)) {
    ++pos;
    expect(Tk::Null);
    flags |= HAS_NULL_EXCLUSION;
  }
  expect(Tk::Access);
  std::uint32_t m = mark();
  // Read ahead of the branch because it changes only the detail: "access protected procedure" and
  // "access procedure" are otherwise parsed alike.
  bool prot = accept(Tk::Protected);
  Access_Detail detail;
  if (accept(Tk::Procedure)) {
    detail = prot ? Access_Detail::TO_PROTECTED_PROCEDURE : Access_Detail::TO_PROCEDURE;
    P_Formal_Part_Opt();
  } else if (accept(Tk::Function)) {
    detail = prot ? Access_Detail::TO_PROTECTED_FUNCTION : Access_Detail::TO_FUNCTION;
    P_Formal_Part_Opt();
    P_Result_Profile();
  } else {
    // Stands for "access T" with no modifier; all and constant replace it and also set a flag. The
    // subtype is read once, after the modifier, for all three.
    detail = Access_Detail::POOL_SPECIFIC_TO_VARIABLE;
    if (accept(Tk::All)) {
      detail = Access_Detail::TO_VARIABLE;
      flags |= HAS_ALL;
    } else if (accept(Tk::Constant)) {
      detail = Access_Detail::TO_CONSTANT;
      flags |= HAS_CONSTANT;
    }
    add(P_Subtype_Indication(), Role::ACCESS_TARGET);
  }
  NK k = anonymous ? NK::AN_ACCESS_DEFINITION : (formal ? NK::A_FORMAL_ACCESS_TYPE_DEFINITION : NK::AN_ACCESS_TYPE_DEFINITION);
  // The detail travels beside the kind, so one node kind covers access to objects and to
  // subprograms. An anonymous definition takes its kind before formal is considered.
  return make(k, first, pos - 1, m, flags, static_cast<std::uint8_t>(detail));
}

// 3.4 DERIVED_TYPE_DEFINITION ::= [abstract] [limited] new parent_SUBTYPE_INDICATION
//       [[and INTERFACE_LIST] RECORD_EXTENSION_PART]
// 3.9.1 RECORD_EXTENSION_PART ::= with RECORD_DEFINITION
// 7.3 (private extension) ... new ancestor_SUBTYPE_INDICATION [and INTERFACE_LIST] with private
// 12.5.1 FORMAL_DERIVED_TYPE_DEFINITION ::= [abstract] [limited | synchronized] new SUBTYPE_MARK
//       [[and INTERFACE_LIST] with private]
std::uint32_t Parser::P_Derived_Type_Definition(std::uint32_t first, std::uint32_t flags, bool formal,
                                                bool& private_extension) {
  expect(Tk::New);
  std::uint32_t m = mark();
  add(P_Subtype_Indication(), Role::PARENT_SUBTYPE);
  P_Interface_List();
  // with can also open the aspects of a plain derived type, as in "new T with Size => 8". Only
  // private, record or null behind it makes an extension; otherwise with stays unread for
  // P_Aspect_Specification_Opt in the caller.
  if (at(Tk::With) && (peek() == Tk::Private || peek() == Tk::Record || peek() == Tk::Null)) {
    ++pos;
    if (accept(Tk::Private)) {
      // Tells P_Type_Definition to change the declaration kind, which the definition node made
      // here cannot do.
      private_extension = true;
      flags |= HAS_PRIVATE;
      return make(formal ? NK::A_FORMAL_DERIVED_TYPE_DEFINITION : NK::A_PRIVATE_EXTENSION_DEFINITION, first, pos - 1,
                  m, flags);
    }
    add(P_Record_Definition(), Role::RECORD_DEFINITION);
    return make(NK::A_DERIVED_RECORD_EXTENSION_DEFINITION, first, pos - 1, m, flags);
  }
  return make(formal ? NK::A_FORMAL_DERIVED_TYPE_DEFINITION : NK::A_DERIVED_TYPE_DEFINITION, first, pos - 1, m,
              flags);
}

// 13.1.1 ASPECT_SPECIFICATION ::= with ASPECT_MARK [=> ASPECT_DEFINITION] {, ASPECT_MARK [=> ASPECT_DEFINITION]}
// Each aspect becomes one AN_ASPECT_SPECIFICATION element.
void Parser::P_Aspect_Specification_Opt() {
  // Without with there are no aspects and nothing is consumed. Otherwise each aspect is added
  // directly to the declaration being built, so this must run after the caller's mark and before
  // its make.
  if (!at(Tk::With)) return;
  ++pos;
  do {
    add(P_Aspect_Association(), Role::ASPECT);
  } while (accept(Tk::Comma));
}

// 13.1.1 ASPECT_MARK ::= aspect_IDENTIFIER['Class]
std::uint32_t Parser::P_Aspect_Association() {
  std::uint32_t first = pos;
  std::uint32_t m = mark();
  std::uint32_t flags = 0;
  // Reserved words are let through, as the lexer may have given an aspect's name a keyword token.
  // The mark becomes an identifier leaf either way.
  if (!at(Tk::Identifier) && !Is_Reserved_Word(tok())) error_expected("aspect mark");
  std::uint32_t name = leaf(NK::AN_IDENTIFIER, pos++);
  if (at(Tk::Apostrophe) && peek() == Tk::Identifier) {
    ++pos;
    // For "Pre'Class" the name is not yet on the stack, so it can go under the attribute reference
    // as PREFIX. The reference then takes the place of name and is added once as the aspect mark.
    std::uint32_t am = mark();
    add(name, Role::PREFIX);
    add(leaf(NK::AN_IDENTIFIER, pos++), Role::ATTRIBUTE_DESIGNATOR);
    name = make(NK::AN_ATTRIBUTE_REFERENCE, first, am);
    flags |= IS_CLASS_WIDE_ASPECT;
  }
  add(name, Role::ASPECT_MARK);
  // An aspect without an arrow, such as "with Inline", simply has no ASPECT_DEFINITION child.
  if (accept(Tk::Arrow)) add(P_Association_Item_Expression(), Role::ASPECT_DEFINITION);
  return make(NK::AN_ASPECT_SPECIFICATION, first, pos - 1, m, flags);
}

}  // namespace Asis::Syntax
