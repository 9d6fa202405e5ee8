/*
 * Holds the replaceable answer to whether a unit is compiled: the installed queries when there are
 * some, otherwise a default that says yes for any object.
 */
#include "update/update_services.h"

namespace Object_Updates::Services {

namespace {

class Default_Queries : public Unit_Queries {
 public:
  bool Is_Compiled(const Directory_Utilities::Object&) override { return true; }
};

Default_Queries The_Default_Queries;
Unit_Queries* Installed_Queries = nullptr;

}  // namespace

void Set_Unit_Queries(Unit_Queries* Queries) { Installed_Queries = Queries; }

Unit_Queries& Current_Unit_Queries() {
  return Installed_Queries != nullptr ? *Installed_Queries : The_Default_Queries;
}

}  // namespace Object_Updates::Services
