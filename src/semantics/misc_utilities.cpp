#include "semantics/misc_utilities.h"

#include <cstdio>
#include <string>

#include "program_model/ada_program.h"

namespace Misc_Utilities {

bool Is_Compiled(Asis::Compilation_Unit Unit) {
  try {
    return Asis_Compilation_Units::Is_Consistent(Unit);
  } catch (...) {
    // Not through the log: the line has no prefix and is not counted.
    const std::string line = "Misc_Utilities.Is_Compiled failure: " + Ada_Program::Asis_Status_Image() + "\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    return false;
  }
}

}  // namespace Misc_Utilities
