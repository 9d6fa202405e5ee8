// The declarations around elements that the program model asks about
// itself: the declaration an element belongs to, the program unit and the
// unit declaration around it, the specification of a body, whether a
// declaration is seen outside its unit, and the names a declaration
// declares. The semantic utilities offer these questions under their own
// names too (Decls, Lrm_Utilities), next to those written over the model.
//
// Every query is a function of its arguments over the interface's queries
// and keeps no state. Failures of the interface pass to the caller except
// where a query says otherwise.
#pragma once

#include <string>
#include <vector>

#include "asis/syntax/tree.h"

namespace Declarations {

using Asis::Element;

// E itself when it is a declaration other than an enumeration literal or
// loop parameter specification; otherwise the nearest such declaration
// around it (an enumeration literal gives its type declaration, a loop
// parameter the declaration around the loop); Nil_Element at the top (a
// context clause, a compilation pragma) and for Nil_Element.
Element Enclosing_Declaration(Element E);

// The declaration of E's compilation unit; Nil_Element for Nil_Element.
Element Unit_Declaration_Of(Element E);

// E is the unit declaration of its own compilation unit.
bool Is_Unit_Declaration(Element E);

// Neither element is nil and both lie in the same compilation unit.
bool In_Same_Compilation_Unit(Element Left, Element Right);

// The innermost program unit (package, subprogram, generic, task, entry or
// protected declaration or body) around E, climbing over every other
// construct; the unit declaration of E's unit when no construct encloses
// E (Nil_Element for Nil_Element).
Element Is_Within_Program_Unit(Element E);

// The declaration that acts as the specification of the declaration of E:
// for a subunit the specification of its stub (or the stub itself); for a
// body its separate specification, or the body itself for a subprogram body
// or stub without one; the declaration that the interface gives as its own
// specification for any other declaration; Nil_Element when there is none.
// When the interface fails (ASIS_FAILED) the declaration of E.
Element Specification_Of(Element E);

// True when D is one of Items or lies, directly or through nested
// packages, in the visible part (with Search_Visible) or the private part
// (with Search_Private) of a package or generic package declaration among
// Items. Depth first: a nested package is searched whole before the items
// after it.
bool Is_In_Declarative_Items(Element D, const std::vector<Element>& Items, bool Search_Visible,
                             bool Search_Private);

// D can be seen from other units: D lies in the unit named "standard" (any
// case); or D is its unit's declaration and that unit is a library unit
// declaration (no body, no subunit); or D lies in the visible part of the
// library package, generic package or protected unit, directly or in the
// visible parts of packages nested there.
bool Is_Visible_Outside_Unit(Element D);

// The texts of a declaration's defining names joined by ", " (one name: its
// text, falling back to its source image and then to "UNKNOWN" when the
// name has no name text); a defining name's text; a selected component's
// text. Raises ASIS_INAPPROPRIATE_ELEMENT for any other element.
std::string Names_Image(Element E);

}  // namespace Declarations
