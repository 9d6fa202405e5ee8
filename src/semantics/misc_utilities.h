// Questions about compilation units that the analyses and the renaming of
// declarations ask: the family of a unit (its body, subunits and children),
// ancestry between units, and whether a unit is compiled and current.
#pragma once

#include <string>
#include <vector>

#include "asis/syntax/tree.h"

#include "asis/library/asis_compilation_units.h"
#include "program_model/ada_program_library.h"

namespace Misc_Utilities {

using Asis::Compilation_Unit;

// The unit and everything that belongs to it, depth first: a declaration,
// its body with the body's subunits, then its child units with theirs. An
// instantiation or renaming is alone; a nonexistent or unknown unit gives
// nothing.
std::vector<Compilation_Unit> Unit_Family(Compilation_Unit U);

// A is B itself or one of its ancestors, reached from B by going from a
// subunit to its parent body, from a body to its declaration and from a
// child to its parent.
bool Is_Ancestor_Unit(Compilation_Unit A, Compilation_Unit B);

// Some unit of L is B or an ancestor of B.
bool Is_Ancestor_Of_Any(const std::vector<Compilation_Unit>& L, Compilation_Unit B);

// The unit is compiled and current; the program model asks this itself and
// answers it (see there for the line written when the question fails).
using Ada_Program::Is_Compiled;

// ---------------------------------------------------------------------------
// Syntactic context of elements

using Asis::Element;

// E is an index expression of the indexed component around it, or the
// prefix of an indexed component that is itself one (A in B (A (I))).
bool Is_Index_Expression(Element E);

// E is the prefix of the attribute reference around it.
bool Is_Attribute_Prefix(Element E);

// E is the designator of the attribute reference around it (a name that
// denotes no declaration).
bool Is_Non_Reference_Name(Element E);

// The 0-based position of an enumeration literal specification in its type,
// or of the literal an enumeration or character literal expression denotes.
// Raises ASIS_INAPPROPRIATE_ELEMENT for any other element.
int Enumeration_Position(Element E);

// The defining name of the literal at 0-based position P of the enumeration
// type definition T; Nil_Element when P is out of range.
Element Enumeration_Literal_At(int P, Element T);

// E lies in a generic unit (the generic declaration, its body and its
// subunits included).
bool Is_In_Generic(Element E);

// The list of statements, declarative items or handlers that holds E,
// without its pragmas when Without_Pragmas; empty when E stands in no such
// list.
std::vector<Element> Enclosing_Sequence(Element E, bool Without_Pragmas);

// E is the block statement that holds the statements of a body.
bool Is_Body_Block(Element E);

// The entity the name N denotes, through renamings to the entity finally
// renamed.
Element Base_Definition_Of(Element N);

// E, or the element around it, is a simple range.
bool Is_Simple_Range_Part(Element E);

// E is an enumeration literal specification of a character literal.
bool Is_Character_Literal_Specification(Element E);

// E is a parameter association that names its formal (or is normalized).
bool Is_Named_Parameter_Association(Element E);

// E is the formal name of the parameter association around it.
bool Is_Formal_Parameter_Name(Element E);

// E is the expression, a bound or the name of the choice around it.
bool Is_Choice_Part(Element E);

// The component expression of the first association of the aggregate A
// with a choice whose source text is X (case counts); Nil_Element when none.
Element Component_Expression_For(Element A, const std::string& X);

// The element around E is a loop parameter specification.
bool Is_Loop_Parameter_Element(Element E);

// E is the only item of its enclosing sequence.
bool Is_Alone_In_Sequence(Element E, bool Without_Pragmas);

// The exception a raise statement, or a call of
// Ada.Exceptions.Raise_Exception with an Identity attribute, raises;
// Nil_Element for any other statement.
Element Raised_Exception_Of(Element S);

// A short text naming the construct in which the expression E stands
// ("init exp", "call param", "array index", ...).
std::string Expression_Context(Element E);

// ---------------------------------------------------------------------------
// Callable specifications and declaration dependency

// The declaration that carries the formal parameters of the callable that
// D declares or denotes (through bodies, stubs, subunits, renamings and
// instantiations); Nil_Element when D is no callable.
Element Callable_Specification(Element D);

// Some identifier in Area (Area included) denotes the declaration Target.
// An identifier whose definition cannot be found is logged and skipped.
bool Has_Dependency(Element Target, Element Area);

// The declaration a call statement or function call calls. A function call
// of a unit whose compile is obsolete is warned about and gives
// Nil_Element. Raises ASIS_INAPPROPRIATE_ELEMENT for any other element.
Element Called_Declaration(Element C);

// The nearest expression (statement) strictly around E; Nil_Element when
// there is none.
Element Enclosing_Expression(Element E);
Element Enclosing_Statement(Element E);

// ---------------------------------------------------------------------------
// Record components present in an aggregate or object

// The component declarations that a record aggregate, or an object of a
// record type, has, in declaration order: at each variant part the
// variant that the governing discriminant's value (from the aggregate,
// the object's discriminant constraint, the initial value or the defaults)
// selects. Empty for anything else, and when a constraint is not static.
// Raises Expression_Utilities::Not_Static when a governing value of an
// aggregate, a default or an initial value is not static.
std::vector<Element> Record_Aggregate_Components(Element E);

// The constraint written in an object declaration's definition;
// Nil_Element for a parameter and a definition without one.
Element Object_Constraint(Element D);

// Appends to List the component declarations of the component list L
// present under the discriminant values Sources give.
void Collect_Components(const std::vector<Element>& L, const std::vector<Element>& Sources, std::vector<Element>& List);

// Appends the components of the first variant one of whose choices covers
// the value of V.
void Select_Variant(const std::vector<Element>& Variants, Element V, const std::vector<Element>& Sources,
                    std::vector<Element>& List);

// The expression that gives the value of the discriminant Name among
// Sources (discriminant associations, component associations or
// discriminant specifications); Nil_Element when none does.
Element Discriminant_Value(Element Name, const std::vector<Element>& Sources);

}  // namespace Misc_Utilities
