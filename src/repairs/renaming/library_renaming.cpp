#include "repairs/renaming/library_renaming.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <set>
#include <vector>

#include "analyses/analysis_support.h"
#include "analyses/with_accounting.h"
#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_representation_clauses.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/traverse_element.h"
#include "asis/types/implicit_declarations.h"
#include "environment/ada_utilities.h"
#include "environment/path_names.h"
#include "logging/logging.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "program_model/asis_library.h"
#include "program_model/value_images.h"
#include "repairs/local/repair_contract.h"
#include "repairs/renaming/declaration_map.h"
#include "repairs/renaming/modify_renaming.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"
#include "support/date_time.h"
#include "support/string_utilities.h"
#include "support/text_utilities.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Library_Renaming {

int Progress_Interval(int Unit_Count) {
  if (Unit_Count > 1000) return 50;
  if (Unit_Count > 100) return 25;
  return 10;
}

std::string Subunit_File_Name(const std::string& Path, const std::string& Old_Name, const std::string& New_Name) {
  std::string path = Path;
  std::string old_name = Old_Name;
  String_Utilities::Lower_Case_In_Place(path);
  String_Utilities::Lower_Case_In_Place(old_name);
  const std::size_t at = old_name.empty() ? std::string::npos : path.rfind(old_name);
  if (at == std::string::npos) return Path;
  return Path.substr(0, at) + New_Name + Path.substr(at + Old_Name.size());
}

std::string Retarget_Separate(const std::string& Text, const std::string& Old_Parent, const std::string& New_Parent) {
  const int p = String_Utilities::Index("separate (", Text, true);
  if (p == 0) return Text;
  const std::size_t open_end = static_cast<std::size_t>(p - 1) + 10;
  const std::size_t close = Text.find(')', static_cast<std::size_t>(p - 1));
  if (close == std::string::npos) return Text;
  if (!String_Utilities::Equal(Text.substr(open_end, close - open_end), Old_Parent, true)) return Text;
  return Text.substr(0, open_end) + New_Parent + Text.substr(close);
}

bool Is_Comment_Line(const std::string& Text) {
  const std::string trimmed = Text_Utilities::Strip_Blanks(Text);
  return trimmed.size() >= 2 && trimmed.starts_with("--");
}

namespace {

namespace CU = Asis_Compilation_Units;
using Asis::Element;
using Asis::Traverse_Control;
using Declaration_Map::Mapping;
using Declaration_Map::Mapping_Kind;
using K = Asis::Declaration_Kinds;

bool Is_Move(Mapping_Kind Kind) {
  return Kind == Mapping_Kind::MOVED_TO_ANOTHER_CONTAINER || Kind == Mapping_Kind::MOVED_AND_RENAMED;
}

std::string Expanded(Element E) { return Lrm_Utilities::Expanded_Name(E, true, false, false); }

Asis::Compilation_Unit Unit_Of(Element E) { return CU::Enclosing_Compilation_Unit(E); }

std::string Line_Text(Element E, int Line) {
  const auto lines = Asis_Text::Lines(E, Line, Line);
  return lines.empty() ? std::string() : Asis_Text::Image(lines.front());
}

bool Is_Part_Of_Larger_Declaration(Element D) {
  switch (Asis_Declarations::Kind(D)) {
    case K::A_COMPONENT_DECLARATION: case K::A_DISCRIMINANT_SPECIFICATION: case K::A_PARAMETER_SPECIFICATION:
    case K::AN_ENUMERATION_LITERAL_SPECIFICATION: case K::A_GENERIC_FORMAL_OBJECT_DECLARATION:
    case K::A_GENERIC_FORMAL_TYPE_DECLARATION: case K::A_GENERIC_FORMAL_PRIVATE_TYPE_DECLARATION:
    case K::A_GENERIC_FORMAL_PACKAGE_DECLARATION: case K::A_GENERIC_FORMAL_PROCEDURE_DECLARATION:
    case K::A_GENERIC_FORMAL_FUNCTION_DECLARATION:
      return true;
    default:
      return false;
  }
}

// The declaration's span, widened to the comment lines attached above
// (Before) and below (After) it.
Asis::Span Span_With_Attached_Comments(Element D, bool Before, bool After) {
  Asis::Span span = Asis_Text::Element_Span(D);
  if (Declaration_Map::Is_Part_Declaration(D)) return span;
  const Asis::Span unit = Asis_Text::Compilation_Unit_Span(D);
  if (Before && span.First_Line > unit.First_Line) {
    int line = span.First_Line - 1;
    while (line >= 1 && Is_Comment_Line(Line_Text(D, line))) --line;
    if (line >= 1 && line != span.First_Line - 1) {
      span.First_Line = line + 1;
      span.First_Column = 1;
    }
  }
  if (After && span.Last_Line < unit.Last_Line) {
    int line = span.Last_Line + 1;
    while (line <= unit.Last_Line && Is_Comment_Line(Line_Text(D, line))) ++line;
    // Comment lines that run straight into the next declaration (no blank
    // line between) are that declaration's: they stay.
    const std::string next = Text_Utilities::Strip_Blanks(line <= unit.Last_Line ? Line_Text(D, line) : "");
    const auto starts_with_word = [&](const char* Word) {
      const std::size_t n = std::char_traits<char>::length(Word);
      return next.size() >= n && String_Utilities::Equal(next.substr(0, n), Word, true) &&
             (next.size() == n || std::isalnum(static_cast<unsigned char>(next[n])) == 0);
    };
    if (!next.empty() && !starts_with_word("end") && !starts_with_word("private") && !starts_with_word("begin")) {
      line = span.Last_Line + 1;
    }
    if (line <= unit.Last_Line && line != span.Last_Line + 1) {
      span.Last_Line = line - 1;
      span.Last_Column = static_cast<int>(Line_Text(D, line - 1).size());
    }
  }
  return span;
}

// Whether other text than blanks shares the first line of Span before it, or
// other text than blanks and a comment its last line after it.
bool Shares_Its_Lines(Element D, const Asis::Span& Span) {
  const std::string first = Line_Text(D, Span.First_Line);
  const std::size_t before = std::min(first.size(), static_cast<std::size_t>(std::max(Span.First_Column - 1, 0)));
  if (first.substr(0, before).find_first_not_of(" \t") != std::string::npos) return true;
  const std::string last = Line_Text(D, Span.Last_Line);
  const std::size_t after = std::min(last.size(), static_cast<std::size_t>(std::max(Span.Last_Column, 0)));
  const std::string rest = Text_Utilities::Strip_Blanks(last.substr(after));
  return !rest.empty() && !rest.starts_with("--");
}

// The replacements registered for the object that lie on one line, each
// with its first and last column and the change of length it makes; false
// when a replacement that ends on the line starts on an earlier one.
struct Line_Replacement {
  int First_Column;
  int Last_Column;
  long long Growth;
};
bool Line_Replacements(int Line, const Directory_Utilities::Object& O, const Object_Updates::Update_Settings& Settings,
                       std::vector<Line_Replacement>& Result) {
  const auto table = Settings.Object_Map.find(Directory_Utilities::Path_Names::Full_Name(O));
  if (table == Settings.Object_Map.end()) return true;
  for (const Object_Updates::Update_Record& u : Settings.Tables[static_cast<std::size_t>(table->second - 1)].Slots) {
    if (u.Kind != Object_Updates::Update_Kind::REPLACE_TEXT || u.Last_Line != Line) continue;
    if (u.First_Line != Line) return false;
    Result.push_back({u.First_Column, u.Last_Column,
                      static_cast<long long>(u.Text.size()) - (u.Last_Column - u.First_Column + 1)});
  }
  return true;
}

// How much the replacements that end before Column make line Line grow.
long long Growth_Before(const std::vector<Line_Replacement>& Replacements, int Column) {
  long long growth = 0;
  for (const Line_Replacement& r : Replacements) {
    if (r.Last_Column < Column) growth += r.Growth;
  }
  return growth;
}

// The text of Span in the object's file as the replacements registered so
// far make it, as whole lines: the text before the span on its first line
// becomes the indentation of that line, and of the text after the span on
// its last line only a comment is kept. Other declarations that share those
// lines are left out, so the copy never declares them twice. When a
// replacement crosses a line end at the span's edges, the whole lines.
std::string Updated_Span_Text(const Asis::Span& Span, Element D, const Directory_Utilities::Object& O,
                              const Object_Updates::Update_Settings& Settings) {
  const std::string text = Object_Updates::Span_Text(Span.First_Line, Span.Last_Line, O, Settings);
  std::vector<Line_Replacement> first;
  std::vector<Line_Replacement> last;
  if (!Line_Replacements(Span.First_Line, O, Settings, first) || !Line_Replacements(Span.Last_Line, O, Settings, last)) {
    return text;
  }
  const std::size_t first_end = text.find('\n');
  if (first_end == std::string::npos) return text;
  const std::size_t last_start = text.rfind('\n', text.size() - 2) == std::string::npos
                                     ? 0
                                     : text.rfind('\n', text.size() - 2) + 1;
  // The end of the span in the text, then its start.
  const long long end = static_cast<long long>(last_start) + Span.Last_Column + Growth_Before(last, Span.Last_Column + 1);
  const long long start = (Span.First_Column - 1) + Growth_Before(first, Span.First_Column);
  if (start < 0 || end < start || end > static_cast<long long>(text.size()) - 1) return text;
  const std::string original_first = Line_Text(D, Span.First_Line);
  const std::size_t indentation = std::min(original_first.find_first_not_of(" \t"), original_first.size());
  std::string result = original_first.substr(0, std::min(indentation, static_cast<std::size_t>(Span.First_Column - 1)));
  result += text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
  std::string rest = text.substr(static_cast<std::size_t>(end), text.size() - 1 - static_cast<std::size_t>(end));
  const std::string trimmed = Text_Utilities::Strip_Blanks(rest);
  if (trimmed.starts_with("--")) result += rest;
  return result + "\n";
}

// The span of the designator that repeats Name at the end of D ("end Name;"),
// when D's last line holds it; Nil_Span otherwise.
Asis::Span End_Name_Span(Element D, const std::string& Name) {
  const Asis::Span span = Asis_Text::Element_Span(D);
  const std::string line = Line_Text(D, span.Last_Line);
  const auto is_identifier = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || static_cast<unsigned char>(c) >= 128;
  };
  std::size_t at = std::min(static_cast<std::size_t>(span.Last_Column), line.size());
  if (at == 0 || line[at - 1] != ';') return Asis::Nil_Span;
  --at;
  while (at > 0 && (line[at - 1] == ' ' || line[at - 1] == '\t')) --at;
  const std::size_t name_end = at;
  while (at > 0 && is_identifier(line[at - 1])) --at;
  if (!String_Utilities::Equal(line.substr(at, name_end - at), Name, true)) return Asis::Nil_Span;
  const std::size_t name_start = at;
  // A child unit ends with its expanded name: "end Parent.Child;".
  while (at > 0 && line[at - 1] == '.') {
    --at;
    while (at > 0 && is_identifier(line[at - 1])) --at;
  }
  while (at > 0 && (line[at - 1] == ' ' || line[at - 1] == '\t')) --at;
  if (at < 3 || !String_Utilities::Equal(line.substr(at - 3, 3), "end", true) ||
      (at > 3 && is_identifier(line[at - 4]))) {
    return Asis::Nil_Span;
  }
  return Asis::Span{span.Last_Line, static_cast<int>(name_start) + 1, span.Last_Line, static_cast<int>(name_end)};
}

// The line, and the column after the one where the "is" that follows the
// defining name of a package or package body ends: where its first
// declarative item goes when it has none. Line 0 when the text does not
// show it.
std::pair<int, int> After_Is(Element Package) {
  const auto names = Asis_Declarations::Names(Package);
  if (names.empty()) return {0, 0};
  const Asis::Span name = Asis_Text::Element_Span(names.front());
  const int last_line = Asis_Text::Element_Span(Package).Last_Line;
  int column = name.Last_Column;  // characters of the line already passed
  for (int line = name.Last_Line; line <= last_line; ++line, column = 0) {
    const std::string text = Line_Text(Package, line);
    std::size_t at = static_cast<std::size_t>(column);
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (at >= text.size() || text.compare(at, 2, "--") == 0) continue;
    if (at + 2 <= text.size() && String_Utilities::Equal(text.substr(at, 2), "is", true) &&
        (at + 2 == text.size() || std::isalnum(static_cast<unsigned char>(text[at + 2])) == 0)) {
      return {line, static_cast<int>(at) + 3};
    }
    return {0, 0};
  }
  return {0, 0};
}

// The last item, pragmas included, of the visible part of a package or of
// the declarative part of a package body: the moved declaration follows
// it. A pragma that must come first (Elaborate_Body) stays first.
Element Last_Visible_Item(Element Container) {
  std::vector<Element> items;
  switch (Asis_Declarations::Kind(Container)) {
    case K::A_PACKAGE_DECLARATION:
    case K::A_GENERIC_PACKAGE_DECLARATION:
      items = Asis_Declarations::Visible_Part_Declarative_Items(Container, true);
      break;
    case K::A_PACKAGE_BODY_DECLARATION:
      items = Asis_Statements::Declarative_Items(Asis_Declarations::Package_Body_Block(Container), true);
      break;
    default:  // the checks let a move go into packages and package bodies only
      return Asis::Nil_Element;
  }
  return items.empty() ? Asis::Nil_Element : items.back();
}

// Whether D is the declaration of its compilation unit (a library unit, a
// body or a subunit).
bool Is_Unit_Declaration(Element D) {
  return Asis_Elements::Is_Identical(D, CU::Unit_Declaration(Unit_Of(D)));
}

// The text with "end Old_Name;" at its end, and the parent name of its
// separate clause, written with New_Name where they begin with Old_Name
// (expanded names, any case).
std::string Retarget_Unit_Text(const std::string& Text, const std::string& Old_Name, const std::string& New_Name) {
  const auto starts_with_old = [&](const std::string& Name) {
    return Name.size() >= Old_Name.size() && String_Utilities::Equal(Name.substr(0, Old_Name.size()), Old_Name, true) &&
           (Name.size() == Old_Name.size() || Name[Old_Name.size()] == '.');
  };
  std::string text = Text;
  // The end designator: the last "end" of the text, the name after it.
  const std::size_t semicolon = text.rfind(';');
  if (semicolon != std::string::npos) {
    std::size_t start = semicolon;
    while (start > 0 && text[start - 1] != ' ' && text[start - 1] != '\t' && text[start - 1] != '\n') --start;
    const std::string name = text.substr(start, semicolon - start);
    std::size_t before = start;
    while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\t' || text[before - 1] == '\n')) --before;
    if (before >= 3 && String_Utilities::Equal(text.substr(before - 3, 3), "end", true) && starts_with_old(name)) {
      text = text.substr(0, start) + New_Name + name.substr(Old_Name.size()) + text.substr(semicolon);
    }
  }
  // The separate clause.
  const int p = String_Utilities::Index("separate (", text, true);
  if (p != 0) {
    const std::size_t open_end = static_cast<std::size_t>(p - 1) + 10;
    const std::size_t close = text.find(')', open_end);
    if (close != std::string::npos) {
      const std::string parent = text.substr(open_end, close - open_end);
      if (starts_with_old(parent)) {
        text = text.substr(0, open_end) + New_Name + parent.substr(Old_Name.size()) + text.substr(close);
      }
    }
  }
  return text;
}

// The whole text of the file of the unit of D, comments before the unit
// included, as the replacements registered so far make it; without its last
// line feed, which the writing of a new file adds.
std::string Unit_File_Text(Element D, const Directory_Utilities::Object& O,
                           const Object_Updates::Update_Settings& Settings) {
  std::string text = Object_Updates::Span_Text(1, Asis_Text::Compilation_Unit_Span(D).Last_Line, O, Settings);
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

std::string Stamp() {
  return "Kestrix Update " + Date_Time::Image(Date_Time::Current_Time(), Date_Time::Date_Style::EXPANDED,
                                              Date_Time::Time_Style::EXPANDED, Date_Time::Date_Time_Contents::BOTH);
}

class Renaming_Run {
 public:
  explicit Renaming_Run(const Repair_Services::Renaming_Options& Options) : Options_(Options) {}

  void Run();

 private:
  void Pre_Operation(Element E, Traverse_Control& Control);
  void Post_Operation(Element E);
  void Name(Element E);
  void Declaration(Element E);
  void Defining_Name(Element E);
  void Accept_Statement(Element E);
  void Rewrite(Element Target, Element Line_Of, const std::string& New, bool Refusal_Is_Error);
  void Declaration_Phase();
  void With_Clause_Phase();
  void Operator(Element E);
  bool Moves_Beside(Element Container) const;
  void Leave_Old_Text(Element D, const Asis::Span& Span);
  bool Renames_In_Place(Element D, const Asis::Span& Span);
  Element Owner_Of_Item(Element Item) const;
  void Representation_Item(Element E);
  bool Still_Needs_Body(Element Package) const;
  void Keep_Bodies_Legal();
  void Need_Use_Clause(Asis::Compilation_Unit Client, const std::string& Clause, Asis::Compilation_Unit Unit);
  void Need_Use_Of(Element E, Element D);
  void Expand_Renamed_Prefix(Element E, Element D);
  void Note_Renamed_Unit(Asis::Compilation_Unit Unit);
  void Unit_Phase();

  // A unit whose name changes: a renamed library unit, its body, its
  // subunits and its descendants. Its text goes to a file of the new name.
  struct Renamed_Unit {
    Asis::Compilation_Unit Unit;
    Directory_Utilities::Object Object;
    std::string Old_Name;   // the renamed unit's old expanded name
    std::string New_Name;   // and its new one
    std::string With_Text;  // with clauses the new file needs
  };

  Repair_Services::Renaming_Options Options_;
  Declaration_Map::Map_State Map_;
  Mapping Walk_State_ = Declaration_Map::No_Mapping();
  Directory_Utilities::Object Current_Unit_Object_;
  std::vector<Renamed_Unit> Renamed_Units_;
  // Declarations renamed where they stand: their text keeps its place (and
  // so the elaboration order), and no copy is written.
  std::vector<Element> In_Place_;
  // The pragmas and representation clauses that move with a declaration
  // (the declaration, the item), and the one the walk is inside.
  std::vector<std::pair<Element, Element>> Items_;
  Element Current_Item_ = Asis::Nil_Element;
  // Use clauses that units need where a move takes away the direct
  // visibility a name or operator had: the unit, the clause ("use type
  // Pkg.T", "use Pkg") and the unit the clause names.
  struct Use_Clause {
    Asis::Compilation_Unit Client;
    std::string Clause;
    Asis::Compilation_Unit Unit;
  };
  std::vector<Use_Clause> Use_Clauses_;
};

void Renaming_Run::Rewrite(Element Target, Element Line_Of, const std::string& New, bool Refusal_Is_Error) {
  const std::string message = "Replacing " + Value_Images::Element_Text(Target, INT_MAX, false, true, true) +
                              ", line" + Check_And_Update::Line_Image(Line_Of) + " with " + New;
  // The rename run marks no unit as needing repair, and a refused
  // replacement does not stop its walk: the names inside Target are still
  // visited.
  Traverse_Control walk = Traverse_Control::CONTINUE;
  Repair_Contract::Repair(
      message, walk,
      [&] {
        const Asis::Span span = Asis_Text::Element_Span(Target);
        Object_Updates::Add_Replace_Text(New, span.First_Line, span.First_Column, span.Last_Line, span.Last_Column,
                                         Current_Unit_Object_, Check_And_Update::Update_Settings());
      },
      {.Mark_Unit = false, .Refusal_Is_Error = Refusal_Is_Error});
}

// Whether E is the name that a qualification of the whole name around it
// replaces: the selector of an expanded name, or the simple name that
// starts a name. A component, discriminant, entry or dereference selection
// and an indexed component or slice lead to their prefix: in Obj.Field and
// Pkg.Obj.Field (Field a component) the head is Obj, never Field.
bool Is_Name_Head(Element E) {
  Element o = Lrm_Utilities::Outermost_Name(E);
  while (true) {
    const auto kind = Asis_Expressions::Kind(o);
    if (kind == Asis::Expression_Kinds::AN_INDEXED_COMPONENT || kind == Asis::Expression_Kinds::A_SLICE) {
      o = Asis_Expressions::Prefix(o);
      continue;
    }
    if (kind != Asis::Expression_Kinds::A_SELECTED_COMPONENT) return Asis_Elements::Is_Identical(o, E);
    switch (Analysis_Support::Selection_Of(o)) {
      case Asis::Selection_Kinds::AN_EXPANDED_NAME: return Asis_Elements::Is_Identical(Asis_Expressions::Selector(o), E);
      case Asis::Selection_Kinds::NOT_A_SELECTION: return false;
      default: o = Asis_Expressions::Prefix(o); break;
    }
  }
}

// Whether D lies inside a declaration that moves (a parameter or local of a
// moved subprogram, a literal or component of a moved type): the name then
// moves with the text that declares it and needs no qualification.
bool Moves_Along(Element D, const Declaration_Map::Map_State& Map) {
  for (Element e = Asis_Elements::Enclosing_Element(D); !e.Is_Nil(); e = Asis_Elements::Enclosing_Element(e)) {
    if (Asis_Elements::Element_Kind(e) == Asis::Element_Kinds::A_DECLARATION &&
        Is_Move(Declaration_Map::Mapping_Kind_Of(e, Map))) {
      return true;
    }
  }
  return false;
}

// The explicit subprogram that the subprogram E denotes is inherited from,
// through every derivation; Nil_Element when E denotes no inherited
// subprogram. D is what the definitions give for E.
Element Inherited_Origin(Element E, Element D) {
  Element inherited = D;
  if (Implicit_Declarations::Origin(inherited) != Asis::Declaration_Origins::AN_IMPLICIT_INHERITED_DECLARATION) {
    inherited = Asis_Expressions::Corresponding_Name_Declaration(E);
  }
  if (Implicit_Declarations::Origin(inherited) != Asis::Declaration_Origins::AN_IMPLICIT_INHERITED_DECLARATION) {
    return Asis::Nil_Element;
  }
  Element from = Implicit_Declarations::Inherited_From(inherited);
  for (int depth = 0; depth < 16 && Implicit_Declarations::Origin(from) ==
                                         Asis::Declaration_Origins::AN_IMPLICIT_INHERITED_DECLARATION; ++depth) {
    from = Implicit_Declarations::Inherited_From(from);
  }
  return from;
}

void Renaming_Run::Name(Element E) {
  const auto kind = Asis_Expressions::Kind(E);
  if (kind == Asis::Expression_Kinds::AN_OPERATOR_SYMBOL) {
    if (!Options_.Replace_References_Only) Operator(E);
    return;
  }
  if (kind != Asis::Expression_Kinds::A_SIMPLE_NAME && kind != Asis::Expression_Kinds::AN_ENUMERATION_LITERAL) return;
  if (Misc_Utilities::Is_Non_Reference_Name(E)) return;
  const Element definition = Ada_Program::Definition_Of(E, true);
  Element d = Lrm_Utilities::Nearest_Declaration(definition);
  Mapping m = Declaration_Map::Mapping_Of(d, Map_);
  if (m.Kind == Mapping_Kind::NO_MAPPING) {
    // A subprogram that a derived type inherits (Child_Pkg.Op (X)) has the
    // name of the one it is inherited from: renamed in place, both change.
    const Element inherited = Inherited_Origin(E, d);
    const Mapping from = Declaration_Map::Mapping_Of(inherited, Map_);
    if (from.Kind == Mapping_Kind::RENAMED_LOCALLY) {
      d = inherited;
      m = from;
    }
  }
  const Element reference = Modify_Renaming_Parts::Full_Reference(E);

  if (m.Kind == Mapping_Kind::NO_MAPPING &&
      Asis_Declarations::Kind(d) == K::AN_ENUMERATION_LITERAL_SPECIFICATION) {
    const Element type =
        Lrm_Utilities::Nearest_Declaration(Asis_Elements::Enclosing_Element(Asis_Elements::Enclosing_Element(d)));
    const Mapping t = Declaration_Map::Mapping_Of(type, Map_);
    if (Is_Move(t.Kind)) {
      Rewrite(reference, E, Expanded(t.Container) + "." + Decls::Names_Image(definition), true);
      // The unit now names the destination: it needs its with clause.
      Declaration_Map::Record_Needed_With(Unit_Of(t.Container),
                                          Is_Move(Walk_State_.Kind) ? Unit_Of(Walk_State_.Container) : Unit_Of(E),
                                          Map_);
    }
  }
  switch (m.Kind) {
    case Mapping_Kind::RENAMED_LOCALLY:
      Rewrite(E, E, Declaration_Map::New_Name_Of(d, Map_), false);
      return;
    case Mapping_Kind::COMP_UNIT_RENAME:
      if (Asis_Elements::Is_Identical(d, CU::Unit_Declaration(Declaration_Map::Library_Unit_Of(Unit_Of(E))))) return;
      Rewrite(E, E, Declaration_Map::New_Name_Of(d, Map_), false);
      return;
    case Mapping_Kind::MOVED_TO_ANOTHER_CONTAINER:
    case Mapping_Kind::MOVED_AND_RENAMED:
      if (Moves_Beside(m.Container)) {
        // Both end up in the same declarative region (or the declaration in
        // the specification of the body the text goes to): the simple name
        // serves, and a representation item needs it.
        if (m.Kind == Mapping_Kind::MOVED_AND_RENAMED ||
            !Asis_Elements::Is_Identical(reference, E)) {
          Rewrite(reference, E, Declaration_Map::New_Name_Of(d, Map_), true);
        }
        return;
      }
      Rewrite(reference, E,
              Expanded(Declaration_Map::Destination_Of(d, Map_)) + "." + Declaration_Map::New_Name_Of(d, Map_), true);
      Declaration_Map::Record_Needed_With(Unit_Of(m.Container),
                                          Is_Move(Walk_State_.Kind) ? Unit_Of(Walk_State_.Container) : Unit_Of(E),
                                          Map_);
      return;
    case Mapping_Kind::NO_MAPPING:
      break;
  }
  if (!Is_Move(Walk_State_.Kind) || d.Is_Nil() || Moves_Along(d, Map_)) return;
  // A component or discriminant choice, the formal name of a named
  // association (parameters, discriminants, generic formals) and a
  // component selection name a part of something else: no expanded name
  // denotes a part, and the name means the same at the destination.
  if (Declaration_Map::Is_Part_Declaration(d)) return;
  if (!Is_Name_Head(E)) {
    Expand_Renamed_Prefix(E, d);
    return;
  }
  if (Misc_Utilities::Is_Ancestor_Unit(Unit_Of(d), Unit_Of(E))) {
    Rewrite(reference, reference, Expanded(definition), true);
    // The destination needs the unit that declares D (the source's unit or
    // one of its ancestors), not the source's unit when D is an ancestor's.
    Declaration_Map::Record_Needed_With(Declaration_Map::Library_Unit_Of(Unit_Of(d)),
                                        Unit_Of(Walk_State_.Container), Map_);
  } else if (!Walk_State_.Container.Is_Nil() &&
             Misc_Utilities::Is_Ancestor_Unit(Unit_Of(d), Unit_Of(Walk_State_.Container))) {
    const std::string text = Value_Images::Element_Text(reference, INT_MAX, false, true, true);
    const std::string prefix = CU::Name(Unit_Of(Walk_State_.Container)) + ".";
    const std::size_t at = text.find(prefix);
    Rewrite(reference, E, at == std::string::npos ? text : text.substr(at + prefix.size()), true);
  } else if (!Walk_State_.Container.Is_Nil() && !String_Utilities::Equal(CU::Name(Unit_Of(d)), "Standard", true)) {
    Need_Use_Of(E, d);
  }
}

// E, a name without a prefix of its own inside a moved declaration, is the
// prefix of an expanded name (Strings in Strings.chars_ptr) and denotes D.
// When D is a renaming of a package or generic unit (declared in the
// source's package, or seen there through a use clause), or a child unit
// named by its simple name, the destination may not see it by that name:
// E is written as the expanded name of the renamed unit (through renamings
// of renamings) or of the child unit, and the destination gets its with
// clause.
void Renaming_Run::Expand_Renamed_Prefix(Element E, Element D) {
  if (Walk_State_.Container.Is_Nil() || !Asis_Elements::Is_Identical(Modify_Renaming_Parts::Full_Reference(E), E)) {
    return;  // P.Strings.chars_ptr: the prefix P says where Strings is
  }
  switch (Asis_Declarations::Kind(D)) {
    case K::A_PACKAGE_RENAMING_DECLARATION: case K::A_GENERIC_PACKAGE_RENAMING_DECLARATION:
    case K::A_GENERIC_PROCEDURE_RENAMING_DECLARATION: case K::A_GENERIC_FUNCTION_RENAMING_DECLARATION:
      break;
    case K::A_PACKAGE_DECLARATION: case K::A_GENERIC_PACKAGE_DECLARATION: {
      // A child unit named by its own name (Curses_Constants.X inside
      // another child of the same parent, which sees its siblings by their
      // simple names): the destination may lie outside that family.
      if (!Is_Unit_Declaration(D)) return;
      const std::string full = Expanded(D);
      if (full.find('.') == std::string::npos) return;
      Rewrite(E, E, full, true);
      Declaration_Map::Record_Needed_With(Declaration_Map::Library_Unit_Of(Unit_Of(D)),
                                          Unit_Of(Walk_State_.Container), Map_);
      return;
    }
    default:
      return;
  }
  // Through a renaming of a renaming to the unit itself.
  Element renamed = D;
  for (int depth = 0; depth < 16; ++depth) {
    const Element next = Decls::Renamed_Declaration(renamed);
    if (next.Is_Nil() || Asis_Elements::Is_Identical(next, renamed)) break;
    renamed = next;
    switch (Asis_Declarations::Kind(renamed)) {
      case K::A_PACKAGE_RENAMING_DECLARATION: case K::A_GENERIC_PACKAGE_RENAMING_DECLARATION:
      case K::A_GENERIC_PROCEDURE_RENAMING_DECLARATION: case K::A_GENERIC_FUNCTION_RENAMING_DECLARATION:
        continue;
      default:
        break;
    }
    break;
  }
  if (Asis_Elements::Is_Identical(renamed, D)) return;
  Rewrite(E, E, Expanded(renamed), true);
  Declaration_Map::Record_Needed_With(Declaration_Map::Library_Unit_Of(Unit_Of(renamed)),
                                      Unit_Of(Walk_State_.Container), Map_);
}

// Whether the text the walk is in moves to Container, or to the body of
// the package Container is.
bool Renaming_Run::Moves_Beside(Element Container) const {
  if (!Is_Move(Walk_State_.Kind) || Walk_State_.Container.Is_Nil() || Container.Is_Nil()) return false;
  return Asis_Elements::Is_Identical(Container, Walk_State_.Container) ||
         Asis_Elements::Is_Identical(Container, Decls::Specification_Of(Walk_State_.Container));
}

void Renaming_Run::Declaration(Element E) {
  const Mapping m = Declaration_Map::Mapping_Of(E, Map_);
  if (m.Kind == Mapping_Kind::NO_MAPPING || m.Kind == Mapping_Kind::COMP_UNIT_RENAME) return;
  if (Is_Unit_Declaration(E) && !Asis_Declarations::Is_Subunit(E)) {
    // A renamed library unit: its file stays as it was and its text goes to
    // a file of the new name (Note_Renamed_Unit has registered both).
    if (!Options_.Replace_References_Only) Walk_State_ = m;
    return;
  }
  const Asis::Span span = Span_With_Attached_Comments(E, Options_.Copy_Preceeding_Attached_Comments,
                                                      Options_.Copy_Succeeding_Attached_Comments);
  auto& settings = Check_And_Update::Update_Settings();
  if (Asis_Declarations::Is_Subunit(E)) {
    // A subunit that moves or is renamed is written to a new file (the
    // declaration phase); its old file stays as it was, so the rewrites
    // inside it reach only the new file.
    if (!m.Container.Is_Nil() && !Options_.Replace_References_Only) {
      Object_Updates::Add_Copy(span.First_Line, span.First_Column, span.Last_Line, span.Last_Column,
                               Current_Unit_Object_, settings);
    }
  } else if (!Is_Part_Of_Larger_Declaration(E)) {
    if (m.Kind == Mapping_Kind::RENAMED_LOCALLY && !Options_.Replace_References_Only && Renames_In_Place(E, span)) {
      In_Place_.push_back(E);
    } else {
      Leave_Old_Text(E, span);
    }
  }
  if (!Options_.Replace_References_Only) Walk_State_ = m;
}

// A declaration renamed in place whose old text goes (removed, or commented
// out) is renamed where it stands: its text keeps its place among the
// declarations around it, so their elaboration order stays. Commenting out
// a declaration that shares its lines with other text would take that
// text too: it is renamed where it stands, with a warning.
bool Renaming_Run::Renames_In_Place(Element D, const Asis::Span& Span) {
  if (Options_.Comment_Out_Renamed_Declarations) {
    if (!Shares_Its_Lines(D, Span)) return false;
    Logging::Put_Message("Line " + std::to_string(Span.First_Line) +
                             ": the declaration shares its line with other text and is left as it is, renamed where "
                             "it stands",
                         Logging::Message_Kind::WARNING_MSG);
    return true;
  }
  return Options_.Remove_Renamed_Declarations;
}

// What becomes of the old text of a mapped declaration: commented out,
// deleted, or kept as it is (a copy goes to the new place).
void Renaming_Run::Leave_Old_Text(Element D, const Asis::Span& Span) {
  auto& settings = Check_And_Update::Update_Settings();
  if (Options_.Comment_Out_Renamed_Declarations) {
    // The engine comments a line out from where the span starts, and a span
    // within one line only from column 1: a declaration that has only
    // blanks before it on its line is commented out from column 1.
    Asis::Span span = Span;
    const std::string first = Line_Text(D, span.First_Line);
    if (first.find_first_not_of(" \t") >= static_cast<std::size_t>(span.First_Column - 1)) span.First_Column = 1;
    if (Shares_Its_Lines(D, Span)) {
      Logging::Put_Message("Line " + std::to_string(span.First_Line) +
                               ": the declaration shares its line with other text and is left as it is",
                           Logging::Message_Kind::WARNING_MSG);
      return;
    }
    Object_Updates::Add_Comment_Out(span.First_Line, span.First_Column, span.Last_Line, span.Last_Column, Stamp(),
                                    Current_Unit_Object_, settings);
  } else if (Options_.Remove_Renamed_Declarations) {
    // A declaration on lines of its own goes with its lines (a comment
    // after it on its last line goes with the copied text), so that no
    // blank line is left behind.
    if (!Shares_Its_Lines(D, Span)) {
      const int line_end = static_cast<int>(Line_Text(D, Span.Last_Line).size()) + 1;
      Object_Updates::Add_Deletion(Span.First_Line, 1, Span.Last_Line, line_end, Current_Unit_Object_, settings);
      return;
    }
    Object_Updates::Add_Deletion(Span.First_Line, Span.First_Column, Span.Last_Line, Span.Last_Column,
                                 Current_Unit_Object_, settings);
  } else if (!Options_.Replace_References_Only) {
    Object_Updates::Add_Copy(Span.First_Line, Span.First_Column, Span.Last_Line, Span.Last_Column,
                             Current_Unit_Object_, settings);
  }
}

// The declaration that moves and that a pragma or representation clause
// beside it names (pragma Inline (P), for T'Size use ...): such an item
// must stay in the declaration's declarative region, so it moves with it.
// Nil_Element for any other element.
Element Renaming_Run::Owner_Of_Item(Element Item) const {
  std::vector<Element> names;
  if (Asis_Elements::Element_Kind(Item) == Asis::Element_Kinds::A_PRAGMA) {
    for (const Element association : Asis_Elements::Pragma_Argument_Associations(Item)) {
      names.push_back(Asis_Statements::Actual_Parameter(association));
    }
  } else if (Asis_Elements::Element_Kind(Item) == Asis::Element_Kinds::A_REPRESENTATION_CLAUSE) {
    Element name = Asis_Representation_Clauses::Representation_Clause_Name(Item);
    if (Asis_Expressions::Kind(name) == Asis::Expression_Kinds::AN_ATTRIBUTE) {
      name = Asis_Expressions::Prefix(name);
    }
    names.push_back(name);
  } else {
    return Asis::Nil_Element;
  }
  const Element region = Asis_Elements::Enclosing_Element(Item);
  for (Element name : names) {
    if (Asis_Expressions::Kind(name) == Asis::Expression_Kinds::A_SELECTED_COMPONENT) {
      name = Asis_Expressions::Selector(name);
    }
    const auto kind = Asis_Expressions::Kind(name);
    if (kind != Asis::Expression_Kinds::A_SIMPLE_NAME && kind != Asis::Expression_Kinds::AN_OPERATOR_SYMBOL) continue;
    const Element d = Lrm_Utilities::Nearest_Declaration(Ada_Program::Definition_Of(name, true));
    if (d.Is_Nil() || !Is_Move(Declaration_Map::Mapping_Kind_Of(d, Map_))) continue;
    if (Asis_Elements::Is_Identical(Asis_Elements::Enclosing_Element(d), region)) return d;
    // A pragma beside the moved body (pragma Inline (P) after the body of
    // P in the package body) names the declaration: it goes with the body.
    const Element body = Decls::Body_Of(d);
    if (!body.Is_Nil() && !Asis_Elements::Is_Identical(body, d) &&
        Is_Move(Declaration_Map::Mapping_Kind_Of(body, Map_)) &&
        Asis_Elements::Is_Identical(Asis_Elements::Enclosing_Element(body), region)) {
      return body;
    }
  }
  return Asis::Nil_Element;
}

void Renaming_Run::Representation_Item(Element E) {
  if (Options_.Replace_References_Only || Is_Move(Walk_State_.Kind)) return;
  const Element owner = Owner_Of_Item(E);
  if (owner.Is_Nil()) return;
  Leave_Old_Text(E, Asis_Text::Element_Span(E));
  Items_.emplace_back(owner, E);
  Walk_State_ = Declaration_Map::Mapping_Of(owner, Map_);
  Current_Item_ = E;
}

void Renaming_Run::Defining_Name(Element E) {
  if (Options_.Replace_References_Only) return;
  if (!Asis_Elements::Is_Identical(Asis_Elements::Enclosing_Element(E), Walk_State_.Source_Decl)) return;
  if (Walk_State_.Kind != Mapping_Kind::RENAMED_LOCALLY && Walk_State_.Kind != Mapping_Kind::MOVED_AND_RENAMED) return;
  const std::string new_name = Walk_State_.New_Name;
  auto& settings = Check_And_Update::Update_Settings();
  Asis::Span span = Asis_Text::Element_Span(E);
  // A child unit's defining name is expanded (Parent.Child): only the last
  // identifier is the unit's own name.
  const std::string image = Asis_Text::Image(E);
  const std::size_t dot = image.rfind('.');
  if (dot != std::string::npos && span.First_Line == span.Last_Line) {
    const std::size_t own = image.find_first_not_of(" \t", dot + 1);
    span.First_Column += static_cast<int>(own == std::string::npos ? dot + 1 : own);
  }
  Object_Updates::Add_Replace_Text(new_name, span.First_Line, span.First_Column, span.Last_Line, span.Last_Column,
                                   Current_Unit_Object_, settings);
  const Element source = Walk_State_.Source_Decl;
  // A body, package or task repeats its name at its end.
  const std::string old_name = Lrm_Utilities::Name_Text(E);
  const Asis::Span end_name = End_Name_Span(source, old_name.substr(old_name.rfind('.') + 1));
  if (end_name != Asis::Nil_Span) {
    Object_Updates::Add_Replace_Text(new_name, end_name.First_Line, end_name.First_Column, end_name.Last_Line,
                                     end_name.Last_Column, Current_Unit_Object_, settings);
  }
}

// An accept statement of a renamed entry: the walk renames the entry name
// after "accept" (a reference); the name repeated at its end ("end Start;")
// follows it.
void Renaming_Run::Accept_Statement(Element E) {
  if (Asis_Statements::Kind(E) != Asis::Statement_Kinds::AN_ACCEPT_STATEMENT) return;
  const Element name = Asis_Statements::Accept_Entry_Direct_Name(E);
  if (name.Is_Nil()) return;
  const Element d = Lrm_Utilities::Nearest_Declaration(Ada_Program::Definition_Of(name, true));
  const Mapping m = Declaration_Map::Mapping_Of(d, Map_);
  if (m.Kind != Mapping_Kind::RENAMED_LOCALLY) return;
  const Asis::Span end_name = End_Name_Span(E, Lrm_Utilities::Name_Text(name));
  if (end_name == Asis::Nil_Span) return;
  Object_Updates::Add_Replace_Text(m.New_Name, end_name.First_Line, end_name.First_Column, end_name.Last_Line,
                                   end_name.Last_Column, Current_Unit_Object_, Check_And_Update::Update_Settings());
}

void Renaming_Run::Pre_Operation(Element E, Traverse_Control& Control) {
  Control = Traverse_Control::CONTINUE;
  switch (Asis_Elements::Element_Kind(E)) {
    case Asis::Element_Kinds::AN_EXPRESSION: Name(E); break;
    case Asis::Element_Kinds::A_DECLARATION: Declaration(E); break;
    case Asis::Element_Kinds::AN_ENTITY_NAME_DEFINITION: Defining_Name(E); break;
    case Asis::Element_Kinds::A_STATEMENT: Accept_Statement(E); break;
    case Asis::Element_Kinds::A_PRAGMA:
    case Asis::Element_Kinds::A_REPRESENTATION_CLAUSE: Representation_Item(E); break;
    default: break;
  }
}

void Renaming_Run::Post_Operation(Element E) {
  if (!Current_Item_.Is_Nil() && Asis_Elements::Is_Identical(E, Current_Item_)) {
    Walk_State_ = Declaration_Map::No_Mapping();
    Current_Item_ = Asis::Nil_Element;
    return;
  }
  if (Asis_Elements::Element_Kind(E) != Asis::Element_Kinds::A_DECLARATION || Options_.Replace_References_Only) return;
  if (Declaration_Map::Mapping_Kind_Of(E, Map_) != Mapping_Kind::NO_MAPPING) Walk_State_ = Declaration_Map::No_Mapping();
}

void Renaming_Run::Declaration_Phase() {
  auto& settings = Check_And_Update::Update_Settings();
  for (auto it = Declaration_Map::Start_Mappings(Map_); !Declaration_Map::Mappings_Done(it);
       Declaration_Map::Next_Mapping(it)) {
    const Mapping& m = Declaration_Map::Current_Mapping(it);
    const Element source = m.Source_Decl;
    if (source.Is_Nil() || m.Kind == Mapping_Kind::NO_MAPPING || m.Kind == Mapping_Kind::COMP_UNIT_RENAME) continue;
    if (Is_Unit_Declaration(source) && !Asis_Declarations::Is_Subunit(source)) continue;  // Unit_Phase
    const Directory_Utilities::Object source_object = Ada_Program::Object_Of(Unit_Of(source));
    const Asis::Span span = Span_With_Attached_Comments(source, Options_.Copy_Preceeding_Attached_Comments,
                                                        Options_.Copy_Succeeding_Attached_Comments);
    std::string text = Updated_Span_Text(span, source, source_object, settings);
    for (const auto& [owner, item] : Items_) {
      if (Asis_Elements::Is_Identical(owner, source)) {
        text += Updated_Span_Text(Asis_Text::Element_Span(item), item, source_object, settings);
      }
    }
    if (Asis_Declarations::Is_Subunit(source)) {
      // A subunit moves to a file of its own; without a destination it stays.
      if (m.Container.Is_Nil()) continue;
      const std::string old_name = Expanded(source);
      std::string new_name = Expanded(m.Container) + "." + m.New_Name;
      String_Utilities::Lower_Case_In_Place(new_name);
      const std::string file = Subunit_File_Name(Directory_Utilities::Path_Names::Full_Name(source_object), old_name,
                                                 new_name);
      const std::string unit_text = Unit_File_Text(source, source_object, settings);
      const Asis::Compilation_Unit source_unit = Unit_Of(source);
      const Asis::Compilation_Unit container_unit = Unit_Of(m.Container);
      if (CU::Is_Identical(source_unit, container_unit)) {
        Object_Updates::Add_Create_New_File(unit_text, file, settings);
      } else {
        Object_Updates::Add_Create_New_File(
            Retarget_Separate(unit_text, CU::Name(CU::Subunit_Parent(source_unit)), CU::Name(container_unit)), file,
            settings);
      }
      continue;
    }
    if (m.Kind == Mapping_Kind::RENAMED_LOCALLY) {
      if (Is_Part_Of_Larger_Declaration(source) ||
          std::any_of(In_Place_.begin(), In_Place_.end(),
                      [&](Element D) { return Asis_Elements::Is_Identical(D, source); })) {
        continue;
      }
      // The renamed copy follows the kept (or commented-out) text at once.
      Object_Updates::Add_Text_After(text, span.Last_Line + 1, 0, source_object, settings);
      continue;
    }
    // A move without a destination (a body twin of a declaration that only
    // its own unit sees) has nowhere to go.
    if (m.Container.Is_Nil()) continue;
    const Element last_item = Last_Visible_Item(m.Container);
    const Directory_Utilities::Object container_object = Ada_Program::Object_Of(Unit_Of(m.Container));
    // The destination names the declaration in an item of its own: the
    // moved text goes before that item (and the comment lines right above
    // it), so that the declaration comes before its first use.
    if (const Element first_use = Declaration_Map::Insertion_Item(source, m.Container); !first_use.Is_Nil()) {
      int line = Asis_Text::Element_Span(first_use).First_Line;
      while (line > 1 && Is_Comment_Line(Line_Text(first_use, line - 1))) --line;
      Object_Updates::Add_Text_After(text, line, 0, container_object, settings);
      continue;
    }
    if (!last_item.Is_Nil()) {
      // The moved text follows the last item at once: no blank line is added.
      Object_Updates::Add_Text_After(text, Asis_Text::Element_Span(last_item).Last_Line + 1, 0, container_object,
                                     settings);
      continue;
    }
    // A package without a declarative item gets the declaration right after
    // its "is", before any "private", "begin" or "end".
    // No legal Ada 95 package or package body lacks the "is" after its name,
    // so the declaration always goes there.
    const auto [line, column] = After_Is(m.Container);
    if (line != 0) {
      const std::string lines = text.ends_with('\n') ? text.substr(0, text.size() - 1) : text;
      Object_Updates::Add_Text_After("\n" + lines, line, column, container_object, settings);
    }
  }
  if (Options_.Remove_Renamed_Declarations || Options_.Comment_Out_Renamed_Declarations) Keep_Bodies_Legal();
}

// Whether the package specification still needs its body once the
// declarations that move out of it are gone: some declaration that stays
// has a body (a subprogram, a package, a task or protected unit, a generic
// unit), or is an incomplete type completed there.
bool Renaming_Run::Still_Needs_Body(Element Package) const {
  std::vector<Element> items = Asis_Declarations::Visible_Part_Declarative_Items(Package, true);
  const std::vector<Element> hidden = Asis_Declarations::Private_Part_Declarative_Items(Package, true);
  items.insert(items.end(), hidden.begin(), hidden.end());
  for (const Element item : items) {
    if (Asis_Elements::Element_Kind(item) == Asis::Element_Kinds::A_PRAGMA) {
      if (Asis_Elements::Pragma_Kind(item) == Asis::Pragma_Kinds::AN_ELABORATE_BODY_PRAGMA) return true;
      continue;
    }
    if (Asis_Elements::Element_Kind(item) != Asis::Element_Kinds::A_DECLARATION ||
        Is_Move(Declaration_Map::Mapping_Kind_Of(item, Map_))) {
      continue;
    }
    if (Asis_Declarations::Kind(item) == K::A_PACKAGE_DECLARATION && Still_Needs_Body(item)) return true;
    if (Asis_Declarations::Kind(item) == K::AN_INCOMPLETE_TYPE_DECLARATION) return true;
    if (Asis_Declarations::Kind(item) != K::A_PACKAGE_DECLARATION &&
        !Decls::Body_Of(item).Is_Nil()) {
      return true;
    }
  }
  return false;
}

// A library package whose last declaration that needed a body moves out
// keeps its body, which the language then allows only under pragma
// Elaborate_Body: the pragma is added at the head of the specification.
void Renaming_Run::Keep_Bodies_Legal() {
  std::vector<Asis::Compilation_Unit> done;
  for (auto it = Declaration_Map::Start_Mappings(Map_); !Declaration_Map::Mappings_Done(it);
       Declaration_Map::Next_Mapping(it)) {
    const Mapping& m = Declaration_Map::Current_Mapping(it);
    if (!Is_Move(m.Kind) || m.Source_Decl.Is_Nil()) continue;
    const Element package = Asis_Elements::Enclosing_Element(m.Source_Decl);
    if (Asis_Declarations::Kind(package) != K::A_PACKAGE_DECLARATION || !Is_Unit_Declaration(package)) continue;
    const Asis::Compilation_Unit unit = Unit_Of(package);
    if (std::any_of(done.begin(), done.end(), [&](const auto& u) { return CU::Is_Identical(u, unit); })) continue;
    done.push_back(unit);
    if (Asis_Declarations::Corresponding_Body(package).Is_Nil() || Still_Needs_Body(package)) continue;
    const auto [line, column] = After_Is(package);
    if (line == 0) continue;
    Object_Updates::Add_Text_After("\n   pragma Elaborate_Body;", line, column, Ada_Program::Object_Of(unit),
                                   Check_And_Update::Update_Settings());
  }
}

void Renaming_Run::With_Clause_Phase() {
  // The context clauses each client gets, in the order the clients come.
  std::vector<std::pair<Asis::Compilation_Unit, std::string>> clauses;
  const auto clauses_of = [&](Asis::Compilation_Unit Unit) -> std::string& {
    for (auto& [unit, text] : clauses) {
      if (CU::Is_Identical(unit, Unit)) return text;
    }
    return clauses.emplace_back(Unit, "").second;
  };
  for (const Element client : Declaration_Map::Clients(Map_)) {
    const Asis::Compilation_Unit unit = Unit_Of(client);
    for (const auto& needed :
         With_Accounting::Withs_Needed(Declaration_Map::Needed_Units(client, Map_), unit)) {
      clauses_of(unit) += "with " + CU::Name(needed) + ";\n";
    }
  }
  // The name in a use type clause of a context clause must be withed by
  // that context clause itself: the with clauses of a specification do not
  // serve its body's context clause.
  for (const auto& [unit, clause, named] : Use_Clauses_) {
    const Asis::Compilation_Unit named_unit = named;  // a lambda may not capture a structured binding
    std::string& text = clauses_of(unit);
    const std::string with = "with " + CU::Name(named_unit) + ";\n";
    const auto own = CU::Referenced_Units(unit);
    if (text.find(with) == std::string::npos &&
        std::none_of(own.begin(), own.end(), [&](const auto& u) { return CU::Is_Identical(u, named_unit); })) {
      text += with;
    }
    text += clause + ";\n";
  }
  for (const auto& [clause_unit, text] : clauses) {
    if (text.empty()) continue;
    const Asis::Compilation_Unit unit = clause_unit;  // a lambda may not capture a structured binding
    const auto renamed = std::find_if(Renamed_Units_.begin(), Renamed_Units_.end(),
                                      [&](const Renamed_Unit& r) { return CU::Is_Identical(r.Unit, unit); });
    if (renamed != Renamed_Units_.end()) {
      renamed->With_Text += text;
      continue;
    }
    const int line = CU::Is_Subunit(unit) ? Modify_Renaming_Parts::With_Insertion_Line(unit)
                                          : Asis_Text::Element_Span(CU::Unit_Declaration(unit)).First_Line;
    Object_Updates::Add_Text_Before(text, line, 0, Ada_Program::Object_Of(unit), Check_And_Update::Update_Settings());
  }
}

// An operator of a type, called by its symbol: after a move the operator is
// no longer directly visible where it was, and the unit that calls it gets
// a use type clause for the type (and the with clause that needs).
void Renaming_Run::Operator(Element E) {
  const Element parent = Asis_Elements::Enclosing_Element(E);
  if (Asis_Expressions::Kind(parent) == Asis::Expression_Kinds::A_SELECTED_COMPONENT) return;  // P."=" (A, B)
  // The program model's definitions leave predefined operators out; the
  // name query gives their implicit declarations.
  const Element type = Implicit_Declarations::Owning_Type(Asis_Expressions::Corresponding_Name_Definition(E));
  if (type.Is_Nil()) return;
  const Mapping t = Declaration_Map::Mapping_Of(type, Map_);
  const bool inside_move = Is_Move(Walk_State_.Kind) && !Walk_State_.Container.Is_Nil();
  if (Is_Move(t.Kind) && !t.Container.Is_Nil()) {
    // The type moves: the caller (or the moved declaration around it) sees
    // the operator at the type's new place.
    Need_Use_Clause(inside_move ? Unit_Of(Walk_State_.Container) : Unit_Of(E),
                    "use type " + Expanded(t.Container) + "." + t.New_Name,
                  Unit_Of(t.Container));
  } else if (inside_move && !Moves_Along(type, Map_) && Decls::Is_Visible_Outside_Unit(type) &&
             !String_Utilities::Equal(CU::Name(Unit_Of(type)), "Standard", true)) {
    // The caller moves away from where the operator was visible (inside
    // the type's unit, or through a use clause there).
    Need_Use_Clause(Unit_Of(Walk_State_.Container), "use type " + Expanded(type),
                    Declaration_Map::Library_Unit_Of(Unit_Of(type)));
  }
}

void Renaming_Run::Need_Use_Clause(Asis::Compilation_Unit Client, const std::string& Clause,
                                   Asis::Compilation_Unit Unit) {
  // Inside the named unit and its descendants its declarations are
  // directly visible.
  if (CU::Is_Nil(Client) || Misc_Utilities::Is_Ancestor_Unit(Declaration_Map::Library_Unit_Of(Unit), Client)) return;
  Declaration_Map::Record_Needed_With(Unit, Client, Map_);
  for (const auto& [unit, clause, named_unit] : Use_Clauses_) {
    if (CU::Is_Identical(unit, Client) && String_Utilities::Equal(clause, Clause, true)) return;
  }
  Use_Clauses_.push_back({Client, Clause, Unit});
}

// A name inside a moved declaration, written without a prefix, that denotes
// D of another unit: it was visible through a use clause at the old place,
// which the destination unit gets too. The use clauses in force there are
// those of the unit's context clause (and of the context its body or
// subunit inherits) and those before the declaration in the regions around
// it.
void Renaming_Run::Need_Use_Of(Element E, Element D) {
  if (!Asis_Elements::Is_Identical(Modify_Renaming_Parts::Full_Reference(E), E)) return;  // Pkg.X
  const Element package = Decls::Enclosing_Declaration(Asis_Elements::Enclosing_Element(D));
  if (package.Is_Nil()) return;
  std::vector<Element> clauses;
  for (Asis::Compilation_Unit u = Unit_Of(Walk_State_.Source_Decl); !CU::Is_Nil(u);) {
    for (const Element c : CU::Context_Clause_Elements(u)) clauses.push_back(c);
    if (CU::Is_Subunit(u)) {
      u = CU::Subunit_Parent(u);
    } else if (Declaration_Map::Is_Secondary_Unit(u) && !CU::Is_Identical(CU::Corresponding_Declaration(u), u)) {
      u = CU::Corresponding_Declaration(u);
    } else {
      break;
    }
  }
  const Asis::Span at = Asis_Text::Element_Span(Walk_State_.Source_Decl);
  for (Element region = Asis_Elements::Enclosing_Element(Walk_State_.Source_Decl); !region.Is_Nil();
       region = Asis_Elements::Enclosing_Element(region)) {
    for (const Element c : Asis_Elements::Child_Elements(region)) {
      if (Asis_Text::Element_Span(c).First_Line <= at.First_Line) clauses.push_back(c);
    }
  }
  for (const Element clause : clauses) {
    if (Asis_Elements::Element_Kind(clause) != Asis::Element_Kinds::A_USE_PACKAGE_CLAUSE) continue;
    for (const Element name : Asis_Expressions::Named_Uses(clause)) {
      Element used = Lrm_Utilities::Nearest_Declaration(Ada_Program::Definition_Of(name, true));
      if (Asis_Declarations::Kind(used) == K::A_PACKAGE_RENAMING_DECLARATION) used = Decls::Renamed_Declaration(used);
      if (Asis_Elements::Is_Identical(used, package) ||
          Asis_Elements::Is_Identical(Decls::Generic_Unit_Of(used), package)) {
        Need_Use_Clause(Unit_Of(Walk_State_.Container), "use " + Expanded(used),
                        Declaration_Map::Library_Unit_Of(Unit_Of(used)));
        return;
      }
    }
  }
}

void Renaming_Run::Run() {
  const std::string path = Repair_Services::Configuration_Policy_Directory() + "/Kestrix/declaration_mapping";
  const bool loaded = Declaration_Map::Load(path, Map_, Options_.Replace_References_Only);
  const bool has_problems = Declaration_Map::Check_Mappings(Map_, Options_.Replace_References_Only);
  if (!loaded || has_problems) {
    Logging::Put_Message(path + " is not consistent.", Logging::Message_Kind::ERROR_MSG);
    return;
  }
  if (!Options_.Replace_References_Only) Declaration_Map::Report_Mappings(Map_);

  const std::vector<Asis::Compilation_Unit> library_units = CU::Compilation_Units(Asis_Library::The_Library());
  const int count = static_cast<int>(library_units.size());
  const std::vector<Asis::Compilation_Unit> source_units = Declaration_Map::Source_Units(Map_);
  Logging::Put_Message("Updating references in " + std::to_string(count) + " units in the library",
                       Logging::Message_Kind::NOTE_MSG);
  // A unit can see a mapped declaration without a with clause of its unit:
  // through a with clause of a child unit, which names the parent too, or
  // through another unit that renames it. Every unit that depends on a
  // source unit is walked.
  std::set<std::string> dependents;
  for (const Asis::Compilation_Unit& source_unit : source_units) {
    for (const Asis::Compilation_Unit& dependent : CU::Dependents(source_unit)) {
      dependents.insert(CU::Unique_Name(dependent));
    }
  }
  const int interval = Progress_Interval(count);
  int unit_count = 0;
  bool predefined_noted = false;
  for (const Asis::Compilation_Unit& unit : library_units) {
    ++unit_count;
    if (unit_count % interval == 0) {
      Logging::Put_Message("Completed " + std::to_string(unit_count) + " units", Logging::Message_Kind::POSITIVE_MSG);
    }
    if (!Misc_Utilities::Is_Compiled(unit)) {
      Logging::Put_Message(CU::Unique_Name(unit) +
                               " is inconsistent and cannot be processed. To ensure accurate results, this unit must "
                               "be recompiled and the command re-executed.",
                           Logging::Message_Kind::WARNING_MSG);
      continue;
    }
    const Directory_Utilities::Object object = Ada_Program::Object_Of(unit);
    if (Directory_Utilities::Ada_Utilities::Is_Predefined_Unit_File(object)) {
      if (!predefined_noted) Logging::Put_Message("Skipping Zuve Base units", Logging::Message_Kind::NOTE_MSG);
      predefined_noted = true;
      continue;
    }
    if (!With_Accounting::Is_Any_Withed(source_units, unit) && !Misc_Utilities::Is_Ancestor_Of_Any(source_units, unit) &&
        !dependents.contains(CU::Unique_Name(unit))) {
      continue;
    }
    Current_Unit_Object_ = object;
    Logging::Put_Message("Processing " + Directory_Utilities::Path_Names::Full_Name(object),
                         Logging::Message_Kind::POSITIVE_MSG);
    Walk_State_ = Declaration_Map::No_Mapping();
    if (!Options_.Replace_References_Only) Note_Renamed_Unit(unit);
    std::vector<Element> roots = CU::Context_Clause_Elements(unit, true);
    roots.push_back(CU::Unit_Declaration(unit));
    // The pragmas after a library unit (pragma Pure (Unit), Inline, ...)
    // name it: they are part of its text.
    for (const Element pragma : CU::Compilation_Pragmas(unit)) roots.push_back(pragma);
    for (const Element root : roots) {
      Traverse_Control control = Traverse_Control::CONTINUE;
      int state = 0;
      Asis::Traverse_Element(
          root, control, state, [&](Element e, Traverse_Control& c, int&) { Pre_Operation(e, c); },
          [&](Element e, Traverse_Control&, int&) { Post_Operation(e); });
    }
  }
  if (!Options_.Replace_References_Only) Declaration_Phase();
  With_Clause_Phase();
  Unit_Phase();
}

// When the name of Unit changes (it, or the library unit it belongs to, or
// an ancestor of that, is renamed): the file of Unit stays as it was, and the
// unit is recorded for a file of the new name.
void Renaming_Run::Note_Renamed_Unit(Asis::Compilation_Unit Unit) {
  for (Asis::Compilation_Unit u = Unit; !CU::Is_Nil(u);) {
    const Mapping m = Declaration_Map::Mapping_Of(CU::Unit_Declaration(u), Map_);
    if (m.Kind == Mapping_Kind::RENAMED_LOCALLY) {
      const std::string old_name = CU::Name(u);
      const std::size_t dot = old_name.rfind('.');
      const std::string new_name = (dot == std::string::npos ? std::string() : old_name.substr(0, dot + 1)) + m.New_Name;
      const Asis::Span span = Asis_Text::Compilation_Unit_Span(CU::Unit_Declaration(Unit));
      Object_Updates::Add_Copy(1, 1, span.Last_Line, INT_MAX - 1, Current_Unit_Object_,
                               Check_And_Update::Update_Settings());
      Renamed_Units_.push_back({Unit, Current_Unit_Object_, old_name, new_name, ""});
      return;
    }
    if (CU::Is_Subunit(u)) {
      u = CU::Subunit_Parent(u);
    } else if (Declaration_Map::Is_Secondary_Unit(u)) {
      const Asis::Compilation_Unit declaration = CU::Corresponding_Declaration(u);
      if (CU::Is_Identical(declaration, u)) break;
      u = declaration;
    } else {
      u = CU::Child_Parent(u);
    }
  }
}

// Writes each unit whose name changed to the file of its new name: the
// unit's text with the registered replacements, its end designator and
// separate clause retargeted, and the with clauses it needs.
void Renaming_Run::Unit_Phase() {
  auto& settings = Check_And_Update::Update_Settings();
  for (const Renamed_Unit& r : Renamed_Units_) {
    const std::string text = Unit_File_Text(CU::Unit_Declaration(r.Unit), r.Object, settings);
    const std::string unit_name = CU::Name(r.Unit);
    const std::string new_unit_name = r.New_Name + unit_name.substr(std::min(r.Old_Name.size(), unit_name.size()));
    const std::string path = Directory_Utilities::Path_Names::Full_Name(r.Object);
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string lower_name = String_Utilities::Lower_Case(unit_name);
    const std::string suffix = String_Utilities::Equal(base.substr(0, std::min(base.size(), lower_name.size())),
                                                       lower_name, true)
                                   ? base.substr(lower_name.size())
                                   : (Declaration_Map::Is_Secondary_Unit(r.Unit) ? ".2.ada" : ".1.ada");
    std::string new_text = Retarget_Unit_Text(text, r.Old_Name, r.New_Name);
    if (!r.With_Text.empty()) {
      const int line = CU::Is_Subunit(r.Unit) ? Modify_Renaming_Parts::With_Insertion_Line(r.Unit)
                                              : Asis_Text::Element_Span(CU::Unit_Declaration(r.Unit)).First_Line;
      std::size_t at = 0;
      for (int n = 1; n < line && at != std::string::npos; ++n) {
        at = new_text.find('\n', at);
        if (at != std::string::npos) ++at;
      }
      new_text.insert(at == std::string::npos ? new_text.size() : at, r.With_Text);
    }
    Object_Updates::Add_Create_New_File(new_text, folder + String_Utilities::Lower_Case(new_unit_name) + suffix,
                                        settings);
    Logging::Put_Message("The unit " + new_unit_name + " is written to " + folder +
                             String_Utilities::Lower_Case(new_unit_name) + suffix + "; " + path +
                             " keeps the unit under its old name",
                         Logging::Message_Kind::NOTE_MSG);
  }
}

}  // namespace

void Run(const Repair_Services::Renaming_Options& Options) {
  Renaming_Run run(Options);
  run.Run();
}

}  // namespace Library_Renaming

namespace Check_And_Update {

void Rename_Specified_Declarations(bool Remove_Renamed_Declarations, bool Comment_Out_Renamed_Declarations,
                                   bool Replace_References_Only, bool Copy_Preceeding_Attached_Comments,
                                   bool Copy_Succeeding_Attached_Comments) {
  Library_Renaming::Run({Remove_Renamed_Declarations, Comment_Out_Renamed_Declarations, Replace_References_Only,
                         Copy_Preceeding_Attached_Comments, Copy_Succeeding_Attached_Comments});
}

}  // namespace Check_And_Update
