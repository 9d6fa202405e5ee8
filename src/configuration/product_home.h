// The product home directory (OV_HOME), under which the configuration
// policies live, and the process identity and exit status of the product.
#pragma once

#include <string>

namespace Product_Home {

// The present value of OV_HOME, read from the environment at every call;
// "" when the variable is not set.
std::string Product_Home_Directory();

// The exit status that Exit_Process ends the process with; 0 at start.
// A value outside 0 .. 255 raises CONSTRAINT_ERROR and changes nothing.
void Set_Exit_Status(int Status);
int Exit_Status();

// Ends the process with the stored exit status.
[[noreturn]] void Exit_Process();

}  // namespace Product_Home
