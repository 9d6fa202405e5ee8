/*
 * Connects the update engine to the file system, the run log and the command runner, and answers
 * its questions about units through a replaceable Unit_Queries object. The accessor falls back to
 * fixed answers while none is installed.
 */
#include "repair/update_services.h"

#include <sys/stat.h>

#include "logging/logging.h"
#include "support/shell_commands.h"

namespace Object_Updates::Services {

namespace {

class Default_Queries : public Unit_Queries {
 public:
  bool Is_Compiled(const Object&) override { return true; }
  bool Is_Subunit(const Object&) override { return false; }
};

Default_Queries The_Default_Queries;
Unit_Queries* Installed_Queries = nullptr;

}  // namespace

std::string Full_Name(const Object& O) { return O.Name; }

Object Resolve(const std::string& Name) {
  struct stat Status {};
  // Success of stat is the whole test, so a directory also counts as good.
  return Object{Name, ::stat(Name.c_str(), &Status) == 0};
}

bool Is_Specification(const Object& O) {
  const auto Slash = O.Name.rfind('/');
  // Cutting off the directories keeps a ".1." in one of them from counting: /lib.1.x/foo.2.ada is
  // no specification, /lib/foo.1.ada is.
  const std::string Simple = Slash == std::string::npos ? O.Name : O.Name.substr(Slash + 1);
  return Simple.find(".1.") != std::string::npos;
}

void Put_Warning(const std::string& Text) {
  Logging::Put_Message(Text, Logging::Message_Kind::WARNING_MSG);
}
void Put_Error(const std::string& Text) {
  Logging::Put_Message(Text, Logging::Message_Kind::ERROR_MSG);
}
void Put_Positive(const std::string& Text) {
  Logging::Put_Message(Text, Logging::Message_Kind::POSITIVE_MSG);
}

bool Run(const std::string& Command, const std::vector<std::string>& Arguments) {
  return Shell_Commands::Run(Command, Arguments);
}

// Only the pointer is stored, so the object must outlive its use here.
void Set_Unit_Queries(Unit_Queries* Queries) { Installed_Queries = Queries; }

Unit_Queries& Current_Unit_Queries() {
  return Installed_Queries != nullptr ? *Installed_Queries : The_Default_Queries;
}

}  // namespace Object_Updates::Services
