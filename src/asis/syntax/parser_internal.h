// The recursive-descent parser, shared by the parse_*.cpp files. Each file
// holds the productions of one chapter of the reference manual; each
// function parses one production, written in the comment above it.
//
// Building the tree: a production takes a mark of the child stack, parses
// its children (each added with its role), then makes its own node from the
// children pushed since the mark. Nodes are thus allocated children first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "asis/syntax/lexer.h"
#include "asis/syntax/parser.h"
#include "asis/syntax/tree.h"

namespace Asis::Syntax {

using Tk = Token_Kind;
using NK = Node_Kind;

class Parser {
 public:
  explicit Parser(Tree& tree);
  void Parse_Compilation_Unit();

  // ---- tokens
  Tree& t;
  const Token* toks;
  std::uint32_t pos = 0;

  Tk tok() const { return toks[pos].kind; }
  Tk peek(std::uint32_t k = 1) const {
    std::uint32_t i = pos + k;
    return i < t.tokens.size() ? toks[i].kind : Tk::End_Of_File;
  }
  bool at(Tk k) const { return toks[pos].kind == k; }
  bool accept(Tk k) {
    if (toks[pos].kind != k) return false;
    ++pos;
    return true;
  }
  std::uint32_t expect(Tk k);
  [[noreturn]] void error(const std::string& message) const;
  [[noreturn]] void error_expected(const char* what) const;
  std::string_view text_of(std::uint32_t token) const { return t.token_text(token); }
  bool word_is(std::uint32_t token, std::string_view lower) const;

  // ---- tree building
  std::vector<std::uint32_t> stack;
  bool no_membership_bar = false;  // in a choice list, '|' separates choices

  // Nesting depth of expressions, statements, declarations and variants;
  // bounded so that no input can exhaust the stack.
  int depth = 0;
  static constexpr int Max_Depth = 256;
  struct Nesting {
    Parser& p;
    explicit Nesting(Parser& parser) : p(parser) {
      if (++p.depth > Max_Depth) p.error(Nesting_Too_Deep);
    }
    ~Nesting() { --p.depth; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
  };
  std::uint32_t mark() const { return static_cast<std::uint32_t>(stack.size()); }
  void add(std::uint32_t node, Role role) {
    t.nodes[node].role = role;
    stack.push_back(node);
  }
  // Makes a node of the children pushed since mark, spanning first .. last.
  std::uint32_t make(NK kind, std::uint32_t first, std::uint32_t last, std::uint32_t mark,
                     std::uint32_t flags = 0, std::uint8_t detail = 0);
  // Same, ending at the token before the current one.
  std::uint32_t make(NK kind, std::uint32_t first, std::uint32_t mark) { return make(kind, first, pos - 1, mark); }
  std::uint32_t leaf(NK kind, std::uint32_t token, std::uint8_t detail = 0);
  std::uint32_t first_token(std::uint32_t n) const { return t.nodes[n].first_token; }
  std::uint32_t last_token(std::uint32_t n) const { return t.nodes[n].last_token; }
  NK kind(std::uint32_t n) const { return t.nodes[n].kind; }
  void set_flag(std::uint32_t n, std::uint32_t f) { t.nodes[n].flags |= f; }
  // Pushes the children of n again (with their roles), for a node that
  // takes over another's children; n is left out of the tree.
  void re_add_children(std::uint32_t n);
  void skip_expanded_name();
  // The token that names an attribute reference's designator.
  std::uint32_t attribute_designator_token(std::uint32_t n) const;
  bool is_attribute(std::uint32_t n, std::string_view lower) const;
  bool is_name(std::uint32_t n) const;

  // ---- 2 Lexical elements
  std::uint32_t P_Pragma();
  std::uint32_t P_Defining_Identifier();
  std::uint32_t P_Identifier();
  bool at_pragma() const { return at(Tk::Pragma); }

  // ---- 3 Declarations and types
  void P_Declarative_Part(Role role);
  bool P_Declarative_Item(Role role);
  void P_Defining_Identifier_List();
  std::uint32_t P_Type_Declaration();
  std::uint32_t P_Subtype_Declaration();
  std::uint32_t P_Identifier_Declaration();
  std::uint32_t P_Subtype_Indication(bool after_not_null_checked = false);
  std::uint32_t P_Subtype_Mark();
  std::uint32_t P_Constraint_Opt();
  std::uint32_t P_Range_After_Range_Keyword();
  std::uint32_t P_Index_Or_Discriminant_Constraint();
  std::uint32_t P_Discrete_Range();
  std::uint32_t P_Discrete_Range_From(std::uint32_t e);
  std::uint32_t P_Discrete_Subtype_Definition() { return P_Discrete_Range(); }
  std::uint32_t P_Enumeration_Type_Definition();
  std::uint32_t P_Array_Type_Definition(bool formal);
  std::uint32_t P_Component_Definition();
  std::uint32_t P_Record_Definition();
  void P_Component_List();
  std::uint32_t P_Component_Declaration();
  std::uint32_t P_Variant_Part();
  std::uint32_t P_Discriminant_Part_Opt();
  std::uint32_t P_Discriminant_Specification();
  std::uint32_t P_Access_Definition(std::uint32_t first, bool anonymous, bool formal);
  // What P_Mark_Or_Access_Definition read.
  struct Mark_Or_Access {
    bool access = false;         // an access definition, not a subtype mark
    bool null_excluded = false;  // "not null" before a subtype mark
  };
  Mark_Or_Access P_Mark_Or_Access_Definition(Role role);
  std::uint32_t P_Object_Definition_Or_Access();
  std::uint32_t P_Derived_Type_Definition(std::uint32_t first, std::uint32_t flags, bool formal, bool& private_extension);
  std::uint32_t P_Type_Definition(std::uint32_t decl_first, NK& decl_kind, bool formal);
  void P_Interface_List();
  void P_Aspect_Specification_Opt();
  std::uint32_t P_Aspect_Association();

  // ---- 4 Names and expressions
  std::uint32_t P_Name();
  std::uint32_t P_Name_Suffixes(std::uint32_t prefix, bool allow_calls);
  std::uint32_t P_Direct_Name();
  std::uint32_t P_Call_Or_Index(std::uint32_t prefix);
  std::uint32_t P_Expression();
  std::uint32_t P_Relation();
  std::uint32_t P_Membership_Choice();
  std::uint32_t P_Simple_Expression();
  std::uint32_t P_Term();
  std::uint32_t P_Factor();
  std::uint32_t P_Primary();
  std::uint32_t P_Parenthesized_Primary();
  std::uint32_t P_Bracket_Aggregate();
  std::uint32_t P_Aggregate_Tail(std::uint32_t open, std::uint32_t first_item, Tk close);
  std::uint32_t P_Iterated_Component_Association();
  std::uint32_t P_Choice_From(std::uint32_t expr_or_range);
  std::uint32_t P_Choice();
  std::uint32_t P_Expression_Or_Range();
  std::uint32_t P_Allocator();
  std::uint32_t P_Conditional_Or_Quantified(bool& matched);
  std::uint32_t P_If_Expression();
  std::uint32_t P_Case_Expression();
  std::uint32_t P_Quantified_Expression();
  std::uint32_t P_Declare_Expression();
  std::uint32_t P_Raise_Expression();
  std::uint32_t P_Qualified_Operand();
  std::uint32_t P_Association_Item_Expression();
  std::uint32_t Association(NK kind, std::uint32_t actual);
  std::uint32_t Binary_Call(std::uint32_t left, std::uint32_t op_token, Operator op, std::uint32_t right);
  std::uint32_t Unary_Call(std::uint32_t op_token, Operator op, std::uint32_t operand);
  std::uint32_t Discrete_Range_From(std::uint32_t expr_or_range);

  // ---- 5 Statements
  void P_Sequence_Of_Statements(Role role);
  bool at_statement_end() const;
  std::uint32_t P_Statement();
  std::uint32_t P_Simple_Or_Compound(std::uint32_t first, std::uint32_t labels_mark);
  std::uint32_t P_If_Statement(std::uint32_t first, std::uint32_t m);
  std::uint32_t P_Case_Statement(std::uint32_t first, std::uint32_t m);
  std::uint32_t P_Loop_Statement(std::uint32_t first, std::uint32_t m);
  std::uint32_t P_Block_Statement(std::uint32_t first, std::uint32_t m);
  std::uint32_t P_Loop_Parameter_Specification(bool in_quantified);
  std::uint32_t P_Exit_Statement(std::uint32_t first, std::uint32_t m);
  std::uint32_t P_Return_Statement(std::uint32_t first, std::uint32_t m);
  std::uint32_t P_Select_Statement(std::uint32_t first, std::uint32_t m);
  std::uint32_t P_Accept_Statement(std::uint32_t first, std::uint32_t m);
  std::uint32_t P_Name_Statement(std::uint32_t first, std::uint32_t m);
  void P_Handled_Statements(Role stmt_role);
  std::uint32_t P_Exception_Handler();
  void P_End_Name();
  std::uint32_t P_Select_Alternative();

  // ---- 6 Subprograms
  std::uint32_t P_Subprogram(std::uint32_t first, std::uint32_t flags, bool generic_formal, std::uint32_t generic_mark,
                             std::uint32_t generic_first);
  std::uint32_t P_Designator();
  void P_Formal_Part_Opt();
  std::uint32_t P_Parameter_Specification();
  std::uint32_t P_Result_Profile();  // returns RESULT_NULL_EXCLUSION or 0
  std::uint32_t P_Body_Block();
  bool end_name_seen = false;  // set by P_End_Name

  // ---- 7 Packages
  std::uint32_t P_Package(std::uint32_t first, std::uint32_t flags, std::uint32_t generic_mark, std::uint32_t generic_first);

  // ---- 8 Visibility
  std::uint32_t P_Use_Clause();

  // ---- 9 Tasks and protected units
  std::uint32_t P_Task(std::uint32_t first);
  std::uint32_t P_Protected(std::uint32_t first);
  std::uint32_t P_Entry_Declaration(std::uint32_t first, std::uint32_t flags);
  bool at_parameter_list() const;

  // ---- 10 Program structure
  std::uint32_t P_Context_Item();
  std::uint32_t P_Library_Item();

  // ---- 12 Generics
  std::uint32_t P_Generic_Declaration();
  void P_Generic_Formal_Part();
  std::uint32_t P_Generic_Formal_Parameter();
  void P_Generic_Actual_Part_Opt();
  std::uint32_t P_Instantiation_Tail(NK kind, std::uint32_t first, std::uint32_t m, std::uint32_t flags);

  // ---- 13 Representation
  std::uint32_t P_Representation_Clause();
};

}  // namespace Asis::Syntax
