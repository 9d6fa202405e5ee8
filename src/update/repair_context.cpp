/*
 * Keeps the run's options, update settings and current-unit state in one object, which the
 * functions here reach through Internal::Context(). Set_Update_Options fills in the options and
 * passes flags derived from them to the update settings. The message functions read Effort_Only at
 * each call to choose a severity. Reset_Context has to run before Set_Update_Options, because it
 * discards stored options.
 */
#include <string>

#include "asis/asis_text.h"
#include "update/repair_context.h"
#include "update/repair_context_state.h"

namespace Check_And_Update {

namespace Internal {
// Built on the first call; every later call returns the same object.
Context_State& Context() {
  static Context_State state;
  return state;
}
}  // namespace Internal

// Assigns over the existing object, so references handed out earlier, such as by Update_Settings,
// stay valid but see the fresh values.
void Reset_Context() { Internal::Context() = Internal::Context_State{}; }

void Set_Update_Options(const Update_Options& Options) {
  auto& state = Internal::Context();
  state.Options = Options;
  state.Check_Out_Map = Check_Out_Map_Type{};
  if (Options.Compile_After_Update && !Options.Replace_Existing_Units) {
    Logging::Put_Message(Not_Compiled_Warning, Logging::Message_Kind::WARNING_MSG);
  }
  // Replacement is passed inverted and also gates compiling: with Replace_Existing_Units false and
  // Compile_After_Update true, the third argument is true and the fourth false.
  Object_Updates::Set_Options(state.Settings, Options.Save_Old_Files, !Options.Replace_Existing_Units,
                              Options.Compile_After_Update && Options.Replace_Existing_Units,
                              Options.Checkin_After_Update);
}

bool Effort_Only() { return Internal::Context().Options.Effort_Only; }
bool Announce_Updates() { return Internal::Context().Options.Announce_Updates; }
bool Replace_Existing_Units() { return Internal::Context().Options.Replace_Existing_Units; }
bool Allow_Check_Out() { return Internal::Context().Options.Allow_Check_Out; }

Object_Updates::Update_Settings& Update_Settings() { return Internal::Context().Settings; }

std::string Line_Image(Element E) { return " " + std::to_string(Asis_Text::First_Line_Number(E)); }

void Report_Repair(std::string_view Text) {
  Logging::Put_Message(Text, Effort_Only() ? Logging::Message_Kind::POSITIVE_MSG
                                           : Logging::Message_Kind::NOTE_MSG);
}

void Report_Conflict(std::string_view Text) {
  Logging::Put_Message(Text, Logging::Message_Kind::WARNING_MSG);
}

void Report_Failure(std::string_view Text) {
  if (!Effort_Only()) Logging::Put_Message(Text, Logging::Message_Kind::ERROR_MSG);
}

Logging::Message_Kind Message_Kind() {
  return Effort_Only() ? Logging::Message_Kind::WARNING_MSG : Logging::Message_Kind::ERROR_MSG;
}

const Object& Current_Object() { return Internal::Context().Current_Object; }

bool Unit_Needs_Repair() { return Internal::Context().Unit_Needs_Repair; }

// Repeated calls change nothing further.
void Set_Unit_Needs_Repair() { Internal::Context().Unit_Needs_Repair = true; }

}  // namespace Check_And_Update
