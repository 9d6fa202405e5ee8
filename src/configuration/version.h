// The product's version text, which heads the log and the report headers.
#pragma once

#include <string>

namespace Version {

// The fixed version text of the product.
inline constexpr const char* Version_Text = "OV LINUX.5.0.2 Version A.2";

// The version text; With_Asis adds ", ASIS " and the version text of the
// ASIS implementation in use.
std::string Version_Line(bool With_Asis);

}  // namespace Version
