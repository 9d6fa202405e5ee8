/*
 * Works out the types of Ada expressions over the syntax tree, from two directions: from the
 * expression itself (its names, operands and called function) and from the context that it stands
 * in. The two directions call each other, since a literal or aggregate asks its context and a
 * context often asks a sibling operand. The path also leaves the class and comes back: typing a
 * call asks which declaration it calls and which derived type it is inherited through, and that
 * question types the actuals and the context again. Nil_Element stands for "not known" throughout
 * and is passed on, not reported. Nothing is cached; the nesting depth, kept per thread, is the
 * only state that outlives a query.
 */
#include "asis/types/expression_types.h"

#include <cctype>
#include <string>

#include "asis/asis_kinds.h"
#include "asis/types/normalized_associations.h"
#include "asis/types/semantic_oracle.h"
#include "asis/types/type_views.h"
#include "asis/types/universal_types.h"

namespace Expression_Types {

namespace {

using Asis::Attribute_Kinds;
using Asis::Syntax::Node_Kind;
using Asis::Syntax::Operator;
using Asis::Syntax::Role;
using K = Node_Kind;
using Type_Views::Category;
using U = Universal_Types::Universal;

// An attribute designator in upper case, as the compiler's own attributes
// are compared.
std::string Upper(const std::string& designator) {
  std::string upper;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char holding a byte above 127 may have.
  for (char c : designator) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Expressions nest deeply only through long operator chains; the bound
// guards the recursion against cycles through broken links.
constexpr int Max_Depth = 200;

// A nil element gives NOT_AN_ELEMENT, so the switches and comparisons on Kind need no nil test of
// their own: a missing child simply ends in the default branch.
K Kind(Element e) { return e.kind(); }

Element Universal(U which) { return Universal_Types::Declaration(which); }

bool Is_Universal(Element view) { return Universal_Types::Is_Universal(view); }

// Nil when the association has no child in the ACTUAL role; Typer::Type accepts that and answers
// nil.
Element Actual_Of(Element association) { return Asis::Child(association, Role::ACTUAL); }

// The actual expressions of a call as written.
std::vector<Element> Actuals(Element call) {
  std::vector<Element> result;
  // The order is that of the source, so named associations are not sorted into the order of the
  // formals, and an association without an actual leaves a nil entry in its place.
  for (Element a : Asis::Children(call, Role::ASSOCIATION)) result.push_back(Actual_Of(a));
  return result;
}

// Judges by the form of the call alone: a user's own "+" gives PLUS just as the predefined one
// does. Callers that need the predefined operator must therefore also find that Called_Declaration
// is nil.
Operator Operator_Of(Element call) {
  Element prefix = Asis::Child(call, Role::PREFIX);
  // An operator named through its package: P."=" (A, B).
  if (Kind(prefix) == K::A_SELECTED_COMPONENT) prefix = Asis::Child(prefix, Role::SELECTOR);
  if (Kind(prefix) != K::AN_OPERATOR_SYMBOL) return Operator::NOT_AN_OPERATOR;
  // For an operator symbol the node's detail byte holds an Operator; the text is consulted only
  // when that byte says NOT_AN_OPERATOR.
  auto op = static_cast<Operator>(prefix.data().detail);
  if (op == Operator::NOT_AN_OPERATOR) {
    // "+" (A, B) written in prefix form: the symbol's text and the arity
    // tell the operator.
    std::string text(Asis::Name_Image(prefix));
    // Gets the symbol without its quotes and in lower case, so that "AND" and "and" both match the
    // table's entry.
    std::string s;
    for (char c : text) {
      if (c != '"') s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The same text names two operators here: "-" (A) is UNARY_MINUS and "-" (A, B) is MINUS. This
    // is why neither sign appears in the table below.
    const bool unary = Asis::Children(call, Role::ASSOCIATION).size() == 1;
    if (s == "+") return unary ? Operator::UNARY_PLUS : Operator::PLUS;
    if (s == "-") return unary ? Operator::UNARY_MINUS : Operator::MINUS;
    static const std::pair<const char*, Operator> table[] = {
        {"and", Operator::AND}, {"or", Operator::OR}, {"xor", Operator::XOR}, {"=", Operator::EQUAL},
        {"/=", Operator::NOT_EQUAL}, {"<", Operator::LESS_THAN}, {"<=", Operator::LESS_THAN_OR_EQUAL},
        {">", Operator::GREATER_THAN}, {">=", Operator::GREATER_THAN_OR_EQUAL}, {"&", Operator::CONCATENATE},
        {"*", Operator::MULTIPLY}, {"/", Operator::DIVIDE}, {"mod", Operator::MOD}, {"rem", Operator::REM},
        {"**", Operator::EXPONENTIATE}, {"abs", Operator::ABS}, {"not", Operator::NOT}};
    for (const auto& [t, o] : table) {
      if (s == t) return o;
    }
  }
  // Either the operator that the node already carried, or NOT_AN_OPERATOR when the text matched
  // nothing in the table.
  return op;
}

// Tells the operators whose predefined result is Boolean whatever their operands are. Membership
// tests are not among them: they are node kinds of their own, which Compute handles.
bool Is_Relational(Operator op) {
  switch (op) {
    case Operator::EQUAL:
    case Operator::NOT_EQUAL:
    case Operator::LESS_THAN:
    case Operator::LESS_THAN_OR_EQUAL:
    case Operator::GREATER_THAN:
    case Operator::GREATER_THAN_OR_EQUAL:
      return true;
    default:
      return false;
  }
}

Element Boolean() { return Type_Views::Standard("BOOLEAN"); }

// The parent type whose subprogram a call through Derived calls: the type of
// the formal whose actual is of the derived type.
Element Derived_Parent(Element call, Element derived) {
  // With D derived from P, a function F (X : P) and an actual Y of type D, F (Y) yields P.
  // Parameters without a written association are passed over, as a default says nothing about the
  // type the call goes through.
  for (const auto& a : Normalized_Associations::Call_Parameters(call)) {
    if (a.written.Is_Nil()) continue;
    const Element formal_type = Type_Views::Type_Of_Declaration(Type_Views::Declaration_Of(a.formal));
    // Both tests are needed: the actual must descend from this formal's type, and it must be of
    // the very derived type asked about, since another parameter may involve an unrelated
    // derivation.
    if (Type_Views::Is_Derived_From(Type_Of(a.actual), formal_type) &&
        Type_Views::Same_Type(Type_Of(a.actual), derived)) {
      return formal_type;
    }
  }
  return Asis::Nil_Element;
}

// The call names a function that has no parameters, with actuals: they
// index (or slice) the function's result, F (I) being F's result indexed
// by I.
bool Indexes_Parameterless_Call(Element call, Element function) {
  // An instantiation is left out because its declaration, function F is new G (...), lists no
  // parameters even when the function has some, so an empty list there proves nothing.
  return !Asis::Children(call, Role::ASSOCIATION).empty() && Asis::Children(function, Role::PARAMETER).empty() &&
         Kind(function) != K::A_FUNCTION_INSTANTIATION;
}

// Type answers from the expression itself and Expected from its surroundings; each is a depth
// guard around the function that does the work. The recursion should go through these two and not
// straight to Compute or Compute_Expected, or the levels would go uncounted.
class Typer {
 public:
  Element Type(Element e) {
    // The test lets depths 0 to 200 in, so 201 nested queries can be active and the next one
    // answers nil. Callers read that as an unknown type and go on with their fallbacks.
    if (e.Is_Nil() || depth_ > Max_Depth) return Asis::Nil_Element;
    ++depth_;
    Element result = Compute(e);
    // The count has to be put back here because it outlives this Typer: a level left behind would
    // shorten the reach of later queries on the same thread.
    --depth_;
    return result;
  }

  // Counts on the same depth as Type, because a chain normally alternates between the two: a
  // string literal's Type asks Expected, which may ask for the Type of the operand beside it.
  Element Expected(Element e) {
    if (e.Is_Nil() || depth_ > Max_Depth) return Asis::Nil_Element;
    ++depth_;
    Element result = Compute_Expected(e);
    --depth_;
    return result;
  }

 private:
  // Shared by every typer on the thread: the oracle may type expressions
  // while it resolves a name, and the depth must count those too.
  static inline thread_local int depth_ = 0;

  // The type view that a name denotes as an expression: an object's type,
  // an enumeration literal's type, a parameterless function's result.
  Element Name_Type(Element name) {
    const Element declaration = Type_Views::Denoted_Declaration(name);
    // The name is not linked to a declaration; the callers then try the context or give up.
    if (declaration.Is_Nil()) return Asis::Nil_Element;
    return Type_Views::Type_Of_Declaration(declaration);
  }

  // The type of a prefix seen as an array (through an implicit
  // dereference).
  Element Array_Of_Prefix(Element prefix) {
    // One access level is removed. A view that is no array even then is returned as it is, so a
    // caller that wants a component must test the category first.
    Element view = Type(prefix);
    if (Type_Views::Category_Of(view) == Category::ACCESS) view = Type_Views::Designated_View(view);
    return view;
  }

  // CALL is the function call whose prefix is this attribute, as in T'Pos (X), or nil when the
  // attribute stands alone. It matters only to the attributes that take their type from the
  // context.
  Element Attribute_Type(Element attribute, Element call) {
    const Element prefix = Asis::Child(attribute, Role::PREFIX);
    const std::string designator(Asis::Name_Image(Asis::Child(attribute, Role::ATTRIBUTE_DESIGNATOR)));
    const Attribute_Kinds a = Asis::Attribute_Kind_Of(designator);
    // The prefix as a type (T'First) or as an object (X'First).
    auto prefix_view = [&] {
      // The subtype mark is tried first; only when the prefix names no subtype is it typed as an
      // object. Being a lambda, this work is done just for the attributes that need the prefix's
      // view.
      Element v = Type_Views::Subtype_Mark_View(prefix);
      return v.Is_Nil() ? Array_Of_Prefix(prefix) : v;
    };
    switch (a) {
      case Attribute_Kinds::A_FIRST_ATTRIBUTE:
      case Attribute_Kinds::A_LAST_ATTRIBUTE: {
        const Element view = prefix_view();
        const Category c = Type_Views::Category_Of(view);
        if (c == Category::ARRAY || c == Category::STRING) {
          const auto indexes = Type_Views::Index_Views(view);
          // Without an argument the first dimension is meant: X'First is the same as X'First (1).
          std::size_t dimension = 1;
          const auto arguments = Asis::Children(attribute, Role::ATTRIBUTE_ARGUMENT);
          if (!arguments.empty() && Kind(arguments[0]) == K::AN_INTEGER_LITERAL) {
            dimension = static_cast<std::size_t>(std::stoul(std::string(Asis::Name_Image(arguments[0]))));
          }
          // Dimensions count from one and the vector from zero: with two indexes, X'Last (2) takes
          // indexes[1]. A dimension of 0 or 3 would fall outside the vector and gives nil instead.
          return dimension >= 1 && dimension <= indexes.size() ? indexes[dimension - 1] : Asis::Nil_Element;
        }
        // For a scalar the bound is a value of the type itself: T'First is of type T.
        return view;
      }
      case Attribute_Kinds::A_SUCC_ATTRIBUTE:
      case Attribute_Kinds::A_PRED_ATTRIBUTE:
      case Attribute_Kinds::A_VAL_ATTRIBUTE:
      case Attribute_Kinds::A_VALUE_ATTRIBUTE:
      case Attribute_Kinds::A_WIDE_VALUE_ATTRIBUTE:
      case Attribute_Kinds::A_MIN_ATTRIBUTE:
      case Attribute_Kinds::A_MAX_ATTRIBUTE:
      case Attribute_Kinds::A_BASE_ATTRIBUTE:
      case Attribute_Kinds::A_CLASS_ATTRIBUTE:
      case Attribute_Kinds::AN_INPUT_ATTRIBUTE:
      case Attribute_Kinds::A_CEILING_ATTRIBUTE:
      case Attribute_Kinds::A_FLOOR_ATTRIBUTE:
      case Attribute_Kinds::A_ROUNDING_ATTRIBUTE:
      case Attribute_Kinds::A_TRUNCATION_ATTRIBUTE:
      case Attribute_Kinds::AN_UNBIASED_ROUNDING_ATTRIBUTE:
      case Attribute_Kinds::A_MACHINE_ATTRIBUTE:
      case Attribute_Kinds::A_MODEL_ATTRIBUTE:
      case Attribute_Kinds::AN_ADJACENT_ATTRIBUTE:
      case Attribute_Kinds::A_COPY_SIGN_ATTRIBUTE:
      case Attribute_Kinds::A_COMPOSE_ATTRIBUTE:
      case Attribute_Kinds::A_FRACTION_ATTRIBUTE:
      case Attribute_Kinds::A_LEADING_PART_ATTRIBUTE:
      case Attribute_Kinds::A_REMAINDER_ATTRIBUTE:
      case Attribute_Kinds::A_SCALING_ATTRIBUTE:
      case Attribute_Kinds::A_SAFE_FIRST_ATTRIBUTE:
      case Attribute_Kinds::A_SAFE_LAST_ATTRIBUTE:
      case Attribute_Kinds::A_MODEL_EPSILON_ATTRIBUTE:
      case Attribute_Kinds::A_MODEL_SMALL_ATTRIBUTE:
        // The value is taken to be of the prefix's type, so T'Succ (X) and T'Val (3) are both of
        // type T. T'Base and T'Class also give the view of T and no separate base or class-wide
        // view.
        return prefix_view();
      case Attribute_Kinds::A_POS_ATTRIBUTE:
      case Attribute_Kinds::A_LENGTH_ATTRIBUTE:
      case Attribute_Kinds::A_SIZE_ATTRIBUTE:
      case Attribute_Kinds::A_COMPONENT_SIZE_ATTRIBUTE:
      case Attribute_Kinds::AN_ALIGNMENT_ATTRIBUTE:
      case Attribute_Kinds::A_DIGITS_ATTRIBUTE:
      case Attribute_Kinds::A_MODULUS_ATTRIBUTE:
      case Attribute_Kinds::A_WIDTH_ATTRIBUTE:
      case Attribute_Kinds::A_WIDE_WIDTH_ATTRIBUTE:
      case Attribute_Kinds::A_FORE_ATTRIBUTE:
      case Attribute_Kinds::AN_AFT_ATTRIBUTE:
      case Attribute_Kinds::A_POSITION_ATTRIBUTE:
      case Attribute_Kinds::A_FIRST_BIT_ATTRIBUTE:
      case Attribute_Kinds::A_LAST_BIT_ATTRIBUTE:
      case Attribute_Kinds::A_MACHINE_MANTISSA_ATTRIBUTE:
      case Attribute_Kinds::A_MACHINE_EMAX_ATTRIBUTE:
      case Attribute_Kinds::A_MACHINE_EMIN_ATTRIBUTE:
      case Attribute_Kinds::A_MACHINE_RADIX_ATTRIBUTE:
      case Attribute_Kinds::A_MODEL_MANTISSA_ATTRIBUTE:
      case Attribute_Kinds::A_MODEL_EMIN_ATTRIBUTE:
      case Attribute_Kinds::A_SCALE_ATTRIBUTE:
      case Attribute_Kinds::AN_EXPONENT_ATTRIBUTE:
      case Attribute_Kinds::A_MAX_SIZE_IN_STORAGE_ELEMENTS_ATTRIBUTE:
        // A universal result lets the other operand decide: in X'Length + N with N of type
        // Integer, Operand_Type passes over the universal operand and answers Integer.
        return Universal(U::INTEGER);
      case Attribute_Kinds::A_COUNT_ATTRIBUTE:
      case Attribute_Kinds::A_STORAGE_SIZE_ATTRIBUTE:
        return Type_Views::Standard("INTEGER");
      case Attribute_Kinds::A_DELTA_ATTRIBUTE:
      case Attribute_Kinds::A_SMALL_ATTRIBUTE:
      case Attribute_Kinds::AN_EPSILON_ATTRIBUTE:
      case Attribute_Kinds::A_LARGE_ATTRIBUTE:
      case Attribute_Kinds::A_SAFE_LARGE_ATTRIBUTE:
      case Attribute_Kinds::A_SAFE_SMALL_ATTRIBUTE:
        return Universal(U::REAL);
      case Attribute_Kinds::A_CALLABLE_ATTRIBUTE:
      case Attribute_Kinds::A_TERMINATED_ATTRIBUTE:
      case Attribute_Kinds::A_CONSTRAINED_ATTRIBUTE:
      case Attribute_Kinds::A_VALID_ATTRIBUTE:
      case Attribute_Kinds::A_DENORM_ATTRIBUTE:
      case Attribute_Kinds::A_DEFINITE_ATTRIBUTE:
      case Attribute_Kinds::A_SIGNED_ZEROS_ATTRIBUTE:
      case Attribute_Kinds::A_MACHINE_ROUNDS_ATTRIBUTE:
      case Attribute_Kinds::A_MACHINE_OVERFLOWS_ATTRIBUTE:
        return Boolean();
      case Attribute_Kinds::AN_IMAGE_ATTRIBUTE:
      case Attribute_Kinds::AN_EXTERNAL_TAG_ATTRIBUTE:
      case Attribute_Kinds::A_BODY_VERSION_ATTRIBUTE:
      case Attribute_Kinds::A_VERSION_ATTRIBUTE:
        return Type_Views::Standard("STRING");
      case Attribute_Kinds::A_WIDE_IMAGE_ATTRIBUTE:
        return Type_Views::Standard("WIDE_STRING");
      case Attribute_Kinds::AN_ADDRESS_ATTRIBUTE:
        // Address, like the types of the next few attributes, is declared in a library unit and
        // not in Standard, so the oracle has to look it up by its full name, written in upper
        // case.
        return Semantic_Oracle::Current().Library_Declaration("SYSTEM.ADDRESS");
      case Attribute_Kinds::A_BIT_ORDER_ATTRIBUTE:
        return Semantic_Oracle::Current().Library_Declaration("SYSTEM.BIT_ORDER");
      case Attribute_Kinds::A_TAG_ATTRIBUTE:
        return Semantic_Oracle::Current().Library_Declaration("ADA.TAGS.TAG");
      case Attribute_Kinds::AN_IDENTITY_ATTRIBUTE: {
        // The same attribute has two result types. A prefix whose type is a task gives Task_Id;
        // any other prefix is taken for an exception name, which has no task type to show.
        const Category c = Type_Views::Category_Of(Type(prefix));
        return Semantic_Oracle::Current().Library_Declaration(
            c == Category::TASK ? "ADA.TASK_IDENTIFICATION.TASK_ID" : "ADA.EXCEPTIONS.EXCEPTION_ID");
      }
      case Attribute_Kinds::AN_ACCESS_ATTRIBUTE:
      case Attribute_Kinds::AN_UNCHECKED_ACCESS_ATTRIBUTE:
        // The attribute has no type of its own and takes that of its context. When it is the
        // prefix of a call, the call must be asked, since the attribute's own parent is then the
        // call, from which Compute_Expected learns nothing about a prefix.
        return Expected(call.Is_Nil() ? attribute : call);
      case Attribute_Kinds::AN_IMPLEMENTATION_DEFINED_ATTRIBUTE:
        return Implementation_Defined_Attribute_Type(designator, attribute, call);
      default:
        return Asis::Nil_Element;
    }
  }

  // The compiler's own attributes that sources use.
  Element Implementation_Defined_Attribute_Type(const std::string& designator, Element attribute, Element call) {
    // Ada names ignore letter case, so the designator is folded once and compared with upper-case
    // text; 'Img and 'IMG are the same attribute.
    const std::string d = Upper(designator);
    if (d == "UNRESTRICTED_ACCESS") return Expected(call.Is_Nil() ? attribute : call);
    if (d == "IMG") return Type_Views::Standard("STRING");
    if (d == "MAXIMUM_ALIGNMENT" || d == "OBJECT_SIZE" || d == "VALUE_SIZE" || d == "WORD_SIZE" ||
        d == "MAX_INTEGER_SIZE" || d == "ENUM_REP") {
      return Universal(U::INTEGER);
    }
    return Asis::Nil_Element;
  }

  // The operand types of a predefined operator: the first that is not
  // universal, else the first.
  Element Operand_Type(const std::vector<Element>& operands) {
    // In 1 + N with N of type Integer the literal is only remembered and Integer is returned; 1 +
    // 2 ends with the remembered universal integer. Operands of unknown type are skipped, and the
    // result is nil when none is known. Conditional expressions use the same rule for their
    // branches.
    Element first;
    for (Element o : operands) {
      const Element t = Type(o);
      if (t.Is_Nil()) continue;
      if (!Is_Universal(t)) return t;
      if (first.Is_Nil()) first = t;
    }
    return first;
  }

  Element Predefined_Operator_Type(Element call, Operator op) {
    const auto operands = Actuals(call);
    // Decided before any operand is typed, because the operand types cannot change the answer.
    if (Is_Relational(op)) return Boolean();
    switch (op) {
      case Operator::EXPONENTIATE:
        // Only the left operand counts. In X ** 2 the result has X's type, and 2 ** N stays
        // universal integer although N has a specific type, which the general operand rule would
        // wrongly prefer.
        return operands.empty() ? Asis::Nil_Element : Type(operands.front());
      case Operator::CONCATENATE: {
        // The array type among the operands; else the expected type.
        for (Element o : operands) {
          const Element t = Type(o);
          const Category c = Type_Views::Category_Of(t);
          if ((c == Category::ARRAY || c == Category::STRING)) {
            return t;
          }
        }
        // Reached when no operand is known to be an array, as when two single characters are
        // joined; only the context can then name the array type, with STRING as the last resort.
        const Element expected = Expected(call);
        return expected.Is_Nil() ? Type_Views::Standard("STRING") : expected;
      }
      case Operator::MULTIPLY:
      case Operator::DIVIDE: {
        // Fixed point products and quotients are universal_fixed; a
        // universal real and a universal integer give universal_real.
        Element result = Operand_Type(operands);
        // Guards the two subscripts below; a call with another number of operands keeps the
        // general answer.
        if (operands.size() == 2) {
          const Category left = Type_Views::Category_Of(Type(operands[0]));
          const Category right = Type_Views::Category_Of(Type(operands[1]));
          // Decimal types are fixed point types too, but have a category of their own, so both
          // have to be tested.
          const bool left_fixed = left == Category::FIXED || left == Category::DECIMAL;
          const bool right_fixed = right == Category::FIXED || right == Category::DECIMAL;
          if (left_fixed && right_fixed) return Universal(U::FIXED);
          if (left_fixed && Type_Views::Is_Integer(right)) return Type(operands[0]);
          // Only multiplication is symmetric: Ada predefines Integer * Fixed and Fixed / Integer,
          // but no Integer / Fixed.
          if (right_fixed && Type_Views::Is_Integer(left) && op == Operator::MULTIPLY) return Type(operands[1]);
          if (left == Category::UNIVERSAL_REAL || right == Category::UNIVERSAL_REAL) {
            // In 2 * 3.0 Operand_Type has returned the first universal type, universal integer,
            // which is corrected here. In 2.0 * X with X of type Float the result is already Float
            // and must stay so.
            if (Is_Universal(result)) return Universal(U::REAL);
          }
        }
        return result;
      }
      default:
        return Operand_Type(operands);
    }
  }

  // The order of the attempts matters. An attribute prefix has no declaration to find and goes
  // first; a declaration comes before the operator rules, so that a user's own "+" gives its
  // declared result; the predefined rules apply only when no declaration is found.
  Element Call_Type(Element call) {
    const Element prefix = Asis::Child(call, Role::PREFIX);
    if (Kind(prefix) == K::AN_ATTRIBUTE_REFERENCE) return Attribute_Type(prefix, call);
    const Element declaration = Called_Declaration(call);
    if (!declaration.Is_Nil()) {
      // A type conversion or indexed component that the links did not
      // settle: the prefix denotes a type or an array object.
      switch (Kind(declaration)) {
        case K::A_FULL_TYPE_DECLARATION:
        case K::A_SUBTYPE_DECLARATION:
        case K::A_PRIVATE_TYPE_DECLARATION:
        case K::A_PRIVATE_EXTENSION_DECLARATION:
        case K::A_GENERIC_FORMAL_TYPE_DECLARATION:
        case K::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION:
          // The name called is a type, so this is a conversion, and its result is of that type.
          return declaration;
        default:
          break;
      }
      const Element result = Type_Views::Type_Of_Declaration(declaration);
      const Category c = Type_Views::Category_Of(result);
      // Separates calling from indexing, which look alike in the source. With V an array object, V
      // (3) has the component type; with F a function that takes a parameter and returns an array,
      // F (3) has the whole array type.
      const bool is_function = Kind(declaration) == K::A_FUNCTION_DECLARATION ||
                               Kind(declaration) == K::A_FUNCTION_BODY_DECLARATION ||
                               Kind(declaration) == K::AN_EXPRESSION_FUNCTION_DECLARATION ||
                               Kind(declaration) == K::A_FUNCTION_RENAMING_DECLARATION ||
                               Kind(declaration) == K::AN_ABSTRACT_FUNCTION_DECLARATION ||
                               Kind(declaration) == K::A_GENERIC_FORMAL_FUNCTION_DECLARATION ||
                               Kind(declaration) == K::A_FUNCTION_BODY_STUB ||
                               Kind(declaration) == K::A_FUNCTION_INSTANTIATION;
      if (!is_function && c == Category::ACCESS) {
        // A call through an access-to-function value, or an indexed
        // component of an array through an access value.
        const Element ground = Type_Views::Ground_Definition(result);
        // A RESULT_PROFILE child in the access type's definition means that it designates a
        // function, so the value is being called. Without one, the parentheses index the array
        // that the value designates.
        const Element profile = Asis::Child(ground, Role::RESULT_PROFILE);
        if (!profile.Is_Nil()) return Type_Views::View_Of_Definition(profile);
        return Type_Views::Component_View(Type_Views::Designated_View(result));
      }
      if (!is_function && (c == Category::ARRAY || c == Category::STRING)) return Type_Views::Component_View(result);
      if (is_function && Indexes_Parameterless_Call(call, declaration)) {
        // F (I) of a function without parameters: its result indexed.
        const Element array = c == Category::ACCESS ? Type_Views::Designated_View(result) : result;
        const Category a = Type_Views::Category_Of(array);
        if (a == Category::ARRAY || a == Category::STRING) return Type_Views::Component_View(array);
      }
      if (is_function) {
        // An inherited function is declared with the parent's types, but its result becomes the
        // derived type. With D derived from P and Y of type D, F (X : P) return P called as F (Y)
        // is of type D.
        const Element derived = Inherited_Through(call);
        if (!derived.Is_Nil()) {
          // The parent type that the derived one replaces: of the actual
          // that showed it, else (a context that expects the derived type)
          // the result's own.
          const Element parent = Derived_Parent(call, derived);
          // Only a result of the parent type is replaced. A function (X : P) return Integer called
          // with an actual of type D still gives Integer, since Integer is not P. When no actual
          // showed the parent, the declared result itself must be an ancestor of the derived type.
          if (parent.Is_Nil() ? Type_Views::Is_Derived_From(derived, result) : Type_Views::Same_Type(result, parent)) {
            return derived;
          }
        }
      }
      return result;
    }
    const Operator op = Operator_Of(call);
    // Without a declaration an operator call is treated as predefined, and its type follows from
    // the operands.
    if (op != Operator::NOT_AN_OPERATOR) return Predefined_Operator_Type(call, op);
    // A call through an access value (F.all (X), or an access object).
    const Element prefix_type = Type(prefix);
    if (Type_Views::Category_Of(prefix_type) == Category::ACCESS) {
      const Element ground = Type_Views::Ground_Definition(prefix_type);
      return Type_Views::View_Of_Definition(Asis::Child(ground, Role::RESULT_PROFILE));
    }
    return Asis::Nil_Element;
  }

  // Picks the rule by the kind of node. Names, calls and components are typed from below;
  // expressions that carry no type of their own, such as aggregates and allocators, are handed to
  // the context; anything not listed is unknown.
  Element Compute(Element e) {
    switch (Kind(e)) {
      case K::AN_INTEGER_LITERAL:
        return Universal(U::INTEGER);
      case K::A_REAL_LITERAL:
        return Universal(U::REAL);
      case K::A_STRING_LITERAL: {
        const Element expected = Expected(e);
        const Category c = Type_Views::Category_Of(expected);
        // An expected type that is no array cannot be the literal's type, so it is ignored in
        // favour of STRING.
        return c == Category::STRING || c == Category::ARRAY ? expected : Type_Views::Standard("STRING");
      }
      case K::A_NULL_LITERAL: {
        const Element expected = Expected(e);
        return expected.Is_Nil() ? Universal(U::ACCESS) : expected;
      }
      case K::A_CHARACTER_LITERAL:
      case K::AN_ENUMERATION_LITERAL:
      case K::AN_IDENTIFIER: {
        const Element t = Name_Type(e);
        // For identifiers and enumeration literals the declaration is the only source, and a nil
        // answer is final. A character literal may have no declaration linked to it and can still
        // be settled by its context.
        if (!t.Is_Nil() || Kind(e) != K::A_CHARACTER_LITERAL) return t;
        const Element expected = Expected(e);
        if (expected.Is_Nil()) return Type_Views::Standard("CHARACTER");
        // A character literal is never an array: as an operand of "&" it
        // is a component of the array type expected there.
        const Category c = Type_Views::Category_Of(expected);
        // With a string type expected, as for 'c' in S & 'c', the literal gets the component type
        // of S's type and not the string type.
        return c == Category::STRING || c == Category::ARRAY ? Type_Views::Component_View(expected) : expected;
      }
      case K::AN_OPERATOR_SYMBOL:
        // A bare symbol names a function and is no value; the type of the operation comes from the
        // call around it.
        return Asis::Nil_Element;
      case K::A_SELECTED_COMPONENT:
        // The selector alone decides: in R.Field the declaration of Field has the type, and the
        // prefix has already done its part in finding it.
        return Name_Type(Asis::Child(e, Role::SELECTOR));
      case K::AN_EXPLICIT_DEREFERENCE: {
        // F.all of an access-to-function value calls it.
        const Element access = Type(Asis::Child(e, Role::PREFIX));
        const Element profile = Asis::Child(Type_Views::Ground_Definition(access), Role::RESULT_PROFILE);
        if (!profile.Is_Nil()) return Type_Views::View_Of_Definition(profile);
        return Type_Views::Designated_View(access);
      }
      case K::AN_INDEXED_COMPONENT: {
        const Element prefix = Asis::Child(e, Role::PREFIX);
        const Element view = Array_Of_Prefix(prefix);
        const Category c = Type_Views::Category_Of(view);
        if (c == Category::ARRAY || c == Category::STRING) return Type_Views::Component_View(view);
        // The prefix names no array, so there is no component type to give.
        return Asis::Nil_Element;  // an entry of a family
      }
      case K::A_SLICE:
        // A slice is of the same array type as the object it is cut from, so no component is
        // taken.
        return Array_Of_Prefix(Asis::Child(e, Role::PREFIX));
      case K::AN_ATTRIBUTE_REFERENCE:
        return Attribute_Type(e, Asis::Nil_Element);
      case K::A_FUNCTION_CALL:
        return Call_Type(e);
      case K::A_TYPE_CONVERSION:
      case K::A_QUALIFIED_EXPRESSION:
        return Type_Views::Subtype_Mark_View(Asis::Child(e, Role::PREFIX));
      case K::A_PARENTHESIZED_EXPRESSION:
        return Type(Asis::Child(e, Role::OPERAND));
      case K::AN_AND_THEN_SHORT_CIRCUIT:
      case K::AN_OR_ELSE_SHORT_CIRCUIT: {
        const Element left = Type(Asis::Child(e, Role::LEFT_OPERAND));
        // The left operand's type is kept because it may be a type derived from Boolean; plain
        // Boolean is used only when that type is unknown.
        return left.Is_Nil() ? Boolean() : left;
      }
      case K::AN_IN_MEMBERSHIP_TEST:
      case K::A_NOT_IN_MEMBERSHIP_TEST:
      case K::A_FOR_ALL_QUANTIFIED_EXPRESSION:
      case K::A_FOR_SOME_QUANTIFIED_EXPRESSION:
        return Boolean();
      case K::A_RECORD_AGGREGATE:
      case K::AN_EXTENSION_AGGREGATE:
      case K::A_POSITIONAL_ARRAY_AGGREGATE:
      case K::A_NAMED_ARRAY_AGGREGATE:
      case K::A_DELTA_AGGREGATE:
      case K::AN_ALLOCATION_FROM_SUBTYPE:
      case K::AN_ALLOCATION_FROM_QUALIFIED_EXPRESSION:
      case K::A_RAISE_EXPRESSION:
      case K::A_TARGET_NAME:
        // For @ in X := @ + 1 the context is followed outwards: the other operand is universal and
        // tells nothing, so the sum's own context is asked, and the assignment gives the type of
        // X.
        return Expected(e);
      case K::AN_IF_EXPRESSION:
      case K::A_CASE_EXPRESSION: {
        std::vector<Element> dependents;
        for (Element path : Asis::Children(e, Role::PATH)) {
          dependents.push_back(Asis::Child(path, Role::DEPENDENT_EXPRESSION));
        }
        // One branch of a specific type settles the whole: (if B then 1 else N) has N's type. With
        // universal branches only, as in (if B then 1 else 2), the context decides, and the
        // universal type is kept if the context is silent too.
        const Element t = Operand_Type(dependents);
        if (!t.Is_Nil() && !Is_Universal(t)) return t;
        const Element expected = Expected(e);
        return expected.Is_Nil() ? t : expected;
      }
      case K::A_DECLARE_EXPRESSION:
        return Type(Asis::Child(e, Role::RESULT_EXPRESSION));
      default:
        return Asis::Nil_Element;
    }
  }

  // Looks at the enclosing node and at the role that the expression plays in it, as the same
  // parent can expect a type of one child and nothing of another. It never starts by typing E
  // itself, since that type may be waiting for this answer.
  Element Compute_Expected(Element e) {
    const Element parent = Asis::Enclosing_Element(e);
    const Role role = e.role();
    switch (Kind(parent)) {
      case K::A_PARENTHESIZED_EXPRESSION:
        return Expected(parent);
      case K::A_QUALIFIED_EXPRESSION:
        return Type_Views::Subtype_Mark_View(Asis::Child(parent, Role::PREFIX));
      case K::AN_ALLOCATION_FROM_QUALIFIED_EXPRESSION:
        return Asis::Nil_Element;
      case K::AN_ASSIGNMENT_STATEMENT:
        // Only the right side expects something; the target is what supplies the type.
        return role == Role::ASSIGNED_EXPRESSION ? Type(Asis::Child(parent, Role::ASSIGNMENT_TARGET))
                                                 : Asis::Nil_Element;
      case K::A_RETURN_STATEMENT: {
        // Blocks, loops and other statements around the return are climbed past until the function
        // body that it returns from, whose declaration gives the result type.
        Element f = parent;
        while (!f.Is_Nil() && Kind(f) != K::A_FUNCTION_BODY_DECLARATION) f = Asis::Enclosing_Element(f);
        return Type_Views::Type_Of_Declaration(f);
      }
      case K::AN_EXPRESSION_FUNCTION_DECLARATION:
        return Type_Views::Type_Of_Declaration(parent);
      case K::A_VARIABLE_DECLARATION:
      case K::A_CONSTANT_DECLARATION:
      case K::A_COMPONENT_DECLARATION:
      case K::A_DISCRIMINANT_SPECIFICATION:
      case K::A_PARAMETER_SPECIFICATION:
      case K::A_GENERIC_FORMAL_OBJECT_DECLARATION:
      case K::A_RETURN_VARIABLE_SPECIFICATION:
      case K::A_RETURN_CONSTANT_SPECIFICATION:
        // The role test keeps the other children of the declaration, such as its names and its
        // subtype mark, from being treated as values of the declared type.
        return role == Role::INITIAL_VALUE ? Type_Views::Type_Of_Declaration(parent) : Asis::Nil_Element;
      case K::A_PARAMETER_ASSOCIATION:
      case K::A_RECORD_COMPONENT_ASSOCIATION:
      case K::A_DISCRIMINANT_ASSOCIATION:
      case K::A_GENERIC_ASSOCIATION: {
        if (role != Role::ACTUAL) return Asis::Nil_Element;
        // A known formal settles the matter, also for an operator that the user declared. The
        // operand rule below is meant for calls that have no formals to look up.
        const Element formal = Normalized_Associations::Formal_Of_Actual(e);
        if (!formal.Is_Nil()) return Type_Views::Type_Of_Declaration(Type_Views::Declaration_Of(formal));
        const Element owner = Asis::Enclosing_Element(parent);
        if (Kind(owner) == K::A_FUNCTION_CALL && Operator_Of(owner) != Operator::NOT_AN_OPERATOR) {
          // An operand of a predefined operator expects the other operand's
          // type. An operand of "&" expects the array type: the other
          // operand's when it is an array, else the context's (C & "ab").
          const bool concatenation = Operator_Of(owner) == Operator::CONCATENATE;
          for (Element other : Actuals(owner)) {
            // E must be left out, or the query would ask for its own answer. A longer circle
            // remains possible: in null = null each operand asks for the other's type, and then
            // Max_Depth ends the exchange.
            if (other == e) continue;
            const Element t = Type(other);
            // In N + 1 the literal gets N's type. In 1 + 2 the other operand is universal and is
            // passed over, so the context of the whole sum is asked.
            if (t.Is_Nil() || Is_Universal(t)) continue;
            const Category c = Type_Views::Category_Of(t);
            if (!concatenation || c == Category::ARRAY || c == Category::STRING) return t;
          }
          return Expected(owner);
        }
        return Asis::Nil_Element;
      }
      case K::A_SIMPLE_EXPRESSION_RANGE:
      case K::A_DISCRETE_SIMPLE_EXPRESSION_RANGE: {
        // A bound expects the other bound's type, or the tested value's of
        // a membership test.
        if (role != Role::LOWER_BOUND && role != Role::UPPER_BOUND) return Asis::Nil_Element;
        // In 1 .. N the lower bound takes the type of N. If both bounds are universal, as in X in
        // 1 .. 10, the search moves on to the type of the tested X.
        const Element other =
            Asis::Child(parent, role == Role::LOWER_BOUND ? Role::UPPER_BOUND : Role::LOWER_BOUND);
        const Element t = other.Is_Nil() ? Asis::Nil_Element : Type(other);
        if (!t.Is_Nil() && !Is_Universal(t)) return t;
        const Element test = Asis::Enclosing_Element(parent);
        if (Kind(test) == K::AN_IN_MEMBERSHIP_TEST || Kind(test) == K::A_NOT_IN_MEMBERSHIP_TEST) {
          const Element tested = Type(Asis::Child(test, Role::LEFT_OPERAND));
          if (!tested.Is_Nil() && !Is_Universal(tested)) return tested;
        }
        return Asis::Nil_Element;
      }
      case K::AN_ARRAY_COMPONENT_ASSOCIATION: {
        if (role != Role::ACTUAL) return Asis::Nil_Element;
        // An aggregate's type is itself what its context expects, so nested aggregates are
        // resolved from the outside in: the outer one gives its component type, which the inner
        // one then takes as its own.
        const Element aggregate_type = Type(Asis::Enclosing_Element(parent));
        if (Type_Views::Category_Of(aggregate_type) == Category::RECORD) {
          // A record aggregate that the links left in array form.
          const Element formal = Normalized_Associations::Formal_Of_Actual(e);
          return Type_Views::Type_Of_Declaration(Type_Views::Declaration_Of(formal));
        }
        return Type_Views::Component_View(aggregate_type);
      }
      default:
        // A branch of an if or case expression arrives here, since its parent is the path node,
        // which has no case above; the role test below then recognizes it.
        break;
    }
    // Dependent expressions of conditional expressions expect what the
    // whole expects.
    if (role == Role::DEPENDENT_EXPRESSION) return Expected(Asis::Enclosing_Element(parent));
    return Asis::Nil_Element;
  }
};

}  // namespace

// Also called from within a running query, by way of Inherited_Through and Derived_Parent. The new
// Typer is no fresh start, because the depth is shared by the thread.
Element Type_Of(Element expression) {
  Typer typer;
  return typer.Type(expression);
}

// Answers what the context asks for, which need not be the type that the expression turns out to
// have. Nil when the place sets no type.
Element Expected_Type(Element expression) {
  Typer typer;
  return typer.Expected(expression);
}

// Finds the declaration that the called name denotes, which may be a type or an array object where
// the call is really a conversion or an indexing. Nil means that no declaration is linked, which
// is also how predefined operators are recognized.
Element Called_Declaration(Element call) {
  Element name;
  switch (Kind(call)) {
    case K::A_FUNCTION_CALL:
      name = Asis::Child(call, Role::PREFIX);
      break;
    case K::A_PROCEDURE_CALL_STATEMENT:
    case K::AN_ENTRY_CALL_STATEMENT:
      name = Asis::Child(call, Role::CALLED_NAME);
      break;
    default:
      return Asis::Nil_Element;
  }
  // Neither form names a declared subprogram: an attribute is built into the language, and a
  // dereference calls whatever the access value designates at run time.
  if (Kind(name) == K::AN_ATTRIBUTE_REFERENCE || Kind(name) == K::AN_EXPLICIT_DEREFERENCE) return Asis::Nil_Element;
  // An entry of a family (T.E (I)): the indexed name's prefix.
  if (Kind(name) == K::AN_INDEXED_COMPONENT) name = Asis::Child(name, Role::PREFIX);
  return Type_Views::Denoted_Declaration(name);
}

namespace {

// The designated type of an actual given for an access parameter. X'Access
// (and X'Unchecked_Access, and the compiler's X'Unrestricted_Access) takes
// its type from the formal, so its prefix's type tells instead.
Element Designated_Of_Actual(Element actual) {
  if (Kind(actual) == K::AN_ATTRIBUTE_REFERENCE) {
    const std::string designator(Asis::Name_Image(Asis::Child(actual, Role::ATTRIBUTE_DESIGNATOR)));
    switch (Asis::Attribute_Kind_Of(designator)) {
      case Attribute_Kinds::AN_ACCESS_ATTRIBUTE:
      case Attribute_Kinds::AN_UNCHECKED_ACCESS_ATTRIBUTE:
        // For Y'Access with Y of type D the answer is D. Typing the attribute itself would ask the
        // context, which leads back to the formal's type and would hide the derivation.
        return Type_Of(Asis::Child(actual, Role::PREFIX));
      case Attribute_Kinds::AN_IMPLEMENTATION_DEFINED_ATTRIBUTE:
        if (Upper(designator) == "UNRESTRICTED_ACCESS") return Type_Of(Asis::Child(actual, Role::PREFIX));
        break;
      default:
        break;
    }
  }
  const Element type = Type_Of(actual);
  // An actual that is no access value has no designated type, and nil keeps it out of the
  // derivation test of the caller.
  return Type_Views::Category_Of(type) == Category::ACCESS ? Type_Views::Designated_View(type) : Asis::Nil_Element;
}

}  // namespace

// Finds the derived type through which an inherited subprogram is called, or nil when the call is
// not seen to go through one. The actuals are tried first, in order, and the first that fits wins;
// the context is a second source, for function calls only.
Element Inherited_Through(Element call) {
  const Element called = Called_Declaration(call);
  if (called.Is_Nil()) return Asis::Nil_Element;
  for (const auto& a : Normalized_Associations::Call_Parameters(call)) {
    if (a.written.Is_Nil()) continue;
    const Element formal = Type_Views::Declaration_Of(a.formal);
    Element formal_type = Type_Views::Type_Of_Declaration(formal);
    Element actual_type = Type_Of(a.actual);
    const Element definition = Asis::Child(formal, Role::DEFINITION);
    // The formal's own type is anonymous here, so comparing it would show no derivation. For a
    // formal X : access P and an actual that designates a D, the pair compared is P and D.
    if (definition.kind() == Node_Kind::AN_ACCESS_DEFINITION) {
      // An access parameter: the designated types tell.
      formal_type = Type_Views::View_Of_Definition(
          Asis::Child(Asis::Child(definition, Role::ACCESS_TARGET), Role::TYPE_MARK));
      actual_type = Designated_Of_Actual(a.actual);
    }
    // Either type may be unknown, in which case this parameter says nothing and the next one is
    // tried.
    if (!formal_type.Is_Nil() && !actual_type.Is_Nil() && Type_Views::Is_Derived_From(actual_type, formal_type)) {
      return Type_Views::First_Subtype(actual_type);
    }
  }
  // No actual tells (a parameterless function, or none of the parent type):
  // a function whose result is of the parent type is called through the
  // derived type that the context expects.
  if (Kind(call) != K::A_FUNCTION_CALL) return Asis::Nil_Element;
  // In X : D := Make, with Make declared to return P and D derived from P, the expected type D
  // differs from the result and descends from it, so the call goes through D.
  const Element result_type = Type_Views::Type_Of_Declaration(called);
  if (result_type.Is_Nil()) return Asis::Nil_Element;
  const Element expected = Expected_Type(call);
  // The same type is ruled out first: where the context expects just what the function declares,
  // nothing is inherited.
  if (!expected.Is_Nil() && !Type_Views::Same_Type(expected, result_type) &&
      Type_Views::Is_Derived_From(expected, result_type)) {
    return Type_Views::First_Subtype(expected);
  }
  return Asis::Nil_Element;
}

// Needs both halves: the prefix must be an operator symbol, and no declaration may be linked to
// it. A user's own "+" has a declaration and gives false, and so does a call of an ordinary
// function.
bool Calls_Predefined_Operator(Element call) {
  if (Kind(call) != K::A_FUNCTION_CALL) return false;
  if (Operator_Of(call) == Operator::NOT_AN_OPERATOR) return false;
  return Called_Declaration(call).Is_Nil();
}

}  // namespace Expression_Types
