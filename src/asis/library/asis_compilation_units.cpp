/*
 * Turns the source files of a view or configuration, the compiler's runtime folder and a built-in
 * Standard into compilation units, and answers queries about them. Opening a library only
 * registers units under lower-case keys; a query that needs a unit's tree parses the text at that
 * moment, and runtime files become units when a key is not found among those already registered.
 * The library state owns the units and their trees, while a process-wide registry leads from a
 * tree back to its unit. A library must be associated and then opened before its units can be
 * asked for. Opening and closing both change the generation number, by which answers kept
 * elsewhere are known to be out of date.
 */
#include "asis/library/asis_compilation_units.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "asis/asis_exceptions.h"
#include "asis/kind_groups.h"
#include "asis/library/library_state.h"
#include "asis/library/standard_source.h"
#include "asis/library/view_layout.h"
#include "asis/semantic/xref_links.h"
#include "asis/types/implicit_declarations.h"
#include "asis/syntax/lexer.h"
#include "asis/syntax/parser.h"
#include "support/environment_locations.h"
#include "support/shell_commands.h"

namespace Groups = Asis::Kind_Groups;

namespace fs = std::filesystem;

namespace Asis {

std::string_view Image(Unit_Classes c) noexcept {
  switch (c) {
    case Unit_Classes::A_PUBLIC_DECLARATION: return "A_PUBLIC_DECLARATION";
    case Unit_Classes::A_PUBLIC_BODY: return "A_PUBLIC_BODY";
    case Unit_Classes::A_PUBLIC_DECLARATION_AND_BODY: return "A_PUBLIC_DECLARATION_AND_BODY";
    case Unit_Classes::A_PRIVATE_DECLARATION: return "A_PRIVATE_DECLARATION";
    case Unit_Classes::A_PRIVATE_BODY: return "A_PRIVATE_BODY";
    case Unit_Classes::A_SEPARATE_BODY: return "A_SEPARATE_BODY";
    case Unit_Classes::NOT_A_CLASS: return "NOT_A_CLASS";
  }
  // Reached only for a value outside the enumeration; with no default in the switch, a compiler
  // can still warn about an enumerator that has no case.
  return "NOT_A_CLASS";
}

}  // namespace Asis

namespace Asis_Libraries {

using Asis::Compilation_Unit;
using Asis::Compilation_Unit_Kinds;
using Asis::Unit_Data;
namespace Syn = Asis::Syntax;
using Syn::Node_Kind;

namespace {

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char above 127 can have.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool Ends_With(const std::string& s, std::string_view suffix) {
  // The size test comes first because the subtraction would wrap around for a string shorter than
  // the suffix.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Which unit owns a tree: every tree a library builds is registered here
// until the library closes.
std::unordered_map<const Syn::Tree*, Unit_Data*>& Tree_Owners() {
  static std::unordered_map<const Syn::Tree*, Unit_Data*> owners;
  return owners;
}

// The owner last found: most questions in a row are about one tree. Cleared
// whenever an owner is dropped.
struct Last_Owner {
  const Syn::Tree* tree = nullptr;
  Unit_Data* unit = nullptr;
};
// Starts as a null tree with a null unit, so the shortcut in Owner_Of gives the right answer even
// before the first lookup.
Last_Owner last_owner;

Unit_Data* Owner_Of(const Syn::Tree* tree) {
  if (tree == last_owner.tree) return last_owner.unit;
  auto& owners = Tree_Owners();
  auto it = owners.find(tree);
  // A miss is not remembered in last_owner, so a tree asked about before Load registers it is
  // still found afterwards.
  if (it == owners.end()) return nullptr;
  last_owner = Last_Owner{tree, it->second};
  return it->second;
}

// Ok tells only whether the file could be opened; an empty file gives ok with an empty text.
// Binary mode keeps the line ends as they are in the file.
std::string Read_File(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the compiler to ask for its runtime source folder.
std::string Ask_Runtime_Directory() {
  std::string out =
      Shell_Commands::Captured_Output("gcc-12", {"-print-file-name=adainclude"}).value_or(std::string());
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  std::error_code ec;
  // The compiler prints the bare name back when it does not find the folder, so an answer counts
  // only if it names an existing directory. A failed run gives an empty text and ends here too.
  if (out.empty() || !fs::is_directory(out, ec)) return {};
  return View_Layout::Absolute(out);
}

// The expanded name (lower case) of the unit a source text holds, and
// whether it is a body, from its tokens alone: the name after the context
// clause (and "separate (P)" or a generic formal part). Empty when the text
// does not lex or holds no unit.
struct Scanned_Unit {
  // Lower case, with dots between the parts; empty means that no unit was found.
  std::string key;
  bool is_body = false;
};

// The unit name from the tokens of a text. With Partial, the tokens are
// those of the text's first lines only; Decided then tells whether the name
// was settled before they ran out, in which case it is the name the whole
// text gives (when the whole text lexes).
Scanned_Unit Unit_Name_Of_Tokens(const Syn::Tree& t, bool partial, bool& decided) {
  Scanned_Unit result;
  using Tk = Syn::Token_Kind;
  const auto& tk = t.tokens;
  std::size_t seen = 0;  // the last token looked at
  auto kind = [&](std::size_t j) {
    // The maximum is kept because some tests look back at i - 1 or ahead at j + 1, and a later
    // look at an earlier token must not lower the mark.
    seen = std::max(seen, j);
    return j < tk.size() ? tk[j].kind : Tk::End_Of_File;
  };
  auto answer = [&](Scanned_Unit r) {
    // A partial text settles the answer only if a token follows the last one looked at. With 8
    // tokens, having looked as far as index 6 is enough, but index 7 is not: a name that ends at
    // the last token might go on in the lines not yet read.
    decided = !partial || seen + 1 < tk.size();
    return r;
  };
  std::size_t i = 0;
  // Stops at the end of the tokens as well, so a clause cut off by a partial text does not loop
  // for ever.
  auto skip_to_semicolon = [&] {
    while (kind(i) != Tk::Semicolon && kind(i) != Tk::End_Of_File) ++i;
    if (kind(i) == Tk::Semicolon) ++i;
  };
  std::string parent;
  // Each turn passes one context clause, modifier, "separate (P)" or generic formal part; the turn
  // that meets the unit's own keyword, or a token that can open none of these, returns.
  for (;;) {
    Tk k = kind(i);
    if (k == Tk::With || k == Tk::Use || k == Tk::Pragma) {
      skip_to_semicolon();
    } else if (k == Tk::Limited || k == Tk::Private) {
      ++i;
    } else if (k == Tk::Separate) {
      ++i;
      if (kind(i) == Tk::Left_Paren) ++i;
      while (kind(i) == Tk::Identifier || kind(i) == Tk::Dot) {
        // Dots are added as they come, so "separate (A.B) procedure C" collects "a.b" here and
        // ends with the key "a.b.c".
        parent += Lower(std::string(t.token_text(static_cast<std::uint32_t>(i))));
        ++i;
      }
      if (kind(i) == Tk::Right_Paren) ++i;
      // A subunit is a body whatever keyword follows, which also spares it the search for "is"
      // further down.
      result.is_body = true;
    } else if (k == Tk::Generic) {
      // Skip the formal part: up to the unit's own package, procedure or
      // function (formal subprograms and packages follow "with").
      ++i;
      while (kind(i) != Tk::End_Of_File) {
        Tk w = kind(i);
        // The token before tells a formal part's own keywords from the unit's: "with function F"
        // and "access protected procedure" are passed over. The break leaves i on the unit's
        // keyword, which the next turn of the outer loop handles.
        if ((w == Tk::Package || w == Tk::Procedure || w == Tk::Function) && kind(i - 1) != Tk::With &&
            kind(i - 1) != Tk::Access && kind(i - 1) != Tk::Protected) {
          break;
        }
        ++i;
      }
    } else if (k == Tk::Package || k == Tk::Procedure || k == Tk::Function || k == Tk::Task ||
               k == Tk::Protected || k == Tk::Overriding || k == Tk::Not) {
      ++i;
      if (kind(i) == Tk::Body) {
        result.is_body = true;
        ++i;
      }
      if (kind(i) == Tk::Type) ++i;
      // "not overriding procedure P" takes one turn for each of the two words before the
      // subprogram keyword is reached.
      if (k == Tk::Overriding || k == Tk::Not) continue;
      std::string name;
      // A string literal is accepted so that an operator symbol can be the name of a function.
      while (kind(i) == Tk::Identifier || kind(i) == Tk::Dot || kind(i) == Tk::String_Literal) {
        name += Lower(std::string(t.token_text(static_cast<std::uint32_t>(i))));
        ++i;
      }
      result.key = parent.empty() ? name : parent + "." + name;
      // A subprogram body is a body; a subprogram declaration ends in ";".
      if (!result.is_body && (k == Tk::Procedure || k == Tk::Function)) {
        // Parentheses are counted because the semicolons between parameters do not end the
        // declaration. In "procedure P (A : T; B : T) is begin", the inner semicolon is at depth 1
        // and is passed, and the "is" at depth 0 is followed by "begin", so the text is a body.
        int depth = 0;
        for (std::size_t j = i; kind(j) != Tk::End_Of_File; ++j) {
          if (kind(j) == Tk::Left_Paren) ++depth;
          if (kind(j) == Tk::Right_Paren) --depth;
          if (depth == 0 && kind(j) == Tk::Semicolon) break;
          if (depth == 0 && kind(j) == Tk::Is) {
            Tk n = kind(j + 1);
            // After "is", these words mean an instance, an abstract subprogram, a stub, an
            // expression function or a null procedure, none of which is a body.
            if (n != Tk::New && n != Tk::Abstract && n != Tk::Separate && n != Tk::Left_Paren && n != Tk::Null) {
              result.is_body = true;
            }
            break;
          }
          if (depth == 0 && kind(j) == Tk::Renames) break;
        }
      }
      return answer(result);
    } else {
      // Also taken when the tokens run out before a unit is found; in a partial text this is then
      // undecided, and the caller tries again with more lines.
      return answer(Scanned_Unit{});
    }
  }
}

// Reads and lexes the whole file, so a lexical error anywhere in it gives an empty key.
// Runtime_Source relies on this to reject files that Scan_Unit_Name_From_Start accepted by their
// first lines.
Scanned_Unit Scan_Unit_Name(const std::string& path) {
  bool ok = false;
  Syn::Tree t;
  t.text = Read_File(path, ok);
  if (!ok) return {};
  t.file_name = path;
  try {
    Syn::Scan(t);
  } catch (const Syn::Syntax_Error&) {
    return {};
  }
  bool decided = false;
  return Unit_Name_Of_Tokens(t, false, decided);
}

// Scan_Unit_Name from the file's first lines only, read and lexed in
// growing pieces until the name is settled; the lines after it are not
// looked at, so a file whose later text does not lex still gives its name.
Scanned_Unit Scan_Unit_Name_From_Start(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  bool at_end = false;
  // Grows the text to at least Size bytes unless the file ends first; it may go past Size by part
  // of a buffer.
  auto read_up_to = [&](std::size_t size) {
    while (text.size() < size && !at_end) {
      char buffer[4096];
      ssize_t n = ::read(fd, buffer, sizeof buffer);
      // A read interrupted by a signal is repeated; any other error counts as the end of the file.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        at_end = true;
      } else {
        text.append(buffer, static_cast<std::size_t>(n));
      }
    }
  };
  std::size_t want = 4096;
  read_up_to(want);
  // The comment and blank lines that open most files (a copyright notice)
  // hold no token: they are passed over without the lexer. A text that
  // starts with a byte-order mark is lexed from its start.
  std::size_t start = 0;
  const bool bom = text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF;
  while (!bom) {
    const std::size_t line_end = text.find('\n', start);
    // The last line read may be incomplete, so more is read and the search starts again from the
    // same place. At the end of the file an unfinished last line is left to the lexer.
    if (line_end == std::string::npos) {
      if (at_end) break;
      read_up_to(text.size() + want);
      continue;
    }
    std::size_t i = start;
    while (i < line_end && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\f' || text[i] == '\v')) {
      ++i;
    }
    // Reaching line_end means a blank line and "--" a comment, and both are passed. Anything else
    // ends the loop with start still at the beginning of that line, so its leading blanks are
    // lexed with it.
    if (i < line_end && text.compare(i, 2, "--") != 0) break;
    start = line_end + 1;
  }
  Scanned_Unit result;
  // Pieces of 128, 256, 512 bytes and so on are each lexed again from start. Doubling keeps the
  // total work in proportion to the last piece.
  for (std::size_t piece_size = 128;; piece_size *= 2) {
    read_up_to(start + piece_size);
    // Whole lines only: no token spans a line end, so the tokens of the
    // first lines are those that the whole text has there.
    Syn::Tree piece;
    piece.file_name = path;
    // This is what ends the loop: once a piece is larger than what is left, read_up_to has met the
    // end of the file, the piece is whole, and a whole text always counts as decided.
    const bool whole = at_end && text.size() <= start + piece_size;
    if (whole) {
      piece.text = text.substr(start);
    } else {
      // Looks back from the last byte of the piece for a line end: with start 1000 and a piece of
      // 128, from offset 1127. If none lies at or after start, the first line is longer than the
      // piece and a larger one is tried.
      const std::size_t line_end = text.rfind('\n', start + piece_size - 1);
      if (line_end == std::string::npos || line_end < start) continue;
      piece.text = text.substr(start, line_end + 1 - start);
    }
    try {
      Syn::Scan(piece);
    } catch (const Syn::Syntax_Error&) {
      // A lexical error in these first lines leaves the result empty; more text would not remove
      // it.
      break;
    }
    bool decided = false;
    Scanned_Unit r = Unit_Name_Of_Tokens(piece, !whole, decided);
    if (decided) {
      result = r;
      break;
    }
  }
  ::close(fd);
  return result;
}

Unit_Data* New_Unit(Library_State& s) {
  // Each unit is held through its own pointer, so the addresses stored in the maps and in
  // Compilation_Unit values stay valid while the list of units grows.
  s.units.push_back(std::make_unique<Unit_Data>());
  Unit_Data* u = s.units.back().get();
  u->library = &s;
  return u;
}

Unit_Data* Add_File_Unit(Library_State& s, const std::string& path, const std::string& key, bool declaration,
                         bool predefined) {
  // A path stands for one unit in a library: a second call returns the first unit and ignores the
  // other arguments.
  auto found = s.by_path.find(path);
  if (found != s.by_path.end()) return found->second;
  Unit_Data* u = New_Unit(s);
  u->source_path = path;
  u->key = key;
  u->declaration_file = declaration;
  u->predefined = predefined;
  if (predefined) {
    // For example, the declaration with key "ada.text_io" is named "/ada/ada.text_io.1.ada" below
    // the environment base, and its body ends in ".2.ada".
    u->unique_name = Environment_Base() + "/ada/" + key + (declaration ? ".1.ada" : ".2.ada");
  } else {
    u->unique_name = path;
  }
  s.by_path[path] = u;
  auto& map = declaration ? s.declarations : s.bodies;
  // Because emplace does not overwrite, a later unit with the same key is still reached by its
  // path but not by its name.
  map.emplace(key, u);  // the first view that has the unit wins
  return u;
}

// Files are indexed by the name their first lines give; a unit's file is
// read whole only when the unit is asked for (Runtime_Source).
void Scan_Runtime(Library_State& s) {
  if (s.runtime_scanned) return;
  // Set before the work, so a missing or empty runtime folder is not looked for again in this
  // library.
  s.runtime_scanned = true;
  const std::string& dir = Runtime_Directory();
  if (dir.empty()) return;
  std::error_code ec;
  // Errors go to ec instead of being thrown: one that occurs midway ends the loop, and the files
  // found so far are kept.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    const bool declaration = Ends_With(name, ".ads");
    if (!declaration && !Ends_With(name, ".adb")) continue;
    Scanned_Unit su = Scan_Unit_Name_From_Start(dir + "/" + name);
    if (su.key.empty()) continue;
    (declaration ? s.runtime_declaration_files : s.runtime_body_files).emplace_back(std::move(su.key), std::move(name));
  }
  // By key, and the files of one key in name order.
  for (auto* files : {&s.runtime_declaration_files, &s.runtime_body_files}) {
    // Runtime_Source needs this order, both for its binary search by key and for its choice of the
    // first file in name order.
    std::sort(files->begin(), files->end());
    files->shrink_to_fit();
  }
}

// The unit of a key in the runtime, made a unit of the library on first use.
Unit_Data* Runtime_Unit(Library_State& s, const std::string& key, bool declaration) {
  // Must come before Runtime_Source, which searches the file lists that the scan fills.
  Scan_Runtime(s);
  const std::string* path = Runtime_Source(s, key, declaration);
  if (path == nullptr) return nullptr;
  return Add_File_Unit(s, *path, key, declaration, true);
}

// Gives a placeholder for a unit that is expected but absent. It is kept under its kind and key,
// so asking twice gives the same unit and the two answers compare as identical.
Unit_Data* Nonexistent(Library_State& s, const std::string& key, Compilation_Unit_Kinds kind) {
  std::string id = std::string(Asis::Image(kind)) + " " + key;
  auto it = s.nonexistent.find(id);
  if (it != s.nonexistent.end()) return it->second;
  Unit_Data* u = New_Unit(s);
  u->key = key;
  // The preset kind is what marks a placeholder: Kind_Of returns it at once, and Exists and
  // Is_Consistent answer false because of it.
  u->preset_kind = kind;
  u->declaration_file = kind == Compilation_Unit_Kinds::A_NONEXISTENT_LIBRARY_UNIT;
  // Keeps Load from trying to read a placeholder, which has no source path; Tree_Of then reports
  // the message set below.
  u->loaded = true;
  u->load_error = "the unit does not exist";
  s.nonexistent[id] = u;
  return u;
}

Library_State& Open_State(const Library& library) {
  Library_State* s = library.State();
  if (s == nullptr || !s->open) throw Asis::Asis_Inappropriate_Library("the library is not open");
  return *s;
}

// Loads the unit's tree and, for a unit with a current compile, its links.
void Load(Unit_Data& u) {
  if (u.loaded) return;
  // Set before the work, so a failed load is not tried again and a call made again during loading
  // returns at once. Callers must therefore test the tree afterwards; load_error holds the reason
  // when it is missing.
  u.loaded = true;
  std::string text;
  Syn::Parse_Options options;
  if (u.standard) {
    text = Standard_Source::Text();
    options.version = Syn::Language_Version::ADA_95;
  } else {
    bool ok = false;
    text = Read_File(u.source_path, ok);
    if (!ok) {
      u.load_error = "cannot read " + u.source_path;
      return;
    }
    if (!u.predefined) {
      std::string view = View_Layout::Enclosing_View(u.source_path);
      // A file outside every view, or in an Ada 95 view, is parsed as Ada 95, and a file in
      // another view as Ada 83. Runtime units skip this choice and keep the parser's default.
      options.version = view.empty() || View_Layout::Is_Ada95_View(view) ? Syn::Language_Version::ADA_95
                                                                        : Syn::Language_Version::ADA_83;
    }
  }
  try {
    u.tree = Syn::Parse_Unit(u.unique_name, std::move(text), options);
  } catch (const Syn::Syntax_Error& e) {
    // Nesting past the parser's limit is no fault of the text: it is told
    // as what it is, with its line.
    u.load_error = e.message == Syn::Nesting_Too_Deep ? e.message + ", line " + std::to_string(e.line) : e.what();
    return;
  }
  // Done before the links are attached, so an element of this tree can already be traced to its
  // unit while that happens.
  Tree_Owners()[u.tree.get()] = &u;
  Xref_Links::Index_Names(u);
  if (!u.standard) Xref_Links::Attach(u);
  // The tree is kept until the library closes and no longer grows: the room
  // reserved for its tokens and nodes while it was built is given back.
  Syn::Tree& t = *u.tree;
  t.tokens.shrink_to_fit();
  t.lines.shrink_to_fit();
  t.nodes.shrink_to_fit();
  t.child_list.shrink_to_fit();
}

std::uint32_t Unit_Declaration_Node(const Syn::Tree& t) {
  for (std::uint32_t c : t.children(0)) {
    if (t.nodes[c].role == Syn::Role::UNIT_DECLARATION) return c;
  }
  return Syn::No_Node;
}

Compilation_Unit_Kinds Kind_Of(Unit_Data& u) {
  using K = Compilation_Unit_Kinds;
  // A placeholder has its kind from the start and needs no tree; for other units, asking for the
  // kind parses the text on first use.
  if (u.preset_kind != K::NOT_A_COMPILATION_UNIT) return u.preset_kind;
  Load(u);
  if (!u.tree) return K::UNKNOWN;
  const Syn::Tree& t = *u.tree;
  std::uint32_t d = Unit_Declaration_Node(t);
  if (d == Syn::No_Node) return t.children(0).empty() ? K::UNKNOWN : K::A_PRAGMAS_ONLY_UNIT;
  Node_Kind k = t.nodes[d].kind;
  // The header decides first, because a subunit's body has the same node kinds as the body of a
  // library unit.
  if (t.header.is_subunit) {
    switch (k) {
      case Node_Kind::A_PROCEDURE_BODY_DECLARATION:
      case Node_Kind::A_FUNCTION_BODY_DECLARATION: return K::A_SUBPROGRAM_SUBUNIT;
      case Node_Kind::A_PACKAGE_BODY_DECLARATION: return K::A_PACKAGE_SUBUNIT;
      case Node_Kind::A_TASK_BODY_DECLARATION: return K::A_TASK_SUBUNIT;
      case Node_Kind::A_PROTECTED_BODY_DECLARATION: return K::A_PROTECTED_SUBUNIT;
      default: return K::UNKNOWN;
    }
  }
  switch (k) {
    case Node_Kind::A_PROCEDURE_DECLARATION:
    case Node_Kind::A_FUNCTION_DECLARATION: return K::A_SUBPROGRAM_DECLARATION;
    case Node_Kind::A_PACKAGE_DECLARATION: return K::A_PACKAGE_DECLARATION;
    case Node_Kind::A_GENERIC_PACKAGE_DECLARATION:
    case Node_Kind::A_GENERIC_PROCEDURE_DECLARATION:
    case Node_Kind::A_GENERIC_FUNCTION_DECLARATION: return K::A_GENERIC_DECLARATION;
    case Node_Kind::A_PACKAGE_INSTANTIATION:
    case Node_Kind::A_PROCEDURE_INSTANTIATION:
    case Node_Kind::A_FUNCTION_INSTANTIATION: return K::A_GENERIC_INSTANTIATION;
    case Node_Kind::A_PROCEDURE_BODY_DECLARATION:
    case Node_Kind::A_FUNCTION_BODY_DECLARATION: return K::A_SUBPROGRAM_BODY;
    case Node_Kind::A_PACKAGE_BODY_DECLARATION: return K::A_PACKAGE_BODY;
    case Node_Kind::A_PACKAGE_RENAMING_DECLARATION: return K::A_PACKAGE_RENAMING_DECLARATION;
    case Node_Kind::A_GENERIC_PACKAGE_RENAMING_DECLARATION:
    case Node_Kind::A_GENERIC_PROCEDURE_RENAMING_DECLARATION:
    case Node_Kind::A_GENERIC_FUNCTION_RENAMING_DECLARATION: return K::A_GENERIC_RENAMING_DECLARATION;
    case Node_Kind::A_PROCEDURE_RENAMING_DECLARATION:
    case Node_Kind::A_FUNCTION_RENAMING_DECLARATION: return K::A_SUBPROGRAM_RENAMING_DECLARATION;
    default: return K::UNKNOWN;
  }
}

// "a.b.c" gives "a.b"; a key without a dot gives an empty string, which callers take to mean a
// root unit.
std::string Parent_Key(const std::string& key) {
  std::size_t dot = key.rfind('.');
  return dot == std::string::npos ? std::string() : key.substr(0, dot);
}

// Whether a package declaration's items need a body: subprograms (not
// abstract, null or expression functions), generic subprograms, tasks,
// protected units, inner packages that need one, or pragma Elaborate_Body.
bool Needs_Body(const Syn::Tree& t, std::uint32_t pkg) {
  for (std::uint32_t c : t.children(pkg)) {
    const Syn::Node& n = t.nodes[c];
    // Only the items of the visible and private parts count; other children, such as the package's
    // name, are passed over.
    if (n.role != Syn::Role::VISIBLE_ITEM && n.role != Syn::Role::PRIVATE_ITEM) continue;
    switch (n.kind) {
      case Node_Kind::A_PROCEDURE_DECLARATION:
      case Node_Kind::A_FUNCTION_DECLARATION:
      case Node_Kind::A_GENERIC_PROCEDURE_DECLARATION:
      case Node_Kind::A_GENERIC_FUNCTION_DECLARATION:
      case Node_Kind::A_GENERIC_PACKAGE_DECLARATION:
      case Node_Kind::A_TASK_DECLARATION:
      case Node_Kind::A_TASK_TYPE_DECLARATION:
      case Node_Kind::A_PROTECTED_DECLARATION:
      case Node_Kind::A_PROTECTED_TYPE_DECLARATION:
        // A generic package needs a body only if its own items do. The break leaves the switch,
        // and the loop goes on to the next item.
        if (n.kind == Node_Kind::A_GENERIC_PACKAGE_DECLARATION && !Needs_Body(t, c)) break;
        return true;
      case Node_Kind::A_PACKAGE_DECLARATION:
        if (Needs_Body(t, c)) return true;
        break;
      case Node_Kind::A_PRAGMA: {
        std::uint32_t name_token = n.first_token + 1;
        if (name_token < t.tokens.size() && Lower(std::string(t.token_text(name_token))) == "elaborate_body") {
          return true;
        }
        break;
      }
      default:
        break;
    }
  }
  return false;
}

std::string Node_Name_Lower(const Syn::Tree& t, std::uint32_t decl) {
  std::uint32_t name = t.child(decl, Syn::Role::NAME);
  if (name == Syn::No_Node) return {};
  return Lower(std::string(t.node_text(name)));
}

bool Is_Stub(Node_Kind k) {
  return k == Node_Kind::A_PROCEDURE_BODY_STUB || k == Node_Kind::A_FUNCTION_BODY_STUB ||
         k == Node_Kind::A_PACKAGE_BODY_STUB || k == Node_Kind::A_TASK_BODY_STUB ||
         k == Node_Kind::A_PROTECTED_BODY_STUB;
}

// The subunits' keys of a body's stubs, in source order.
std::vector<std::pair<std::string, Node_Kind>> Stubs(const Unit_Data& u) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> found;  // first token, node
  const Syn::Tree& t = *u.tree;
  // Goes through all nodes rather than the top-level ones, because stubs stand inside a body's
  // declarative part. Node 0 is the root and is skipped.
  for (std::uint32_t n = 1; n < t.nodes.size(); ++n) {
    if (Is_Stub(t.nodes[n].kind)) found.emplace_back(t.nodes[n].first_token, n);
  }
  // Sorting by first token gives source order, whatever order the nodes were numbered in.
  std::sort(found.begin(), found.end());
  std::vector<std::pair<std::string, Node_Kind>> out;
  // The key is the body's own key with the stub's name added: a stub B in the body of A gives
  // "a.b", the same form that the scan of a "separate (A)" file gives.
  for (const auto& [tok, n] : found) out.emplace_back(u.key + "." + Node_Name_Lower(t, n), t.nodes[n].kind);
  return out;
}

// The own .ali of a view unit (for a subunit its library body's), or for a
// runtime unit nothing.
std::shared_ptr<const Ali_Files::Ali_File> Own_Ali(Unit_Data& u, std::string& record_path) {
  // Standard and the placeholders have no source path, so they end here as well. Record_Path is
  // written only when an .ali file is known for the unit.
  if (u.predefined || u.source_path.empty()) return nullptr;
  Compile_Records::Compiled_Files f = Compile_Records::Compiled_Files_Of(u.source_path);
  if (f.Ali.empty()) return nullptr;
  record_path = f.Record;
  return Ali(*u.library, f.Ali);
}

// The source paths that the unit's compile depended on.
std::vector<std::string> Dependency_Paths(Unit_Data& u) {
  // Stays empty when the unit has no readable .ali file or compile record, so callers cannot tell
  // that from a unit without dependencies.
  std::vector<std::string> out;
  std::string record_path;
  auto ali = Own_Ali(u, record_path);
  if (!ali) return out;
  const Compile_Records::Compile_Record* rec = Record(*u.library, record_path);
  if (rec == nullptr) return out;
  for (const auto& d : ali->Dependencies) {
    // The .ali file gives only file names; the compile record turns each into the path used for
    // that compile. Names it cannot place are dropped, and so is the unit's own source.
    std::string p = Compile_Records::Source_Path(*rec, std::string(d.Source_File));
    if (!p.empty() && p != u.source_path) out.push_back(p);
  }
  return out;
}

std::vector<Compilation_Unit> Wrap(const std::vector<Unit_Data*>& v) {
  std::vector<Compilation_Unit> out;
  for (Unit_Data* u : v) out.push_back(Compilation_Unit{u});
  return out;
}

}  // namespace

std::string Environment_Base() {
  std::string base = Environment_Locations::Environment_Base();
  // Without a configured base, a folder in the build's binary directory takes its place, so the
  // unique names of predefined units still have a prefix.
  if (base.empty()) base = std::string(SENDREL_BINARY_DIR) + "/zuve_base";
  return base;
}

const std::string& Runtime_Directory() {
  // The compiler is run at most once in the process, at the first call; an empty answer is kept
  // too.
  static const std::string dir = Ask_Runtime_Directory();
  return dir;
}

std::string Runtime_Library_Directory() {
  const std::string& rts = Runtime_Directory();
  if (rts.empty()) return {};
  // The compiled runtime lies beside its sources: a folder ending in "12/adainclude" gives one
  // ending in "12/adalib".
  return fs::path(rts).parent_path().string() + "/adalib";
}

const std::string* Runtime_Source(Library_State& s, const std::string& key, bool declaration) {
  auto& found = declaration ? s.runtime_declarations : s.runtime_bodies;
  // A key answered before is not scanned again. The returned pointer leads into this map and so is
  // valid no longer than the library's state.
  if (auto it = found.find(key); it != found.end()) return &it->second;
  auto& files = declaration ? s.runtime_declaration_files : s.runtime_body_files;
  const auto by_key = [](const std::pair<std::string, std::string>& file, const std::string& k) {
    return file.first < k;
  };
  auto first = std::lower_bound(files.begin(), files.end(), key, by_key);
  auto last = first;
  while (last != files.end() && last->first == key) ++last;
  // The first file, in name order, whose whole text lexes.
  for (auto candidate = first; candidate != last; ++candidate) {
    std::string path = Runtime_Directory() + "/" + candidate->second;
    // The index was made from first lines only, so each candidate is scanned whole here. A file
    // that fails to lex gives an empty key and does not match.
    if (Scan_Unit_Name(path).key == key) return &found.emplace(key, std::move(path)).first->second;
  }
  // No candidate fits, so their entries are removed and the next request for this key misses
  // without reading any file.
  files.erase(first, last);
  return nullptr;
}

std::shared_ptr<const Ali_Files::Ali_File> Ali(Library_State& s, const std::string& path) {
  auto it = s.alis.find(path);
  if (it != s.alis.end()) return it->second;
  std::shared_ptr<const Ali_Files::Ali_File> a;
  try {
    a = std::make_shared<const Ali_Files::Ali_File>(Ali_Files::Read(path));
  } catch (const Exception_Utilities::Ada_Exception& e) {
    // A failure is kept as a null pointer with its message in ali_errors, so a bad file is read
    // only once and Ali_Error can tell why.
    a = nullptr;
    s.ali_errors[path] = e.Message();
  } catch (const std::exception& e) {
    a = nullptr;
    s.ali_errors[path] = e.what();
  }
  s.alis[path] = a;
  return a;
}

// Empty both for a file that was read without error and for one that Ali has not yet been asked
// for.
std::string Ali_Error(const Library_State& s, const std::string& path) {
  const auto it = s.ali_errors.find(path);
  return it == s.ali_errors.end() ? std::string() : it->second;
}

const Compile_Records::Compile_Record* Record(Library_State& s, const std::string& path) {
  auto it = s.records.find(path);
  // A record that cannot be had is kept as an empty entry, so the attempt is not repeated. The
  // pointer returned leads into the map.
  if (it == s.records.end()) it = s.records.emplace(path, Compile_Records::Read_Shared(path)).first;
  return it->second ? &*it->second : nullptr;
}

Compilation_Unit Unit_Of_Source(Library_State& s, const std::string& path) {
  // The path is compared as text, so it must be spelled as it was when the unit was registered.
  auto it = s.by_path.find(path);
  if (it != s.by_path.end()) return Compilation_Unit{it->second};
  const std::string& rts = Runtime_Directory();
  // The test for "/" after the folder's name keeps out a sibling such as "adainclude2", which
  // starts with the same text. The size test ensures that this character exists.
  if (!rts.empty() && path.size() > rts.size() && path.compare(0, rts.size(), rts) == 0 &&
      path[rts.size()] == '/') {
    Scanned_Unit su = Scan_Unit_Name(path);
    if (su.key.empty()) return Asis::Nil_Compilation_Unit;
    return Compilation_Unit{Add_File_Unit(s, path, su.key, Ends_With(path, ".ads"), true)};
  }
  return Asis::Nil_Compilation_Unit;
}

// The registry of trees is made first, so that it outlives every library
// (a library kept in module state closes itself when the program ends).
Library::Library() : state_(std::make_unique<Library_State>()) { Tree_Owners(); }
// Close does nothing for a library that is not open; for an open one it takes the trees out of the
// registry before they are freed.
Library::~Library() { Close(*this); }

// Only records the name; whether it leads to a view or a configuration is first found out by Open.
// An open library is refused, since its units come from the old name.
void Associate(Library& library, const std::string& name, const std::string& parameters) {
  Library_State& s = *library.state_;
  if (s.open) throw Asis::Asis_Inappropriate_Library("the library is open");
  s.name = name;
  s.parameters = parameters;
  s.associated = true;
}

namespace {
// Starts at 0 and grows at each Open and Close, so a cache that notes the value can tell that
// libraries have changed since.
std::uint64_t generation = 0;
}  // namespace

std::uint64_t Generation() { return generation; }

bool Is_Library_Tree(const Syn::Tree* tree) { return tree != nullptr && Owner_Of(tree) != nullptr; }

void Open(Library& library) {
  Library_State& s = *library.state_;
  if (!s.associated) throw Asis::Asis_Inappropriate_Library("the library is not associated");
  if (s.open) throw Asis::Asis_Inappropriate_Library("the library is already open");
  // Raised before anything can fail, so an Open that throws later on has also made kept answers
  // out of date.
  ++generation;
  std::string name = View_Layout::Absolute(s.name);
  std::error_code ec;
  std::vector<std::string> views;
  if (fs::is_directory(name, ec)) {
    views.push_back(name);
  } else if (fs::is_regular_file(name, ec)) {
    try {
      // A configuration is a file that lists views; members that are not existing directories are
      // left out without an error.
      for (const auto& m : View_Layout::Configuration_Members(name)) {
        if (fs::is_directory(m, ec)) views.push_back(m);
      }
    } catch (const std::exception& e) {
      throw Asis::Asis_Failed(Asis::Error_Kinds::ENVIRONMENT_ERROR,
                              "cannot read the configuration " + name + ": " + e.what());
    }
  } else {
    throw Asis::Asis_Failed(Asis::Error_Kinds::ENVIRONMENT_ERROR, "no view or configuration " + name);
  }
  s.views = views;
  for (const auto& v : views) {
    for (const auto& f : View_Layout::Unit_Files(v)) {
      if (s.by_path.count(f)) continue;
      Unit_Data* u = Add_File_Unit(s, f, Lower(View_Layout::Unit_Name_Of(f)), View_Layout::Is_Specification_File(f),
                                   false);
      // Only units of the library's own views are listed; imported views, the runtime and Standard
      // can be found by name but are not in Compilation_Units.
      s.listed.push_back(u);
    }
  }
  // Imports come after the views themselves because the first unit of a key wins, so a library's
  // own unit hides an imported one. The imports of imported views are not followed.
  for (const auto& v : views) {
    for (const auto& i : View_Layout::Imports(v)) {
      if (std::find(views.begin(), views.end(), i) != views.end()) continue;
      if (std::find(s.imported_views.begin(), s.imported_views.end(), i) != s.imported_views.end()) continue;
      s.imported_views.push_back(i);
      for (const auto& f : View_Layout::Unit_Files(i)) {
        Add_File_Unit(s, f, Lower(View_Layout::Unit_Name_Of(f)), View_Layout::Is_Specification_File(f), false);
      }
    }
  }
  // Standard has no file: Load takes its text from the program, and
  // Corresponding_Parent_Declaration gives it as the parent of root units.
  Unit_Data* std_unit = New_Unit(s);
  std_unit->key = "standard";
  std_unit->standard = true;
  std_unit->predefined = true;
  std_unit->unique_name = Environment_Base() + "/ada/standard.1.ada";
  s.standard = std_unit;
  s.declarations.emplace("standard", std_unit);
  // Set last, so a call that throws above leaves the library not open.
  s.open = true;
}

void Close(Library& library) {
  Library_State& s = *library.state_;
  if (!s.open) return;
  ++generation;
  for (const auto& u : s.units) {
    // Trees must leave the registry before the state is replaced below, since that frees them and
    // a later tree could get the same address.
    if (u->tree) Tree_Owners().erase(u->tree.get());
  }
  // The remembered owner may be one of the units about to be freed, so it is cleared for the same
  // reason.
  last_owner = Last_Owner{};
  // Copied first because the new state starts blank. A closed library stays associated and can be
  // opened again without another Associate.
  std::string name = s.name;
  std::string parameters = s.parameters;
  *library.state_ = Library_State{};
  library.state_->name = name;
  library.state_->parameters = parameters;
  library.state_->associated = true;
}

void Dissociate(Library& library) {
  // Closing comes first so that the registry is cleared; the second blank state then drops the
  // name and the association that Close keeps.
  Close(library);
  *library.state_ = Library_State{};
}

bool Is_Open(const Library& library) { return library.State() != nullptr && library.State()->open; }

std::string Name(const Library& library) { return library.State() ? library.State()->name : std::string(); }

}  // namespace Asis_Libraries

namespace Asis_Compilation_Units {

using Asis::Unit_Classes;
using Asis::Unit_Data;
using Asis_Libraries::Library_State;
namespace Syn = Asis::Syntax;
using Syn::Node_Kind;

using namespace Asis_Libraries;

namespace {

Unit_Data& D(Compilation_Unit unit) {
  // A nil unit raises here, so the queries that have an answer for nil test for it before they
  // call this function.
  if (unit.Is_Nil()) throw Asis::Asis_Inappropriate_Compilation_Unit("nil compilation unit");
  if (unit.data->library == nullptr || !unit.data->library->open) {
    throw Asis::Asis_Inappropriate_Compilation_Unit("the unit's library is closed");
  }
  return *unit.data;
}

Compilation_Unit_Kinds K(Unit_Data& u) {
  using KK = Compilation_Unit_Kinds;
  if (u.preset_kind != KK::NOT_A_COMPILATION_UNIT) return u.preset_kind;
  return Unit_Kind(Compilation_Unit{&u});
}

// Removes blanks and tabs as well as capitals, so "Ada . Text_IO" is looked up as "ada.text_io".
std::string Lower_Key(const std::string& name) {
  std::string k;
  for (char c : name) {
    if (c == ' ' || c == '\t') continue;
    k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return k;
}

Unit_Data* Find_Declaration(Library_State& s, const std::string& key) {
  auto it = s.declarations.find(key);
  // Units already registered come first, so a view's unit hides a runtime unit of the same name. A
  // runtime unit found below enters this map and is found here the next time.
  if (it != s.declarations.end()) return it->second;
  return Runtime_Unit(s, key, true);
}

Unit_Data* Find_Body(Library_State& s, const std::string& key) {
  auto it = s.bodies.find(key);
  if (it != s.bodies.end()) return it->second;
  return Runtime_Unit(s, key, false);
}

}  // namespace

std::vector<Compilation_Unit> Compilation_Units(const Library& library) {
  return Wrap(Open_State(library).listed);
}

Compilation_Unit Library_Unit(const std::string& name, const Library& library) {
  Library_State& s = Open_State(library);
  std::string key = Lower_Key(name);
  if (Unit_Data* u = Find_Declaration(s, key)) return Compilation_Unit{u};
  // A library subprogram body without declaration is its own library unit.
  if (Unit_Data* b = Find_Body(s, key)) {
    // A package body alone, or a subunit with this key, is not a library unit, so the answer for
    // these is nil.
    if (K(*b) == Compilation_Unit_Kinds::A_SUBPROGRAM_BODY) return Compilation_Unit{b};
  }
  return Asis::Nil_Compilation_Unit;
}

// Finds subunits as well as bodies of library units, because both are kept in the same map under
// their full names.
Compilation_Unit Secondary_Unit(const std::string& name, const Library& library) {
  Library_State& s = Open_State(library);
  if (Unit_Data* b = Find_Body(s, Lower_Key(name))) return Compilation_Unit{b};
  return Asis::Nil_Compilation_Unit;
}

Compilation_Unit_Kinds Unit_Kind(Compilation_Unit unit) {
  if (unit.Is_Nil()) return Compilation_Unit_Kinds::NOT_A_COMPILATION_UNIT;
  return Kind_Of(D(unit));
}

Unit_Classes Unit_Class(Compilation_Unit unit) {
  if (unit.Is_Nil()) return Unit_Classes::NOT_A_CLASS;
  Unit_Data& u = D(unit);
  Compilation_Unit_Kinds k = K(u);
  // Depends on the order of the enumeration: all kinds from A_NONEXISTENT_LIBRARY_UNIT on are
  // given no class.
  if (k >= Compilation_Unit_Kinds::A_NONEXISTENT_LIBRARY_UNIT) return Unit_Classes::NOT_A_CLASS;
  if (Groups::Is_Subunit(k)) return Unit_Classes::A_SEPARATE_BODY;
  Load(u);
  bool is_private = false;
  if (u.tree) {
    std::uint32_t d = Unit_Declaration_Node(*u.tree);
    is_private = d != Syn::No_Node && (u.tree->nodes[d].flags & Syn::IS_PRIVATE_DESCENDANT) != 0;
  }
  if (Groups::Is_Library_Unit_Body(k)) {
    Unit_Data* decl = Find_Declaration(*u.library, u.key);
    // With no separate declaration, a subprogram body also serves as the declaration of its unit,
    // so its own private flag decides the class.
    if (decl == nullptr && k == Compilation_Unit_Kinds::A_SUBPROGRAM_BODY) {
      return is_private ? Unit_Classes::A_PRIVATE_DECLARATION : Unit_Classes::A_PUBLIC_DECLARATION_AND_BODY;
    }
    // Whether a body is private is read from its declaration, since the word "private" is written
    // there and not on the body.
    if (decl != nullptr) {
      Load(*decl);
      if (decl->tree) {
        std::uint32_t dd = Unit_Declaration_Node(*decl->tree);
        if (dd != Syn::No_Node && (decl->tree->nodes[dd].flags & Syn::IS_PRIVATE_DESCENDANT)) {
          return Unit_Classes::A_PRIVATE_BODY;
        }
      }
    }
    return Unit_Classes::A_PUBLIC_BODY;
  }
  return is_private ? Unit_Classes::A_PRIVATE_DECLARATION : Unit_Classes::A_PUBLIC_DECLARATION;
}

std::string Unit_Full_Name(Compilation_Unit unit) {
  Unit_Data& u = D(unit);
  if (u.standard) return "Standard";
  Load(u);
  // The key, in lower case, stands in when the text did not parse; otherwise the name comes from
  // the parsed header. A subunit's header holds only its last name, so its parent's name is put
  // before it.
  if (!u.tree || u.tree->header.unit_name.empty()) return u.key;
  const auto& h = u.tree->header;
  return h.is_subunit ? h.parent_unit_name + "." + h.unit_name : h.unit_name;
}

std::string Unique_Name(Compilation_Unit unit) { return D(unit).unique_name; }
std::string Text_Name(Compilation_Unit unit) { return D(unit).unique_name; }

bool Is_Nil(Compilation_Unit unit) { return unit.Is_Nil(); }
bool Is_Identical(Compilation_Unit left, Compilation_Unit right) { return left == right; }

bool Is_Subunit(Compilation_Unit unit) { return !unit.Is_Nil() && Groups::Is_Subunit(K(D(unit))); }

bool Is_Child_Unit(Compilation_Unit unit) {
  if (unit.Is_Nil()) return false;
  Unit_Data& u = D(unit);
  Compilation_Unit_Kinds k = K(u);
  // Subunits are ruled out first because their keys have dots too: "a.b" may be a child of A or a
  // subunit of its body.
  if (Groups::Is_Subunit(k) || k >= Compilation_Unit_Kinds::A_NONEXISTENT_LIBRARY_UNIT) return false;
  return u.key.find('.') != std::string::npos;
}

bool Is_Predefined(Compilation_Unit unit) { return !unit.Is_Nil() && D(unit).predefined; }

bool Exists(Compilation_Unit unit) {
  // Only placeholders have a preset kind, so this answers without parsing; a unit whose text
  // cannot be parsed still exists.
  return !unit.Is_Nil() && D(unit).preset_kind == Compilation_Unit_Kinds::NOT_A_COMPILATION_UNIT;
}

Compilation_Unit Corresponding_Declaration(Compilation_Unit unit) {
  Unit_Data& u = D(unit);
  Compilation_Unit_Kinds k = K(u);
  // A unit that is neither a library unit's body nor a subunit is its own declaration. A subunit
  // has none, its stub being part of another unit.
  if (!Groups::Is_Library_Unit_Body(k)) return Groups::Is_Subunit(k) ? Asis::Nil_Compilation_Unit : unit;
  if (Unit_Data* d = Find_Declaration(*u.library, u.key)) return Compilation_Unit{d};
  if (k == Compilation_Unit_Kinds::A_SUBPROGRAM_BODY) return unit;
  // A package body must have a declaration, so its absence is shown by a placeholder rather than
  // by nil.
  return Compilation_Unit{Nonexistent(*u.library, u.key, Compilation_Unit_Kinds::A_NONEXISTENT_LIBRARY_UNIT)};
}

Compilation_Unit Corresponding_Library_Unit(Compilation_Unit unit) { return Corresponding_Declaration(unit); }

Compilation_Unit Corresponding_Body(Compilation_Unit unit) {
  Unit_Data& u = D(unit);
  Compilation_Unit_Kinds k = K(u);
  if (Groups::Is_Secondary_Unit(k)) return unit;
  if (k >= Compilation_Unit_Kinds::A_NONEXISTENT_LIBRARY_UNIT || u.standard) return Asis::Nil_Compilation_Unit;
  if (Unit_Data* b = Find_Body(*u.library, u.key)) {
    // The key alone is not enough: a subunit of the parent's body can have the same key as a child
    // unit, and it is not that child's body.
    if (!Groups::Is_Subunit(K(*b))) return Compilation_Unit{b};
  }
  // Decides how a missing body is told: a placeholder when the declaration calls for one, nil when
  // it does not. A declaration that did not parse counts as needing none.
  bool required = false;
  Load(u);
  if (u.tree) {
    std::uint32_t d = Unit_Declaration_Node(*u.tree);
    Node_Kind dk = d == Syn::No_Node ? Node_Kind::NOT_AN_ELEMENT : u.tree->nodes[d].kind;
    required = dk == Node_Kind::A_PROCEDURE_DECLARATION || dk == Node_Kind::A_FUNCTION_DECLARATION ||
               dk == Node_Kind::A_GENERIC_PROCEDURE_DECLARATION || dk == Node_Kind::A_GENERIC_FUNCTION_DECLARATION ||
               ((dk == Node_Kind::A_PACKAGE_DECLARATION || dk == Node_Kind::A_GENERIC_PACKAGE_DECLARATION) &&
                Needs_Body(*u.tree, d));
  }
  if (!required) return Asis::Nil_Compilation_Unit;
  return Compilation_Unit{Nonexistent(*u.library, u.key, Compilation_Unit_Kinds::A_NONEXISTENT_SECONDARY_UNIT)};
}


std::vector<Compilation_Unit> Subunits(Compilation_Unit unit) {
  Unit_Data& u = D(unit);
  Compilation_Unit_Kinds k = K(u);
  std::vector<Compilation_Unit> out;
  if (!Groups::Is_Secondary_Unit(k)) return out;
  Load(u);
  if (!u.tree) return out;
  for (const auto& [key, stub_kind] : Stubs(u)) {
    Unit_Data* s = Find_Body(*u.library, key);
    // The kind is tested because the body found may belong to a child unit with the same key; a
    // placeholder then stands for the subunit, as it does when nothing is found.
    if (s != nullptr && Groups::Is_Subunit(K(*s))) {
      out.push_back(Compilation_Unit{s});
    } else {
      (void)stub_kind;
      out.push_back(Compilation_Unit{Nonexistent(*u.library, key, Compilation_Unit_Kinds::A_NONEXISTENT_SUBUNIT)});
    }
  }
  return out;
}

Compilation_Unit Corresponding_Subunit_Parent_Body(Compilation_Unit unit) {
  Unit_Data& u = D(unit);
  if (!Groups::Is_Subunit(K(u))) return Asis::Nil_Compilation_Unit;
  Load(u);
  // The name in "separate (...)" is used when the text parsed; otherwise the last part is cut off
  // the key. The parent found may itself be a subunit.
  std::string parent = u.tree ? Lower_Key(u.tree->header.parent_unit_name) : Parent_Key(u.key);
  if (Unit_Data* b = Find_Body(*u.library, parent)) return Compilation_Unit{b};
  return Compilation_Unit{Nonexistent(*u.library, parent, Compilation_Unit_Kinds::A_NONEXISTENT_SECONDARY_UNIT)};
}

Compilation_Unit Corresponding_Parent_Declaration(Compilation_Unit unit) {
  Unit_Data& u = D(unit);
  if (u.standard || Groups::Is_Subunit(K(u))) return Asis::Nil_Compilation_Unit;
  std::string parent = Parent_Key(u.key);
  // A root unit has Standard as its parent, while a child whose parent is absent gets a
  // placeholder below.
  if (parent.empty()) return Compilation_Unit{u.library->standard};
  if (Unit_Data* d = Find_Declaration(*u.library, parent)) return Compilation_Unit{d};
  return Compilation_Unit{Nonexistent(*u.library, parent, Compilation_Unit_Kinds::A_NONEXISTENT_LIBRARY_UNIT)};
}

Compilation_Unit Child_Parent(Compilation_Unit unit) {
  // Root units give nil here, not Standard, which is what ends the walk over ancestors in
  // Related_Compilation_Units.
  if (!Is_Child_Unit(unit)) return Asis::Nil_Compilation_Unit;
  return Corresponding_Parent_Declaration(unit);
}

std::vector<Compilation_Unit> Corresponding_Children(Compilation_Unit unit) {
  Unit_Data& u = D(unit);
  std::vector<Compilation_Unit> out;
  Library_State& s = *u.library;
  std::string prefix = u.key + ".";
  // The keys below the unit's follow each other in the maps' order, from the
  // first at or after the prefix.
  const auto below = [&prefix](const std::string& key) {
    return key.size() >= prefix.size() && key.compare(0, prefix.size(), prefix) == 0;
  };
  for (auto it = s.declarations.lower_bound(prefix); it != s.declarations.end() && below(it->first); ++it) {
    const auto& [key, d] = *it;
    // A further dot after the prefix means a deeper descendant: for unit "a", the key "a.b" is
    // taken and "a.b.c" is not. Runtime units are left out.
    if (key.size() > prefix.size() && key.find('.', prefix.size()) == std::string::npos && !d->predefined) {
      out.push_back(Compilation_Unit{d});
    }
  }
  for (auto it = s.bodies.lower_bound(prefix); it != s.bodies.end() && below(it->first); ++it) {
    const auto& [key, b] = *it;
    // A body counts only when it has no declaration, which would already have given the child
    // above. The kind test keeps out subunits, whose keys look like those of children.
    if (key.size() > prefix.size() && key.find('.', prefix.size()) == std::string::npos && !b->predefined &&
        !s.declarations.count(key) && K(*b) == Compilation_Unit_Kinds::A_SUBPROGRAM_BODY) {
      out.push_back(Compilation_Unit{b});
    }
  }
  return out;
}

std::string Semantic_Information_Error(Compilation_Unit unit) {
  Unit_Data& u = D(unit);
  Load(u);
  // Empty when the links are there or are not expected, and also when the text did not parse,
  // which Tree_Of reports instead.
  if (u.predefined || u.standard || u.links || !u.tree) return "";
  return u.links_error;
}

bool Is_Consistent(Compilation_Unit unit) {
  Unit_Data& u = D(unit);
  if (u.preset_kind != Compilation_Unit_Kinds::NOT_A_COMPILATION_UNIT) return false;
  // Runtime units are taken as consistent without a look at compile records; other units are
  // judged by the records for their source path.
  if (u.predefined) return true;
  return Compile_Records::Is_Consistent(u.source_path);
}

std::vector<Compilation_Unit> Supporters(Compilation_Unit unit) {
  Unit_Data& u = D(unit);
  std::vector<Compilation_Unit> out;
  for (const auto& p : Dependency_Paths(u)) {
    // Asking for supporters can add runtime files to the library as units. Dependencies that are
    // neither registered nor in the runtime folder give nil and are left out.
    Compilation_Unit c = Unit_Of_Source(*u.library, p);
    if (!c.Is_Nil() && c.data != &u && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

std::vector<Compilation_Unit> Referenced_Units(Compilation_Unit unit) {
  Unit_Data& u = D(unit);
  Load(u);
  std::vector<Compilation_Unit> out;
  if (!u.tree) return out;
  const Syn::Tree& t = *u.tree;
  for (std::uint32_t c : t.children(0)) {
    Node_Kind k = t.nodes[c].kind;
    // Works from the with clauses in the text, so unlike Supporters it needs no compile and gives
    // only the units named there.
    if (k != Node_Kind::A_WITH_CLAUSE && k != Node_Kind::A_LIMITED_WITH_CLAUSE &&
        k != Node_Kind::A_PRIVATE_WITH_CLAUSE && k != Node_Kind::A_LIMITED_PRIVATE_WITH_CLAUSE) {
      continue;
    }
    for (std::uint32_t n : t.children(c)) {
      std::string key;
      for (char ch : t.node_text(n)) {
        // Line ends are dropped as well, because an expanded name in a with clause may be split
        // over lines.
        if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r') key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      }
      Unit_Data* d = Find_Declaration(*u.library, key);
      // A with clause may name a subprogram that has only a body; names that lead to no unit at
      // all are left out.
      if (d == nullptr) {
        Unit_Data* b = Find_Body(*u.library, key);
        if (b != nullptr && K(*b) == Compilation_Unit_Kinds::A_SUBPROGRAM_BODY) d = b;
      }
      if (d != nullptr && std::find(out.begin(), out.end(), Compilation_Unit{d}) == out.end()) {
        out.push_back(Compilation_Unit{d});
      }
    }
  }
  return out;
}

std::vector<Compilation_Unit> Dependents(Compilation_Unit unit) {
  Unit_Data& u = D(unit);
  std::vector<Compilation_Unit> out;
  if (u.source_path.empty()) return out;
  // Finds the reverse of Supporters by going through the dependencies of every listed unit. Units
  // of imported views are not looked at, and a unit without a usable .ali file is never reported.
  for (Unit_Data* v : u.library->listed) {
    if (v == &u) continue;
    for (const auto& p : Dependency_Paths(*v)) {
      if (p == u.source_path) {
        out.push_back(Compilation_Unit{v});
        break;
      }
    }
  }
  return out;
}

std::vector<Compilation_Unit> Related_Compilation_Units(const std::vector<Compilation_Unit>& units,
                                                       Asis::Relation_Kinds relation) {
  std::vector<Compilation_Unit> out;
  auto add = [&out](Compilation_Unit c) {
    if (!c.Is_Nil() && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  };
  std::vector<Compilation_Unit> work;
  // Collects a unit, its body and their subunits, going down through nested subunits. The lambda
  // gets itself as an argument because it cannot call itself by name.
  auto family = [&](Compilation_Unit c, auto& self) -> void {
    if (c.Is_Nil() || !Exists(c)) return;
    // The result also serves as the list of units already visited, so the recursion ends and a
    // unit reached twice is expanded once.
    if (std::find(out.begin(), out.end(), c) != out.end()) return;
    add(c);
    Compilation_Unit b = Corresponding_Body(c);
    if (!b.Is_Nil() && b != c && Exists(b)) self(b, self);
    for (Compilation_Unit s : Subunits(c)) self(s, self);
  };
  for (Compilation_Unit c : units) {
    switch (relation) {
      case Asis::Relation_Kinds::ANCESTORS:
        // The unit itself is not added, and the walk stops at the first ancestor that does not
        // exist.
        for (Compilation_Unit p = Child_Parent(c); !p.Is_Nil() && Exists(p); p = Child_Parent(p)) add(p);
        break;
      case Asis::Relation_Kinds::DESCENDANTS: {
        std::vector<Compilation_Unit> stack = Corresponding_Children(c);
        // The stack holds units whose children are still to be looked up. A child's key is longer
        // than its parent's, so the walk cannot come back to a unit above.
        while (!stack.empty()) {
          Compilation_Unit x = stack.back();
          stack.pop_back();
          add(x);
          for (Compilation_Unit y : Corresponding_Children(x)) stack.push_back(y);
        }
        break;
      }
      case Asis::Relation_Kinds::SUPPORTERS:
        for (Compilation_Unit x : Supporters(c)) add(x);
        break;
      case Asis::Relation_Kinds::DEPENDENTS:
        for (Compilation_Unit x : Dependents(c)) add(x);
        break;
      case Asis::Relation_Kinds::FAMILY:
        family(c, family);
        break;
      case Asis::Relation_Kinds::NEEDED_UNITS: {
        family(c, family);
        for (Compilation_Unit x : Supporters(c)) {
          family(x, family);
          // A supporter may be a body, so its declaration is added too; family does nothing if
          // that is already in the result.
          Compilation_Unit d = Corresponding_Declaration(x);
          if (!d.Is_Nil() && Exists(d)) family(d, family);
        }
        break;
      }
    }
  }
  return out;
}

const Syn::Tree& Tree_Of(Compilation_Unit unit) {
  Unit_Data& u = D(unit);
  Load(u);
  // A unit without a tree raises with the reason kept by Load, such as an unreadable file, a
  // syntax error or a placeholder. Otherwise the reference lasts until the library closes.
  if (!u.tree) throw Asis::Asis_Failed(Asis::Error_Kinds::USE_ERROR, u.load_error);
  return *u.tree;
}

Element Unit_Declaration(Compilation_Unit unit) {
  Unit_Data& u = D(unit);
  Load(u);
  // Unlike Tree_Of, a unit that has no tree gives a nil element here instead of an exception.
  if (!u.tree) return Asis::Nil_Element;
  return Element{u.tree.get(), Unit_Declaration_Node(*u.tree)};
}

namespace {

// The elements at the top of the unit's tree in Role, in order; pragmas only
// with Include_Pragmas.
std::vector<Element> Top_Level_Elements(Compilation_Unit unit, Syn::Role role, bool include_pragmas) {
  Unit_Data& u = D(unit);
  Load(u);
  std::vector<Element> out;
  // A unit that did not parse gives an empty list, the same answer as for a unit with no such
  // elements.
  if (!u.tree) return out;
  for (std::uint32_t c : u.tree->children(0)) {
    const Syn::Node& n = u.tree->nodes[c];
    if (n.role != role) continue;
    if (n.kind == Node_Kind::A_PRAGMA && !include_pragmas) continue;
    out.push_back(Element{u.tree.get(), c});
  }
  return out;
}

}  // namespace

std::vector<Element> Context_Clause_Elements(Compilation_Unit unit, bool include_pragmas) {
  return Top_Level_Elements(unit, Syn::Role::CONTEXT_ITEM, include_pragmas);
}

std::vector<Element> Compilation_Pragmas(Compilation_Unit unit) {
  return Top_Level_Elements(unit, Syn::Role::COMPILATION_PRAGMA, true);
}

Compilation_Unit Enclosing_Compilation_Unit(Element element) {
  if (element.unit == nullptr) return Asis::Nil_Compilation_Unit;
  // The usual case: an element of a parsed unit is found by its tree alone.
  if (Unit_Data* owner = Owner_Of(element.unit)) return Compilation_Unit{owner};
  // An implicit declaration belongs to the unit of the type it is
  // declared with.
  const Element type = Implicit_Declarations::Owning_Type(element);
  // A type in the same tree cannot help, since that tree was just found to have no owner.
  if (type.Is_Nil() || type.unit == element.unit) return Asis::Nil_Compilation_Unit;
  Unit_Data* owner = Owner_Of(type.unit);
  return owner == nullptr ? Asis::Nil_Compilation_Unit : Compilation_Unit{owner};
}

}  // namespace Asis_Compilation_Units
