/*
 * Answers questions about Ada types by walking the syntax tree from one view to another, where a
 * view is a declaration or an anonymous definition. A name goes to the semantic oracle, the
 * defining name found climbs to its declaration, and from there the walk continues through subtype
 * indications, parent subtypes and completions. Ground_Definition and Root_Type do most of this
 * climbing, and the category, component, index and enumeration queries build on them. Nothing is
 * cached here, and a link that cannot be resolved mostly ends in Nil_Element or UNKNOWN. The
 * climbing loops stop after Max_Steps.
 */
#include "asis/types/type_views.h"

#include <cctype>
#include <string>

#include "asis/asis_expressions.h"
#include "asis/types/implicit_declarations.h"
#include "asis/types/normalized_associations.h"
#include "asis/types/semantic_oracle.h"
#include "asis/types/universal_types.h"

namespace Type_Views {

namespace {

using Asis::Syntax::Node_Class;
using Asis::Syntax::Node_Kind;
using Asis::Syntax::Role;
using K = Node_Kind;

// Chains of subtypes and derivations are short; the bound only guards
// against a cycle that a broken library could present.
constexpr int Max_Steps = 64;

K Kind(Element e) { return e.kind(); }

// Upper-cases a name so that two spellings compare as Ada does, without regard to case. The cast
// to unsigned char is required because std::toupper is undefined for negative char values.
std::string Upper_Text(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Attribute references count as names so that marks such as T'Base and T'Class reach
// Denoted_Declaration; attributes that denote no declaration end in Nil there.
bool Is_Name(Element e) {
  switch (Kind(e)) {
    case K::AN_IDENTIFIER:
    case K::AN_OPERATOR_SYMBOL:
    case K::A_CHARACTER_LITERAL:
    case K::AN_ENUMERATION_LITERAL:
    case K::A_SELECTED_COMPONENT:
    case K::AN_ATTRIBUTE_REFERENCE:
      return true;
    default:
      return false;
  }
}

// Decides what may serve as a declared view. Subtype_Mark_View rejects whatever is not listed, and
// Definition_Of_View treats it as an anonymous definition, so a new kind of type declaration has
// to be added here to be seen at all.
bool Is_Type_Declaration(Element e) {
  switch (Kind(e)) {
    case K::A_FULL_TYPE_DECLARATION:
    case K::AN_INTERFACE_TYPE_DECLARATION:
    case K::AN_INCOMPLETE_TYPE_DECLARATION:
    case K::AN_INCOMPLETE_TAGGED_TYPE_DECLARATION:
    case K::A_PRIVATE_TYPE_DECLARATION:
    case K::A_PRIVATE_EXTENSION_DECLARATION:
    case K::A_SUBTYPE_DECLARATION:
    case K::A_TASK_TYPE_DECLARATION:
    case K::A_PROTECTED_TYPE_DECLARATION:
    case K::A_GENERIC_FORMAL_TYPE_DECLARATION:
    case K::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION:
    case K::A_GENERIC_FORMAL_INCOMPLETE_TYPE_DECLARATION:
      return true;
    default:
      return false;
  }
}

// The definition of an object-like declaration: the subtype indication,
// subtype mark or anonymous definition (a component's through its
// component definition).
Element Object_Definition(Element declaration) {
  // The roles are tried in turn because declarations store their type differently; the first one
  // present wins, and the result is Nil when none is.
  Element d = Asis::Child(declaration, Role::DEFINITION);
  if (d.Is_Nil()) d = Asis::Child(declaration, Role::SUBTYPE_MARK);
  if (d.Is_Nil()) {
    const Element c = Asis::Child(declaration, Role::COMPONENT_DEFINITION);
    if (!c.Is_Nil()) d = Asis::Child(c, Role::DEFINITION);
  }
  return d;
}

// The type of a range bound as far as names decide it: a name, a
// conversion, qualification or attribute of a subtype mark, a call of a
// function, and the operands of an arithmetic operator (whose result is of
// its operands' type: Last - 1). Nil when unknown or universal.
Element Bound_View(Element bound, int depth = 0) {
  while (Kind(bound) == K::A_PARENTHESIZED_EXPRESSION) bound = Asis::Child(bound, Role::OPERAND);
  // Depth counts nested operator calls only, since parentheses are removed by the loop above.
  // Giving up leaves the bound undecided, which Type_Of_Range handles like a literal.
  if (depth > 20) return Asis::Nil_Element;
  switch (Kind(bound)) {
    case K::A_QUALIFIED_EXPRESSION:
    case K::A_TYPE_CONVERSION:
    case K::AN_ATTRIBUTE_REFERENCE:
      // A prefix that denotes an object gives Nil here, because Subtype_Mark_View accepts type
      // declarations only.
      return Subtype_Mark_View(Asis::Child(bound, Role::PREFIX));
    case K::A_FUNCTION_CALL: {
      const Element prefix = Asis::Child(bound, Role::PREFIX);
      if (Kind(prefix) != K::AN_OPERATOR_SYMBOL) {
        return Is_Name(prefix) ? Type_Of_Declaration(Denoted_Declaration(prefix)) : Asis::Nil_Element;
      }
      const Element declared = Denoted_Declaration(prefix);
      // An operator with a declaration of its own has a declared result subtype, which need not
      // match its operands. Only without a declaration do the operands decide.
      if (!declared.Is_Nil()) return Type_Of_Declaration(declared);
      // The first operand with a specific type wins. In 2 * Last the literal 2 gives Nil and is
      // skipped, so the type of Last is returned.
      for (Element a : Asis::Children(bound, Role::ASSOCIATION)) {
        const Element view = Bound_View(Asis::Child(a, Role::ACTUAL), depth + 1);
        if (!view.Is_Nil() && !Universal_Types::Is_Universal(view)) return view;
      }
      return Asis::Nil_Element;
    }
    default:
      return Is_Name(bound) ? Type_Of_Declaration(Denoted_Declaration(bound)) : Asis::Nil_Element;
  }
}

// The type of a discrete range's values: the subtype mark of a discrete
// subtype indication, the prefix's index type of a range attribute, the
// type of the bounds of a simple range (a non-universal bound decides;
// two universal integer bounds make Integer, as the language says for
// loops and index ranges).
Element Type_Of_Range(Element range);

}  // namespace

Element Standard(std::string_view name) { return Semantic_Oracle::Current().Standard_Declaration(name); }

bool Is_Of_Standard(Element view) {
  if (view.Is_Nil()) return false;
  if (Universal_Types::Is_Universal(view)) return true;
  // Integer serves as a marker for Standard: a view belongs to it when both lie in the same unit.
  // If the oracle has no Integer, only universal types are recognized.
  const Element integer = Standard("INTEGER");
  return !integer.Is_Nil() && integer.unit == view.unit;
}

Element Declaration_Of(Element defining_name) {
  Element e = defining_name;
  for (int i = 0; i < Max_Steps && !e.Is_Nil(); ++i) {
    if (Asis::Syntax::Class_Of(Kind(e)) == Node_Class::Declaration) return e;
    // Only naming nodes may be climbed over. Without this stop, an element deep inside an
    // expression would be answered with whatever declaration happens to surround it.
    if (Asis::Syntax::Class_Of(Kind(e)) != Node_Class::Defining_Name &&
        Kind(e) != K::AN_IDENTIFIER && Kind(e) != K::A_SELECTED_COMPONENT) {
      return Asis::Nil_Element;
    }
    e = Asis::Enclosing_Element(e);
  }
  return Asis::Nil_Element;
}

Element Denoted_Declaration(Element name) {
  // The type marks of implicit declarations denote what they were made for.
  if (Implicit_Declarations::Is_Part_Of_Implicit(name)) {
    // The selector is the part that carries the meaning of an expanded name, so Pkg.T is looked up
    // as T.
    if (Kind(name) == K::A_SELECTED_COMPONENT) name = Asis::Child(name, Role::SELECTOR);
    return Implicit_Declarations::Denoted(name);
  }
  switch (Kind(name)) {
    case K::A_SELECTED_COMPONENT:
      return Denoted_Declaration(Asis::Child(name, Role::SELECTOR));
    case K::AN_ATTRIBUTE_REFERENCE: {
      const auto designator = Asis::Name_Image(Asis::Child(name, Role::ATTRIBUTE_DESIGNATOR));
      const auto attribute = Asis::Attribute_Kind_Of(std::string(designator));
      // These two attributes name a type related to the prefix, so the prefix's declaration stands
      // for them: T'Class gives T. Others, such as T'First, yield values and denote no
      // declaration.
      if (attribute == Asis::Attribute_Kinds::A_BASE_ATTRIBUTE ||
          attribute == Asis::Attribute_Kinds::A_CLASS_ATTRIBUTE) {
        return Denoted_Declaration(Asis::Child(name, Role::PREFIX));
      }
      return Asis::Nil_Element;
    }
    case K::AN_IDENTIFIER:
    case K::AN_OPERATOR_SYMBOL:
    case K::A_CHARACTER_LITERAL:
    case K::AN_ENUMERATION_LITERAL:
      // The oracle answers with a defining name, which still has to be climbed to its declaration.
      // A Nil answer passes through Declaration_Of as Nil.
      return Declaration_Of(Semantic_Oracle::Current().Definition(name));
    default:
      return Asis::Nil_Element;
  }
}

Element Subtype_Mark_View(Element mark) {
  // Private types are left as they are here, unlike incomplete ones; callers that need the
  // structure apply Full_View themselves.
  Element d = Denoted_Declaration(mark);
  // An incomplete type stands for its full declaration.
  if (Kind(d) == K::AN_INCOMPLETE_TYPE_DECLARATION || Kind(d) == K::AN_INCOMPLETE_TAGGED_TYPE_DECLARATION) {
    d = Full_View(d);
  }
  // Only type declarations are views.
  return Is_Type_Declaration(d) ? d : Asis::Nil_Element;
}

// A constraint is lost on this step: Integer range 1 .. 10 gives the view of Integer. Callers that
// need the constraint must read it from the indication before calling this, as Last_Constraint
// does.
Element View_Of_Definition(Element definition) {
  switch (Kind(definition)) {
    case K::A_SUBTYPE_INDICATION:
    case K::A_DISCRETE_SUBTYPE_INDICATION:
      return Subtype_Mark_View(Asis::Child(definition, Role::TYPE_MARK));
    case K::A_COMPONENT_DEFINITION:
      return View_Of_Definition(Asis::Child(definition, Role::DEFINITION));
    default:
      if (Is_Name(definition)) return Subtype_Mark_View(definition);
      if (Asis::Syntax::Class_Of(Kind(definition)) == Node_Class::Type_Definition ||
          Kind(definition) == K::AN_ACCESS_DEFINITION) {
        return definition;
      }
      return Asis::Nil_Element;
  }
}

namespace {

Element Type_Of_Range(Element range) {
  switch (Kind(range)) {
    case K::A_DISCRETE_SUBTYPE_INDICATION:
    case K::A_SUBTYPE_INDICATION:
      return View_Of_Definition(range);
    case K::A_DISCRETE_RANGE_ATTRIBUTE_REFERENCE:
    case K::A_RANGE_ATTRIBUTE_REFERENCE: {
      const Element attribute = Asis::Child(range, Role::RANGE_ATTRIBUTE);
      // The prefix sits either on a nested attribute element or on the range itself, so both
      // shapes are accepted.
      const Element prefix = Asis::Child(attribute.Is_Nil() ? range : attribute, Role::PREFIX);
      // The prefix may be a type or an object. A type mark is tried first, and if that fails the
      // type of the denoted object is used, as for A'Range with an array variable A.
      Element view = Subtype_Mark_View(prefix);
      if (view.Is_Nil()) view = Type_Of_Declaration(Denoted_Declaration(prefix));
      const Category c = Category_Of(view);
      // The range of an array runs over index values, not arrays, so the index type is the answer.
      // For a scalar T, T'Range runs over T itself.
      if (c == Category::ARRAY || c == Category::STRING) {
        const auto indexes = Index_Views(view);
        return indexes.empty() ? Asis::Nil_Element : indexes.front();
      }
      return view;
    }
    case K::A_DISCRETE_SIMPLE_EXPRESSION_RANGE:
    case K::A_SIMPLE_EXPRESSION_RANGE: {
      // The bounds' types are found by the expression typing, which lives a
      // level above; here a name bound or a literal decides.
      for (Role r : {Role::LOWER_BOUND, Role::UPPER_BOUND}) {
        // One typed bound is enough. In 0 .. N - 1 the lower bound is undecided, and the upper one
        // gives the type of N when the minus has no declaration.
        const Element view = Bound_View(Asis::Child(range, r));
        if (!view.Is_Nil() && !Universal_Types::Is_Universal(view)) return view;
      }
      // Reached when neither bound names a specific type, as in 1 .. 10. Bounds that could not be
      // resolved end here too, so this answer does not prove that both were literals.
      return Standard("INTEGER");
    }
    default:
      return Asis::Nil_Element;
  }
}

}  // namespace

// Declarations that have no value or result, such as procedures and packages, fall to the default
// and give Nil.
Element Type_Of_Declaration(Element declaration) {
  switch (Kind(declaration)) {
    case K::A_VARIABLE_DECLARATION:
    case K::A_CONSTANT_DECLARATION:
    case K::A_DEFERRED_CONSTANT_DECLARATION:
    case K::A_COMPONENT_DECLARATION:
    case K::A_DISCRIMINANT_SPECIFICATION:
    case K::A_PARAMETER_SPECIFICATION:
    case K::A_GENERIC_FORMAL_OBJECT_DECLARATION:
    case K::AN_OBJECT_RENAMING_DECLARATION:
    case K::A_RETURN_VARIABLE_SPECIFICATION:
    case K::A_RETURN_CONSTANT_SPECIFICATION:
    case K::AN_ENTRY_INDEX_SPECIFICATION:
      return View_Of_Definition(Object_Definition(declaration));
    case K::AN_INTEGER_NUMBER_DECLARATION:
      return Universal_Types::Declaration(Universal_Types::Universal::INTEGER);
    case K::A_REAL_NUMBER_DECLARATION:
      return Universal_Types::Declaration(Universal_Types::Universal::REAL);
    case K::AN_ENUMERATION_LITERAL_SPECIFICATION: {
      // The literal lies inside the type definition, so the climb passes the definition and stops
      // at the first type declaration around it.
      Element e = Asis::Enclosing_Element(declaration);
      while (!e.Is_Nil() && !Is_Type_Declaration(e)) e = Asis::Enclosing_Element(e);
      return e;
    }
    case K::A_LOOP_PARAMETER_SPECIFICATION:
      return Type_Of_Range(Asis::Child(declaration, Role::DISCRETE_RANGE));
    case K::A_FUNCTION_INSTANTIATION: {
      // The generic's result subtype; a formal type of the generic stands
      // for its actual (Unchecked_Conversion's Target).
      const Element generic = Denoted_Declaration(Asis::Child(declaration, Role::GENERIC_UNIT_NAME));
      const Element profile = Asis::Child(generic, Role::RESULT_PROFILE);
      Element result = View_Of_Definition(profile);
      if (result.Is_Nil()) {
        // A generic of the runtime has no links: its formal of that name.
        for (Element formal : Asis::Children(generic, Role::GENERIC_FORMAL)) {
          for (Element n : Asis::Children(formal, Role::NAME)) {
            if (Upper_Text(Asis::Name_Image(n)) == Upper_Text(Asis::Name_Image(profile))) result = formal;
          }
        }
      }
      // A result type not declared directly in the generic, such as Boolean, means the same in
      // every instance and is returned as it is. Only the generic's own formals need replacing.
      if (Asis::Enclosing_Element(result) != generic) return result;
      // Pairs are matched by the declaration of the formal, so named, positional and defaulted
      // actuals are handled alike. If no actual is found the result is Nil rather than the formal
      // type.
      for (const auto& a : Normalized_Associations::Generic_Actuals(declaration)) {
        if (Declaration_Of(a.formal) == result && !a.actual.Is_Nil()) return View_Of_Definition(a.actual);
      }
      return Asis::Nil_Element;
    }
    case K::A_FUNCTION_DECLARATION:
    case K::A_FUNCTION_BODY_DECLARATION:
    case K::AN_ABSTRACT_FUNCTION_DECLARATION:
    case K::AN_EXPRESSION_FUNCTION_DECLARATION:
    case K::A_FUNCTION_RENAMING_DECLARATION:
    case K::A_FUNCTION_BODY_STUB:
    case K::A_GENERIC_FUNCTION_DECLARATION:
    case K::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      return View_Of_Definition(Asis::Child(declaration, Role::RESULT_PROFILE));
    default:
      return Asis::Nil_Element;
  }
}

// Other kinds of view come back unchanged, so callers can apply this without testing the kind
// first.
Element Full_View(Element type_declaration) {
  switch (Kind(type_declaration)) {
    case K::A_PRIVATE_TYPE_DECLARATION:
    case K::A_PRIVATE_EXTENSION_DECLARATION:
    case K::AN_INCOMPLETE_TYPE_DECLARATION:
    case K::AN_INCOMPLETE_TAGGED_TYPE_DECLARATION: {
      const Element full = Semantic_Oracle::Current().Completion(type_declaration);
      return full.Is_Nil() ? type_declaration : full;
    }
    default:
      return type_declaration;
  }
}

// With subtype Small is Natural, the steps are Small, Natural, Integer. An unresolved mark returns
// the last subtype reached, so the result can still be a subtype declaration; its category is then
// UNKNOWN. Private types are not opened here, which is why callers wrap the result in Full_View.
Element First_Subtype(Element view) {
  for (int i = 0; i < Max_Steps && Kind(view) == K::A_SUBTYPE_DECLARATION; ++i) {
    const Element next = View_Of_Definition(Asis::Child(view, Role::DEFINITION));
    if (next.Is_Nil()) return view;
    view = next;
  }
  return view;
}

Element Definition_Of_View(Element view) {
  if (Is_Type_Declaration(view)) return Asis::Child(view, Role::DEFINITION);
  return view;
}

// For type A is range 1 .. 9, type B is new A and subtype C is B, C goes to B, then through the
// derivation to A, and the integer definition is returned. A record extension is not followed,
// because its definition has a structure of its own.
Element Ground_Definition(Element view) {
  for (int i = 0; i < Max_Steps && !view.Is_Nil(); ++i) {
    view = Full_View(First_Subtype(view));
    const Element definition = Definition_Of_View(view);
    if (Kind(definition) == K::A_DERIVED_TYPE_DEFINITION) {
      // An unresolved parent makes the view Nil, which ends the loop and gives Nil. Root_Type
      // instead keeps the last view it reached.
      view = View_Of_Definition(Asis::Child(definition, Role::PARENT_SUBTYPE));
      continue;
    }
    return definition;
  }
  return Asis::Nil_Element;
}

// Unlike Ground_Definition, this also climbs through record extensions and returns the view, not
// its definition, so that roots can be compared with ==.
Element Root_Type(Element view) {
  for (int i = 0; i < Max_Steps && !view.Is_Nil(); ++i) {
    view = Full_View(First_Subtype(view));
    const Element definition = Definition_Of_View(view);
    if (Kind(definition) == K::A_DERIVED_TYPE_DEFINITION ||
        Kind(definition) == K::A_DERIVED_RECORD_EXTENSION_DEFINITION) {
      const Element parent = View_Of_Definition(Asis::Child(definition, Role::PARENT_SUBTYPE));
      if (parent.Is_Nil()) return view;
      view = parent;
      continue;
    }
    return view;
  }
  return view;
}

bool Is_Derived_From(Element view, Element ancestor) {
  // Both sides are reduced to the full view of the first subtype, so that == compares like with
  // like. The target must not be Nil, or an unresolved parent would match it below.
  const Element target = Full_View(First_Subtype(ancestor));
  if (target.Is_Nil()) return false;
  view = Full_View(First_Subtype(view));
  for (int i = 0; i < Max_Steps && !view.Is_Nil(); ++i) {
    // A formal derived type is derived from its ancestor too.
    const Element definition = Definition_Of_View(view);
    if (Kind(definition) != K::A_DERIVED_TYPE_DEFINITION &&
        Kind(definition) != K::A_DERIVED_RECORD_EXTENSION_DEFINITION &&
        Kind(definition) != K::A_FORMAL_DERIVED_TYPE_DEFINITION) {
      return false;
    }
    // The comparison comes only after a step to the parent, so a type is not derived from itself;
    // Same_Type covers that case.
    view = Full_View(First_Subtype(View_Of_Definition(Asis::Child(definition, Role::PARENT_SUBTYPE))));
    if (view == target) return true;
  }
  return false;
}

bool Same_Type(Element a, Element b) {
  // Two unknown types are not the same type; without this test two Nil views would compare equal.
  if (a.Is_Nil() || b.Is_Nil()) return false;
  // Natural and Positive are the same type, since both lead to Integer. For type D is new Integer,
  // D and Integer differ, because derivations are not undone here.
  return Full_View(First_Subtype(a)) == Full_View(First_Subtype(b));
}

Category Category_Of(Element view) {
  if (view.Is_Nil()) return Category::UNKNOWN;
  if (Universal_Types::Is_Universal(view)) {
    switch (Universal_Types::Which(view)) {
      case Universal_Types::Universal::INTEGER: return Category::UNIVERSAL_INTEGER;
      case Universal_Types::Universal::REAL: return Category::UNIVERSAL_REAL;
      case Universal_Types::Universal::FIXED: return Category::UNIVERSAL_FIXED;
      case Universal_Types::Universal::ACCESS: return Category::UNIVERSAL_ACCESS;
    }
  }
  const Element ground = Ground_Definition(view);
  switch (Kind(ground)) {
    case K::AN_ENUMERATION_TYPE_DEFINITION: {
      // The root is compared, not the view, so that a type derived from Boolean is BOOLEAN as
      // well.
      const Element root = Root_Type(view);
      if (root == Standard("BOOLEAN")) return Category::BOOLEAN;
      // Standard's Character has 256 literals and is asked about for every
      // string: the literals are looked at in place, up to the first
      // character literal.
      for (std::uint32_t c : ground.unit->children(ground.node)) {
        if (ground.unit->nodes[c].role != Role::ENUMERATION_LITERAL) continue;
        const Element literal{ground.unit, c};
        // One character literal is enough, so the type (A, 'B') is CHARACTER although its first
        // literal is an identifier.
        if (Kind(Asis::Child(literal, Role::NAME)) == K::A_DEFINING_CHARACTER_LITERAL) return Category::CHARACTER;
      }
      return Category::ENUMERATION;
    }
    case K::A_SIGNED_INTEGER_TYPE_DEFINITION:
    case K::A_FORMAL_SIGNED_INTEGER_TYPE_DEFINITION:
      return Category::SIGNED_INTEGER;
    case K::A_MODULAR_TYPE_DEFINITION:
    case K::A_FORMAL_MODULAR_TYPE_DEFINITION:
      return Category::MODULAR;
    case K::A_FLOATING_POINT_DEFINITION:
    case K::A_FORMAL_FLOATING_POINT_DEFINITION:
      return Category::FLOATING;
    case K::AN_ORDINARY_FIXED_POINT_DEFINITION:
    case K::A_FORMAL_ORDINARY_FIXED_POINT_DEFINITION:
      return Category::FIXED;
    case K::A_DECIMAL_FIXED_POINT_DEFINITION:
    case K::A_FORMAL_DECIMAL_FIXED_POINT_DEFINITION:
      return Category::DECIMAL;
    case K::AN_UNCONSTRAINED_ARRAY_DEFINITION:
    case K::A_CONSTRAINED_ARRAY_DEFINITION:
    case K::A_FORMAL_UNCONSTRAINED_ARRAY_DEFINITION:
    case K::A_FORMAL_CONSTRAINED_ARRAY_DEFINITION: {
      const auto indexes = Index_Views(view);
      const Category component = Category_Of(Component_View(view));
      // A one-dimensional array of characters is a STRING, whatever its name. A two-dimensional
      // one is an ARRAY, and so is an array of strings, whose component category is STRING and not
      // CHARACTER.
      return indexes.size() == 1 && component == Category::CHARACTER ? Category::STRING : Category::ARRAY;
    }
    case K::A_RECORD_TYPE_DEFINITION:
    case K::A_DERIVED_RECORD_EXTENSION_DEFINITION:
    case K::A_PRIVATE_EXTENSION_DEFINITION:
      return Category::RECORD;
    case K::AN_ACCESS_TYPE_DEFINITION:
    case K::AN_ACCESS_DEFINITION:
    case K::A_FORMAL_ACCESS_TYPE_DEFINITION:
      return Category::ACCESS;
    case K::A_TASK_DEFINITION:
      return Category::TASK;
    case K::A_PROTECTED_DEFINITION:
      return Category::PROTECTED;
    case K::A_PRIVATE_TYPE_DEFINITION:
    case K::A_TAGGED_PRIVATE_TYPE_DEFINITION:
    case K::A_FORMAL_PRIVATE_TYPE_DEFINITION:
    case K::A_FORMAL_TAGGED_PRIVATE_TYPE_DEFINITION:
    case K::A_FORMAL_DERIVED_TYPE_DEFINITION:
      // A private type arrives here only when Full_View found no completion. Formal derived types
      // are included because Ground_Definition does not climb to their ancestor.
      return Category::PRIVATE;
    case K::AN_INTERFACE_TYPE_DEFINITION:
    case K::A_FORMAL_INTERFACE_TYPE_DEFINITION:
      return Category::INTERFACE;
    case K::A_FORMAL_DISCRETE_TYPE_DEFINITION:
      // The actual may be any discrete type. ENUMERATION makes Is_Discrete true and Is_Integer
      // false, but Enumeration_Literals returns an empty list for such a view.
      return Category::ENUMERATION;
    case K::A_UNIVERSAL_INTEGER_DEFINITION: return Category::UNIVERSAL_INTEGER;
    case K::A_UNIVERSAL_REAL_DEFINITION: return Category::UNIVERSAL_REAL;
    case K::A_UNIVERSAL_FIXED_DEFINITION: return Category::UNIVERSAL_FIXED;
    case K::A_UNIVERSAL_ACCESS_DEFINITION: return Category::UNIVERSAL_ACCESS;
    default:
      // A task or protected type declaration carries its definition as a
      // child of another role.
      if (Kind(view) == K::A_TASK_TYPE_DECLARATION) return Category::TASK;
      if (Kind(view) == K::A_PROTECTED_TYPE_DECLARATION) return Category::PROTECTED;
      return Category::UNKNOWN;
  }
}

bool Is_Integer(Category c) {
  return c == Category::SIGNED_INTEGER || c == Category::MODULAR || c == Category::UNIVERSAL_INTEGER;
}
// Universal integer counts as discrete through Is_Integer. UNKNOWN and PRIVATE satisfy none of
// these predicates, so a false answer can also mean that the type could not be determined.
bool Is_Discrete(Category c) {
  return Is_Integer(c) || c == Category::ENUMERATION || c == Category::BOOLEAN || c == Category::CHARACTER;
}
bool Is_Real(Category c) {
  return c == Category::FLOATING || c == Category::FIXED || c == Category::DECIMAL ||
         c == Category::UNIVERSAL_REAL || c == Category::UNIVERSAL_FIXED;
}
bool Is_Scalar(Category c) { return Is_Discrete(c) || Is_Real(c); }

Element Component_View(Element array_view) {
  const Element ground = Ground_Definition(array_view);
  return View_Of_Definition(Asis::Child(ground, Role::COMPONENT_DEFINITION));
}

// An entry is added for every index, even when its view is Nil, so that the size equals the number
// of dimensions; Category_Of depends on this. For array (1 .. 3, Boolean) the result is Integer,
// Boolean.
std::vector<Element> Index_Views(Element array_view) {
  std::vector<Element> result;
  const Element ground = Ground_Definition(array_view);
  for (Element index : Asis::Children(ground)) {
    // An unconstrained index (Positive range <>) names its subtype, whereas a constrained one is a
    // range or subtype whose type must be worked out.
    if (index.role() == Role::INDEX_SUBTYPE) {
      result.push_back(View_Of_Definition(index));
    } else if (index.role() == Role::DISCRETE_SUBTYPE) {
      result.push_back(Type_Of_Range(index));
    }
  }
  return result;
}

Element Designated_View(Element access_view) {
  const Element ground = Ground_Definition(access_view);
  return View_Of_Definition(Asis::Child(ground, Role::ACCESS_TARGET));
}

// Ground_Definition cannot be used here, because it would skip the subtype indications that hold
// the index constraints. For subtype Line is String (1 .. 80), dimension 1 gives 1 .. 80 and
// dimension 2 gives Nil.
Element Index_Range(Element array_view, int dimension) {
  for (int i = 0; i < Max_Steps && !array_view.Is_Nil(); ++i) {
    Element definition = Definition_Of_View(array_view);
    if (Kind(definition) == K::A_SUBTYPE_INDICATION) {
      const Element constraint = Asis::Child(definition, Role::CONSTRAINT);
      // The nearest index constraint settles the answer, even when the dimension is out of range;
      // only an indication without one passes the search on to its subtype mark.
      if (Kind(constraint) == K::AN_INDEX_CONSTRAINT) {
        const auto ranges = Asis::Children(constraint);
        return dimension >= 1 && dimension <= static_cast<int>(ranges.size())
                   ? ranges[static_cast<std::size_t>(dimension - 1)]
                   : Asis::Nil_Element;
      }
      array_view = View_Of_Definition(definition);
      continue;
    }
    if (Kind(definition) == K::A_DERIVED_TYPE_DEFINITION) {
      array_view = View_Of_Definition(Asis::Child(definition, Role::PARENT_SUBTYPE));
      continue;
    }
    if (Kind(definition) == K::A_CONSTRAINED_ARRAY_DEFINITION) {
      const auto ranges = Asis::Children(definition, Role::DISCRETE_SUBTYPE);
      return dimension >= 1 && dimension <= static_cast<int>(ranges.size())
                 ? ranges[static_cast<std::size_t>(dimension - 1)]
                 : Asis::Nil_Element;
    }
    // An unconstrained array definition ends here, as does a view that is not an array.
    return Asis::Nil_Element;
  }
  return Asis::Nil_Element;
}

Element Last_Constraint(Element view) {
  for (int i = 0; i < Max_Steps && !view.Is_Nil(); ++i) {
    // First_Subtype is left out on purpose of the walk: it would jump over the subtype indications
    // whose constraints are wanted.
    view = Full_View(view);
    Element definition = Definition_Of_View(view);
    switch (Kind(definition)) {
      case K::A_SUBTYPE_INDICATION: {
        const Element constraint = Asis::Child(definition, Role::CONSTRAINT);
        // The outermost constraint is found first and wins. It may be of any kind, an index or
        // discriminant constraint as well as a range, so callers must check which they got.
        if (!constraint.Is_Nil()) return constraint;
        view = View_Of_Definition(definition);
        // Inside the switch, continue goes to the next round of the enclosing for loop with the
        // new view.
        continue;
      }
      case K::A_DERIVED_TYPE_DEFINITION: {
        const Element parent = Asis::Child(definition, Role::PARENT_SUBTYPE);
        // In type T is new Integer range 1 .. 5, the constraint belongs to the parent indication,
        // so it is read there before climbing to Integer.
        const Element constraint = Asis::Child(parent, Role::CONSTRAINT);
        if (!constraint.Is_Nil()) return constraint;
        view = View_Of_Definition(parent);
        continue;
      }
      case K::A_SIGNED_INTEGER_TYPE_DEFINITION:
      case K::A_FLOATING_POINT_DEFINITION:
      case K::AN_ORDINARY_FIXED_POINT_DEFINITION:
      case K::A_DECIMAL_FIXED_POINT_DEFINITION:
        // The type's own range is the last resort. A floating point type declared with digits
        // alone has none, which gives Nil.
        return Asis::Child(definition, Role::RANGE_CONSTRAINT);
      default:
        return Asis::Nil_Element;
    }
  }
  return Asis::Nil_Element;
}

// A derived enumeration type yields the specifications of the type it comes from, since the ground
// definition holds them.
std::vector<Element> Enumeration_Literals(Element view) {
  const Element ground = Ground_Definition(view);
  if (Kind(ground) != K::AN_ENUMERATION_TYPE_DEFINITION) return {};
  return Asis::Children(ground, Role::ENUMERATION_LITERAL);
}

// Counts from zero in declaration order: in (Red, Green, Blue), Green has position 1.
// Representation clauses play no part, as Ada keeps position numbers apart from internal codes. An
// element that is not among the literals gives nullopt.
std::optional<int> Position_Of(Element literal_specification) {
  const Element definition = Asis::Enclosing_Element(literal_specification);
  int position = 0;
  for (Element literal : Asis::Children(definition, Role::ENUMERATION_LITERAL)) {
    if (literal == literal_specification) return position;
    ++position;
  }
  return std::nullopt;
}

}  // namespace Type_Views
