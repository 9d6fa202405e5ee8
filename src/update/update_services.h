#pragma once

// The one question the update engine asks the program model: whether the
// unit of a source file is still compiled and current when its turn comes to
// be rewritten. The program model installs its answer here.

#include "environment/directory_utilities.h"

namespace Object_Updates::Services {

class Unit_Queries {
 public:
  virtual ~Unit_Queries() = default;
  // The unit of the file is compiled and current; False when the question
  // itself fails.
  virtual bool Is_Compiled(const Directory_Utilities::Object& O) = 0;
};

// Installs the program model's answers (the caller keeps them alive);
// nullptr restores the default, which takes every unit as compiled.
void Set_Unit_Queries(Unit_Queries* Queries);
Unit_Queries& Current_Unit_Queries();

}  // namespace Object_Updates::Services
