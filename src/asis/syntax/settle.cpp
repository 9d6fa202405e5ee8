// Settling the forms that the parser could not tell apart alone.
#include <stdexcept>

#include "asis/syntax/parser.h"

namespace Asis::Syntax {

namespace {

// Gives node n the children listed, in order, with their roles.
void Relink(Tree& t, std::uint32_t n, const std::vector<std::pair<std::uint32_t, Role>>& children) {
  Node& nd = t.nodes[n];
  // The new list is appended to the end of child_list by the pushes below, so nothing else may
  // push there until the loop ends. The reference nd stays usable because only child_list grows
  // here, not nodes.
  t.Start_Children(nd, children.size());
  for (const auto& [c, role] : children) {
    t.child_list.push_back(c);
    t.nodes[c].parent = n;
    t.nodes[c].role = role;
  }
}

// Appending may reallocate nodes, so a Node reference taken before this call must not be used
// after it. Indexes remain good.
std::uint32_t New_Node(Tree& t, Node_Kind kind, std::uint32_t first_token, std::uint32_t last_token) {
  Node nd;
  nd.kind = kind;
  nd.first_token = first_token;
  nd.last_token = last_token;
  t.nodes.push_back(nd);
  return static_cast<std::uint32_t>(t.nodes.size() - 1);
}

// Puts replacement at the place of old among the children of old's parent.
void Replace_In_Parent(Tree& t, std::uint32_t old, std::uint32_t replacement) {
  std::uint32_t p = t.nodes[old].parent;
  const std::uint32_t first = t.nodes[p].first_child;
  const std::uint32_t count = t.child_count(p);
  for (std::uint32_t i = 0; i < count; ++i) {
    // Overwriting the slot keeps the sibling order and the parent's child count, so the parent
    // needs no relinking.
    if (t.child_list[first + i] == old) {
      t.child_list[first + i] = replacement;
      break;
    }
  }
  t.nodes[replacement].parent = p;
  t.nodes[replacement].role = t.nodes[old].role;
}

// Because this never returns, code after a check can rely on the node's kind. An identifier
// settled as FUNCTION_CALL gives "cannot settle AN_IDENTIFIER as function call".
[[noreturn]] void Misfit(const Tree& t, std::uint32_t n, const char* form) {
  throw std::invalid_argument(std::string("cannot settle ") + std::string(Kind_Image(t.nodes[n].kind)) + " as " + form);
}

}  // namespace

std::uint32_t Settle(Tree& t, std::uint32_t n, Settled_Form form) {
  if (n == No_Node || n >= t.nodes.size()) throw std::invalid_argument("no node to settle");
  Node& nd = t.nodes[n];
  switch (form) {
    case Settled_Form::FUNCTION_CALL:
      if (nd.kind != Node_Kind::A_FUNCTION_CALL) Misfit(t, n, "function call");
      // IS_PREFIX_CALL stays set, so the node can still be settled later as an indexed component,
      // conversion or slice.
      nd.flags &= ~IS_PROVISIONAL;
      return n;
    case Settled_Form::INDEXED_COMPONENT:
    case Settled_Form::TYPE_CONVERSION:
    case Settled_Form::SLICE: {
      if (nd.kind != Node_Kind::A_FUNCTION_CALL || !(nd.flags & IS_PREFIX_CALL)) Misfit(t, n, "name with parentheses");
      std::vector<std::pair<std::uint32_t, Role>> children;
      std::vector<std::uint32_t> actuals;
      for (std::uint32_t c : t.children(n)) {
        if (t.nodes[c].role == Role::PREFIX) {
          children.emplace_back(c, Role::PREFIX);
        } else if (t.nodes[c].role == Role::ASSOCIATION) {
          // A named association such as F (A => X) can only belong to a call.
          if (t.child(c, Role::FORMAL_NAME) != No_Node) Misfit(t, n, "indexed component");
          // The actuals are collected before the associations are reset below, since a reset node
          // no longer leads to its children.
          actuals.push_back(t.child(c, Role::ACTUAL));
        }
      }
      // The associations drop out of the tree.
      for (std::uint32_t c : t.children(n)) {
        // The slot is blanked rather than erased, because erasing would shift the index of every
        // later node.
        if (t.nodes[c].role == Role::ASSOCIATION) t.nodes[c] = Node{};
      }
      if (form == Settled_Form::INDEXED_COMPONENT) {
        for (std::uint32_t a : actuals) children.emplace_back(a, Role::INDEX);
        Relink(t, n, children);
        t.nodes[n].kind = Node_Kind::AN_INDEXED_COMPONENT;
      } else if (form == Settled_Form::TYPE_CONVERSION) {
        if (actuals.size() != 1) Misfit(t, n, "type conversion");
        children.emplace_back(actuals[0], Role::OPERAND);
        Relink(t, n, children);
        t.nodes[n].kind = Node_Kind::A_TYPE_CONVERSION;
      } else {
        if (actuals.size() != 1) Misfit(t, n, "slice");
        std::uint32_t a = actuals[0];
        // For F (X), the new node r covers the tokens of X and takes X as its TYPE_MARK; n then
        // holds F as PREFIX and r as SLICE_RANGE. From here on nd may dangle, hence t.nodes[n]
        // below.
        std::uint32_t r = New_Node(t, Node_Kind::A_DISCRETE_SUBTYPE_INDICATION, t.nodes[a].first_token,
                                   t.nodes[a].last_token);
        Relink(t, r, {{a, Role::TYPE_MARK}});
        children.emplace_back(r, Role::SLICE_RANGE);
        Relink(t, n, children);
        t.nodes[n].kind = Node_Kind::A_SLICE;
      }
      t.nodes[n].flags &= ~(IS_PROVISIONAL | IS_PREFIX_CALL);
      return n;
    }
    case Settled_Form::ENUMERATION_LITERAL:
      if (nd.kind != Node_Kind::AN_IDENTIFIER && nd.kind != Node_Kind::AN_ENUMERATION_LITERAL) {
        Misfit(t, n, "enumeration literal");
      }
      nd.kind = Node_Kind::AN_ENUMERATION_LITERAL;
      return n;
    case Settled_Form::PARAMETERLESS_CALL: {
      if (nd.kind != Node_Kind::AN_IDENTIFIER && nd.kind != Node_Kind::A_SELECTED_COMPONENT) {
        Misfit(t, n, "parameterless call");
      }
      // Copied out first, as New_Node may invalidate nd.
      std::uint32_t first = nd.first_token;
      std::uint32_t last = nd.last_token;
      std::uint32_t call = New_Node(t, Node_Kind::A_FUNCTION_CALL, first, last);
      t.nodes[call].flags = IS_PREFIX_CALL;
      // This must precede Relink, which overwrites the parent and role of n that are read here.
      // Afterwards the old parent holds call, and call holds n as its PREFIX.
      Replace_In_Parent(t, n, call);
      Relink(t, call, {{n, Role::PREFIX}});
      return call;
    }
    case Settled_Form::PROCEDURE_CALL:
    case Settled_Form::ENTRY_CALL:
      if (nd.kind != Node_Kind::A_PROCEDURE_CALL_STATEMENT && nd.kind != Node_Kind::AN_ENTRY_CALL_STATEMENT) {
        Misfit(t, n, "call statement");
      }
      // Either kind is accepted and may be switched to the other; the children are the same for
      // both.
      nd.kind = form == Settled_Form::PROCEDURE_CALL ? Node_Kind::A_PROCEDURE_CALL_STATEMENT
                                                     : Node_Kind::AN_ENTRY_CALL_STATEMENT;
      nd.flags &= ~IS_PROVISIONAL;
      return n;
  }
  // Reached only when form holds a value outside the enumerators; the node is left unchanged.
  return n;
}

}  // namespace Asis::Syntax
