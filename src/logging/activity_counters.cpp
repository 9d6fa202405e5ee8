/*
 * Keeps one process-wide count of units and turns activity values into report labels, either plain
 * or padded with blanks to a column width.
 */
#include "logging/activity_counters.h"

#include <climits>

#include "support/exception_utilities.h"

namespace Activity_Counters {

namespace {
int Units = 0;
}  // namespace

void Count_Unit() {
  // Tested before the increment because overflowing a signed int is undefined; after the throw the
  // count still stands at INT_MAX.
  if (Units == INT_MAX) throw Language_Exceptions::Constraint_Error("unit counter");
  ++Units;
}

int Units_Counted() { return Units; }

std::string Activity_Name(Activity A) {
  switch (A) {
    case Activity::INITIALIZATION: return "INITIALIZATION";
    case Activity::OPEN_LIBRARIES: return "OPEN LIBRARIES";
    case Activity::UNIT_PROCESSING: return "UNIT PROCESSING";
    case Activity::SORTING: return "SORTING";
    case Activity::WRITING_REPORT: return "WRITING REPORT";
  }
  return "";
}

std::string Activity_Name(Activity A, int Width, Justification Mode) {
  std::string name = Activity_Name(A);
  int spare = Width - static_cast<int>(name.size());
  if (spare <= 0) return name;
  switch (Mode) {
    case Justification::LEFT: return name + std::string(static_cast<std::size_t>(spare), ' ');
    case Justification::RIGHT: return std::string(static_cast<std::size_t>(spare), ' ') + name;
    case Justification::CENTERED:
      // An odd blank goes to the right: SORTING in a width of 10 has 3 spare, so one blank comes
      // before it and two after.
      return std::string(static_cast<std::size_t>(spare / 2), ' ') + name +
             std::string(static_cast<std::size_t>(spare - spare / 2), ' ');
  }
  return name;
}

void Reset() { Units = 0; }

}  // namespace Activity_Counters
