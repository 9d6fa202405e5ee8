/*
 * Rewrites one simple name at a time: it follows the name through renaming declarations until it
 * meets one the policy lists, then registers the text edits that the listed operation asks for.
 * The order is fixed: the reference first, then a local renaming declaration, a with clause, and
 * the commenting out of the old renaming. A refused step stops the later ones, because they only
 * make sense once the reference has changed. The marks in the shared map state keep a second
 * reference in the same unit from adding the same declaration, clause or comment again. The
 * helpers in front answer where a name stands and build the text and line of each insertion.
 */
#include "repairs/renaming/modify_renaming.h"

#include <climits>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_text.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/traverse_element.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "program_model/value_images.h"
#include "repairs/local/repair_contract.h"
#include "repairs/renaming/rename_map.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "support/date_time.h"
#include "support/string_utilities.h"
#include "support/text_utilities.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Modify_Renaming_Parts {
namespace {

namespace CU = Asis_Compilation_Units;
using Asis::Declaration_Kinds;
using Asis::Element_Kinds;

// The declaration a name (or expression) denotes.
Element Declaration_Denoted_By(Element E) {
  // A nil name yields a nil declaration, so callers test the result once instead of testing both
  // the name and what it denotes.
  if (E.Is_Nil()) return Asis::Nil_Element;
  return Decls::Enclosing_Declaration(Ada_Program::Definition_Of(E, true));
}

// The expanded name of a declaration as source text: mixed case, no suffix.
std::string Source_Name(Element Declaration) {
  return Lrm_Utilities::Expanded_Name(Declaration, true, false, false);
}

// The name of the declaration a subtype mark denotes; its own text when it
// denotes none.
std::string Mark_Name(Element Mark) {
  const Element declaration = Declaration_Denoted_By(Mark);
  if (declaration.Is_Nil()) return Value_Images::Element_Text(Mark, INT_MAX, false, true, true);
  return Source_Name(declaration);
}

// Rebuilds the formal part from the tree instead of copying its source, so each type appears under
// the expanded name of its declaration and does not depend on what is visible at the new place.
// Two names A and B of one type with an empty mode text give " (A, B : Pkg.T)". Default
// expressions are not carried over, and a subprogram without parameters gives an empty string, not
// empty parentheses.
std::string Parameter_Profile(Element Declaration) {
  const std::vector<Element> parameters = Asis_Declarations::Parameters(Declaration);
  if (parameters.empty()) return "";
  std::string profile = " (";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) profile += "; ";
    const std::vector<Element> names = Asis_Declarations::Names(parameters[i]);
    for (std::size_t n = 0; n < names.size(); ++n) {
      if (n > 0) profile += ", ";
      profile += Asis_Text::Image(names[n]);
    }
    const std::string mode = Repair_Contract::Mode_Text(Asis_Declarations::Parameter_Kind(parameters[i]));
    // Only an empty mode gets a blank here. Any other mode text is joined directly to the colon
    // and to the type name, so it must bring its own blanks.
    profile += " :" + (mode.empty() ? std::string(" ") : mode);
    profile += Mark_Name(Asis_Declarations::Type_Mark(parameters[i]));
  }
  return profile + ")";
}

}  // namespace

// Climbs from the name through enclosing selected components only. For Text_Io in "with
// Ada.Text_Io;" the first parent is the selected component and the next is the with clause, which
// answers true. The first parent of another kind ends the search, so names in ordinary code are
// decided after a step or two.
bool In_Context_Clause(Element Name) {
  for (Element parent = Asis_Elements::Enclosing_Element(Name); !parent.Is_Nil();
       parent = Asis_Elements::Enclosing_Element(parent)) {
    switch (Asis_Elements::Element_Kind(parent)) {
      case Element_Kinds::A_WITH_CLAUSE:
      case Element_Kinds::A_USE_PACKAGE_CLAUSE:
      case Element_Kinds::A_USE_TYPE_CLAUSE:
        return true;
      default:
        break;
    }
    if (Asis_Expressions::Kind(parent) != Asis::Expression_Kinds::A_SELECTED_COMPONENT) return false;
  }
  return false;
}

// Looks at the innermost declaration around the name and then asks whether the name lies inside
// its renamed entity. A name elsewhere in the same renaming, such as its subtype mark, answers
// false.
bool In_Renamed_Entity_Name(Element Name) {
  const Element declaration = Decls::Enclosing_Declaration(Name);
  return Is_Renaming_Declaration(declaration) &&
         Lrm_Utilities::Contains(Asis_Declarations::Renamed_Entity(declaration), Name);
}

// In A.B.C the name C gives the whole of A.B.C and B gives A.B, each being the selector of its
// parent. A is a prefix and gives just A. Replacing the result therefore takes the qualifying
// prefix away together with the name.
Element Full_Reference(Element Name) {
  const Element parent = Asis_Elements::Enclosing_Element(Name);
  if (!parent.Is_Nil() && Asis_Expressions::Kind(parent) == Asis::Expression_Kinds::A_SELECTED_COMPONENT &&
      Asis_Elements::Is_Identical(Asis_Expressions::Selector(parent), Name)) {
    return parent;
  }
  return Name;
}

// Walks the area and stops at the first match. The renamed entity is compared by the identity of
// its declaration, so the way the existing renaming spells it does not matter; only the new name
// is compared as text.
bool Has_Renaming_Declaration(Element Area, Element Declaration, const std::string& Renaming_Name) {
  bool found = false;
  Asis::Traverse_Control control = Asis::Traverse_Control::CONTINUE;
  Asis::Traverse_Element(
      Area, control, found,
      [&](Element E, Asis::Traverse_Control& Control, bool& Found) {
        if (!Is_Renaming_Declaration(E)) return;
        const Element base = Declaration_Denoted_By(Asis_Declarations::Renamed_Base_Entity(E));
        if (Asis_Elements::Is_Identical(base, Declaration) &&
            String_Utilities::Equal(Decls::Names_Image(E), Renaming_Name, true)) {
          Found = true;
          Control = Asis::Traverse_Control::TERMINATE_IMMEDIATELY;
        }
      },
      [](Element, Asis::Traverse_Control&, bool&) {});
  return found;
}

// The right side is the expanded name, so the line does not rely on a use clause at its
// destination. Subprograms need their profile repeated, and objects their subtype mark, because
// Ada requires both in a renaming. The text has no line end; the caller adds it.
std::string Renaming_Declaration_Text(Element Declaration, const std::string& Renaming_Name) {
  const std::string& n = Renaming_Name;
  const std::string x = Source_Name(Declaration);
  switch (Asis_Declarations::Kind(Declaration)) {
    case Declaration_Kinds::AN_EXCEPTION_DECLARATION:
    case Declaration_Kinds::AN_EXCEPTION_RENAMING_DECLARATION:
      return n + " : exception renames " + x + ";";
    case Declaration_Kinds::AN_OBJECT_RENAMING_DECLARATION:
      return n + " : " + Mark_Name(Asis_Declarations::Type_Mark(Declaration)) + " renames " + x + ";";
    case Declaration_Kinds::A_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_PACKAGE_RENAMING_DECLARATION:
      return "package " + n + " renames " + x + ";";
    case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PACKAGE_RENAMING_DECLARATION:
      return "generic package " + n + " renames " + x + ";";
    case Declaration_Kinds::A_GENERIC_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PROCEDURE_RENAMING_DECLARATION:
      return "generic procedure " + n + " renames " + x + ";";
    case Declaration_Kinds::A_GENERIC_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FUNCTION_RENAMING_DECLARATION:
      return "generic function " + n + " renames " + x + ";";
    case Declaration_Kinds::A_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_RENAMING_DECLARATION:
      return "procedure " + n + Parameter_Profile(Declaration) + " renames " + x + ";";
    case Declaration_Kinds::A_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION:
      return "function " + n + Parameter_Profile(Declaration) + " return " +
             Mark_Name(Asis_Declarations::Return_Type(Declaration)) + " renames " + x + ";";
    default:
      return " " + n + " renames " + x + ";";
  }
}

// Tries three places in turn: the first with clause, the separate clause of a subunit, and the
// first line of the unit's declaration. The new clause goes in front of the line returned, so it
// always lands in the context clause.
int With_Insertion_Line(Asis::Compilation_Unit Unit) {
  for (const Element clause : CU::Context_Clause_Elements(Unit, true)) {
    if (Asis_Elements::Element_Kind(clause) == Element_Kinds::A_WITH_CLAUSE) {
      return Asis_Text::Element_Span(clause).First_Line;
    }
  }
  const Element declaration = CU::Unit_Declaration(Unit);
  if (CU::Is_Subunit(Unit)) {
    const Asis::Span unit_span = Asis_Text::Compilation_Unit_Span(declaration);
    int number = unit_span.First_Line;
    for (const auto& line : Asis_Text::Lines(declaration, unit_span.First_Line, unit_span.Last_Line)) {
      if (Text_Utilities::Starts_With("separate", Asis_Text::Image(line))) return number;
      ++number;
    }
    // No line begins with "separate" (indented or upper case): the with
    // clause still has to come before the separate clause, which starts the
    // unit's text.
    return unit_span.First_Line;
  }
  return Asis_Text::Element_Span(declaration).First_Line;
}

}  // namespace Modify_Renaming_Parts

namespace Check_And_Update {

using namespace Modify_Renaming_Parts;
using Rename_Map::Renaming_Operation;

namespace {

constexpr const char* kConflict = ". Update conflicts with other updates";

std::string Name_Text(Element E) { return Value_Images::Element_Text(E, INT_MAX, false, true, true); }

// The first column from which the lines of a span are commented out: column
// 1 when only blanks stand before the span on its first line.
int Comment_Out_Column(Element E, const Asis::Span& Span) {
  const auto lines = Asis_Text::Lines(E, Span.First_Line, Span.First_Line);
  if (lines.empty()) return Span.First_Column;
  const std::string text = Asis_Text::Image(lines.front());
  // The text left of the span, without its first character. A span at column 4 after three blanks
  // gives column 1, so the whole line is commented out; if another statement stands in front, the
  // span's own column is kept and that code survives. A span at column 1 has nothing before it and
  // also gives 1.
  const std::string before = text.substr(0, static_cast<std::size_t>(std::max(0, Span.First_Column - 1)));
  return before.find_first_not_of(" \t") == std::string::npos ? 1 : Span.First_Column;
}

}  // namespace

// Control is both output and signal here. It starts as CONTINUE, and a repair step that is refused
// leaves ABANDON_CHILDREN in it, which the later steps read through refused.
void Modify_Renaming(Element E, Traverse_Control& Control) {
  Control = Traverse_Control::CONTINUE;
  // Only simple names are handled. An expanded name is reached through its selector, which
  // Full_Reference widens again, so the selected component itself must not be treated as a second
  // reference.
  if (Asis_Elements::Element_Kind(E) != Asis::Element_Kinds::AN_EXPRESSION ||
      Asis_Expressions::Kind(E) != Asis::Expression_Kinds::A_SIMPLE_NAME) {
    return;
  }
  // Context clauses must go on naming library units, so a renaming name has no place there.
  if (In_Context_Clause(E)) return;

  Rename_Map::Map_State& map = Rename_Map::Run_State();
  if (!map.Loaded) return;

  Element declaration = Decls::Enclosing_Declaration(Ada_Program::Definition_Of(E, true));
  Element via_renaming = Asis::Nil_Element;
  Renaming_Operation operation = Rename_Map::Operation_Of(declaration, map);
  // Legal renamings form no cycle; the bound only guards against a library
  // that answers one.
  for (int step = 0; operation == Renaming_Operation::NONE && Is_Renaming_Declaration(declaration) && step < 1000;
       ++step) {
    via_renaming = declaration;
    declaration = Decls::Enclosing_Declaration(
        Ada_Program::Definition_Of(Asis_Declarations::Renamed_Entity(declaration), true));
    operation = Rename_Map::Operation_Of(declaration, map);
  }
  if (operation == Renaming_Operation::NONE) return;

  // These operations put the full name in place of a renaming name; the remaining ones go the
  // other way and put the renaming name in place of the reference.
  const bool removes = operation == Renaming_Operation::REMOVE_RENAMING_REFERENCES ||
                       operation == Renaming_Operation::REMOVE_RENAMING_REFERENCES_COMMENT_OUT_DECL ||
                       operation == Renaming_Operation::REMOVE_FUNCTION_RENAMING_REFERENCES;
  const std::string renaming_name = Rename_Map::Renaming_Name_Of(declaration, map);
  // Removal needs a renaming that was really passed through, and the outermost name of the
  // reference must be the listed renaming name. For the other operations a name inside a renamed
  // entity is left alone: otherwise "package Io renames Ada.Text_Io;" would turn into a package
  // renaming itself.
  const bool found = removes ? !via_renaming.Is_Nil() &&
                                   String_Utilities::Equal(renaming_name,
                                                           Name_Text(Lrm_Utilities::Outermost_Name(E)), true)
                             : !In_Renamed_Entity_Name(E);
  if (!found) return;

  Set_Unit_Needs_Repair();
  const Asis::Compilation_Unit unit = Asis_Compilation_Units::Enclosing_Compilation_Unit(E);
  const Element unit_declaration = Asis_Compilation_Units::Unit_Declaration(unit);
  const Element reference = Full_Reference(E);
  const Asis::Span span = Asis_Text::Element_Span(reference);
  // Each step is registered on its own; a refused one ends the repair of
  // the reference (the steps after it are not taken).
  const auto refused = [&Control] { return Control == Traverse_Control::ABANDON_CHILDREN; };
  // Remembers whether this call registered the renaming, since only then does the new text mention
  // the declaration's unit and call for a with clause.
  bool declaration_added_here = false;

  // A renaming declared in the unit takes a line of its own before the
  // unit's first declarative item; a unit that has no such line keeps its
  // references as they are, since the renaming name would name nothing.
  if (operation == Renaming_Operation::ADD_RENAMING_REFERENCES_ADD_DECL_TO_LOCAL &&
      !Lrm_Utilities::In_Same_Compilation_Unit(declaration, E) &&
      !Has_Renaming_Declaration(unit_declaration, declaration, renaming_name) &&
      (Insertion_Item().Is_Nil() || !Repair_Contract::Starts_Its_Line(Insertion_Item()))) {
    Repair_Contract::Leave_Unchanged("Reference \"" + Name_Text(reference) + "\", Line" + Line_Image(reference) +
                                         " will be replaced with the renaming reference \"" + renaming_name + "\"",
                                     "the unit has no line before its declarative part for the renaming");
    return;
  }

  // The reference.
  {
    // The full name is the text of the renamed entity in the last renaming passed: with "package T
    // renames Ada.Text_Io;" the reference T becomes Ada.Text_Io.
    const std::string replacement =
        removes ? Name_Text(Asis_Declarations::Renamed_Entity(via_renaming)) : renaming_name;
    const std::string message =
        "Reference \"" + Name_Text(reference) + "\", Line" + Line_Image(reference) +
        (removes ? std::string(" will be replaced with is full name")
                 : " will be replaced with the renaming reference \"" + renaming_name + "\"");
    Repair_Contract::Repair(message, Control, [&] {
      Object_Updates::Add_Replace_Text(replacement, span.First_Line, span.First_Column, span.Last_Line,
                                       span.Last_Column, Current_Object(), Update_Settings());
    });
  }

  // A renaming declaration in the current unit. A unit without a
  // declarative item offers no place for it.
  if (operation == Renaming_Operation::ADD_RENAMING_REFERENCES_ADD_DECL_TO_LOCAL && !refused() &&
      !Rename_Map::Mark_Declaration_Added(unit_declaration, declaration, map) &&
      !Has_Renaming_Declaration(unit_declaration, declaration, renaming_name)) {
    const bool same_unit = Lrm_Utilities::In_Same_Compilation_Unit(declaration, E);
    if (same_unit || !Insertion_Item().Is_Nil()) {
      const std::string text = Renaming_Declaration_Text(declaration, renaming_name);
      const int line = same_unit ? Asis_Text::Element_Span(declaration).Last_Line + 1
                                 : Insertion_Span().First_Line - Leading_Line_Count();
      declaration_added_here = Repair_Contract::Repair(
          "New declaration \"" + text + "\" will be added the current unit.", Control,
          [&] { Object_Updates::Add_Line_Before(text + "\n", line, Current_Object(), Update_Settings()); },
          {.Refusal = "Addition of " + text + " not performed" + kConflict});
    }
  }

  // A with clause for the declaration's unit.
  if ((declaration_added_here || removes) && !refused() &&
      !Rename_Map::Mark_With_Added(unit_declaration, declaration, map) &&
      !Lrm_Utilities::In_Same_Compilation_Unit(declaration, E)) {
    const std::string unit_name =
        Asis_Compilation_Units::Name(Asis_Compilation_Units::Enclosing_Compilation_Unit(declaration));
    if (!Lrm_Utilities::Is_In_Unit_Ancestry(unit, unit_name, true)) {
      const int line = With_Insertion_Line(unit);
      Repair_Contract::Repair(
          "New with clause for unit " + unit_name + " will be added to the current unit.", Control,
          [&] {
            Object_Updates::Add_Line_Before("with " + unit_name + ";\n", line, Current_Object(), Update_Settings());
          },
          {.Refusal = "Addition of new with clause for " + unit_name + "not performed" + kConflict});
    }
  }

  // The renaming declaration itself, commented out where it stands.
  if (operation == Renaming_Operation::REMOVE_RENAMING_REFERENCES_COMMENT_OUT_DECL && !refused() &&
      !Rename_Map::Mark_Commented_Out(unit_declaration, declaration, map)) {
    const std::string name = Lrm_Utilities::Expanded_Name(via_renaming, true, false, false);
    const Asis::Span renaming_span = Asis_Text::Element_Span(via_renaming);
    Repair_Contract::Repair(
        "Renaming declaration " + name + " will be commented out", Control,
        [&] {
          const std::string stamp =
              "Kestrix Update " + Date_Time::Image(Date_Time::Current_Time(), Date_Time::Date_Style::EXPANDED,
                                                   Date_Time::Time_Style::EXPANDED,
                                                   Date_Time::Date_Time_Contents::BOTH);
          // Registered under the unit that holds the renaming, not the current object: the
          // renaming may stand in another unit, and the lines of its span count in that unit's
          // text.
          Object_Updates::Add_Comment_Out(renaming_span.First_Line, Comment_Out_Column(via_renaming, renaming_span),
                                          renaming_span.Last_Line, renaming_span.Last_Column, stamp,
                                          Lrm_Utilities::Unit_Name_Of(via_renaming), Update_Settings());
        },
        {.Refusal = "Commenting of renaming declaration " + name +
                    " not performed.Update conflicts with other updates"});
  }
}

}  // namespace Check_And_Update
