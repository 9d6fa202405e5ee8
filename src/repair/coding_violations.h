// The repair driver: runs one repair command from the operation header to
// the closing line of the log.
#pragma once

#include <string>
#include <string_view>

#include "repair/sendrel.h"

namespace Coding_Violations {

// The version banner of the log header.
std::string Repair_Banner();

// The header's parameter text: the designator text as received, the
// configuration name and every option flag with its value.
std::string Parameter_Text(std::string_view in_units, std::string_view use_configuration,
                           const Sendrel::Option_Flags& flags);

// Runs the command on the designator text (each designator followed by one
// blank), the configuration name ("" when none) and the option flags.
// Failures are logged; only LOGGING.ERROR and what the log itself cannot
// write propagate.
void Repair(std::string_view in_units, std::string_view use_configuration,
            const Sendrel::Option_Flags& flags);

}  // namespace Coding_Violations
