/*
 * Gathers unit statuses as rows of one report table, held in a state that lasts until Reset.
 * Record creates the table when first needed, chooses the row text from the status and the
 * switches, and uses the last row added to avoid repeating a unit that was just listed with an
 * error.
 */
#include "logging/unit_status_table.h"

#include <string>

namespace Unit_Status_Table {

namespace {

// The last status and name describe the last row added, not the last call: a status whose switch
// is off leaves them as they were.
struct State {
  Report::Table Table;
  bool Created = false;
  Logging::Unit_Status Last_Status = Logging::Unit_Status::ANALYZED_UNIT;
  std::string Last_Name;
};
State Current;

void Create() {
  using Report::Column_Alignment;
  using Report::Value_Kind;
  // Each Report call returns the table to go on with, so its result must be assigned back.
  Current.Table = Report::Create_Table(2, "Analyzed Unit Status",
                                       "Lists the status of all units analyzed for this report");
  Current.Table = Report::Add_Column(Current.Table, "Status", Column_Alignment::LEFT,
                                     "Status of the unit analyzed", Value_Kind::STRING_VALUE);
  Current.Table = Report::Add_Column(Current.Table, "Unit Name", Column_Alignment::LEFT,
                                     "Name of the analyzed unit", Value_Kind::STRING_VALUE);
  Current.Created = true;
}

void Add_Row(std::string_view Status_Text, Logging::Unit_Status Status, std::string_view Unit_Name) {
  const Report_Sources::Element_List no_elements;
  // Cells follow the order of the columns set up in Create: first the status, then the name.
  Current.Table = Report::Add_Cell(Current.Table, Status_Text, nullptr, no_elements);
  Current.Table = Report::Add_Cell(Current.Table, Unit_Name, nullptr, no_elements);
  Current.Last_Status = Status;
  Current.Last_Name = Unit_Name;
}

// Looks at the last row only. An error for P, a row for Q and another error for P therefore give
// three rows, while two errors for P in a row give one.
bool Repeats_Error_Row(std::string_view Unit_Name) {
  return Current.Last_Status == Logging::Unit_Status::UNIT_WITH_ERRORS && Current.Last_Name == Unit_Name;
}

}  // namespace

void Record(Logging::Unit_Status Status, std::string_view Unit_Name, const Reported_Statuses& Switches) {
  if (!(Switches.Uninstalled || Switches.Excluded || Switches.Analyzed || Switches.With_Analysis_Errors)) {
    return;
  }
  if (!Current.Created) Create();
  switch (Status) {
    case Logging::Unit_Status::UNIT_WITH_ERRORS:
      if (Repeats_Error_Row(Unit_Name)) return;
      if (Switches.With_Analysis_Errors) Add_Row("Analysis Error", Status, Unit_Name);
      break;
    case Logging::Unit_Status::UNINSTALLED_UNIT:
      if (Switches.Uninstalled) Add_Row("Uninstalled", Status, Unit_Name);
      break;
    case Logging::Unit_Status::EXCLUDED_UNIT:
      if (Switches.Excluded) Add_Row("Excluded", Status, Unit_Name);
      break;
    case Logging::Unit_Status::ANALYZED_UNIT:
      // A unit just listed with an error gets no further "Analyzed" row.
      if (Switches.Analyzed && !Repeats_Error_Row(Unit_Name)) Add_Row("Analyzed", Status, Unit_Name);
      break;
  }
}

Report::Table Status_Table() { return Current.Table; }

void Reset() { Current = State(); }

}  // namespace Unit_Status_Table
