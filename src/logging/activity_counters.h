// The count of units processed in a run and the names of the activities
// whose time a run measures.
#pragma once

#include <string>

namespace Activity_Counters {

enum class Activity { INITIALIZATION, OPEN_LIBRARIES, UNIT_PROCESSING, SORTING, WRITING_REPORT };

enum class Justification { LEFT, RIGHT, CENTERED };

// Adds one to the unit counter (0 at start-up).
void Count_Unit();
int Units_Counted();

// The activity's literal with each "_" turned into " " ("OPEN LIBRARIES").
std::string Activity_Name(Activity A);
// The same name padded with blanks to Width; a longer name is kept whole.
std::string Activity_Name(Activity A, int Width, Justification Mode);

// Start-up state: the counter back to 0.
void Reset();

}  // namespace Activity_Counters
