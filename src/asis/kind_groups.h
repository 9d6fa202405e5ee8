// Named groups of declaration and compilation unit kinds.
//
// A group that several places test is written once here instead of as a
// hand-written list at each place. The declaration groups serve both the
// interface's Declaration_Kinds and the syntax tree's Node_Kind: the two
// enumerations spell these literals alike, so each group is a template over
// the two. A place that needs a set of its own (a subset on purpose) keeps it
// there, named for what it is.
#pragma once

#include <concepts>

#include "asis/asis_kinds.h"
#include "asis/syntax/tree.h"

namespace Asis::Kind_Groups {

// The enumerations that name declarations by the same literals.
template <typename Kind>
concept Declaration_Kind = std::same_as<Kind, Declaration_Kinds> || std::same_as<Kind, Syntax::Node_Kind>;

// ------------------------------------------------------------ declarations

// A proper body: of a package, subprogram, task, protected unit or entry.
template <Declaration_Kind Kind>
constexpr bool Is_Body(Kind kind) noexcept {
  return Is_One_Of(kind, {Kind::A_PACKAGE_BODY_DECLARATION, Kind::A_PROCEDURE_BODY_DECLARATION,
                          Kind::A_FUNCTION_BODY_DECLARATION, Kind::A_TASK_BODY_DECLARATION,
                          Kind::A_PROTECTED_BODY_DECLARATION, Kind::AN_ENTRY_BODY_DECLARATION});
}

// A body stub ("is separate").
template <Declaration_Kind Kind>
constexpr bool Is_Body_Stub(Kind kind) noexcept {
  return Is_One_Of(kind, {Kind::A_PROCEDURE_BODY_STUB, Kind::A_FUNCTION_BODY_STUB, Kind::A_PACKAGE_BODY_STUB,
                          Kind::A_TASK_BODY_STUB, Kind::A_PROTECTED_BODY_STUB});
}

// A subprogram declaration that is no body: an ordinary, abstract or null
// procedure, or an ordinary, abstract or expression function (not a generic,
// formal, renaming or instance).
template <Declaration_Kind Kind>
constexpr bool Is_Subprogram_Declaration(Kind kind) noexcept {
  return Is_One_Of(kind, {Kind::A_PROCEDURE_DECLARATION, Kind::AN_ABSTRACT_PROCEDURE_DECLARATION,
                          Kind::A_NULL_PROCEDURE_DECLARATION, Kind::A_FUNCTION_DECLARATION,
                          Kind::AN_ABSTRACT_FUNCTION_DECLARATION, Kind::AN_EXPRESSION_FUNCTION_DECLARATION});
}

// A renaming of a package, subprogram or generic unit: the renamings that may
// stand for a program unit (and be a library unit), every renaming but those
// of objects and exceptions.
template <Declaration_Kind Kind>
constexpr bool Is_Unit_Renaming(Kind kind) noexcept {
  return Is_One_Of(kind, {Kind::A_PACKAGE_RENAMING_DECLARATION, Kind::A_PROCEDURE_RENAMING_DECLARATION,
                          Kind::A_FUNCTION_RENAMING_DECLARATION, Kind::A_GENERIC_PACKAGE_RENAMING_DECLARATION,
                          Kind::A_GENERIC_PROCEDURE_RENAMING_DECLARATION,
                          Kind::A_GENERIC_FUNCTION_RENAMING_DECLARATION});
}

// Any renaming declaration.
template <Declaration_Kind Kind>
constexpr bool Is_Renaming(Kind kind) noexcept {
  return Is_Unit_Renaming(kind) ||
         Is_One_Of(kind, {Kind::AN_OBJECT_RENAMING_DECLARATION, Kind::AN_EXCEPTION_RENAMING_DECLARATION});
}

// A renaming of a generic unit.
template <Declaration_Kind Kind>
constexpr bool Is_Generic_Renaming(Kind kind) noexcept {
  return Is_One_Of(kind, {Kind::A_GENERIC_PACKAGE_RENAMING_DECLARATION, Kind::A_GENERIC_PROCEDURE_RENAMING_DECLARATION,
                          Kind::A_GENERIC_FUNCTION_RENAMING_DECLARATION});
}

// A generic formal declaration: of an object, type, package or subprogram.
template <Declaration_Kind Kind>
constexpr bool Is_Generic_Formal(Kind kind) noexcept {
  return Is_One_Of(kind, {Kind::A_GENERIC_FORMAL_OBJECT_DECLARATION, Kind::A_GENERIC_FORMAL_TYPE_DECLARATION,
                          Kind::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION, Kind::A_GENERIC_FORMAL_PACKAGE_DECLARATION,
                          Kind::A_GENERIC_FORMAL_PROCEDURE_DECLARATION, Kind::A_GENERIC_FORMAL_FUNCTION_DECLARATION});
}

// A generic formal subprogram.
template <Declaration_Kind Kind>
constexpr bool Is_Generic_Formal_Subprogram(Kind kind) noexcept {
  return Is_One_Of(kind, {Kind::A_GENERIC_FORMAL_PROCEDURE_DECLARATION, Kind::A_GENERIC_FORMAL_FUNCTION_DECLARATION});
}

// --------------------------------------------------------- compilation units

// A library unit declaration: a subprogram, package or generic declaration,
// an instantiation or a renaming at library level.
constexpr bool Is_Library_Unit_Declaration(Compilation_Unit_Kinds kind) noexcept {
  using K = Compilation_Unit_Kinds;
  return Is_One_Of(kind, {K::A_SUBPROGRAM_DECLARATION, K::A_PACKAGE_DECLARATION, K::A_GENERIC_DECLARATION,
                          K::A_GENERIC_INSTANTIATION, K::A_PACKAGE_RENAMING_DECLARATION,
                          K::A_GENERIC_RENAMING_DECLARATION, K::A_SUBPROGRAM_RENAMING_DECLARATION});
}

// The body of a library unit (a subprogram body without a declaration among
// them).
constexpr bool Is_Library_Unit_Body(Compilation_Unit_Kinds kind) noexcept {
  return kind == Compilation_Unit_Kinds::A_SUBPROGRAM_BODY || kind == Compilation_Unit_Kinds::A_PACKAGE_BODY;
}

// A subunit of any kind.
constexpr bool Is_Subunit(Compilation_Unit_Kinds kind) noexcept {
  using K = Compilation_Unit_Kinds;
  return Is_One_Of(kind, {K::A_SUBPROGRAM_SUBUNIT, K::A_PACKAGE_SUBUNIT, K::A_TASK_SUBUNIT, K::A_PROTECTED_SUBUNIT});
}

// A secondary unit: the body of a library unit or a subunit.
constexpr bool Is_Secondary_Unit(Compilation_Unit_Kinds kind) noexcept {
  return Is_Library_Unit_Body(kind) || Is_Subunit(kind);
}

}  // namespace Asis::Kind_Groups
