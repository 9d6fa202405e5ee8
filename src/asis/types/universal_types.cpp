#include "asis/types/universal_types.h"

#include <array>

#include "asis/syntax/parser.h"

namespace Universal_Types {

namespace {

using Asis::Syntax::Node_Kind;
using Asis::Syntax::Role;

struct Universal_Tree {
  std::shared_ptr<Asis::Syntax::Tree> tree;
  std::array<std::uint32_t, 4> declarations{};
};

// Parsed from ordinary declarations, whose definitions then take the
// universal kinds and lose their children.
Universal_Tree Build() {
  Universal_Tree u;
  u.tree = Asis::Syntax::Parse_Unit("universal types of STANDARD",
                                    "package STANDARD is\n"
                                    "   type universal_integer is range 0 .. 0;\n"
                                    "   type universal_real is digits 1;\n"
                                    "   type universal_fixed is delta 1.0 range 0.0 .. 1.0;\n"
                                    "   type universal_access is access INTEGER;\n"
                                    "end STANDARD;\n");
  constexpr std::array<Node_Kind, 4> kinds = {
      Node_Kind::A_UNIVERSAL_INTEGER_DEFINITION, Node_Kind::A_UNIVERSAL_REAL_DEFINITION,
      Node_Kind::A_UNIVERSAL_FIXED_DEFINITION, Node_Kind::A_UNIVERSAL_ACCESS_DEFINITION};
  std::size_t next = 0;
  auto& t = *u.tree;
  for (std::uint32_t n = 0; n < t.nodes.size(); ++n) {
    if (t.nodes[n].kind != Node_Kind::A_FULL_TYPE_DECLARATION || next >= kinds.size()) continue;
    u.declarations[next] = n;
    const std::uint32_t definition = t.child(n, Role::DEFINITION);
    t.nodes[definition].kind = kinds[next];
    t.nodes[definition].child_count = 0;
    ++next;
  }
  return u;
}

const Universal_Tree& The_Tree() {
  static const Universal_Tree tree = Build();
  return tree;
}

}  // namespace

Element Declaration(Universal which) {
  const auto& u = The_Tree();
  return Element{u.tree.get(), u.declarations[static_cast<std::size_t>(which)]};
}

Element Definition(Universal which) { return Asis::Child(Declaration(which), Role::DEFINITION); }

bool Is_Universal(Element e) { return !e.Is_Nil() && e.unit == The_Tree().tree.get(); }

Universal Which(Element e) {
  const auto& u = The_Tree();
  for (std::size_t i = 0; i < u.declarations.size(); ++i) {
    const Element d{u.tree.get(), u.declarations[i]};
    if (e == d || e == Asis::Child(d, Role::DEFINITION)) return static_cast<Universal>(i);
  }
  return Universal::INTEGER;
}

}  // namespace Universal_Types
