/*
 * Computes the values of static expressions and the bounds of static subtypes by walking the
 * syntax tree, with an empty optional as the answer when something has no static value. Eval
 * dispatches through Compute to the routines for names, attributes, operators and memberships,
 * while Subtype_Bounds does the same for type definitions; the two call each other, since bounds
 * are expressions and expressions may ask for bounds. Arithmetic is exact, and rounding or modular
 * wrapping happens where a value is given a type. A nesting counter shared within a thread stops
 * runaway recursion.
 */
#include "asis/static/static_evaluation.h"

#include <array>
#include <stdexcept>

#include "asis/asis_kinds.h"
#include "asis/types/expression_types.h"
#include "asis/types/semantic_oracle.h"
#include "asis/types/type_views.h"
#include "asis/types/universal_types.h"

namespace Static_Evaluation {

namespace {

using Asis::Attribute_Kinds;
using Asis::Syntax::Node_Kind;
using Asis::Syntax::Operator;
using Asis::Syntax::Role;
using Static_Values::Big_Integer;
using Static_Values::Rational;
using Type_Views::Category;
using K = Node_Kind;
using U = Universal_Types::Universal;

// Limits the nesting of Eval and Subtype_Bounds calls taken together. A declaration whose value
// leads back to itself thus ends with no value instead of exhausting the stack.
constexpr int Max_Depth = 200;

K Kind(Element e) { return e.kind(); }

// Indexed by character code, 0 to 31, so the order of the entries matters.
constexpr std::array<std::string_view, 32> Control_Names = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};

// Integers, enumeration positions, characters and Booleans all take this form, so they share one
// set of comparisons and operations; the type alone tells them apart.
Value Discrete(Big_Integer v, Element type) {
  Value r;
  r.kind = Value::Kind::DISCRETE;
  r.discrete = std::move(v);
  r.type = type;
  return r;
}

Value Real(Rational v, Element type) {
  Value r;
  r.kind = Value::Kind::REAL;
  r.real = std::move(v);
  r.type = type;
  return r;
}

// False is position 0 and True position 1, which is why conditions elsewhere are tested with
// Is_Zero.
Value Boolean_Value(bool b) { return Discrete(b ? 1 : 0, Type_Views::Standard("BOOLEAN")); }

// Widening an integer to a fraction is exact, so mixed operands can be compared and combined
// without rounding.
Rational As_Real(const Value& v) { return v.kind == Value::Kind::REAL ? v.real : Rational(v.discrete); }

std::string Upper(std::string_view text) {
  std::string s(text);
  // The cast to unsigned char is needed because toupper is undefined for negative arguments, which
  // plain char can yield for codes above 127.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The text of a string literal without its quotation marks, doubled marks
// made single.
std::string String_Contents(std::string_view literal) {
  std::string out;
  if (literal.size() < 2) return out;
  const char quote = literal.front();
  // The loop leaves out the first and last characters. In "a""b" the first inner mark is copied
  // and the second skipped, giving a"b. The test on i + 2 keeps the closing mark from being taken
  // as the second half of a pair.
  for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
    out += literal[i];
    if (literal[i] == quote && i + 2 < literal.size() && literal[i + 1] == quote) ++i;
  }
  return out;
}

Operator Operator_Of(Element call) {
  const Element prefix = Asis::Child(call, Role::PREFIX);
  if (Kind(prefix) != K::AN_OPERATOR_SYMBOL) return Operator::NOT_AN_OPERATOR;
  // The operator recorded on the node is preferred; the spelling is consulted only when none is
  // recorded.
  auto op = static_cast<Operator>(prefix.data().detail);
  if (op != Operator::NOT_AN_OPERATOR) return op;
  const std::string s = Upper(Asis::Name_Image(prefix));
  const bool unary = Asis::Children(call, Role::ASSOCIATION).size() == 1;
  static const std::pair<const char*, Operator> table[] = {
      {"\"AND\"", Operator::AND}, {"\"OR\"", Operator::OR}, {"\"XOR\"", Operator::XOR},
      {"\"=\"", Operator::EQUAL}, {"\"/=\"", Operator::NOT_EQUAL}, {"\"<\"", Operator::LESS_THAN},
      {"\"<=\"", Operator::LESS_THAN_OR_EQUAL}, {"\">\"", Operator::GREATER_THAN},
      {"\">=\"", Operator::GREATER_THAN_OR_EQUAL}, {"\"&\"", Operator::CONCATENATE},
      {"\"*\"", Operator::MULTIPLY}, {"\"/\"", Operator::DIVIDE}, {"\"MOD\"", Operator::MOD},
      {"\"REM\"", Operator::REM}, {"\"**\"", Operator::EXPONENTIATE}, {"\"ABS\"", Operator::ABS},
      {"\"NOT\"", Operator::NOT}};
  // Plus and minus are settled before the table because their spelling does not tell the unary
  // operator from the binary one; the number of operands does.
  if (s == "\"+\"") return unary ? Operator::UNARY_PLUS : Operator::PLUS;
  if (s == "\"-\"") return unary ? Operator::UNARY_MINUS : Operator::MINUS;
  for (const auto& [t, o] : table) {
    if (s == t) return o;
  }
  return Operator::NOT_AN_OPERATOR;
}

Big_Integer Two_To_32() { return Big_Integer::Power(2, 32); }

// Bitwise operation on natural values, 32 bits at a time.
template <typename Op>
Big_Integer Bitwise(Big_Integer a, Big_Integer b, Op op) {
  // Both operands must be non-negative, which Operator_Call checks. The loop runs until both are
  // used up, the shorter one supplying zeros: 2**32 + 1 OR 2 gives 3 from the low part and 1 from
  // the next, so 2**32 + 3. Each remainder is below 2**32 and therefore fits To_Int64.
  Big_Integer result = 0;
  Big_Integer scale = 1;
  const Big_Integer base = Two_To_32();
  while (!a.Is_Zero() || !b.Is_Zero()) {
    const auto la = static_cast<std::uint32_t>(*Big_Integer::Rem(a, base).To_Int64());
    const auto lb = static_cast<std::uint32_t>(*Big_Integer::Rem(b, base).To_Int64());
    result += Big_Integer(static_cast<std::int64_t>(op(la, lb))) * scale;
    a = a / base;
    b = b / base;
    scale *= base;
  }
  return result;
}

// Any step that finds something not static returns an empty optional, and its callers pass that
// on. Recursion into subexpressions and subtypes should go through Eval and Subtype_Bounds, not
// straight to Compute and Compute_Bounds, so that the depth is counted.
class Evaluator {
 public:
  std::optional<Value> Eval(Element e) {
    if (e.Is_Nil() || depth_ > Max_Depth) return std::nullopt;
    ++depth_;
    std::optional<Value> result;
    // Catching here, at each level, lets the decrement below run after an arithmetic or literal
    // error. Otherwise the count would stay raised for later evaluations in the thread.
    try {
      result = Compute(e);
    } catch (const std::domain_error&) {
      result = std::nullopt;  // a division by zero: not a legal static expression
    } catch (const std::invalid_argument&) {
      result = std::nullopt;
    }
    --depth_;
    return result;
  }

  std::optional<std::pair<Value, Value>> Subtype_Bounds(Element view) {
    if (view.Is_Nil() || depth_ > Max_Depth) return std::nullopt;
    ++depth_;
    // Needs no handler of its own for arithmetic errors in bound expressions: those are evaluated
    // through Eval, which turns them into an empty result.
    auto result = Compute_Bounds(view);
    --depth_;
    return result;
  }

 private:
  // Static and per thread, so a new Evaluator started while another is running continues the same
  // count, and threads do not disturb one another.
  static inline thread_local int depth_ = 0;

  std::optional<Big_Integer> Modulus(Element view) {
    const Element ground = Type_Views::Ground_Definition(view);
    if (Kind(ground) != K::A_MODULAR_TYPE_DEFINITION) return std::nullopt;
    auto m = Eval(Asis::Child(ground, Role::MOD_EXPRESSION));
    // Callers divide by the modulus and subtract one from it for the upper bound, so zero and
    // negative values are refused here.
    if (!m || m->kind != Value::Kind::DISCRETE || m->discrete.Sign() <= 0) return std::nullopt;
    return m->discrete;
  }

  // A value given to a type: reals become integers for integer types
  // (rounded), integers reals for real types, modular values wrap.
  std::optional<Value> Convert(Value v, Element target) {
    const Category c = Type_Views::Category_Of(target);
    if (Type_Views::Is_Integer(c) || Type_Views::Is_Discrete(c)) {
      // Round takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
      if (v.kind == Value::Kind::REAL) v = Discrete(v.real.Round(), target);
      if (v.kind != Value::Kind::DISCRETE) return std::nullopt;
      if (c == Category::MODULAR) {
        // Mod takes the sign of the divisor, so the result lies in 0 .. m - 1: for a modulus of
        // 256, -1 becomes 255 and 300 becomes 44.
        if (auto m = Modulus(target)) v.discrete = Big_Integer::Mod(v.discrete, *m);
      }
    } else if (Type_Views::Is_Real(c)) {
      if (v.kind == Value::Kind::DISCRETE) v = Real(Rational(v.discrete), target);
      if (v.kind != Value::Kind::REAL) return std::nullopt;
    } else if (c == Category::STRING || c == Category::ARRAY) {
      if (v.kind != Value::Kind::STRING) return std::nullopt;
    } else {
      return std::nullopt;
    }
    // The value leaves with the target's type in place of the one it came with, and Image later
    // chooses its form by that type.
    v.type = target;
    return v;
  }

  // A subtype that static expressions may convert to or qualify by: a
  // static scalar subtype, or a string type.
  bool Is_Static_Subtype(Element view) {
    const Category c = Type_Views::Category_Of(view);
    if (c == Category::STRING) return true;
    if (!Type_Views::Is_Scalar(c)) return false;
    if (Type_Views::Is_Real(c) && Type_Views::Last_Constraint(view).Is_Nil()) {
      // A floating point type without a range is static all the same.
      return true;
    }
    // For the remaining scalar subtypes, being static means that both bounds can be evaluated.
    return Subtype_Bounds(view).has_value();
  }

  std::optional<Value> Name_Value(Element name) {
    Element declaration = Type_Views::Denoted_Declaration(name);
    // A deferred constant carries no expression, so its completion is used where one is found.
    // Otherwise the switch below finds no case for it and no value results.
    if (Kind(declaration) == K::A_DEFERRED_CONSTANT_DECLARATION) {
      const Element full = Semantic_Oracle::Current().Completion(declaration);
      if (!full.Is_Nil()) declaration = full;
    }
    switch (Kind(declaration)) {
      case K::AN_ENUMERATION_LITERAL_SPECIFICATION: {
        const auto position = Type_Views::Position_Of(declaration);
        if (!position) return std::nullopt;
        return Discrete(*position, Type_Views::Type_Of_Declaration(declaration));
      }
      case K::AN_INTEGER_NUMBER_DECLARATION:
      case K::A_REAL_NUMBER_DECLARATION: {
        auto v = Eval(Asis::Child(declaration, Role::INITIAL_VALUE));
        if (!v) return std::nullopt;
        // A named number keeps the value of its expression and only its type is set, to
        // universal_real when either the declaration or the value is real.
        const bool real = Kind(declaration) == K::A_REAL_NUMBER_DECLARATION || v->kind == Value::Kind::REAL;
        v->type = Universal_Types::Declaration(real ? U::REAL : U::INTEGER);
        return v;
      }
      case K::A_CONSTANT_DECLARATION: {
        const Element type = Type_Views::Type_Of_Declaration(declaration);
        // A static expression is not enough: the subtype of the constant must be static as well,
        // so it is tested before the initial value is evaluated.
        if (!Is_Static_Subtype(type)) return std::nullopt;
        auto v = Eval(Asis::Child(declaration, Role::INITIAL_VALUE));
        if (!v) return std::nullopt;
        // The constant holds the value as its type gives it, so an integer initial value turns
        // real for a real type, and a modular one is wrapped.
        return Convert(*v, type);
      }
      default:
        break;
    }
    if (Kind(name) == K::A_CHARACTER_LITERAL) {
      // A character literal that no declaration covers: a literal of
      // Standard's character types, whose position is its code.
      const auto text = Asis::Name_Image(name);
      if (text.size() == 3) {
        // The text is the character between two apostrophes. Reading it as unsigned keeps codes
        // above 127 from turning into negative positions.
        return Discrete(static_cast<unsigned char>(text[1]), Expression_Types::Type_Of(name));
      }
    }
    return std::nullopt;
  }

  std::optional<Value> Range_Contains(Element range, const Value& v) {
    std::optional<std::pair<Value, Value>> bounds;
    // Explicit bounds are evaluated as they stand, without being converted to a type; other forms
    // of range are left to Range_Bounds.
    if (Kind(range) == K::A_SIMPLE_EXPRESSION_RANGE || Kind(range) == K::A_DISCRETE_SIMPLE_EXPRESSION_RANGE) {
      auto low = Eval(Asis::Child(range, Role::LOWER_BOUND));
      auto high = Eval(Asis::Child(range, Role::UPPER_BOUND));
      if (!low || !high) return std::nullopt;
      bounds = std::make_pair(*low, *high);
    } else {
      bounds = Range_Bounds(range);
    }
    if (!bounds) return std::nullopt;
    if (v.kind == Value::Kind::REAL || bounds->first.kind == Value::Kind::REAL) {
      const Rational x = As_Real(v);
      // Both ends belong to the range. A null range such as 5 .. 1 contains nothing, since no
      // value can pass both tests.
      return Boolean_Value(As_Real(bounds->first) <= x && x <= As_Real(bounds->second));
    }
    return Boolean_Value(bounds->first.discrete <= v.discrete && v.discrete <= bounds->second.discrete);
  }

  // The bounds of a range attribute (its prefix subtype's, or dimension N
  // of a constrained array subtype's), or of a subtype mark.
  std::optional<std::pair<Value, Value>> Range_Bounds(Element range) {
    // The attribute may be the node itself, a child in the range attribute role, or just one of
    // the children, and is looked for in that order.
    Element attribute = range;
    if (Kind(range) != K::AN_ATTRIBUTE_REFERENCE) {
      attribute = Asis::Child(range, Role::RANGE_ATTRIBUTE);
      if (attribute.Is_Nil()) {
        for (Element c : Asis::Children(range)) {
          if (Kind(c) == K::AN_ATTRIBUTE_REFERENCE) attribute = c;
        }
      }
    }
    if (Kind(attribute) == K::AN_ATTRIBUTE_REFERENCE) {
      const Element view = Type_Views::Subtype_Mark_View(Asis::Child(attribute, Role::PREFIX));
      const Category c = Type_Views::Category_Of(view);
      if (c == Category::ARRAY || c == Category::STRING) {
        // For an array prefix the range is that of an index, so the dimension counts; for a scalar
        // prefix it is the range of the subtype itself.
        return Index_Bounds(view, Dimension(attribute));
      }
      return Subtype_Bounds(view);
    }
    const Element view = Type_Views::View_Of_Definition(range);
    if (!view.Is_Nil()) {
      // A constraint written on the mark narrows the subtype, so it takes precedence over the
      // bounds of the mark.
      const Element constraint = Asis::Child(range, Role::CONSTRAINT);
      if (!constraint.Is_Nil()) return Constraint_Bounds(constraint, view);
      return Subtype_Bounds(view);
    }
    return std::nullopt;
  }

  int Dimension(Element attribute) {
    const auto arguments = Asis::Children(attribute, Role::ATTRIBUTE_ARGUMENT);
    // Without an argument the first dimension is meant, as in Ada. Zero, which is no dimension
    // number, stands for an argument that has no static integer value or does not fit 64 bits.
    if (arguments.empty()) return 1;
    auto n = Eval(arguments[0]);
    if (!n || n->kind != Value::Kind::DISCRETE) return 0;
    return static_cast<int>(n->discrete.To_Int64().value_or(0));
  }

  // An index given as an explicit range is evaluated here, while one given by a subtype mark or a
  // range attribute goes on to Range_Bounds.
  std::optional<std::pair<Value, Value>> Index_Bounds(Element array_view, int dimension) {
    const Element range = Type_Views::Index_Range(array_view, dimension);
    if (range.Is_Nil()) return std::nullopt;
    if (Kind(range) == K::A_DISCRETE_SIMPLE_EXPRESSION_RANGE || Kind(range) == K::A_SIMPLE_EXPRESSION_RANGE) {
      auto low = Eval(Asis::Child(range, Role::LOWER_BOUND));
      auto high = Eval(Asis::Child(range, Role::UPPER_BOUND));
      if (!low || !high) return std::nullopt;
      return std::make_pair(*low, *high);
    }
    return Range_Bounds(range);
  }

  std::optional<std::pair<Value, Value>> Constraint_Bounds(Element constraint, Element view) {
    std::optional<std::pair<Value, Value>> bounds;
    switch (Kind(constraint)) {
      case K::A_SIMPLE_EXPRESSION_RANGE:
      case K::A_DISCRETE_SIMPLE_EXPRESSION_RANGE: {
        auto low = Eval(Asis::Child(constraint, Role::LOWER_BOUND));
        auto high = Eval(Asis::Child(constraint, Role::UPPER_BOUND));
        if (!low || !high) return std::nullopt;
        bounds = std::make_pair(*low, *high);
        break;
      }
      case K::A_RANGE_ATTRIBUTE_REFERENCE:
      case K::A_DISCRETE_RANGE_ATTRIBUTE_REFERENCE:
        bounds = Range_Bounds(constraint);
        break;
      case K::A_DIGITS_CONSTRAINT:
      case K::A_DELTA_CONSTRAINT: {
        // A digits or delta constraint bounds the values only through the range nested in it;
        // without one it yields no bounds here.
        const Element range = Asis::Child(constraint, Role::RANGE_CONSTRAINT);
        if (range.Is_Nil()) return std::nullopt;
        return Constraint_Bounds(range, view);
      }
      default:
        return std::nullopt;
    }
    if (!bounds) return std::nullopt;
    // The bounds may be written with another type than the view's. Converting them makes both ends
    // of one kind: 0 .. 10 on a real type becomes the reals 0 and 10.
    auto low = Convert(bounds->first, view);
    auto high = Convert(bounds->second, view);
    if (!low || !high) return std::nullopt;
    return std::make_pair(*low, *high);
  }

  std::optional<std::pair<Value, Value>> Compute_Bounds(Element view) {
    // Universal types have no bounds to report, and the test comes before any attempt to find
    // their definition.
    if (Universal_Types::Is_Universal(view)) return std::nullopt;
    // A private view shows no definition with bounds, so the full view must be taken before the
    // definition is examined.
    view = Type_Views::Full_View(view);
    const Element definition = Type_Views::Definition_Of_View(view);
    switch (Kind(definition)) {
      case K::A_SUBTYPE_INDICATION: {
        const Element mark_view = Type_Views::View_Of_Definition(definition);
        const Element constraint = Asis::Child(definition, Role::CONSTRAINT);
        if (constraint.Is_Nil()) {
          auto b = Subtype_Bounds(mark_view);
          if (!b) return std::nullopt;
          // An unconstrained subtype has the bounds of its mark, but they are relabelled so that
          // they carry the subtype asked about.
          b->first.type = view;
          b->second.type = view;
          return b;
        }
        // The bounds of the mark are not used here, but they must exist: a constraint with static
        // bounds does not make a subtype static when the mark is not.
        if (!Subtype_Bounds(mark_view)) return std::nullopt;
        return Constraint_Bounds(constraint, view);
      }
      case K::A_DERIVED_TYPE_DEFINITION: {
        const Element parent = Asis::Child(definition, Role::PARENT_SUBTYPE);
        const Element constraint = Asis::Child(parent, Role::CONSTRAINT);
        // A derived type without a constraint of its own takes the parent's bounds, relabelled
        // with the new type.
        if (constraint.Is_Nil()) {
          auto b = Subtype_Bounds(Type_Views::View_Of_Definition(parent));
          if (!b) return std::nullopt;
          b->first.type = view;
          b->second.type = view;
          return b;
        }
        return Constraint_Bounds(constraint, view);
      }
      case K::A_SIGNED_INTEGER_TYPE_DEFINITION:
      case K::A_FLOATING_POINT_DEFINITION:
      case K::AN_ORDINARY_FIXED_POINT_DEFINITION:
      case K::A_DECIMAL_FIXED_POINT_DEFINITION: {
        const Element range = Asis::Child(definition, Role::RANGE_CONSTRAINT);
        // A floating point type declared without a range ends here with no bounds, which is why
        // Is_Static_Subtype accepts such types before it asks for bounds.
        if (range.Is_Nil()) return std::nullopt;
        return Constraint_Bounds(range, view);
      }
      case K::A_MODULAR_TYPE_DEFINITION: {
        auto m = Modulus(view);
        if (!m) return std::nullopt;
        // With a modulus of 256 the bounds are 0 and 255.
        return std::make_pair(Discrete(0, view), Discrete(*m - 1, view));
      }
      case K::AN_ENUMERATION_TYPE_DEFINITION: {
        const auto literals = Asis::Children(definition, Role::ENUMERATION_LITERAL);
        if (literals.empty()) return std::nullopt;
        // The bounds are positions, not representation values: three literals give 0 .. 2.
        return std::make_pair(Discrete(0, view),
                              Discrete(static_cast<std::int64_t>(literals.size()) - 1, view));
      }
      default:
        return std::nullopt;
    }
  }

  // Works in two stages: attributes that describe the subtype are answered first, from its
  // declaration, and only then are the actuals evaluated for the attribute functions. The
  // dimension in A'First (2) is read from the attribute node, not from the arguments passed in.
  std::optional<Value> Attribute_Value(Element attribute, const std::vector<Element>& arguments) {
    const Element prefix = Asis::Child(attribute, Role::PREFIX);
    const std::string designator(Asis::Name_Image(Asis::Child(attribute, Role::ATTRIBUTE_DESIGNATOR)));
    const Attribute_Kinds a = Asis::Attribute_Kind_Of(designator);
    const Element view = Type_Views::Subtype_Mark_View(prefix);
    if (view.Is_Nil()) return std::nullopt;
    const Category c = Type_Views::Category_Of(view);
    const bool is_array = c == Category::ARRAY || c == Category::STRING;
    switch (a) {
      case Attribute_Kinds::A_FIRST_ATTRIBUTE:
      case Attribute_Kinds::A_LAST_ATTRIBUTE:
      case Attribute_Kinds::A_LENGTH_ATTRIBUTE: {
        auto bounds = is_array ? Index_Bounds(view, Dimension(attribute)) : Subtype_Bounds(view);
        if (!bounds || (!is_array && a == Attribute_Kinds::A_LENGTH_ATTRIBUTE)) return std::nullopt;
        if (a == Attribute_Kinds::A_FIRST_ATTRIBUTE) return bounds->first;
        if (a == Attribute_Kinds::A_LAST_ATTRIBUTE) return bounds->second;
        // The count is exact, so wide ranges cannot overflow. A null range may come out negative,
        // as 5 .. 1 does with 1 - 5 + 1 = -3, and has length 0.
        Big_Integer length = bounds->second.discrete - bounds->first.discrete + 1;
        if (length.Sign() < 0) length = 0;
        return Discrete(length, Universal_Types::Declaration(U::INTEGER));
      }
      case Attribute_Kinds::A_MODULUS_ATTRIBUTE: {
        auto m = Modulus(view);
        if (!m) return std::nullopt;
        return Discrete(*m, Universal_Types::Declaration(U::INTEGER));
      }
      case Attribute_Kinds::A_DIGITS_ATTRIBUTE: {
        const Element ground = Type_Views::Ground_Definition(view);
        auto d = Eval(Asis::Child(ground, Role::DIGITS_EXPRESSION));
        if (!d) return std::nullopt;
        d->type = Universal_Types::Declaration(U::INTEGER);
        return d;
      }
      case Attribute_Kinds::A_DELTA_ATTRIBUTE: {
        const Element ground = Type_Views::Ground_Definition(view);
        auto d = Eval(Asis::Child(ground, Role::DELTA_EXPRESSION));
        if (!d) return std::nullopt;
        // As_Real makes the result real even when the delta expression evaluates to an integer.
        return Real(As_Real(*d), Universal_Types::Declaration(U::REAL));
      }
      default:
        break;
    }
    // Attribute functions of a static scalar subtype with static actuals.
    if (!Type_Views::Is_Scalar(c) || !Is_Static_Subtype(view)) return std::nullopt;
    std::vector<Value> values;
    for (Element arg : arguments) {
      auto v = Eval(arg);
      if (!v) return std::nullopt;
      values.push_back(*v);
    }
    switch (a) {
      case Attribute_Kinds::A_POS_ATTRIBUTE:
        if (values.size() != 1 || values[0].kind != Value::Kind::DISCRETE) return std::nullopt;
        // A discrete value is already held as its position, so Pos and Val leave the number alone
        // and change only its type.
        return Discrete(values[0].discrete, Universal_Types::Declaration(U::INTEGER));
      case Attribute_Kinds::A_VAL_ATTRIBUTE:
        if (values.size() != 1 || values[0].kind != Value::Kind::DISCRETE) return std::nullopt;
        return Discrete(values[0].discrete, Type_Views::First_Subtype(view));
      case Attribute_Kinds::A_SUCC_ATTRIBUTE:
      case Attribute_Kinds::A_PRED_ATTRIBUTE: {
        if (values.size() != 1 || values[0].kind != Value::Kind::DISCRETE) return std::nullopt;
        const int step = a == Attribute_Kinds::A_SUCC_ATTRIBUTE ? 1 : -1;
        // The step is taken exactly and Convert then wraps it for modular types: with a modulus of
        // 256, Succ of 255 is 0 and Pred of 0 is 255.
        return Convert(Discrete(values[0].discrete + step, view), view);
      }
      case Attribute_Kinds::A_MIN_ATTRIBUTE:
      case Attribute_Kinds::A_MAX_ATTRIBUTE: {
        if (values.size() != 2) return std::nullopt;
        const bool first_less = values[0].kind == Value::Kind::REAL || values[1].kind == Value::Kind::REAL
                                    ? As_Real(values[0]) < As_Real(values[1])
                                    : values[0].discrete < values[1].discrete;
        // Min takes the first value when it is less, Max when it is not. For 3 and 5, first_less
        // is true, so Min yields 3 and Max 5. Equal values may come from either side.
        const bool take_first = (a == Attribute_Kinds::A_MIN_ATTRIBUTE) == first_less;
        return Convert(take_first ? values[0] : values[1], view);
      }
      default:
        return std::nullopt;
    }
  }

  std::optional<Value> Membership(Element test) {
    // The tested value is evaluated once and then compared with each choice in turn. All choices
    // must have a static answer: one that has none leaves the whole test without a value, even
    // after an earlier choice has matched.
    auto left = Eval(Asis::Child(test, Role::LEFT_OPERAND));
    if (!left) return std::nullopt;
    bool inside = false;
    for (Element choice : Asis::Children(test, Role::MEMBERSHIP_CHOICE)) {
      std::optional<Value> in;
      const Element view = Type_Views::Subtype_Mark_View(choice);
      if (Kind(choice) == K::A_SIMPLE_EXPRESSION_RANGE || Kind(choice) == K::A_RANGE_ATTRIBUTE_REFERENCE ||
          Kind(choice) == K::A_DISCRETE_SIMPLE_EXPRESSION_RANGE) {
        in = Range_Contains(choice, *left);
      } else if (!view.Is_Nil()) {
        // A choice that names a subtype asks whether the value lies between its bounds, so a
        // subtype without known bounds gives no answer.
        auto bounds = Subtype_Bounds(view);
        if (!bounds) return std::nullopt;
        in = Range_Contains_Bounds(*bounds, *left);
      } else {
        auto v = Eval(choice);
        if (!v) return std::nullopt;
        in = Boolean_Value(Equal(*left, *v));
      }
      if (!in) return std::nullopt;
      inside = inside || !in->discrete.Is_Zero();
    }
    // The choices are joined by "or" first and the result negated afterwards, so "not in" holds
    // only when no choice matches.
    return Boolean_Value(Kind(test) == K::AN_IN_MEMBERSHIP_TEST ? inside : !inside);
  }

  std::optional<Value> Range_Contains_Bounds(const std::pair<Value, Value>& b, const Value& v) {
    if (v.kind == Value::Kind::REAL || b.first.kind == Value::Kind::REAL) {
      return Boolean_Value(As_Real(b.first) <= As_Real(v) && As_Real(v) <= As_Real(b.second));
    }
    return Boolean_Value(b.first.discrete <= v.discrete && v.discrete <= b.second.discrete);
  }

  static bool Equal(const Value& a, const Value& b) {
    // Strings are compared by their characters alone; their bounds play no part, as in Ada.
    if (a.kind == Value::Kind::STRING || b.kind == Value::Kind::STRING) return a.text == b.text;
    if (a.kind == Value::Kind::REAL || b.kind == Value::Kind::REAL) return As_Real(a) == As_Real(b);
    return a.discrete == b.discrete;
  }

  static std::strong_ordering Compare(const Value& a, const Value& b) {
    if (a.kind == Value::Kind::STRING || b.kind == Value::Kind::STRING) {
      // Character codes compare unsigned (Latin-1 order).
      const std::size_t n = std::min(a.text.size(), b.text.size());
      for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a.text[i]);
        const auto cb = static_cast<unsigned char>(b.text[i]);
        if (ca != cb) return ca <=> cb;
      }
      // When one text begins with the other, the shorter comes first: "AB" is less than "ABC".
      return a.text.size() <=> b.text.size();
    }
    if (a.kind == Value::Kind::REAL || b.kind == Value::Kind::REAL) return As_Real(a) <=> As_Real(b);
    return a.discrete <=> b.discrete;
  }

  // The characters of a string or character value.
  static std::optional<std::string> Characters(const Value& v) {
    // Lets a concatenation mix strings and single characters: position 65 gives the text A. Codes
    // above 255 do not fit the one byte used for each character and give no value.
    if (v.kind == Value::Kind::STRING) return v.text;
    if (v.kind == Value::Kind::DISCRETE) {
      const auto code = v.discrete.To_Int64();
      if (code && *code >= 0 && *code <= 255) return std::string(1, static_cast<char>(*code));
    }
    return std::nullopt;
  }

  std::optional<Value> Operator_Call(Element call, Operator op) {
    // A user-defined function may bear an operator's name, and its result cannot be worked out
    // from the operands by the rules below.
    if (!Expression_Types::Calls_Predefined_Operator(call)) return std::nullopt;
    std::vector<Value> operands;
    for (Element a : Asis::Children(call, Role::ASSOCIATION)) {
      auto v = Eval(Asis::Child(a, Role::ACTUAL));
      if (!v) return std::nullopt;
      operands.push_back(*v);
    }
    const Element result_type = Expression_Types::Type_Of(call);
    const Category rc = Type_Views::Category_Of(result_type);
    // Sets the result type and wraps modular results: with a modulus of 256, 200 + 100 gives 300
    // and then 44. Results are computed in full first, so negative ones are brought back as well:
    // -1 becomes 255.
    auto finish = [&](Value v) -> std::optional<Value> {
      v.type = result_type;
      if (rc == Category::MODULAR) {
        if (auto m = Modulus(result_type)) v.discrete = Big_Integer::Mod(v.discrete, *m);
      }
      return v;
    };
    if (operands.size() == 1) {
      const Value& x = operands[0];
      switch (op) {
        case Operator::UNARY_PLUS:
          return finish(x);
        case Operator::UNARY_MINUS:
          return finish(x.kind == Value::Kind::REAL ? Real(-x.real, result_type) : Discrete(-x.discrete, result_type));
        case Operator::ABS:
          return finish(x.kind == Value::Kind::REAL ? Real(x.real.Abs(), result_type)
                                                    : Discrete(x.discrete.Abs(), result_type));
        case Operator::NOT:
          if (rc == Category::MODULAR) {
            auto m = Modulus(result_type);
            if (!m) return std::nullopt;
            // Ada defines this as the difference from the largest value, which is not a bit flip
            // unless the modulus is a power of two: for 256, not 5 is 250; for 10, not 3 is 6.
            return finish(Discrete(*m - 1 - x.discrete, result_type));
          }
          if (rc == Category::BOOLEAN) return Boolean_Value(x.discrete.Is_Zero());
          return std::nullopt;
        default:
          return std::nullopt;
      }
    }
    if (operands.size() != 2) return std::nullopt;
    const Value& l = operands[0];
    const Value& r = operands[1];
    // One real operand is enough to make the computation rational, which covers mixed universal
    // expressions such as 2.0 * 3.
    const bool real = l.kind == Value::Kind::REAL || r.kind == Value::Kind::REAL;
    switch (op) {
      case Operator::EQUAL: return Boolean_Value(Equal(l, r));
      case Operator::NOT_EQUAL: return Boolean_Value(!Equal(l, r));
      case Operator::LESS_THAN: return Boolean_Value(Compare(l, r) < 0);
      case Operator::LESS_THAN_OR_EQUAL: return Boolean_Value(Compare(l, r) <= 0);
      case Operator::GREATER_THAN: return Boolean_Value(Compare(l, r) > 0);
      case Operator::GREATER_THAN_OR_EQUAL: return Boolean_Value(Compare(l, r) >= 0);
      case Operator::AND:
      case Operator::OR:
      case Operator::XOR: {
        if (l.kind != Value::Kind::DISCRETE || r.kind != Value::Kind::DISCRETE) return std::nullopt;
        if (rc == Category::MODULAR) {
          // Bitwise splits its operands by remainder, and a negative number would give negative
          // pieces.
          if (l.discrete.Sign() < 0 || r.discrete.Sign() < 0) return std::nullopt;
          auto f = [op](std::uint32_t a, std::uint32_t b) -> std::uint32_t {
            return op == Operator::AND ? (a & b) : (op == Operator::OR ? (a | b) : (a ^ b));
          };
          // The combined bits can exceed a modulus that is not a power of two, so the result still
          // needs reducing: with a modulus of 10, 9 xor 6 is 15 and ends as 5.
          return finish(Discrete(Bitwise(l.discrete, r.discrete, f), result_type));
        }
        // Outside modular types the operands are read as truth values, with any position but 0 as
        // True.
        const bool a = !l.discrete.Is_Zero();
        const bool b = !r.discrete.Is_Zero();
        const bool v = op == Operator::AND ? (a && b) : (op == Operator::OR ? (a || b) : (a != b));
        return finish(Discrete(v ? 1 : 0, result_type));
      }
      case Operator::CONCATENATE: {
        auto a = Characters(l);
        auto b = Characters(r);
        if (!a || !b) return std::nullopt;
        Value v;
        v.kind = Value::Kind::STRING;
        v.text = *a + *b;
        v.type = result_type;
        return v;
      }
      case Operator::PLUS:
        return finish(real ? Real(As_Real(l) + As_Real(r), result_type) : Discrete(l.discrete + r.discrete, result_type));
      case Operator::MINUS:
        return finish(real ? Real(As_Real(l) - As_Real(r), result_type) : Discrete(l.discrete - r.discrete, result_type));
      case Operator::MULTIPLY:
        return finish(real ? Real(As_Real(l) * As_Real(r), result_type) : Discrete(l.discrete * r.discrete, result_type));
      case Operator::DIVIDE:
        // A zero divisor raises std::domain_error in either form, and Eval turns that into no
        // value. Reals divide exactly, 7.0 / 2.0 being 7/2, while integers truncate, so -7 / 2 is
        // -3.
        return finish(real ? Real(As_Real(l) / As_Real(r), result_type) : Discrete(l.discrete / r.discrete, result_type));
      case Operator::REM:
        if (real) return std::nullopt;
        // The two remainders differ when the signs do: -7 rem 3 is -1, whereas -7 mod 3 is 2.
        return finish(Discrete(Big_Integer::Rem(l.discrete, r.discrete), result_type));
      case Operator::MOD:
        if (real) return std::nullopt;
        return finish(Discrete(Big_Integer::Mod(l.discrete, r.discrete), result_type));
      case Operator::EXPONENTIATE: {
        if (r.kind != Value::Kind::DISCRETE) return std::nullopt;
        const auto exponent = r.discrete.To_Int64();
        // An exponent this large would not compile; refuse rather than
        // build a number of billions of digits.
        if (!exponent || *exponent > 100000 || *exponent < -100000) return std::nullopt;
        // A real base takes negative exponents, 2.0 ** (-2) being 1/4; an integer base would leave
        // the integers and is refused next.
        if (l.kind == Value::Kind::REAL) return finish(Real(Rational::Power(l.real, *exponent), result_type));
        if (*exponent < 0) return std::nullopt;
        return finish(Discrete(Big_Integer::Power(l.discrete, *exponent), result_type));
      }
      default:
        return std::nullopt;
    }
  }

  std::optional<Value> Compute(Element e) {
    // Node kinds without a case here have no static value, so a new kind of static expression
    // needs its own case.
    switch (Kind(e)) {
      case K::AN_INTEGER_LITERAL: {
        const auto literal = Static_Values::Read_Numeric_Literal(Asis::Name_Image(e));
        // Truncating loses nothing: a literal without a point cannot have a negative exponent, so
        // its denominator is 1.
        return Discrete(literal.value.Truncate(), Universal_Types::Declaration(U::INTEGER));
      }
      case K::A_REAL_LITERAL: {
        const auto literal = Static_Values::Read_Numeric_Literal(Asis::Name_Image(e));
        return Real(literal.value, Universal_Types::Declaration(U::REAL));
      }
      case K::A_STRING_LITERAL: {
        Value v;
        v.kind = Value::Kind::STRING;
        v.text = String_Contents(Asis::Name_Image(e));
        v.type = Expression_Types::Type_Of(e);
        return v;
      }
      case K::A_CHARACTER_LITERAL:
      case K::AN_ENUMERATION_LITERAL:
      case K::AN_IDENTIFIER:
        return Name_Value(e);
      case K::A_SELECTED_COMPONENT:
        // In an expanded name the selector is what denotes the declaration, so the prefix is not
        // evaluated.
        return Name_Value(Asis::Child(e, Role::SELECTOR));
      case K::A_PARENTHESIZED_EXPRESSION:
        return Eval(Asis::Child(e, Role::OPERAND));
      case K::A_QUALIFIED_EXPRESSION:
      case K::A_TYPE_CONVERSION: {
        const Element target = Type_Views::Subtype_Mark_View(Asis::Child(e, Role::PREFIX));
        // The target is tested before the operand is evaluated, because a conversion to a subtype
        // that is not static has no static value whatever its operand.
        if (!Is_Static_Subtype(target)) return std::nullopt;
        auto v = Eval(Asis::Child(e, Role::OPERAND));
        if (!v) return std::nullopt;
        return Convert(*v, target);
      }
      case K::AN_ATTRIBUTE_REFERENCE:
        // Without a call around it the attribute has no actuals, so functions such as Pos find too
        // few values and give none.
        return Attribute_Value(e, {});
      case K::A_FUNCTION_CALL: {
        const Element prefix = Asis::Child(e, Role::PREFIX);
        std::vector<Element> actuals;
        for (Element a : Asis::Children(e, Role::ASSOCIATION)) actuals.push_back(Asis::Child(a, Role::ACTUAL));
        // The order of the tests matters: an attribute function is recognised by its prefix, then
        // an operator by its symbol, and only what is left is tried as a conversion.
        if (Kind(prefix) == K::AN_ATTRIBUTE_REFERENCE) return Attribute_Value(prefix, actuals);
        const Operator op = Operator_Of(e);
        if (op != Operator::NOT_AN_OPERATOR) return Operator_Call(e, op);
        // A conversion that the links left in call form.
        const Element target = Type_Views::Subtype_Mark_View(prefix);
        if (!target.Is_Nil() && actuals.size() == 1 && Is_Static_Subtype(target)) {
          auto v = Eval(actuals[0]);
          if (!v) return std::nullopt;
          return Convert(*v, target);
        }
        return std::nullopt;
      }
      case K::AN_IN_MEMBERSHIP_TEST:
      case K::A_NOT_IN_MEMBERSHIP_TEST:
        return Membership(e);
      case K::AN_AND_THEN_SHORT_CIRCUIT:
      case K::AN_OR_ELSE_SHORT_CIRCUIT: {
        auto l = Eval(Asis::Child(e, Role::LEFT_OPERAND));
        auto r = Eval(Asis::Child(e, Role::RIGHT_OPERAND));
        // Both sides must have a value, even when the left one already settles the outcome.
        if (!l || !r || l->kind != Value::Kind::DISCRETE || r->kind != Value::Kind::DISCRETE) return std::nullopt;
        const bool a = !l->discrete.Is_Zero();
        const bool b = !r->discrete.Is_Zero();
        Value v = Boolean_Value(Kind(e) == K::AN_AND_THEN_SHORT_CIRCUIT ? (a && b) : (a || b));
        v.type = Expression_Types::Type_Of(e);
        return v;
      }
      case K::AN_IF_EXPRESSION: {
        for (Element path : Asis::Children(e, Role::PATH)) {
          const Element condition = Asis::Child(path, Role::CONDITION);
          // A path without a condition is the else part and is always taken. The first path whose
          // condition holds decides, and the conditions and expressions after it are not
          // evaluated.
          if (!condition.Is_Nil()) {
            auto c = Eval(condition);
            if (!c || c->kind != Value::Kind::DISCRETE) return std::nullopt;
            if (c->discrete.Is_Zero()) continue;
          }
          auto v = Eval(Asis::Child(path, Role::DEPENDENT_EXPRESSION));
          if (!v) return std::nullopt;
          const Element type = Expression_Types::Type_Of(e);
          // When the type of the whole expression is not known, the value keeps the type of the
          // chosen branch.
          return type.Is_Nil() ? v : Convert(*v, type);
        }
        return std::nullopt;
      }
      default:
        return std::nullopt;
    }
  }
};

// The image of a value of a character type: the literal at its position.
std::string Character_Image(const Value& value) {
  const auto position = value.discrete.To_Int64();
  if (!position || *position < 0) return value.discrete.Image();
  const auto literals = Type_Views::Enumeration_Literals(value.type);
  // Characters of Standard's types, or of types without listed literals, are written from their
  // code; others must be looked up among the literals of their type.
  const bool standard = literals.empty() || Type_Views::Is_Of_Standard(Type_Views::Root_Type(value.type));
  if (standard) {
    // Position 10 gives *LF*, and position 65 reaches the line for plain characters and gives 'A'.
    if (*position < 32) return "*" + std::string(Control_Names[static_cast<std::size_t>(*position)]) + "*";
    if (*position == 127) return "*DEL*";
    if (*position <= 255) return "'" + std::string(1, static_cast<char>(*position)) + "'";
  }
  // In a user-defined character type the position is an index into its literals, not a code. A
  // literal that is an identifier, or a position past the end, falls through to the plain number.
  if (*position < static_cast<std::int64_t>(literals.size())) {
    const Element name = Asis::Child(literals[static_cast<std::size_t>(*position)], Role::NAME);
    if (Kind(name) == K::A_DEFINING_CHARACTER_LITERAL) return std::string(Asis::Name_Image(name));
  }
  return value.discrete.Image();
}

}  // namespace

// A fresh Evaluator costs nothing, as it holds no data of its own; the depth count belongs to the
// thread.
std::optional<Value> Evaluate(Element expression) {
  Evaluator evaluator;
  return evaluator.Eval(expression);
}

// Answers by evaluating the whole expression, so a caller that also wants the value should call
// Evaluate once and test the result.
bool Is_Static(Element expression) { return Evaluate(expression).has_value(); }

std::optional<std::pair<Value, Value>> Bounds(Element view) {
  Evaluator evaluator;
  return evaluator.Subtype_Bounds(view);
}

std::string Image(const Value& value) {
  switch (value.kind) {
    case Value::Kind::STRING:
      return "\"" + value.text + "\"";
    case Value::Kind::REAL:
      return value.real.Image();
    case Value::Kind::DISCRETE:
      // Only character types get a literal here. Values of other enumeration types are written as
      // their position, so Boolean True gives 1.
      if (Type_Views::Category_Of(value.type) == Category::CHARACTER) return Character_Image(value);
      return value.discrete.Image();
  }
  return {};
}

std::string Static_Value_Image(Element expression) {
  const auto value = Evaluate(expression);
  // An expression without a static value gives an empty text, while a static string always brings
  // at least its two quotation marks.
  return value ? Image(*value) : std::string();
}

}  // namespace Static_Evaluation
