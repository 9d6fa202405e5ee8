// Names and expressions written at another place than their own: a default
// expression copied to a call, an enumeration literal written as an
// aggregate's choice. A name is written so that it denotes the same entity
// at the new place: as written when the entity is declared in Standard, or
// in a declarative region around the place where no inner declaration of
// the same name hides it; otherwise as an expanded name from its library
// unit (through the instance for an entity of a generic), which the place
// must see through its with clauses. Where no such name exists the answer
// says so and the caller leaves the place alone.
//
// The names are the visibility service's (Visibility::Relocated_Name); this
// module writes the expressions.
#pragma once

#include <optional>
#include <string>

#include "asis/syntax/tree.h"

namespace Relocated_Names {

using Asis::Element;

// A name for the entity whose defining name is Definition that denotes it
// at Place; As_Written is kept where the simple name does. Instance: the
// instantiation through which Place reaches an entity of a generic unit
// (Nil_Element when none). "" when no name can be written.
std::string Name_At(Element Definition, const std::string& As_Written, Element Place, Element Instance);

// The text of Expression on one line (comments removed, line breaks made
// blanks), each name in it written by Name_At for Place. Nothing when a
// name cannot be written, or when the expression calls an operator that
// Place may not see.
std::optional<std::string> Expression_At(Element Expression, Element Place, Element Instance);

}  // namespace Relocated_Names
