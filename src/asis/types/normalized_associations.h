// Associations in their normalized form: one association per formal, in the
// order of the formals' declaration, whether the source wrote it positionally,
// by name, through "others" or not at all (a default). Formals are the
// parameters of a called subprogram or entry, the formals of a generic, the
// discriminants of a constrained type, and the components of a record
// aggregate's type (discriminants first, then the components, with those of
// the variants that the discriminants' static values select).
#pragma once

#include <vector>

#include "asis/syntax/tree.h"

namespace Normalized_Associations {

using Asis::Element;

struct Association {
  // The defining name of the formal (parameter, generic formal,
  // discriminant or component).
  Element formal;
  // The actual: the expression as written, or the formal's default
  // expression; Nil_Element when there is neither (a generic formal type
  // or subprogram, a "<>" without default).
  Element actual;
  // The association as written that gives the actual; Nil_Element when the
  // formal takes its default. For the first formal of a call in prefixed
  // notation (Obj.Op (X)), the object before the dot, which is also the
  // actual.
  Element written;
  // The actual is the formal's default expression (not written in the
  // association list, or given by "<>").
  bool defaulted = false;
  friend bool operator==(const Association&, const Association&) = default;
};

// A function call or a procedure or entry call statement; empty when the
// called entity has no profile in the trees (a predefined operator, an
// attribute function, a call of an unknown name).
std::vector<Association> Call_Parameters(Element call);
// The object that a call written in prefixed notation (Obj.Op (X), from
// Ada 2005 on) gives for its first formal: the prefix of the called name;
// Nil_Element for any other call (P.Op (X) with P a package or an
// enclosing unit, a call of a task or protected operation).
Element Prefixed_Call_Object(Element call);
// An entry call whose association list is the index of an entry family
// (T.E (I), the entry's parameters all left to their defaults), not its
// actual parameter part.
bool Gives_Family_Index(Element call);
// A package, procedure or function instantiation (or a formal package).
std::vector<Association> Generic_Actuals(Element instantiation);
// A discriminant constraint.
std::vector<Association> Discriminant_Constraint(Element constraint);
// A record aggregate or extension aggregate (for an extension aggregate the
// components of the extension part).
std::vector<Association> Record_Aggregate(Element aggregate);

// The normalized associations of any of the four owners above (empty for
// any other element).
std::vector<Association> Normalized(Element owner);

// The defining name of the formal that an actual expression is given for,
// through the normalization of its owner; Nil_Element when unknown.
Element Formal_Of_Actual(Element actual);

// The formals, in order, that a call, instantiation, constraint or
// aggregate has: their defining names.
std::vector<Element> Formals(Element owner);

}  // namespace Normalized_Associations
