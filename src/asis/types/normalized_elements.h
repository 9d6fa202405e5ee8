// Normalized associations as elements. Each query for the normalized form
// of a call, instantiation, discriminant constraint or record aggregate
// makes new association elements (the same kinds as the written ones) in a
// small tree of their own that lives until the end of the run; what they
// stand for is kept beside them, and the association queries of the
// facades (Formal_Parameter, Actual_Parameter, Component_Choices,
// Component_Expression, Discriminant_Simple_Names, Discriminant_Expression,
// Is_Normalized, Enclosing_Element) answer from it. They have no text.
#pragma once

#include <vector>

#include "asis/syntax/tree.h"

namespace Normalized_Elements {

using Asis::Element;

struct Parts {
  Element owner;    // the call, instantiation, constraint or aggregate
  Element formal;   // the formal's defining name
  Element actual;   // the actual or default expression; Nil when none
  Element written;  // the association as written; Nil when defaulted
  bool defaulted = false;
};

// The normalized associations of Owner as elements, in the formals' order.
std::vector<Element> Of(Element owner);

// What a normalized association element stands for; nullptr for any other
// element.
const Parts* Lookup(Element association);

// The formal part and the actual of an association, for the facades'
// association queries: a normalized association answers from what it stands
// for; a written one, when Appropriate, from its children (the formal part in
// Formal_Role, the actual in ACTUAL); any other element raises
// ASIS_INAPPROPRIATE_ELEMENT naming Query.
Element Formal_Of(Element association, bool appropriate, Asis::Syntax::Role formal_role, const char* query);
std::vector<Element> Formals_Of(Element association, bool appropriate, Asis::Syntax::Role formal_role,
                                const char* query);
Element Actual_Of(Element association, bool appropriate, const char* query);

}  // namespace Normalized_Elements
