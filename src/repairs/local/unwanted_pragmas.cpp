#include "repairs/local/unwanted_pragmas.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>
#include <string_view>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_expressions.h"
#include "asis/asis_statements.h"
#include "asis/asis_text.h"
#include "asis/semantic/semantic_queries.h"
#include "configuration/configuration.h"
#include "configuration/policy_files.h"
#include "logging/logging.h"
#include "program_model/ada_program.h"
#include "repairs/local/repair_contract.h"
#include "semantics/lrm_utilities.h"
#include "support/date_time.h"
#include "support/string_utilities.h"
#include "update/object_updates.h"

namespace Check_And_Update {
namespace {

struct Policy_State {
  bool Loaded = false;
  Unwanted_Pragma_Map Map;
};

Policy_State& Policy() {
  static Policy_State state;
  return state;
}

// The actions as the policy file spells them (in any letter case).
constexpr std::pair<std::string_view, Pragma_Action> kActions[] = {
    {"COMMENT_OUT", Pragma_Action::COMMENT_OUT}, {"DELETE", Pragma_Action::DELETE}, {"NONE", Pragma_Action::NONE}};

// Only blanks stand before the element on its first line.
bool Blank_Before(Asis::Element E, const Asis::Span& Span) {
  const std::vector<Asis::Line> lines = Asis_Text::Lines(E, Span.First_Line, Span.First_Line);
  if (lines.empty()) return false;
  const std::string line = Asis_Text::Image(lines.front());
  const std::size_t end = std::min(line.size(), static_cast<std::size_t>(Span.First_Column - 1));
  return line.find_first_not_of(" \t", 0) >= end;
}

// A package declaration whose items certainly need a body: a task or
// protected unit, a generic subprogram, or a subprogram while no pragma
// Import or Interface could complete it.
bool Requires_Body(Asis::Element Package) {
  std::vector<Asis::Element> items = Asis_Declarations::Visible_Part_Declarative_Items(Package, true);
  const std::vector<Asis::Element> more = Asis_Declarations::Private_Part_Declarative_Items(Package, true);
  items.insert(items.end(), more.begin(), more.end());
  bool subprogram = false;
  for (const Asis::Element item : items) {
    if (Asis_Elements::Element_Kind(item) == Asis::Element_Kinds::A_PRAGMA) {
      const std::string name = String_Utilities::Upper_Case(Asis_Elements::Name(item));
      if (name == "IMPORT" || name == "INTERFACE") return false;
      continue;
    }
    switch (Asis_Declarations::Kind(item)) {
      case Asis::Declaration_Kinds::A_TASK_DECLARATION:
      case Asis::Declaration_Kinds::A_TASK_TYPE_DECLARATION:
      case Asis::Declaration_Kinds::A_PROTECTED_DECLARATION:
      case Asis::Declaration_Kinds::A_PROTECTED_TYPE_DECLARATION:
      case Asis::Declaration_Kinds::A_GENERIC_PROCEDURE_DECLARATION:
      case Asis::Declaration_Kinds::A_GENERIC_FUNCTION_DECLARATION:
        return true;
      case Asis::Declaration_Kinds::A_PROCEDURE_DECLARATION:
      case Asis::Declaration_Kinds::A_FUNCTION_DECLARATION:
        subprogram = true;
        break;
      default:
        break;
    }
  }
  return subprogram;
}

// The type that the first argument of a pragma names; Nil_Element when it
// names none.
Asis::Element Named_Type(Asis::Element Pragma) {
  const std::vector<Asis::Element> arguments = Asis_Elements::Pragma_Argument_Associations(Pragma);
  if (arguments.empty()) return Asis::Nil_Element;
  const Asis::Element definition =
      Asis_Expressions::Corresponding_Name_Definition(Asis_Statements::Actual_Parameter(arguments.front()));
  if (definition.Is_Nil()) return Asis::Nil_Element;
  return Asis_Elements::Enclosing_Element(definition);
}

// Why taking the pragma away would make its unit, or a unit that depends on
// it, illegal; "" when it would not.
std::string Needed_Because(Asis::Element Pragma) {
  const std::string name = String_Utilities::Upper_Case(Asis_Elements::Name(Pragma));
  if (name == "IMPORT" || name == "INTERFACE") return "it completes a declaration";
  if (name == "PURE" || name == "PREELABORATE" || name == "REMOTE_TYPES" || name == "REMOTE_CALL_INTERFACE" ||
      name == "SHARED_PASSIVE" || name == "ALL_CALLS_REMOTE" || name == "ASYNCHRONOUS" ||
      name == "PREELABORABLE_INITIALIZATION") {
    return "units that depend on it may need it";
  }
  if (name == "UNCHECKED_UNION") return "the type's layout needs it";
  if (name == "NO_BODY") return "it stands for the unit";
  try {
    if (name == "ELABORATE_BODY") {
      const Asis::Element package = Asis_Elements::Enclosing_Element(Pragma);
      const Asis::Declaration_Kinds kind = Asis_Declarations::Kind(package);
      if ((kind == Asis::Declaration_Kinds::A_PACKAGE_DECLARATION ||
           kind == Asis::Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION) &&
          !Requires_Body(package)) {
        return "the package body needs it";
      }
    }
    if (name == "PACK") {
      const Asis::Element type = Named_Type(Pragma);
      if (!type.Is_Nil() && Lrm_Utilities::Has_Representation_Clause(type)) {
        return "a representation clause of the type needs it";
      }
    }
  } catch (const std::exception&) {
    return "whether the unit needs it cannot be told";
  }
  return "";
}

}  // namespace

void Load_Unwanted_Pragmas(const std::string& Path, Unwanted_Pragma_Map& Map) {
  std::vector<std::string_view> images;
  for (const auto& [image, action] : kActions) images.push_back(image);
  Policy_Files::Read_Three_Field_File(
      Path, [&](int number, const std::string& line, const Policy_Files::Three_Fields& fields) {
        // The action stands before the name: a line whose "=>" comes before
        // its first blank has no name field and is a format error here.
        if (fields.Word.find("=>") != std::string::npos) {
          Logging::Put_Message(Policy_Files::Format_Error(number, line, Path), Logging::Message_Kind::ERROR_MSG);
          return;
        }
        const std::optional<std::size_t> position = Policy_Files::Image_Position(fields.Word, images);
        if (!position) {
          Logging::Put_Message(Policy_Files::Operation_Not_Recognized(number, line, Path),
                               Logging::Message_Kind::ERROR_MSG);
          return;
        }
        Map[String_Utilities::Upper_Case(fields.Name)] = Pragma_Entry{kActions[*position].second, fields.Text};
      });
}

void Remove_Unwanted_Pragmas(Asis::Element E, Asis::Traverse_Control& Control) {
  Control = Asis::Traverse_Control::CONTINUE;
  Policy_State& policy = Policy();
  if (!policy.Loaded) {
    Load_Unwanted_Pragmas(Configuration::Configuration_Policy_Directory(false) + "/Kestrix/unwanted_pragmas",
                          policy.Map);
    policy.Loaded = true;
  }
  if (Asis_Elements::Element_Kind(E) != Asis::Element_Kinds::A_PRAGMA) return;
  const std::string name = Asis_Elements::Name(E);
  const auto found = policy.Map.find(String_Utilities::Upper_Case(name));
  if (found == policy.Map.end()) return;
  const Pragma_Entry& entry = found->second;
  if (entry.Action == Pragma_Action::NONE) return;
  if (!entry.Argument.empty() &&
      String_Utilities::Index(entry.Argument, Ada_Program::Element_Image(E), true) == 0) {
    return;
  }

  const bool comment_out = entry.Action == Pragma_Action::COMMENT_OUT;
  const std::string message = "pragma " + name + ", Line" + Line_Image(E) +
                              (comment_out ? " will be commented out" : " will be deleted");
  const std::string needed = Needed_Because(E);
  if (!needed.empty()) {
    Repair_Contract::Leave_Unchanged(message, needed);
    return;
  }
  // A comment runs to the end of its line: what shares the pragma's lines
  // would be commented out with it, or, before it, the pragma not at all.
  if (comment_out && !(Repair_Contract::Starts_Its_Line(E) && Repair_Contract::Ends_Its_Line(E))) {
    Repair_Contract::Leave_Unchanged(message, "other text shares its lines");
    return;
  }
  Repair_Contract::Repair(message, Control, [&] {
    const Asis::Span span = Asis_Text::Element_Span(E);
    if (comment_out) {
      // The engine comments out the lines of a span from where the span
      // starts; a span that starts after column 1 of a single line would be
      // left as it is. So a pragma alone on its line is commented out from
      // column 1.
      const int first_column = Blank_Before(E, span) ? 1 : span.First_Column;
      const std::string stamp =
          "Kestrix Update " + Date_Time::Image(Date_Time::Current_Time(), Date_Time::Date_Style::EXPANDED,
                                               Date_Time::Time_Style::EXPANDED, Date_Time::Date_Time_Contents::BOTH);
      Object_Updates::Add_Comment_Out(span.First_Line, first_column, span.Last_Line, span.Last_Column, stamp,
                                      Current_Object(), Update_Settings());
    } else {
      Object_Updates::Add_Deletion(span.First_Line, span.First_Column, span.Last_Line, span.Last_Column,
                                   Current_Object(), Update_Settings());
    }
  });
}

void Reset_Unwanted_Pragmas() { Policy() = Policy_State{}; }

}  // namespace Check_And_Update
