// Going from a generic formal parameter met inside an instance to the
// actual parameter of that instance.
#pragma once

#include <vector>

#include "asis/syntax/tree.h"
#include "support/exception_utilities.h"

namespace Generic_Parameter_Lookthrough {

using Asis::Element;

using Formal_Not_Found = Exception_Utilities::Named<"GENERIC_PARAMETER_LOOKTHROUGH.FORMAL_NOT_FOUND">;

// The formal parameters of a generic and the normalized associations of an
// instance of it, in the same order; both empty when no instance was found.
struct Association_Pair {
  std::vector<Element> Formals;
  std::vector<Element> Associations;
  bool Is_Empty() const { return Formals.empty() && Associations.empty(); }
};

// The declaration with package, subprogram and generic renamings removed.
Element Strip_Renamings(Element D);

// The generic declaration that encloses E, or that a generic renaming
// around E renames; Nil_Element when none.
Element Generic_Declaration_Of(Element E);

// The instantiation that the prefix of the name N (or of its prefixes)
// denotes, through renamings; Nil_Element when none (and on any failure).
Element Instance_Of(Element N);

// The pair of the instance that the element (a name, a subtype definition
// or an array type definition) goes through.
Association_Pair Associations_Of(Element E);

// The pair of the instance that the name N denotes.
Association_Pair Instance_Associations(Element N);

// The declaration of the actual that the pair gives the formal F. Raises
// Formal_Not_Found when there is none or it does not fit F's kind.
Element Actual_Of(Element F, const Association_Pair& Pair);

// The declaration A can be the actual of the formal declaration F.
bool Actual_Matches(Element F, Element A);

}  // namespace Generic_Parameter_Lookthrough
