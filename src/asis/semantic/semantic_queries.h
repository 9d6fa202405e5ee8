// The semantic queries of the interface: what names denote and how
// declarations relate, answered from the semantic links of the units (GNAT's
// cross-references, see xref_links.h) and, for the entities of Standard that
// GNAT does not record, from our own Standard tree.
//
// The functions sit in the namespaces of the interface packages that offer
// them, beside the syntactic queries of the same packages.
//
// Common rules: an element of a unit of an open library is needed; an element
// of a unit whose compile is not current raises ASIS_FAILED with status
// OBSOLETE_REFERENCE_ERROR; an element of a kind a query does not take raises
// ASIS_INAPPROPRIATE_ELEMENT. Predefined operators and inherited
// subprograms are answered with their implicit declarations (see
// Implicit_Declarations); expanded instances have no elements, so a name
// inside an instance gives the generic's declaration that GNAT records.
#pragma once

#include <vector>

#include "asis/asis_kinds.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"

namespace Asis_Expressions {

using Asis::Element;

// The defining name that an identifier, operator symbol, character literal
// or enumeration literal denotes: for an operator call of a predefined
// operator, the implicit operator declaration's name; for the called name
// of a call of an inherited subprogram, the inherited declaration's name.
// Nil_Element for an attribute designator, a name nothing resolves or a
// name inside a pragma that GNAT does not record.
Element Corresponding_Name_Definition(Element reference);
inline Element Name_Definition(Element reference) { return Corresponding_Name_Definition(reference); }
// Its declaration.
Element Corresponding_Name_Declaration(Element reference);
// For an operator designator given as a generic actual of a formal
// function ("=" in new Sets (Item_Access, "=")), which the parser reads as
// a string literal unless GNAT records a reference there: the defining
// name of the predefined operator or inherited subprogram it denotes,
// whose profile is the formal's with the instance's actual types. Nil for
// anything else.
Element Corresponding_Actual_Operator(Element actual);
// The definitions of an expression name, a selected component (its
// selector) or an attribute reference 'Base / 'Class (its prefix); Nil for
// other expressions.
Element Name_Definition_Of_Name(Element name);

// The declaration of the function a call calls (an implicit declaration
// for a predefined operator or an inherited function); Nil_Element for an
// attribute function or a call through an access value.
Element Corresponding_Called_Function(Element call);
inline Element Called_Function(Element call) { return Corresponding_Called_Function(call); }

// What a selected component selects.
Asis::Selection_Kinds Selection_Kind(Element selected_component);

// The instantiation a reference to an entity of a generic goes through;
// Nil_Element when the reference lies in no instance.
Element Corresponding_Instance(Element reference);
// All the instantiations it goes through, outermost first: the first is
// declared where the reference can name it, each further one inside the
// generic unit that the one before instantiates. Empty when the reference
// lies in no instance or a link of the chain cannot be found.
std::vector<Element> Corresponding_Instances(Element reference);

// All references (names denoting the defining name) inside Within, in
// source order; the called names of calls of a subprogram inherited from
// the defining name's subprogram count too.
std::vector<Element> References(Element defining_name, Element within);

}  // namespace Asis_Expressions

namespace Asis_Declarations {

using Asis::Element;

// The completion of a declaration: the body (or body stub) of a
// subprogram, package, generic, task, protected unit or entry declaration;
// a body gives itself. Nil when there is none.
Element Corresponding_Body(Element declaration);
// The declaration that a body (or stub, or subunit's proper body) completes;
// Nil for a body that has no separate declaration. Other declarations give
// themselves.
Element Corresponding_Declaration(Element declaration);
Element Corresponding_Specification(Element body);
// Between the partial view (private type, private extension, incomplete
// type) and the full type declaration, in both directions; Nil when the
// declaration has no other view.
Element Corresponding_Type_Declaration(Element declaration);
// The full constant declaration of a deferred constant's defining name (or
// the deferred one of a full constant's name); Nil when none.
Element Corresponding_Constant_Declaration(Element defining_name);
// The type declaration under a chain of subtypes.
Element Corresponding_First_Subtype(Element declaration);
// The proper body of a body stub (the subunit's unit declaration); Nil
// when the subunit does not exist.
Element Corresponding_Subunit(Element stub);
inline Element Subunit(Element stub) { return Corresponding_Subunit(stub); }
// The stub of a subunit's proper body.
Element Corresponding_Body_Stub(Element subunit_body);
inline Element Body_Stub(Element subunit_body) { return Corresponding_Body_Stub(subunit_body); }
// The expression naming the entity finally renamed through a chain of
// renaming declarations.
Element Corresponding_Base_Entity(Element renaming);
inline Element Renamed_Base_Entity(Element renaming) { return Corresponding_Base_Entity(renaming); }
// The declaration of the generic unit that an instantiation instantiates.
Element Corresponding_Generic_Unit(Element instantiation);
// AN_IMPLICIT_PREDEFINED_DECLARATION for an implicit operator declaration,
// AN_IMPLICIT_INHERITED_DECLARATION for an inherited subprogram,
// AN_EXPLICIT_DECLARATION for the declarations of the trees.
Asis::Declaration_Origins Declaration_Origin(Element declaration);
inline Asis::Declaration_Origins Origin(Element declaration) { return Declaration_Origin(declaration); }

}  // namespace Asis_Declarations

namespace Asis_Type_Definitions {

using Asis::Element;

// The declaration of the parent subtype of a derived type definition.
Element Corresponding_Parent_Subtype(Element derived_definition);

}  // namespace Asis_Type_Definitions

namespace Asis_Statements {

using Asis::Element;

// The declaration of the procedure or entry a call statement calls (the
// inherited declaration for an inherited procedure); Nil for a call through
// an access value.
Element Corresponding_Called_Entity(Element call_statement);
inline Element Called_Procedure(Element call_statement) { return Corresponding_Called_Entity(call_statement); }
// The entry declaration an accept statement accepts.
Element Corresponding_Entry(Element accept_statement);
inline Element Accepted_Entry(Element accept_statement) { return Corresponding_Entry(accept_statement); }

}  // namespace Asis_Statements

namespace Asis_Elements {

using Asis::Element;

// The defining name in the generic unit that an element of an instance
// stands for; since references go straight to the generic, this is the
// name's definition.
Element Corresponding_Generic_Element(Element reference);
// True for the elements of implicit declarations (of inherited ones);
// elements are never part of an expanded instance.
bool Is_Part_Of_Implicit(Element element);
bool Is_Part_Of_Inherited(Element element);
bool Is_Part_Of_Instance(Element element);

}  // namespace Asis_Elements

namespace Semantic_Links {

// The innermost declaration node around an element: the element itself
// when it is a declaration, else the nearest declaration above it (defining
// names give the declaration that holds them; an enumeration literal its
// literal specification). Declarations::Enclosing_Declaration is the
// declaration an element belongs to, which skips literal and loop parameter
// specifications.
Asis::Element Innermost_Declaration(Asis::Element element);

// The definition that the cross-references (and Standard) give a name,
// without the implicit declarations: Nil for a predefined operator, the
// parent's explicit subprogram for a call of an inherited one. This is what
// the expression types are computed from.
Asis::Element Explicit_Name_Definition(Asis::Element reference);

// Raises ASIS_FAILED (OBSOLETE_REFERENCE_ERROR) when the element's unit has
// no current compile; a unit of the runtime or Standard passes.
void Require_Current(Asis::Element element);

}  // namespace Semantic_Links
