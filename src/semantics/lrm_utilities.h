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

#include "asis/asis_ids.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"
#include "environment/directory_utilities.h"
#include "program_model/ada_program.h"

namespace Lrm_Utilities {

using Asis::Element;
using Asis::Span;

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

// Neither element is nil and both lie in the same compilation unit.
bool In_Same_Compilation_Unit(Element Left, Element Right);

// The innermost program unit (package, subprogram, generic, task, entry or
// protected declaration or body) around E, climbing over every other
// construct; the unit declaration of E's unit when no construct encloses
// E (Nil_Element for Nil_Element).
Element Is_Within_Program_Unit(Element E);

// E is the unit declaration of its own compilation unit.
bool Is_Unit_Declaration(Element E);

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

// The text of a simple name, operator symbol, character literal or
// enumeration literal (defining names included); for a selected component
// (or a defining expanded name) the prefix's text, "." and the selector's
// text; "" for anything else.
std::string Name_Text(Element E);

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

}  // namespace Lrm_Utilities
