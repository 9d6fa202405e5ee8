/*
 * Keeps the switch variables and reads, checks, prints and saves them through one table. The
 * switch list is expanded three times here: to define the variables, to build the table of name,
 * value type and pointer, and to restore the built-in values. Set_Value and Value_Image work
 * through the table's pointers, so they touch the same variables that other code reads directly.
 * Initialize applies environment values first and then the switch file, leaving a switch that
 * neither supplies as it was. It does not restore built-in values itself, so a fresh start needs
 * Set_Built_In_Values before it.
 */
#include "configuration/analysis_switches.h"

#include <array>
#include <limits>
#include <variant>
#include <vector>

#include "environment/path_names.h"
#include "logging/logging.h"
#include "support/ada_attributes.h"
#include "support/exception_utilities.h"
#include "support/string_utilities.h"
#include "support/text_files.h"
#include "support/text_utilities.h"
#include "support/unix_support.h"

namespace Analysis_Switches {

#define ANALYSIS_SWITCH(Name, Type, Built_In) Switch_Types::Type Name = Built_In;
#include "configuration/analysis_switches.def"
#undef ANALYSIS_SWITCH

namespace {

using Directory_Utilities::Object;
using Logging::Message_Kind;

// The enumerators must be spelled like the aliases in Switch_Types, because the same macro
// argument picks the variable's C++ type and its Value_Type.
enum class Value_Type { BOOLEAN, BOOLEAN_TERSE, NAME_DISPLAY, ABBREVIATION, SORT, POSITIVE, PATH, CONFIGURATION_PATH, TEXT };

using Value_Pointer = std::variant<bool*, Name_Display_Option*, Abbreviation_Policy*, Sort_Order*, int*, Object*, std::string*>;

// Ties a switch's name to its variable. Type decides how text is checked, while the pointer's
// alternative follows from the variable's C++ type; std::get throws if the two disagree.
struct Switch_Info {
  std::string_view Name;
  Value_Type Type;
  // Points at the namespace-level variable and owns nothing. BOOLEAN and BOOLEAN_TERSE share
  // bool*, PATH and CONFIGURATION_PATH share Object*, so the pointer alone cannot tell those types
  // apart.
  Value_Pointer Value;
};

// Built on the first call and constant from then on; only the variables it points to change. Rows
// stand in the order of the .def file, which also numbers Switch_Name, and that shared order is
// what lets a switch be used as an index.
const std::array<Switch_Info, Switch_Count>& Switches() {
  static const std::array<Switch_Info, Switch_Count> Table = {{
#define ANALYSIS_SWITCH(Name, Type, Built_In) {#Name, Value_Type::Type, &Name},
#include "configuration/analysis_switches.def"
#undef ANALYSIS_SWITCH
  }};
  return Table;
}

// NIL takes number 0 and has no row, so the first switch, number 1, is row 0. Callers must rule
// out NIL first: it would turn into a huge unsigned index.
const Switch_Info& Info(Switch_Name Switch) {
  return Switches()[static_cast<std::size_t>(static_cast<int>(Switch) - 1)];
}

// In this and the next two tables a literal's index is cast to and from the enumeration, so the
// order must follow the enumerators. For example, index 1 of Sort_Literals stands for
// SORT_BY_SUBSYSTEM.
constexpr std::string_view Name_Display_Literals[] = {
    "FULL_NAME",
    "SIMPLE_NAME",
    "SIMPLE_NAME_WITH_KIND_ATTRIBUTE",
    "SIMPLE_NAME_WITH_ABBREVIATED_KIND_ATTRIBUTE",
    "ADA_NAME",
    "ADA_NAME_WITH_KIND_ATTRIBUTE",
    "ADA_NAME_WITH_ABBREVIATED_KIND_ATTRIBUTE"};
constexpr std::string_view Abbreviation_Literals[] = {
    "NO_ABBREVIATION", "FIRST_N_CHARACTERS", "FIRST_N_THAT_DIFFERENTIATE", "FIRST_N_OF_EACH_SEGMENT",
    "FIRST_N_OF_EACH_SEGMENT_THAT_DIFFERENTIATE"};
constexpr std::string_view Sort_Literals[] = {"DEFAULT_SORT", "SORT_BY_SUBSYSTEM"};
// FALSE must come first: Value_Image indexes this with 0 or 1, and Set_Value takes position 1 as
// true.
constexpr std::string_view Boolean_Literals[] = {"FALSE", "TRUE"};

// The position of Value among Literals (case and surrounding blanks
// ignored); -1 when it is none of them.
template <std::size_t N>
int Literal_Position(std::string_view Value, const std::string_view (&Literals)[N]) {
  const std::string Word = String_Utilities::Trim(Value, ' ');
  for (std::size_t I = 0; I < N; ++I) {
    if (String_Utilities::Equal(Word, Literals[I], true)) return static_cast<int>(I);
  }
  return -1;
}

// The message for a refused value, up to "Currently using default (".
std::string_view Expectation(Switch_Name Switch, Value_Type Type) {
  // The texts end in an open parenthesis because Set_Value appends the present value and the
  // closing part. Path and text switches never ask for one, which leaves the default branch empty.
  switch (Type) {
    case Value_Type::NAME_DISPLAY:
      if (Switch == Switch_Name::FULL_PATHNAME_DISPLAY_OPTION) {
        return "Must be one of: Full_Name, Full_Name_No_Version, Simple_Name, Simple_Name_With_Kind_Attribute, "
               "Simple_Name_With_Abbreviated_Kind_Attribute, Ada_Name, Ada_Name_With_Kind_Attribute, "
               "Ada_Name_With_Abbreviated_Kind_Attribute.  Currently using default (";
      }
      return "Must be one of: Full_Name, Full_Name_No_Version, Simple_Name, Simple_Name_With_Kind_Attribute, "
             "Simple_Name_With_Abbreviated_Kind_Attribute, Ada_Name, Ada_Name_With_Kind_Attribute, "
             "Ada_Name_With_Abbreviated_Kind_Attribute)  Currently using default (";
    case Value_Type::ABBREVIATION:
      return "Must be one of No_Abbreviation, First_N_Characters, First_N_That_Differentiate, "
             "First_N_Of_Each_Segment,First_N_Of_Each_Segment_That_Differentiate  Currently using default (";
    case Value_Type::SORT:
      return "Must be one of Default_Sort or Sort_By_Subsystem.   Currently using default (";
    case Value_Type::BOOLEAN_TERSE:
      return "Must be True or False  Currently using default (";
    case Value_Type::BOOLEAN:
      return "Must be True or False.  Currently using default (";
    case Value_Type::POSITIVE:
      return "Must be a positive Integer  Currently using default (";
    default:
      return "";
  }
}

// Writes through Target only after a match, so a refused word leaves the switch unchanged and the
// message can still show its present value.
template <typename Enumeration, std::size_t N>
bool Set_Literal(std::string_view Value, Enumeration* Target, const std::string_view (&Literals)[N]) {
  const int Position = Literal_Position(Value, Literals);
  if (Position < 0) return false;
  *Target = static_cast<Enumeration>(Position);
  return true;
}

// Tells a value to be resolved as a path from a plain name, by the first character alone: "./out"
// is resolved, "out" is not. An empty value answers false.
bool Begins_Path(std::string_view Value) {
  return !Value.empty() && std::string_view("/_$~.").find(Value.front()) != std::string_view::npos;
}

}  // namespace

// Assigns the same expressions that initialized the variables, which undoes earlier calls of
// Set_Value and Initialize.
void Set_Built_In_Values() {
#define ANALYSIS_SWITCH(Name, Type, Built_In) Name = Built_In;
#include "configuration/analysis_switches.def"
#undef ANALYSIS_SWITCH
}

std::string_view Image(Switch_Name Switch) {
  const int Position = static_cast<int>(Switch);
  // The range check also covers numbers cast to Switch_Name that name no switch, keeping them away
  // from the table.
  if (Position < 1 || Position > Switch_Count) return "NIL";
  return Info(Switch).Name;
}

// Searches the table from the front, so the cost grows with the number of switches; it serves
// reading of settings, where the values themselves are read directly from the variables.
Switch_Name Switch_Of(std::string_view Name) {
  const std::string Word = String_Utilities::Trim(Name, ' ');
  for (int Position = 1; Position <= Switch_Count; ++Position) {
    if (String_Utilities::Equal(Word, Switches()[static_cast<std::size_t>(Position - 1)].Name, true)) {
      return static_cast<Switch_Name>(Position);
    }
  }
  return Switch_Name::NIL;
}

std::string Project_Software_Configuration() { return PROJECT_SOFTWARE_CONFIGURATION.Name(); }
std::string Analysis_Output_Directory() { return ANALYSIS_OUTPUT_DIRECTORY.Name(); }
std::string Accepted_Output_Directory() { return ACCEPTED_OUTPUT_DIRECTORY.Name(); }
std::string Interleaf_File_Suffix() { return INTERLEAF_FILE_SUFFIX; }

// Writes a value in the form that Write_Switch_File stores and the warnings quote.
std::string Value_Image(Switch_Name Switch) {
  if (Switch == Switch_Name::NIL) return "ERROR";
  // One overload for each pointer type in Value_Pointer; std::visit will not compile if a type is
  // added there without an overload here.
  struct Imager {
    std::string operator()(bool* V) const { return std::string(Boolean_Literals[*V ? 1 : 0]); }
    std::string operator()(Name_Display_Option* V) const {
      return std::string(Name_Display_Literals[static_cast<std::size_t>(*V)]);
    }
    std::string operator()(Abbreviation_Policy* V) const {
      return std::string(Abbreviation_Literals[static_cast<std::size_t>(*V)]);
    }
    std::string operator()(Sort_Order* V) const { return std::string(Sort_Literals[static_cast<std::size_t>(*V)]); }
    std::string operator()(int* V) const { return Ada_Attributes::Image(*V); }
    std::string operator()(Object* V) const { return V->Name(); }
    std::string operator()(std::string* V) const { return *V; }
  };
  return std::visit(Imager{}, Info(Switch).Value);
}

// Enumerations, booleans and positive numbers leave the switch by break and share the refusal
// message at the end. Path and text values return from their own case, since they do not use that
// message.
bool Set_Value(std::string_view Value, Switch_Name Switch, std::string& Message) {
  Message.clear();
  if (Switch == Switch_Name::NIL) return false;
  const Switch_Info& S = Info(Switch);
  bool Accepted = true;
  switch (S.Type) {
    case Value_Type::BOOLEAN:
    case Value_Type::BOOLEAN_TERSE: {
      const int Position = Literal_Position(Value, Boolean_Literals);
      Accepted = Position >= 0;
      // Both boolean types store the same way and differ only in the wording of the refusal.
      if (Accepted) *std::get<bool*>(S.Value) = Position == 1;
      break;
    }
    case Value_Type::NAME_DISPLAY:
      Accepted = Set_Literal(Value, std::get<Name_Display_Option*>(S.Value), Name_Display_Literals);
      break;
    case Value_Type::ABBREVIATION:
      Accepted = Set_Literal(Value, std::get<Abbreviation_Policy*>(S.Value), Abbreviation_Literals);
      break;
    case Value_Type::SORT:
      Accepted = Set_Literal(Value, std::get<Sort_Order*>(S.Value), Sort_Literals);
      break;
    case Value_Type::POSITIVE:
      // Text that is no integer raises an exception, which becomes an ordinary refusal here. A
      // number below 1 is refused without one: "0" converts but fails the test, while "12" is
      // stored.
      try {
        const int Number = Ada_Attributes::Integer_Value(Value);
        Accepted = Number >= 1;
        if (Accepted) *std::get<int*>(S.Value) = Number;
      } catch (const Exception_Utilities::Ada_Exception&) {
        Accepted = false;
      }
      break;
    case Value_Type::CONFIGURATION_PATH: {
      Object& Target = *std::get<Object*>(S.Value);
      // An empty value is a valid setting meaning no file, so it is accepted before the checks
      // that an empty object is not meant to face.
      if (Value.empty()) {
        Target = Object();
        return true;
      }
      Target = Directory_Utilities::Path_Names::Resolve(Value);
      if (Directory_Utilities::Is_Bad(Target)) {
        Message = std::string(Value) + " does not resolve";
        return false;
      }
      if (!Directory_Utilities::Is_Configuration(Target)) {
        Message = "Object is not a configuration file";
        return false;
      }
      return true;
    }
    case Value_Type::PATH: {
      Object& Target = *std::get<Object*>(S.Value);
      // Three outcomes: empty clears the path, a value that looks like a path is resolved, and
      // another name becomes an object without that resolution. None is refused, so a path switch
      // may hold something that does not resolve.
      if (Value.empty()) {
        Target = Object();
      } else if (Begins_Path(Value)) {
        Target = Directory_Utilities::Path_Names::Resolve(Value);
      } else {
        Target = Directory_Utilities::Make_Object(Value, false);
      }
      return true;
    }
    case Value_Type::TEXT:
      *std::get<std::string*>(S.Value) = std::string(Value);
      return true;
  }
  // The variable still has its old value here, so for a BOOLEAN switch at FALSE the message ends
  // in "Currently using default (FALSE).". The value shown is the present one, which need not be
  // the built-in one.
  if (!Accepted) Message = std::string(Expectation(Switch, S.Type)) + Value_Image(Switch) + ").";
  return Accepted;
}

bool Initialize(std::string_view Switch_File) {
  try {
    // Indexed by switch number, hence one element more than there are switches; element 0 belongs
    // to NIL and stays unused.
    std::array<bool, Switch_Count + 1> Seen{};
    bool Problem = false;
    std::string Message;
    for (int Position = 1; Position <= Switch_Count; ++Position) {
      const Switch_Name Switch = static_cast<Switch_Name>(Position);
      const std::string Variable = "OV_" + std::string(Image(Switch));
      const std::string Value = Unix_Support::Environment_Value(Variable);
      // An empty variable counts as unset, so the environment cannot be used to clear a path or a
      // text.
      if (Value.empty()) continue;
      if (Set_Value(Value, Switch, Message)) {
        // Marked only when accepted: an accepted environment value beats the file, while a refused
        // one lets the file supply the switch.
        Seen[static_cast<std::size_t>(Position)] = true;
      } else {
        Logging::Put_Message("Initializing Analysis Switches - Had problem interpreting environment variable: " +
                                 Variable + " => " + Value + ". " + Message + ". Checking analysis_switches_file.",
                             Message_Kind::WARNING_MSG);
        // Stays set even if the file later gives a good value, so Initialize still answers false.
        Problem = true;
      }
    }
    const Object File = Directory_Utilities::Path_Names::Resolve(Switch_File);
    // Environment values accepted above remain in force, and the report on missing switches is not
    // made.
    if (Directory_Utilities::Is_Bad(File)) return false;

    Text_Files::File_Type Input;
    Text_Files::Open(Input, File.Name());
    int Line_Number = 0;
    while (!Text_Files::End_Of_File(Input)) {
      const std::string Line = Text_Files::Get_Line(Input);
      ++Line_Number;
      // Placed inside the loop so that a Constraint_Error costs only the line that raised it;
      // reading goes on with the next line.
      try {
        std::string Stripped = Text_Utilities::Strip_Blanks(Line);
        if (Stripped.empty() || Stripped.starts_with("--")) continue;
        // Separators in a value are kept escaped, as the option lists write them.
        Stripped = Text_Utilities::Replace_String(Stripped, ",", "\\,", false);
        Stripped = Text_Utilities::Replace_String(Stripped, ";", "\\;", false);
        // Splits at the first arrow, so a later "=>" belongs to the value. In "SORT_ORDER =>
        // Sort_By_Subsystem" Arrow is 11: the first 11 characters give the name after trimming,
        // and the value starts at 13. Without an arrow both stay empty and the line is reported as
        // an unknown name.
        const std::size_t Arrow = Stripped.find("=>");
        std::string Name;
        std::string Value;
        if (Arrow != std::string::npos) {
          Name = String_Utilities::Trim(std::string_view(Stripped).substr(0, Arrow), ' ');
          Value = String_Utilities::Trim(std::string_view(Stripped).substr(Arrow + 2), ' ');
        }
        const Switch_Name Switch = Switch_Of(Name);
        if (Switch == Switch_Name::NIL) {
          Logging::Put_Message("Could not recognize switch name " + Name + " on line" + Ada_Attributes::Image(Line_Number),
                               Message_Kind::WARNING_MSG);
          // An unknown name is only warned about and does not make the result false.
          continue;
        }
        bool& Switch_Seen = Seen[static_cast<std::size_t>(Switch)];
        // The first entry for a switch wins; later duplicates, and entries for switches already
        // taken from the environment, are passed over silently.
        if (Switch_Seen) continue;
        // Marked before the value is checked, unlike in the environment loop. A refused entry
        // therefore still counts as seen: no later duplicate replaces it and it is not also
        // reported as missing.
        Switch_Seen = true;
        if (!Set_Value(Value, Switch, Message)) {
          Logging::Put_Message("Initializing Analysis_Switches - Had problem interpreting entry: " + Name + " => " +
                                   Value + ". " + Message,
                               Message_Kind::WARNING_MSG);
          Problem = true;
        }
      } catch (const Language_Exceptions::Constraint_Error&) {
        Logging::Put_Message("Initializing Analysis Switches - Had Problem parsing line \"" + Line + "\"",
                             Message_Kind::WARNING_MSG);
      }
    }
    Text_Files::Close(Input);

    // A switch that neither source mentioned is reported with the value it keeps, but does not
    // affect the result. The flag makes the general hint appear once rather than for each switch.
    bool Any_Missing = false;
    for (int Position = 1; Position <= Switch_Count; ++Position) {
      if (Seen[static_cast<std::size_t>(Position)]) continue;
      const Switch_Name Switch = static_cast<Switch_Name>(Position);
      Logging::Put_Message("Did not see analysis switch " + std::string(Image(Switch)) + ". Using default value " +
                               Value_Image(Switch),
                           Message_Kind::WARNING_MSG);
      Any_Missing = true;
    }
    if (Any_Missing) {
      Logging::Put_Message(
          "Missing analysis switches can be updated with the Configuration Policy:Check Consistency command",
          Message_Kind::WARNING_MSG);
    }
    // The largest int means no limit, so the warning appears only when aggregates can really be
    // left out. The image brings its own leading blank, which is why the text before it ends
    // without one.
    if (IGNORE_AGGREGATES_OVER_N_LINES < std::numeric_limits<int>::max()) {
      Logging::Put_Message("IGNORE_AGGREGATES_OVER_N_LINES is set: aggregates over" +
                               Ada_Attributes::Image(IGNORE_AGGREGATES_OVER_N_LINES) + " lines are not analyzed",
                           Message_Kind::WARNING_MSG);
    }
    return !Problem;
  } catch (...) {
    // Whatever escapes the inner handlers ends here as a logged failure. Switches stored before
    // the exception keep their new values.
    Logging::Put_Message(
        "Analysis_Switches.Initialize, EXCEPTION: " + Exception_Utilities::Current_Exception_Image() + " raised.",
        Message_Kind::EXCEPTION_MSG);
    return false;
  }
}

void Write_Switch_File(std::string_view File) {
  Text_Files::File_Type Output;
  Text_Files::Create(Output, File);
  // Follows table order and includes switches still at their built-in values, so a file written
  // here names every switch.
  for (int Position = 1; Position <= Switch_Count; ++Position) {
    const Switch_Name Switch = static_cast<Switch_Name>(Position);
    Text_Files::Put_Line(Output, std::string(Image(Switch)) + " => " + Value_Image(Switch));
  }
  Text_Files::Close(Output);
}

void Update_Switch_File(std::string_view File) {
  if (Directory_Utilities::Is_Bad(Directory_Utilities::Path_Names::Resolve(File))) {
    Logging::Put_Message("In_Switch_Filename does not exist.", Message_Kind::ERROR_MSG);
    return;
  }
  // Entries is only searched, while Whole is the text written back. Both must be read before
  // Create below, which replaces the file's contents.
  const std::string Entries = Text_Files::Read_File(File, true, true, '\n');
  const std::string Whole = Text_Files::Read_File(File, false, false, '\n');
  std::vector<Switch_Name> Missing;
  for (int Position = 1; Position <= Switch_Count; ++Position) {
    const Switch_Name Switch = static_cast<Switch_Name>(Position);
    // Index counts from 1 and gives 0 for no match. The arrow is part of the pattern, so a mere
    // mention of the name without it does not count as an entry.
    if (String_Utilities::Index(std::string(Image(Switch)) + " =>", Entries, true) == 0) Missing.push_back(Switch);
  }
  // With nothing to add, the file is not reopened or rewritten.
  if (Missing.empty()) return;
  Logging::Put_Message("Updating analysis switch file " + std::string(File), Message_Kind::POSITIVE_MSG);
  Text_Files::File_Type Output;
  try {
    Text_Files::Create(Output, File);
  } catch (const Exception_Utilities::Ada_Exception&) {
    Logging::Put_Message(std::string(File) + " could not be opened for update.", Message_Kind::ERROR_MSG);
    return;
  }
  // The old text goes back first, so existing entries and comments come before the added ones.
  Text_Files::Put(Output, Whole);
  for (Switch_Name Switch : Missing) {
    const std::string Value = Value_Image(Switch);
    Text_Files::Put_Line(Output, std::string(Image(Switch)) + " => " + Value);
    Logging::Put_Message("Added analysis switch " + std::string(Image(Switch)) + " with value \"" + Value + "\"",
                         Message_Kind::POSITIVE_MSG);
  }
  Text_Files::Close(Output);
}

}  // namespace Analysis_Switches
