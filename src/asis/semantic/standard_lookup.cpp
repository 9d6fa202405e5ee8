/*
 * Answers which names the Standard tree declares through an index per library, from upper-case
 * name to node number. Definitions and Letter both reach it through Index_Of, which fills it on
 * first use by walking the visible declarations and fills it again when the library yields a tree
 * at another address. Letter takes the first match of Definitions and judges it by the kind of the
 * node above it.
 */
#include "asis/semantic/standard_lookup.h"

#include <cctype>
#include <map>
#include <string>

namespace Standard_Lookup {

namespace Syn = Asis::Syntax;
using Syn::Node_Kind;
using Syn::Role;

namespace {

// 'a' and 'A' are different literals, so folding them would merge their entries; other names fold
// to one key.
std::string Upper(std::string_view s) {
  std::string out(s);
  if (out.size() == 3 && out.front() == '\'') return out;  // a character literal keeps its case
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The node numbers mean something only within this tree, so both fields are replaced together. A
// multimap keeps every declaration of an overloaded name.
struct Index {
  const Syn::Tree* tree = nullptr;
  std::multimap<std::string, std::uint32_t> names;
};

// One index per library state; rebuilt when the library's Standard tree
// changes (a library opened again).
std::map<const Asis_Libraries::Library_State*, Index>& Indexes() {
  static std::map<const Asis_Libraries::Library_State*, Index> indexes;
  return indexes;
}

void Add_Declaration(Index& ix, const Syn::Tree& t, std::uint32_t decl, const std::string& prefix) {
  for (std::uint32_t c : t.children(decl)) {
    const Syn::Node& n = t.nodes[c];
    if (n.role == Role::NAME) ix.names.emplace(prefix + Upper(t.node_text(c)), c);
  }
  if (t.nodes[decl].kind == Node_Kind::A_FULL_TYPE_DECLARATION) {
    std::uint32_t def = t.child(decl, Role::DEFINITION);
    if (def != Syn::No_Node && t.nodes[def].kind == Node_Kind::AN_ENUMERATION_TYPE_DEFINITION) {
      // Literals are visible beside their type and take the type's own prefix: FALSE, not
      // BOOLEAN.FALSE.
      for (std::uint32_t lit : t.children(def)) Add_Declaration(ix, t, lit, prefix);
    }
  }
  // Only a package met without a prefix is entered, so names gain at most one qualifier, as in
  // ASCII.NUL.
  if (t.nodes[decl].kind == Node_Kind::A_PACKAGE_DECLARATION && prefix.empty()) {
    std::uint32_t name = t.child(decl, Role::NAME);
    std::string inner = Upper(t.node_text(name)) + ".";
    for (std::uint32_t c : t.children(decl)) {
      if (t.nodes[c].role == Role::VISIBLE_ITEM) Add_Declaration(ix, t, c, inner);
    }
  }
}

Index& Index_Of(Asis_Libraries::Library_State& library) {
  Index& ix = Indexes()[&library];
  if (library.standard == nullptr) {
    ix = Index{};
    return ix;
  }
  const Syn::Tree* t = nullptr;
  try {
    t = &Asis_Compilation_Units::Tree_Of(Asis::Compilation_Unit{library.standard});
  } catch (const std::exception&) {
    return ix;
  }
  if (ix.tree == t) return ix;
  ix = Index{};
  // Set before the search, so a tree without a unit declaration keeps an empty index and is not
  // walked again.
  ix.tree = t;
  std::uint32_t pkg = Syn::No_Node;
  for (std::uint32_t c : t->children(0)) {
    if (t->nodes[c].role == Role::UNIT_DECLARATION) pkg = c;
  }
  if (pkg == Syn::No_Node) return ix;
  std::uint32_t own = t->child(pkg, Role::NAME);
  if (own != Syn::No_Node) ix.names.emplace("STANDARD", own);
  for (std::uint32_t c : t->children(pkg)) {
    if (t->nodes[c].role == Role::VISIBLE_ITEM) Add_Declaration(ix, *t, c, "");
  }
  return ix;
}

}  // namespace

std::vector<Asis::Element> Definitions(Asis_Libraries::Library_State& library, std::string_view name) {
  Index& ix = Index_Of(library);
  std::vector<Asis::Element> out;
  // Equal keys stay in insertion order, which gives the declaration order.
  auto [a, b] = ix.names.equal_range(Upper(name));
  for (auto it = a; it != b; ++it) out.push_back(Asis::Element{ix.tree, it->second});
  return out;
}

char Letter(Asis_Libraries::Library_State& library, std::string_view name) {
  std::vector<Asis::Element> defs = Definitions(library, name);
  if (defs.empty()) return 0;
  const Syn::Tree& t = *defs.front().unit;
  switch (t.nodes[t.nodes[defs.front().node].parent].kind) {
    case Node_Kind::A_FULL_TYPE_DECLARATION:
    case Node_Kind::A_SUBTYPE_DECLARATION: return 'I';
    case Node_Kind::AN_ENUMERATION_LITERAL_SPECIFICATION: return 'n';
    case Node_Kind::AN_EXCEPTION_DECLARATION:
    case Node_Kind::AN_EXCEPTION_RENAMING_DECLARATION: return 'X';
    case Node_Kind::A_PACKAGE_DECLARATION: return 'K';
    case Node_Kind::A_CONSTANT_DECLARATION: return 'c';
    // Other declarations, such as functions, also give 0.
    default: return 0;
  }
}

}  // namespace Standard_Lookup
