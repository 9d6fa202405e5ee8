#include "asis/types/universal_types.h"

#include <array>
#include <mutex>
#include <unordered_map>

#include "asis/types/semantic_oracle.h"

namespace Universal_Types {

namespace {

using Asis::Syntax::Node;
using Asis::Syntax::Node_Kind;
using Asis::Syntax::Role;
using Asis::Syntax::Tree;

constexpr std::array<Node_Kind, 4> Kinds = {
    Node_Kind::A_UNIVERSAL_INTEGER_DEFINITION, Node_Kind::A_UNIVERSAL_REAL_DEFINITION,
    Node_Kind::A_UNIVERSAL_FIXED_DEFINITION, Node_Kind::A_UNIVERSAL_ACCESS_DEFINITION};

using Declarations = std::array<std::uint32_t, 4>;

bool Is_Universal_Kind(Node_Kind k) {
  for (Node_Kind u : Kinds) {
    if (k == u) return true;
  }
  return false;
}

// Appends the four declarations to Tree, under Parent (Standard's package
// declaration; No_Node in a tree of their own): a declaration with a
// defining name and a definition each, none of them listed among Parent's
// children, so that walks of Standard do not meet them.
Declarations Append(Tree& t, std::uint32_t parent) {
  Declarations result{};
  // Standard's tree was made to the size it needed: the few nodes added
  // here get their room exactly rather than double the tree's.
  t.nodes.reserve(t.nodes.size() + 3 * Kinds.size());
  t.child_list.reserve(t.child_list.size() + 2 * Kinds.size());
  for (std::size_t i = 0; i < Kinds.size(); ++i) {
    const auto declaration = static_cast<std::uint32_t>(t.nodes.size());
    Node d;
    d.kind = Node_Kind::A_FULL_TYPE_DECLARATION;
    d.role = Role::NONE;
    d.parent = parent;
    t.Start_Children(d, 2);
    t.nodes.push_back(d);
    Node name;
    name.kind = Node_Kind::A_DEFINING_IDENTIFIER;
    name.role = Role::NAME;
    name.parent = declaration;
    t.nodes.push_back(name);
    Node definition;
    definition.kind = Kinds[i];
    definition.role = Role::DEFINITION;
    definition.parent = declaration;
    t.nodes.push_back(definition);
    t.child_list.push_back(declaration + 1);
    t.child_list.push_back(declaration + 2);
    result[i] = declaration;
  }
  return result;
}

struct Store {
  std::mutex mutex;
  std::unique_ptr<Tree> own;  // when there is no Standard
  Declarations own_declarations{};
  std::unordered_map<const Tree*, Declarations> by_tree;
};

Store& The_Store() {
  static Store store;
  return store;
}

// Still the declarations made for this tree? A tree freed with its library
// and another one made at the same address would not have them.
bool Valid(const Tree& t, const Declarations& d) {
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (d[i] + 2 >= t.nodes.size() || t.nodes[d[i] + 2].kind != Kinds[i] ||
        t.nodes[d[i]].kind != Node_Kind::A_FULL_TYPE_DECLARATION) {
      return false;
    }
  }
  return true;
}

}  // namespace

Element Declaration(Universal which) {
  const auto index = static_cast<std::size_t>(which);
  const Element standard = Semantic_Oracle::Current().Standard_Declaration("INTEGER");
  Store& store = The_Store();
  const std::lock_guard lock(store.mutex);
  if (standard.Is_Nil()) {
    if (!store.own) {
      store.own = std::make_unique<Tree>();
      store.own->file_name = "universal types";
      store.own->nodes.emplace_back();
      store.own_declarations = Append(*store.own, Asis::Syntax::No_Node);
    }
    return Element{store.own.get(), store.own_declarations[index]};
  }
  // Standard's tree belongs to the library, which hands out its elements as
  // constant; the nodes added here are the semantic half's own, as the
  // settling of provisional forms adds nodes.
  auto& tree = const_cast<Tree&>(*standard.unit);
  auto it = store.by_tree.find(&tree);
  if (it == store.by_tree.end() || !Valid(tree, it->second)) {
    const std::uint32_t package = Asis::Enclosing_Element(standard).node;
    store.by_tree[&tree] = Append(tree, package);
    it = store.by_tree.find(&tree);
  }
  return Element{&tree, it->second[index]};
}

Element Definition(Universal which) { return Asis::Child(Declaration(which), Role::DEFINITION); }

bool Is_Universal(Element e) {
  if (e.Is_Nil()) return false;
  if (Is_Universal_Kind(e.kind())) return true;
  return e.kind() == Node_Kind::A_FULL_TYPE_DECLARATION && Is_Universal_Kind(Asis::Child(e, Role::DEFINITION).kind());
}

Universal Which(Element e) {
  const Node_Kind k = Is_Universal_Kind(e.kind()) ? e.kind() : Asis::Child(e, Role::DEFINITION).kind();
  for (std::size_t i = 0; i < Kinds.size(); ++i) {
    if (k == Kinds[i]) return static_cast<Universal>(i);
  }
  return Universal::INTEGER;
}

}  // namespace Universal_Types
