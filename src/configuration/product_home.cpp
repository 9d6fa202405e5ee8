/*
 * Reads OV_HOME from the environment and keeps one process-wide exit status for Exit_Process to
 * use.
 */
#include "configuration/product_home.h"


#include <cstdlib>

#include "support/exception_utilities.h"
#include "support/unix_support.h"

namespace Product_Home {

namespace {
int Stored_Exit_Status = 0;
}  // namespace

std::string Product_Home_Directory() { return Unix_Support::Environment_Value("OV_HOME"); }


void Set_Exit_Status(int Status) {
  if (Status < 0 || Status > 255) throw Language_Exceptions::Constraint_Error("exit status out of range");
  Stored_Exit_Status = Status;
}

int Exit_Status() { return Stored_Exit_Status; }

// std::exit destroys static objects but does not unwind the stack, so callers' local destructors
// do not run.
void Exit_Process() { std::exit(Stored_Exit_Status); }

}  // namespace Product_Home
