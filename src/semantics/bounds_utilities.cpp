/*
 * Finds the expressions that bound a scalar type, an array index or a discrete range, and
 * evaluates them to numbers on request. Get_Constraints and Discrete_Range_Bounds fill a Low and
 * High pair of elements and call on each other: a range may name a type, and an index of a type
 * may itself be a range. The functions that return number pairs start from these elements and
 * evaluate them. Nil_Element in both means that no bounds were found; Nil_Element in Low alone
 * marks a modular type, whose modulus is then in High. Nothing is remembered between calls.
 */
#include "semantics/bounds_utilities.h"

#include <cmath>
#include <limits>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_type_definitions.h"
#include "configuration/analysis_switches.h"
#include "configuration/sizing_parameters.h"
#include "logging/logging.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "semantics/constraint_utilities.h"
#include "semantics/decls.h"
#include "semantics/expression_utilities.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"
#include "support/exception_utilities.h"

namespace Bounds_Utilities {

using DK = Asis::Declaration_Kinds;
using TK = Asis::Type_Definition_Kinds;
using CK = Asis::Constraint_Kinds;
using Expression_Utilities::Not_Static;
using Constraint_Error = Language_Exceptions::Constraint_Error;

namespace {

bool Accept() { return Analysis_Switches::ACCEPT_USER_DEFINED_ARITHMETIC_OPERATORS; }

// An expression without a static value leaves these two as Not_Static, which most callers below
// let pass. The modular cases of Integer_Type_Bounds also expect Constraint_Error from here.
int Value_Of(Element E) { return Expression_Utilities::Static_Integer_Value(E, Accept()); }
double Real_Value_Of(Element E) { return Expression_Utilities::Static_Real_Value(E, Accept()); }

void Nil_Pair(Element& Low, Element& High) { Low = High = Asis::Nil_Element; }

// The same syntax is classified by one query when it stands as a constraint and by another when it
// stands as a discrete range, as in a loop or an index, so both are asked. Is_Simple_Range does
// likewise.
bool Is_Range_Attribute(Element R) {
  return Asis_Type_Definitions::Constraint_Kind(R) == CK::A_RANGE_ATTRIBUTE ||
         Asis_Type_Definitions::Discrete_Range_Kind(R) == Asis::Discrete_Range_Kinds::A_RANGE_ATTRIBUTE;
}

bool Is_Simple_Range(Element R) {
  return Asis_Type_Definitions::Constraint_Kind(R) == CK::A_SIMPLE_RANGE ||
         Asis_Type_Definitions::Discrete_Range_Kind(R) == Asis::Discrete_Range_Kinds::A_SIMPLE_RANGE;
}

// No constraint means no bounds, not an error. A range attribute must go through
// Discrete_Range_Bounds, since it has no bound expressions of its own and takes them from the type
// of its prefix.
void Range_Of(Element Constraint, Element& Low, Element& High) {
  if (Constraint.Is_Nil()) return Nil_Pair(Low, High);
  if (Is_Simple_Range(Constraint) || Is_Range_Attribute(Constraint)) {
    return Discrete_Range_Bounds(Constraint, Low, High);
  }
  Constraint_Utilities::Range_Bounds_Of(Constraint, Low, High);
}

// The bounds a subtype's own constraint gives, over its ground type G.
void Subtype_Bounds(Element Subtype, Element G, Element& Low, Element& High, int Dimension) {
  Element constraint = Constraint_Utilities::Constraint_Of(Subtype);
  switch (Asis_Type_Definitions::Kind(G)) {
    case TK::AN_ARRAY_TYPE_DEFINITION:
    case TK::A_GENERIC_ARRAY_TYPE_DEFINITION:
      if (!constraint.Is_Nil()) {
        const std::vector<Element> ranges = Asis_Type_Definitions::Discrete_Ranges(constraint);
        // Dimension counts from 1 and the vector from 0, so dimension 2 reads ranges[1]. A
        // dimension the array does not have gives no bounds instead of an access outside the
        // vector.
        if (Dimension < 1 || static_cast<std::size_t>(Dimension) > ranges.size()) return Nil_Pair(Low, High);
        constraint = ranges[static_cast<std::size_t>(Dimension - 1)];
        if (Asis_Type_Definitions::Discrete_Range_Kind(constraint) ==
            Asis::Discrete_Range_Kinds::A_DISCRETE_SUBTYPE_INDICATION) {
          const Element named = Asis_Type_Definitions::Subtype_Constraint(constraint);
          // An index written as a bare type name, such as Color, has the bounds of that type. The
          // dimension passed on is 1, because the number of the array's index means nothing for
          // the index type. An index such as Integer range 1 .. 5 goes on with its own constraint
          // instead.
          if (named.Is_Nil()) return Get_Constraints(Lrm_Utilities::Type_Declaration_Of(constraint), Low, High, 1);
          constraint = named;
        }
      }
      break;
    case TK::A_FLOAT_TYPE_DEFINITION:
      // A digits constraint wraps an optional range, as in digits 5 range 0.0 .. 1.0; the bounds
      // are in the inner range. Without one the result is Nil_Element for both, and the range of
      // the parent type is not looked up. The delta constraint below is unwrapped in the same way.
      if (Asis_Type_Definitions::Constraint_Kind(constraint) == CK::A_DIGITS_CONSTRAINT) {
        constraint = Asis_Type_Definitions::Digits_Constraint_Range(constraint);
      }
      break;
    case TK::A_FIXED_TYPE_DEFINITION:
    case TK::A_DECIMAL_FIXED_TYPE_DEFINITION:
      if (Asis_Type_Definitions::Constraint_Kind(constraint) == CK::A_DELTA_CONSTRAINT) {
        constraint = Asis_Type_Definitions::Delta_Constraint_Range(constraint);
      }
      break;
    default:
      break;
  }
  Range_Of(constraint, Low, High);
}

// Works on the definition that Constraining_Definition finds, which may belong to another
// declaration than E: a subtype without constraint is answered from the type or subtype it names.
// May raise; Get_Constraints is the entry that turns failures into Nil_Element.
void Constraints_Of(Element E, Element& Low, Element& High, int Dimension) {
  const Element definition = Constraint_Utilities::Constraining_Definition(E);
  const DK owner = Asis_Declarations::Kind(Decls::Enclosing_Declaration(definition));
  // The bounds of a generic formal type come from the actual of each instance, so none can be
  // given here. A subtype that adds its own constraint to a formal type has another owner and
  // still gets its bounds.
  if (owner == DK::A_GENERIC_FORMAL_TYPE_DECLARATION || owner == DK::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION) {
    return Nil_Pair(Low, High);
  }
  if (Constraint_Utilities::Is_Subtype_Definition(definition) ||
      Asis_Elements::Element_Kind(definition) == Asis::Element_Kinds::A_SUBTYPE_INDICATION) {
    return Subtype_Bounds(definition, Constraint_Utilities::Ground_Type(definition), Low, High, Dimension);
  }
  if (Asis_Elements::Element_Kind(definition) != Asis::Element_Kinds::A_TYPE_DEFINITION) return Nil_Pair(Low, High);
  switch (Asis_Type_Definitions::Kind(definition)) {
    // Constraining_Definition stops at a derived type only when its parent subtype has a
    // constraint, so the bounds are read from there: new Integer range 1 .. 10 gives 1 and 10.
    case TK::A_DERIVED_TYPE_DEFINITION: {
      const Element parent = Asis_Type_Definitions::Parent_Subtype(definition);
      return Subtype_Bounds(parent, Constraint_Utilities::Ground_Type(parent), Low, High, Dimension);
    }
    case TK::AN_INTEGER_TYPE_DEFINITION:
      return Range_Of(Asis_Type_Definitions::Integer_Constraint(definition), Low, High);
    // High is the modulus itself, one more than the last value. Integer_Type_Bounds recognizes
    // this case by the missing lower bound and subtracts the one, so the shape of this pair must
    // stay as it is.
    case TK::A_MODULAR_TYPE_DEFINITION:
      Low = Asis::Nil_Element;
      High = Asis_Type_Definitions::Modular_Modulus(definition);
      return;
    case TK::A_FLOAT_TYPE_DEFINITION:
    case TK::A_FIXED_TYPE_DEFINITION:
    case TK::A_DECIMAL_FIXED_TYPE_DEFINITION:
      return Range_Of(Asis_Type_Definitions::Real_Range_Specification(definition), Low, High);
    case TK::AN_ENUMERATION_TYPE_DEFINITION:
      return Enumeration_Bounds(definition, Low, High);
    case TK::AN_ARRAY_TYPE_DEFINITION: {
      if (!Asis_Type_Definitions::Is_Constrained_Array(definition)) return Nil_Pair(Low, High);
      const std::vector<Element> ranges = Constraint_Utilities::Index_Ranges(definition);
      if (Dimension < 1 || static_cast<std::size_t>(Dimension) > ranges.size()) return Nil_Pair(Low, High);
      return Discrete_Range_Bounds(ranges[static_cast<std::size_t>(Dimension - 1)], Low, High);
    }
    default:
      return Nil_Pair(Low, High);
  }
}

// The bounds of dimension N of the type of a range attribute's prefix.
void Prefix_Type_Bounds(Element Attribute, Element& Low, Element& High, int Dimension) {
  const Element type = Lrm_Utilities::Type_Declaration_Of(Asis_Expressions::Prefix(Attribute));
  if (type.Is_Nil()) return Nil_Pair(Low, High);
  if (Asis_Type_Definitions::Kind(type) == TK::AN_ENUMERATION_TYPE_DEFINITION) return Enumeration_Bounds(type, Low, High);
  const auto kind = Asis_Elements::Element_Kind(type);
  // Other elements are turned away here because Get_Constraints would log a failure for a kind it
  // cannot take.
  if (kind != Asis::Element_Kinds::A_TYPE_DEFINITION && kind != Asis::Element_Kinds::A_SUBTYPE_INDICATION) {
    return Nil_Pair(Low, High);
  }
  Get_Constraints(type, Low, High, Dimension);
}

// Conversions, qualifications and parentheses may be nested in any order, so the loop goes on
// until another kind of expression is on top: Integer'((5)) becomes 5.
Element Stripped(Element E) {
  for (;;) {
    switch (Asis_Expressions::Kind(E)) {
      case Asis::Expression_Kinds::A_TYPE_CONVERSION:
      case Asis::Expression_Kinds::A_QUALIFIED_EXPRESSION:
        E = Asis_Expressions::Converted_Or_Qualified_Expression(E);
        break;
      case Asis::Expression_Kinds::A_PARENTHESIZED_EXPRESSION:
        E = Asis_Expressions::Expression_Parenthesized(E);
        break;
      default:
        return E;
    }
  }
}

// Integer (X) of the language: nearest, halves away from zero, saturated.
int Rounded(double X) {
  const double r = std::round(X);
  // The comparisons are negated so that a NaN, for which each comparison is false, ends here with
  // the lowest int. Clamping must come before the cast, as casting a double outside the range of
  // int is undefined: 3.0e9 gives 2147483647.
  if (!(r >= static_cast<double>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
  if (!(r <= static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
  return static_cast<int>(r);
}

// The position of a literal: a defining name (of the type's literal list)
// by its specification, a literal expression as it is.
int Literal_Position(Element Literal) {
  if (Asis_Elements::Element_Kind(Literal) == Asis::Element_Kinds::AN_ENTITY_NAME_DEFINITION) {
    Literal = Asis_Elements::Enclosing_Element(Literal);
  }
  return Misc_Utilities::Enumeration_Position(Literal);
}

void Check_Real(double V) {
  // The limits are the largest finite double and its negative. Infinities fail the test, and so
  // does a NaN because of the negation.
  if (!(V >= -1.7976931348623157e+308 && V <= 1.7976931348623157e+308)) throw Not_Static("out of range");
}

}  // namespace

// Nothing raised below leaves this function, so a caller cannot tell a failure from a type without
// bounds except by the log. Both elements are reset in the handler, as the walk may have set one
// of them before it failed.
void Get_Constraints(Element E, Element& Low, Element& High, int Dimension) {
  try {
    Constraints_Of(E, Low, High, Dimension);
  } catch (...) {
    Logging::Report_Exception_At(Exception_Utilities::Current_Exception_Image(), "",
                                 "in Bounds_Utilities.Get_Constraints", Ada_Program::Element_Site(E));
    Nil_Pair(Low, High);
  }
}

void Enumeration_Bounds(Element T, Element& Low, Element& High) {
  try {
    if (Asis_Type_Definitions::Kind(T) == TK::AN_ENUMERATION_TYPE_DEFINITION) {
      const std::vector<Element> literals = Asis_Type_Definitions::Enumeration_Literal_Names(T);
      // An empty list would otherwise ask for the literal at position -1. Positions start at 0, so
      // three literals give the ones at 0 and 2.
      if (literals.empty()) return Nil_Pair(Low, High);
      Low = Misc_Utilities::Enumeration_Literal_At(0, T);
      High = Misc_Utilities::Enumeration_Literal_At(static_cast<int>(literals.size()) - 1, T);
      return;
    }
    if (Constraint_Utilities::Is_Subtype_Definition(T)) return Get_Constraints(T, Low, High, 1);
  } catch (const Asis::Asis_Failed&) {
    return Nil_Pair(Low, High);
  }
  // Reached when T is neither an enumeration type nor a subtype definition. The throw stands
  // outside the try block, so the handler above does not see it.
  throw Asis::Asis_Inappropriate_Element("Bounds_Utilities.Enumeration_Bounds");
}

// Takes the bounds from the range itself when it has them, else from the type behind it. A subtype
// indication with a constraint recurses into that constraint: Integer range 1 .. 5 ends in the
// simple range and gives 1 and 5. Failures pass to the caller here, unless they arise inside
// Get_Constraints.
void Discrete_Range_Bounds(Element R, Element& Low, Element& High) {
  if (Is_Simple_Range(R)) {
    Low = Asis_Type_Definitions::Lower_Bound(R);
    High = Asis_Type_Definitions::Upper_Bound(R);
    return;
  }
  if (Is_Range_Attribute(R)) {
    const Element attribute = Asis_Type_Definitions::Constraint_Attribute(R);
    const std::vector<Element> arguments = Asis_Expressions::Attribute_Designator_Arguments(attribute);
    // A'Range means the first dimension, as the language has it, and A'Range (2) the second. An
    // argument that is not static is treated as 1, while a static one below 1 raises
    // Constraint_Error.
    int dimension = 1;
    if (!arguments.empty()) {
      try {
        dimension = Value_Of(arguments.front());
        if (dimension < 1) throw Constraint_Error("dimension out of range");
      } catch (const Not_Static&) {
        dimension = 1;
      }
    }
    return Prefix_Type_Bounds(attribute, Low, High, dimension);
  }
  if (Asis_Type_Definitions::Discrete_Range_Kind(R) == Asis::Discrete_Range_Kinds::A_DISCRETE_SUBTYPE_INDICATION) {
    const Element constraint = Asis_Type_Definitions::Subtype_Constraint(R);
    if (!constraint.Is_Nil()) return Discrete_Range_Bounds(constraint, Low, High);
    return Get_Constraints(Lrm_Utilities::Type_Declaration_Of(R), Low, High, 1);
  }
  return Get_Constraints(Lrm_Utilities::Type_Declaration_Of(R), Low, High, 1);
}

// Accepts a subtype as well, whose bounds may be any two literals of the type. For a type with the
// literals Red, Green and Blue the answer is 0 and 2.
std::pair<int, int> Enumeration_Positions(Element T) {
  Element low, high;
  if (Asis_Type_Definitions::Kind(T) == TK::AN_ENUMERATION_TYPE_DEFINITION) {
    Enumeration_Bounds(T, low, high);
  } else if (Constraint_Utilities::Is_Subtype_Definition(T)) {
    Get_Constraints(T, low, high, 1);
  } else {
    throw Asis::Asis_Inappropriate_Element("Bounds_Utilities.Enumeration_Positions");
  }
  if (low.Is_Nil() || high.Is_Nil()) throw Not_Static();
  return {Literal_Position(low), Literal_Position(high)};
}

// Values of the bounds, by three ways: positions for an enumeration type, the modulus for a
// modular type, and the pair from Get_Constraints for the rest, subtypes and derived types
// included.
std::pair<int, int> Integer_Type_Bounds(Element T) {
  constexpr int Max = std::numeric_limits<int>::max();
  switch (Asis_Type_Definitions::Kind(T)) {
    case TK::AN_ENUMERATION_TYPE_DEFINITION:
      return Enumeration_Positions(T);
    case TK::A_MODULAR_TYPE_DEFINITION:
      try {
        const int modulus = Value_Of(Asis_Type_Definitions::Modular_Modulus(T));
        // The smallest int is refused before the subtraction, because modulus - 1 would overflow.
        // The handler answers this and a modulus that raised Constraint_Error in evaluation with 0
        // .. Max; a modulus of 256 gives 0 .. 255.
        if (modulus == std::numeric_limits<int>::min()) throw Constraint_Error("overflow");
        return {0, modulus - 1};
      } catch (const Constraint_Error&) {
        return {0, Max};
      }
    default: {
      Element low, high;
      Get_Constraints(T, low, high, 1);
      // A subtype or derived type without own constraint over a modular type arrives here with the
      // modulus in high, and is computed as in the modular case above. With a range of its own,
      // such as 1 .. 7, both bounds are present and are used as they are.
      if (low.Is_Nil() && !high.Is_Nil()) {
        try {
          const int modulus = Value_Of(high);
          if (modulus == std::numeric_limits<int>::min()) throw Constraint_Error("overflow");
          return {0, modulus - 1};
        } catch (const Constraint_Error&) {
          return {0, Max};
        }
      }
      if (low.Is_Nil() || high.Is_Nil()) throw Not_Static();
      // Enumeration subtypes give literal names: their positions.
      return {Value_Of(low), Value_Of(high)};
    }
  }
}

// The bounds are not compared, so a null range such as 5 .. 1 comes back as 5 and 1 and callers
// must allow for a first value above the second.
std::pair<int, int> Range_Bounds(Element R) {
  Element low, high;
  Discrete_Range_Bounds(R, low, high);
  if (low.Is_Nil() || high.Is_Nil()) throw Not_Static();
  low = Stripped(low);
  high = Stripped(high);
  const int l = Value_Of(low);
  return {l, Value_Of(high)};
}

// A stated range wins over the predefined types. Without one, the types are tried from short to
// long and the first with enough digits is taken; a digits parameter of 0 takes its type out of
// the choice. With parameters of 6 for Float and 15 for Long_Float, a type of 10 digits gets the
// Long_Float bounds.
std::pair<double, double> Float_Type_Bounds(Element T) {
  using namespace Sizing_Parameters;
  int digits = 0;
  const Element expression = Constraint_Utilities::Digits_Expression(T);
  if (!expression.Is_Nil()) digits = Value_Of(expression);
  if (digits < 0) throw Not_Static();
  Element low, high;
  Get_Constraints(T, low, high, 1);
  double l, h;
  if (!low.Is_Nil()) {
    l = Real_Value_Of(low);
    h = Real_Value_Of(high);
  } else if (THE_SHORT_FLOAT_DIGITS != 0 && digits <= THE_SHORT_FLOAT_DIGITS) {
    l = THE_SHORT_FLOAT_LOWER_BOUND;
    h = THE_SHORT_FLOAT_UPPER_BOUND;
  } else if (THE_FLOAT_DIGITS != 0 && digits <= THE_FLOAT_DIGITS) {
    l = THE_FLOAT_LOWER_BOUND;
    h = THE_FLOAT_UPPER_BOUND;
  } else if (THE_LONG_FLOAT_DIGITS != 0) {
    l = THE_LONG_FLOAT_LOWER_BOUND;
    h = THE_LONG_FLOAT_UPPER_BOUND;
  } else {
    l = THE_FLOAT_LOWER_BOUND;
    h = THE_FLOAT_UPPER_BOUND;
  }
  Check_Real(l);
  Check_Real(h);
  return {l, h};
}

// Takes as small the largest power of two not above the delta, between 2**(-62) and 2**62: a delta
// of 0.1 gives 0.0625, as 0.125 is too large, and a delta of 10.0 gives 8.0. The delta is read
// from the ground type, so one stated in a subtype's constraint has no effect. Results outside int
// saturate in Rounded.
std::pair<int, int> Fixed_Type_Bounds(Element T) {
  Element low, high;
  Get_Constraints(T, low, high, 1);
  if (low.Is_Nil() || high.Is_Nil()) throw Not_Static();
  const double l = Real_Value_Of(low);
  const double h = Real_Value_Of(high);
  const double delta =
      Real_Value_Of(Constraint_Utilities::Delta_Expression(Constraint_Utilities::Ground_Type(T)));
  double small = 1.0;
  if (delta < 1.0) {
    // Start value for a delta below 2**(-62), where the loop finds no power small enough. ldexp
    // builds powers of two exactly, so a delta of 0.25 meets its own power and is kept.
    small = std::ldexp(1.0, -62);
    for (int k = -1; k >= -62; --k) {
      if (std::ldexp(1.0, k) <= delta) {
        small = std::ldexp(1.0, k);
        break;
      }
    }
  } else if (delta > 1.0) {
    for (int k = 62; k >= 0; --k) {
      if (std::ldexp(1.0, k) <= delta) {
        small = std::ldexp(1.0, k);
        break;
      }
    }
  }
  return {Rounded(l / small - 0.5), Rounded(h / small - 0.5)};
}

// Only the first index range counts for an array. For a modular type this gives Nil_Element, and
// Upper_Bound gives the modulus, not the last value.
Element Lower_Bound(Element E) {
  Element low, high;
  Get_Constraints(E, low, high, 1);
  return low;
}

Element Upper_Bound(Element E) {
  Element low, high;
  Get_Constraints(E, low, high, 1);
  return high;
}

}  // namespace Bounds_Utilities
