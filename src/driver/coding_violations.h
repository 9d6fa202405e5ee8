// The repair driver: runs one repair command from the operation header to
// the closing line of the log.
#pragma once

#include <string>
#include <string_view>

#include "asis/asis_kinds.h"
#include "driver/sendrel.h"
#include "environment/directory_utilities.h"
#include "update/repair_services.h"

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

// The per-unit loop over the resolved units, from the list's cursor on.
void Process_Units(Directory_Utilities::Object_List& Units);
// Prepares one unit, walks it through the repair dispatcher and decides its
// check-out.
void Collect_Unit_Updates(const Directory_Utilities::Object& Unit);
// Walks the context clauses, the unit declaration and the compilation
// pragmas of a unit; State becomes ABANDON_CHILDREN when a repair reported
// a conflict.
void Traverse_All_Elements(const Repair_Services::Compilation_Unit& Unit, Asis::Traverse_Control& State);

}  // namespace Coding_Violations
