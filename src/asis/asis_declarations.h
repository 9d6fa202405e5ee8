// Syntactic queries on declarations.
//
// Every query that takes a declaration raises ASIS_INAPPROPRIATE_ELEMENT for
// an element that is no declaration of a kind it accepts; optional parts
// answer Nil_Element, lists answer empty vectors.
#pragma once

#include <initializer_list>
#include <vector>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Asis_Declarations {

using Asis::Element;

// The declaration kind; NOT_A_DECLARATION for any other element.
Asis::Declaration_Kinds Kind(Element e) noexcept;
// The declaration kind of E is one of Kinds (the named groups of kinds are in
// asis/kind_groups.h).
bool Is_One_Of(Element e, std::initializer_list<Asis::Declaration_Kinds> kinds) noexcept;

// The defining names of a declaration, in order.
std::vector<Element> Names(Element declaration);
// The first of Names (Nil_Element when none), without listing every child
// of the declaration (a package's items).
Element First_Name(Element declaration);

// The subtype indication, anonymous array or access definition of an object,
// component, discriminant, parameter or generic formal object declaration.
Element Object_Declaration_Definition(Element declaration);

// The type definition of a type declaration (the formal type definition of a
// generic formal type); Nil_Element for an incomplete type.
Element Type_Declaration_Definition(Element declaration);

// The subtype mark of a parameter, discriminant, object renaming, deferred
// constant, generic formal object or object declaration: the type mark of its
// subtype indication, or of the subtype indication an anonymous access type
// designates.
Element Type_Mark(Element declaration);

// The initialisation expression or default; Nil_Element when none.
Element Initial_Value(Element declaration);
bool Is_Initialized(Element declaration);

// The parameter specifications of a subprogram, entry, accept, generic
// formal subprogram or access-to-subprogram declaration, in order.
std::vector<Element> Parameters(Element declaration);

// The mode of a parameter specification or generic formal object.
Asis::Mode_Kinds Parameter_Kind(Element declaration);

// The result subtype of a function declaration, body, body stub, renaming,
// generic function or generic formal function.
Element Return_Type(Element declaration);

// Declarative items of the visible part and of the private part of a package,
// generic package, task or protected declaration.
std::vector<Element> Visible_Part_Declarative_Items(Element declaration, bool include_pragmas = true);
std::vector<Element> Private_Part_Declarative_Items(Element declaration, bool include_pragmas = true);

// The visible and the private items of a task declaration; its entries.
std::vector<Element> Task_Declaration_Declarative_Items(Element declaration, bool include_pragmas = true);
std::vector<Element> Task_Declaration_Private_Items(Element declaration, bool include_pragmas = true);
std::vector<Element> Task_Entries(Element declaration);

// All items of a protected declaration (visible, then private); its visible
// operations; the items of a protected body.
std::vector<Element> Protected_Elements(Element declaration, bool include_pragmas = true);
std::vector<Element> Protected_Operations(Element declaration, bool include_pragmas = true);
std::vector<Element> Protected_Body_Operations(Element declaration, bool include_pragmas = true);

// The body block statement that holds the declarative items, statements and
// handlers of a body.
Element Subprogram_Body_Block(Element declaration);
Element Package_Body_Block(Element declaration);
Element Task_Body_Block(Element declaration);
Element Entry_Body_Block(Element declaration);

// A declaration that is no body and no body stub.
bool Is_Spec(Element declaration);
// The proper body of a subunit (the unit declaration of a subunit).
bool Is_Subunit(Element declaration);
// A private type declaration or private extension (a partial view).
bool Is_Private(Element declaration);
// Any renaming declaration.
bool Is_Renaming_Declaration(Element declaration);
// A declaration whose defining name is an operator symbol.
bool Is_Operator_Definition(Element declaration);

// The renamed name of a renaming declaration.
Element Renamed_Entity(Element declaration);

// The generic unit name of an instantiation or generic formal package.
Element Generic_Unit_Name(Element declaration);

// The generic associations of an instantiation or formal package, as written.
std::vector<Element> Generic_Parameters(Element declaration);

// The generic formal part of a generic declaration.
std::vector<Element> Generic_Formal_Parameters(Element declaration, bool include_pragmas = true);

}  // namespace Asis_Declarations
