#include "configuration/version.h"

#include "asis/asis_environment.h"

namespace Version {

std::string Version_Line(bool With_Asis) {
  std::string Line = Version_Text;
  if (With_Asis) {
    Line += ", ASIS ";
    Line += Asis_Environment::ASIS_Implementor_Version();
  }
  return Line;
}

}  // namespace Version
