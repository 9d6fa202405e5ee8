#pragma once

// What the update engine needs from its neighbours: the environment object of
// a source file, the run log, the command runner and two questions about a
// unit's compilation state. Kept in one small interface so that the engine
// depends on nothing else outside its own module.

#include <string>
#include <vector>

namespace Object_Updates::Services {

// An environment object named by its full path.
struct Object {
  std::string Name;
  bool Is_Good = true;
};

std::string Full_Name(const Object& O);

// The object of a path name; not good when no such file exists.
Object Resolve(const std::string& Name);

// The file's simple name (after its last "/") contains ".1.".
bool Is_Specification(const Object& O);

// Run log lines of the kinds the engine writes.
void Put_Warning(const std::string& Text);
void Put_Error(const std::string& Text);
void Put_Positive(const std::string& Text);

// Starts Command (found on PATH) with Arguments as its argument vector after
// argument zero, and waits for it. False when it could not be started (the
// failure is reported); the command's exit status is not examined.
bool Run(const std::string& Command, const std::vector<std::string>& Arguments);

// Questions about a unit's compilation state, answered by the program model.
class Unit_Queries {
 public:
  virtual ~Unit_Queries() = default;
  // The unit of the file is compiled and current; False when the question
  // itself fails.
  virtual bool Is_Compiled(const Object& O) = 0;
  // The unit of the file is a subunit; False when the question itself fails.
  virtual bool Is_Subunit(const Object& O) = 0;
};

// Installs the program model's answers; nullptr restores the default, which
// takes every unit as compiled and none as a subunit.
void Set_Unit_Queries(Unit_Queries* Queries);
Unit_Queries& Current_Unit_Queries();

}  // namespace Object_Updates::Services
