/*
 * Holds the ASIS version text in a function-local static, built on first use, and appends it to
 * the fixed version text on request.
 */
#include "configuration/version.h"

namespace Version {
namespace {

std::string& Asis_Version_Text() {
  static std::string text;
  return text;
}

}  // namespace

void Set_Asis_Version(std::string_view Text) { Asis_Version_Text() = Text; }

const std::string& Asis_Version() { return Asis_Version_Text(); }

std::string Version_Line(bool With_Asis) {
  std::string Line = Version_Text;
  if (With_Asis) {
    Line += ", ASIS ";
    Line += Asis_Version();
  }
  return Line;
}

}  // namespace Version
