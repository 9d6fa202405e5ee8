// Declarations around elements: the declaration an element belongs to,
// whether a declaration is seen outside its unit or lies in a private part,
// the parts of declarations (body block, type definition, task entries, the
// class of a generic formal) and the names a declaration declares.
//
// Every query is a function of its arguments over the interface's queries
// and keeps no state. Failures of the interface pass to the caller except
// where a query says otherwise.
#pragma once

#include <string>
#include <vector>

#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"
#include "program_model/declarations.h"

namespace Decls {

using Asis::Element;

// The questions the program model asks about declarations itself are
// answered under it; they are part of this interface too.
using Declarations::Enclosing_Declaration;
using Declarations::Is_In_Declarative_Items;
using Declarations::Is_Visible_Outside_Unit;
using Declarations::Names_Image;
using Declarations::Specification_Of;

// The class of a generic formal declaration.
enum class Generic_Parameter_Kind {
  SUBPROGRAM,
  OBJECT,
  PRIVATE_TYPE,
  LIMITED_PRIVATE_TYPE,
  DISCRETE_TYPE,
  INTEGER_TYPE,
  FLOATING_POINT_TYPE,
  FIXED_POINT_TYPE,
  ARRAY_TYPE,
  ACCESS_TYPE,
  A_PACKAGE,
  NOT_A_GENERIC_PARAMETER,
};

// D lies in the private part of the nearest package, task or protected
// declaration around it (packages nested in that part are searched in both
// their parts).
bool Is_Private_Declaration(Element D);

bool Is_Parameter_Specification(Element D);
// An incomplete type declaration that is not tagged.
bool Is_Incomplete_Type(Element D);
// A generic package, procedure or function declaration.
bool Is_Generic_Declaration(Element D);

// The completion of the declaration of E: the proper body of a body stub,
// the body of a specification; Nil_Element for generic formal subprograms,
// instantiations, subprogram renamings, a declaration completed by a pragma
// (Import), one without body, and when the interface fails.
Element Body_Of(Element E);

// The other view (incomplete, private or full) of the type declared by the
// declaration of E.
Element Corresponding_Type_Declaration(Element E);

// The declaration that a renaming declaration renames; a definition that is
// no defining name (an enumeration literal) comes back as it is.
Element Renamed_Declaration(Element R);

// The generic unit of a generic declaration (itself) or of an
// instantiation; Nil_Element for any other declaration.
Element Generic_Unit_Of(Element D);

// The compilation unit of the subunit of a body stub.
Asis::Compilation_Unit Subunit_Unit(Element Stub);

// The body block of a procedure, function or entry body D (no climbing).
// Raises ASIS_INAPPROPRIATE_ELEMENT for any other element.
Element Body_Block(Element D);

// The type definition of the declaration of E. When the interface fails,
// writes "Decls.Type_Specification failed: " and the status image as one
// line on standard output (not through the log) and answers Nil_Element.
Element Type_Specification(Element E);

Generic_Parameter_Kind Generic_Parameter_Kind_Of(Element D);

// The entry declarations of a task declaration's visible part, with its
// pragmas when Include_Pragmas; representation clauses are left out.
std::vector<Element> Task_Entries(Element T, bool Include_Pragmas);

}  // namespace Decls
