/*
 * Works out which subprograms belong together through tagged type derivation, so that an operation
 * can be treated along with those it overrides and those that override it. Profiles are flattened
 * into lists of positions, and two operations are compared position by position. Other_Members
 * starts from the controlling types of a subprogram, looks upward through inherited operations and
 * downward through the regions of derived types, and collects each match once. Type_Conformant
 * uses the same position lists with a stricter test, and Primitive_Operations answers the reverse
 * question, from a type to its operations. Types that cannot be resolved count as no match instead
 * of ending the search.
 */
#include "repairs/renaming/primitive_families.h"

#include <string>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/traverse_element.h"
#include "asis/types/implicit_declarations.h"
#include "asis/types/type_views.h"
#include "semantics/decls.h"
#include "support/string_utilities.h"

namespace Primitive_Families {
namespace {

namespace CU = Asis_Compilation_Units;
using K = Asis::Declaration_Kinds;

// Accepts specifications only. Bodies, renamings and generic subprograms are left out, so callers
// that want bodies as well must ask Is_Body_Without_Specification too.
bool Is_Subprogram(Element D) {
  switch (Asis_Declarations::Kind(D)) {
    case K::A_PROCEDURE_DECLARATION: case K::A_FUNCTION_DECLARATION:
    case K::AN_ABSTRACT_PROCEDURE_DECLARATION: case K::AN_ABSTRACT_FUNCTION_DECLARATION:
      return true;
    default:
      return false;
  }
}

// Decides whether Profile adds a result position. Bodies are included because Operations_Of_Region
// also delivers bodies without a specification.
bool Is_Function(Element D) {
  const K kind = Asis_Declarations::Kind(D);
  return kind == K::A_FUNCTION_DECLARATION || kind == K::AN_ABSTRACT_FUNCTION_DECLARATION ||
         kind == K::A_FUNCTION_BODY_DECLARATION;
}

// A body that is its own declaration (no specification before it) declares
// an operation in a package body's declarative part.
bool Is_Body_Without_Specification(Element D) {
  const K kind = Asis_Declarations::Kind(D);
  if (kind != K::A_PROCEDURE_BODY_DECLARATION && kind != K::A_FUNCTION_BODY_DECLARATION) return false;
  const Element spec = Asis_Declarations::Corresponding_Declaration(D);
  // Both answers mean that nothing was declared earlier: no corresponding declaration, or the body
  // given as its own.
  return spec.Is_Nil() || Asis_Elements::Is_Identical(spec, D);
}

// Record and private definitions are tagged only when the flag says so, while extensions are
// tagged by their form, since Ada allows them for tagged parents only.
bool Is_Tagged_Definition(Element Definition) {
  using Kind = Asis::Syntax::Node_Kind;
  switch (Definition.kind()) {
    case Kind::A_RECORD_TYPE_DEFINITION:
    case Kind::A_PRIVATE_TYPE_DEFINITION:
      return Asis::Has_Flag(Definition, Asis::Syntax::HAS_TAGGED);
    case Kind::A_DERIVED_RECORD_EXTENSION_DEFINITION:
    case Kind::A_PRIVATE_EXTENSION_DEFINITION:
    case Kind::A_TAGGED_PRIVATE_TYPE_DEFINITION:
      return true;
    default:
      return false;
  }
}

// One position of a profile: the first subtype of its type, and whether it
// is the class of that type or an access parameter designating it.
struct Position {
  Element Type;
  bool Class_Wide = false;
  bool Access = false;
};

// For T'Class the prefix T is resolved and the class is kept in the flag, so T and T'Class share a
// type but still differ as positions.
Position Position_Of_Mark(Element Mark, bool Access) {
  Position p;
  p.Access = Access;
  if (Asis_Expressions::Kind(Mark) == Asis::Expression_Kinds::AN_ATTRIBUTE) {
    p.Class_Wide = true;
    Mark = Asis_Expressions::Prefix(Mark);
  }
  try {
    p.Type = Type_Views::First_Subtype(Type_Views::Subtype_Mark_View(Mark));
  } catch (const Asis::Asis_Error&) {
    // A nil type stands for a mark that could not be resolved. The comparisons treat it as a
    // mismatch, so two unresolved marks do not count as equal.
    p.Type = Asis::Nil_Element;
  }
  return p;
}

// The positions of a subprogram's profile: one per parameter name, then the
// result.
std::vector<Position> Profile(Element D) {
  std::vector<Position> positions;
  for (const Element parameter : Asis_Declarations::Parameters(D)) {
    const Element definition = Asis_Declarations::Object_Declaration_Definition(parameter);
    const bool access = definition.kind() == Asis::Syntax::Node_Kind::AN_ACCESS_DEFINITION;
    const Position p = Position_Of_Mark(Asis_Declarations::Type_Mark(parameter), access);
    // One entry per name makes "A, B : T" equal to "A : T; B : T". The function F (A, B : T; C :
    // access U) return V gives four positions: T, T, U with Access set, and V.
    for (std::size_t n = Asis_Declarations::Names(parameter).size(); n > 0; --n) positions.push_back(p);
  }
  if (Is_Function(D)) positions.push_back(Position_Of_Mark(Asis_Declarations::Return_Type(D), false));
  return positions;
}

// The type of a position where the operation's own type stands, as seen
// from the ancestor or descendant: both tagged, one derived from the other.
bool Same_Or_Related(Element A, Element B) {
  // Equal types pass whether tagged or not; a mere relation counts only between tagged types.
  // Derivation is tried both ways because the caller may pass ancestor and descendant in either
  // order.
  if (Type_Views::Same_Type(A, B)) return true;
  return Is_Tagged(A) && Is_Tagged(B) && (Type_Views::Is_Derived_From(A, B) || Type_Views::Is_Derived_From(B, A));
}

// Whether one operation overrides the other (in either direction): the
// same designator and profiles that agree position by position, the
// controlling positions up to the derivation between their types.
bool Overrides(Element A, Element B) {
  // Needed because the result is just one more position: procedure P (A, B : T) and function P (A
  // : T) return T both have two positions of type T and would otherwise agree.
  if (Is_Function(A) != Is_Function(B)) return false;
  if (!String_Utilities::Equal(Decls::Names_Image(A), Decls::Names_Image(B), true)) return false;
  const std::vector<Position> a = Profile(A);
  const std::vector<Position> b = Profile(B);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].Class_Wide != b[i].Class_Wide || a[i].Access != b[i].Access) return false;
    if (a[i].Type.Is_Nil() || b[i].Type.Is_Nil() || !Same_Or_Related(a[i].Type, b[i].Type)) return false;
  }
  return true;
}

// Keeps the order in which members are found and drops repeats, which arise when one operation is
// reached through several types.
void Add(std::vector<Element>& Members, Element D) {
  for (const Element m : Members) {
    if (Asis_Elements::Is_Identical(m, D)) return;
  }
  Members.push_back(D);
}

// The explicit operations declared in Region (a package's visible and
// private parts, or a declarative part) after nothing in particular.
std::vector<Element> Operations_Of_Region(Element Region) {
  std::vector<Element> items;
  const K kind = Asis_Declarations::Kind(Region);
  if (kind == K::A_PACKAGE_DECLARATION || kind == K::A_GENERIC_PACKAGE_DECLARATION) {
    // For a package specification the visible items come before the private ones. Any other
    // region, such as a package body, is searched through its direct children, so operations
    // nested deeper are not found.
    items = Asis_Declarations::Visible_Part_Declarative_Items(Region, false);
    const std::vector<Element> rest = Asis_Declarations::Private_Part_Declarative_Items(Region, false);
    items.insert(items.end(), rest.begin(), rest.end());
  } else {
    items = Asis_Elements::Child_Elements(Region);
  }
  std::vector<Element> operations;
  for (const Element item : items) {
    if (Is_Subprogram(item) || Is_Body_Without_Specification(item)) operations.push_back(item);
  }
  return operations;
}

// The profile of an overloadable declaration, with whether it has a
// result; false when it cannot be told.
bool Overloadable_Profile(Element D, std::vector<Position>& Positions, bool& Has_Result) {
  // Differs from Profile in that one unresolved type makes the whole profile unusable. The outputs
  // count only when the answer is true, as Positions may be partly filled on failure.
  Positions.clear();
  Has_Result = false;
  try {
    switch (Asis_Declarations::Kind(D)) {
      case K::AN_ENUMERATION_LITERAL_SPECIFICATION: {
        // A parameterless function of its type.
        Position p;
        // The literal Red of type Color becomes one result position of type Color, the same as a
        // function without parameters that returns Color, so the two compare as conformant.
        p.Type = Type_Views::First_Subtype(Type_Views::Type_Of_Declaration(D));
        if (p.Type.Is_Nil()) return false;
        Positions.push_back(p);
        Has_Result = true;
        return true;
      }
      case K::A_PROCEDURE_DECLARATION: case K::A_FUNCTION_DECLARATION: case K::A_PROCEDURE_BODY_DECLARATION:
      case K::A_FUNCTION_BODY_DECLARATION: case K::AN_ABSTRACT_PROCEDURE_DECLARATION:
      case K::AN_ABSTRACT_FUNCTION_DECLARATION: case K::A_PROCEDURE_RENAMING_DECLARATION:
      case K::A_FUNCTION_RENAMING_DECLARATION: case K::A_PROCEDURE_BODY_STUB: case K::A_FUNCTION_BODY_STUB:
      case K::A_GENERIC_FORMAL_PROCEDURE_DECLARATION: case K::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      case K::AN_ENTRY_DECLARATION:
        break;
      default:
        return false;
    }
    for (const Element parameter : Asis_Declarations::Parameters(D)) {
      const Element definition = Asis_Declarations::Object_Declaration_Definition(parameter);
      const bool access = definition.kind() == Asis::Syntax::Node_Kind::AN_ACCESS_DEFINITION;
      const Position p = Position_Of_Mark(Asis_Declarations::Type_Mark(parameter), access);
      if (p.Type.Is_Nil()) return false;
      for (std::size_t n = Asis_Declarations::Names(parameter).size(); n > 0; --n) Positions.push_back(p);
    }
    const Element result = Asis_Declarations::Return_Type(D);
    // The result is asked for directly instead of through Is_Function, which does not know the
    // renamings, stubs and formal functions accepted above.
    if (!result.Is_Nil()) {
      const Position p = Position_Of_Mark(result, false);
      if (p.Type.Is_Nil()) return false;
      Positions.push_back(p);
      Has_Result = true;
    }
  } catch (const Asis::Asis_Error&) {
    return false;
  }
  return true;
}

}  // namespace

bool Is_Tagged(Element Type) {
  if (Type.Is_Nil()) return false;
  // Both views are examined because a type declared simply as private may be tagged only in its
  // full view. An incomplete tagged type is recognised by its kind, before its definition is asked
  // for.
  for (const Element view : {Type, Type_Views::Full_View(Type)}) {
    if (view.Is_Nil()) continue;
    if (Asis_Declarations::Kind(view) == K::AN_INCOMPLETE_TAGGED_TYPE_DECLARATION) return true;
    if (Is_Tagged_Definition(Asis_Declarations::Type_Declaration_Definition(view))) return true;
  }
  return false;
}

// Compares types strictly, without the allowance for derivation that Overrides makes, and does not
// look at the names, which callers must compare themselves if they matter. A profile that cannot
// be told conforms to nothing.
bool Type_Conformant(Element A, Element B) {
  std::vector<Position> a;
  std::vector<Position> b;
  bool a_result = false;
  bool b_result = false;
  if (!Overloadable_Profile(A, a, a_result) || !Overloadable_Profile(B, b, b_result)) return false;
  // The result flag is compared as well as the length, since a function with one parameter and a
  // procedure with two have equally many positions.
  if (a_result != b_result || a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].Class_Wide != b[i].Class_Wide || a[i].Access != b[i].Access) return false;
    if (!Type_Views::Same_Type(a[i].Type, b[i].Type)) return false;
  }
  return true;
}

// A type qualifies when it is declared in the very package specification that declares the
// subprogram. Class-wide positions are skipped, while access parameters count for the type they
// designate. A subprogram declared anywhere else gets an empty list.
std::vector<Element> Primitive_Types(Element Subprogram) {
  std::vector<Element> types;
  if (!Is_Subprogram(Subprogram)) return types;
  const Element region = Asis_Elements::Enclosing_Element(Subprogram);
  const K region_kind = Asis_Declarations::Kind(region);
  if (region_kind != K::A_PACKAGE_DECLARATION && region_kind != K::A_GENERIC_PACKAGE_DECLARATION) return types;
  for (const Position& p : Profile(Subprogram)) {
    if (p.Class_Wide || p.Type.Is_Nil()) continue;
    if (!Asis_Elements::Is_Identical(Asis_Elements::Enclosing_Element(p.Type), region)) continue;
    Add(types, p.Type);
  }
  return types;
}

// An empty list here also leaves Other_Members empty, so untagged operations have no family.
std::vector<Element> Controlling_Types(Element Subprogram) {
  std::vector<Element> types;
  for (const Element type : Primitive_Types(Subprogram)) {
    if (Is_Tagged(type)) types.push_back(type);
  }
  return types;
}

std::vector<Element> Other_Members(Element Subprogram) {
  std::vector<Element> members;
  for (const Element type : Controlling_Types(Subprogram)) {
    // Upward: the operations of the ancestors that the type inherits and
    // that Subprogram overrides.
    for (const Element inherited : Implicit_Declarations::Inherited_Subprograms(type)) {
      // The inherited operation is implicit, so it is traced back to the declaration it comes
      // from. One that leads back to Subprogram itself is no other member.
      const Element from = Implicit_Declarations::Inherited_From(inherited);
      if (from.Is_Nil() || Asis_Elements::Is_Identical(from, Subprogram)) continue;
      if (Overrides(Subprogram, from)) Add(members, from);
    }
    // Downward: the operations of the types derived from it that override
    // Subprogram.
    for (const Element d : Derived_Types(type)) {
      // An override is looked for where the derived type is declared, which may be a body or
      // another declarative part as well as a package.
      for (const Element operation : Operations_Of_Region(Asis_Elements::Enclosing_Element(d))) {
        if (Asis_Elements::Is_Identical(operation, Subprogram)) continue;
        try {
          if (Overrides(operation, Subprogram)) Add(members, operation);
        } catch (const Asis::Asis_Error&) {
        }
      }
    }
  }
  return members;
}

std::vector<Element> Derived_Types(Element Type) {
  std::vector<Element> derived;
  const CU::Compilation_Unit unit = CU::Enclosing_Compilation_Unit(Type);
  std::vector<CU::Compilation_Unit> units = CU::Dependents(unit);
  // The type's own unit is added to its dependents so that types derived next to Type are found
  // too.
  units.push_back(unit);
  for (const CU::Compilation_Unit& u : units) {
    Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
    Asis::Traverse_Element(
        CU::Unit_Declaration(u), control, derived,
        [&](Element E, Asis::Traverse_Control&, std::vector<Element>& Found) {
          const K kind = Asis_Declarations::Kind(E);
          if (kind != K::A_FULL_TYPE_DECLARATION && kind != K::A_PRIVATE_TYPE_DECLARATION) return;
          try {
            // A private extension and its full view are one type.
            if (Type_Views::Is_Derived_From(E, Type) &&
                (kind == K::A_PRIVATE_TYPE_DECLARATION || !Decls::Is_Private_Declaration(E) ||
                 Decls::Corresponding_Type_Declaration(E).Is_Nil())) {
              Add(Found, E);
            }
          } catch (const Asis::Asis_Error&) {
          }
        },
        [](Element, Asis::Traverse_Control&, std::vector<Element>&) {});
  }
  return derived;
}

std::vector<Element> Primitive_Operations(Element Type) {
  std::vector<Element> operations;
  // Only these kinds of type declaration are looked up; a subtype, for instance, gives an empty
  // list.
  switch (Asis_Declarations::Kind(Type)) {
    case K::A_FULL_TYPE_DECLARATION: case K::A_PRIVATE_TYPE_DECLARATION: case K::A_TASK_TYPE_DECLARATION:
    case K::A_PROTECTED_TYPE_DECLARATION: case K::AN_INCOMPLETE_TYPE_DECLARATION:
    case K::AN_INCOMPLETE_TAGGED_TYPE_DECLARATION:
      break;
    default:
      return operations;
  }
  const Element region = Asis_Elements::Enclosing_Element(Type);
  const K region_kind = Asis_Declarations::Kind(region);
  if (region_kind != K::A_PACKAGE_DECLARATION && region_kind != K::A_GENERIC_PACKAGE_DECLARATION) return operations;
  for (const Element operation : Operations_Of_Region(region)) {
    // Operations_Of_Region may also deliver bodies without a specification, which are not counted
    // as primitive here.
    if (!Is_Subprogram(operation)) continue;
    try {
      for (const Position& p : Profile(operation)) {
        // One matching position is enough, in a parameter or the result, and the loop then leaves
        // the profile. Same_Type is used instead of element identity, so the test does not depend
        // on which declaration of the type was passed in.
        if (p.Class_Wide || p.Type.Is_Nil() || !Type_Views::Same_Type(p.Type, Type)) continue;
        Add(operations, operation);
        break;
      }
    } catch (const Asis::Asis_Error&) {
    }
  }
  return operations;
}

}  // namespace Primitive_Families
