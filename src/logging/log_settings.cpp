/*
 * Forwards each settings read to the installed source, or answers with defaults when there is
 * none; the pointer is borrowed and no answer is cached.
 */
#include "logging/log_settings.h"

namespace Log_Settings {
namespace {

const Source* Installed = nullptr;

}  // namespace

void Set_Source(const Source* Reader) { Installed = Reader; }

// The defaults come from the member initialisers in the header, so change them there.
Switches Current_Switches() { return Installed == nullptr ? Switches() : Installed->Switch_Values(); }

std::string Analysis_Output_Directory() {
  return Installed == nullptr ? std::string() : Installed->Analysis_Output_Directory();
}

std::string Policy_Directory() { return Installed == nullptr ? std::string() : Installed->Policy_Directory(); }

std::string Version_Text() { return Installed == nullptr ? std::string() : Installed->Version_Text(); }

std::string Asis_Version_Text() { return Installed == nullptr ? std::string() : Installed->Asis_Version_Text(); }

}  // namespace Log_Settings
