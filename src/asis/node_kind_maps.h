// How the flat node kinds of the syntax tree map onto the interface's kind
// enumerations: each node kind belongs to one element kind and, within its
// class, to one declaration, type definition, statement, expression, ...
// kind. The maps are built once from the literal names (a node kind whose
// name is a literal of the target enumeration maps to it) and a short list of
// the node kinds whose names differ.
#pragma once

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Node_Kind_Maps {

using Asis::Syntax::Node_Kind;

// True for the grouping nodes that the interface does not show (a known
// discriminant part, a record definition, a component definition): their
// children count as children of their parent, and they are never the
// enclosing element of anything.
bool Is_Transparent(Node_Kind kind) noexcept;

Asis::Element_Kinds Element_Kind(Node_Kind kind) noexcept;
Asis::Declaration_Kinds Declaration_Kind(Node_Kind kind) noexcept;
// The kind from the node kind alone; the private/limited distinctions that
// depend on the node's flags are made by Asis_Type_Definitions::Kind.
Asis::Type_Definition_Kinds Type_Definition_Kind(Node_Kind kind) noexcept;
Asis::Statement_Kinds Statement_Kind(Node_Kind kind) noexcept;
Asis::Expression_Kinds Expression_Kind(Node_Kind kind) noexcept;
Asis::Choice_Kinds Choice_Kind(Node_Kind kind) noexcept;
Asis::Constraint_Kinds Constraint_Kind(Node_Kind kind) noexcept;
Asis::Discrete_Range_Kinds Discrete_Range_Kind(Node_Kind kind) noexcept;
Asis::Representation_Clause_Kinds Representation_Clause_Kind(Node_Kind kind) noexcept;
Asis::If_Statement_Arm_Kinds If_Statement_Arm_Kind(Node_Kind kind) noexcept;
Asis::Select_Statement_Arm_Kinds Select_Statement_Arm_Kind(Node_Kind kind) noexcept;
Asis::Select_Alternative_Kinds Select_Alternative_Kind(Node_Kind kind) noexcept;

}  // namespace Node_Kind_Maps
