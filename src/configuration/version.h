// The product's version text, which heads the log and the report headers.
#pragma once

#include <string>
#include <string_view>

namespace Version {

// The fixed version text of the product.
inline constexpr const char* Version_Text = "OV LINUX.5.0.2 Version A.2";

// The version text of the ASIS implementation in use, handed in at start-up
// by the module that puts the command together ("" until then).
void Set_Asis_Version(std::string_view Text);
const std::string& Asis_Version();

// The version text; With_Asis adds ", ASIS " and the version text of the
// ASIS implementation in use.
std::string Version_Line(bool With_Asis);

}  // namespace Version
