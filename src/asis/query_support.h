// Helpers shared by the query facades over the element tree.
#pragma once

#include <string>
#include <vector>

#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/node_kind_maps.h"
#include "asis/syntax/tree.h"

namespace Query_Support {

using Asis::Element;
using Asis::Syntax::Role;

// Raises ASIS_INAPPROPRIATE_ELEMENT naming the query unless Appropriate.
inline void Require(bool appropriate, const char* query) {
  if (!appropriate) throw Asis::Asis_Inappropriate_Element(query);
}

// E itself, or for a grouping node the first element under it.
inline Element Unwrapped(Element e) {
  while (!e.Is_Nil() && Node_Kind_Maps::Is_Transparent(e.data().kind)) {
    const auto children = e.unit->children(e.node);
    e = children.empty() ? Asis::Nil_Element : Element{e.unit, children.front()};
  }
  return e;
}

// The first child with the role, seen through grouping nodes; Nil_Element
// when none.
inline Element Child(Element e, Role role) { return Unwrapped(Asis::Child(e, role)); }

// The children with the role, in order; a grouping node among them gives its
// own children instead. Pragmas are kept only with Include_Pragmas.
inline std::vector<Element> Children(Element e, Role role, bool include_pragmas = true) {
  std::vector<Element> result;
  if (e.Is_Nil()) return result;
  // Room for the children with the role (a package's items can be many).
  std::size_t count = 0;
  for (std::uint32_t c : e.unit->children(e.node)) count += e.unit->nodes[c].role == role;
  result.reserve(count);
  for (std::uint32_t c : e.unit->children(e.node)) {
    if (e.unit->nodes[c].role != role) continue;
    const Element child{e.unit, c};
    if (Node_Kind_Maps::Is_Transparent(e.unit->nodes[c].kind)) {
      for (Element g : Asis_Elements::Child_Elements(child)) {
        if (include_pragmas || Asis_Elements::Element_Kind(g) != Asis::Element_Kinds::A_PRAGMA) {
          result.push_back(g);
        }
      }
    } else if (include_pragmas || Asis_Elements::Element_Kind(child) != Asis::Element_Kinds::A_PRAGMA) {
      result.push_back(child);
    }
  }
  return result;
}

// The first of Children(E, Role, Include_Pragmas); Nil_Element when none.
inline Element First_Child(Element e, Role role, bool include_pragmas = true) {
  if (e.Is_Nil()) return Asis::Nil_Element;
  for (std::uint32_t c : e.unit->children(e.node)) {
    if (e.unit->nodes[c].role != role) continue;
    const Element child{e.unit, c};
    if (Node_Kind_Maps::Is_Transparent(e.unit->nodes[c].kind)) {
      for (Element g : Asis_Elements::Child_Elements(child)) {
        if (include_pragmas || Asis_Elements::Element_Kind(g) != Asis::Element_Kinds::A_PRAGMA) return g;
      }
    } else if (include_pragmas || Asis_Elements::Element_Kind(child) != Asis::Element_Kinds::A_PRAGMA) {
      return child;
    }
  }
  return Asis::Nil_Element;
}

inline bool Is_Kind(Element e, std::string_view node_kind_name) {
  return !e.Is_Nil() && Asis::Syntax::Kind_Image(e.data().kind) == node_kind_name;
}

}  // namespace Query_Support
