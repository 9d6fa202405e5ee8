// The report table "Analyzed Unit Status": one row per unit whose status the
// run log records, when the analysis switches ask for it.
#pragma once

#include <string_view>

#include "logging/logging.h"
#include "logging/report.h"

namespace Unit_Status_Table {

// The four unit-status switches (all False by default).
struct Reported_Statuses {
  bool Uninstalled = false;
  bool Excluded = false;
  bool Analyzed = false;
  bool With_Analysis_Errors = false;
};

// Records the status of a unit: nothing unless one of the switches is on;
// otherwise the table is created on first use and a row "Analyzed",
// "Excluded", "Uninstalled" or "Analysis Error" with the unit name is added
// as the switches and the last recorded row say.
void Record(Logging::Unit_Status Status, std::string_view Unit_Name, const Reported_Statuses& Switches);

// The table (null until the first row-producing call created it).
Report::Table Status_Table();

// Start-up state: no table, last status ANALYZED_UNIT, no last name.
void Reset();

}  // namespace Unit_Status_Table
