// The size in bits that a type occupies on the target the sizing
// parameters describe: named sizes of the type-name map, size clauses,
// predefined integer and floating point sizes by range and digits, fixed
// sizes of access, task and protected types, and a layout of arrays and
// records. A size that cannot be told raises
// Expression_Utilities::Not_Static; results and failures are kept per type
// for the run.
#pragma once

#include <utility>
#include <vector>

#include "asis/syntax/tree.h"
#include "semantics/generic_parameter_lookthrough.h"

namespace Size_Utilities {

using Asis::Element;
using Generic_Parameter_Lookthrough::Association_Pair;

// The size of a type element (subtype indication, type definition or type
// mark), rounded to the object alignment when the type needs alignment.
// With Ignore_Representation the type's own size and record representation
// clauses are not used.
int Size_Of_Type(Element E, bool Ignore_Representation);

// The size of a type element inside the instance Pair describes; updates
// Needs_Alignment as the type asks.
int Compute_Size(Element T, bool Ignore_Representation, const Association_Pair& Pair, bool& Needs_Alignment);

// The size of an object, number, component, discriminant, parameter or
// renaming declaration. Raises ASIS_INAPPROPRIATE_ELEMENT for any other
// declaration.
int Size_Of_Object(Element D, bool Ignore_Representation);

// The number of bits of the range Low .. High (one more for a sign).
int Bits_For_Range(int Low, int High);

// The size of a predefined numeric type of Standard by its name. Raises
// Sizing_Parameters::Name_Not_Found for another name.
int Predefined_Type_Size(Element T);

// Layout of composite types.
int Range_Length(int Low, int High);
int Array_Length(const std::vector<Element>& Ranges);
int Round_Up(int Value, int Multiple);
int Add_Components(int Offset, int Size, int Count, bool Aligned, int Alignment);
int Array_Size(Element A, bool Ignore_Representation, const Association_Pair& Pair, const std::vector<Element>& Ranges);
int Record_Size(Element R, bool Ignore_Representation, Element Constraint, const Association_Pair& Pair,
                bool& Needs_Alignment);
int Components_Size(const std::vector<Element>& Components, bool Ignore_Representation, Element Constraint,
                    const Association_Pair& Pair, bool& Needs_Alignment);
int Record_Representation_Size(Element Clause);

// Forgets every size computed so far.
void Clear_Sizes();

}  // namespace Size_Utilities
