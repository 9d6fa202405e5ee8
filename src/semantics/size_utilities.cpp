/*
 * Computes the sizes in bits of types and objects from static bounds, representation clauses and
 * configured sizes. Size_Of_Type and Size_Of_Object lead to Compute_Size, which tries the named
 * sizes, then the cache, then a representation size, and at last works from the ground type
 * through Kind_Size, which recurses into arrays, records, parents and full types. Not_Static is
 * the signal that a size cannot be determined, and it travels up through that recursion. Results
 * and failures stay in one shared map until Clear_Sizes empties it.
 */
#include "semantics/size_utilities.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_ids.h"
#include "asis/asis_representation_clauses.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"
#include "configuration/sizing_parameters.h"
#include "logging/logging.h"
#include "program_model/ada_program_library.h"
#include "program_model/compiled_constructs.h"
#include "semantics/bounds_utilities.h"
#include "semantics/constraint_utilities.h"
#include "semantics/decls.h"
#include "semantics/expression_utilities.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"
#include "semantics/reference_visibility.h"
#include "support/hash_maps.h"
#include "support/string_utilities.h"

namespace Size_Utilities {

using namespace Sizing_Parameters;
using Asis::Element_Kinds;
using DK = Asis::Declaration_Kinds;
using TK = Asis::Type_Definition_Kinds;
using Lrm_Utilities::Type_Class;
using Expression_Utilities::Not_Static;
using Constraint_Error = Language_Exceptions::Constraint_Error;
namespace G = Generic_Parameter_Lookthrough;

namespace {

// Serves both as the limit that Checked enforces and as the value at which lengths and array sizes
// saturate.
constexpr int Max_Size = std::numeric_limits<int>::max();

// An entry with Known false records an attempt that ended in Not_Static; its Size then means
// nothing and must not be read.
struct Size_Entry {
  int Size = 0;
  bool Known = false;
};

using Size_Map = Hash_Maps::Map<"SIZE_UTILITIES.SIZE_MAP", 2048, Size_Entry, Lrm_Utilities::Element_Id_Keys>;

Size_Map& Sizes() {
  static Size_Map map;
  return map;
}

// Callers form sums and products in 64 bits and narrow them here, so an overflow shows up as
// Constraint_Error instead of wrapping. Array_Size and Record_Size catch that exception.
int Checked(std::int64_t V) {
  if (V < 0 || V > Max_Size) throw Constraint_Error("size out of range");
  return static_cast<int>(V);
}

int Static_Value(Element E) { return Expression_Utilities::Static_Integer_Value(E, false); }

// The generic-context test: the mark denotes something of a generic unit
// while it stands outside every generic and its unit sees it only through a
// with clause; then the instance it goes through says what the formals are.
Association_Pair Pair_For(Element Subtype, const Association_Pair& Pair) {
  Element mark;
  try {
    mark = Constraint_Utilities::Type_Mark_Of(Subtype);
  } catch (const Asis::Asis_Inappropriate_Element&) {
    // An element without a type mark names no instance, so the caller's associations stay in
    // force.
    return Pair;
  }
  // The two flags make a declaration in the parent of a subunit count as seen directly, while one
  // in an ancestor of a child unit does not.
  if (Reference_Visibility::Refers_Into_Generic(mark) &&
      !Reference_Visibility::Is_Visible_Without_With(mark, true, false)) {
    return G::Associations_Of(mark);
  }
  return Pair;
}

// The representation clause of the given kind that applies to a type
// declaration.
Element Clause_Of(Element Declaration, Asis::Representation_Clause_Kinds Kind) {
  const std::vector<Element> clauses = Lrm_Utilities::Representation_Clauses_Of(Declaration, Kind);
  // When several clauses apply, the first one is used.
  return clauses.empty() ? Asis::Nil_Element : clauses.front();
}

// Sizes an enumeration by the smallest and largest static codes in its clause. Codes 1, 2 and 4
// give the range 1 .. 4 and so 3 bits. The result is 0 when there is no clause or no static code,
// which the caller reads as no representation size.
int Enumeration_Representation_Bits(Element Declaration) {
  const Element clause = Clause_Of(Declaration, Asis::Representation_Clause_Kinds::AN_ENUMERATION_REPRESENTATION_CLAUSE);
  if (clause.Is_Nil()) return 0;
  bool any = false;
  int min = 0, max = 0;
  for (const Element& association :
       Asis_Expressions::Components(Asis_Representation_Clauses::Representation_Clause_Expression(clause))) {
    try {
      const int v = Static_Value(Asis_Expressions::Component_Expression(association));
      // The flag any marks whether min and max hold a real code yet; without it their initial 0
      // would widen a range such as 4 .. 6 down to 0.
      min = any ? std::min(min, v) : v;
      max = any ? std::max(max, v) : v;
      any = true;
    } catch (const Not_Static&) {
      // A value that is not static is left out.
    }
  }
  return any ? Bits_For_Range(min, max) : 0;
}

// Gives the size fixed by a clause, or 0 when none applies, in which case Compute_Size works the
// size out itself. A size clause takes precedence over the codes of an enumeration clause.
int Representation_Size(Element Ground) {
  if (Asis_Elements::Element_Kind(Ground) == Element_Kinds::NOT_AN_ELEMENT || Ground.Is_Nil()) return 0;
  const Element declaration = Decls::Enclosing_Declaration(Ground);
  const Element size = Compiled_Constructs::Size_Clause_Expression(declaration);
  if (!size.Is_Nil()) {
    try {
      return Static_Value(size);
    } catch (const Not_Static&) {
      // A size clause that is not static ends the search with 0; the enumeration clause is not
      // consulted after it.
      return 0;
    }
  }
  if (Asis_Type_Definitions::Kind(Ground) == TK::AN_ENUMERATION_TYPE_DEFINITION && ALWAYS_PACK_ENUMERATION_TYPES_OPTION) {
    return Enumeration_Representation_Bits(declaration);
  }
  return 0;
}

bool Is_Generic_Formal(Element Declaration) {
  switch (Asis_Declarations::Kind(Declaration)) {
    case DK::A_GENERIC_FORMAL_OBJECT_DECLARATION:
    case DK::A_GENERIC_FORMAL_TYPE_DECLARATION:
    case DK::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION:
    case DK::A_GENERIC_FORMAL_PACKAGE_DECLARATION:
    case DK::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
    case DK::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      return true;
    default:
      return false;
  }
}

// A named size of the type-name map; -1 when the name is not mapped.
int Named_Size(Element D) {
  const std::string expanded = Lrm_Utilities::Expanded_Name(D, true, false, false);
  // Types of Standard are looked up with the prefix first, so an entry such as Standard.Integer
  // wins over a plain Integer entry.
  if (String_Utilities::Equal(Lrm_Utilities::Unit_Name(D), "Standard", true)) {
    try {
      return Size_Map_Lookup("Standard." + expanded);
    } catch (const Name_Not_Found&) {
      // Tried again without the prefix.
    }
  }
  try {
    return Size_Map_Lookup(expanded);
  } catch (const Name_Not_Found&) {
    // Failure is -1 rather than 0, because Compute_Size accepts a mapped size of 0 as valid.
    return -1;
  }
}

// A modulus written 2 ** N: N.
int Power_Of_Two_Bits(Element Modulus) {
  // The exponent is read without evaluating the power, so 2 ** 64 gives 64 although the modulus
  // itself would not fit an int. Another operator, a base other than 2 or an operand that is not
  // static gives -1, and the caller turns to the bounds.
  if (Expression_Utilities::Operator_Of(Modulus) != Expression_Utilities::Operator_Kind::POWER) return -1;
  try {
    if (Static_Value(Expression_Utilities::Left_Operand(Modulus)) != 2) return -1;
    return Static_Value(Expression_Utilities::Right_Operand(Modulus));
  } catch (const Not_Static&) {
    return -1;
  }
}

// The constraint of an array or record from its constraining definition.
Element Composite_Constraint(Element C) {
  if (Asis_Elements::Element_Kind(C) == Element_Kinds::A_SUBTYPE_INDICATION || Constraint_Utilities::Is_Subtype_Definition(C)) {
    return Constraint_Utilities::Constraint_Of(C);
  }
  // Nil means that no constraint was written here. Kind_Size then gives up on an array but still
  // sizes a record.
  return Asis::Nil_Element;
}

// The ground type selects the rule, while T and its constraining definition C supply the bounds or
// constraint that narrow it. Align is set for access, task and protected types and may be set
// through records and full types; the scalar cases leave it as it was.
int Kind_Size(Element T, Element Ground, bool Ignore, const Association_Pair& Pair, bool& Align) {
  const Element C = Constraint_Utilities::Constraining_Definition(T);
  switch (Asis_Type_Definitions::Kind(Ground)) {
    case TK::AN_ACCESS_TYPE_DEFINITION:
      Align = true;
      return THE_ACCESS_TYPE_SIZE;
    case TK::A_TASK_TYPE_DEFINITION:
      Align = true;
      return THE_TASK_TYPE_SIZE;
    case TK::A_PROTECTED_TYPE_DEFINITION:
      Align = true;
      return THE_PROTECTED_TYPE_SIZE;
    case TK::A_UNIVERSAL_ACCESS_DEFINITION:
    case TK::AN_INTERFACE_TYPE_DEFINITION:
      return 0;
    case TK::AN_ENUMERATION_TYPE_DEFINITION:
      // Character and Boolean types have configured sizes and are picked out before any bounds are
      // asked for.
      switch (Lrm_Utilities::Classify_Type(Ground)) {
        case Type_Class::A_CHARACTER_TYPE:
          return THE_CHARACTER_SIZE;
        case Type_Class::A_BOOLEAN_TYPE:
          return THE_BOOLEAN_SIZE;
        default: {
          const auto [first, last] = Bounds_Utilities::Integer_Type_Bounds(C);
          return Enumeration_Type_Size(first, last);
        }
      }
    case TK::AN_INTEGER_TYPE_DEFINITION:
    case TK::A_UNIVERSAL_INTEGER_DEFINITION: {
      const auto [low, high] = Bounds_Utilities::Integer_Type_Bounds(T);
      return Integer_Type_Size(low, high, false);
    }
    case TK::A_MODULAR_TYPE_DEFINITION: {
      const int bits = Power_Of_Two_Bits(Asis_Type_Definitions::Modular_Modulus(Ground));
      // Zero is a valid exponent here, from 2 ** 0, so the test is for a negative result and not
      // for zero.
      if (bits >= 0) return bits;
      const auto [low, high] = Bounds_Utilities::Integer_Type_Bounds(Ground);
      return Integer_Type_Size(low, high, true);
    }
    case TK::A_FLOAT_TYPE_DEFINITION:
    case TK::A_UNIVERSAL_REAL_DEFINITION: {
      const auto [low, high] = Bounds_Utilities::Float_Type_Bounds(T);
      // The configured digits apply unless the constraining definition states its own. A stated
      // digits expression that is not static makes the whole size Not_Static.
      int digits = THE_FLOAT_DIGITS;
      const Element expression = Constraint_Utilities::Digits_Expression(C);
      if (!expression.Is_Nil()) digits = Static_Value(expression);
      return Float_Type_Size(low, high, digits);
    }
    case TK::A_FIXED_TYPE_DEFINITION:
    case TK::A_DECIMAL_FIXED_TYPE_DEFINITION:
    case TK::A_UNIVERSAL_FIXED_DEFINITION: {
      const auto [low, high] = Bounds_Utilities::Fixed_Type_Bounds(T);
      // Fixed-point types are sized like signed integers once Fixed_Type_Bounds has supplied the
      // bounds.
      return Integer_Type_Size(low, high, false);
    }
    case TK::AN_ARRAY_TYPE_DEFINITION: {
      if (Asis_Type_Definitions::Kind(C) == TK::A_DERIVED_TYPE_DEFINITION) {
        const Element parent = Asis_Type_Definitions::Parent_Subtype(C);
        bool ignored = false;
        // The parent is sized with Ignore set, so its representation clauses do not count, and its
        // alignment demand stays in the local flag. Pair_For may switch to the associations of the
        // instance that the parent's mark goes through.
        return Compute_Size(parent, true, Pair_For(parent, Pair), ignored);
      }
      if (Asis_Type_Definitions::Kind(C) == TK::AN_ARRAY_TYPE_DEFINITION) {
        // An unconstrained array has no index ranges to count, so it has no static size.
        if (!Asis_Type_Definitions::Is_Constrained_Array(C)) throw Not_Static();
        return Array_Size(Ground, Ignore, Pair, Constraint_Utilities::Index_Ranges(C));
      }
      const Element constraint = Composite_Constraint(C);
      if (constraint.Is_Nil()) throw Not_Static();
      // C is a subtype of an array type here: the ranges come from its constraint, while Ground
      // still supplies the component type.
      return Array_Size(Ground, Ignore, Pair, Asis_Type_Definitions::Discrete_Ranges(constraint));
    }
    case TK::A_RECORD_TYPE_DEFINITION:
    case TK::A_DERIVED_WITH_RECORD_TYPE_DEFINITION:
    case TK::A_DERIVED_WITH_PRIVATE_TYPE_DEFINITION: {
      if (Asis_Type_Definitions::Kind(C) == TK::A_DERIVED_TYPE_DEFINITION) {
        const Element parent = Asis_Type_Definitions::Parent_Subtype(C);
        bool ignored = false;
        return Compute_Size(parent, true, Pair_For(parent, Pair), ignored);
      }
      return Record_Size(Ground, Ignore, Composite_Constraint(C), Pair, Align);
    }
    case TK::A_PRIVATE_TYPE_DEFINITION:
    case TK::A_LIMITED_PRIVATE_TYPE_DEFINITION: {
      const Element full = Decls::Corresponding_Type_Declaration(Decls::Enclosing_Declaration(Ground));
      // A private type is sized by its full declaration. Without one, or when that declaration is
      // a generic formal, there is nothing to measure.
      if (full.Is_Nil() || Is_Generic_Formal(full)) throw Not_Static();
      return Compute_Size(Lrm_Utilities::Type_Declaration_Of(full), Ignore, Pair, Align);
    }
    default:
      // A nil ground type counts as an unknown size, which Compute_Size can remember. An
      // unexpected kind raises the other exception, which passes through Compute_Size without
      // leaving an entry.
      if (Ground.Is_Nil()) throw Not_Static();
      throw Asis::Asis_Inappropriate_Element("Size_Utilities.Compute_Size");
  }
}

bool Is_Numeric_Of_Standard(Element Ground) {
  const TK kind = Asis_Type_Definitions::Kind(Ground);
  const bool numeric = kind == TK::AN_INTEGER_TYPE_DEFINITION || kind == TK::A_UNIVERSAL_INTEGER_DEFINITION ||
                       kind == TK::A_FLOAT_TYPE_DEFINITION || kind == TK::A_UNIVERSAL_REAL_DEFINITION;
  return numeric && String_Utilities::Equal(Lrm_Utilities::Unit_Name(Ground), "Standard", true);
}

}  // namespace

// Drops remembered failures along with known sizes. Entries otherwise stay for the life of the
// process, so sizes found earlier keep being returned until this is called.
void Clear_Sizes() { Sizes() = Size_Map(); }

int Bits_For_Range(int Low, int High) {
  if ((Low == -1 && High == 0) || (Low == 0 && High == 1)) return 1;
  // Magnitudes are taken in 64 bits because the absolute value of the lowest int does not fit an
  // int.
  const std::int64_t abs_low = std::llabs(static_cast<std::int64_t>(Low));
  const std::int64_t M = abs_low > std::llabs(static_cast<std::int64_t>(High)) ? abs_low : High;
  // Counting starts at one bit, with one more for the sign when Low is negative.
  int S = Low < 0 ? 2 : 1;
  if (M == 2) return S + 1;
  // One bit is added for each power of two that M reaches. For 0 .. 7 the powers 2 and 4 are
  // reached and 8 is not, so S goes from 1 to 3. P is 64 bits wide because it must pass M, which
  // can be as large as 2 ** 31.
  for (std::int64_t P = 2;; P *= 2) {
    if (M < P) return S;
    ++S;
  }
}

int Predefined_Type_Size(Element T) {
  const std::string name = Decls::Names_Image(Decls::Enclosing_Declaration(T));
  const std::pair<const char*, int> table[] = {
      {"Short_Short_Integer", THE_SHORT_SHORT_INTEGER_SIZE}, {"Short_Integer", THE_SHORT_INTEGER_SIZE},
      {"Integer", THE_INTEGER_SIZE},   {"Long_Integer", THE_LONG_INTEGER_SIZE},
      {"Short_Float", THE_SHORT_FLOAT_SIZE}, {"Float", THE_FLOAT_SIZE},
      {"Long_Float", THE_LONG_FLOAT_SIZE},
  };
  for (const auto& [known, size] : table) {
    if (String_Utilities::Equal(name, known, true)) return size;
  }
  // The caller turns this into Not_Static, so a name outside the table ends as an unknown size.
  throw Name_Not_Found(name);
}

// Returns the size of T or throws Not_Static. Pair says which actuals stand for generic formals,
// and Ignore leaves representation clauses out of account. The order of the steps matters: a
// mapped name overrides everything, and a clause overrides the computed size.
int Compute_Size(Element T, bool Ignore, const Association_Pair& Pair, bool& Needs_Alignment) {
  if (T.Is_Nil()) throw Not_Static();
  const Element D = Decls::Enclosing_Declaration(Lrm_Utilities::Type_Declaration_Of(T));
  switch (Asis_Declarations::Kind(D)) {
    case DK::A_FULL_TYPE_DECLARATION:
    case DK::AN_INCOMPLETE_TYPE_DECLARATION:
    case DK::A_PRIVATE_TYPE_DECLARATION:
    case DK::A_SUBTYPE_DECLARATION: {
      const int named = Named_Size(D);
      // A mapped size is returned even when Ignore is set, and it is not stored in the cache.
      if (named >= 0) return named;
      break;
    }
    default:
      break;
  }
  const Asis_Ids::Id key = Asis_Ids::Create_Id(T);
  if (Sizes().Is_Defined(key)) {
    const Size_Entry entry = Sizes().Find(key);
    // A remembered failure is raised again, so a repeated request ends as the first one did
    // without redoing the work.
    if (!entry.Known) throw Not_Static();
    return entry.Size;
  }
  Element ground;
  try {
    ground = Constraint_Utilities::Ground_Type(T);
    int size = 0;
    const int own = Ignore ? 0 : Representation_Size(ground);
    if (own != 0) {
      size = own;
    } else {
      const Element ground_declaration = Decls::Enclosing_Declaration(ground);
      try {
        if (Is_Generic_Formal(ground_declaration)) {
          // A formal access type has the access size whatever its actual is, so no association is
          // needed for it.
          if (Asis_Type_Definitions::Kind(ground) == TK::A_GENERIC_ACCESS_TYPE_DEFINITION) {
            size = THE_ACCESS_TYPE_SIZE;
          } else {
            Element actual;
            try {
              actual = G::Actual_Of(ground_declaration, Pair);
            } catch (const G::Formal_Not_Found&) {
              // Translated to Not_Static so that the handlers below treat a missing formal like
              // every other unknown size.
              throw Not_Static("formal not found");
            }
            size = Compute_Size(Lrm_Utilities::Type_Declaration_Of(actual), Ignore, Pair, Needs_Alignment);
          }
        } else {
          size = Kind_Size(T, ground, Ignore, Pair, Needs_Alignment);
        }
      } catch (const Not_Static&) {
        // The fallback to predefined sizes needs both the option and a numeric type of Standard;
        // otherwise the original exception goes on unchanged.
        if (!ACCEPT_STANDARD_NAMED_NUMERIC_SIZES || !Is_Numeric_Of_Standard(ground)) throw;
        try {
          size = Predefined_Type_Size(ground);
        } catch (const Name_Not_Found&) {
          throw Not_Static();
        }
      }
    }
    Sizes().Define(key, Size_Entry{size, true}, false);
    return size;
  } catch (const Not_Static&) {
    // The failure is stored before it is passed on. Exceptions of other types leave no entry.
    Sizes().Define(key, Size_Entry{0, false}, false);
    throw;
  }
}

int Size_Of_Type(Element E, bool Ignore_Representation) {
  if (E.Is_Nil()) throw Asis::Asis_Inappropriate_Element("Size_Utilities.Size_Of_Type");
  if (Asis_Elements::Element_Kind(E) == Element_Kinds::NOT_AN_ELEMENT) return 0;
  // A subtype definition has a mark that may go through an instance, which Pair_For looks up.
  // Other elements start with empty associations.
  const Association_Pair pair =
      Constraint_Utilities::Is_Subtype_Definition(E) ? Pair_For(E, Association_Pair{}) : Association_Pair{};
  bool align = false;
  const int size = Compute_Size(E, Ignore_Representation, pair, align);
  // Rounding is applied to the finished size, and just when the computation reported a need for
  // alignment; other sizes are returned exact.
  return align ? Round_Up(size, THE_OBJECT_DECLARATION_ALIGNMENT) : size;
}

int Size_Of_Object(Element D, bool Ignore_Representation) {
  switch (Asis_Declarations::Kind(D)) {
    case DK::AN_INTEGER_NUMBER_DECLARATION:
      // Named numbers have no type definition to measure, so the configured Integer and Float
      // sizes stand in.
      return THE_INTEGER_SIZE;
    case DK::A_REAL_NUMBER_DECLARATION:
      return THE_FLOAT_SIZE;
    case DK::A_VARIABLE_DECLARATION:
    case DK::AN_OBJECT_RENAMING_DECLARATION:
    case DK::A_COMPONENT_DECLARATION:
    case DK::A_DISCRIMINANT_SPECIFICATION:
      return Size_Of_Type(Asis_Declarations::Object_Declaration_Definition(D), Ignore_Representation);
    case DK::A_PARAMETER_SPECIFICATION:
    case DK::A_DEFERRED_CONSTANT_DECLARATION:
      return Size_Of_Type(Asis_Declarations::Type_Mark(D), Ignore_Representation);
    case DK::A_CONSTANT_DECLARATION: {
      const Element initial = Asis_Declarations::Initial_Value(D);
      // A string constant may take its length from its initial value. With a character size of 8,
      // a static value of three characters gives 24, and no dope vector is added on this path.
      if (Lrm_Utilities::Classify_Type(Constraint_Utilities::Ground_Type(Lrm_Utilities::Type_Declaration_Of(initial))) ==
          Type_Class::A_STRING_TYPE) {
        try {
          return Checked(static_cast<std::int64_t>(Expression_Utilities::Static_String_Value(initial, false).size()) *
                         THE_CHARACTER_SIZE);
        } catch (const Not_Static&) {
          // Sized by its subtype.
        }
      }
      return Size_Of_Type(Asis_Declarations::Object_Declaration_Definition(D), Ignore_Representation);
    }
    default:
      throw Asis::Asis_Inappropriate_Element("Size_Utilities.Size_Of_Object");
  }
}

// ---------------------------------------------------------------------------
// Arrays and records

int Range_Length(int Low, int High) {
  // A null range has length 0. The length is formed in 64 bits because a range over all of int has
  // more values than an int can hold; such lengths saturate at Max_Size.
  if (High < Low) return 0;
  const std::int64_t length = static_cast<std::int64_t>(High) - Low + 1;
  return length > Max_Size ? Max_Size : static_cast<int>(length);
}

int Array_Length(const std::vector<Element>& Ranges) {
  std::int64_t product = 1;
  for (const Element& range : Ranges) {
    const auto [low, high] = Bounds_Utilities::Range_Bounds(range);
    product *= Range_Length(low, high);
    // Checking after each factor keeps the product within 64 bits, since both operands are then at
    // most Max_Size. Ranges 1 .. 3 and 0 .. 4 give 15.
    if (product > Max_Size) return Max_Size;
  }
  return static_cast<int>(product);
}

int Round_Up(int Value, int Multiple) {
  // A multiple of zero or less switches rounding off. Otherwise the value goes up to the next
  // multiple: 33 with 32 gives (1 + 1) * 32 = 64, and 64 stays 64.
  if (Multiple <= 0 || Value % Multiple == 0) return Value;
  return Checked((static_cast<std::int64_t>(Value) / Multiple + 1) * Multiple);
}

// Places Count components of Size bits after Offset and returns the offset just past the last one.
// Alignment takes precedence over the word-boundary rule, and without either the components are
// packed end to end.
int Add_Components(int Offset, int Size, int Count, bool Aligned, int Alignment) {
  if (Aligned) {
    // Each component is rounded up at its start, so the gaps lie between components and none is
    // added after the last.
    for (int i = 0; i < Count; ++i) Offset = Checked(static_cast<std::int64_t>(Round_Up(Offset, Alignment)) + Size);
    return Offset;
  }
  if (DONT_STRADDLE_WORD_BOUNDARIES_OPTION && THE_WORD_SIZE > 0) {
    const int W = THE_WORD_SIZE;
    for (int i = 0; i < Count; ++i) {
      const int end = Checked(static_cast<std::int64_t>(Offset) + Size);
      // A component that would cross a word boundary moves to the next word. With W = 32, offset
      // 24 and size 16, the end would be 40, so it starts at 32 and ends at 48. One that ends
      // exactly on a boundary, such as 16 to 32, stays where it is.
      if (end % W != 0 && Offset / W != end / W) {
        Offset = Checked(static_cast<std::int64_t>(Round_Up(Offset, W)) + Size);
      } else {
        Offset = end;
      }
    }
    return Offset;
  }
  return Checked(static_cast<std::int64_t>(Offset) + static_cast<std::int64_t>(Size) * Count);
}

int Array_Size(Element A, bool Ignore, const Association_Pair& Pair, const std::vector<Element>& Ranges) {
  try {
    const int n = Array_Length(Ranges);
    // An empty array takes no room at all, not even for the dope vector.
    if (n == 0) return 0;
    const Element indication = Asis_Type_Definitions::Component_Subtype_Indication(A);
    const Element component_type = Lrm_Utilities::Type_Declaration_Of(indication);
    int size = 0;
    bool align = false;
    switch (Lrm_Utilities::Classify_Type(Constraint_Utilities::Ground_Type(component_type))) {
      case Type_Class::A_CHARACTER_TYPE:
        size = THE_CHARACTER_SIZE;
        break;
      case Type_Class::A_BOOLEAN_TYPE:
        // Packing is looked up on the array's own declaration and reduces each Boolean component
        // to one bit.
        size = Lrm_Utilities::Is_Packed(Decls::Enclosing_Declaration(A)) ? 1 : THE_BOOLEAN_SIZE;
        break;
      default:
        // The component's constraining definition is measured, and the associations follow the
        // mark in the component's subtype indication, which may go through a different instance
        // from the array's.
        size = Compute_Size(Constraint_Utilities::Constraining_Definition(component_type), Ignore,
                            Pair_For(indication, Pair), align);
        break;
    }
    return Checked(static_cast<std::int64_t>(Add_Components(0, size, n, align, THE_ARRAY_COMPONENT_ALIGNMENT)) +
                   THE_ARRAY_DOPE_VECTOR_SIZE);
  } catch (const Constraint_Error&) {
    // Too large a result saturates instead of failing. Not_Static is not caught, so an unknown
    // component size makes the array's size unknown.
    return Max_Size;
  }
}

int Record_Representation_Size(Element Clause) {
  int size = 0;
  for (const Element& component : Asis_Representation_Clauses::Component_Clauses(Clause, true)) {
    if (!Compiled_Constructs::Component_Clause_Name(component)) continue;
    const int position = Static_Value(Asis_Representation_Clauses::Component_Clause_Relative_Address(component));
    if (position < 0) throw Not_Static("negative position");
    const int last = Static_Value(Asis_Representation_Clauses::Component_Clause_Last_Bit(component));
    // The size is the furthest bit reached by any counted component, so clause order does not
    // matter and gaps are included. With 8-bit bytes, position 4 and last bit 15 give 8 * 4 + 15 +
    // 1 = 48.
    size = std::max(size, Checked(static_cast<std::int64_t>(THE_BYTE_SIZE) * position + last + 1));
  }
  return size;
}

int Components_Size(const std::vector<Element>& Components, bool Ignore, Element Constraint,
                    const Association_Pair& Pair, bool& Needs_Alignment) {
  int offset = 0;
  bool running = false;
  bool item_flag = false;
  for (const Element& item : Components) {
    int size = 0;
    int count = 1;
    switch (Asis_Type_Definitions::Component_Kind(item)) {
      case Asis::Component_Kinds::A_NULL_COMPONENT:
        break;
      case Asis::Component_Kinds::A_COMPONENT_DECLARATION: {
        // One declaration may introduce several components: A, B : T counts twice, and each is
        // placed separately.
        count = static_cast<int>(Asis_Declarations::Names(item).size());
        const Element subtype = Asis_Declarations::Object_Declaration_Definition(item);
        size = Compute_Size(subtype, Ignore, Pair_For(subtype, Pair), running);
        item_flag = running;
        break;
      }
      case Asis::Component_Kinds::A_VARIANT_PART: {
        bool first = true;
        for (const Element& variant : Asis_Type_Definitions::Variants(item, true)) {
          bool variant_flag = false;
          const int variant_size =
              Components_Size(Asis_Type_Definitions::Variant_Components(variant, true), Ignore, Constraint, Pair,
                              variant_flag);
          // Variants share the same storage, so the largest one counts: variants of 8 and 24 bits
          // add 24. The flag first lets the first variant supply the alignment demand even when
          // its size is 0.
          if (first || variant_size > size) {
            size = variant_size;
            item_flag = variant_flag;
            first = false;
          }
        }
        break;
      }
      default:
        // A pragma or representation clause among the components takes no
        // room.
        continue;
    }
    if (item_flag) running = true;
    offset = Add_Components(offset, size, count, item_flag, THE_RECORD_COMPONENT_ALIGNMENT);
  }
  Needs_Alignment = running;
  return offset;
}

int Record_Size(Element R, bool Ignore, Element Constraint, const Association_Pair& Pair, bool& Needs_Alignment) {
  const Element declaration = Decls::Enclosing_Declaration(R);
  if (!Ignore) {
    const Element clause = Clause_Of(declaration, Asis::Representation_Clause_Kinds::A_RECORD_REPRESENTATION_CLAUSE);
    if (!clause.Is_Nil()) {
      try {
        const int size = Record_Representation_Size(clause);
        Needs_Alignment = false;
        return size;
      } catch (...) {
        // Any failure while reading the clause, such as a position that is not static or is
        // negative, is logged and the record is laid out as if it had no clause.
        Logging::Put_Message("Had problem computing size of rep spec for " +
                                 Lrm_Utilities::Expanded_Name(declaration, true, false, false) +
                                 " Computation continued ignoring rep spec.",
                             Logging::Message_Kind::WARNING_MSG);
        // Ignore is passed as true, so the second call skips the clause and cannot come back to
        // this handler.
        const int size = Record_Size(R, true, Constraint, Pair, Needs_Alignment);
        Needs_Alignment = false;
        return size;
      }
    }
  }
  try {
    const std::vector<Element> components = Asis_Type_Definitions::Record_Components(R, true);
    bool defaulted = false;
    for (const Element& discriminant : Asis_Type_Definitions::Discriminants(R)) {
      if (Asis_Declarations::Is_Initialized(discriminant)) defaulted = true;
    }
    // Defaulted discriminants allow an unconstrained object to change its variant, so the
    // constraint is dropped and the discriminated-record overhead is added once to the sum of the
    // components.
    if (defaulted) {
      return Checked(static_cast<std::int64_t>(Components_Size(components, Ignore, Asis::Nil_Element, Pair,
                                                               Needs_Alignment)) +
                     THE_DISCRIMINATED_RECORD_DOPE_SIZE);
    }
    return Components_Size(components, Ignore, Constraint, Pair, Needs_Alignment);
  } catch (const Constraint_Error&) {
    return 31;
  }
}

}  // namespace Size_Utilities
