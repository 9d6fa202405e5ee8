// Associations of calls, instantiations, aggregates and pragmas: whether
// one is written in named or positional notation, and which formal a
// positional actual stands for.
#pragma once

#include <vector>

#include "asis/syntax/tree.h"

namespace Parameter_Associations {

using Asis::Element;

enum class Association_Notation {
  NAMED_ASSOCIATION,
  POSITIONAL_ASSOCIATION,
  NOT_AN_ASSOCIATION,
};

// The notation of a discriminant, component, pragma argument or parameter
// (or generic) association; a normalized association counts as named.
Association_Notation Notation_Of(Element A);

// The defining name of the formal that the association A stands for: the
// formal it names, or for a positional association the formal at its
// position in the callee's (or generic's) profile. With Through_Renamings
// the callee is taken through renamings. Nil_Element when the callee is
// unknown. Raises ASIS_INAPPROPRIATE_ELEMENT for an element that is no
// association and for a callee that takes no associations.
Element Formal_Of_Actual(Element A, bool Through_Renamings);

// The 1-based position of the first item of L identical to X; 0 when none.
int Position_In(const std::vector<Element>& L, Element X);

// The N-th defining name of the declarations of P, counted over all their
// names. Raises ASIS_INAPPROPRIATE_ELEMENT when P has fewer names.
Element Nth_Formal_Name(const std::vector<Element>& P, int N);

}  // namespace Parameter_Associations
