/*
 * Writes a syntax tree as indented text in a preorder walk: a node's line comes first, then its
 * children two spaces deeper. The two public functions differ in where the walk starts, at a given
 * node or at the children of node 0. One string is passed down the recursion and appended to, so
 * the text comes out in tree order. A line is built from left to right as role, kind, span,
 * detail, flags and token text.
 */
#include "asis/syntax/dump.h"

namespace Asis::Syntax {

namespace {

// Flags are printed in the order of this table, not in the order of their bits, so moving a row
// changes the dumped text.
constexpr std::pair<Flag, const char*> Flag_Names[] = {
    {HAS_ABSTRACT, "abstract"},
    {HAS_ALIASED, "aliased"},
    {HAS_LIMITED, "limited"},
    {HAS_PRIVATE, "private"},
    {HAS_TAGGED, "tagged"},
    {HAS_SYNCHRONIZED, "synchronized"},
    {HAS_TASK, "task"},
    {HAS_PROTECTED, "protected"},
    {HAS_NULL_EXCLUSION, "not-null"},
    {HAS_REVERSE, "reverse"},
    {IS_OVERRIDING, "overriding"},
    {IS_NOT_OVERRIDING, "not-overriding"},
    {HAS_ALL, "all"},
    {HAS_CONSTANT, "constant"},
    {IS_PREFIX_CALL, "prefix-call"},
    {IS_PROVISIONAL, "provisional"},
    {HAS_BRACKETS, "brackets"},
    {RESULT_NULL_EXCLUSION, "result-not-null"},
    {IS_NAME_REPEATED, "end-name"},
    {IS_CLASS_WIDE_ASPECT, "class-wide"},
    {HAS_INTERFACE, "interface"},
    {IS_PRIVATE_DESCENDANT, "private-unit"},
    {HAS_BOX, "box"},
    {HAS_NULL_DEFAULT, "null-default"},
    {HAS_PARALLEL, "parallel"},
};

// Indexed directly by a node's detail value, as are the two tables below. The position of a name
// is therefore its meaning, and a new name must take the index of its value.
constexpr const char* Mode_Names[] = {"", "default-in", "in", "out", "in-out", "access"};
constexpr const char* Operator_Names[] = {"",       "and", "or",  "xor", "=",   "/=", "<",  "<=",
                                          ">",      ">=",  "+",   "-",   "&",   "+u", "-u", "*",
                                          "/",      "mod", "rem", "**",  "abs", "not"};
constexpr const char* Access_Names[] = {"",           "pool-specific", "to-variable",           "to-constant",
                                        "procedure",  "protected-procedure", "function", "protected-function"};

// Recursion is as deep as the tree below n. The caller's string is only appended to, so siblings
// can share it.
void Dump_Node(const Tree& t, std::uint32_t n, int depth, std::string& out) {
  const Node& nd = t.nodes[n];
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  if (nd.role != Role::NONE) {
    out += Role_Image(nd.role);
    out += ' ';
  }
  out += Kind_Image(nd.kind);
  Span s = t.span(n);
  out += ' ' + std::to_string(s.First_Line) + ':' + std::to_string(s.First_Column) + '-' +
         std::to_string(s.Last_Line) + ':' + std::to_string(s.Last_Column);
  switch (Class_Of(nd.kind)) {
    case Node_Class::Declaration:
      if (nd.kind == Node_Kind::A_PARAMETER_SPECIFICATION || nd.kind == Node_Kind::A_GENERIC_FORMAL_OBJECT_DECLARATION) {
        // A detail beyond the table prints no mode at all, while a detail of 0 prints "mode=" with
        // an empty name.
        if (nd.detail < std::size(Mode_Names)) {
          out += " mode=";
          out += Mode_Names[nd.detail];
        }
      }
      break;
    default:
      if ((nd.kind == Node_Kind::AN_OPERATOR_SYMBOL || nd.kind == Node_Kind::A_DEFINING_OPERATOR_SYMBOL) &&
          nd.detail < std::size(Operator_Names)) {
        out += " op=";
        out += Operator_Names[nd.detail];
      } else if ((nd.kind == Node_Kind::AN_ACCESS_TYPE_DEFINITION || nd.kind == Node_Kind::AN_ACCESS_DEFINITION ||
                  nd.kind == Node_Kind::A_FORMAL_ACCESS_TYPE_DEFINITION) &&
                 nd.detail < std::size(Access_Names)) {
        out += " access=";
        out += Access_Names[nd.detail];
      }
      break;
  }
  for (const auto& [f, name] : Flag_Names) {
    if (nd.flags & f) {
      out += ' ';
      out += name;
    }
  }
  // Only a leaf that covers exactly one token shows its text, such as an identifier. A leaf
  // spanning several tokens is told apart by its kind and span alone.
  if (t.child_count(n) == 0 && nd.first_token != No_Token && nd.first_token == nd.last_token) {
    out += " \"";
    out += t.token_text(nd.first_token);
    out += '"';
  }
  out += '\n';
  for (std::uint32_t c : t.children(n)) Dump_Node(t, c, depth + 1, out);
}

}  // namespace

std::string Dump(const Tree& tree, std::uint32_t node) {
  std::string out;
  Dump_Node(tree, node, 0, out);
  return out;
}

std::string Dump(const Tree& tree) {
  std::string out;
  // Node 0 gets no line of its own. Its children start at depth 0, after a line naming the parent
  // unit if the tree is a subunit.
  if (tree.header.is_subunit) out += "separate (" + tree.header.parent_unit_name + ")\n";
  for (std::uint32_t c : tree.children(0)) Dump_Node(tree, c, 0, out);
  return out;
}

}  // namespace Asis::Syntax
