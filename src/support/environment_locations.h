// Environment_Locations: the product home (OV_HOME), the environment's base
// folder (ZUVE_BASE) and the environment's home (ZUVE_HOME), read once at
// start-up in that order and kept for the run; later changes of the
// environment are not seen here.
#pragma once

#include <string>

namespace Environment_Locations {

// Reads the three variables (again); an unset variable gives "". The
// accessors read them on first use when Initialize has not run.
void Initialize();
// Forgets the values read.
void Finalize();

const std::string& Product_Home();      // OV_HOME
const std::string& Environment_Base();  // ZUVE_BASE
const std::string& Environment_Home();  // ZUVE_HOME

}  // namespace Environment_Locations
