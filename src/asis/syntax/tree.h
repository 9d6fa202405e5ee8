// The syntax tree of one compilation unit: the source text, its tokens and
// lines, and the element tree in ASIS shape, all in one arena. An Element is
// a small value (unit, node index) that names one node of one arena.
//
// The shape rules (which children a node has, in which order, with which
// role, and what its span covers) are written down in docs/asis-stand-in.md.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Asis::Syntax {

class Tree;

// The flat kind of a node; the names follow the ASIS literal names.
enum class Node_Kind : std::uint16_t {
#define X(name, cls) name,
#include "asis/syntax/node_kinds.def"
#undef X
};

// The element class of a node kind: which ASIS element kind it belongs to.
enum class Node_Class : std::uint8_t {
  Nil,
  Pragma,
  Defining_Name,
  Declaration,
  Type_Definition,
  Definition,
  Constraint,
  Discrete_Range,
  Choice,
  Expression,
  Association,
  Statement,
  Path,
  Clause,
  Representation_Clause,
  Exception_Handler,
};

// What a child is to its parent (see roles.def).
enum class Role : std::uint8_t {
#define X(name) name,
#include "asis/syntax/roles.def"
#undef X
};

std::string_view Kind_Image(Node_Kind kind);
std::string_view Role_Image(Role role);
inline constexpr std::size_t Node_Kind_Count = static_cast<std::size_t>(Node_Kind::AN_EXCEPTION_HANDLER) + 1;

inline constexpr Node_Class Kind_Classes[] = {
#define X(name, cls) Node_Class::cls,
#include "asis/syntax/node_kinds.def"
#undef X
};
// Asked of nearly every element a walk meets: a table look-up in place.
inline Node_Class Class_Of(Node_Kind kind) { return Kind_Classes[static_cast<std::size_t>(kind)]; }

// Per-kind attributes, as bits of Node::flags.
using Flag = std::uint32_t;
inline constexpr Flag HAS_ABSTRACT = 1u << 0;
inline constexpr Flag HAS_ALIASED = 1u << 1;
inline constexpr Flag HAS_LIMITED = 1u << 2;
inline constexpr Flag HAS_PRIVATE = 1u << 3;
inline constexpr Flag HAS_TAGGED = 1u << 4;
inline constexpr Flag HAS_SYNCHRONIZED = 1u << 5;
inline constexpr Flag HAS_TASK = 1u << 6;
inline constexpr Flag HAS_PROTECTED = 1u << 7;
inline constexpr Flag HAS_NULL_EXCLUSION = 1u << 8;
inline constexpr Flag HAS_REVERSE = 1u << 9;
inline constexpr Flag IS_OVERRIDING = 1u << 10;
inline constexpr Flag IS_NOT_OVERRIDING = 1u << 11;
inline constexpr Flag HAS_ALL = 1u << 12;             // access all
inline constexpr Flag HAS_CONSTANT = 1u << 13;        // access constant
inline constexpr Flag IS_PREFIX_CALL = 1u << 14;      // a call written F (X) rather than X + Y
inline constexpr Flag IS_PROVISIONAL = 1u << 15;      // kind chosen by the parser alone; see Settle
inline constexpr Flag HAS_BRACKETS = 1u << 16;        // [...] aggregate
inline constexpr Flag RESULT_NULL_EXCLUSION = 1u << 17;  // function ... return not null T
inline constexpr Flag IS_NAME_REPEATED = 1u << 18;    // end Name; repeats the designator
inline constexpr Flag IS_CLASS_WIDE_ASPECT = 1u << 19;   // Pre'Class => ...
inline constexpr Flag HAS_INTERFACE = 1u << 20;       // interface in a formal derived type / task or protected type
inline constexpr Flag IS_PRIVATE_DESCENDANT = 1u << 21;  // private package / private procedure (library unit)
inline constexpr Flag HAS_BOX = 1u << 22;             // <> as default or actual
inline constexpr Flag HAS_NULL_DEFAULT = 1u << 23;    // is null as formal subprogram default
inline constexpr Flag HAS_PARALLEL = 1u << 24;

// Parameter modes (Node::detail of parameter specifications and generic
// formal objects).
enum class Mode : std::uint8_t { NOT_A_MODE, DEFAULT_IN, IN, OUT, IN_OUT, ACCESS };

// Operator kinds (Node::detail of operator symbols).
enum class Operator : std::uint8_t {
  NOT_AN_OPERATOR,
  AND, OR, XOR, EQUAL, NOT_EQUAL, LESS_THAN, LESS_THAN_OR_EQUAL, GREATER_THAN,
  GREATER_THAN_OR_EQUAL, PLUS, MINUS, CONCATENATE, UNARY_PLUS, UNARY_MINUS,
  MULTIPLY, DIVIDE, MOD, REM, EXPONENTIATE, ABS, NOT,
};

// The operator that a quoted operator designator ("+", "and", ...) names,
// in any letter case; NOT_AN_OPERATOR for any other text.
Operator Operator_Of_Symbol(std::string_view quoted);

// Kinds of access definitions (Node::detail of access type definitions and
// anonymous access definitions).
enum class Access_Detail : std::uint8_t {
  NOT_AN_ACCESS,
  POOL_SPECIFIC_TO_VARIABLE,  // access T
  TO_VARIABLE,                // access all T
  TO_CONSTANT,                // access constant T
  TO_PROCEDURE,
  TO_PROTECTED_PROCEDURE,
  TO_FUNCTION,
  TO_PROTECTED_FUNCTION,
};

inline constexpr std::uint32_t No_Token = 0xFFFFFFFFu;
inline constexpr std::uint32_t No_Node = 0;  // index 0 is the unit root

// A run keeps the nodes of every unit it reads: a node is 24 bytes, its
// flags and a short child count sharing a word. A node with Listed_Count or
// more children has the count in Tree::child_list, just before its first
// child (see Tree::child_count).
inline constexpr std::uint32_t Flag_Bits = 25;
static_assert(HAS_PARALLEL < (1u << Flag_Bits), "every flag fits in Node::flags");
inline constexpr std::uint32_t Listed_Count = 0x7F;

struct Node {
  Node_Kind kind = Node_Kind::NOT_AN_ELEMENT;
  Role role = Role::NONE;
  std::uint8_t detail = 0;  // Mode, Operator or Access_Detail, by kind
  std::uint32_t flags : Flag_Bits = 0;
  std::uint32_t short_count : 32 - Flag_Bits = 0;  // the child count, or Listed_Count
  std::uint32_t parent = No_Node;
  std::uint32_t first_child = 0;  // index into Tree::child_list
  std::uint32_t first_token = No_Token;  // No_Token: no text of its own
  std::uint32_t last_token = No_Token;
};
static_assert(sizeof(Node) == 24);

enum class Token_Kind : std::uint8_t;

// A unit keeps a token for every few bytes of its text, and a run keeps the
// tokens of every unit it reads: a token is eight bytes. Its line and
// columns are not held: Tree::line_of finds its line from its offset, and
// Tree::column and Tree::gnat_column count its columns from the line's start.
inline constexpr std::uint32_t Max_Token_Length = (1u << 24) - 1;

struct Token {
  std::uint32_t offset = 0;      // byte offset in the text
  std::uint32_t length : 24 = 0;  // in bytes, at most Max_Token_Length
  Token_Kind kind : 8;
};
static_assert(sizeof(Token) == 8);

// The comment offsets of a line are held in 31 bits: a text is at most this
// long.
inline constexpr std::size_t Max_Text_Length = (std::size_t{1} << 30) - 1;

// One physical line of the source. Its text runs up to the line terminator
// (a CR before LF is kept), a byte before the next line's offset: see
// Tree::line_text.
struct Source_Line {
  std::uint32_t offset = 0;       // of the first character
  std::int32_t comment : 31 = -1;  // offset of "--" starting a comment, -1 when none
  // No tab and no byte of a multibyte character on the line: every column
  // of it is its byte offset in the line plus one.
  bool plain : 1 = false;
};
static_assert(sizeof(Source_Line) == 8);

struct Span {
  int First_Line = 1;
  int First_Column = 1;
  int Last_Line = 0;
  int Last_Column = 0;
  friend bool operator==(const Span&, const Span&) = default;
};
inline constexpr Span Nil_Span{1, 1, 0, 0};

enum class Language_Version : std::uint8_t { ADA_83, ADA_95, ADA_2005, ADA_2012, ADA_2022 };

// What the source says about the unit as a whole.
struct Unit_Header {
  bool is_subunit = false;
  std::string parent_unit_name;  // the name in separate (...), as written
  std::string unit_name;         // the unit's full name, as written, without blanks
  bool is_body = false;          // a body (or subunit), not a declaration
};

class Tree {
 public:
  std::string file_name;
  std::string text;  // the source bytes
  bool utf8 = false;
  Language_Version version = Language_Version::ADA_2022;
  std::vector<Source_Line> lines;  // lines[0] is line 1
  std::vector<Token> tokens;       // the last one is End_Of_File
  std::vector<Node> nodes;         // nodes[0] is the unit root
  std::vector<std::uint32_t> child_list;
  Unit_Header header;

  const Node& node(std::uint32_t n) const { return nodes[n]; }
  std::uint32_t child_count(std::uint32_t n) const {
    const Node& nd = nodes[n];
    return nd.short_count != Listed_Count ? nd.short_count : child_list[nd.first_child - 1];
  }
  std::span<const std::uint32_t> children(std::uint32_t n) const {
    return {child_list.data() + nodes[n].first_child, child_count(n)};
  }
  // Gives node ND the next COUNT places at the end of child_list, which the
  // caller fills with its children next.
  void Start_Children(Node& nd, std::size_t count) {
    if (count >= Listed_Count) {
      child_list.push_back(static_cast<std::uint32_t>(count));
      nd.short_count = Listed_Count;
    } else {
      nd.short_count = static_cast<std::uint32_t>(count) & Listed_Count;
    }
    nd.first_child = static_cast<std::uint32_t>(child_list.size());
  }
  // The first child with the given role, No_Node when none. Asked of nearly
  // every element a repair looks at: inline.
  std::uint32_t child(std::uint32_t n, Role role) const {
    for (std::uint32_t c : children(n)) {
      if (nodes[c].role == role) return c;
    }
    return No_Node;
  }
  Span span(std::uint32_t n) const;
  // The line of token T.
  std::uint32_t line_of(std::uint32_t t) const;
  // The columns of token T's first character: counting every character as
  // one, and as GNAT counts them (tabs jump to 1, 9, 17, ...).
  std::uint32_t column(std::uint32_t t) const { return Columns(t, line_of(t)).first; }
  std::uint32_t gnat_column(std::uint32_t t) const { return Columns(t, line_of(t)).second; }
  // Both columns of token T, which lies on LINE.
  std::pair<std::uint32_t, std::uint32_t> Columns(std::uint32_t t, std::uint32_t line) const {
    const std::uint32_t offset = tokens[t].offset;
    if (line <= lines.size() && lines[line - 1].plain) {
      const std::uint32_t column = offset - lines[line - 1].offset + 1;
      return {column, column};
    }
    return Counted_Columns(offset, line);
  }
  // The character column of token T's last character (of End_Of_File, its
  // own column).
  std::uint32_t last_column(std::uint32_t t) const;
  // The bytes of one token.
  std::string_view token_text(std::uint32_t t) const {
    return std::string_view(text).substr(tokens[t].offset, tokens[t].length);
  }
  // The source text from the first to the last character of the node.
  std::string_view node_text(std::uint32_t n) const;
  std::string_view line_text(std::uint32_t line) const;
  int line_count() const { return static_cast<int>(lines.size()); }

 private:
  // Both columns of the character at OFFSET on LINE, counted from the
  // line's start.
  std::pair<std::uint32_t, std::uint32_t> Counted_Columns(std::uint32_t offset, std::uint32_t line) const;
  // The character column of token T's last character, when T lies on LINE.
  std::uint32_t Last_Column(std::uint32_t t, std::uint32_t line) const;
};

}  // namespace Asis::Syntax

namespace Asis {

// An element of a compilation unit: the unit's tree and a node in it.
struct Element {
  const Syntax::Tree* unit = nullptr;
  std::uint32_t node = Syntax::No_Node;

  bool Is_Nil() const { return unit == nullptr || node == Syntax::No_Node; }
  const Syntax::Node& data() const { return unit->nodes[node]; }
  Syntax::Node_Kind kind() const { return Is_Nil() ? Syntax::Node_Kind::NOT_AN_ELEMENT : data().kind; }
  Syntax::Role role() const { return Is_Nil() ? Syntax::Role::NONE : data().role; }
  friend bool operator==(const Element&, const Element&) = default;
};
inline constexpr Element Nil_Element{};

using Span = Syntax::Span;
using Syntax::Nil_Span;

// The element that directly encloses E; Nil_Element for the top elements of
// a unit (context clauses, the unit declaration, compilation pragmas).
Element Enclosing_Element(Element e);
// All children in ASIS order.
std::vector<Element> Children(Element e);
// The children with one role, in order.
std::vector<Element> Children(Element e, Syntax::Role role);
// The first child with one role; Nil_Element when none.
Element Child(Element e, Syntax::Role role);
bool Has_Flag(Element e, Syntax::Flag f);

// Text queries.
bool Is_Text_Available(Element e);
Span Element_Span(Element e);
// The source text of the span, lines joined by line feeds as in the source.
std::string Element_Image(Element e);
// The text of one token-sized element (identifier, literal, operator symbol);
// "" when none.
std::string_view Name_Image(Element e);

// A line of a unit's text, or the part of one that an element covers.
struct Line {
  const Syntax::Tree* unit = nullptr;
  int number = 0;
  int first_column = 1;  // of the line part; columns before it image as blanks
  int last_column = 0;   // of the line part
};
// Lines of the element's span; the first line starts at the element's first
// column (the columns before it image as blanks), the last ends at its last.
std::vector<Line> Lines(Element e);
// Whole lines First_Line .. Last_Line of the unit's text (clipped to the text).
std::vector<Line> Lines(const Syntax::Tree& unit, int first_line, int last_line);
std::string Line_Image(const Line& line);
// The comment of the line (from "--" to the line's end), preceded by as many
// blanks as there are characters before it; "" when the line part holds no
// comment.
std::string Comment_Image(const Line& line);
// The line part without its comment.
std::string Non_Comment_Image(const Line& line);
// From the first to the last token of the compilation unit.
Span Compilation_Unit_Span(const Syntax::Tree& unit);

}  // namespace Asis
