// A call of an operator that only a use clause makes visible (declared,
// predefined or inherited, infix or in prefix form, of the type its context
// gives when all its operands are universal) gets a renaming of that
// operator in the call's declarative region, once per region, so that the
// call stays legal once the use clauses go. The renaming goes after the use
// clause (package or type) of the unit that makes the operator visible: of
// a declarative part around the call, or of the specification of a package
// body around it, which then declares the renamings for its body's calls;
// else near the top of the unit's declarations (of the private part, when
// only that part of a specification calls it). It declares the renamed
// operator's formals with their names. No renaming is written where a
// universal range in its scope would resolve to it.
#pragma once

#include <string>
#include <vector>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Check_And_Update {

void Add_Operator_Renames(Asis::Element E, Asis::Traverse_Control& Control);

// An operator that an element names without a package name, which only a
// use clause makes visible: the symbol, the operator's declaration and
// defining name, and which operator it is.
struct Operator_Call {
  Asis::Element Op;  // Nil when the element names no such operator
  Asis::Element Declaration;
  Asis::Element Definition;
  Asis::Operator_Kinds Kind = Asis::Operator_Kinds::NOT_AN_OPERATOR;
  // An operand has a generic formal type: outside the generic the call is
  // of the actual type's operator, which the links do not name.
  bool Of_Formal_Type = false;
};

// The operator E names as Add_Operator_Renames sees it (Op is Nil when
// E gets no renaming: no operator, one of Standard, or one directly visible
// without use clauses).
Operator_Call Operator_Named(Asis::Element E);

// A use package clause naming one of Packages makes the operator of Call
// visible at E: the package holds the operator, or is an instance that
// the call reaches it through.
bool Is_Held_By(Asis::Element E, const Operator_Call& Call, const std::vector<Asis::Element>& Packages);

// The operator of Call has Type (a type declaration) in its profile, so
// that a use type clause naming Type makes it visible.
bool Is_Operator_Of(const Operator_Call& Call, Asis::Element Type);

// Why Add_Operator_Renames can write no renaming for the operator of Call
// at E; "" when it can.
std::string Renaming_Problem(Asis::Element E, const Operator_Call& Call);

}  // namespace Check_And_Update
