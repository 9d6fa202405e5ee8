#include "driver/module_lifecycle.h"

#include <cstddef>
#include <exception>

#include "asis/asis_environment.h"
#include "configuration/analysis_switches.h"
#include "configuration/configuration.h"
#include "configuration/log_settings_source.h"
#include "configuration/name_abbreviations.h"
#include "configuration/sizing_parameters.h"
#include "configuration/subsystem_name_abbreviations.h"
#include "configuration/version.h"
#include "driver/check_and_update.h"
#include "driver/load_library_and_resolve.h"
#include "driver/program_model_services.h"
#include "logging/logging.h"
#include "repairs/local/repair_contract.h"
#include "repairs/renaming/renaming_services.h"
#include "support/environment_locations.h"
#include "support/shell_commands.h"
#include "update/repair_services.h"

namespace Module_Lifecycle {
namespace {

// The command runner sits below the log, so the log is connected to it here:
// the runner's warning becomes a warning line of the log.
void Runner_Warning(const std::string& text) {
  Logging::Put_Message(text, Logging::Message_Kind::WARNING_MSG);
}
void Connect_Runner_To_Log() { Shell_Commands::Set_Warning_Handler(&Runner_Warning); }
void Disconnect_Runner_From_Log() { Shell_Commands::Set_Warning_Handler(nullptr); }

// The version line names the ASIS implementation, which sits above the
// configuration; its version text is handed down here.
void Hand_In_Asis_Version() { Version::Set_Asis_Version(Asis_Environment::ASIS_Implementor_Version()); }

// For modules whose values need no tear-down.
void Nothing_To_Finalize() {}

// Lower subsystems first: a module may use the modules above it in the list
// while it starts and while it is torn down.
constexpr Module kModules[] = {
    {"Log_Settings", Log_Settings_Source::Connect, Log_Settings_Source::Disconnect},
    {"Version", Hand_In_Asis_Version, Nothing_To_Finalize},
    {"Environment_Locations", Environment_Locations::Initialize, Environment_Locations::Finalize},
    {"Configuration", Configuration::Initialize, Configuration::Finalize},
    {"Sizing_Parameters", Sizing_Parameters::Set_Built_In_Values, Nothing_To_Finalize},
    {"Analysis_Switches", Analysis_Switches::Set_Built_In_Values, Nothing_To_Finalize},
    {"Name_Abbreviations", Name_Abbreviations::Initialize, Name_Abbreviations::Finalize},
    {"Subsystem_Name_Abbreviations", Subsystem_Name_Abbreviations::Initialize, Subsystem_Name_Abbreviations::Finalize},
    {"Logging", Logging::Initialize, Logging::Finalize},
    {"Shell_Commands", Connect_Runner_To_Log, Disconnect_Runner_From_Log},
    {"Repair_Services", Repair_Services::Initialize, Repair_Services::Finalize},
    {"Program_Model_Services", Program_Model_Services::Initialize, Program_Model_Services::Finalize},
    {"Check_And_Update", Check_And_Update::Initialize, Check_And_Update::Finalize},
    {"Repair_Contract", Repair_Contract::Initialize, Repair_Contract::Finalize},
    {"Renaming_Services", Renaming_Services::Initialize, Renaming_Services::Finalize},
    {"Load_Library_And_Resolve", Load_Library_And_Resolve::Initialize, Load_Library_And_Resolve::Finalize},
};

// Finalises the first `count` modules in reverse order. Every one is torn
// down even if another fails; the first failure is kept for the caller.
void Tear_Down(std::span<const Module> modules, std::size_t count, std::exception_ptr& failure) {
  while (count > 0) {
    --count;
    try {
      modules[count].Finalize();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
}

}  // namespace

std::span<const Module> Modules() { return kModules; }

int Run(std::span<const Module> modules, const std::function<int()>& main_procedure) {
  std::size_t completed = 0;
  std::exception_ptr failure;
  int result = 0;
  try {
    for (const Module& module : modules) {
      module.Initialize();
      ++completed;
    }
    result = main_procedure();
  } catch (...) {
    failure = std::current_exception();
  }
  Tear_Down(modules, completed, failure);
  if (failure) std::rethrow_exception(failure);
  return result;
}

}  // namespace Module_Lifecycle
