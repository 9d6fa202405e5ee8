// Chapter 4: names and expressions.
#include "asis/syntax/parser_internal.h"

namespace Asis::Syntax {

namespace {

// Turns the tokens of names and expressions into tree nodes by recursive descent, with operator
// precedence expressed by which function calls which: expression, relation, simple expression,
// term, factor, primary. The parse functions read tokens at the shared position pos, move it past
// what they accept and return the index of the node they built. Children collect on a shared
// stack: a caller takes a mark, adds nodes with their roles, and make gathers what lies above that
// mark, so marks must nest strictly. Operators become function calls, just like written calls.
// Where syntax alone can't settle a form, as with F (X) or (A, B), the node gets a likely kind and
// the IS_PROVISIONAL flag.
Operator Operator_Of_Token(Tk k) {
  switch (k) {
    case Tk::And: return Operator::AND;
    case Tk::Or: return Operator::OR;
    case Tk::Xor: return Operator::XOR;
    case Tk::Equal: return Operator::EQUAL;
    case Tk::Not_Equal: return Operator::NOT_EQUAL;
    case Tk::Less: return Operator::LESS_THAN;
    case Tk::Less_Equal: return Operator::LESS_THAN_OR_EQUAL;
    case Tk::Greater: return Operator::GREATER_THAN;
    case Tk::Greater_Equal: return Operator::GREATER_THAN_OR_EQUAL;
    case Tk::Plus: return Operator::PLUS;
    case Tk::Minus: return Operator::MINUS;
    case Tk::Ampersand: return Operator::CONCATENATE;
    case Tk::Star: return Operator::MULTIPLY;
    case Tk::Slash: return Operator::DIVIDE;
    case Tk::Mod: return Operator::MOD;
    case Tk::Rem: return Operator::REM;
    case Tk::Double_Star: return Operator::EXPONENTIATE;
    case Tk::Abs: return Operator::ABS;
    case Tk::Not: return Operator::NOT;
    default: return Operator::NOT_AN_OPERATOR;
  }
}

}  // namespace

// The operator that an operator symbol ("+", "and", ...) names.
Operator Operator_Of_Symbol(std::string_view quoted) {
  // A symbol needs its two quotes and at least one character between them, so an empty literal
  // names no operator. The check also keeps the size - 2 below from wrapping around.
  if (quoted.size() < 3) return Operator::NOT_AN_OPERATOR;
  std::string s;
  // Drops the quotes and folds ASCII capitals to lower case, because the table holds lower-case
  // words and the comparison is exact: "AND" and "And" both end up as and.
  for (char c : quoted.substr(1, quoted.size() - 2)) s.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  // Plus and minus map to their binary operators here, since a symbol alone doesn't say how many
  // operands it will get. The unary forms are chosen in P_Simple_Expression, where the position of
  // the sign is known.
  static const std::pair<std::string_view, Operator> table[] = {
      {"and", Operator::AND},     {"or", Operator::OR},
      {"xor", Operator::XOR},     {"=", Operator::EQUAL},
      {"/=", Operator::NOT_EQUAL}, {"<", Operator::LESS_THAN},
      {"<=", Operator::LESS_THAN_OR_EQUAL}, {">", Operator::GREATER_THAN},
      {">=", Operator::GREATER_THAN_OR_EQUAL}, {"+", Operator::PLUS},
      {"-", Operator::MINUS},     {"&", Operator::CONCATENATE},
      {"*", Operator::MULTIPLY},  {"/", Operator::DIVIDE},
      {"mod", Operator::MOD},     {"rem", Operator::REM},
      {"**", Operator::EXPONENTIATE}, {"abs", Operator::ABS},
      {"not", Operator::NOT},
  };
  for (const auto& [text, op] : table) {
    if (s == text) return op;
  }
  return Operator::NOT_AN_OPERATOR;
}

// Wraps an actual that has no formal name in an association of the given kind. The wrapper has the
// same token span as the actual.
std::uint32_t Parser::Association(NK kind, std::uint32_t actual) {
  std::uint32_t m = mark();
  add(actual, Role::ACTUAL);
  return make(kind, first_token(actual), last_token(actual), m);
}

// Builds an infix operator as a function call with three children in source order: left actual,
// operator symbol, right actual. The prefix is therefore the second child, not the first as in a
// written call. For A + B the span runs from the first token of A to the last token of B.
std::uint32_t Parser::Binary_Call(std::uint32_t left, std::uint32_t op_token, Operator op, std::uint32_t right) {
  std::uint32_t first = first_token(left);
  std::uint32_t last = last_token(right);
  std::uint32_t m = mark();
  add(Association(NK::A_PARAMETER_ASSOCIATION, left), Role::ASSOCIATION);
  add(leaf(NK::AN_OPERATOR_SYMBOL, op_token, static_cast<std::uint8_t>(op)), Role::PREFIX);
  add(Association(NK::A_PARAMETER_ASSOCIATION, right), Role::ASSOCIATION);
  return make(NK::A_FUNCTION_CALL, first, last, m);
}

// Builds a prefix operator as a call with the operator symbol first and a single actual after it.
// The span starts at the operator token.
std::uint32_t Parser::Unary_Call(std::uint32_t op_token, Operator op, std::uint32_t operand) {
  std::uint32_t m = mark();
  add(leaf(NK::AN_OPERATOR_SYMBOL, op_token, static_cast<std::uint8_t>(op)), Role::PREFIX);
  add(Association(NK::A_PARAMETER_ASSOCIATION, operand), Role::ASSOCIATION);
  return make(NK::A_FUNCTION_CALL, op_token, last_token(operand), m);
}

// 4.4 EXPRESSION ::= RELATION {and RELATION} | RELATION {and then RELATION}
//       | RELATION {or RELATION} | RELATION {or else RELATION} | RELATION {xor RELATION}
std::uint32_t Parser::P_Expression() {
  Nesting nesting(*this);
  // The left operand is held as a node index and not on the child stack, so the right operand can
  // be parsed before the mark is taken. The mark then covers just the two operands of the node
  // being made.
  std::uint32_t left = P_Relation();
  for (;;) {
    Tk k = tok();
    // The two-word forms must be tested before plain and / or. Otherwise the and branch would
    // consume one token and P_Relation would meet then or else, which can't start an operand.
    if (k == Tk::And && peek() == Tk::Then) {
      pos += 2;
      std::uint32_t right = P_Relation();
      std::uint32_t m = mark();
      add(left, Role::LEFT_OPERAND);
      add(right, Role::RIGHT_OPERAND);
      left = make(NK::AN_AND_THEN_SHORT_CIRCUIT, first_token(left), last_token(right), m);
    } else if (k == Tk::Or && peek() == Tk::Else) {
      pos += 2;
      std::uint32_t right = P_Relation();
      std::uint32_t m = mark();
      add(left, Role::LEFT_OPERAND);
      add(right, Role::RIGHT_OPERAND);
      left = make(NK::AN_OR_ELSE_SHORT_CIRCUIT, first_token(left), last_token(right), m);
    } else if (k == Tk::And || k == Tk::Or || k == Tk::Xor) {
      // Operators of this level fold to the left as they come: A and B and C gives a call whose
      // left actual is the call for A and B.
      std::uint32_t op = pos++;
      std::uint32_t right = P_Relation();
      left = Binary_Call(left, op, Operator_Of_Token(k), right);
    } else {
      return left;
    }
  }
}

// 4.4 RELATION ::= SIMPLE_EXPRESSION [RELATIONAL_OPERATOR SIMPLE_EXPRESSION]
//       | tested_SIMPLE_EXPRESSION [not] in MEMBERSHIP_CHOICE_LIST | RAISE_EXPRESSION
// 4.4 MEMBERSHIP_CHOICE_LIST ::= MEMBERSHIP_CHOICE {'|' MEMBERSHIP_CHOICE}
std::uint32_t Parser::P_Relation() {
  if (at(Tk::Raise)) return P_Raise_Expression();
  std::uint32_t left = P_Simple_Expression();
  Tk k = tok();
  switch (k) {
    case Tk::Equal:
    case Tk::Not_Equal:
    case Tk::Less:
    case Tk::Less_Equal:
    case Tk::Greater:
    case Tk::Greater_Equal: {
      // One relational operator is taken at most, and the right side is a simple expression. In A
      // = B = C the second = stays unread and is left for the caller to deal with.
      std::uint32_t op = pos++;
      std::uint32_t right = P_Simple_Expression();
      return Binary_Call(left, op, Operator_Of_Token(k), right);
    }
    case Tk::Not:
    case Tk::In: {
      // Here not belongs to the relation just when in follows. Otherwise nothing is consumed and
      // the simple expression stands alone.
      if (k == Tk::Not && peek() != Tk::In) return left;
      bool negated = accept(Tk::Not);
      expect(Tk::In);
      std::uint32_t m = mark();
      add(left, Role::LEFT_OPERAND);
      // While no_membership_bar is set, the test stops after one choice and leaves the bar unread.
      // In when X in A | B => the bar then separates two choices of the when, not two members of
      // the test. The flag is tested first because accept would already consume the bar.
      do {
        add(P_Membership_Choice(), Role::MEMBERSHIP_CHOICE);
      } while (!no_membership_bar && accept(Tk::Bar));
      return make(negated ? NK::A_NOT_IN_MEMBERSHIP_TEST : NK::AN_IN_MEMBERSHIP_TEST, first_token(left), m);
    }
    default:
      return left;
  }
}

// 4.4 MEMBERSHIP_CHOICE ::= choice_SIMPLE_EXPRESSION | RANGE | SUBTYPE_MARK
std::uint32_t Parser::P_Membership_Choice() {
  std::uint32_t e = P_Simple_Expression();
  if (at(Tk::Double_Dot)) {
    ++pos;
    std::uint32_t hi = P_Simple_Expression();
    std::uint32_t m = mark();
    add(e, Role::LOWER_BOUND);
    add(hi, Role::UPPER_BOUND);
    return make(NK::A_SIMPLE_EXPRESSION_RANGE, first_token(e), m);
  }
  // X'Range has been parsed as an ordinary attribute reference, so it is recognised afterwards and
  // wrapped as a range. Other expressions are returned unwrapped, including a bare name that may
  // turn out to be a subtype.
  if (is_attribute(e, "range")) {
    std::uint32_t m = mark();
    add(e, Role::RANGE_ATTRIBUTE);
    return make(NK::A_RANGE_ATTRIBUTE_REFERENCE, first_token(e), last_token(e), m);
  }
  return e;
}

// 4.4 SIMPLE_EXPRESSION ::= [UNARY_ADDING_OPERATOR] TERM {BINARY_ADDING_OPERATOR TERM}
std::uint32_t Parser::P_Simple_Expression() {
  std::uint32_t left;
  // A leading sign applies to the whole first term, not just to its first factor: -A * B is the
  // negation of A * B, while -A + B adds B to the negated A. Operator_Of_Token would yield the
  // binary operators, so the unary ones are picked by hand.
  if (at(Tk::Plus) || at(Tk::Minus)) {
    Tk k = tok();
    std::uint32_t op = pos++;
    std::uint32_t operand = P_Term();
    left = Unary_Call(op, k == Tk::Plus ? Operator::UNARY_PLUS : Operator::UNARY_MINUS, operand);
  } else {
    left = P_Term();
  }
  while (at(Tk::Plus) || at(Tk::Minus) || at(Tk::Ampersand)) {
    // The token kind is saved before pos moves on, because tok() reads the current token and the
    // kind is needed after the right operand has been parsed. The fold goes to the left: A - B + C
    // is (A - B) + C.
    Tk k = tok();
    std::uint32_t op = pos++;
    std::uint32_t right = P_Term();
    left = Binary_Call(left, op, Operator_Of_Token(k), right);
  }
  return left;
}

// 4.4 TERM ::= FACTOR {MULTIPLYING_OPERATOR FACTOR}
std::uint32_t Parser::P_Term() {
  std::uint32_t left = P_Factor();
  // Equal precedence with a left fold, so A / B * C is (A / B) * C.
  while (at(Tk::Star) || at(Tk::Slash) || at(Tk::Mod) || at(Tk::Rem)) {
    Tk k = tok();
    std::uint32_t op = pos++;
    std::uint32_t right = P_Factor();
    left = Binary_Call(left, op, Operator_Of_Token(k), right);
  }
  return left;
}

// 4.4 FACTOR ::= PRIMARY [** PRIMARY] | abs PRIMARY | not PRIMARY
std::uint32_t Parser::P_Factor() {
  // abs and not take a single primary, which makes them bind tighter than the operators handled
  // above: not A = B compares (not A) with B. The early return also means that a ** after the
  // operand is not consumed here.
  if (at(Tk::Abs) || at(Tk::Not)) {
    Tk k = tok();
    std::uint32_t op = pos++;
    std::uint32_t operand = P_Primary();
    return Unary_Call(op, Operator_Of_Token(k), operand);
  }
  std::uint32_t left = P_Primary();
  // Exponentiation doesn't chain. In A ** B ** C the second ** is left unread, so grouping needs
  // parentheses.
  if (at(Tk::Double_Star)) {
    std::uint32_t op = pos++;
    std::uint32_t right = P_Primary();
    return Binary_Call(left, op, Operator::EXPONENTIATE, right);
  }
  return left;
}

// 4.4 PRIMARY ::= NUMERIC_LITERAL | null | STRING_LITERAL | AGGREGATE | NAME | ALLOCATOR
//       | (EXPRESSION) | (CONDITIONAL_EXPRESSION) | (QUANTIFIED_EXPRESSION) | (DECLARE_EXPRESSION)
std::uint32_t Parser::P_Primary() {
  switch (tok()) {
    case Tk::Integer_Literal:
      return leaf(NK::AN_INTEGER_LITERAL, pos++);
    case Tk::Real_Literal:
      return leaf(NK::A_REAL_LITERAL, pos++);
    case Tk::Null:
      return leaf(NK::A_NULL_LITERAL, pos++);
    case Tk::String_Literal:
      // A string followed by a parenthesis or an apostrophe is taken as an operator name with a
      // suffix. It goes through P_Name, which makes an operator symbol of it instead of a string
      // literal.
      if (peek() == Tk::Left_Paren || peek() == Tk::Apostrophe) return P_Name();  // "+" (A, B), "="'Result
      return leaf(NK::A_STRING_LITERAL, pos++);
    case Tk::Left_Paren:
      return P_Parenthesized_Primary();
    case Tk::Left_Bracket:
      return P_Name_Suffixes(P_Bracket_Aggregate(), false);  // [...]'Reduce (...)
    case Tk::New:
      return P_Allocator();
    case Tk::Identifier:
    case Tk::Character_Literal:
    case Tk::At_Sign:
      return P_Name();
    case Tk::Raise:
      return P_Raise_Expression();
    default:
      // No return follows, so the function relies on error_expected not coming back. P_Direct_Name
      // depends on the same rule.
      error_expected("expression");
  }
}

// 4.1 DIRECT_NAME ::= IDENTIFIER | OPERATOR_SYMBOL; and CHARACTER_LITERAL, TARGET_NAME
std::uint32_t Parser::P_Direct_Name() {
  switch (tok()) {
    case Tk::Identifier:
      return leaf(NK::AN_IDENTIFIER, pos++);
    case Tk::String_Literal: {
      std::uint32_t k = pos++;
      // The operator is looked up from the text of the literal and stored in the leaf. Text that
      // matches no operator still makes a leaf, carrying NOT_AN_OPERATOR.
      return leaf(NK::AN_OPERATOR_SYMBOL, k, static_cast<std::uint8_t>(Operator_Of_Symbol(text_of(k))));
    }
    case Tk::Character_Literal:
      return leaf(NK::A_CHARACTER_LITERAL, pos++);
    case Tk::At_Sign:
      return leaf(NK::A_TARGET_NAME, pos++);
    default:
      error_expected("name");
  }
}

// 4.1 NAME ::= DIRECT_NAME | EXPLICIT_DEREFERENCE | INDEXED_COMPONENT | SLICE
//       | SELECTED_COMPONENT | ATTRIBUTE_REFERENCE | TYPE_CONVERSION | FUNCTION_CALL
//       | CHARACTER_LITERAL | QUALIFIED_EXPRESSION | GENERALIZED_REFERENCE
//       | GENERALIZED_INDEXING | TARGET_NAME
std::uint32_t Parser::P_Name() { return P_Name_Suffixes(P_Direct_Name(), true); }

// 4.1.3 SELECTED_COMPONENT ::= PREFIX . SELECTOR_NAME
// 4.1   EXPLICIT_DEREFERENCE ::= NAME . all
// 4.1.4 ATTRIBUTE_REFERENCE ::= PREFIX'ATTRIBUTE_DESIGNATOR
// 4.1.4 ATTRIBUTE_DESIGNATOR ::= IDENTIFIER[(static_EXPRESSION)] | Access | Delta | Digits | Mod
// 4.7   QUALIFIED_EXPRESSION ::= SUBTYPE_MARK'(EXPRESSION) | SUBTYPE_MARK'AGGREGATE
// Subtype marks (allow_calls false) take no parenthesised suffix and no
// qualification.
std::uint32_t Parser::P_Name_Suffixes(std::uint32_t prefix, bool allow_calls) {
  // Suffixes wrap the prefix from the inside out and all the wrappers start at this same token.
  // A.B.all (I) becomes a selected component, then a dereference of it, then a call with that
  // dereference as its prefix.
  std::uint32_t first = first_token(prefix);
  for (;;) {
    Tk k = tok();
    if (k == Tk::Dot) {
      // The token after the dot is examined before anything is consumed. If it can't continue the
      // name, the dot stays current and the name parsed so far is returned.
      Tk n = peek();
      if (n == Tk::All) {
        pos += 2;
        std::uint32_t m = mark();
        add(prefix, Role::PREFIX);
        prefix = make(NK::AN_EXPLICIT_DEREFERENCE, first, m);
      } else if (n == Tk::Identifier || n == Tk::Character_Literal || n == Tk::String_Literal) {
        ++pos;
        std::uint32_t sel = P_Direct_Name();
        std::uint32_t m = mark();
        add(prefix, Role::PREFIX);
        add(sel, Role::SELECTOR);
        prefix = make(NK::A_SELECTED_COMPONENT, first, m);
      } else {
        return prefix;
      }
    } else if (k == Tk::Apostrophe) {
      Tk n = peek();
      // With allow_calls false the apostrophe stays unread in front of a parenthesis or bracket.
      // P_Allocator depends on this to tell new T'(X) from new T.
      if ((n == Tk::Left_Paren || n == Tk::Left_Bracket) && allow_calls) {
        ++pos;
        std::uint32_t operand = P_Qualified_Operand();
        std::uint32_t m = mark();
        add(prefix, Role::PREFIX);
        add(operand, Role::OPERAND);
        prefix = make(NK::A_QUALIFIED_EXPRESSION, first, m);
      } else if (n == Tk::Identifier || n == Tk::Range || n == Tk::Digits || n == Tk::Delta || n == Tk::Access ||
                 n == Tk::Mod) {
        ++pos;
        // Several attribute names are reserved words with token kinds of their own, such as Range
        // and Access. They become identifier leaves here, so code working on the designator sees
        // one node kind.
        std::uint32_t d = leaf(NK::AN_IDENTIFIER, pos++);
        std::uint32_t m = mark();
        add(prefix, Role::PREFIX);
        add(d, Role::ATTRIBUTE_DESIGNATOR);
        std::uint32_t dt = first_token(d);
        // For these four attributes a parenthesised list belongs to the attribute itself, as in
        // A'Last (2). For others, such as T'Image (X), the parenthesis is left for the next turn
        // of the loop, which makes a call with the attribute reference as its prefix.
        if (allow_calls && at(Tk::Left_Paren) &&
            (word_is(dt, "first") || word_is(dt, "last") || word_is(dt, "length") || word_is(dt, "range"))) {
          ++pos;
          do {
            add(P_Expression(), Role::ATTRIBUTE_ARGUMENT);
          } while (accept(Tk::Comma));
          expect(Tk::Right_Paren);
        }
        prefix = make(NK::AN_ATTRIBUTE_REFERENCE, first, m);
      } else {
        return prefix;
      }
    } else if (k == Tk::Left_Paren && allow_calls) {
      prefix = P_Call_Or_Index(prefix);
    } else {
      return prefix;
    }
  }
}

// 4.1.1 INDEXED_COMPONENT ::= PREFIX(EXPRESSION {, EXPRESSION})
// 4.1.2 SLICE ::= PREFIX(DISCRETE_RANGE)
// 4.6   TYPE_CONVERSION ::= SUBTYPE_MARK(EXPRESSION) | SUBTYPE_MARK(NAME)
// 6.4   FUNCTION_CALL ::= function_NAME | function_PREFIX ACTUAL_PARAMETER_PART
// 6.4   ACTUAL_PARAMETER_PART ::= (PARAMETER_ASSOCIATION {, PARAMETER_ASSOCIATION})
// 6.4   PARAMETER_ASSOCIATION ::= [formal_parameter_SELECTOR_NAME =>] EXPLICIT_ACTUAL_PARAMETER
// A call with a named association is a call, a sole discrete range makes a
// slice, T'Base (X) and T'Class (X) are conversions, an attribute with
// arguments is a call; anything else is a provisional call with positional
// associations, which the semantic half settles (see Settle).
std::uint32_t Parser::P_Call_Or_Index(std::uint32_t prefix) {
  std::uint32_t first = first_token(prefix);
  expect(Tk::Left_Paren);
  // From here the prefix sits at stack[m] and the items follow from stack[m + 1]. The slice,
  // conversion and wrapping steps below rely on this layout.
  std::uint32_t m = mark();
  add(prefix, Role::PREFIX);
  bool named = false;
  bool ranged = false;
  std::uint32_t count = 0;
  do {
    std::uint32_t item_first = pos;
    // An identifier is a formal name only if => comes right after it, so the arrow has to be
    // checked before the item is parsed as an expression.
    if (tok() == Tk::Identifier && peek() == Tk::Arrow) {
      std::uint32_t am = mark();
      add(P_Identifier(), Role::FORMAL_NAME);
      ++pos;
      add(P_Association_Item_Expression(), Role::ACTUAL);
      add(make(NK::A_PARAMETER_ASSOCIATION, item_first, am), Role::ASSOCIATION);
      named = true;
    } else {
      // Positional items go on the stack bare, since it isn't known until the closing parenthesis
      // whether they are actuals, a slice range or a conversion operand.
      std::uint32_t e = P_Expression_Or_Range();
      if (Class_Of(kind(e)) == Node_Class::Discrete_Range || is_attribute(e, "range")) ranged = true;
      add(e, Role::ASSOCIATION);
    }
    ++count;
  } while (accept(Tk::Comma));
  std::uint32_t close = expect(Tk::Right_Paren);
  if (ranged && count == 1 && !named) {
    // The item must leave the stack before it is converted. If it stayed, the slice would get both
    // the raw item and its discrete range as children. The conversion matters for A (X'Range),
    // where the item is still a plain attribute reference; A (1 .. 3) passes through unchanged.
    std::uint32_t r = stack.back();
    stack.pop_back();
    add(Discrete_Range_From(r), Role::SLICE_RANGE);
    return make(NK::A_SLICE, first, close, m);
  }
  if (!named && count == 1 && (is_attribute(prefix, "base") || is_attribute(prefix, "class"))) {
    // The operand already lies in the right place on the stack, so just its role is changed.
    t.nodes[stack.back()].role = Role::OPERAND;
    return make(NK::A_TYPE_CONVERSION, first, close, m);
  }
  // Positional items become parameter associations.
  for (std::size_t i = m + 1; i < stack.size(); ++i) {
    std::uint32_t item = stack[i];
    if (kind(item) != NK::A_PARAMETER_ASSOCIATION) {
      // Association works above the current top of the stack and leaves the size as it was, so the
      // loop bound holds. The wrapper replaces the item in its slot instead of going through add,
      // which is why its role is set by hand.
      std::uint32_t wrapped = Association(NK::A_PARAMETER_ASSOCIATION, item);
      stack[i] = wrapped;
      t.nodes[wrapped].role = Role::ASSOCIATION;
    }
  }
  std::uint32_t flags = IS_PREFIX_CALL;
  // F (X) could be a call, an indexed component or a conversion, so it is provisional. F (N => X)
  // and T'Image (X) are settled as calls and don't get the flag.
  if (!named && kind(prefix) != NK::AN_ATTRIBUTE_REFERENCE) flags |= IS_PROVISIONAL;
  return make(NK::A_FUNCTION_CALL, first, close, m, flags);
}

// An actual or component expression: an expression, or a conditional,
// quantified or declare expression without parentheses of its own.
std::uint32_t Parser::P_Association_Item_Expression() {
  // The unparenthesised forms are tried first because P_Primary doesn't accept if, case, declare
  // or for.
  bool matched = false;
  std::uint32_t e = P_Conditional_Or_Quantified(matched);
  if (matched) return e;
  return P_Expression();
}

// Tries the forms that open with a keyword. When none applies, matched becomes false, the result
// is No_Node and no token has been consumed, so the caller can go on with another rule from the
// same position.
std::uint32_t Parser::P_Conditional_Or_Quantified(bool& matched) {
  matched = true;
  switch (tok()) {
    case Tk::If:
      return P_If_Expression();
    case Tk::Case:
      return P_Case_Expression();
    case Tk::Declare:
      return P_Declare_Expression();
    case Tk::For:
      // for followed by neither all nor some is not a quantified expression. It is reported as
      // unmatched so that P_Parenthesized_Primary can read it as an iterated component
      // association.
      if (peek() == Tk::All || peek() == Tk::Some) return P_Quantified_Expression();
      break;
    default:
      break;
  }
  matched = false;
  return No_Node;
}

// An expression, or a discrete range (L .. R, T range L .. R, X'Range).
std::uint32_t Parser::P_Expression_Or_Range() {
  bool matched = false;
  std::uint32_t e = P_Conditional_Or_Quantified(matched);
  if (matched) return e;
  e = P_Expression();
  // Only .. or range after the expression makes a discrete range here. X'Range and a bare subtype
  // name come back as plain expressions, and callers that need a range pass them to
  // Discrete_Range_From.
  if (at(Tk::Double_Dot) || at(Tk::Range)) return P_Discrete_Range_From(e);
  return e;
}

// A parsed expression or range as a discrete range.
std::uint32_t Parser::Discrete_Range_From(std::uint32_t e) {
  // Nodes that already are discrete ranges pass through, so callers can apply this without
  // checking first. What is neither a range nor a 'Range attribute is taken as a subtype name
  // without a constraint.
  if (Class_Of(kind(e)) == Node_Class::Discrete_Range) return e;
  std::uint32_t m = mark();
  if (is_attribute(e, "range")) {
    add(e, Role::RANGE_ATTRIBUTE);
    return make(NK::A_DISCRETE_RANGE_ATTRIBUTE_REFERENCE, first_token(e), last_token(e), m);
  }
  add(e, Role::TYPE_MARK);
  return make(NK::A_DISCRETE_SUBTYPE_INDICATION, first_token(e), last_token(e), m);
}


// 3.5 RANGE ::= RANGE_ATTRIBUTE_REFERENCE | SIMPLE_EXPRESSION .. SIMPLE_EXPRESSION
// (after the reserved word range, which is not part of the constraint's span)
std::uint32_t Parser::P_Range_After_Range_Keyword() {
  std::uint32_t e = P_Simple_Expression();
  if (at(Tk::Double_Dot)) {
    ++pos;
    std::uint32_t hi = P_Simple_Expression();
    std::uint32_t m = mark();
    add(e, Role::LOWER_BOUND);
    add(hi, Role::UPPER_BOUND);
    return make(NK::A_SIMPLE_EXPRESSION_RANGE, first_token(e), m);
  }
  // Without .. the expression has to be a 'Range attribute, because after the word range a plain
  // expression doesn't give two bounds.
  if (!is_attribute(e, "range")) error_expected("range");
  std::uint32_t m = mark();
  add(e, Role::RANGE_ATTRIBUTE);
  return make(NK::A_RANGE_ATTRIBUTE_REFERENCE, first_token(e), last_token(e), m);
}

// 3.6 DISCRETE_RANGE ::= discrete_SUBTYPE_INDICATION | RANGE
std::uint32_t Parser::P_Discrete_Range() { return P_Discrete_Range_From(P_Simple_Expression()); }

// The rest of a discrete range whose first simple expression is parsed.
std::uint32_t Parser::P_Discrete_Range_From(std::uint32_t e) {
  if (at(Tk::Double_Dot)) {
    ++pos;
    std::uint32_t hi = P_Simple_Expression();
    std::uint32_t m = mark();
    add(e, Role::LOWER_BOUND);
    add(hi, Role::UPPER_BOUND);
    return make(NK::A_DISCRETE_SIMPLE_EXPRESSION_RANGE, first_token(e), m);
  }
  // In T range 1 .. 5 the constraint node covers 1 .. 5, while the subtype indication starts at T.
  // The word range lies inside the outer node's span but not inside the constraint's.
  if (at(Tk::Range)) {
    ++pos;
    std::uint32_t c = P_Range_After_Range_Keyword();
    std::uint32_t m = mark();
    add(e, Role::TYPE_MARK);
    add(c, Role::CONSTRAINT);
    return make(NK::A_DISCRETE_SUBTYPE_INDICATION, first_token(e), m);
  }
  return Discrete_Range_From(e);
}

// 3.8.1 DISCRETE_CHOICE ::= CHOICE_EXPRESSION | discrete_SUBTYPE_INDICATION | RANGE | others
std::uint32_t Parser::P_Choice() {
  if (at(Tk::Others)) return leaf(NK::AN_OTHERS_CHOICE, pos++);
  // The old value is restored instead of being set to false, because a choice can be parsed inside
  // another choice and the outer one still needs its bars kept apart.
  bool saved = no_membership_bar;
  no_membership_bar = true;
  std::uint32_t e = P_Expression_Or_Range();
  no_membership_bar = saved;
  return P_Choice_From(e);
}

// Turns an already parsed expression or range into a choice. P_Aggregate_Tail needs this
// separately from P_Choice, as it learns that its item was a choice only on seeing | or =>. A bare
// name becomes a simple expression choice even if it names a subtype, which the syntax can't show.
std::uint32_t Parser::P_Choice_From(std::uint32_t e) {
  std::uint32_t m = mark();
  if (Class_Of(kind(e)) == Node_Class::Discrete_Range || is_attribute(e, "range")) {
    add(Discrete_Range_From(e), Role::DISCRETE_RANGE);
    return make(NK::A_DISCRETE_RANGE_CHOICE, first_token(e), last_token(e), m);
  }
  add(e, Role::OPERAND);
  return make(NK::A_SIMPLE_EXPRESSION_CHOICE, first_token(e), last_token(e), m);
}

// (EXPRESSION), (CONDITIONAL_EXPRESSION), (QUANTIFIED_EXPRESSION), (DECLARE_EXPRESSION) or AGGREGATE
// 4.3   AGGREGATE ::= RECORD_AGGREGATE | EXTENSION_AGGREGATE | ARRAY_AGGREGATE | DELTA_AGGREGATE
// 4.3.2 EXTENSION_AGGREGATE ::= (ANCESTOR_PART with RECORD_COMPONENT_ASSOCIATION_LIST)
// 4.3.4 DELTA_AGGREGATE ::= (base_EXPRESSION with delta COMPONENT_ASSOCIATION_LIST)
std::uint32_t Parser::P_Parenthesized_Primary() {
  std::uint32_t open = expect(Tk::Left_Paren);
  bool matched = false;
  std::uint32_t cond = P_Conditional_Or_Quantified(matched);
  if (matched) {
    std::uint32_t close = expect(Tk::Right_Paren);
    std::uint32_t m = mark();
    add(cond, Role::OPERAND);
    return make(NK::A_PARENTHESIZED_EXPRESSION, open, close, m);
  }
  // Both words are needed to recognise the empty record aggregate, since null alone is a literal:
  // (null) is a parenthesised expression. The node is made with a fresh mark and so has no
  // children.
  if (at(Tk::Null) && peek() == Tk::Record) {
    pos += 2;
    std::uint32_t close = expect(Tk::Right_Paren);
    return make(NK::A_RECORD_AGGREGATE, open, close, mark());
  }
  // These two tokens can't start an expression, so an aggregate is certain. A for that reaches
  // this point is not a quantified one, because that case was handled above.
  if (at(Tk::Others) || at(Tk::For)) return P_Aggregate_Tail(open, No_Node, Tk::Right_Paren);
  std::uint32_t e = P_Expression_Or_Range();
  if (at(Tk::With)) {
    ++pos;
    std::uint32_t m = mark();
    if (accept(Tk::Delta)) {
      add(e, Role::DELTA_BASE);
      // The tail parses the list as if it were an aggregate of its own, and its last token is the
      // closing parenthesis. Its children are then put on the stack after the base, so the final
      // node holds the base first and the associations behind it.
      std::uint32_t agg = P_Aggregate_Tail(open, No_Node, Tk::Right_Paren);
      std::uint32_t close = last_token(agg);
      // The delta aggregate takes over the associations of the list.
      re_add_children(agg);
      return make(NK::A_DELTA_AGGREGATE, open, close, m);
    }
    add(e, Role::ANCESTOR);
    if (at(Tk::Null) && peek() == Tk::Record) {
      pos += 2;
      std::uint32_t close = expect(Tk::Right_Paren);
      return make(NK::AN_EXTENSION_AGGREGATE, open, close, m);
    }
    std::uint32_t agg = P_Aggregate_Tail(open, No_Node, Tk::Right_Paren);
    std::uint32_t close = last_token(agg);
    re_add_children(agg);
    // P_Aggregate_Tail picks kinds from the choices alone and may have produced array
    // associations, for instance for (P with 1, 2). An ancestor part rules out an array, so the
    // kinds are corrected in place. The role test skips the ancestor, which is also a child of
    // this node.
    std::uint32_t n = make(NK::AN_EXTENSION_AGGREGATE, open, close, m);
    // An extension aggregate's associations are record component associations.
    for (std::uint32_t c : t.children(n)) {
      if (t.nodes[c].role != Role::ASSOCIATION) continue;
      t.nodes[c].kind = NK::A_RECORD_COMPONENT_ASSOCIATION;
      for (std::uint32_t ch : t.children(c)) {
        if (kind(ch) == NK::A_SIMPLE_EXPRESSION_CHOICE) {
          std::uint32_t inner = t.children(ch)[0];
          if (kind(inner) == NK::AN_IDENTIFIER) t.nodes[ch].kind = NK::A_SIMPLE_NAME_CHOICE;
        }
      }
    }
    return n;
  }
  // A single expression in parentheses is never a one-element aggregate. A lone discrete range
  // such as (1 .. 3) goes on to P_Aggregate_Tail, which reports the missing arrow.
  if (at(Tk::Right_Paren) && Class_Of(kind(e)) != Node_Class::Discrete_Range) {
    std::uint32_t close = pos++;
    std::uint32_t m = mark();
    add(e, Role::OPERAND);
    return make(NK::A_PARENTHESIZED_EXPRESSION, open, close, m);
  }
  // The first item has already been consumed and is handed over, as the tail can't read it again.
  return P_Aggregate_Tail(open, e, Tk::Right_Paren);
}

// 4.3.3 ARRAY_AGGREGATE ::= POSITIONAL_ARRAY_AGGREGATE | NULL_ARRAY_AGGREGATE | NAMED_ARRAY_AGGREGATE
//         (with [ ] as well as ( ))
std::uint32_t Parser::P_Bracket_Aggregate() {
  std::uint32_t open = expect(Tk::Left_Bracket);
  // The empty aggregate is handled apart because P_Aggregate_Tail requires at least one item.
  // Unlike (X), [X] always stays an aggregate.
  if (at(Tk::Right_Bracket)) {
    std::uint32_t close = pos++;
    return make(NK::A_POSITIONAL_ARRAY_AGGREGATE, open, close, mark(), HAS_BRACKETS);
  }
  std::uint32_t n = P_Aggregate_Tail(open, No_Node, Tk::Right_Bracket);
  set_flag(n, HAS_BRACKETS);
  return n;
}

// 4.3.1 RECORD_COMPONENT_ASSOCIATION ::= [COMPONENT_CHOICE_LIST =>] EXPRESSION
//         | COMPONENT_CHOICE_LIST => <>
// 4.3.3 ARRAY_COMPONENT_ASSOCIATION ::= DISCRETE_CHOICE_LIST => EXPRESSION
//         | DISCRETE_CHOICE_LIST => <> | ITERATED_COMPONENT_ASSOCIATION
// The associations of an aggregate from the current token (the first item
// already parsed when first_item is a node) up to the closing bracket. The
// kind (record or array aggregate) follows from the choices: identifiers
// alone make a record aggregate, anything else an array aggregate; the
// ambiguous forms are marked provisional.
std::uint32_t Parser::P_Aggregate_Tail(std::uint32_t open, std::uint32_t first_item, Tk close_kind) {
  // Collects the associations while noting what kinds of items and choices occur, and decides the
  // aggregate kind after the closing bracket. Until then the ordinary associations are built as
  // array component associations.
  std::uint32_t m = mark();
  bool any_positional = false;
  bool any_named = false;
  bool only_identifiers = true;  // among the choices other than others
  bool any_identifier = false;
  bool iterated = false;
  std::uint32_t item = first_item;
  for (;;) {
    // No_Node means that the next item hasn't been read. That holds in the first round if the
    // caller passed no item, and in later rounds because item is reset at the end of the loop.
    if (item == No_Node) {
      if (at(Tk::For)) {
        add(P_Iterated_Component_Association(), Role::ASSOCIATION);
        iterated = true;
        any_named = true;
        if (accept(Tk::Comma)) continue;
        break;
      }
      if (at(Tk::Others)) {
        // Leaving item empty in front of others is the signal for the choice branch below, where
        // P_Choice reads the word.
        item = No_Node;
      } else {
        // Whether this is a positional value or the first choice shows only in the token behind
        // it, so it is parsed in the general form that covers both.
        item = P_Expression_Or_Range();
      }
    }
    std::uint32_t item_first = item == No_Node ? pos : first_token(item);
    if (item == No_Node || at(Tk::Bar) || at(Tk::Arrow)) {
      // A choice list.
      std::uint32_t am = mark();
      auto note_choice = [&](std::uint32_t c) {
        // An others choice is a leaf, so it must be left out before the first child is read. It
        // counts neither for nor against a record, which matters for the classification below.
        if (kind(c) == NK::AN_OTHERS_CHOICE) return;
        std::uint32_t inner = t.children(c)[0];
        if (kind(c) == NK::A_SIMPLE_EXPRESSION_CHOICE && kind(inner) == NK::AN_IDENTIFIER) {
          any_identifier = true;
        } else {
          only_identifiers = false;
        }
      };
      std::uint32_t c = item == No_Node ? P_Choice() : P_Choice_From(item);
      note_choice(c);
      add(c, Role::CHOICE);
      while (accept(Tk::Bar)) {
        c = P_Choice();
        note_choice(c);
        add(c, Role::CHOICE);
      }
      expect(Tk::Arrow);
      if (at(Tk::Box)) {
        add(leaf(NK::A_BOX_EXPRESSION, pos++), Role::ACTUAL);
      } else {
        add(P_Association_Item_Expression(), Role::ACTUAL);
      }
      add(make(NK::AN_ARRAY_COMPONENT_ASSOCIATION, item_first, am), Role::ASSOCIATION);
      any_named = true;
    } else {
      // A range can't be a component value, so 1 .. 3 without an arrow is an error. As a choice,
      // in 1 .. 3 => 0, it has gone through the branch above.
      if (Class_Of(kind(item)) == Node_Class::Discrete_Range) error_expected("\"=>\"");
      add(Association(NK::AN_ARRAY_COMPONENT_ASSOCIATION, item), Role::ASSOCIATION);
      any_positional = true;
    }
    item = No_Node;
    if (!accept(Tk::Comma)) break;
  }
  std::uint32_t close = expect(close_kind);
  NK agg_kind;
  std::uint32_t flags = 0;
  bool record = false;
  // The order of these tests matters. (A => 1, B => 2) and (1, B => 2) become provisional records,
  // since A and B could also be index values. (1, 2) and (1, others => 0) become provisional
  // positional arrays, and (1 => 5, 2 => 6) is a settled named array. An iterated association
  // decides for a named array before the other tests.
  if (iterated) {
    agg_kind = NK::A_NAMED_ARRAY_AGGREGATE;
  } else if (any_named && only_identifiers && any_identifier) {
    agg_kind = NK::A_RECORD_AGGREGATE;
    record = true;
    flags |= IS_PROVISIONAL;
  } else if (any_positional) {
    agg_kind = NK::A_POSITIONAL_ARRAY_AGGREGATE;
    if (!any_named || only_identifiers) flags |= IS_PROVISIONAL;
  } else {
    agg_kind = NK::A_NAMED_ARRAY_AGGREGATE;
    if (!any_identifier && only_identifiers) flags |= IS_PROVISIONAL;  // (others => X)
  }
  std::uint32_t n = make(agg_kind, open, close, m, flags);
  if (record) {
    // The record decision comes after the children were built, so they are relabelled in place.
    // All choices other than others are plain identifiers here, which makes the change to simple
    // names valid without looking inside them.
    for (std::uint32_t a : t.children(n)) {
      t.nodes[a].kind = NK::A_RECORD_COMPONENT_ASSOCIATION;
      for (std::uint32_t c : t.children(a)) {
        if (kind(c) == NK::A_SIMPLE_EXPRESSION_CHOICE) t.nodes[c].kind = NK::A_SIMPLE_NAME_CHOICE;
      }
    }
  }
  return n;
}

// 4.3.3 ITERATED_COMPONENT_ASSOCIATION ::= for DEFINING_IDENTIFIER in DISCRETE_CHOICE_LIST => EXPRESSION
//         | for ITERATOR_SPECIFICATION => EXPRESSION
std::uint32_t Parser::P_Iterated_Component_Association() {
  std::uint32_t first = expect(Tk::For);
  std::uint32_t m = mark();
  add(P_Loop_Parameter_Specification(true), Role::ITERATOR);
  expect(Tk::Arrow);
  add(P_Association_Item_Expression(), Role::ACTUAL);
  return make(NK::AN_ITERATED_COMPONENT_ASSOCIATION, first, m);
}

// The operand of a qualified expression: (EXPRESSION) or an aggregate.
std::uint32_t Parser::P_Qualified_Operand() {
  if (at(Tk::Left_Bracket)) return P_Bracket_Aggregate();
  return P_Parenthesized_Primary();
}

// 4.8 ALLOCATOR ::= new [SUBPOOL_SPECIFICATION] SUBTYPE_INDICATION
//       | new [SUBPOOL_SPECIFICATION] QUALIFIED_EXPRESSION
std::uint32_t Parser::P_Allocator() {
  std::uint32_t first = expect(Tk::New);
  std::uint32_t m = mark();
  if (accept(Tk::Left_Paren)) {
    add(P_Name(), Role::SUBPOOL);
    expect(Tk::Right_Paren);
  }
  std::uint32_t sm = P_Subtype_Mark();
  // The subtype mark ends in front of the apostrophe, so a qualified expression is recognised here
  // and its node built by hand.
  if (at(Tk::Apostrophe) && (peek() == Tk::Left_Paren || peek() == Tk::Left_Bracket)) {
    ++pos;
    std::uint32_t operand = P_Qualified_Operand();
    // This inner mark keeps the subpool, which may already be on the stack, out of the qualified
    // expression. The subpool stays below as a child of the allocator.
    std::uint32_t qm = mark();
    add(sm, Role::PREFIX);
    add(operand, Role::OPERAND);
    add(make(NK::A_QUALIFIED_EXPRESSION, first_token(sm), qm), Role::ALLOCATED);
    return make(NK::AN_ALLOCATION_FROM_QUALIFIED_EXPRESSION, first, m);
  }
  std::uint32_t sim = mark();
  add(sm, Role::TYPE_MARK);
  std::uint32_t c = P_Constraint_Opt();
  if (c != No_Node) add(c, Role::CONSTRAINT);
  add(make(NK::A_SUBTYPE_INDICATION, first_token(sm), sim), Role::ALLOCATED);
  return make(NK::AN_ALLOCATION_FROM_SUBTYPE, first, m);
}

// 4.5.7 IF_EXPRESSION ::= if CONDITION then dependent_EXPRESSION
//         {elsif CONDITION then dependent_EXPRESSION} [else dependent_EXPRESSION]
std::uint32_t Parser::P_If_Expression() {
  std::uint32_t first = expect(Tk::If);
  std::uint32_t m = mark();
  {
    // Each path has its own mark, so its condition and dependent expression go into the path and
    // just the finished path remains for the if expression. The first path starts at the same if
    // token as the whole expression.
    std::uint32_t pm = mark();
    add(P_Expression(), Role::CONDITION);
    expect(Tk::Then);
    add(P_Association_Item_Expression(), Role::DEPENDENT_EXPRESSION);
    add(make(NK::AN_IF_EXPRESSION_PATH, first, pm), Role::PATH);
  }
  // A dependent expression may itself be an if without parentheses, and the inner one then takes
  // the elsif and else parts that follow. In if A then if B then C else D the else belongs to the
  // test of B.
  while (at(Tk::Elsif)) {
    std::uint32_t pf = pos++;
    std::uint32_t pm = mark();
    add(P_Expression(), Role::CONDITION);
    expect(Tk::Then);
    add(P_Association_Item_Expression(), Role::DEPENDENT_EXPRESSION);
    add(make(NK::AN_ELSIF_EXPRESSION_PATH, pf, pm), Role::PATH);
  }
  if (at(Tk::Else)) {
    std::uint32_t pf = pos++;
    std::uint32_t pm = mark();
    add(P_Association_Item_Expression(), Role::DEPENDENT_EXPRESSION);
    add(make(NK::AN_ELSE_EXPRESSION_PATH, pf, pm), Role::PATH);
  }
  return make(NK::AN_IF_EXPRESSION, first, m);
}

// 4.5.7 CASE_EXPRESSION ::= case SELECTING_EXPRESSION is
//         CASE_EXPRESSION_ALTERNATIVE {, CASE_EXPRESSION_ALTERNATIVE}
// 4.5.7 CASE_EXPRESSION_ALTERNATIVE ::= when DISCRETE_CHOICE_LIST => dependent_EXPRESSION
std::uint32_t Parser::P_Case_Expression() {
  std::uint32_t first = expect(Tk::Case);
  std::uint32_t m = mark();
  add(P_Expression(), Role::CASE_SELECTOR);
  expect(Tk::Is);
  do {
    std::uint32_t pf = expect(Tk::When);
    std::uint32_t pm = mark();
    do {
      add(P_Choice(), Role::CHOICE);
    } while (accept(Tk::Bar));
    expect(Tk::Arrow);
    add(P_Association_Item_Expression(), Role::DEPENDENT_EXPRESSION);
    add(make(NK::A_CASE_EXPRESSION_PATH, pf, pm), Role::PATH);
  } while (accept(Tk::Comma));
  return make(NK::A_CASE_EXPRESSION, first, m);
}

// 4.5.8 QUANTIFIED_EXPRESSION ::= for QUANTIFIER LOOP_PARAMETER_SPECIFICATION => PREDICATE
//         | for QUANTIFIER ITERATOR_SPECIFICATION => PREDICATE
std::uint32_t Parser::P_Quantified_Expression() {
  std::uint32_t first = expect(Tk::For);
  // The caller has already seen all or some behind for, so the quantifier is skipped unchecked and
  // whatever isn't all counts as some.
  bool all = at(Tk::All);
  ++pos;
  std::uint32_t m = mark();
  add(P_Loop_Parameter_Specification(true), Role::ITERATOR);
  expect(Tk::Arrow);
  add(P_Association_Item_Expression(), Role::CONDITION);
  return make(all ? NK::A_FOR_ALL_QUANTIFIED_EXPRESSION : NK::A_FOR_SOME_QUANTIFIED_EXPRESSION, first, m);
}

// 4.5.9 DECLARE_EXPRESSION ::= declare {DECLARE_ITEM} begin body_EXPRESSION
std::uint32_t Parser::P_Declare_Expression() {
  std::uint32_t first = expect(Tk::Declare);
  std::uint32_t m = mark();
  while (!at(Tk::Begin)) {
    // The item receives its role as an argument and isn't added here; a false result means that no
    // declarative item starts at this token, which ends the parse with an error instead of looping
    // without progress.
    if (!P_Declarative_Item(Role::DECLARE_ITEM)) error_expected("declare item");
  }
  ++pos;
  add(P_Association_Item_Expression(), Role::RESULT_EXPRESSION);
  return make(NK::A_DECLARE_EXPRESSION, first, m);
}

// 11.3 RAISE_EXPRESSION ::= raise exception_NAME [with string_SIMPLE_EXPRESSION]
std::uint32_t Parser::P_Raise_Expression() {
  std::uint32_t first = expect(Tk::Raise);
  std::uint32_t m = mark();
  add(P_Subtype_Mark(), Role::RAISED_EXCEPTION);
  // The message is a simple expression, so "a" & B is taken whole, while a following relational or
  // logical operator is not part of it.
  if (accept(Tk::With)) add(P_Simple_Expression(), Role::RAISE_MESSAGE);
  return make(NK::A_RAISE_EXPRESSION, first, m);
}

}  // namespace Asis::Syntax
