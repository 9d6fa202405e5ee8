// The one program library through which the command reads the compiled
// program: the library of a view or of a configuration file, opened once
// and kept open for the rest of the run.
#pragma once

#include <string>

#include "asis/library/asis_compilation_units.h"
#include "support/exception_utilities.h"

namespace Asis_Library {

// Raised by Open after the failure has been logged.
using Open_Failure = Exception_Utilities::Named<"ASIS_LIBRARY.OPEN_FAILURE">;

// Starts the ASIS environment, associates the library with the view or
// configuration file Name and opens it. Logs the failure and raises
// Open_Failure when any step fails, also when the library holds no unit.
void Open(const std::string& Name);

// Closes the library when it is open; nothing otherwise.
void Close();

// Whether the view of the library's first unit is compiled as Ada 95.
bool Is_Ada95();

bool Is_Open();

// The library object every query of the program model uses.
Asis_Libraries::Library& The_Library();

}  // namespace Asis_Library
