// How the flat node kinds of the syntax tree map onto the interface's kind
// enumerations: each node kind belongs to one element kind and, within its
// class, to one declaration, type definition, statement, expression, ...
// kind. The maps are built once from the literal names (a node kind whose
// name is a literal of the target enumeration maps to it) and a short list of
// the node kinds whose names differ.
#pragma once

#include <atomic>
#include <cstddef>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Node_Kind_Maps {

using Asis::Syntax::Node_Kind;
using Asis::Syntax::Node_Kind_Count;

namespace Detail {

// The maps asked of nearly every element a walk meets, as tables by node
// kind: built once, then read in place by the look-ups below.
struct Tables {
  bool transparent[Node_Kind_Count];
  Asis::Element_Kinds element[Node_Kind_Count];
  Asis::Declaration_Kinds declaration[Node_Kind_Count];
  Asis::Type_Definition_Kinds type_definition[Node_Kind_Count];
  Asis::Statement_Kinds statement[Node_Kind_Count];
  Asis::Expression_Kinds expression[Node_Kind_Count];
};
extern std::atomic<const Tables*> built;
const Tables& Build() noexcept;

inline const Tables& The_Tables() noexcept {
  const Tables* tables = built.load(std::memory_order_acquire);
  return tables != nullptr ? *tables : Build();
}

inline std::size_t Index(Node_Kind kind) noexcept { return static_cast<std::size_t>(kind); }

}  // namespace Detail

// True for the grouping nodes that the interface does not show (a known
// discriminant part, a record definition, a component definition): their
// children count as children of their parent, and they are never the
// enclosing element of anything.
inline bool Is_Transparent(Node_Kind kind) noexcept {
  return Detail::Index(kind) < Node_Kind_Count && Detail::The_Tables().transparent[Detail::Index(kind)];
}

inline Asis::Element_Kinds Element_Kind(Node_Kind kind) noexcept {
  return Detail::Index(kind) < Node_Kind_Count ? Detail::The_Tables().element[Detail::Index(kind)]
                                                : Asis::Element_Kinds::NOT_AN_ELEMENT;
}
inline Asis::Declaration_Kinds Declaration_Kind(Node_Kind kind) noexcept {
  return Detail::The_Tables().declaration[Detail::Index(kind)];
}
// The kind from the node kind alone; the private/limited distinctions that
// depend on the node's flags are made by Asis_Type_Definitions::Kind.
inline Asis::Type_Definition_Kinds Type_Definition_Kind(Node_Kind kind) noexcept {
  return Detail::The_Tables().type_definition[Detail::Index(kind)];
}
inline Asis::Statement_Kinds Statement_Kind(Node_Kind kind) noexcept {
  return Detail::The_Tables().statement[Detail::Index(kind)];
}
inline Asis::Expression_Kinds Expression_Kind(Node_Kind kind) noexcept {
  return Detail::The_Tables().expression[Detail::Index(kind)];
}
Asis::Choice_Kinds Choice_Kind(Node_Kind kind) noexcept;
Asis::Constraint_Kinds Constraint_Kind(Node_Kind kind) noexcept;
Asis::Discrete_Range_Kinds Discrete_Range_Kind(Node_Kind kind) noexcept;
Asis::Representation_Clause_Kinds Representation_Clause_Kind(Node_Kind kind) noexcept;
Asis::If_Statement_Arm_Kinds If_Statement_Arm_Kind(Node_Kind kind) noexcept;
Asis::Select_Statement_Arm_Kinds Select_Statement_Arm_Kind(Node_Kind kind) noexcept;
Asis::Select_Alternative_Kinds Select_Alternative_Kind(Node_Kind kind) noexcept;

}  // namespace Node_Kind_Maps
