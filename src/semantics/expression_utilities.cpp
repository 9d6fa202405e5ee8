/*
 * Computes values of Ada expressions from the ASIS tree, going further than the language's own
 * static expressions by following constants and parameterless functions. Integers and reals share
 * the template Evaluate, which dispatches on the expression kind to helpers for names, attributes
 * and calls that recurse into it; strings and characters go through String_Value. Not_Static is
 * the signal for "no value" throughout, while integer overflow and division by zero raise
 * Constraint_Error. Staticness_Of sits on top and turns either a value or its absence into text.
 * The recursive evaluators share one per-thread depth count, so cyclic definitions end in
 * Not_Static.
 */
#include "semantics/expression_utilities.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/type_queries.h"
#include "configuration/analysis_switches.h"
#include "program_model/ada_program_library.h"
#include "program_model/names_and_expressions.h"
#include "program_model/value_images.h"
#include "semantics/bounds_utilities.h"
#include "semantics/constraint_utilities.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"
#include "semantics/size_utilities.h"
#include "support/ada_attributes.h"
#include "support/string_utilities.h"

namespace Expression_Utilities {

using Asis::Operator_Kinds;
using DK = Asis::Declaration_Kinds;
using EK = Names_And_Expressions::Expression_Kinds;
using TK = Asis::Type_Definition_Kinds;
using Constraint_Error = Language_Exceptions::Constraint_Error;

namespace {

// Deeper nesting than this (parameterless functions returning each other's
// calls) is taken as not static rather than exhausting the stack.
constexpr int Max_Depth = 200;

// Placed first in Evaluate, Static_Image and String_Value, so nesting is counted across all three
// together. The count is per thread and falls again as frames unwind, also when an exception
// leaves them.
struct Depth_Guard {
  static inline thread_local int Depth = 0;
  Depth_Guard() {
    // With 200 guards alive the next one is refused. A constructor that throws gets no destructor
    // call, so the count is taken back by hand; otherwise each refusal would leave it one too high
    // for later evaluations.
    if (++Depth > Max_Depth) {
      --Depth;
      throw Not_Static("evaluation too deep");
    }
  }
  ~Depth_Guard() { --Depth; }
  // A copy would count down a second time for a single count up.
  Depth_Guard(const Depth_Guard&) = delete;
  Depth_Guard& operator=(const Depth_Guard&) = delete;
};

Operator_Kinds Prefix_Operator(Element Call) {
  // Asks for the prefix straight away, so Call has to be a function call. Operator_Of tests this
  // first; Left_Operand and Right_Operand leave it to their callers.
  return Asis_Expressions::Operator_Kind(Asis_Expressions::Prefix(Call));
}

// Reduces each parameter association to its expression and keeps the list order: A - B gives A,
// then B. The operand queries rely on this by taking the front and the back.
std::vector<Element> Actuals(Element Call) {
  std::vector<Element> result;
  for (const Element& association : Asis_Expressions::Function_Call_Parameters(Call)) {
    result.push_back(Asis_Statements::Actual_Parameter(association));
  }
  return result;
}

// The declaration a name denotes; Not_Static when there is none.
Element Denoted_Declaration(Element Name) {
  const Element declaration = Decls::Enclosing_Declaration(Ada_Program::Definition_Of(Name, true));
  if (declaration.Is_Nil()) throw Not_Static();
  return declaration;
}

// A real value as the language images a 64-bit real: a leading blank or
// minus, one digit, 14 decimals and a three-character exponent.
std::string Real_Value_Image(double V) { return Value_Images::Real_Image(V, 14, 3, 0); }

std::int64_t Checked(std::int64_t V) {
  // Arithmetic is done in 64 bits on operands that fit an int. Even the largest product, 2**31 *
  // 2**31 = 2**62, cannot overflow there, so testing the finished result is enough.
  if (V < std::numeric_limits<int>::min() || V > std::numeric_limits<int>::max()) throw Constraint_Error("overflow");
  return V;
}

// Declared ahead because the helpers below and Evaluate call each other.
template <typename Value>
Value Evaluate(Element E, bool Accept);

// The evaluator's value of an expression of either kind.
template <typename Value>
Value Static_Value_Of(Element E, bool Accept) {
  // The integer path takes the public function, which turns an inappropriate element into
  // Not_Static; the real path leaves that to Static_Real_Value further out.
  if constexpr (std::is_same_v<Value, int>) {
    return Static_Integer_Value(E, Accept);
  } else {
    return Evaluate<double>(E, Accept);
  }
}

// The body of a parameterless function call begins with a return
// statement: the value of its expression.
template <typename Value>
Value Parameterless_Call(Element E, bool Accept) {
  // No actuals are bound to formals, so a call with parameters cannot be followed.
  if (!Asis_Expressions::Function_Call_Parameters(E).empty()) throw Not_Static();
  const Element function = Denoted_Declaration(Asis_Expressions::Prefix(E));
  const Element body = Decls::Body_Of(function);
  if (body.Is_Nil()) throw Not_Static();
  const std::vector<Element> statements = Asis_Statements::Block_Statements(Decls::Body_Block(body), true);
  if (statements.empty() || Asis_Statements::Kind(statements.front()) != Asis::Statement_Kinds::A_RETURN_STATEMENT) {
    throw Not_Static();
  }
  const Element returned = Asis_Statements::Return_Expression(statements.front());
  // Stops a function that returns its own call. The outer call leads to the inner one, and the
  // inner one then finds itself as the returned expression. Longer cycles, F returning G and G
  // returning F, are ended by the depth guard.
  if (returned.Is_Nil() || Asis_Elements::Is_Identical(returned, E)) throw Not_Static();
  return Evaluate<Value>(returned, Accept);
}

// 'First or 'Last of a scalar type, walking from the attribute's type to
// the constraint that states its bounds.
template <typename Value>
Value Scalar_Bound(Element Attribute, bool First, bool Accept) {
  Element type = Lrm_Utilities::Type_Declaration_Of(Attribute);
  // Each round either finds a simple range and returns its bound, gives up, or moves type one step
  // along a parent or type mark. The step limit ends a chain that never reaches a range.
  for (int step = 0; step < 1000; ++step) {
    Element constraint;
    if (Constraint_Utilities::Is_Subtype_Definition(type)) {
      constraint = Constraint_Utilities::Constraint_Of(type);
    } else {
      switch (Asis_Type_Definitions::Kind(type)) {
        case TK::AN_INTEGER_TYPE_DEFINITION:
          constraint = Asis_Type_Definitions::Integer_Constraint(type);
          break;
        case TK::A_MODULAR_TYPE_DEFINITION:
          // A modular type states no range: nothing to take the bound from.
          throw Not_Static();
        case TK::A_FLOAT_TYPE_DEFINITION:
        case TK::A_FIXED_TYPE_DEFINITION:
        case TK::A_DECIMAL_FIXED_TYPE_DEFINITION:
          constraint = Asis_Type_Definitions::Real_Range_Specification(type);
          break;
        case TK::A_DERIVED_TYPE_DEFINITION:
        case TK::A_DERIVED_WITH_PRIVATE_TYPE_DEFINITION:
        case TK::A_DERIVED_WITH_RECORD_TYPE_DEFINITION:
          // No constraint was set in this round, so the loop restarts at the parent subtype; going
          // on would meet the nil test below and give up too early.
          type = Lrm_Utilities::Type_Declaration_Of(Asis_Type_Definitions::Parent_Subtype(type));
          continue;
        default:
          throw Not_Static();
      }
    }
    if (constraint.Is_Nil()) throw Not_Static();
    // A digits or delta constraint may wrap a range: "digits 6 range 0.0 .. 1.0" is unwrapped to
    // 0.0 .. 1.0. Without the optional range the result is nil, hence the second nil test.
    switch (Asis_Type_Definitions::Constraint_Kind(constraint)) {
      case Asis::Constraint_Kinds::A_DIGITS_CONSTRAINT:
        constraint = Asis_Type_Definitions::Digits_Constraint_Range(constraint);
        break;
      case Asis::Constraint_Kinds::A_DELTA_CONSTRAINT:
        constraint = Asis_Type_Definitions::Delta_Constraint_Range(constraint);
        break;
      default:
        break;
    }
    if (constraint.Is_Nil()) throw Not_Static();
    if (Asis_Type_Definitions::Constraint_Kind(constraint) == Asis::Constraint_Kinds::A_SIMPLE_RANGE) {
      const Element bound =
          First ? Asis_Type_Definitions::Lower_Bound(constraint) : Asis_Type_Definitions::Upper_Bound(constraint);
      return Evaluate<Value>(bound, Accept);
    }
    // The bounds of a generic formal type depend on the actual of each instantiation, so the walk
    // must not continue past it.
    const DK kind = Asis_Declarations::Kind(Decls::Enclosing_Declaration(type));
    if (kind == DK::A_GENERIC_FORMAL_TYPE_DECLARATION || kind == DK::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION) {
      throw Not_Static();
    }
    // The constraint was no simple range, so there is no pair of bounds to pick from; the type
    // named by the type mark is tried next.
    type = Lrm_Utilities::Type_Declaration_Of(
        Ada_Program::Definition_Of(Constraint_Utilities::Type_Mark_Of(type), true));
  }
  throw Not_Static();
}

template <typename Value>
Value Attribute_Value(Element E, bool Accept) {
  const Asis::Attribute_Kinds kind = Asis_Expressions::Attribute_Designator_Kind(E);
  const bool first = kind == Asis::Attribute_Kinds::A_FIRST_ATTRIBUTE;
  const bool last = kind == Asis::Attribute_Kinds::A_LAST_ATTRIBUTE;
  const Element prefix_declaration = Denoted_Declaration(Asis_Expressions::Prefix(E));
  const DK prefix_kind = Asis_Declarations::Kind(prefix_declaration);
  // For these objects only the bounds of a constrained array with one index are computed. With V :
  // array (1 .. 8) of T, V'First gives 1 and V'Last gives 8. Other prefixes go on to the size and
  // scalar cases below.
  if (prefix_kind == DK::A_VARIABLE_DECLARATION || prefix_kind == DK::A_COMPONENT_DECLARATION ||
      prefix_kind == DK::A_PARAMETER_SPECIFICATION) {
    if constexpr (!std::is_same_v<Value, int>) throw Not_Static();
    if (!first && !last) throw Not_Static();
    const Element type = Lrm_Utilities::Ground_Type_Of(Lrm_Utilities::Type_Declaration_Of(prefix_declaration));
    if (Lrm_Utilities::Classify_Type(type) != Lrm_Utilities::Type_Class::AN_ARRAY_TYPE ||
        !Asis_Type_Definitions::Is_Constrained_Array(type)) {
      throw Not_Static();
    }
    const std::vector<Element> ranges = Constraint_Utilities::Index_Ranges(type);
    // Without a dimension number to go by, an array with several indexes is refused rather than
    // answered for one of them.
    if (ranges.size() != 1) throw Not_Static();
    Element low, high;
    Bounds_Utilities::Discrete_Range_Bounds(ranges.front(), low, high);
    // Only the bound asked for is evaluated, so A'First has a value even if the upper bound
    // depends on a variable.
    return Static_Value_Of<Value>(first ? low : high, Accept);
  }
  if (kind == Asis::Attribute_Kinds::A_SIZE_ATTRIBUTE) {
    // A size is a whole number, so it has no value when a real is wanted. Variables, components
    // and parameters were turned away above.
    if constexpr (!std::is_same_v<Value, int>) throw Not_Static();
    return Size_Utilities::Size_Of_Type(Lrm_Utilities::Type_Declaration_Of(Asis_Expressions::Prefix(E)), false);
  }
  if (!first && !last) throw Not_Static();
  // The attribute itself is passed, not its prefix, because Scalar_Bound derives the starting type
  // from it.
  return Scalar_Bound<Value>(E, first, Accept);
}

template <typename Value>
Value Call_Value(Element E, bool Accept) {
  const Operator_Kind op = Operator_Of(E);
  // The cases below give operators their usual arithmetic meaning, while a user-defined "+" may
  // compute something else. Such a call is refused unless the caller accepts that assumption.
  // Ordinary calls skip this test, as their body is evaluated.
  if (op != Operator_Kind::NOT_AN_OPERATOR_EXPRESSION && !Accept && Is_User_Defined_Operator(E)) throw Not_Static();
  if constexpr (std::is_same_v<Value, int>) {
    switch (op) {
      case Operator_Kind::UNARY_MINUS:
        // Widened before negating: the negative of -2147483648 does not fit an int, and in 64 bits
        // it reaches Checked and raises Constraint_Error.
        return static_cast<int>(Checked(-static_cast<std::int64_t>(Evaluate<int>(Left_Operand(E), Accept))));
      case Operator_Kind::UNARY_PLUS:
        return Evaluate<int>(Left_Operand(E), Accept);
      case Operator_Kind::ABSOLUTE_VALUE:
        return static_cast<int>(Checked(std::llabs(Evaluate<int>(Left_Operand(E), Accept))));
      case Operator_Kind::PLUS:
      case Operator_Kind::MINUS:
      case Operator_Kind::TIMES:
      case Operator_Kind::DIVIDE:
      case Operator_Kind::REMAINDER:
      case Operator_Kind::MODULO:
      case Operator_Kind::POWER: {
        // Both operands are evaluated before the operator is looked at, so an operand without a
        // value ends the evaluation whatever the operator.
        const std::int64_t l = Evaluate<int>(Left_Operand(E), Accept);
        const std::int64_t r = Evaluate<int>(Right_Operand(E), Accept);
        switch (op) {
          case Operator_Kind::PLUS:
            return static_cast<int>(Checked(l + r));
          case Operator_Kind::MINUS:
            return static_cast<int>(Checked(l - r));
          case Operator_Kind::TIMES:
            return static_cast<int>(Checked(l * r));
          case Operator_Kind::DIVIDE:
            if (r == 0) throw Constraint_Error("division by zero");
            // C++ truncates towards zero as Ada's "/" does: -7 / 2 is -3. The check is needed for
            // -2147483648 / -1 alone.
            return static_cast<int>(Checked(l / r));
          case Operator_Kind::REMAINDER:
            if (r == 0) throw Constraint_Error("division by zero");
            // The result takes the sign of the left operand, as Ada's rem requires: -7 rem 3 is
            // -1. It is smaller in size than r, so it needs no range check.
            return static_cast<int>(l % r);
          case Operator_Kind::MODULO: {
            if (r == 0) throw Constraint_Error("division by zero");
            std::int64_t m = l % r;
            // Ada's mod takes the sign of the right operand, so a remainder of the opposite sign
            // is shifted by r. -7 mod 3 goes from -1 to 2, and 7 mod -3 from 1 to -2.
            if (m != 0 && ((l < 0) != (r < 0))) m += r;
            return static_cast<int>(m);
          }
          default: {
            // Ada allows no negative exponent for integers. An exponent of 0 skips the loop and
            // gives 1, also for base 0.
            if (r < 0) throw Constraint_Error("negative exponent");
            std::int64_t v = 1;
            // Checking after each factor keeps v within int, so the next product fits 64 bits, and
            // it also bounds the work: with a base of 2 or more in size, Checked throws after at
            // most 32 factors however large r is.
            for (std::int64_t i = 0; i < r; ++i) {
              v = Checked(v * l);
              // Once the value is 0 or 1 it stays so; stop early.
              if (v == 0 || v == 1) break;
              // Only base -1 gets here, after its first factor, with r - i - 1 factors left. An
              // odd number left flips the sign: r = 4 leaves 3 and gives 1, r = 3 leaves 2 and
              // keeps -1.
              if (v == -1) {
                if ((r - i - 1) % 2 != 0) v = 1;
                break;
              }
            }
            return static_cast<int>(v);
          }
        }
      }
      default:
        // Concatenations, comparisons and logical operators arrive here too and are refused
        // because they have parameters; only a plain call without any is followed into its body.
        return Parameterless_Call<int>(E, Accept);
    }
  } else {
    auto checked = [](double v) {
      // Written as a negated range test so that NaN, for which both comparisons are false, is
      // refused together with the infinities. The limits are the largest finite double.
      if (!(v >= -1.7976931348623157e+308 && v <= 1.7976931348623157e+308)) throw Not_Static("out of range");
      return v;
    };
    switch (op) {
      case Operator_Kind::UNARY_MINUS:
        return checked(-Evaluate<double>(Left_Operand(E), Accept));
      case Operator_Kind::UNARY_PLUS:
        return checked(Evaluate<double>(Left_Operand(E), Accept));
      case Operator_Kind::ABSOLUTE_VALUE:
        return checked(std::fabs(Evaluate<double>(Left_Operand(E), Accept)));
      case Operator_Kind::PLUS:
      case Operator_Kind::MINUS:
      case Operator_Kind::TIMES:
      case Operator_Kind::DIVIDE: {
        const double l = Evaluate<double>(Left_Operand(E), Accept);
        const double r = Evaluate<double>(Right_Operand(E), Accept);
        switch (op) {
          case Operator_Kind::PLUS:
            return checked(l + r);
          case Operator_Kind::MINUS:
            return checked(l - r);
          case Operator_Kind::TIMES:
            return checked(l * r);
          default:
            // Division by zero needs no test of its own, since it gives an infinity or NaN, which
            // checked refuses. Unlike the integer case this is Not_Static, not Constraint_Error.
            return checked(l / r);
        }
      }
      case Operator_Kind::POWER: {
        double base = Evaluate<double>(Left_Operand(E), Accept);
        // The exponent is an integer even when the base is real. It is held in a wider type so
        // that the most negative int can be negated below.
        long long n = Static_Integer_Value(Right_Operand(E), Accept);
        if (n < 0) {
          // A negative power becomes a positive power of the reciprocal: 2.0 ** (-2) turns into
          // 0.5 ** 2 = 0.25. A base of 0.0 becomes infinite and is refused at the end.
          base = 1.0 / base;
          n = -n;
        }
        double result = 1.0;
        // Squares the base and halves n, with result * base ** n unchanged from round to round.
        // For 3.0 ** 5, result becomes 3 and base 9 with n = 2, then base 81 with n = 1, then
        // result 243. The final squaring may overflow without harm, as base is not used again.
        while (n > 0) {
          if (n % 2 != 0) result *= base;
          base *= base;
          n /= 2;
        }
        return checked(result);
      }
      default:
        return Parameterless_Call<double>(E, Accept);
    }
  }
}

template <typename Value>
Value Name_Value(Element E, bool Accept) {
  const Element declaration = Denoted_Declaration(E);
  switch (Asis_Declarations::Kind(declaration)) {
    // The caller's Accept is not passed on through a constant. Integer initial values are
    // evaluated with user-defined operators accepted, real ones as the configuration switch says.
    case DK::A_CONSTANT_DECLARATION:
      if constexpr (std::is_same_v<Value, int>) {
        return Evaluate<int>(Asis_Declarations::Initial_Value(declaration), true);
      } else {
        return Evaluate<double>(Asis_Declarations::Initial_Value(declaration),
                                Analysis_Switches::ACCEPT_USER_DEFINED_ARITHMETIC_OPERATORS);
      }
    // Named numbers do not cross kinds: an integer number has no value in a real evaluation, nor a
    // real number in an integer one.
    case DK::AN_INTEGER_NUMBER_DECLARATION:
      if constexpr (std::is_same_v<Value, int>) return Evaluate<int>(Asis_Declarations::Initial_Value(declaration), true);
      throw Not_Static();
    case DK::A_REAL_NUMBER_DECLARATION:
      if constexpr (!std::is_same_v<Value, int>) {
        return Evaluate<double>(Asis_Declarations::Initial_Value(declaration),
                                Analysis_Switches::ACCEPT_USER_DEFINED_ARITHMETIC_OPERATORS);
      }
      throw Not_Static();
    case DK::AN_ENUMERATION_LITERAL_SPECIFICATION:
      if constexpr (std::is_same_v<Value, int>) return Misc_Utilities::Enumeration_Position(declaration);
      throw Not_Static();
    default:
      throw Not_Static();
  }
}

// Tries the interface's own static value first and reduces the expression by its structure only
// when there is none or it cannot be read as a Value. The guard has to come before anything that
// can recurse. Absent parts, such as a missing initial value, arrive as nil and end in Not_Static.
template <typename Value>
Value Evaluate(Element E, bool Accept) {
  const Depth_Guard guard;
  if (E.Is_Nil()) throw Not_Static();
  if (Asis_Expressions::Is_Static(E)) {
    try {
      if constexpr (std::is_same_v<Value, int>) {
        return Names_And_Expressions::Static_Integer(E);
      } else {
        return Names_And_Expressions::Static_Real(E);
      }
    } catch (const Asis::Asis_Inappropriate_Element&) {
      // A value of another kind or out of range: reduced below as if the
      // interface had not called it static.
    } catch (const Language_Exceptions::Data_Error&) {
      // A real image that does not read as a real: likewise.
    }
  }
  // Literals appear here again although they are normally answered above. Outside the try block
  // the interface's exception is no longer swallowed, and the public functions turn it into
  // Not_Static.
  switch (Names_And_Expressions::Expression_Kind(E)) {
    case EK::AN_INTEGER_LITERAL:
      if constexpr (std::is_same_v<Value, int>) return Names_And_Expressions::Static_Integer(E);
      throw Not_Static();
    case EK::A_REAL_LITERAL:
      if constexpr (!std::is_same_v<Value, int>) return Names_And_Expressions::Static_Real(E);
      throw Not_Static();
    case EK::A_CHARACTER_LITERAL:
    // Enumeration and character literals count as integers by their position, which lets bounds of
    // discrete types be computed by the same code.
    case EK::AN_ENUMERATION_LITERAL:
      if constexpr (std::is_same_v<Value, int>) return Misc_Utilities::Enumeration_Position(E);
      throw Not_Static();
    case EK::A_SIMPLE_NAME:
    case EK::A_SELECTED_COMPONENT:
      return Name_Value<Value>(E, Accept);
    case EK::A_TYPE_CONVERSION:
      // The operand is evaluated as the wanted kind of value; no rounding from real to integer is
      // done here, and the target's range is not checked.
      return Evaluate<Value>(Asis_Expressions::Converted_Or_Qualified_Expression(E), Accept);
    case EK::A_COMPLEX_EXPRESSION:
      if (Is_Parenthesized(E)) return Evaluate<Value>(Asis_Expressions::Expression_Parenthesized(E), Accept);
      throw Not_Static();
    case EK::AN_ATTRIBUTE:
      return Attribute_Value<Value>(E, Accept);
    case EK::A_FUNCTION_CALL:
      return Call_Value<Value>(E, Accept);
    default:
      throw Not_Static();
  }
}

}  // namespace

Operator_Kind Operator_Of(Element E) {
  // Prefix_Operator needs a function call, so other elements are answered first. The last two
  // results differ for callers: an ordinary call may be followed into its body, while an operator
  // outside the list, such as a comparison, may not.
  if (Asis_Expressions::Kind(E) != Asis::Expression_Kinds::A_FUNCTION_CALL) {
    return Operator_Kind::NOT_AN_OPERATOR_EXPRESSION;
  }
  switch (Prefix_Operator(E)) {
    case Operator_Kinds::A_CONCATENATE_OPERATOR:
      return Operator_Kind::CONCATENATE;
    case Operator_Kinds::A_PLUS_OPERATOR:
      return Operator_Kind::PLUS;
    case Operator_Kinds::A_MINUS_OPERATOR:
      return Operator_Kind::MINUS;
    case Operator_Kinds::A_UNARY_PLUS_OPERATOR:
      return Operator_Kind::UNARY_PLUS;
    case Operator_Kinds::A_UNARY_MINUS_OPERATOR:
      return Operator_Kind::UNARY_MINUS;
    case Operator_Kinds::A_MULTIPLY_OPERATOR:
      return Operator_Kind::TIMES;
    case Operator_Kinds::A_DIVIDE_OPERATOR:
      return Operator_Kind::DIVIDE;
    case Operator_Kinds::A_MOD_OPERATOR:
      return Operator_Kind::MODULO;
    case Operator_Kinds::A_REM_OPERATOR:
      return Operator_Kind::REMAINDER;
    case Operator_Kinds::AN_EXPONENTIATE_OPERATOR:
      return Operator_Kind::POWER;
    case Operator_Kinds::AN_ABS_OPERATOR:
      return Operator_Kind::ABSOLUTE_VALUE;
    case Operator_Kinds::NOT_AN_OPERATOR:
      return Operator_Kind::NOT_AN_OPERATOR_EXPRESSION;
    default:
      return Operator_Kind::OTHER_OPERATOR;
  }
}

bool Is_User_Defined_Operator(Element Call) {
  // Derived and implicitly declared operators keep the predefined meaning, so only a call that
  // fails all three tests counts as user-defined.
  return !Asis_Type_Definitions::Is_Predefined(Call) && !Asis_Type_Definitions::Is_Derived(Call) &&
         !Asis_Elements::Is_Part_Of_Implicit(Call);
}

Element Left_Operand(Element Call) {
  const Operator_Kinds op = Prefix_Operator(Call);
  // A "not" has no left operand here, but unary minus, plus and abs do: Call_Value takes their
  // single operand from this function.
  if (op == Operator_Kinds::A_NOT_OPERATOR || op == Operator_Kinds::NOT_AN_OPERATOR) return Asis::Nil_Element;
  const std::vector<Element> actuals = Actuals(Call);
  return actuals.empty() ? Asis::Nil_Element : actuals.front();
}

Element Right_Operand(Element Call) {
  // The unary operators have to be excluded because the back of a one-element list is the same
  // operand that Left_Operand returns.
  switch (Prefix_Operator(Call)) {
    case Operator_Kinds::A_UNARY_PLUS_OPERATOR:
    case Operator_Kinds::A_UNARY_MINUS_OPERATOR:
    case Operator_Kinds::AN_ABS_OPERATOR:
    case Operator_Kinds::A_NOT_OPERATOR:
    case Operator_Kinds::NOT_AN_OPERATOR:
      return Asis::Nil_Element;
    default: {
      const std::vector<Element> actuals = Actuals(Call);
      return actuals.empty() ? Asis::Nil_Element : actuals.back();
    }
  }
}

bool Is_Expression(Element E) { return Asis_Elements::Element_Kind(E) == Asis::Element_Kinds::AN_EXPRESSION; }

namespace {

// The value of E imaged by the class of its type; Not_Static when there is
// none.
std::string Static_Image(Element E, bool Text_When_Not_Static, bool Accept) {
  const Depth_Guard guard;
  // The type's class picks the evaluator and the image. Enumeration, character and other types are
  // not imaged by class; they go on to the declaration lookup below.
  switch (Lrm_Utilities::Classify_Type(Constraint_Utilities::Ground_Type(Lrm_Utilities::Type_Declaration_Of(E)))) {
    case Lrm_Utilities::Type_Class::AN_INTEGER_TYPE:
    case Lrm_Utilities::Type_Class::A_MODULAR_TYPE:
      return Ada_Attributes::Image(Static_Integer_Value(E, Accept));
    case Lrm_Utilities::Type_Class::A_FLOAT_TYPE:
    case Lrm_Utilities::Type_Class::A_FIXED_TYPE:
    case Lrm_Utilities::Type_Class::A_DECIMAL_FIXED_TYPE:
      return Real_Value_Image(Static_Real_Value(E, Accept));
    case Lrm_Utilities::Type_Class::A_STRING_TYPE:
      return Static_String_Value(E, Accept);
    default:
      break;
  }
  const Element declaration = Denoted_Declaration(E);
  switch (Asis_Declarations::Kind(declaration)) {
    case DK::A_CONSTANT_DECLARATION:
      // Goes back through Staticness_Of, so a constant that cannot be reduced shows the text of
      // its initial value, or "NS", rather than its own name. The depth guard bounds this round
      // trip.
      return Staticness_Of(Asis_Declarations::Initial_Value(declaration), Text_When_Not_Static, Accept);
    case DK::AN_INTEGER_NUMBER_DECLARATION:
      return Ada_Attributes::Image(Static_Integer_Value(E, Accept));
    case DK::A_REAL_NUMBER_DECLARATION:
      return Real_Value_Image(Static_Real_Value(E, Accept));
    default:
      throw Not_Static();
  }
}

}  // namespace

std::string Staticness_Of(Element E, bool Text_When_Not_Static, bool Accept_User_Defined_Operators) {
  // A nil element gives empty text, distinct from "NS" for an expression that exists but has no
  // value.
  if (E.Is_Nil()) return "";
  try {
    return Static_Image(E, Text_When_Not_Static, Accept_User_Defined_Operators);
  } catch (const Not_Static&) {
  } catch (const Asis::Asis_Inappropriate_Element&) {
    // No type or declaration to go by: not static.
  } catch (const Constraint_Error&) {
    // A value beyond the evaluator's integers has no image here.
  }
  return Text_When_Not_Static ? Value_Images::Element_Text(E, 0, false, true, true) : "NS";
}

bool Is_Parenthesized(Element E) {
  return Names_And_Expressions::Expression_Form(E) ==
         Names_And_Expressions::Complex_Expression_Kinds::A_PARENTHESIZED_EXPRESSION;
}

namespace {

// The control characters of package ASCII by name, in code order.
constexpr const char* Control_Names[] = {"Nul", "Soh", "Stx", "Etx", "Eot", "Enq", "Ack", "Bel", "Bs",  "Ht", "Lf",
                                         "Vt",  "Ff",  "Cr",  "So",  "Si",  "Dle", "Dc1", "Dc2", "Dc3", "Dc4", "Nak",
                                         "Syn", "Etb", "Can", "Em",  "Sub", "Esc", "Fs",  "Gs",  "Rs",  "Us"};

bool Is_String_Or_Character(Element E) {
  const Lrm_Utilities::Type_Class c =
      Lrm_Utilities::Classify_Type(Constraint_Utilities::Ground_Type(Lrm_Utilities::Type_Declaration_Of(E)));
  return c == Lrm_Utilities::Type_Class::A_STRING_TYPE || c == Lrm_Utilities::Type_Class::A_CHARACTER_TYPE;
}

std::string String_Value(Element E, bool Accept) {
  const Depth_Guard guard;
  if (E.Is_Nil()) throw Not_Static();
  // Literals are answered directly, before the costlier request for an image of the whole
  // expression.
  switch (Names_And_Expressions::Expression_Kind(E)) {
    case EK::A_STRING_LITERAL:
      return Names_And_Expressions::Static_String(E);
    case EK::A_CHARACTER_LITERAL:
      return std::string(1, Names_And_Expressions::Static_Character(E));
    default:
      break;
  }
  // The program model's image is empty when its own evaluation cannot
  // reduce the expression: then it is reduced below.
  const std::string image = Names_And_Expressions::Static_Value(E);
  // Both conditions are needed: the expression must be static and its image present. The image's
  // first character then tells a string from a character, and the value itself is read by the
  // matching query.
  if (Asis_Expressions::Is_Static(E) && !image.empty()) {
    try {
      // A character value images as a literal ("'A'") or a control
      // character's name ("*NUL*"), not between quotation marks.
      if (image.front() != '"') return std::string(1, Names_And_Expressions::Static_Character(E));
      return Names_And_Expressions::Static_String(E);
    } catch (const Asis::Asis_Inappropriate_Element&) {
      // An image of another kind: reduced below.
    }
  }
  switch (Names_And_Expressions::Expression_Kind(E)) {
    case EK::A_STRING_LITERAL:
      return Names_And_Expressions::Static_String(E);
    case EK::A_CHARACTER_LITERAL:
      return std::string(1, Names_And_Expressions::Static_Character(E));
    case EK::A_TYPE_CONVERSION:
      return String_Value(Asis_Expressions::Converted_Or_Qualified_Expression(E), Accept);
    case EK::A_COMPLEX_EXPRESSION:
      if (Is_Parenthesized(E)) return String_Value(Asis_Expressions::Expression_Parenthesized(E), Accept);
      throw Not_Static();
    case EK::A_FUNCTION_CALL:
      if (Operator_Of(E) == Operator_Kind::CONCATENATE) {
        const Element left = Left_Operand(E), right = Right_Operand(E);
        // "&" also joins arrays of other components, which have no text value. With 'A' & "bc"
        // both operands pass and the result is Abc.
        if (!Is_String_Or_Character(left) || !Is_String_Or_Character(right)) throw Not_Static();
        const std::string l = String_Value(left, Accept);
        return l + String_Value(right, Accept);
      }
      // Only an ordinary call may be followed into a body, so the remaining operators stop here.
      if (Operator_Of(E) != Operator_Kind::NOT_AN_OPERATOR_EXPRESSION) throw Not_Static();
      {
        if (!Asis_Expressions::Function_Call_Parameters(E).empty()) throw Not_Static();
        const Element function = Denoted_Declaration(Asis_Expressions::Prefix(E));
        const Element body = Decls::Body_Of(function);
        // A body given by a renaming has no statements of its own, and Body_Block would raise an
        // exception for it.
        if (body.Is_Nil() || Asis_Declarations::Is_Renaming_Declaration(body)) throw Not_Static();
        const std::vector<Element> statements = Asis_Statements::Block_Statements(Decls::Body_Block(body), true);
        if (statements.empty() ||
            Asis_Statements::Kind(statements.front()) != Asis::Statement_Kinds::A_RETURN_STATEMENT) {
          throw Not_Static();
        }
        const Element returned = Asis_Statements::Return_Expression(statements.front());
        // Same stop for a function returning its own call as in Parameterless_Call.
        if (returned.Is_Nil() || Asis_Elements::Is_Identical(returned, E)) throw Not_Static();
        return String_Value(returned, Accept);
      }
    case EK::A_SIMPLE_NAME:
    case EK::A_SELECTED_COMPONENT: {
      const Element declaration = Denoted_Declaration(E);
      if (Asis_Declarations::Kind(declaration) == DK::A_CONSTANT_DECLARATION) {
        const Element initial = Asis_Declarations::Initial_Value(declaration);
        // A character constant may have an integer literal as its initial value; the number is
        // then taken as the character code, so 65 gives "A". The result is one byte, hence the
        // limit of 255.
        if (Names_And_Expressions::Expression_Kind(initial) == EK::AN_INTEGER_LITERAL &&
            Lrm_Utilities::Classify_Type(Constraint_Utilities::Ground_Type(Lrm_Utilities::Type_Declaration_Of(
                declaration))) == Lrm_Utilities::Type_Class::A_CHARACTER_TYPE) {
          const int position = Names_And_Expressions::Static_Integer(initial);
          if (position < 0 || position > 255) throw Not_Static();
          return std::string(1, static_cast<char>(position));
        }
        // Only Not_Static is caught here, so that a constant without a reducible initial value
        // still gets its chance by name.
        try {
          return String_Value(initial, Accept);
        } catch (const Not_Static&) {
          // A control character of ASCII is known by its name below.
        }
      }
      const Element package = Decls::Enclosing_Declaration(Asis_Elements::Enclosing_Element(declaration));
      if (!package.Is_Nil() && String_Utilities::Equal(Decls::Names_Image(package), "Ascii", true)) {
        const std::string name = Decls::Names_Image(declaration);
        // The index in Control_Names is the character code: "Lf" stands at index 10 and gives the
        // line feed. The order of the table must therefore not change. Del has code 127, outside
        // the table, and is tested separately.
        for (int code = 0; code < 32; ++code) {
          if (String_Utilities::Equal(name, Control_Names[code], true)) return std::string(1, static_cast<char>(code));
        }
        if (String_Utilities::Equal(name, "Del", true)) return std::string(1, '\x7f');
      }
      throw Not_Static();
    }
    default:
      throw Not_Static();
  }
}

}  // namespace

std::string Static_String_Value(Element E, bool Accept_User_Defined_Operators) {
  try {
    // Callers need to handle only Not_Static for an element the interface does not accept.
    return String_Value(E, Accept_User_Defined_Operators);
  } catch (const Asis::Asis_Inappropriate_Element&) {
    throw Not_Static();
  }
}

int Static_Integer_Value(Element E, bool Accept_User_Defined_Operators) {
  try {
    // Constraint_Error is let through, so callers can tell an overflow such as 2147483647 + 1 from
    // an expression without a value. Staticness_Of and Static_Real_Value catch it themselves.
    return Evaluate<int>(E, Accept_User_Defined_Operators);
  } catch (const Asis::Asis_Inappropriate_Element&) {
    throw Not_Static();
  }
}

double Static_Real_Value(Element E, bool Accept_User_Defined_Operators) {
  try {
    // Nested integer evaluation, as for the exponent of a power, can raise Constraint_Error, and
    // reading a real image can raise Data_Error. Both become Not_Static, so real callers have one
    // exception to expect.
    return Evaluate<double>(E, Accept_User_Defined_Operators);
  } catch (const Asis::Asis_Inappropriate_Element&) {
    throw Not_Static();
  } catch (const Constraint_Error&) {
    // An integer exponent out of range or a value beyond the reals: no
    // value, as for any other real expression that cannot be reduced.
    throw Not_Static();
  } catch (const Language_Exceptions::Data_Error&) {
    throw Not_Static();
  }
}

}  // namespace Expression_Utilities
