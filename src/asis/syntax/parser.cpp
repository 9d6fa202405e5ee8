// The parser's frame (tokens, tree building, errors), chapter 2 (pragmas,
// identifiers) and chapter 10 (compilation units and context clauses).
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

#include "asis/syntax/parser_internal.h"

namespace Asis::Syntax {

// The token pointer is cached here, so t.tokens must be fully scanned beforehand and must not grow
// or be replaced while the parser lives. Nodes and child list are cleared, so nothing of an
// earlier parse stays in them.
Parser::Parser(Tree& tree) : t(tree), toks(tree.tokens.data()) {
  t.nodes.clear();
  t.child_list.clear();
  t.nodes.reserve(t.tokens.size() + 16);
  t.child_list.reserve(t.tokens.size() + 16);
  // The root has to take index 0 before any make() runs, because Parse_Compilation_Unit fills in
  // t.nodes[0] at the end.
  t.nodes.push_back(Node{});  // the unit root
  stack.reserve(256);
}

// The position reported is that of the current token, so a caller must raise the error before it
// moves pos past the offending token.
void Parser::error(const std::string& message) const {
  throw Syntax_Error(t.file_name, static_cast<int>(t.line_of(pos)), static_cast<int>(t.column(pos)), message);
}

void Parser::error_expected(const char* what) const {
  std::string message(what);
  message.append(" expected, found ");
  if (tok() == Tk::End_Of_File) {
    message.append("end of file");
  } else {
    message.push_back('"');
    message.append(text_of(pos));
    message.push_back('"');
  }
  error(message);
}

// Returns the index of the token it consumed, which callers hand on to leaf() or keep as a first
// token. On a mismatch it throws with pos unmoved, so the message points at the token found.
std::uint32_t Parser::expect(Tk k) {
  if (toks[pos].kind != k) {
    std::string what;
    if (Is_Reserved_Word(k)) what.push_back('"');
    what.append(Token_Image(k));
    if (Is_Reserved_Word(k)) what.push_back('"');
    error_expected(what.c_str());
  }
  return pos++;
}

// Folds only the ASCII capitals of the token, so the text passed as lower must already be in lower
// case: "Range" matches "range", but nothing would match "Range" given as lower.
bool Parser::word_is(std::uint32_t token, std::string_view lower) const {
  std::string_view w = text_of(token);
  if (w.size() != lower.size()) return false;
  for (std::size_t i = 0; i < w.size(); ++i) {
    char c = w[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != lower[i]) return false;
  }
  return true;
}

// Turns the stack entries from m upward into the children of a new node. With five entries and m =
// 3, entries 3 and 4 become its children and the stack drops back to three. Entries below m belong
// to constructs still open and are left alone. Children are therefore always built before their
// parent.
std::uint32_t Parser::make(NK kind, std::uint32_t first, std::uint32_t last, std::uint32_t m, std::uint32_t flags,
                           std::uint8_t detail) {
  auto idx = static_cast<std::uint32_t>(t.nodes.size());
  Node nd;
  nd.kind = kind;
  nd.flags = flags;
  nd.detail = detail;
  nd.first_token = first;
  nd.last_token = last;
  t.Start_Children(nd, stack.size() - m);
  for (std::size_t i = m; i < stack.size(); ++i) {
    t.child_list.push_back(stack[i]);
    // idx is already valid as a parent although the node is pushed only below, since nothing else
    // is appended to t.nodes in between.
    t.nodes[stack[i]].parent = idx;
  }
  stack.resize(m);
  t.nodes.push_back(nd);
  return idx;
}

std::uint32_t Parser::leaf(NK kind, std::uint32_t token, std::uint8_t detail) {
  // Taking the mark at the moment of the call gives an empty child range, so pending entries on
  // the stack are not swept into the leaf.
  return make(kind, token, token, mark(), 0, detail);
}

// Dissolves node n: its children go back on the stack in their old order, to be adopted by the
// next make() whose mark lies below them. Until then their parent field still names n. The
// children must be read before the node is reset.
void Parser::re_add_children(std::uint32_t n) {
  Node& nd = t.nodes[n];
  for (std::uint32_t c : t.children(n)) stack.push_back(c);
  // n is left out of the tree: it becomes an inert node without children or
  // text, which no walk over the arena mistakes for an element.
  nd = Node{};
}

// NAME ::= IDENTIFIER {. IDENTIFIER}, where it is no element (the parent of
// a subunit, the name after "end record").
void Parser::skip_expanded_name() {
  // Dots are taken only together with a following identifier, so a trailing dot stays for the
  // caller, whose next expect() then reports it.
  expect(Tk::Identifier);
  while (at(Tk::Dot) && peek() == Tk::Identifier) pos += 2;
}

std::uint32_t Parser::attribute_designator_token(std::uint32_t n) const {
  std::uint32_t d = t.child(n, Role::ATTRIBUTE_DESIGNATOR);
  return d == No_Node ? No_Token : t.nodes[d].first_token;
}

bool Parser::is_attribute(std::uint32_t n, std::string_view lower) const {
  if (t.nodes[n].kind != NK::AN_ATTRIBUTE_REFERENCE) return false;
  std::uint32_t d = attribute_designator_token(n);
  return d != No_Token && word_is(d, lower);
}

// Decides by node kind alone, without resolving anything; calls and conversions count because they
// have the syntax of names.
bool Parser::is_name(std::uint32_t n) const {
  switch (t.nodes[n].kind) {
    case NK::AN_IDENTIFIER:
    case NK::A_SELECTED_COMPONENT:
    case NK::AN_ATTRIBUTE_REFERENCE:
    case NK::AN_OPERATOR_SYMBOL:
    case NK::A_CHARACTER_LITERAL:
    case NK::AN_EXPLICIT_DEREFERENCE:
    case NK::A_FUNCTION_CALL:
    case NK::AN_INDEXED_COMPONENT:
    case NK::A_SLICE:
    case NK::A_TYPE_CONVERSION:
    case NK::A_QUALIFIED_EXPRESSION:
    case NK::A_TARGET_NAME:
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- chapter 2

// 2.3 DEFINING_IDENTIFIER ::= IDENTIFIER
std::uint32_t Parser::P_Defining_Identifier() {
  std::uint32_t k = expect(Tk::Identifier);
  return leaf(NK::A_DEFINING_IDENTIFIER, k);
}

// 2.3 IDENTIFIER (as a name)
std::uint32_t Parser::P_Identifier() {
  std::uint32_t k = expect(Tk::Identifier);
  return leaf(NK::AN_IDENTIFIER, k);
}

// 2.8 PRAGMA ::= pragma IDENTIFIER [(PRAGMA_ARGUMENT_ASSOCIATION {, PRAGMA_ARGUMENT_ASSOCIATION})];
// 2.8 PRAGMA_ARGUMENT_ASSOCIATION ::= [pragma_argument_IDENTIFIER =>] NAME
//       | [pragma_argument_IDENTIFIER =>] EXPRESSION | pragma_argument_ASPECT_MARK => NAME
//       | pragma_argument_ASPECT_MARK => EXPRESSION
// The pragma's name is the token after "pragma"; it is no element.
std::uint32_t Parser::P_Pragma() {
  std::uint32_t first = expect(Tk::Pragma);
  if (tok() != Tk::Identifier && !Is_Reserved_Word(tok())) error_expected("pragma name");
  ++pos;
  std::uint32_t m = mark();
  if (accept(Tk::Left_Paren)) {
    do {
      std::uint32_t a_first = pos;
      std::uint32_t am = mark();
      // An identifier may also begin a positional argument, so the arrow is looked for ahead
      // before anything is consumed.
      if (tok() == Tk::Identifier && peek() == Tk::Arrow) {
        add(P_Identifier(), Role::FORMAL_NAME);
        expect(Tk::Arrow);
      } else if (tok() == Tk::Identifier && peek() == Tk::Apostrophe && peek(2) == Tk::Identifier &&
                 peek(3) == Tk::Arrow) {
        // This is an aspect mark such as Pre'Class => Expr. The four tokens were checked above, so
        // the apostrophe and the designator can be stepped over without expect().
        std::uint32_t n = P_Identifier();
        std::uint32_t nm = mark();
        add(n, Role::PREFIX);
        ++pos;
        add(leaf(NK::AN_IDENTIFIER, pos++), Role::ATTRIBUTE_DESIGNATOR);
        add(make(NK::AN_ATTRIBUTE_REFERENCE, first_token(n), nm), Role::FORMAL_NAME);
        expect(Tk::Arrow);
      }
      add(P_Association_Item_Expression(), Role::ACTUAL);
      add(make(NK::A_PRAGMA_ARGUMENT_ASSOCIATION, a_first, am), Role::PRAGMA_ARGUMENT);
    } while (accept(Tk::Comma));
    expect(Tk::Right_Paren);
  }
  expect(Tk::Semicolon);
  return make(NK::A_PRAGMA, first, m);
}

// --------------------------------------------------------------- chapter 10

// 10.1.1 COMPILATION_UNIT ::= CONTEXT_CLAUSE LIBRARY_ITEM | CONTEXT_CLAUSE SUBUNIT
// 10.1.3 SUBUNIT ::= separate (PARENT_UNIT_NAME) PROPER_BODY
void Parser::Parse_Compilation_Unit() {
  std::uint32_t m = mark();
  for (;;) {
    // "private" opens a context item only before "with"; in "private package P" it is left for
    // P_Library_Item to read.
    if (at(Tk::With) || at(Tk::Use) || at(Tk::Pragma) || (at(Tk::Limited) && (peek() == Tk::With || peek() == Tk::Private)) ||
        (at(Tk::Private) && peek() == Tk::With)) {
      add(P_Context_Item(), Role::CONTEXT_ITEM);
    } else {
      break;
    }
  }
  if (!at(Tk::End_Of_File)) {
    if (accept(Tk::Separate)) {
      t.header.is_subunit = true;
      t.header.is_body = true;
      expect(Tk::Left_Paren);
      std::uint32_t name_first = pos;
      skip_expanded_name();
      // Joining the token texts drops blanks and comments: "separate (A . B)" gives "A.B".
      for (std::uint32_t k = name_first; k < pos; ++k) t.header.parent_unit_name += text_of(k);
      expect(Tk::Right_Paren);
    }
    add(P_Library_Item(), Role::UNIT_DECLARATION);
    while (at(Tk::Pragma)) add(P_Pragma(), Role::COMPILATION_PRAGMA);
  }
  if (!at(Tk::End_Of_File)) error("end of compilation unit expected; one compilation unit per file");
  // The root takes the top elements; their parent stays No_Node (the root).
  Node& root = t.nodes[0];
  // make() would append a new node, but the root must stay at index 0, so its children are
  // attached by hand. No node is created after the reference is taken, which keeps it valid.
  t.Start_Children(root, stack.size() - m);
  for (std::size_t i = m; i < stack.size(); ++i) t.child_list.push_back(stack[i]);
  stack.resize(m);
  // The final token is left out of the root's span: ten tokens give 0 to 8. With a single token
  // the unsigned subtraction would wrap, hence the test.
  if (t.tokens.size() > 1) {
    root.first_token = 0;
    root.last_token = static_cast<std::uint32_t>(t.tokens.size() - 2);
  }
}

// 10.1.2 CONTEXT_ITEM ::= WITH_CLAUSE | USE_CLAUSE
// 10.1.2 WITH_CLAUSE ::= LIMITED_WITH_CLAUSE | NONLIMITED_WITH_CLAUSE
// 10.1.2 LIMITED_WITH_CLAUSE ::= limited [private] with library_unit_NAME {, library_unit_NAME};
// 10.1.2 NONLIMITED_WITH_CLAUSE ::= [private] with library_unit_NAME {, library_unit_NAME};
std::uint32_t Parser::P_Context_Item() {
  if (at(Tk::Pragma)) return P_Pragma();
  if (at(Tk::Use)) return P_Use_Clause();
  std::uint32_t first = pos;
  bool limited = accept(Tk::Limited);
  bool priv = accept(Tk::Private);
  expect(Tk::With);
  std::uint32_t m = mark();
  do {
    add(P_Name(), Role::CLAUSE_NAME);
  } while (accept(Tk::Comma));
  expect(Tk::Semicolon);
  NK kind = limited ? (priv ? NK::A_LIMITED_PRIVATE_WITH_CLAUSE : NK::A_LIMITED_WITH_CLAUSE)
                    : (priv ? NK::A_PRIVATE_WITH_CLAUSE : NK::A_WITH_CLAUSE);
  return make(kind, first, m);
}

// 10.1.1 LIBRARY_ITEM ::= [private] LIBRARY_UNIT_DECLARATION | LIBRARY_UNIT_BODY
//          | [private] LIBRARY_UNIT_RENAMING_DECLARATION
// 10.1.1 LIBRARY_UNIT_DECLARATION ::= SUBPROGRAM_DECLARATION | PACKAGE_DECLARATION
//          | GENERIC_DECLARATION | GENERIC_INSTANTIATION
// 10.1.3 PROPER_BODY ::= SUBPROGRAM_BODY | PACKAGE_BODY | TASK_BODY | PROTECTED_BODY
std::uint32_t Parser::P_Library_Item() {
  std::uint32_t flags = 0;
  std::uint32_t private_token = No_Token;
  if (at(Tk::Private)) {
    private_token = pos++;
    flags |= IS_PRIVATE_DESCENDANT;
  }
  // Taken after "private", so the unit's span begins at its own keyword and the private mark
  // survives only as a flag.
  std::uint32_t first = pos;
  std::uint32_t n;
  switch (tok()) {
    case Tk::Package:
      n = P_Package(first, flags, mark(), No_Token);
      break;
    case Tk::Procedure:
    case Tk::Function:
    case Tk::Overriding:
    case Tk::Not:
      // The false and No_Token arguments keep P_Subprogram out of its generic formal and generic
      // declaration branches.
      n = P_Subprogram(first, flags, false, mark(), No_Token);
      break;
    case Tk::Generic:
      n = P_Generic_Declaration();
      // P_Generic_Declaration takes no flags, so the private mark is added to the finished node.
      t.nodes[n].flags |= flags;
      break;
    case Tk::Task:
      n = P_Task(first);
      break;
    case Tk::Protected:
      n = P_Protected(first);
      break;
    default:
      // error_expected ends in a throw, so n is set on every path that goes on.
      error_expected("library unit");
  }
  (void)private_token;
  // The kind of the finished node is tested because the first keyword cannot tell: "procedure" may
  // open a declaration, a body, a renaming or an instantiation. The flag is only ever set here, so
  // a subunit keeps the value it was given earlier.
  NK k = t.nodes[n].kind;
  switch (k) {
    case NK::A_PACKAGE_BODY_DECLARATION:
    case NK::A_PROCEDURE_BODY_DECLARATION:
    case NK::A_FUNCTION_BODY_DECLARATION:
    case NK::A_TASK_BODY_DECLARATION:
    case NK::A_PROTECTED_BODY_DECLARATION:
      t.header.is_body = true;
      break;
    default:
      break;
  }
  // The unit's name as written, blanks and comments left out.
  std::uint32_t name = t.child(n, Role::NAME);
  if (name != No_Node) {
    // Both ends are inclusive; for "procedure A.B" the name covers three tokens and yields "A.B".
    for (std::uint32_t k2 = t.nodes[name].first_token; k2 <= t.nodes[name].last_token; ++k2) {
      t.header.unit_name += text_of(k2);
    }
  }
  return n;
}

// ---------------------------------------------------------------- entry

namespace {

// The language version that the configuration pragmas at the head of a
// file name (pragma Ada_05;), which set it for the whole file as the
// compiler reads it; the last one counts. None when they name none.
std::optional<Language_Version> Version_Of_Pragmas(const Tree& t) {
  static const std::pair<std::string_view, Language_Version> names[] = {
      {"ada_83", Language_Version::ADA_83},     {"ada_95", Language_Version::ADA_95},
      {"ada_05", Language_Version::ADA_2005},   {"ada_2005", Language_Version::ADA_2005},
      {"ada_12", Language_Version::ADA_2012},   {"ada_2012", Language_Version::ADA_2012},
      {"ada_2022", Language_Version::ADA_2022},
  };
  std::optional<Language_Version> found;
  std::size_t i = 0;
  while (i + 2 < t.tokens.size() && t.tokens[i].kind == Token_Kind::Pragma &&
         t.tokens[i + 1].kind == Token_Kind::Identifier) {
    std::size_t end = i + 2;
    while (end < t.tokens.size() && t.tokens[end].kind != Token_Kind::Semicolon &&
           t.tokens[end].kind != Token_Kind::End_Of_File) {
      ++end;
    }
    if (end >= t.tokens.size() || t.tokens[end].kind != Token_Kind::Semicolon) break;
    if (end == i + 2) {
      std::string name(t.token_text(static_cast<std::uint32_t>(i + 1)));
      // The cast to unsigned char is needed because std::tolower is undefined for negative values
      // other than EOF.
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (const auto& [text, version] : names) {
        if (name == text) found = version;
      }
    }
    i = end + 1;
  }
  return found;
}

}  // namespace

std::shared_ptr<Tree> Parse_Unit(std::string file_name, std::string text, Parse_Options options) {
  auto tree = std::make_shared<Tree>();
  tree->file_name = std::move(file_name);
  tree->text = std::move(text);
  tree->version = options.version;
  Scan(*tree);
  // The reserved words are those of the version the file asks for.
  if (const auto version = Version_Of_Pragmas(*tree); version && *version != tree->version) {
    tree->version = *version;
    Scan(*tree);
  }
  Parser p(*tree);
  p.Parse_Compilation_Unit();
  return tree;
}

std::shared_ptr<Tree> Parse_File(const std::string& path, Parse_Options options) {
  // Binary mode keeps the text byte for byte, without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Syntax_Error(path, 1, 1, "cannot open file");
  std::ostringstream buffer;
  // An empty file sets the fail bit on buffer and not on in, so it goes on to Parse_Unit as empty
  // text.
  buffer << in.rdbuf();
  if (in.bad()) throw Syntax_Error(path, 1, 1, "cannot read file");
  return Parse_Unit(path, buffer.str(), options);
}

}  // namespace Asis::Syntax
