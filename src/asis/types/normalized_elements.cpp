/*
 * Turns the normalized associations of a call, instantiation, constraint or aggregate into
 * elements that can be passed around like written ones. Of builds one small tree per query, with a
 * node per formal, and records what each node stands for in a store shared by the whole program.
 * Lookup goes back from such an element to its record by tree and node number. The three
 * association queries try Lookup first and read the children of a written association only when it
 * finds nothing.
 */
#include "asis/types/normalized_elements.h"

#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "asis/query_support.h"
#include "asis/types/normalized_associations.h"

namespace Normalized_Elements {

namespace {

using Asis::Syntax::Node_Kind;

// The mutex guards both containers. The keys of parts are the addresses of trees owned by the
// deque, and nothing is erased from either, so elements and the pointers that Lookup returns stay
// valid after the lock is released.
struct Store {
  std::mutex mutex;
  std::deque<std::unique_ptr<Asis::Syntax::Tree>> trees;
  std::unordered_map<const Asis::Syntax::Tree*, std::vector<Parts>> parts;  // by tree, node - 1
};

Store& The_Store() {
  static Store store;
  return store;
}

// The association kind that the owner's written associations have.
Node_Kind Association_Kind(Element owner) {
  switch (owner.kind()) {
    case Node_Kind::A_PACKAGE_INSTANTIATION:
    case Node_Kind::A_PROCEDURE_INSTANTIATION:
    case Node_Kind::A_FUNCTION_INSTANTIATION:
    case Node_Kind::A_GENERIC_FORMAL_PACKAGE_DECLARATION:
      return Node_Kind::A_GENERIC_ASSOCIATION;
    case Node_Kind::A_DISCRIMINANT_CONSTRAINT:
      return Node_Kind::A_DISCRIMINANT_ASSOCIATION;
    case Node_Kind::A_RECORD_AGGREGATE:
    case Node_Kind::AN_EXTENSION_AGGREGATE:
    case Node_Kind::A_POSITIONAL_ARRAY_AGGREGATE:
    case Node_Kind::A_NAMED_ARRAY_AGGREGATE:
      return Node_Kind::A_RECORD_COMPONENT_ASSOCIATION;
    default:
      // Calls of every sort end here. An owner without normalized associations does not, since Of
      // returns before asking for the kind.
      return Node_Kind::A_PARAMETER_ASSOCIATION;
  }
}

}  // namespace

std::vector<Element> Of(Element owner) {
  const auto list = Normalized_Associations::Normalized(owner);
  std::vector<Element> result;
  if (list.empty()) return result;
  auto tree = std::make_unique<Asis::Syntax::Tree>();
  tree->file_name = "normalized associations";
  // It takes index 0, so the association at position i of the list becomes node i + 1: three
  // formals give nodes 1 to 3, with their parts at 0 to 2.
  tree->nodes.emplace_back();  // the root
  std::vector<Parts> parts;
  const Node_Kind kind = Association_Kind(owner);
  for (const auto& a : list) {
    Asis::Syntax::Node node;
    node.kind = kind;
    node.role = Asis::Syntax::Role::ASSOCIATION;
    // The missing parent is the mark that Lookup tests before it takes the lock; with a parent
    // set, the node would pass for a written association.
    node.parent = Asis::Syntax::No_Node;
    tree->nodes.push_back(node);
    parts.push_back({owner, a.formal, a.actual, a.written, a.defaulted});
  }
  Store& store = The_Store();
  const std::lock_guard lock(store.mutex);
  // Moving the unique_ptr into the store leaves the tree at the same address, so the elements and
  // the map key made from this pointer remain good.
  const Asis::Syntax::Tree* t = tree.get();
  for (std::uint32_t i = 1; i < t->nodes.size(); ++i) result.push_back(Element{t, i});
  store.parts.emplace(t, std::move(parts));
  store.trees.push_back(std::move(tree));
  return result;
}

const Parts* Lookup(Element association) {
  // Only normalized associations are association nodes without a parent:
  // every other element asks nothing more.
  if (association.Is_Nil() || association.data().parent != Asis::Syntax::No_Node ||
      Asis::Syntax::Class_Of(association.kind()) != Asis::Syntax::Node_Class::Association) {
    return nullptr;
  }
  Store& store = The_Store();
  const std::lock_guard lock(store.mutex);
  const auto it = store.parts.find(association.unit);
  // Node 0 is refused before 1 is subtracted from it. With three parts, nodes 1 to 3 are accepted
  // and 4 is not.
  if (it == store.parts.end() || association.node == 0 || association.node > it->second.size()) return nullptr;
  return &it->second[association.node - 1];
}

Element Formal_Of(Element association, bool appropriate, Asis::Syntax::Role formal_role, const char* query) {
  if (const Parts* n = Lookup(association)) return n->formal;
  Query_Support::Require(appropriate, query);
  return Query_Support::Child(association, formal_role);
}

std::vector<Element> Formals_Of(Element association, bool appropriate, Asis::Syntax::Role formal_role,
                                const char* query) {
  // A normalized association has exactly one formal, while a written one can name several, as in A
  // | B => X.
  if (const Parts* n = Lookup(association)) return {n->formal};
  Query_Support::Require(appropriate, query);
  return Query_Support::Children(association, formal_role);
}

Element Actual_Of(Element association, bool appropriate, const char* query) {
  // A Nil actual is returned as it is: the record decides, and appropriate is not looked at.
  if (const Parts* n = Lookup(association)) return n->actual;
  Query_Support::Require(appropriate, query);
  return Query_Support::Child(association, Asis::Syntax::Role::ACTUAL);
}

}  // namespace Normalized_Elements
