// The element tree of a unit as text: one line per node with its role, kind,
// span and attributes, indented by depth. Golden tests compare it.
#pragma once

#include <string>

#include "asis/syntax/tree.h"

namespace Asis::Syntax {

std::string Dump(const Tree& tree);
std::string Dump(const Tree& tree, std::uint32_t node);

}  // namespace Asis::Syntax
