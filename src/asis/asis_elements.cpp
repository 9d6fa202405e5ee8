#include "asis/asis_elements.h"

#include "asis/asis_exceptions.h"
#include "asis/asis_ids.h"
#include "asis/node_kind_maps.h"
#include "asis/types/normalized_elements.h"

namespace Asis_Elements {

namespace {

using Asis::Syntax::No_Node;
using Asis::Syntax::Role;

// Recursion keeps source order: children A, T, D, where T is transparent and holds B and C, give
// A, B, C, D. A transparent node without children adds nothing.
void Append_Children(const Asis::Syntax::Tree& tree, std::uint32_t node, std::vector<Element>& out) {
  for (std::uint32_t c : tree.children(node)) {
    if (Node_Kind_Maps::Is_Transparent(tree.nodes[c].kind)) {
      Append_Children(tree, c, out);
    } else {
      out.push_back(Element{&tree, c});
    }
  }
}

void Require_Pragma(Element e, const char* query) {
  if (Element_Kind(e) != Asis::Element_Kinds::A_PRAGMA) {
    throw Asis::Asis_Inappropriate_Element(std::string("Asis_Elements.") + query);
  }
}

}  // namespace

Asis::Element_Kinds Element_Kind(Element e) noexcept {
  if (e.Is_Nil()) return Asis::Element_Kinds::NOT_AN_ELEMENT;
  return Node_Kind_Maps::Element_Kind(e.data().kind);
}

bool Is_Nil(Element e) noexcept { return e.Is_Nil(); }

bool Is_Identical(Element left, Element right) noexcept {
  // Nil is settled first: two nils are identical and nil never matches a real element, whatever
  // their fields hold.
  if (left.Is_Nil() || right.Is_Nil()) return left.Is_Nil() && right.Is_Nil();
  // Trees are compared by address, so the same construct in two separately built trees is not
  // identical.
  return left.unit == right.unit && left.node == right.node;
}

bool Is_Equal(Element left, Element right) noexcept { return Is_Identical(left, right); }

Element Enclosing_Element(Element e) {
  if (e.Is_Nil()) return Nil_Element;
  // A normalized element answers with its recorded owner, so this lookup must come before the
  // parent link is followed.
  if (const auto* n = Normalized_Elements::Lookup(e)) return n->owner;
  std::uint32_t p = e.data().parent;
  while (p != No_Node && Node_Kind_Maps::Is_Transparent(e.unit->nodes[p].kind)) {
    p = e.unit->nodes[p].parent;
  }
  return p == No_Node ? Nil_Element : Element{e.unit, p};
}

std::vector<Element> Child_Elements(Element e) {
  std::vector<Element> result;
  if (!e.Is_Nil()) Append_Children(*e.unit, e.node, result);
  return result;
}

Asis::Pragma_Kinds Pragma_Kind(Element e) {
  if (Element_Kind(e) != Asis::Element_Kinds::A_PRAGMA) return Asis::Pragma_Kinds::NOT_A_PRAGMA;
  return Asis::Pragma_Kind_Of(Name(e));
}

std::string Name(Element pragma) {
  Require_Pragma(pragma, "Name");
  const Element name = Asis::Child(pragma, Role::NAME);
  if (!name.Is_Nil()) return std::string(Asis::Name_Image(name));
  // Without a name child the identifier is the token after "pragma".
  const auto& node = pragma.data();
  if (node.first_token == Asis::Syntax::No_Token || node.first_token == node.last_token) return {};
  return std::string(pragma.unit->token_text(node.first_token + 1));
}

std::vector<Element> Pragma_Argument_Associations(Element pragma) {
  Require_Pragma(pragma, "Pragma_Argument_Associations");
  std::vector<Element> result;
  // Child_Elements also reaches associations below transparent nodes; the filter drops other
  // children, such as the name.
  for (Element c : Child_Elements(pragma)) {
    if (Element_Kind(c) == Asis::Element_Kinds::AN_ARGUMENT_ASSOCIATION) result.push_back(c);
  }
  return result;
}

std::int32_t Hash(Element e) noexcept { return Asis_Ids::Hash(Asis_Ids::Create_Id(e)); }

}  // namespace Asis_Elements
