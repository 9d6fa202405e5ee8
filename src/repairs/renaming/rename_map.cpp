/*
 * Keeps a table from declarations to the renaming operation requested for them, filled from a
 * policy file and read back by queries. Load resolves and checks a line, then hands it to
 * Add_Modification, which creates the table for the first entry. Queries and marks go through
 * Entry_Of, so an unloaded state and an unlisted declaration give the same answer. An entry also
 * holds a second table, of marks per unit, which the Mark functions test and set. Run_State
 * supplies the state shared by the run, and Reset empties it.
 */
#include "repairs/renaming/rename_map.h"

#include <array>
#include <vector>

#include "asis/asis_declarations.h"
#include "configuration/policy_files.h"
#include "logging/logging.h"
#include "program_model/ada_program_library.h"
#include "program_model/element_kind_images.h"

namespace Rename_Map {
namespace {

using Asis::Declaration_Kinds;

// The order must follow the enumerators of Renaming_Operation: Image indexes by enumerator value
// and Load casts a position back. ADD_RENAMING_REFERENCES, for example, is position 4 in both.
constexpr std::array<std::string_view, 6> kImages = {
    "NONE",
    "REMOVE_RENAMING_REFERENCES",
    "REMOVE_RENAMING_REFERENCES_COMMENT_OUT_DECL",
    "REMOVE_FUNCTION_RENAMING_REFERENCES",
    "ADD_RENAMING_REFERENCES",
    "ADD_RENAMING_REFERENCES_ADD_DECL_TO_LOCAL",
};

// Built on the first call and kept until the program ends, so references to it stay valid; Reset
// assigns new contents to the same object.
Map_State& State_Of_Run() {
  static Map_State state;
  return state;
}

// The entry of the declaration; nullptr when the map is not loaded or the
// declaration has none.
Modification* Entry_Of(Element Declaration, const Map_State& State) {
  if (!State.Loaded || !State.Map) return nullptr;
  const Asis_Ids::Id key = Asis_Ids::Create_Id(Declaration);
  if (!State.Map->Is_Defined(key)) return nullptr;
  return &State.Map->Find(key);
}

// Tests and sets one flag, chosen by the member pointer, for the pair of declaration and unit. The
// first call for a pair with an entry returns false, later ones true.
bool Mark(Element Unit_Declaration, Element Declaration, Map_State& State, bool Unit_Flags::*Flag) {
  Modification* entry = Entry_Of(Declaration, State);
  if (entry == nullptr) return false;
  const Asis_Ids::Id key = Asis_Ids::Create_Id(Unit_Declaration);
  // Dereferenced without a check, which relies on Add_Modification giving every entry its own map.
  Unit_Map& units = *entry->Unit_Flags_Map;
  if (units.Is_Defined(key)) {
    // The whole record is copied, changed and stored again, so the other two flags survive:
    // With_Added set earlier stays set when Commented_Out is marked. The false lets Define replace
    // the existing entry.
    Unit_Flags flags = units.Find(key);
    const bool was = flags.*Flag;
    flags.*Flag = true;
    units.Define(key, flags, false);
    return was;
  }
  Unit_Flags flags;
  flags.*Flag = true;
  units.Define(key, flags, false);
  return false;
}

// Ending brings its own leading space, since it is appended directly to the name.
void Refuse(int Number, const std::string& Line, const std::string& Path, const std::string& Name,
            std::string_view Ending) {
  std::string text = "Error loading renaming modification on line" + Policy_Files::Line_Number_Image(Number) +
                     ": \"" + Line + "\" of file " + Path + " " + Name;
  text += Ending;
  Logging::Put_Message(text, Logging::Message_Kind::ERROR_MSG);
}

}  // namespace

std::string_view Image(Renaming_Operation Operation) { return kImages[static_cast<std::size_t>(Operation)]; }

void Load(const std::string& File_Name, Map_State& State) {
  const std::vector<std::string_view> images(kImages.begin(), kImages.end());
  Policy_Files::Read_Three_Field_File(
      File_Name, [&](int number, const std::string& line, const Policy_Files::Three_Fields& fields) {
        // An unrecognized word is logged but does not end the line: the operation stays NONE and
        // the checks below still run with it.
        Renaming_Operation operation = Renaming_Operation::NONE;
        if (const auto position = Policy_Files::Image_Position(fields.Word, images)) {
          operation = static_cast<Renaming_Operation>(*position);
        } else {
          Logging::Put_Message(Policy_Files::Operation_Not_Recognized(number, line, File_Name),
                               Logging::Message_Kind::ERROR_MSG);
        }
        const Element declaration = Ada_Program::Unit_File_Name(fields.Name);
        // The order matters: Is_Supported answers true for kinds it does not list, so
        // Is_Renamable_Declaration has to reject foreign kinds first.
        if (declaration.Is_Nil()) {
          Refuse(number, line, File_Name, fields.Name, " does not resolve to a declaration.");
        } else if (!Is_Renamable_Declaration(declaration)) {
          Refuse(number, line, File_Name, fields.Name, " is not a renamable declaration.");
        } else if (!Is_Supported(declaration, operation)) {
          Refuse(number, line, File_Name, fields.Name,
                 " is a " + Element_Kind_Images::Parameter_Mode_Image(declaration) + " and is not supported.");
        } else {
          // For a declaration listed twice the first line wins; the second is logged and reading
          // goes on.
          try {
            Add_Modification(operation, declaration, fields.Text, State);
          } catch (const Decl_Map::Multiply_Defined&) {
            Refuse(number, line, File_Name, fields.Name, " is already previously defined.");
          }
        }
      });
}

void Add_Modification(Renaming_Operation Operation, Element Declaration, std::string_view Renaming_Name,
                      Map_State& State) {
  const Asis_Ids::Id key = Asis_Ids::Create_Id(Declaration);
  Modification value;
  // Copied before State is touched, so a name of 81 characters raises Constraint_Error without
  // creating a map or setting Loaded.
  Bounded_Strings::Copy_String(value.Renaming_Name, Renaming_Name);
  value.Unit_Flags_Map = std::make_shared<Unit_Map>();
  value.Operation = Operation;
  if (!State.Loaded) {
    State.Map = std::make_shared<Decl_Map>();
    State.Loaded = true;
  }
  // The true makes Define raise Multiply_Defined for a key already present, instead of replacing
  // the entry and losing its marks.
  State.Map->Define(key, std::move(value), true);
}

// Wider than what Is_Supported accepts: a variable passes here and is refused there, which gives
// it a different message in Load.
bool Is_Renamable_Declaration(Element Declaration) {
  switch (Asis_Declarations::Kind(Declaration)) {
    case Declaration_Kinds::A_VARIABLE_DECLARATION:
    case Declaration_Kinds::A_COMPONENT_DECLARATION:
    case Declaration_Kinds::A_CONSTANT_DECLARATION:
    case Declaration_Kinds::A_DEFERRED_CONSTANT_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_OBJECT_DECLARATION:
    case Declaration_Kinds::A_PARAMETER_SPECIFICATION:
    case Declaration_Kinds::AN_EXCEPTION_DECLARATION:
    case Declaration_Kinds::A_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PACKAGE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FUNCTION_DECLARATION:
    case Declaration_Kinds::AN_OBJECT_RENAMING_DECLARATION:
    case Declaration_Kinds::AN_EXCEPTION_RENAMING_DECLARATION:
    case Declaration_Kinds::A_PACKAGE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_RENAMING_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PACKAGE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_GENERIC_PROCEDURE_RENAMING_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FUNCTION_RENAMING_DECLARATION:
      return true;
    default:
      return false;
  }
}

// A procedure with ADD_RENAMING_REFERENCES gives false, a package with it true. Subprogram
// renamings and generic subprograms are not among the listed kinds, so they take the default.
bool Is_Supported(Element Declaration, Renaming_Operation Operation) {
  switch (Asis_Declarations::Kind(Declaration)) {
    case Declaration_Kinds::A_VARIABLE_DECLARATION:
    case Declaration_Kinds::A_COMPONENT_DECLARATION:
    case Declaration_Kinds::A_CONSTANT_DECLARATION:
    case Declaration_Kinds::A_DEFERRED_CONSTANT_DECLARATION:
    case Declaration_Kinds::A_GENERIC_FORMAL_OBJECT_DECLARATION:
    case Declaration_Kinds::A_DISCRIMINANT_SPECIFICATION:
    case Declaration_Kinds::A_PARAMETER_SPECIFICATION:
    case Declaration_Kinds::AN_INTEGER_NUMBER_DECLARATION:
    case Declaration_Kinds::A_REAL_NUMBER_DECLARATION:
      return false;
    case Declaration_Kinds::A_PROCEDURE_DECLARATION:
    case Declaration_Kinds::A_PROCEDURE_BODY_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_DECLARATION:
    case Declaration_Kinds::A_FUNCTION_BODY_DECLARATION:
      return Operation == Renaming_Operation::REMOVE_FUNCTION_RENAMING_REFERENCES;
    default:
      return true;
  }
}

// NONE can also be the operation stored in an existing entry, so it does not prove that the
// declaration is unlisted.
Renaming_Operation Operation_Of(Element Declaration, const Map_State& State) {
  const Modification* entry = Entry_Of(Declaration, State);
  return entry == nullptr ? Renaming_Operation::NONE : entry->Operation;
}

std::string Renaming_Name_Of(Element Declaration, const Map_State& State) {
  const Modification* entry = Entry_Of(Declaration, State);
  return entry == nullptr ? std::string() : Bounded_Strings::To_String(entry->Renaming_Name);
}

// Without an entry nothing is recorded and every call returns false, so false alone does not show
// that the mark was set.
bool Mark_Declaration_Added(Element Unit_Declaration, Element Declaration, Map_State& State) {
  return Mark(Unit_Declaration, Declaration, State, &Unit_Flags::Declaration_Added);
}
bool Mark_Commented_Out(Element Unit_Declaration, Element Declaration, Map_State& State) {
  return Mark(Unit_Declaration, Declaration, State, &Unit_Flags::Commented_Out);
}
bool Mark_With_Added(Element Unit_Declaration, Element Declaration, Map_State& State) {
  return Mark(Unit_Declaration, Declaration, State, &Unit_Flags::With_Added);
}

Map_State& Run_State() { return State_Of_Run(); }
// Drops the state's hold on the map and with it the marks; the next Add_Modification starts a new
// map.
void Reset() { State_Of_Run() = Map_State{}; }

}  // namespace Rename_Map
