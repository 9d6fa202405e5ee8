#include "program_model/asis_library.h"

#include <memory>

#include "asis/asis_environment.h"
#include "asis/asis_exceptions.h"
#include "environment/ada_utilities.h"
#include "logging/logging.h"
#include "program_model/ada_program.h"
#include "program_model/ada_program_library.h"

namespace Asis_Library {
namespace {

struct State {
  std::unique_ptr<Asis_Libraries::Library> library = std::make_unique<Asis_Libraries::Library>();
  bool opened = false;
  bool ada95 = false;
};

State& The_State() {
  static State state;
  return state;
}

// A library that failed before it opened is dropped, so that it can be
// associated again.
void Forget_Unopened(State& state) {
  if (!state.opened) state.library = std::make_unique<Asis_Libraries::Library>();
}

}  // namespace

Asis_Libraries::Library& The_Library() { return *The_State().library; }

bool Is_Open() { return The_State().opened; }

bool Is_Ada95() { return The_State().ada95; }

void Open(const std::string& Name) {
  State& state = The_State();
  try {
    Asis_Environment::Initialize("Enable_Nonterminals => True");
    Asis_Libraries::Associate(*state.library, Name, "");
    Asis_Libraries::Open(*state.library);
    // Standard is not kept, but a library without it did not open.
    const Asis::Compilation_Unit standard = Asis_Compilation_Units::Library_Unit("Standard", *state.library);
    if (standard.Is_Nil()) {
      throw Asis::Asis_Failed(Asis::Error_Kinds::ENVIRONMENT_ERROR, "no Standard in the library " + Name);
    }
    state.opened = true;
    const std::vector<Asis::Compilation_Unit> units = Asis_Compilation_Units::Compilation_Units(*state.library);
    if (units.empty()) {
      // The first unit of an empty list: the index check fails.
      throw Language_Exceptions::Constraint_Error("index check failed");
    }
    state.ada95 = Directory_Utilities::Ada_Utilities::Is_Ada95_View(Ada_Program::Object_Of(units.front()));
  } catch (const Asis::Asis_Failed&) {
    Forget_Unopened(state);
    Logging::Put_Message("ASIS Library failed to open. Diagnosis: " + Ada_Program::Asis_Status_Image() +
                             " Check the version compatibility of the library under analysis.",
                         Logging::Message_Kind::ERROR_MSG);
    throw Open_Failure();
  } catch (...) {
    Forget_Unopened(state);
    Logging::Put_Message("ASIS Library: " + Exception_Utilities::Current_Exception_Image() +
                             " raised. diagnosis: " + Ada_Program::Asis_Status_Image(),
                         Logging::Message_Kind::ERROR_MSG);
    throw Open_Failure();
  }
}

void Close() {
  State& state = The_State();
  if (!state.opened) return;
  Asis_Libraries::Close(*state.library);
  Asis_Libraries::Dissociate(*state.library);
  Asis_Environment::Finalize("");
  state.opened = false;
  // A fresh library object, so that the next opening starts from scratch.
  state.library = std::make_unique<Asis_Libraries::Library>();
}

}  // namespace Asis_Library
