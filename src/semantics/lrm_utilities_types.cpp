// Type classification and the type of an element.
#include <array>
#include <memory>
#include <string>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_expressions.h"
#include "asis/asis_representation_clauses.h"
#include "asis/asis_statements.h"
#include "asis/asis_type_definitions.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/types/type_queries.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "program_model/compiled_constructs.h"
#include "program_model/names_and_expressions.h"
#include "program_model/statement_names.h"
#include "configuration/analysis_switches.h"
#include "semantics/constraint_utilities.h"
#include "semantics/expression_utilities.h"
#include "semantics/decls.h"
#include "semantics/misc_utilities.h"
#include "semantics/lrm_utilities.h"
#include "support/string_utilities.h"

namespace Lrm_Utilities {

using Asis::Element_Kinds;
using DK = Asis::Declaration_Kinds;
using TK = Asis::Type_Definition_Kinds;

namespace {

bool Is_Type_Definition(Element E) { return Asis_Elements::Element_Kind(E) == Element_Kinds::A_TYPE_DEFINITION; }

// The defining name of an enumeration literal (the tree lists the literal
// specifications).
Element Literal_Name(Element Literal) {
  // Accepts a literal given as its specification or directly as its name. A specification holds
  // one name, so the first is taken.
  if (Asis_Elements::Element_Kind(Literal) == Element_Kinds::A_DECLARATION) {
    return Asis_Declarations::Names(Literal).front();
  }
  return Literal;
}

// One literal that starts with an apostrophe makes the whole type a character type, so ('A', 'B',
// None) is one. This is tested before Boolean.
Type_Class Classify_Enumeration(Element T) {
  try {
    for (const Element& literal : Asis_Type_Definitions::Enumeration_Literal_Names(T)) {
      const std::string text = Name_Text(Literal_Name(literal));
      if (!text.empty() && text.front() == '\'') return Type_Class::A_CHARACTER_TYPE;
    }
  } catch (...) {
    // A literal that cannot be examined counts as no character literal.
  }
  const Element declaration = Decls::Enclosing_Declaration(T);
  // The name alone does not decide: a user's own enumeration called Boolean is not predefined and
  // stays an ordinary enumeration. The comparison is exact and in upper case.
  if (Asis_Type_Definitions::Is_Predefined(T) &&
      Decls::Names_Image(declaration) == "BOOLEAN") {
    return Type_Class::A_BOOLEAN_TYPE;
  }
  return Type_Class::AN_ENUMERATION;
}

// A string is an unconstrained array with one index and a character component. Such an array over
// Positive range <> counts as a string, the same with two indexes as an unconstrained array, and
// one with fixed bounds as a plain array.
Type_Class Classify_Array(Element T) {
  try {
    // The component is reduced to its ground type first, so a subtype of Character still makes a
    // string.
    const Type_Class component = Classify_Type(
        Constraint_Utilities::Ground_Type(Asis_Type_Definitions::Component_Subtype_Indication(T)));
    if (Asis_Type_Definitions::Is_Constrained_Array(T)) return Type_Class::AN_ARRAY_TYPE;
    if (component == Type_Class::A_CHARACTER_TYPE && Asis_Type_Definitions::Index_Subtype_Definitions(T).size() == 1) {
      return Type_Class::A_STRING_TYPE;
    }
    return Type_Class::AN_UNCONSTRAINED_ARRAY_TYPE;
  } catch (...) {
    // If the component or the indexes cannot be examined, the type is still known to be an array,
    // and the general class is given.
    return Type_Class::AN_ARRAY_TYPE;
  }
}

}  // namespace

// Classifies T as it is written: a derived or private type gets its own class, not that of the
// type behind it. Callers that want the underlying class pass a ground type, as Classify_Array
// does for the component.
Type_Class Classify_Type(Element T) {
  if (T.Is_Nil()) return Type_Class::NONE_OF_ABOVE;
  // This test comes before the switch because a subtype's definition can be a subtype indication
  // in the tree, which is not a type definition the switch could sort.
  if (Constraint_Utilities::Is_Subtype_Definition(T)) return Type_Class::A_SUBTYPE;
  switch (Asis_Type_Definitions::Kind(T)) {
    case TK::A_SUBTYPE_DEFINITION:
    case TK::A_GENERIC_DISCRETE_SUBTYPE_DEFINITION:
    case TK::A_GENERIC_INTEGER_SUBTYPE_DEFINITION:
      return Type_Class::A_SUBTYPE;
    case TK::AN_ENUMERATION_TYPE_DEFINITION:
      return Classify_Enumeration(T);
    case TK::AN_INTEGER_TYPE_DEFINITION:
    case TK::A_UNIVERSAL_INTEGER_DEFINITION:
      return Type_Class::AN_INTEGER_TYPE;
    case TK::A_MODULAR_TYPE_DEFINITION:
    case TK::A_GENERIC_MODULAR_SUBTYPE_DEFINITION:
      return Type_Class::A_MODULAR_TYPE;
    case TK::A_FLOAT_TYPE_DEFINITION:
    case TK::A_UNIVERSAL_REAL_DEFINITION:
    case TK::A_GENERIC_FLOAT_SUBTYPE_DEFINITION:
      return Type_Class::A_FLOAT_TYPE;
    case TK::A_FIXED_TYPE_DEFINITION:
    case TK::A_UNIVERSAL_FIXED_DEFINITION:
    case TK::A_GENERIC_FIXED_SUBTYPE_DEFINITION:
      return Type_Class::A_FIXED_TYPE;
    case TK::A_DECIMAL_FIXED_TYPE_DEFINITION:
    case TK::A_GENERIC_DECIMAL_FIXED_SUBTYPE_DEFINITION:
      return Type_Class::A_DECIMAL_FIXED_TYPE;
    case TK::AN_ARRAY_TYPE_DEFINITION:
      return Classify_Array(T);
    // A formal array is not examined for bounds or component type, so it is not reported as a
    // string or as unconstrained.
    case TK::A_GENERIC_ARRAY_TYPE_DEFINITION:
      return Type_Class::AN_ARRAY_TYPE;
    case TK::A_RECORD_TYPE_DEFINITION:
      return Constraint_Utilities::Is_Discriminated_Record(T) ? Type_Class::A_DISCRIMINANT_RECORD_TYPE
                                                               : Type_Class::A_RECORD_TYPE;
    case TK::AN_ACCESS_TYPE_DEFINITION:
    case TK::A_GENERIC_ACCESS_TYPE_DEFINITION:
      return Type_Class::AN_ACCESS_TYPE;
    case TK::A_DERIVED_TYPE_DEFINITION:
    case TK::A_GENERIC_DERIVED_TYPE_DEFINITION:
      return Type_Class::A_DERIVED_TYPE;
    case TK::A_DERIVED_WITH_PRIVATE_TYPE_DEFINITION:
    case TK::A_DERIVED_WITH_RECORD_TYPE_DEFINITION:
    case TK::A_GENERIC_DERIVED_WITH_PRIVATE_TYPE_DEFINITION:
      return Type_Class::AN_EXTENSION_TYPE;
    case TK::A_TASK_TYPE_DEFINITION:
      return Type_Class::A_TASK_TYPE;
    case TK::A_PROTECTED_TYPE_DEFINITION:
      return Type_Class::A_PROTECTED_TYPE;
    case TK::A_PRIVATE_TYPE_DEFINITION:
    case TK::A_GENERIC_PRIVATE_TYPE_DEFINITION:
      return Type_Class::A_PRIVATE_TYPE;
    case TK::A_LIMITED_PRIVATE_TYPE_DEFINITION:
    case TK::A_GENERIC_LIMITED_PRIVATE_TYPE_DEFINITION:
      return Type_Class::A_LIMITED_PRIVATE_TYPE;
    // These kinds have no class of their own. They are listed instead of using a default, so that
    // a compiler can warn when a new kind is not handled.
    case TK::AN_INTERFACE_TYPE_DEFINITION:
    case TK::A_UNIVERSAL_ACCESS_DEFINITION:
    case TK::NOT_A_TYPE_DEFINITION:
      break;
  }
  return Type_Class::NONE_OF_ABOVE;
}

std::string Type_Class_Image(Type_Class C) {
  // The class value is the index, so the order here has to match the order of the Type_Class
  // enumerators. A class added or moved there needs the same change in this table.
  static constexpr std::array<const char*, 22> kImages = {
      "Integer",  "Modular",   "Float",     "Fixed",     "Decimal Fixed", "Enumeration", "Boolean", "Character",
      "String",   "Record",    "Disc Rec",  "Array",     "Unc Array",     "Access",      "Derived", "Extension",
      "Task",     "Protected", "Private",   "L Private", "Subtype",       "NONE"};
  return kImages[static_cast<std::size_t>(C)];
}

Element Ground_Type_Of(Element E) { return Constraint_Utilities::Ground_Type(E); }

// A type without discriminants gives true, since there is none that lacks a default.
bool All_Discriminants_Defaulted(Element T) {
  for (const Element& discriminant : Asis_Type_Definitions::Discriminants(T)) {
    if (!Asis_Declarations::Is_Initialized(discriminant)) return false;
  }
  return true;
}

// E may be any element that has a type, since Type_Declaration_Of finds it first. The ground type
// is then tested, so a subtype of Integer is numeric. Universal types and generic formal types are
// not in the list and give false.
bool Is_Numeric_Type(Element E) {
  switch (Asis_Type_Definitions::Kind(Constraint_Utilities::Ground_Type(Type_Declaration_Of(E)))) {
    case TK::AN_INTEGER_TYPE_DEFINITION:
    case TK::A_MODULAR_TYPE_DEFINITION:
    case TK::A_FLOAT_TYPE_DEFINITION:
    case TK::A_FIXED_TYPE_DEFINITION:
    case TK::A_DECIMAL_FIXED_TYPE_DEFINITION:
      return true;
    default:
      return false;
  }
}

namespace {

// The full view of a private or limited private type definition; Nil_Element
// when there is none.
Element Full_View(Element T) {
  // The path goes from the definition up to its declaration, across to the corresponding
  // declaration, and back down to that one's definition. The result can be T again, so callers
  // compare the two before they go on with it.
  const Element full = Decls::Corresponding_Type_Declaration(Decls::Enclosing_Declaration(T));
  if (full.Is_Nil()) return Asis::Nil_Element;
  return Type_Declaration_Of(full);
}

bool Is_Private_Kind(TK Kind) {
  return Kind == TK::A_PRIVATE_TYPE_DEFINITION || Kind == TK::A_LIMITED_PRIVATE_TYPE_DEFINITION;
}

bool Is_Subtype_Indication(Element E) {
  return Asis_Elements::Element_Kind(E) == Element_Kinds::A_SUBTYPE_INDICATION;
}

// Kinds that are generic formal type definitions.
bool Is_Generic_Formal_Kind(TK Kind) {
  // The test relies on the order of the enumeration: the kinds of formal types have to stay
  // together between these two ends.
  return Kind >= TK::A_GENERIC_DISCRETE_SUBTYPE_DEFINITION && Kind <= TK::A_GENERIC_DERIVED_WITH_PRIVATE_TYPE_DEFINITION;
}

// The components of a record definition and of all its variants.
template <typename Visit>
bool Any_Component(Element Record, Visit Check) {
  std::vector<Element> pending = Asis_Type_Definitions::Record_Components(Record, false);
  // The list grows while it is walked, so the size is read anew on each turn and an index is used;
  // iterators would not survive push_back. With components A and a variant part holding B and C, B
  // and C are appended and visited after it. Nested variant parts are opened the same way.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    // This is a copy because push_back may move the list's storage while the variant part is still
    // in use.
    const Element c = pending[i];
    if (Asis_Elements::Element_Kind(c) == Element_Kinds::A_VARIANT_PART) {
      for (const Element& variant : Asis_Type_Definitions::Variants(c, false)) {
        for (const Element& inner : Asis_Type_Definitions::Record_Components(variant, false)) pending.push_back(inner);
      }
    } else if (Asis_Declarations::Kind(c) == DK::A_COMPONENT_DECLARATION && Check(c)) {
      return true;
    }
  }
  return false;
}

Element Component_Type(Element Component) {
  return Type_Declaration_Of(Asis_Declarations::Object_Declaration_Definition(Component));
}

}  // namespace

// Looks through subtypes, derived types and private types until none is left. For a subtype of T,
// where T is derived from a private type completed by a record, the steps are T, the parent
// subtype, the private type and then the record.
Element Full_Ground_Type(Element E) {
  for (int step = 0; step < 10000; ++step) {
    if (E.Is_Nil()) return E;
    if (Is_Subtype_Indication(E) || Constraint_Utilities::Is_Subtype_Definition(E)) {
      E = Type_Declaration_Of(
          Ada_Program::Definition_Of(Constraint_Utilities::Type_Mark_Of(E), true));
    } else if (!Is_Type_Definition(E)) {
      throw Asis::Asis_Inappropriate_Element("Lrm_Utilities.Full_Ground_Type");
    } else if (Asis_Type_Definitions::Kind(E) == TK::A_DERIVED_TYPE_DEFINITION) {
      // The parent is written as a subtype, so the next turn resolves it through the first branch.
      E = Asis_Type_Definitions::Parent_Subtype(E);
    } else if (Is_Private_Kind(Asis_Type_Definitions::Kind(E))) {
      const Element full = Full_View(E);
      // A private type without a full view is as far as the search can go. The identity test ends
      // it when the full view is the same definition, which would otherwise repeat until the
      // limit.
      if (full.Is_Nil() || Asis_Elements::Is_Identical(full, E)) return E;
      E = full;
    } else {
      return E;
    }
  }
  // A chain that does not settle within the limit has no ground type.
  return Asis::Nil_Element;
}

// Tells whether an object of type T has a value when its declaration gives none. The question is
// passed down to components, ground types and full views until a kind with a fixed answer is
// reached. Elements that are no type give false.
bool Has_Default_Initial_Value(Element T) {
  if (Constraint_Utilities::Is_Subtype_Definition(T)) return Has_Default_Initial_Value(Constraint_Utilities::Ground_Type(T));
  if (!Is_Type_Definition(T)) {
    if (Is_Subtype_Indication(T)) return Has_Default_Initial_Value(Type_Declaration_Of(T));
    return false;
  }
  const TK kind = Asis_Type_Definitions::Kind(T);
  // What a generic formal type will stand for is not known inside the generic, so no default is
  // assumed.
  if (Is_Generic_Formal_Kind(kind)) return false;
  switch (kind) {
    // Access objects start as null in Ada. Tasks, protected objects and interfaces are also
    // counted as needing no initial value.
    case TK::AN_ACCESS_TYPE_DEFINITION:
    case TK::A_UNIVERSAL_ACCESS_DEFINITION:
    case TK::A_TASK_TYPE_DEFINITION:
    case TK::A_PROTECTED_TYPE_DEFINITION:
    case TK::AN_INTERFACE_TYPE_DEFINITION:
      return true;
    case TK::AN_ARRAY_TYPE_DEFINITION:
      // An array is as good as its component type: an array of access values gives true, an array
      // of Integer false.
      return Has_Default_Initial_Value(Type_Declaration_Of(Asis_Type_Definitions::Component_Subtype_Indication(T)));
    case TK::A_RECORD_TYPE_DEFINITION:
    case TK::A_DERIVED_WITH_RECORD_TYPE_DEFINITION:
      // The search is for a component that has neither an initial value nor a type with a default;
      // finding one makes the result false. A record with A : Integer := 0 and an access component
      // gives true, and adding B : Integer turns it to false. A record without components gives
      // true.
      return !Any_Component(T, [](Element c) {
        return !Asis_Declarations::Is_Initialized(c) &&
               !Has_Default_Initial_Value(Asis_Declarations::Object_Declaration_Definition(c));
      });
    case TK::A_DERIVED_TYPE_DEFINITION:
      return Has_Default_Initial_Value(Constraint_Utilities::Ground_Type(T));
    case TK::A_PRIVATE_TYPE_DEFINITION:
    case TK::A_LIMITED_PRIVATE_TYPE_DEFINITION: {
      const Element full = Full_View(T);
      // Without a full view nothing is known, and the answer is false. The identity test keeps a
      // type that is its own full view from recursing without end.
      return !full.Is_Nil() && !Asis_Elements::Is_Identical(full, T) && Has_Default_Initial_Value(full);
    }
    case TK::A_SUBTYPE_DEFINITION:
      return Has_Default_Initial_Value(Constraint_Utilities::Ground_Type(T));
    default:
      return false;
  }
}

// One task or protected part anywhere inside is enough for true. Nil gives false, but an element
// that is neither a type nor a subtype raises the exception, unlike in Has_Default_Initial_Value.
bool Contains_Task_Or_Protected(Element T) {
  if (T.Is_Nil() || Asis_Elements::Element_Kind(T) == Element_Kinds::NOT_AN_ELEMENT) return false;
  if (Constraint_Utilities::Is_Subtype_Definition(T)) return Contains_Task_Or_Protected(Constraint_Utilities::Ground_Type(T));
  if (Is_Subtype_Indication(T)) return Contains_Task_Or_Protected(Type_Declaration_Of(T));
  if (!Is_Type_Definition(T)) throw Asis::Asis_Inappropriate_Element("Lrm_Utilities.Contains_Task_Or_Protected");
  switch (Asis_Type_Definitions::Kind(T)) {
    case TK::A_TASK_TYPE_DEFINITION:
    case TK::A_PROTECTED_TYPE_DEFINITION:
      return true;
    case TK::AN_ARRAY_TYPE_DEFINITION:
      return Contains_Task_Or_Protected(Type_Declaration_Of(Asis_Type_Definitions::Component_Subtype_Indication(T)));
    case TK::A_RECORD_TYPE_DEFINITION:
    case TK::A_DERIVED_WITH_RECORD_TYPE_DEFINITION:
      // The components' own types are searched in turn, so a task inside a record inside an array
      // is found.
      return Any_Component(T, [](Element c) { return Contains_Task_Or_Protected(Component_Type(c)); });
    case TK::A_DERIVED_TYPE_DEFINITION:
    case TK::A_SUBTYPE_DEFINITION:
      return Contains_Task_Or_Protected(Constraint_Utilities::Ground_Type(T));
    case TK::A_PRIVATE_TYPE_DEFINITION:
    case TK::A_LIMITED_PRIVATE_TYPE_DEFINITION: {
      const Element full = Full_View(T);
      // The same guard against a type that is its own full view as in Has_Default_Initial_Value.
      return !full.Is_Nil() && !Asis_Elements::Is_Identical(full, T) && Contains_Task_Or_Protected(full);
    }
    default:
      return false;
  }
}

bool Is_Controlled_Type(Element T) {
  // Controlled is a private type: its ground type is its private view's
  // definition, whose declaration is the one named.
  const Element ground = Constraint_Utilities::Ground_Type(T);
  const Element declaration = Decls::Enclosing_Declaration(ground);
  if (declaration.Is_Nil()) return false;
  // The simple name is compared first, which spares most types the building of an expanded name.
  // The unit has to match as well, so a type called Controlled in another package does not count.
  return String_Utilities::Equal(Decls::Names_Image(declaration), "Controlled", true) &&
         String_Utilities::Equal(
             Expanded_Name(Asis_Compilation_Units::Unit_Declaration(Asis_Compilation_Units::Enclosing_Compilation_Unit(
                               declaration)),
                           true, false, false),
             "Ada.Finalization", true);
}

// Looks for a controlled type in T itself or in its parts. An array is judged by its component
// type, and a record needs one component that qualifies.
bool Needs_Finalization(Element T) {
  if (Constraint_Utilities::Is_Subtype_Definition(T)) return Is_Controlled_Type(T);
  if (Is_Subtype_Indication(T)) return Needs_Finalization(Type_Declaration_Of(T));
  switch (Asis_Type_Definitions::Kind(T)) {
    case TK::AN_ARRAY_TYPE_DEFINITION:
      return Needs_Finalization(Type_Declaration_Of(Asis_Type_Definitions::Component_Subtype_Indication(T)));
    case TK::A_RECORD_TYPE_DEFINITION:
      return Any_Component(T, [](Element c) { return Needs_Finalization(Component_Type(c)); });
    case TK::A_DERIVED_WITH_RECORD_TYPE_DEFINITION:
      // An extension qualifies in two ways: by its ground type, or through a component it adds.
      return Is_Controlled_Type(T) ||
             Any_Component(T, [](Element c) { return Needs_Finalization(Component_Type(c)); });
    case TK::A_PRIVATE_TYPE_DEFINITION:
    case TK::A_LIMITED_PRIVATE_TYPE_DEFINITION: {
      const Element full = Full_View(T);
      return !full.Is_Nil() && !Asis_Elements::Is_Identical(full, T) && Needs_Finalization(full);
    }
    default:
      // Derived types and the remaining kinds are judged by their ground type alone. The nil test
      // stands first so that Is_Controlled_Type is not asked about nothing.
      return !T.Is_Nil() && Is_Controlled_Type(T);
  }
}

// True for the array in V : array (1 .. 3) of Integer, where the nearest declaration is the
// object's. An array in a type declaration gives false because that declaration is the type's own.
bool Is_Anonymous_Array_Object_Type(Element T) {
  if (Asis_Type_Definitions::Kind(T) != TK::AN_ARRAY_TYPE_DEFINITION) return false;
  const DK kind = Asis_Declarations::Kind(Decls::Enclosing_Declaration(T));
  return kind == DK::A_VARIABLE_DECLARATION || kind == DK::A_CONSTANT_DECLARATION;
}

std::vector<Element> Representation_Clauses_Of(Element Type_Declaration, Asis::Representation_Clause_Kinds Kind) {
  std::vector<Element> items = Misc_Utilities::Enclosing_Sequence(Type_Declaration, false);
  const Element parent = Asis_Elements::Enclosing_Element(Type_Declaration);
  const DK parent_kind = Asis_Declarations::Kind(parent);
  // A type in the visible part of a package may have its clause in the private part, so those
  // items are searched too.
  if (parent_kind == DK::A_PACKAGE_DECLARATION || parent_kind == DK::A_GENERIC_PACKAGE_DECLARATION) {
    for (const Element& e : Asis_Declarations::Private_Part_Declarative_Items(parent, false)) items.push_back(e);
  }
  std::vector<Element> result;
  for (const Element& item : items) {
    if (Asis_Elements::Element_Kind(item) != Element_Kinds::A_REPRESENTATION_CLAUSE) continue;
    if (Asis_Representation_Clauses::Kind(item) != Kind) continue;
    // The lists hold the clauses of other types as well; this keeps those that belong to the
    // declaration asked about.
    if (Asis_Elements::Is_Identical(Compiled_Constructs::Associated_Type_Of(item), Type_Declaration)) {
      result.push_back(item);
    }
  }
  return result;
}

// The clause looked for depends on the type: enumeration and record types have a kind of clause of
// their own, a derived type is answered through its ground type, and the rest are tested for an
// attribute clause.
bool Has_Representation_Clause(Element T) {
  using RK = Asis::Representation_Clause_Kinds;
  switch (Asis_Type_Definitions::Kind(T)) {
    case TK::AN_ENUMERATION_TYPE_DEFINITION:
      return !Representation_Clauses_Of(Decls::Enclosing_Declaration(T), RK::AN_ENUMERATION_REPRESENTATION_CLAUSE).empty();
    case TK::A_RECORD_TYPE_DEFINITION:
      return !Representation_Clauses_Of(Decls::Enclosing_Declaration(T), RK::A_RECORD_REPRESENTATION_CLAUSE).empty();
    case TK::A_DERIVED_TYPE_DEFINITION:
      return Has_Representation_Clause(Asis_Type_Definitions::Ground_Type(T));
    default:
      return !Representation_Clauses_Of(Decls::Enclosing_Declaration(T), RK::AN_ATTRIBUTE_CLAUSE).empty();
  }
}

// ---------------------------------------------------------------------------
// Predefined type definitions

namespace {

// One slot for one predefined type, filled on first use. Name is the text it is looked up by.
// Definition and Tree are set together and cleared together.
struct Predefined_Cache {
  const char* Name;
  Element Definition;
  // The tree the definition lies in, kept alive with the cache: once the
  // library that owns it is closed, the tree belongs to no unit any more and
  // the definition is forgotten rather than used.
  std::shared_ptr<Asis::Syntax::Tree> Tree;
};

void Remember(Predefined_Cache& Cache, Element Definition) {
  const Asis::Compilation_Unit unit = Asis_Compilation_Units::Enclosing_Compilation_Unit(Definition);
  // Nothing is stored unless the definition is found and belongs to a unit. The slot then stays
  // empty, and the next request looks again.
  if (Definition.Is_Nil() || unit.Is_Nil()) return;
  Cache.Definition = Definition;
  Cache.Tree = unit.data->tree;
}

// Has to run before a stored definition is used. The held tree is what still allows the definition
// to be asked for its unit; a nil unit means the library was closed.
void Check_Library(Predefined_Cache& Cache) {
  if (!Cache.Definition.Is_Nil() && Asis_Compilation_Units::Enclosing_Compilation_Unit(Cache.Definition).Is_Nil()) {
    // The definition is cleared before the tree it lies in is let go.
    Cache.Definition = Asis::Nil_Element;
    Cache.Tree.reset();
  }
}

Predefined_Cache Integer_Cache{"Standard.Integer", {}, {}};
Predefined_Cache Float_Cache{"Standard.Float", {}, {}};
Predefined_Cache Boolean_Cache{"Standard.Boolean", {}, {}};
Predefined_Cache String_Cache{"Standard.String", {}, {}};
Predefined_Cache Address_Cache{"System.Address", {}, {}};
Predefined_Cache Bit_Order_Cache{"System.Bit_Order", {}, {}};
Predefined_Cache Exception_Id_Cache{"Ada.Exceptions.Exception_Id", {}, {}};
Predefined_Cache Task_Id_Cache{"Ada.Task_Identification.Task_Id", {}, {}};

// Drops a stale entry, fills an empty slot and returns what it then holds, which is a nil element
// if nothing was found. Exceptions from the lookup reach the caller.
Element Predefined(Predefined_Cache& Cache) {
  Check_Library(Cache);
  if (Cache.Definition.Is_Nil()) {
    const Element declaration = Decls::Enclosing_Declaration(Ada_Program::Unit_File_Name(Cache.Name));
    if (!declaration.Is_Nil()) Remember(Cache, Decls::Type_Specification(declaration));
  }
  return Cache.Definition;
}

}  // namespace

Element Standard_Integer_Definition() { return Predefined(Integer_Cache); }
Element Standard_Float_Definition() { return Predefined(Float_Cache); }
Element Standard_Boolean_Definition() { return Predefined(Boolean_Cache); }
Element Standard_String_Definition() { return Predefined(String_Cache); }
Element System_Address_Definition() { return Predefined(Address_Cache); }
Element System_Bit_Order_Definition() { return Predefined(Bit_Order_Cache); }

Element Exception_Id_Definition() {
  try {
    return Predefined(Exception_Id_Cache);
  } catch (...) {
    // A failed lookup counts as no definition, so an expression that asks for this type can still
    // go on to Role_Type.
    return Asis::Nil_Element;
  }
}

// Follows the same steps as Predefined but splits the failures: exceptions from the lookup by name
// reach the caller, while an ASIS error in the steps after it gives a nil element.
Element Task_Id_Definition() {
  Check_Library(Task_Id_Cache);
  if (!Task_Id_Cache.Definition.Is_Nil()) return Task_Id_Cache.Definition;
  const Element found = Ada_Program::Unit_File_Name(Task_Id_Cache.Name);
  try {
    const Element declaration = Decls::Enclosing_Declaration(found);
    if (!declaration.Is_Nil()) Remember(Task_Id_Cache, Decls::Type_Specification(declaration));
  } catch (const Asis::Asis_Error&) {
    return Asis::Nil_Element;
  }
  return Task_Id_Cache.Definition;
}


// ---------------------------------------------------------------------------
// Type of an element

namespace {

using AK = Asis::Attribute_Kinds;
using EK = Names_And_Expressions::Expression_Kinds;

// The type definition the interface gives an expression.
Element Expression_Type(Element E) { return Asis_Expressions::Expression_Type(E); }

Element Type_Of_Expression(Element E);

Element Declaration_Type(Element D);

// The type of the range of a list of index ranges or index subtype
// definitions at position Index (the attribute argument; Nil_Element for 1).
Element Index_Type(const std::vector<Element>& Ranges, Element Index);

// The type of a discrete range standing for a loop range or an index.
Element Range_Type(Element R) {
  switch (Asis_Type_Definitions::Discrete_Range_Kind(R)) {
    case Asis::Discrete_Range_Kinds::A_SIMPLE_RANGE: {
      Element low, high;
      // Both bounds are fetched, but the low one alone settles the type.
      Constraint_Utilities::Range_Bounds_Of(R, low, high);
      return Type_Declaration_Of(low);
    }
    case Asis::Discrete_Range_Kinds::A_RANGE_ATTRIBUTE:
      // The type of the range's lower bound: that of X'First for X'Range.
      return Type_Declaration_Of(Asis_Type_Definitions::Constraint_Attribute(R));
    default:
      // What remains is a range given by a subtype, which Type_Declaration_Of resolves through its
      // mark.
      return Type_Declaration_Of(R);
  }
}

Element Index_Type(const std::vector<Element>& Ranges, Element Index) {
  try {
    // Without an argument the first index is meant, as X'First is the same as X'First (1) in Ada.
    long long n = 1;
    if (!Index.Is_Nil()) {
      n = Expression_Utilities::Static_Integer_Value(Index, Analysis_Switches::ACCEPT_USER_DEFINED_ARITHMETIC_OPERATORS);
    }
    // Ada counts indexes from 1 and the vector from 0. For X'Last (2) on two ranges, n is 2 and
    // element 1 is used, while 3 gives a nil element. The test comes before the cast, so a zero or
    // negative n cannot turn into a huge index.
    if (n < 1 || n > static_cast<long long>(Ranges.size())) return Asis::Nil_Element;
    return Range_Type(Ranges[static_cast<std::size_t>(n - 1)]);
  } catch (...) {
    // An argument whose value cannot be worked out gives no type instead of an error.
    return Asis::Nil_Element;
  }
}

bool Is_Bound_Attribute(AK Kind) {
  return Kind == AK::A_FIRST_ATTRIBUTE || Kind == AK::A_LAST_ATTRIBUTE || Kind == AK::A_RANGE_ATTRIBUTE;
}

// The type of an attribute that takes it from its prefix.
Element Prefix_Attribute_Type(Element E) {
  const Element prefix_type = Type_Declaration_Of(Ada_Program::Definition_Of(E, true));
  const Element index = Names_And_Expressions::Attribute_Argument(E);
  const AK kind = Asis_Expressions::Attribute_Designator_Kind(E);
  if (Asis_Type_Definitions::Kind(prefix_type) == TK::AN_ARRAY_TYPE_DEFINITION) {
    // Attributes of an array other than its bounds do not concern an index, so the interface's
    // answer is used.
    if (!Is_Bound_Attribute(kind)) return Expression_Type(E);
    // A constrained array has index ranges, while an unconstrained one has index subtypes.
    // Index_Type picks from both lists in the same way.
    if (Asis_Type_Definitions::Is_Constrained_Array(prefix_type)) {
      return Index_Type(Constraint_Utilities::Index_Ranges(prefix_type), index);
    }
    return Index_Type(Asis_Type_Definitions::Index_Subtype_Definitions(prefix_type), index);
  }
  if (Constraint_Utilities::Is_Subtype_Definition(prefix_type)) {
    const Element constraint = Constraint_Utilities::Constraint_Of(prefix_type);
    switch (Asis_Type_Definitions::Constraint_Kind(constraint)) {
      case Asis::Constraint_Kinds::AN_INDEX_CONSTRAINT:
        // For a subtype such as String (1 .. 10) the index ranges stand in its constraint, so the
        // type of 'First comes from 1 .. 10.
        return Index_Type(Asis_Type_Definitions::Discrete_Ranges(constraint), index);
      case Asis::Constraint_Kinds::A_RANGE_ATTRIBUTE:
        // A constraint such as range X'Range takes its type from X'Range, which is an attribute
        // again and is resolved by the same function with its own argument.
        return Prefix_Attribute_Type(Asis_Type_Definitions::Constraint_Attribute(constraint));
      default:
        return prefix_type;
    }
  }
  return prefix_type;
}

// Sorts attributes by the type of their value. Most have a fixed predefined type whatever the
// prefix is; those not listed take it from the prefix. A nil result makes Type_Of_Expression try
// the expression's place instead.
Element Attribute_Type(Element E) {
  switch (Asis_Expressions::Attribute_Designator_Kind(E)) {
    case AK::AN_ACCESS_ATTRIBUTE:
      // The type of X'Access depends on where it is used, so it is left to Role_Type.
      return Asis::Nil_Element;
    case AK::AN_AFT_ATTRIBUTE:
    case AK::AN_ALIGNMENT_ATTRIBUTE:
    case AK::A_COMPONENT_SIZE_ATTRIBUTE:
    case AK::A_COUNT_ATTRIBUTE:
    case AK::A_DIGITS_ATTRIBUTE:
    case AK::AN_EXPONENT_ATTRIBUTE:
    case AK::AN_EMAX_ATTRIBUTE:
    case AK::A_SAFE_EMAX_ATTRIBUTE:
    case AK::A_MACHINE_EMAX_ATTRIBUTE:
    case AK::A_MACHINE_EMIN_ATTRIBUTE:
    case AK::A_MACHINE_MANTISSA_ATTRIBUTE:
    case AK::A_MACHINE_RADIX_ATTRIBUTE:
    case AK::A_MAX_SIZE_IN_STORAGE_ELEMENTS_ATTRIBUTE:
    case AK::A_MODEL_MANTISSA_ATTRIBUTE:
    case AK::A_MODULUS_ATTRIBUTE:
    case AK::A_FIRST_BIT_ATTRIBUTE:
    case AK::A_LAST_BIT_ATTRIBUTE:
    case AK::A_FORE_ATTRIBUTE:
    case AK::A_POS_ATTRIBUTE:
    case AK::A_POSITION_ATTRIBUTE:
    case AK::A_STORAGE_SIZE_ATTRIBUTE:
    case AK::A_WIDTH_ATTRIBUTE:
    case AK::A_WIDE_WIDTH_ATTRIBUTE:
    case AK::A_LENGTH_ATTRIBUTE:
    case AK::A_SIZE_ATTRIBUTE:
    case AK::A_SCALE_ATTRIBUTE:
      // In Ada many of these are of type universal_integer. They are reported as Standard.Integer,
      // so callers get an ordinary type.
      return Standard_Integer_Definition();
    case AK::AN_ADJACENT_ATTRIBUTE:
    case AK::A_MACHINE_ATTRIBUTE:
    case AK::A_MODEL_ATTRIBUTE:
    case AK::A_MODEL_EMIN_ATTRIBUTE:
    case AK::A_MODEL_EPSILON_ATTRIBUTE:
    case AK::A_MODEL_SMALL_ATTRIBUTE:
    case AK::A_DELTA_ATTRIBUTE:
    case AK::AN_EPSILON_ATTRIBUTE:
    case AK::A_LARGE_ATTRIBUTE:
    case AK::A_SAFE_LARGE_ATTRIBUTE:
    case AK::A_SMALL_ATTRIBUTE:
    case AK::A_SAFE_FIRST_ATTRIBUTE:
    case AK::A_SAFE_LAST_ATTRIBUTE:
    case AK::A_SAFE_SMALL_ATTRIBUTE:
      // Real-valued attributes are likewise given one ordinary type, Standard.Float.
      return Standard_Float_Definition();
    case AK::A_CALLABLE_ATTRIBUTE:
    case AK::A_TERMINATED_ATTRIBUTE:
    case AK::A_CONSTRAINED_ATTRIBUTE:
    case AK::A_VALID_ATTRIBUTE:
    case AK::A_DENORM_ATTRIBUTE:
    case AK::A_DEFINITE_ATTRIBUTE:
    case AK::A_SIGNED_ZEROS_ATTRIBUTE:
    case AK::A_MACHINE_ROUNDS_ATTRIBUTE:
    case AK::A_MACHINE_OVERFLOWS_ATTRIBUTE:
      return Standard_Boolean_Definition();
    case AK::AN_IMAGE_ATTRIBUTE:
    case AK::A_BODY_VERSION_ATTRIBUTE:
    case AK::A_VERSION_ATTRIBUTE:
      return Standard_String_Definition();
    case AK::AN_ADDRESS_ATTRIBUTE:
      return System_Address_Definition();
    case AK::A_BIT_ORDER_ATTRIBUTE:
      return System_Bit_Order_Definition();
    case AK::AN_IDENTITY_ATTRIBUTE:
      // 'Identity applies to exceptions and to tasks, with a different type for each, so the
      // prefix's declaration decides.
      if (Asis_Declarations::Kind(Decls::Enclosing_Declaration(Ada_Program::Definition_Of(E, true))) ==
          DK::AN_EXCEPTION_DECLARATION) {
        return Exception_Id_Definition();
      }
      return Task_Id_Definition();
    default:
      // First, Last and Range are among the attributes that come here.
      return Prefix_Attribute_Type(E);
  }
}

// For these operators Function_Call_Type looks for the result type among the operands. Comparisons
// and logical operators are left out and take the interface's answer.
bool Is_Arithmetic(Asis::Operator_Kinds Kind) {
  using OK = Asis::Operator_Kinds;
  switch (Kind) {
    case OK::A_PLUS_OPERATOR:
    case OK::A_MINUS_OPERATOR:
    case OK::A_MULTIPLY_OPERATOR:
    case OK::A_DIVIDE_OPERATOR:
    case OK::A_UNARY_MINUS_OPERATOR:
    case OK::A_UNARY_PLUS_OPERATOR:
    case OK::A_MOD_OPERATOR:
    case OK::A_REM_OPERATOR:
    case OK::AN_EXPONENTIATE_OPERATOR:
    case OK::AN_ABS_OPERATOR:
      return true;
    default:
      return false;
  }
}

Element Function_Call_Type(Element E) {
  // This branch deals with operators; calls of declared functions are resolved below by their
  // return type.
  if (Names_And_Expressions::Called_Declaration(E)) {
    const Asis::Operator_Kinds op = Asis_Expressions::Operator_Kind(Asis_Expressions::Prefix(E));
    if (op == Asis::Operator_Kinds::A_CONCATENATE_OPERATOR) return Standard_String_Definition();
    if (!Is_Arithmetic(op)) return Expression_Type(E);
    for (const Element& association : Asis_Expressions::Function_Call_Parameters(E)) {
      const Element actual = Asis_Statements::Actual_Parameter(association);
      const EK kind = Names_And_Expressions::Expression_Kind(actual);
      // A numeric literal fits many types and does not settle the result. In 2 * X the literal is
      // passed over and the type of X is taken.
      if (kind == EK::AN_INTEGER_LITERAL || kind == EK::A_REAL_LITERAL) continue;
      const Element type = Type_Declaration_Of(actual);
      if (!type.Is_Nil()) return type;
    }
    // Reached when no operand gives a type, as in 1 + 2.
    return Type_Declaration_Of(Expression_Type(E));
  }
  const Element function = Names_And_Expressions::Called_Function_Of(E);
  if (function.Is_Nil()) return Asis::Nil_Element;
  if (Asis_Declarations::Kind(function) == DK::A_FULL_TYPE_DECLARATION) {
    // A call through an access-to-function type.
    return Type_Declaration_Of(Asis_Type_Definitions::Access_To_Function_Result_Profile(Type_Declaration_Of(function)));
  }
  // A declared function gives the type named as its result.
  return Type_Declaration_Of(Asis_Declarations::Return_Type(function));
}

// The type an expression's place gives it: the target of an assignment,
// the result of a function, the object it initialises.
Element Role_Type(Element E) {
  const Element C = Ada_Program::Enclosing_Of_Kind(E);
  if (C.Is_Nil()) return Asis::Nil_Element;
  switch (Asis_Statements::Kind(C)) {
    case Asis::Statement_Kinds::AN_ASSIGNMENT_STATEMENT:
      if (Asis_Elements::Is_Identical(Asis_Statements::Assignment_Expression(C), E)) {
        return Type_Declaration_Of(Asis_Statements::Object_Assigned_To(C));
      }
      return Asis::Nil_Element;
    case Asis::Statement_Kinds::A_RETURN_STATEMENT:
      if (Asis_Elements::Is_Identical(Asis_Statements::Return_Expression(C), E)) {
        const Element declaration = Decls::Enclosing_Declaration(C);
        // The return type is read from the function body around the statement; other declarations
        // give no type here.
        if (Asis_Declarations::Kind(declaration) == DK::A_FUNCTION_BODY_DECLARATION) {
          return Type_Declaration_Of(Asis_Declarations::Return_Type(declaration));
        }
      }
      return Asis::Nil_Element;
    default:
      break;
  }
  switch (Asis_Declarations::Kind(C)) {
    case DK::A_VARIABLE_DECLARATION:
    case DK::A_CONSTANT_DECLARATION:
    case DK::A_COMPONENT_DECLARATION:
    case DK::A_DISCRIMINANT_SPECIFICATION:
    case DK::A_PARAMETER_SPECIFICATION:
    case DK::A_GENERIC_FORMAL_OBJECT_DECLARATION:
      // With P : T := null, the literal null gets the type of P's declaration. An expression
      // elsewhere in the declaration, such as a bound, gets none.
      if (Asis_Elements::Is_Identical(Asis_Declarations::Initial_Value(C), E)) return Type_Declaration_Of(C);
      return Asis::Nil_Element;
    default:
      return Asis::Nil_Element;
  }
}

// Cases that return directly are final, even with a nil result. Cases that set R and break get a
// second chance through Role_Type when R is nil. A new case has to choose between the two.
Element Type_Of_Expression(Element E) {
  Element R;
  switch (Names_And_Expressions::Expression_Kind(E)) {
    case EK::NOT_AN_EXPRESSION:
      return Asis::Nil_Element;
    case EK::A_SIMPLE_NAME:
      return Type_Declaration_Of(Ada_Program::Definition_Of(E, true));
    case EK::A_SELECTED_COMPONENT:
      if (Asis_Expressions::Selection_Kind(E) == Asis::Selection_Kinds::AN_ACCESS_OBJECT) {
        // For X.all the selector names no component, so the type comes from the interface. In A.B
        // the type is that of B, found below.
        R = Expression_Type(E);
        break;
      }
      return Type_Of_Expression(Names_And_Expressions::Selector_Of(E));
    case EK::AN_ATTRIBUTE:
      R = Attribute_Type(E);
      break;
    case EK::A_CHARACTER_LITERAL:
    case EK::AN_INTEGER_LITERAL:
    case EK::A_REAL_LITERAL:
    case EK::AN_ENUMERATION_LITERAL:
    case EK::A_NULL_LITERAL:
    case EK::A_STRING_LITERAL:
      R = Expression_Type(E);
      break;
    case EK::A_TYPE_CONVERSION:
    case EK::A_QUALIFIED_EXPRESSION:
      // A conversion or qualified expression states its type in front, so the operand is not
      // looked at.
      return Type_Declaration_Of(Asis_Expressions::Type_Mark(E));
    case EK::A_COMPLEX_EXPRESSION:
      if (Names_And_Expressions::Expression_Form(E) ==
          Names_And_Expressions::Complex_Expression_Kinds::A_PARENTHESIZED_EXPRESSION) {
        // Parentheses do not change the type, so the inner expression is asked.
        return Type_Of_Expression(Asis_Expressions::Expression_Parenthesized(E));
      }
      R = Type_Declaration_Of(Expression_Type(E));
      break;
    case EK::A_FUNCTION_CALL:
      R = Function_Call_Type(E);
      break;
    default:
      R = Type_Declaration_Of(Expression_Type(E));
      break;
  }
  if (!R.Is_Nil()) return R;
  // This is how null, an aggregate or 'Access can still get a type from the assignment, return or
  // declaration it stands in.
  return Role_Type(E);
}

// An object or component: an anonymous array's definition, a constrained
// subtype indication itself, otherwise the type its mark denotes.
Element Object_Type(Element D) {
  const Element definition = Asis_Declarations::Object_Declaration_Definition(D);
  try {
    // An array written directly in the object's declaration has no type name to look up, so its
    // definition is the answer.
    if (Asis_Type_Definitions::Kind(definition) == TK::AN_ARRAY_TYPE_DEFINITION) return definition;
    // For S : String (1 .. 5) the indication itself is returned, because going on to String would
    // lose the bounds.
    if (!Constraint_Utilities::Constraint_Of(definition).Is_Nil()) return definition;
  } catch (...) {
    // Anything else is taken by the type its mark denotes.
  }
  return Type_Declaration_Of(Ada_Program::Definition_Of(definition, true));
}

Element Loop_Parameter_Type(Element Specification) {
  return Range_Type(Statement_Names::For_Loop_Range(Ada_Program::Enclosing_Of_Kind(Specification)));
}

// Type declarations give their own definition, objects the type they are declared with, and
// functions the type of their result. Declarations without a type, such as packages and
// procedures, give a nil element.
Element Declaration_Type(Element D) {
  switch (Asis_Declarations::Kind(D)) {
    case DK::A_SUBTYPE_DECLARATION:
    case DK::A_FULL_TYPE_DECLARATION:
    case DK::A_PRIVATE_TYPE_DECLARATION:
    case DK::A_TASK_TYPE_DECLARATION:
    case DK::A_PROTECTED_TYPE_DECLARATION:
    case DK::A_GENERIC_FORMAL_TYPE_DECLARATION:
    case DK::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION:
      return Decls::Type_Specification(D);
    case DK::AN_INCOMPLETE_TYPE_DECLARATION:
      // An incomplete declaration has no definition of its own, so the search goes on from the one
      // it leads to.
      return Type_Declaration_Of(Ada_Program::Definition_Of(D, true));
    case DK::A_VARIABLE_DECLARATION:
    case DK::A_CONSTANT_DECLARATION:
    case DK::A_COMPONENT_DECLARATION:
      return Object_Type(D);
    case DK::A_PARAMETER_SPECIFICATION:
    case DK::A_DEFERRED_CONSTANT_DECLARATION:
    case DK::AN_OBJECT_RENAMING_DECLARATION:
    case DK::A_DISCRIMINANT_SPECIFICATION:
    case DK::A_GENERIC_FORMAL_OBJECT_DECLARATION:
      // These declarations name their type by a mark, which is resolved to its definition and then
      // asked in turn.
      return Type_Declaration_Of(Ada_Program::Definition_Of(Asis_Declarations::Type_Mark(D), true));
    case DK::A_LOOP_PARAMETER_SPECIFICATION:
      return Loop_Parameter_Type(D);
    case DK::A_FUNCTION_DECLARATION:
    case DK::A_FUNCTION_BODY_DECLARATION:
    case DK::AN_ABSTRACT_FUNCTION_DECLARATION:
    case DK::A_GENERIC_FUNCTION_DECLARATION:
      return Type_Declaration_Of(Asis_Declarations::Return_Type(D));
    default:
      return Asis::Nil_Element;
  }
}

}  // namespace

// The common entry for finding a type. The result is a type definition or a subtype indication,
// not a declaration. It calls Declaration_Type and Type_Of_Expression, and both call back here
// with an element closer to the type, until a definition ends the recursion. Elements that have no
// type give a nil element.
Element Type_Declaration_Of(Element E) {
  switch (Asis_Elements::Element_Kind(E)) {
    case Element_Kinds::A_DECLARATION:
      return Declaration_Type(E);
    case Element_Kinds::A_DISCRETE_RANGE:
      switch (Asis_Type_Definitions::Discrete_Range_Kind(E)) {
        case Asis::Discrete_Range_Kinds::A_SIMPLE_RANGE:
          // Both bounds of a range share a type, so the lower one is enough.
          return Type_Declaration_Of(Asis_Type_Definitions::Lower_Bound(E));
        case Asis::Discrete_Range_Kinds::A_RANGE_ATTRIBUTE:
          return Type_Declaration_Of(Asis_Type_Definitions::Constraint_Attribute(E));
        case Asis::Discrete_Range_Kinds::A_DISCRETE_SUBTYPE_INDICATION:
          return Type_Declaration_Of(Asis_Type_Definitions::Type_Mark(E));
        default:
          return Asis::Nil_Element;
      }
    case Element_Kinds::A_CHOICE:
      // A choice in a case or aggregate is unwrapped to the expression, range or name it holds,
      // and that is asked.
      switch (Asis_Type_Definitions::Choice_Kind(E)) {
        case Asis::Choice_Kinds::A_SIMPLE_EXPRESSION:
          return Type_Declaration_Of(Asis_Type_Definitions::Choice_Simple_Expression(E));
        case Asis::Choice_Kinds::A_DISCRETE_RANGE:
          return Type_Declaration_Of(Asis_Type_Definitions::Choice_Discrete_Range(E));
        case Asis::Choice_Kinds::A_SIMPLE_NAME:
          return Type_Declaration_Of(Asis_Type_Definitions::Choice_Name(E));
        default:
          return Asis::Nil_Element;
      }
    case Element_Kinds::A_SUBTYPE_INDICATION:
      // The definition of a subtype declaration is a subtype indication in
      // the tree; it stands for the subtype's definition.
      if (Constraint_Utilities::Is_Subtype_Definition(E)) return E;
      return Type_Declaration_Of(Ada_Program::Definition_Of(E, true));
    case Element_Kinds::AN_EXPRESSION:
      return Type_Of_Expression(E);
    case Element_Kinds::A_TYPE_DEFINITION:
      // This ends the recursion: a type definition is its own answer, unless its kind says it is
      // none.
      return Asis_Type_Definitions::Kind(E) == TK::NOT_A_TYPE_DEFINITION ? Asis::Nil_Element : E;
    case Element_Kinds::AN_ENTITY_NAME_DEFINITION: {
      const Element parent = Asis_Elements::Enclosing_Element(E);
      // A loop parameter's name is sent straight to its specification, since its type is worked
      // out from there and not from a wider declaration around it.
      if (Asis_Declarations::Kind(parent) == DK::A_LOOP_PARAMETER_SPECIFICATION) return Type_Declaration_Of(parent);
      return Type_Declaration_Of(Decls::Enclosing_Declaration(E));
    }
    default:
      return Asis::Nil_Element;
  }
}

}  // namespace Lrm_Utilities
