#include "asis/asis_environment.h"

namespace Asis_Environment {

namespace {

struct Environment_State {
  bool initialized = false;
  Asis::Error_Kinds status = Asis::Error_Kinds::NOT_AN_ERROR;
  std::string diagnosis;
};

// Never reset: it tells whether a query set the status on its way.
std::uint64_t status_settings = 0;

Environment_State& State() {
  static Environment_State state;
  return state;
}

// Our stand-in and the compiler whose cross-references it reads.
constexpr std::string_view Implementor_Version = "sendrel ASIS 1.0 over GNAT 12";

}  // namespace

void Initialize(std::string_view) { State().initialized = true; }

void Finalize(std::string_view) {
  State() = Environment_State{};
}

bool Is_Initialized() noexcept { return State().initialized; }

Asis::Error_Kinds Status() noexcept { return State().status; }

std::string Diagnosis() { return State().diagnosis; }

void Set_Status(Asis::Error_Kinds status, std::string_view diagnosis) {
  ++status_settings;
  State().status = status;
  State().diagnosis.assign(diagnosis);
}

std::uint64_t Status_Settings() noexcept { return status_settings; }

std::string_view ASIS_Implementor_Version() noexcept { return Implementor_Version; }

}  // namespace Asis_Environment
