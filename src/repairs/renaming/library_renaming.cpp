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
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/traverse_element.h"
#include "environment/ada_utilities.h"
#include "environment/path_names.h"
#include "logging/logging.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "program_model/asis_library.h"
#include "program_model/value_images.h"
#include "repair/check_and_update.h"
#include "repair/object_updates.h"
#include "repairs/renaming/declaration_map.h"
#include "repairs/renaming/modify_renaming.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"
#include "support/date_time.h"
#include "support/string_utilities.h"
#include "support/text_utilities.h"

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

constexpr const char* kConflict = ". Update conflicts with other updates";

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
    if (line <= unit.Last_Line && line != span.Last_Line + 1) {
      span.Last_Line = line - 1;
      span.Last_Column = static_cast<int>(Line_Text(D, line - 1).size());
    }
  }
  return span;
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
  void Rewrite(Element Target, Element Line_Of, const std::string& New, bool Refusal_Is_Error);
  void Declaration_Phase();
  void With_Clause_Phase();

  Repair_Services::Renaming_Options Options_;
  Declaration_Map::Map_State Map_;
  Mapping Walk_State_ = Declaration_Map::No_Mapping();
  Directory_Utilities::Object Current_Unit_Object_;
};

void Renaming_Run::Rewrite(Element Target, Element Line_Of, const std::string& New, bool Refusal_Is_Error) {
  const std::string message = "Replacing " + Value_Images::Element_Text(Target, INT_MAX, false, true, true) +
                              ", line" + Check_And_Update::Line_Image(Line_Of) + " with " + New;
  if (Check_And_Update::Effort_Only()) {
    Check_And_Update::Report_Repair(message);
    return;
  }
  const Asis::Span span = Asis_Text::Element_Span(Target);
  if (Check_And_Update::Announce_Updates()) Check_And_Update::Report_Repair(message);
  try {
    Object_Updates::Add_Replace_Text(New, span.First_Line, span.First_Column, span.Last_Line, span.Last_Column,
                                     Current_Unit_Object_, Check_And_Update::Update_Settings());
  } catch (const Object_Updates::Overlapping_Updates&) {
    if (Refusal_Is_Error) {
      Check_And_Update::Report_Failure(message + kConflict);
    } else {
      Check_And_Update::Report_Conflict(message + kConflict);
    }
  }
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

void Renaming_Run::Name(Element E) {
  const auto kind = Asis_Expressions::Kind(E);
  if (kind != Asis::Expression_Kinds::A_SIMPLE_NAME && kind != Asis::Expression_Kinds::AN_ENUMERATION_LITERAL) return;
  if (Misc_Utilities::Is_Non_Reference_Name(E)) return;
  const Element definition = Ada_Program::Definition_Of(E, true);
  const Element d = Lrm_Utilities::Nearest_Declaration(definition);
  const Mapping m = Declaration_Map::Mapping_Of(d, Map_);
  const Element reference = Modify_Renaming_Parts::Full_Reference(E);

  if (m.Kind == Mapping_Kind::NO_MAPPING &&
      Asis_Declarations::Kind(d) == K::AN_ENUMERATION_LITERAL_SPECIFICATION) {
    const Element type =
        Lrm_Utilities::Nearest_Declaration(Asis_Elements::Enclosing_Element(Asis_Elements::Enclosing_Element(d)));
    const Mapping t = Declaration_Map::Mapping_Of(type, Map_);
    if (Is_Move(t.Kind)) Rewrite(reference, E, Expanded(t.Container) + "." + Decls::Names_Image(definition), true);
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
      Rewrite(reference, E,
              Expanded(Declaration_Map::Destination_Of(d, Map_)) + "." + Declaration_Map::New_Name_Of(d, Map_), true);
      Declaration_Map::Record_Needed_With(Unit_Of(m.Container),
                                          Is_Move(Walk_State_.Kind) ? Unit_Of(Walk_State_.Container) : Unit_Of(E),
                                          Map_);
      return;
    case Mapping_Kind::NO_MAPPING:
      break;
  }
  if (!Is_Move(Walk_State_.Kind) || d.Is_Nil() || !Is_Name_Head(E) || Moves_Along(d, Map_)) return;
  if (Misc_Utilities::Is_Ancestor_Unit(Unit_Of(d), Unit_Of(E))) {
    Rewrite(reference, reference, Expanded(definition), true);
    Declaration_Map::Record_Needed_With(Declaration_Map::Library_Unit_Of(Unit_Of(Walk_State_.Source_Decl)),
                                        Unit_Of(Walk_State_.Container), Map_);
  } else if (!Walk_State_.Container.Is_Nil() &&
             Misc_Utilities::Is_Ancestor_Unit(Unit_Of(d), Unit_Of(Walk_State_.Container))) {
    const std::string text = Value_Images::Element_Text(reference, INT_MAX, false, true, true);
    const std::string prefix = CU::Name(Unit_Of(Walk_State_.Container)) + ".";
    const std::size_t at = text.find(prefix);
    Rewrite(reference, E, at == std::string::npos ? text : text.substr(at + prefix.size()), true);
  }
}

void Renaming_Run::Declaration(Element E) {
  const Mapping m = Declaration_Map::Mapping_Of(E, Map_);
  if (m.Kind == Mapping_Kind::NO_MAPPING || m.Kind == Mapping_Kind::COMP_UNIT_RENAME) return;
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
    if (Options_.Comment_Out_Renamed_Declarations) {
      Object_Updates::Add_Comment_Out(span.First_Line, span.First_Column, span.Last_Line, span.Last_Column, Stamp(),
                                      Current_Unit_Object_, settings);
    } else if (Options_.Remove_Renamed_Declarations) {
      Object_Updates::Add_Deletion(span.First_Line, span.First_Column, span.Last_Line, span.Last_Column,
                                   Current_Unit_Object_, settings);
    } else if (!Options_.Replace_References_Only) {
      Object_Updates::Add_Copy(span.First_Line, span.First_Column, span.Last_Line, span.Last_Column,
                               Current_Unit_Object_, settings);
    }
  }
  if (!Options_.Replace_References_Only) Walk_State_ = m;
}

void Renaming_Run::Defining_Name(Element E) {
  if (Options_.Replace_References_Only) return;
  if (!Asis_Elements::Is_Identical(Asis_Elements::Enclosing_Element(E), Walk_State_.Source_Decl)) return;
  if (Walk_State_.Kind != Mapping_Kind::RENAMED_LOCALLY && Walk_State_.Kind != Mapping_Kind::MOVED_AND_RENAMED) return;
  const std::string new_name = Walk_State_.New_Name;
  auto& settings = Check_And_Update::Update_Settings();
  const Asis::Span span = Asis_Text::Element_Span(E);
  Object_Updates::Add_Replace_Text(new_name, span.First_Line, span.First_Column, span.Last_Line, span.Last_Column,
                                   Current_Unit_Object_, settings);
  const Element source = Walk_State_.Source_Decl;
  // A body, package or task repeats its name at its end.
  const Asis::Span end_name = End_Name_Span(source, Lrm_Utilities::Name_Text(E));
  if (end_name != Asis::Nil_Span) {
    Object_Updates::Add_Replace_Text(new_name, end_name.First_Line, end_name.First_Column, end_name.Last_Line,
                                     end_name.Last_Column, Current_Unit_Object_, settings);
  }
  if (Asis_Declarations::Is_Private(source) || Decls::Is_Incomplete_Type(source)) {
    const Element other = Decls::Corresponding_Type_Declaration(source);
    if (other.Is_Nil() || Asis_Elements::Element_Kind(other) != Asis::Element_Kinds::A_DECLARATION) return;
    // A full type entered as a twin of its incomplete view gets its name
    // when the walk reaches it.
    if (Declaration_Map::Mapping_Kind_Of(other, Map_) != Mapping_Kind::NO_MAPPING) return;
    const auto names = Asis_Declarations::Names(other);
    if (names.empty()) return;
    const Asis::Span other_span = Asis_Text::Element_Span(names.front());
    Object_Updates::Add_Replace_Text(new_name, other_span.First_Line, other_span.First_Column, other_span.Last_Line,
                                     other_span.Last_Column, Ada_Program::Object_Of(Unit_Of(names.front())), settings);
  }
}

void Renaming_Run::Pre_Operation(Element E, Traverse_Control& Control) {
  Control = Traverse_Control::CONTINUE;
  switch (Asis_Elements::Element_Kind(E)) {
    case Asis::Element_Kinds::AN_EXPRESSION: Name(E); break;
    case Asis::Element_Kinds::A_DECLARATION: Declaration(E); break;
    case Asis::Element_Kinds::AN_ENTITY_NAME_DEFINITION: Defining_Name(E); break;
    default: break;
  }
}

void Renaming_Run::Post_Operation(Element E) {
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
    const Directory_Utilities::Object source_object = Ada_Program::Object_Of(Unit_Of(source));
    const Asis::Span span = Span_With_Attached_Comments(source, Options_.Copy_Preceeding_Attached_Comments,
                                                        Options_.Copy_Succeeding_Attached_Comments);
    const std::string text = Updated_Span_Text(span, source, source_object, settings);
    const std::string block = "\n" + text + "\n";
    if (Asis_Declarations::Is_Subunit(source)) {
      // A subunit moves to a file of its own; without a destination it stays.
      if (m.Container.Is_Nil()) continue;
      const std::string old_name = Expanded(source);
      std::string new_name = Expanded(m.Container) + "." + m.New_Name;
      String_Utilities::Lower_Case_In_Place(new_name);
      const std::string file = Subunit_File_Name(Directory_Utilities::Path_Names::Full_Name(source_object), old_name,
                                                 new_name);
      const Asis::Span unit_span = Asis_Text::Compilation_Unit_Span(source);
      const std::string unit_text =
          Object_Updates::Span_Text(unit_span.First_Line, unit_span.Last_Line, source_object, settings);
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
      if (Is_Part_Of_Larger_Declaration(source)) continue;
      Object_Updates::Add_Text_After(block, Asis_Text::Element_Span(source).Last_Line + 1, 0, source_object, settings);
      continue;
    }
    // A move without a destination (a body twin of a declaration that only
    // its own unit sees) has nowhere to go.
    if (m.Container.Is_Nil()) continue;
    const Element last_item = Last_Visible_Item(m.Container);
    const Directory_Utilities::Object container_object = Ada_Program::Object_Of(Unit_Of(m.Container));
    if (!last_item.Is_Nil()) {
      Object_Updates::Add_Text_After(block, Asis_Text::Element_Span(last_item).Last_Line + 1, 0, container_object,
                                     settings);
      continue;
    }
    // A package without a declarative item gets the declaration right after
    // its "is", before any "private", "begin" or "end".
    const auto [line, column] = After_Is(m.Container);
    if (line != 0) {
      Object_Updates::Add_Text_After(block, line, column, container_object, settings);
    } else {
      Object_Updates::Add_Text_After(block, Asis_Text::Element_Span(m.Container).Last_Line - 1, 0, container_object,
                                     settings);
    }
  }
}

void Renaming_Run::With_Clause_Phase() {
  for (const Element client : Declaration_Map::Clients(Map_)) {
    const Asis::Compilation_Unit unit = Unit_Of(client);
    const std::vector<Asis::Compilation_Unit> missing =
        With_Accounting::Withs_Needed(Declaration_Map::Needed_Units(client, Map_), unit);
    if (missing.empty()) continue;
    std::string text;
    for (const auto& needed : missing) text += "with " + CU::Name(needed) + ";\n";
    const int line = CU::Is_Subunit(unit) ? Modify_Renaming_Parts::With_Insertion_Line(unit)
                                          : Asis_Text::Element_Span(client).First_Line;
    Object_Updates::Add_Text_Before(text, line, 0, Ada_Program::Object_Of(unit), Check_And_Update::Update_Settings());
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
    std::vector<Element> roots = CU::Context_Clause_Elements(unit, true);
    roots.push_back(CU::Unit_Declaration(unit));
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
