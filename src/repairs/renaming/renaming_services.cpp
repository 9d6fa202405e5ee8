/*
 * Hands the repair command two hooks, a policy loader and the repair itself, and clears the run's
 * policy at both ends.
 */
#include "repairs/renaming/renaming_services.h"

#include "repairs/renaming/library_renaming.h"
#include "repairs/renaming/rename_map.h"
#include "update/repair_services.h"

namespace Renaming_Services {

void Initialize() {
  Rename_Map::Reset();
  // The run's state is fetched at each load, so the lambda captures nothing.
  Repair_Services::Connect_Renaming([](const std::string& File_Name) { Rename_Map::Load(File_Name, Rename_Map::Run_State()); },
                                   Library_Renaming::Run);
}

void Finalize() {
  Repair_Services::Connect_Renaming(nullptr, nullptr);
  Rename_Map::Reset();
}

}  // namespace Renaming_Services
