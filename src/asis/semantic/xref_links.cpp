#include "asis/semantic/xref_links.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "asis/library/compile_records.h"
#include "asis/library/library_state.h"
#include "asis/semantic/standard_lookup.h"
#include "asis/syntax/parser.h"

namespace Xref_Links {

namespace Syn = Asis::Syntax;
using Syn::Node_Kind;
using Syn::Role;

void Link_Table::Start(const Ali_Files::Ali_File& ali) {
  ali_ = &ali;
  entries_.clear();
}

void Link_Table::Add(std::uint32_t n, Link link) {
  entries_.push_back({n, link.reference == nullptr
                             ? Definition | static_cast<std::uint32_t>(link.entity - ali_->Entities().data())
                             : static_cast<std::uint32_t>(link.reference - ali_->References().data())});
}

void Link_Table::Seal() {
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.node < b.node; });
  entries_.erase(std::unique(entries_.begin(), entries_.end(),
                             [](const Entry& a, const Entry& b) { return a.node == b.node; }),
                 entries_.end());
  entries_.shrink_to_fit();
}

std::optional<Link> Link_Table::Find(std::uint32_t n) const {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), n,
                                   [](const Entry& e, std::uint32_t node) { return e.node < node; });
  if (at == entries_.end() || at->node != n) return std::nullopt;
  if (at->target & Definition) return Link{&ali_->Entities()[at->target & ~Definition], nullptr};
  const Ali_Files::Reference& reference = ali_->References()[at->target];
  return Link{&ali_->Entity_Of(reference), &reference};
}

namespace {

bool Is_Name_Kind(Node_Kind k) {
  switch (k) {
    case Node_Kind::A_DEFINING_IDENTIFIER:
    case Node_Kind::A_DEFINING_CHARACTER_LITERAL:
    case Node_Kind::A_DEFINING_ENUMERATION_LITERAL:
    case Node_Kind::A_DEFINING_OPERATOR_SYMBOL:
    case Node_Kind::AN_IDENTIFIER:
    case Node_Kind::AN_OPERATOR_SYMBOL:
    case Node_Kind::A_CHARACTER_LITERAL:
    case Node_Kind::AN_ENUMERATION_LITERAL:
      return true;
    default:
      return false;
  }
}

// A string literal given as a generic actual whose text is an operator
// designator ("+" in package P is new G ("+")): the parser cannot tell it
// from a string; the links tell an operator symbol (the actual of a formal
// function) by the reference GNAT records there.
bool Is_Operator_Actual(const Syn::Tree& t, std::uint32_t n) {
  const Syn::Node& nd = t.nodes[n];
  if (nd.kind != Node_Kind::A_STRING_LITERAL || nd.role != Role::ACTUAL || nd.parent == Syn::No_Node ||
      t.nodes[nd.parent].kind != Node_Kind::A_GENERIC_ASSOCIATION) {
    return false;
  }
  return Syn::Operator_Of_Symbol(t.token_text(nd.first_token)) != Syn::Operator::NOT_AN_OPERATOR;
}

std::string Simple_Name(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}


// What a name denotes, as far as settling needs to know: GNAT's entity
// letter and the kind of the reference at the name ('s' and 'R' are calls).
struct Denotation {
  char entity = 0;     // 0: not a resolved name
  char reference = 0;  // 0: a definition, or not recorded
  bool value = false;  // the element is an expression value, not a name
};

bool Is_Object_Letter(char c) {
  switch (c) {
    case 'e': case 'b': case 'i': case 'm': case 'f': case 'o': case 'd': case 'a': case 'r':
    case 'p': case 't': case 'w': case 'c': case '*': case 'N':
      return true;
    default:
      return false;
  }
}

// Whether a reference of this kind stands at a name that denotes the
// entity. Some kinds mark other positions: the first private entity of a
// package (E), the primitives of a type (p, P), the ends of constructs
// (e, t, l).
bool Denotes(char reference_kind) {
  switch (reference_kind) {
    case 'E': case 'p': case 'P': case 'e': case 't': case 'l':
      return false;
    default:
      return true;
  }
}

class Settler {
 public:
  Settler(Asis::Unit_Data& u, Unit_Links& l) : u_(u), t_(*u.tree), l_(l) {}

  void Run() {
    const std::size_t count = t_.nodes.size();
    for (std::uint32_t n = 1; n < count; ++n) {
      if (!Is_Operator_Actual(t_, n)) continue;
      const std::optional<Link> link = l_.links.Find(n);
      if (!link || link->entity->Name().empty() || link->entity->Name().front() != '"') continue;
      Syn::Node& nd = u_.tree->nodes[n];
      nd.kind = Node_Kind::AN_OPERATOR_SYMBOL;
      nd.detail = static_cast<std::uint8_t>(Syn::Operator_Of_Symbol(t_.token_text(nd.first_token)));
    }
    // Calls and names first (inner before outer does not matter: each
    // decision looks at names only), then call statements.
    for (std::uint32_t n = 1; n < count; ++n) {
      const Syn::Node& nd = t_.nodes[n];
      try {
        if (nd.kind == Node_Kind::A_FUNCTION_CALL && (nd.flags & Syn::IS_PROVISIONAL)) {
          Settle_Call(n);
        } else if (nd.kind == Node_Kind::AN_IDENTIFIER) {
          Settle_Name(n);
        } else if (nd.kind == Node_Kind::A_PROCEDURE_CALL_STATEMENT && (nd.flags & Syn::IS_PROVISIONAL)) {
          Settle_Statement(n);
        }
      } catch (const std::invalid_argument&) {
        // The form does not fit what the names say: keep the parser's.
      }
    }
  }

 private:
  Denotation Of(std::uint32_t n) {
    Denotation d;
    const Syn::Node& nd = t_.nodes[n];
    switch (nd.kind) {
      case Node_Kind::AN_IDENTIFIER:
      case Node_Kind::AN_OPERATOR_SYMBOL:
      case Node_Kind::A_CHARACTER_LITERAL:
      case Node_Kind::AN_ENUMERATION_LITERAL: {
        if (const std::optional<Link> link = l_.links.Find(n)) {
          d.entity = link->entity->Kind;
          d.reference = link->reference ? link->reference->Kind : 0;
        } else {
          d.entity = Standard_Lookup::Letter(*u_.library, t_.token_text(nd.first_token));
          if (d.entity == 0 && nd.kind == Node_Kind::AN_IDENTIFIER &&
              Unique_Type_Named(l_, t_.token_text(nd.first_token)) != nullptr) {
            d.entity = 'T';
          }
        }
        return d;
      }
      case Node_Kind::A_SELECTED_COMPONENT:
        return Of(t_.child(n, Role::SELECTOR));
      case Node_Kind::AN_ATTRIBUTE_REFERENCE:
        d.value = true;
        return d;
      default:
        d.value = true;
        return d;
    }
  }

  // Whether the actual of a one-association call names a subtype or is a
  // range: then the call is a slice (or, on a type, a conversion).
  bool Is_Range_Actual(std::uint32_t call) {
    for (std::uint32_t c : t_.children(call)) {
      if (t_.nodes[c].role != Role::ASSOCIATION) continue;
      std::uint32_t a = t_.child(c, Role::ACTUAL);
      if (a == Syn::No_Node) return false;
      Denotation d = Of(a);
      return !d.value && Is_Type_Letter(d.entity);
    }
    return false;
  }

  std::size_t Association_Count(std::uint32_t call) {
    std::size_t k = 0;
    for (std::uint32_t c : t_.children(call)) k += t_.nodes[c].role == Role::ASSOCIATION;
    return k;
  }

  void Settle_Call(std::uint32_t n) {
    std::uint32_t prefix = t_.child(n, Role::PREFIX);
    if (prefix == Syn::No_Node) return;
    Denotation d = Of(prefix);
    Syn::Tree& t = *u_.tree;
    if (d.value) {
      // The prefix is a value (a call, component, dereference): indexing
      // or slicing it.
      if (t_.nodes[prefix].kind == Node_Kind::AN_ATTRIBUTE_REFERENCE) {
        Syn::Settle(t, n, Syn::Settled_Form::FUNCTION_CALL);
      } else {
        Syn::Settle(t, n, Association_Count(n) == 1 && Is_Range_Actual(n) ? Syn::Settled_Form::SLICE
                                                                            : Syn::Settled_Form::INDEXED_COMPONENT);
      }
      return;
    }
    if (d.entity == 0) return;  // unresolved: the parser's guess stays provisional
    if (d.entity == 'Y') {
      // A member of an entry family: E (I) (X) or E (I).
      Syn::Settle(t, n, Syn::Settled_Form::INDEXED_COMPONENT);
    } else if (d.entity == 'V' || d.entity == 'y' || d.reference == 's' || d.reference == 'R') {
      Syn::Settle(t, n, Syn::Settled_Form::FUNCTION_CALL);
    } else if (Is_Type_Letter(d.entity)) {
      if (Association_Count(n) == 1) Syn::Settle(t, n, Syn::Settled_Form::TYPE_CONVERSION);
    } else if (Is_Object_Letter(d.entity)) {
      Syn::Settle(t, n, Association_Count(n) == 1 && Is_Range_Actual(n) ? Syn::Settled_Form::SLICE
                                                                          : Syn::Settled_Form::INDEXED_COMPONENT);
    }
  }

  // A name alone: an enumeration literal, or a call of a function without
  // parameters (GNAT marks the name as a call).
  void Settle_Name(std::uint32_t n) {
    Denotation d = Of(n);
    Syn::Tree& t = *u_.tree;
    if (d.entity == 'n') {
      Syn::Settle(t, n, Syn::Settled_Form::ENUMERATION_LITERAL);
      return;
    }
    if (!(d.entity == 'V' || d.entity == 'y') || !(d.reference == 's' || d.reference == 'R')) return;
    std::uint32_t target = n;
    const Syn::Node& nd = t_.nodes[n];
    if (nd.role == Role::SELECTOR) target = nd.parent;
    const Syn::Node& tn = t_.nodes[target];
    if (tn.role == Role::PREFIX || tn.role == Role::CALLED_NAME) {
      Node_Kind pk = t_.nodes[tn.parent].kind;
      // F (X), F'Attr and P.X keep F as a name.
      if (pk == Node_Kind::A_FUNCTION_CALL || pk == Node_Kind::AN_ATTRIBUTE_REFERENCE ||
          pk == Node_Kind::A_SELECTED_COMPONENT || pk == Node_Kind::A_PROCEDURE_CALL_STATEMENT ||
          pk == Node_Kind::AN_ENTRY_CALL_STATEMENT) {
        return;
      }
    }
    if (tn.role == Role::SELECTOR || tn.role == Role::NAME) return;
    Syn::Settle(t, target, Syn::Settled_Form::PARAMETERLESS_CALL);
  }

  void Settle_Statement(std::uint32_t n) {
    std::uint32_t called = t_.child(n, Role::CALLED_NAME);
    if (called == Syn::No_Node) return;
    // An entry of a family: E (I) (X) or E (I).
    std::uint32_t name = called;
    while (t_.nodes[name].kind == Node_Kind::A_FUNCTION_CALL || t_.nodes[name].kind == Node_Kind::AN_INDEXED_COMPONENT) {
      std::uint32_t p = t_.child(name, Role::PREFIX);
      if (p == Syn::No_Node) break;
      name = p;
    }
    Denotation d = Of(name);
    if (d.entity == 'Y') {
      Syn::Settle(*u_.tree, n, Syn::Settled_Form::ENTRY_CALL);
    } else if (d.entity != 0 || d.value) {
      Syn::Settle(*u_.tree, n, Syn::Settled_Form::PROCEDURE_CALL);
    }
  }

  Asis::Unit_Data& u_;
  const Syn::Tree& t_;
  Unit_Links& l_;
};

}  // namespace

bool Is_Type_Letter(char c) {
  switch (c) {
    case 'E': case 'B': case 'I': case 'M': case 'F': case 'O': case 'D': case 'A': case 'R':
    case 'H': case 'h': case 'P': case 'T': case 'W': case '+':
      return true;
    default:
      return false;
  }
}

const Ali_Files::Entity* Unique_Type_Named(const Unit_Links& links, std::string_view name) {
  const auto lower = [](std::string_view text) {
    std::string key(text);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
  };
  // Asked for many names of each unit: the .ali's type entities are indexed
  // by name once.
  if (!links.type_names) {
    auto& index = links.type_names.emplace();
    for (const auto& e : links.ali->Entities()) {
      if (!Is_Type_Letter(e.Kind)) continue;
      const auto [at, added] = index.emplace(lower(e.Name()), &e);
      if (!added) at->second = nullptr;
    }
  }
  const auto found = links.type_names->find(lower(name));
  return found == links.type_names->end() ? nullptr : found->second;
}

std::uint32_t Name_Node_At(const Asis::Unit_Data& u, int line, int column) {
  if (!u.tree) return Syn::No_Node;
  const Syn::Tree& tree = *u.tree;
  const int at_line = line + u.xref_line_offset;
  // Names lie on the lines the tree lists (only the end of file may lie past
  // them).
  if (at_line < 1 || at_line > tree.line_count()) return Syn::No_Node;
  const auto on_line = static_cast<std::uint32_t>(at_line);
  const std::uint32_t line_start = tree.lines[on_line - 1].offset;
  const std::size_t line_end = on_line < tree.lines.size() ? tree.lines[on_line].offset : tree.text.size() + 1;
  // Tokens do not overlap: the token covering the position, if a name, is
  // the last name token that starts at or before it.
  const auto after = std::upper_bound(u.name_nodes.begin(), u.name_nodes.end(), column,
                                      [&tree, line_start, line_end, on_line](int c, std::uint32_t n) {
                                        const std::uint32_t t = tree.nodes[n].first_token;
                                        const std::uint32_t offset = tree.tokens[t].offset;
                                        if (offset < line_start) return false;
                                        if (offset >= line_end) return true;
                                        return c < static_cast<int>(tree.Columns(t, on_line).second);
                                      });
  if (after == u.name_nodes.begin()) return Syn::No_Node;
  const std::uint32_t n = *(after - 1);
  const std::uint32_t t = tree.nodes[n].first_token;
  const Syn::Token& token = tree.tokens[t];
  if (token.offset < line_start ||
      column >= static_cast<int>(tree.Columns(t, on_line).second + std::max<std::uint32_t>(token.length, 1))) {
    return Syn::No_Node;
  }
  return n;
}

void Index_Names(Asis::Unit_Data& u) {
  if (!u.tree) return;
  const Syn::Tree& t = *u.tree;
  // pragma Source_Reference (L, "file") first in the unit: the next line is
  // line L of that file.
  for (std::uint32_t c : t.children(0)) {
    const Syn::Node& p = t.nodes[c];
    if (p.kind != Node_Kind::A_PRAGMA || p.first_token + 1 >= t.tokens.size()) continue;
    std::string name(t.token_text(p.first_token + 1));
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (name != "source_reference") continue;
    std::uint32_t arg = t.child(c, Role::PRAGMA_ARGUMENT);
    if (arg == Syn::No_Node) arg = t.child(c, Role::ASSOCIATION);
    std::uint32_t value = arg == Syn::No_Node ? Syn::No_Node : t.child(arg, Role::ACTUAL);
    if (value == Syn::No_Node || t.nodes[value].kind != Node_Kind::AN_INTEGER_LITERAL) break;
    int first = std::atoi(std::string(t.node_text(value)).c_str());
    u.xref_line_offset = static_cast<int>(t.line_of(p.last_token)) + 1 - first;
    break;
  }
  std::vector<std::uint32_t> names;
  for (std::uint32_t n = 1; n < t.nodes.size(); ++n) {
    const Syn::Node& nd = t.nodes[n];
    if ((Is_Name_Kind(nd.kind) || Is_Operator_Actual(t, n)) && nd.first_token == nd.last_token &&
        nd.first_token < t.tokens.size()) {
      names.push_back(n);
    }
  }
  // Of two name nodes on one token, the later node is the name there.
  std::stable_sort(names.begin(), names.end(), [&t](std::uint32_t a, std::uint32_t b) {
    return t.nodes[a].first_token < t.nodes[b].first_token;
  });
  u.name_nodes.clear();
  u.name_nodes.reserve(names.size());
  for (std::uint32_t n : names) {
    if (!u.name_nodes.empty() && t.nodes[u.name_nodes.back()].first_token == t.nodes[n].first_token) {
      u.name_nodes.back() = n;
    } else {
      u.name_nodes.push_back(n);
    }
  }
  u.name_nodes.shrink_to_fit();
}

void Attach(Asis::Unit_Data& u) {
  if (!u.tree || u.source_path.empty()) return;
  std::string ali_path;
  if (u.predefined) {
    // The runtime's own .ali beside its sources (one per unit, covering
    // specification and body).
    std::string stem = Simple_Name(u.source_path);
    stem = stem.substr(0, stem.rfind('.'));
    ali_path = Asis_Libraries::Runtime_Library_Directory() + "/" + stem + ".ali";
  } else {
    std::string why = Compile_Records::Inconsistency(u.source_path);
    if (!why.empty()) {
      u.links_error = why;
      return;
    }
    ali_path = Compile_Records::Covering_Ali(u.source_path);
  }
  auto ali = Asis_Libraries::Ali(*u.library, ali_path);
  if (!ali) {
    const std::string reason = Asis_Libraries::Ali_Error(*u.library, ali_path);
    u.links_error = "cannot read " + ali_path + (reason.empty() ? "" : " (" + reason + ")");
    return;
  }
  auto links = std::make_shared<Unit_Links>();
  links->ali = ali;
  links->ali_path = ali_path;
  if (!u.predefined) links->record_path = ali_path.substr(0, ali_path.size() - 4) + ".rec";
  links->file_number = ali->File_Number_Of(Simple_Name(u.source_path));
  if (links->file_number == 0) {
    u.links_error = ali_path + " does not cover " + u.source_path;
    return;
  }
  const int f = links->file_number;
  links->links.Start(*ali);
  for (const auto& e : ali->Entities()) {
    if (e.File != f) continue;
    std::uint32_t n = Name_Node_At(u, e.Line, e.Column);
    if (n != Syn::No_Node) links->links.Add(n, Link{&e, nullptr});
  }
  for (const auto& e : ali->Entities()) {
    for (const auto& r : e.References()) {
      if (r.File != f || !Denotes(r.Kind)) continue;
      std::uint32_t n = Name_Node_At(u, r.Line, r.Column);
      if (n != Syn::No_Node) links->links.Add(n, Link{&e, &r});
    }
  }
  links->links.Seal();
  u.links = links;
  Settler(u, *links).Run();
}

}  // namespace Xref_Links
