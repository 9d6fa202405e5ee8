#include "repairs/local/with_clause_repairs.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "analyses/with_accounting.h"
#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_text.h"
#include "asis/library/asis_compilation_units.h"
#include "asis/unit_elements.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"
#include "program_model/unit_kinds.h"
#include "repairs/local/repair_contract.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "support/string_utilities.h"
#include "update/object_updates.h"
#include "update/repair_context.h"

namespace Check_And_Update {
namespace {

using Ada_Program::Element_List;
using Asis::Element;
using Asis::Traverse_Control;
using Repair_Contract::Text_Of;
using Unit_Kinds::Context_Clause_Kinds;

// The warning for a with that only the body needs but that a use clause or
// pragma of the specification's context clause names otherwise than a use
// clause of its unit alone.
constexpr const char* kHeldInSpecification =
    " is not moved to the body: a use clause or pragma of the context clause needs it";

// The warning for an unused with that stays because its unit, or a unit
// that only it brings into the program, may have elaboration effects.
constexpr const char* kHeldForElaboration =
    " is kept: without it a unit whose elaboration may have effects could leave the program";

// The with, use or use type clause that W stands in; Nil_Element when none.
Element Enclosing_Clause(Element W) {
  for (Element E = Asis_Elements::Enclosing_Element(W); !E.Is_Nil(); E = Asis_Elements::Enclosing_Element(E)) {
    if (Unit_Kinds::Context_Clause_Kind(E) != Context_Clause_Kinds::NOT_A_CONTEXT_CLAUSE) return E;
  }
  return Asis::Nil_Element;
}

// The text of line Line of E's unit.
std::string Line_Text(Element E, int Line) {
  const std::vector<Asis::Line> lines = Asis_Text::Lines(E, Line, Line);
  return lines.empty() ? "" : Asis_Text::Image(lines.front());
}

bool Is_Blank(const std::string& Text) { return Text.find_first_not_of(" \t\r") == std::string::npos; }

// The text that removes a whole clause: its lines with their line feeds
// when nothing else stands on them, else the clause and the blanks after
// it on its last line.
Asis::Span Whole_Clause_Span(Element Clause) {
  Asis::Span span = Asis_Text::Element_Span(Clause);
  const std::string first = Line_Text(Clause, span.First_Line);
  const std::string last = span.Last_Line == span.First_Line ? first : Line_Text(Clause, span.Last_Line);
  const std::size_t end = std::min<std::size_t>(span.Last_Column, last.size());
  const std::size_t start = std::min<std::size_t>(span.First_Column - 1, first.size());
  if (Is_Blank(first.substr(0, start)) && Is_Blank(last.substr(end))) {
    span.First_Column = 1;
    span.Last_Column = static_cast<int>(last.size()) + 1;  // the line feed
    return span;
  }
  std::size_t after = end;
  while (after < last.size() && (last[after] == ' ' || last[after] == '\t')) ++after;
  span.Last_Column = static_cast<int>(after);
  return span;
}

// The removals of names from with, use and use type clauses of the current
// unit, planned together so that the removals of one clause fit: a name
// takes the separator that follows it when a name after it stays, else the
// one before it; a clause whose names all go is removed as a whole, once.
// Whatever subset of the removals is made, the clause stays well formed.
class Removal_Plan {
 public:
  explicit Removal_Plan(const std::vector<Element>& Names) : Names_(Names) {}

  // Registers the removal of Name, one of the planned names. Raises
  // Overlapping_Updates when the engine refuses it, and for every name of
  // a whole clause whose removal was refused.
  void Remove(Element Name) {
    const Element clause = Enclosing_Clause(Name);
    const std::vector<Element> names = Unit_Kinds::Clause_Names(clause);
    std::size_t position = 0;
    while (position < names.size() && !Asis_Elements::Is_Identical(names[position], Name)) ++position;
    std::vector<bool> removed(names.size());
    bool all = true;
    for (std::size_t i = 0; i < names.size(); ++i) {
      removed[i] = Is_Planned(names[i]);
      all = all && removed[i];
    }
    if (all) {
      Remove_Whole(clause);
      return;
    }
    Asis::Span span = Asis_Text::Element_Span(Name);
    std::size_t next = position + 1;
    while (next < names.size() && removed[next]) ++next;
    if (next < names.size()) {
      // A name that stands alone on its line with its comma, in a list
      // that goes on on later lines, takes its whole line, unless the
      // removal of the name before it reaches into that line; then it takes
      // everything up to the next name.
      if (Alone_On_Line(names, position) && !Is_Reached(names, removed, position)) {
        span.First_Column = 1;
        span.Last_Column = static_cast<int>(Line_Text(Name, span.First_Line).size()) + 1;  // the line feed
      } else if (Takes_Up_To_Next(names, removed, position)) {
        const Asis::Span following = Asis_Text::Element_Span(names[position + 1]);
        span.Last_Line = following.First_Line;
        span.Last_Column = following.First_Column - 1;
      } else {
        ++span.Last_Column;  // the comma
      }
    } else {
      const Asis::Span previous = Asis_Text::Element_Span(names[position - 1]);
      span.First_Line = previous.Last_Line;
      span.First_Column = previous.Last_Column + 1;
    }
    Object_Updates::Add_Replace_Text("", span.First_Line, span.First_Column, span.Last_Line, span.Last_Column,
                                     Current_Object(), Update_Settings());
  }

 private:
  // Names[Position], followed by another name of its clause, stands alone
  // on its line with the comma after it, and the next name starts on a
  // later line.
  static bool Alone_On_Line(const std::vector<Element>& Names, std::size_t Position) {
    const Asis::Span span = Asis_Text::Element_Span(Names[Position]);
    if (span.First_Line != span.Last_Line || Asis_Text::Element_Span(Names[Position + 1]).First_Line <= span.Last_Line) {
      return false;
    }
    const std::string line = Line_Text(Names[Position], span.First_Line);
    const std::size_t start = std::min<std::size_t>(span.First_Column - 1, line.size());
    std::size_t after = std::min<std::size_t>(span.Last_Column, line.size());
    while (after < line.size() && (line[after] == ' ' || line[after] == '\t')) ++after;
    if (!Is_Blank(line.substr(0, start)) || after >= line.size() || line[after] != ',') return false;
    return Is_Blank(line.substr(after + 1));
  }

  // The planned removal of the name before Names[Position] runs into the
  // line of Names[Position].
  static bool Is_Reached(const std::vector<Element>& Names, const std::vector<bool>& Removed, std::size_t Position) {
    return Position > 0 && Removed[Position - 1] && Takes_Up_To_Next(Names, Removed, Position - 1);
  }

  // The removal of Names[Position], which a kept name follows, runs up to
  // the start of the next name (rather than taking its whole line or ending
  // with the comma right after it): the first name, a name whose comma does
  // not follow at once, or a name alone on a line that the removal before
  // it reaches.
  static bool Takes_Up_To_Next(const std::vector<Element>& Names, const std::vector<bool>& Removed,
                               std::size_t Position) {
    if (Alone_On_Line(Names, Position)) return Is_Reached(Names, Removed, Position);
    if (Position == 0) return true;
    const Asis::Span span = Asis_Text::Element_Span(Names[Position]);
    const std::string line = Line_Text(Names[Position], span.Last_Line);
    return static_cast<std::size_t>(span.Last_Column) >= line.size() || line[span.Last_Column] != ',';
  }

  bool Is_Planned(Element Name) const {
    for (const Element& planned : Names_) {
      if (Asis_Elements::Is_Identical(planned, Name)) return true;
    }
    return false;
  }

  void Remove_Whole(Element Clause) {
    for (const auto& [done, made] : Whole_) {
      if (!Asis_Elements::Is_Identical(done, Clause)) continue;
      if (!made) throw Object_Updates::Overlapping_Updates();
      return;
    }
    const Asis::Span span = Whole_Clause_Span(Clause);
    try {
      Object_Updates::Add_Replace_Text("", span.First_Line, span.First_Column, span.Last_Line, span.Last_Column,
                                       Current_Object(), Update_Settings());
    } catch (const Object_Updates::Overlapping_Updates&) {
      Whole_.emplace_back(Clause, false);
      throw;
    }
    Whole_.emplace_back(Clause, true);
  }

  std::vector<Element> Names_;
  std::vector<std::pair<Element, bool>> Whole_;  // whole clauses and whether their removal was made
};

// The text of a name without blanks, in lower case.
std::string Name_Key(const std::string& Text) {
  std::string key;
  for (const char c : Text) {
    if (c != ' ' && c != '\t') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

// A with that goes to the body, with the use clause names of the
// specification's context clause that name its unit as the with does; they
// go along. When the body withs the unit already (Body_With_Name, its name
// there), only the use clauses go along, unless the body has its own.
struct Move {
  Element With_Name;
  std::vector<Element> Use_Names;
  Element Body_With_Name = Asis::Nil_Element;
  bool Body_Uses = false;
};

// The name in the body's context clause of a with of the unit that D
// defines; Nil_Element when there is none.
Element Body_With(Element Body, Element D) {
  const Asis::Compilation_Unit unit = Asis_Compilation_Units::Enclosing_Compilation_Unit(Body);
  for (const Element& clause : Asis_Compilation_Units::Context_Clause_Elements(unit, false)) {
    if (Unit_Kinds::Context_Clause_Kind(clause) != Context_Clause_Kinds::A_WITH_CLAUSE) continue;
    for (const Element& name : Unit_Kinds::Clause_Names(clause)) {
      if (Asis_Elements::Is_Identical(Ada_Program::Definition_Of(name, true), D)) return name;
    }
  }
  return Asis::Nil_Element;
}

// The body's context clause has a use clause of the unit that its with
// name With_Name denotes.
bool Body_Uses(Element Body, Element With_Name) {
  const Asis::Compilation_Unit unit = Asis_Compilation_Units::Enclosing_Compilation_Unit(Body);
  for (const Element& use : With_Accounting::Context_Uses_Of(unit, With_Name)) {
    if (Unit_Kinds::Context_Clause_Kind(Asis_Elements::Enclosing_Element(use)) ==
            Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE &&
        Asis_Elements::Is_Identical(Ada_Program::Definition_Of(use, true),
                                    Ada_Program::Definition_Of(With_Name, true))) {
      return true;
    }
  }
  return false;
}

// The duplicates of a body without those that repeat a with which the
// body's specification needs only for the body: the repair of the
// specification removes that with, so the body's own with is the one that
// must stay.
std::vector<Element> Kept_Duplicates(Element Body, const std::vector<Element>& Duplicates) {
  if (Duplicates.empty() || Asis_Declarations::Is_Spec(Body)) return Duplicates;
  const Element specification = Decls::Specification_Of(Body);
  if (specification.Is_Nil() || Asis_Elements::Is_Identical(specification, Body)) return Duplicates;
  Element_List unused, redundant, movable, duplicates, missing;
  With_Accounting::Unused_Withs(Asis_Compilation_Units::Enclosing_Compilation_Unit(specification), false, false, unused,
                                redundant, movable, duplicates, missing);
  std::vector<Element> moved;
  for (const Element& w : movable.To_Array()) moved.push_back(Ada_Program::Definition_Of(w, true));
  std::vector<Element> kept;
  for (const Element& w : Duplicates) {
    const Element d = Ada_Program::Definition_Of(w, true);
    bool repeats_moved = false;
    for (const Element& m : moved) repeats_moved = repeats_moved || Asis_Elements::Is_Identical(m, d);
    if (!repeats_moved) kept.push_back(w);
  }
  return kept;
}

// Moves a with from the specification to the body: the body gets the with
// (and a use clause when the specification's use clauses go along) first,
// then the use clause names and the with name leave the specification, so
// that whichever update is refused, the units stay legal. A refused update
// ends the move and what was registered before stays; it is an error for a
// move and a warning for an unused with. When the
// body withs the unit already, the specification's with is unused there;
// the use clauses that go along (whose scope took in the body) are given
// to the body right after its own with, since a use clause of a context
// clause sees only the withs before it in that context clause.
void Move_To_Body(const Move& M, Element Body, Removal_Plan& Plan, Traverse_Control& Control) {
  const std::string text = Text_Of(M.With_Name);
  const bool withed = !M.Body_With_Name.Is_Nil();
  const std::string message = withed
                                  ? "Unused with of " + text + ", line" + Line_Image(M.With_Name)
                                  : "with of " + text + ", line" + Line_Image(M.With_Name) + " will be moved to the body";
  Repair_Contract::Repair(
      message, Control,
      [&] {
        const Object body_object = Lrm_Utilities::Unit_Name_Of(Body);
        if (!withed) {
          const int line = Asis_Text::Element_Span(Body).First_Line;
          const std::string use_text = M.Use_Names.empty() ? "" : "use " + text + ";\n";
          Object_Updates::Add_Line_Before("with " + text + ";\n" + use_text, line, body_object, Update_Settings());
        } else if (!M.Use_Names.empty() && !M.Body_Uses) {
          // On a line of its own after the with clause's line when nothing
          // but a comment follows the clause there.
          const Asis::Span clause = Asis_Text::Element_Span(Enclosing_Clause(M.Body_With_Name));
          const std::string use_text = "use " + Text_Of(M.Body_With_Name) + ";";
          const std::string line = Line_Text(M.Body_With_Name, clause.Last_Line);
          const std::size_t rest = line.find_first_not_of(" \t\r", std::min<std::size_t>(clause.Last_Column, line.size()));
          if (rest == std::string::npos || line.compare(rest, 2, "--") == 0) {
            Object_Updates::Add_Line_Before(use_text + "\n", clause.Last_Line + 1, body_object, Update_Settings());
          } else {
            Object_Updates::Add_Text_After("\n" + use_text, clause.Last_Line, clause.Last_Column + 1, body_object,
                                           Update_Settings());
          }
        }
        for (const Element& use_name : M.Use_Names) Plan.Remove(use_name);
        Plan.Remove(M.With_Name);
      },
      {.Refusal_Is_Error = !withed});
}

bool Contains(const std::vector<Element>& List, Element E) {
  for (const Element& e : List) {
    if (Asis_Elements::Is_Identical(e, E)) return true;
  }
  return false;
}

}  // namespace

void Repair_With_Clauses(Element E, Traverse_Control& Control) {
  Control = Traverse_Control::CONTINUE;
  if (Ada_Program::Major_Element_Kind(E) != Ada_Program::Major_Element_Kinds::A_DECLARATION) return;
  if (!E.unit || !Asis_Elements::Is_Identical(Unit_Elements::Unit_Declaration(*E.unit), E)) return;
  // A tree that no open library holds has no usage to analyse.
  const Asis::Compilation_Unit unit = Asis_Compilation_Units::Enclosing_Compilation_Unit(E);
  if (Asis_Compilation_Units::Is_Nil(unit)) return;

  Element_List unused_list, redundant, movable, duplicate_list, missing;
  With_Accounting::Unused_Withs(unit, true, false, unused_list, redundant, movable, duplicate_list, missing);

  std::vector<Element> unused = unused_list.To_Array();
  std::vector<Move> to_move;
  const Element body = Asis_Declarations::Is_Spec(E) ? Decls::Body_Of(E) : Asis::Nil_Element;
  if (!body.Is_Nil()) {
    for (const Element& w : movable.To_Array()) {
      // Use clauses that name the unit as the with does go along; any other
      // use clause or pragma that needs the with keeps it here.
      Move move{w, {}};
      move.Body_With_Name = Body_With(body, Ada_Program::Definition_Of(w, true));
      if (!move.Body_With_Name.Is_Nil()) move.Body_Uses = Body_Uses(body, move.Body_With_Name);
      bool held = false;
      for (const Element& use : With_Accounting::Context_Uses_Of(unit, w)) {
        if (Unit_Kinds::Context_Clause_Kind(Asis_Elements::Enclosing_Element(use)) ==
                Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE &&
            Name_Key(Text_Of(use)) == Name_Key(Text_Of(w))) {
          move.Use_Names.push_back(use);
        } else {
          held = true;
        }
      }
      if (held) {
        Report_Conflict("with of " + Text_Of(w) + ", line" + Line_Image(w) + kHeldInSpecification);
      } else {
        to_move.push_back(std::move(move));
      }
    }
  }
  // A with that is both unused and a repetition is removed once, as unused.
  std::vector<Element> duplicates;
  for (const Element& w : Kept_Duplicates(E, duplicate_list.To_Array())) {
    const bool moved = std::any_of(to_move.begin(), to_move.end(),
                                   [&](const Move& m) { return Asis_Elements::Is_Identical(m.With_Name, w); });
    if (!Contains(unused, w) && !moved) duplicates.push_back(w);
  }

  // An unused with whose removal could leave a unit with elaboration
  // effects out of the program stays (the program's behaviour is the
  // elaboration of every unit of its closure, RM 10.2). A moved with stays
  // in the program through the body.
  {
    std::vector<Element> removed = unused;
    removed.insert(removed.end(), duplicates.begin(), duplicates.end());
    const std::vector<Element> held = With_Accounting::Withs_Holding_Elaboration(unit, removed);
    std::erase_if(unused, [&](const Element& w) {
      if (!Contains(held, w)) return false;
      Report_Conflict("with of " + Text_Of(w) + ", line" + Line_Image(w) + kHeldForElaboration);
      return true;
    });
  }

  std::vector<Element> planned = unused;
  planned.insert(planned.end(), duplicates.begin(), duplicates.end());
  for (const Move& m : to_move) {
    planned.push_back(m.With_Name);
    planned.insert(planned.end(), m.Use_Names.begin(), m.Use_Names.end());
  }
  Removal_Plan plan(planned);

  const auto remove = [&](const std::vector<Element>& names, const std::string& head) {
    for (const Element& w : names) {
      Repair_Contract::Repair(head + Text_Of(w) + ", line" + Line_Image(w), Control, [&] { plan.Remove(w); });
    }
  };
  remove(unused, "Unused with of ");
  remove(duplicates, "Redundant with of ");
  for (const Move& m : to_move) Move_To_Body(m, body, plan, Control);
}

}  // namespace Check_And_Update
