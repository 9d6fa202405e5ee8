// Small language-rule questions about elements and their units: the hash
// of element-keyed maps, the unit an element belongs to and its name, the
// program unit around an element, containment, the span of an element, and
// the texts of names (name texts, name images, expanded names) with the
// shape of the names built on a name.
//
// Every operation is a function of its arguments over the interface's
// queries; nothing is cached. Failures of the interface pass to the caller
// except where an operation says otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "asis/asis_ids.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"
#include "environment/directory_utilities.h"
#include "program_model/ada_program.h"
#include "program_model/declarations.h"
#include "program_model/names_and_expressions.h"

namespace Lrm_Utilities {

using Asis::Element;
using Asis::Span;

// The questions about units and names that the program model asks itself
// are answered under it; they are part of this interface too.
using Declarations::In_Same_Compilation_Unit;
using Declarations::Is_Unit_Declaration;
using Declarations::Is_Within_Program_Unit;
using Names_And_Expressions::Name_Text;

// ---------------------------------------------------------------------------
// Element-keyed maps

// The hash of every element-keyed map: the element hash of the persistent
// Id, unchanged (any 32-bit pattern, negative ones included).
std::int32_t Hash(const Asis_Ids::Id& Id) noexcept;
// The same for the Id of an element.
std::int32_t Hash(Element E) noexcept;

// The bucket of a hash in a map of Bucket_Count buckets: the mathematical
// modulo, so that a negative hash still gives 0 .. Bucket_Count - 1.
int Bucket_Of(std::int32_t Hash_Value, int Bucket_Count) noexcept;

// The key type of element-keyed maps (Hash_Maps::Map's Keys): Ids compared
// as whole values, hashed by Hash.
struct Element_Id_Keys {
  using Stored = Asis_Ids::Id;
  using Argument = const Asis_Ids::Id&;
  static Stored Store(Argument Key) { return Key; }
  static int Hash(Argument Key) { return Lrm_Utilities::Hash(Key); }
  static bool Matches(const Stored& Stored_Key, Argument Key) { return Stored_Key == Key; }
};

// ---------------------------------------------------------------------------
// Units of elements

// The first defining name of the unit declaration of E's compilation unit;
// Nil_Element when that unit has no declaration (and for Nil_Element).
Element Unit_Defining_Name(Element E);

// The name of E's unit in mixed case ("Standard", "Ada.Text_Io"); "" when
// the unit has no declaration.
std::string Unit_Name(Element E);

// E's unit is one of the predefined units CALENDAR, INTERFACES,
// MACHINE_CODE, SYSTEM, UNCHECKED_CONVERSION, UNCHECKED_DEALLOCATION,
// TEXT_IO, DIRECT_IO, SEQUENTIAL_IO, or a descendant of Ada (any case).
bool Is_Predefined_Unit(Element E);

// The environment object of the source file of E's compilation unit: the
// object whose updates the repairs register.
Directory_Utilities::Object Unit_Name_Of(Element E);

// E is the first defining name of its unit's declaration (False for a unit
// without declaration).
bool Is_Unit_Name_Or_Nonexistent(Element E);

// ---------------------------------------------------------------------------
// Units and their relations

using Asis::Compilation_Unit;

// Unit is a subunit and Parent is Unit itself or one of its ancestors.
bool Is_Subunit_Of(Compilation_Unit Parent, Compilation_Unit Unit);

// Unit is a child of Parent at any depth (never of itself).
bool Is_Child_Of(Compilation_Unit Parent, Compilation_Unit Unit);

// Unit is one of the children of Parent.
bool Is_Direct_Child_Of(Compilation_Unit Parent, Compilation_Unit Unit);

// The unit is a library unit declaration: a subprogram, package or generic
// declaration, an instantiation or a renaming.
bool Is_Library_Unit_Declaration(Compilation_Unit Unit);

// A with clause of the unit's context clause names Name (any case).
bool Withs_Unit_Named(Compilation_Unit Unit, const std::string& Name);

// The unit, or with Recursive the units it depends on textually (the parent
// body of a subunit, the parent of a child, the declaration of a body), has
// a with clause for Name.
bool Is_In_Unit_Ancestry(Compilation_Unit Unit, const std::string& Name, bool Recursive);

// Element lies within Container, Container itself included. The whole of
// Container is walked when Element is not found.
bool Contains(Element Container, Element Element_To_Find);

// ---------------------------------------------------------------------------
// Spans

// The textual span of E; for an element without text of its own (an
// implicit call) a span built from its parts: the operands of an equality,
// the operand of a negation or of a parenthesized expression; Nil_Span
// otherwise, and when the text-availability test fails.
Span Element_Line(Element E);

// The last line of E's span.
int Last_Line_Of(Element E);

// The elements of List in ascending order of their sort images (the names
// of a declaration, the one-line text of any other element).
Ada_Program::Element_List Sort(const Ada_Program::Element_List& List);

// ---------------------------------------------------------------------------
// Names

// The name of a defining name, or the names of a declaration, in mixed case
// (Mixed_Case) or upper case, with the overload suffix "'N(i)" when the
// analysis switch COMPUTE_OVERLOAD_NICKNAMES asks for it; "" for
// Nil_Element and for an element that has no names.
std::string Name_Image(Element E, bool Mixed_Case);

// Text preceded by the names of the parent units of CU when CU is a
// subunit, outermost first, each followed by ".".
std::string Parent_Unit_Name_Image(const std::string& Text, Compilation_Unit CU, bool Mixed_Case);

// The expanded name of the entity E declares or denotes: the unit's name and
// the names of the declarations around E, separated by "."; with
// With_Unit_Suffix the unit's name is followed by "'S"/"'B" (Short_Suffix)
// or "'Spec"/"'Body".
std::string Expanded_Name(Element E, bool Mixed_Case, bool With_Unit_Suffix, bool Short_Suffix);

// The largest name built on N through selections, slices and indexing of N
// itself (not out of an index expression).
Element Outermost_Name(Element N);

// The reference N is what its largest name finally denotes: the selector
// of a record component, discriminant, task entry or expanded name, a
// dereferenced access object, or a name without selection. Raises
// ASIS_INAPPROPRIATE_ELEMENT when N is no reference.
bool Selection_Role(Element N);

// The reference N is the root (the leftmost name) of its largest name.
// Raises ASIS_INAPPROPRIATE_ELEMENT when N is no reference.
bool Is_Name_Root(Element N);

// The called name of a call statement, the prefix of a function call.
// Raises ASIS_INAPPROPRIATE_ELEMENT for any other element.
Element Called_Name_Of(Element E);

// ---------------------------------------------------------------------------
// Type classification

// The classes a type definition falls into, in this order.
enum class Type_Class {
  AN_INTEGER_TYPE,
  A_MODULAR_TYPE,
  A_FLOAT_TYPE,
  A_FIXED_TYPE,
  A_DECIMAL_FIXED_TYPE,
  AN_ENUMERATION,
  A_BOOLEAN_TYPE,
  A_CHARACTER_TYPE,
  A_STRING_TYPE,
  A_RECORD_TYPE,
  A_DISCRIMINANT_RECORD_TYPE,
  AN_ARRAY_TYPE,
  AN_UNCONSTRAINED_ARRAY_TYPE,
  AN_ACCESS_TYPE,
  A_DERIVED_TYPE,
  AN_EXTENSION_TYPE,
  A_TASK_TYPE,
  A_PROTECTED_TYPE,
  A_PRIVATE_TYPE,
  A_LIMITED_PRIVATE_TYPE,
  A_SUBTYPE,
  NONE_OF_ABOVE,
};

// The class of a type definition by its kind, without looking through
// subtypes or derivations: an enumeration with a character literal is a
// character type, the predefined BOOLEAN a Boolean type; an unconstrained
// one-dimensional array of a character type is a string type. NONE_OF_ABOVE
// for Nil_Element, interfaces and anything that is no type definition.
Type_Class Classify_Type(Element T);

// The short image of a class ("Integer", "Disc Rec", "NONE", ...).
std::string Type_Class_Image(Type_Class C);

// Constraint_Utilities::Ground_Type of E.
Element Ground_Type_Of(Element E);

// Every discriminant of the type definition's declaration has a default
// (True when there are none).
bool All_Discriminants_Defaulted(Element T);

// The ground type of E's type is an integer, modular, float, fixed or
// decimal definition.
bool Is_Numeric_Type(Element E);

// The type definition under E through subtypes, derivations and private
// views. Raises ASIS_INAPPROPRIATE_ELEMENT for an element that is no
// subtype indication or type definition.
Element Full_Ground_Type(Element E);

// Objects of the type get an initial value without one being written
// (access, task, protected types; arrays and records whose components do).
bool Has_Default_Initial_Value(Element T);

// The type is or has a component of a task or protected type.
bool Contains_Task_Or_Protected(Element T);

// The type's ground type is the type Controlled of Ada.Finalization (the
// name compared without case).
bool Is_Controlled_Type(Element T);

// The type is controlled or has a controlled part.
bool Needs_Finalization(Element T);

// T is an array type definition of an object declaration.
bool Is_Anonymous_Array_Object_Type(Element T);

// The representation clauses of the given kind that apply to a type
// declaration: those among the items around it and in the private part of
// the package holding it whose associated type it is.
std::vector<Element> Representation_Clauses_Of(Element Type_Declaration, Asis::Representation_Clause_Kinds Kind);

// An enumeration type with an enumeration representation clause, a record
// type with a record representation clause, a derived type as its ground
// type, any other type with an attribute clause.
bool Has_Representation_Clause(Element T);

// ---------------------------------------------------------------------------
// Type of an element

// The type definition of E's type: of an object, component, parameter,
// function (its result), loop parameter, choice, range, subtype indication,
// expression, attribute reference or defining name; for an object or
// component declared with a constrained subtype indication, that subtype
// indication. Nil_Element when no type is found.
Element Type_Declaration_Of(Element E);

// The type definitions of predefined types, looked up by name at the first
// call that finds them and kept for the run; Nil_Element while the name does
// not resolve.
Element Standard_Integer_Definition();
Element Standard_Float_Definition();
Element Standard_Boolean_Definition();
Element Standard_String_Definition();
Element System_Address_Definition();
Element System_Bit_Order_Definition();
Element Exception_Id_Definition();
Element Task_Id_Definition();

// ---------------------------------------------------------------------------
// Declaration predicates

// D is declared directly in a package specification, package body, generic
// package or package body stub. Raises ASIS_INAPPROPRIATE_ELEMENT when D is
// no declaration.
bool Is_Package_Level(Element D);

// A pragma Pack applies to the entity E declares.
bool Is_Packed(Element E);

// The pragmas of the declarative list holding the declaration E whose first
// argument names one of E's defining names.
std::vector<Element> Associated_Pragmas(Element E);

// E itself or the nearest declaration around it (enumeration literal and
// loop parameter specifications included); Nil_Element at the top.
Element Nearest_Declaration(Element E);

// E lies in a procedure, function, task or entry body (not a package body).
bool Is_Within_Body(Element E);

// Climbing the enclosing constructs from E reaches Container.
bool Is_Enclosed_By(Element Container, Element E);

// Second is the item right after First in the list of statements,
// declarative items or handlers holding First (pragmas left out).
bool Is_Followed_By(Element First, Element Second);

// A pragma Inline applies to the entity E declares.
bool Has_Inline_Pragma(Element E);

// The body block of a procedure, function, package, task or entry body;
// Nil_Element for any other declaration.
Element Body_Block_Of(Element D);

// The generic declaration E lies in (the specification of a generic's
// body); Nil_Element when none.
Element Enclosing_Generic(Element E);

// The nearest package, generic package, package body, task or task body
// around E (E itself excluded).
Element Enclosing_Package_Or_Task(Element E);

// D is a full type declaration in a private part that completes a private
// type.
bool Completes_Private_Type(Element D);

// The body of D, through renamings of packages, subprograms and generics.
Element Effective_Body(Element D);

}  // namespace Lrm_Utilities
