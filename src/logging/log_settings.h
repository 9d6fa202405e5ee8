// What the log, the unit-name images and the report engine read, when they
// write, of values that belong to the layers above them: analysis switches,
// the analysis output and configuration-policy directories and the version
// texts. The layer that holds those values hands in a source at start-up
// (Set_Source). The source is asked at each read, so a value changed after
// start-up shows in the next line written. Without a source every switch
// has its built-in value and every text is "".
#pragma once

#include <climits>
#include <string>

namespace Log_Settings {

// How a unit is named: its file's full or simple name or its Ada name, with
// or without its kind ("'Spec"/"'Body" or "'S"/"'B").
enum class Name_Display_Option {
  FULL_NAME,
  SIMPLE_NAME,
  SIMPLE_NAME_WITH_KIND_ATTRIBUTE,
  SIMPLE_NAME_WITH_ABBREVIATED_KIND_ATTRIBUTE,
  ADA_NAME,
  ADA_NAME_WITH_KIND_ATTRIBUTE,
  ADA_NAME_WITH_ABBREVIATED_KIND_ATTRIBUTE
};

// The switches the report engine reads (unit-name images read the line
// numbers and unit versions too), each with the built-in value of its
// analysis switch.
struct Report_Switches {
  bool Add_Hypertable_Linkage = true;
  bool Add_Unit_Column_Linkage = false;
  int Max_Column_Width = INT_MAX;
  int Max_Number_Of_Compilation_Units = 8000;
  bool Auto_Elide_Empty_Tables = false;
  bool Sort_Case_Sensitive = false;
  bool Sort_Ascending = true;
  bool Include_Line_Numbers = false;
  bool Include_Unit_Version = false;
  bool Add_Performance_Summary = false;
  bool Display_Time_Stamp = false;
  bool Include_Table_Explanation_Text_In_Ascii_Output = false;
  std::string Interleaf_File_Suffix = ".iaf";

  bool operator==(const Report_Switches&) const = default;
};

// The switches read here, each with the built-in value of its analysis
// switch.
struct Switches : Report_Switches {
  // The closing line of an operation and the unit-status reports.
  bool Print_Error_Summaries = false;
  bool Print_Warning_Summaries = false;
  bool Report_Uninstalled_Units = false;
  bool Report_Excluded_Units = false;
  bool Report_Analyzed_Units = false;
  bool Report_Units_With_Analysis_Errors = false;
  bool Use_View_Relative_Output = false;
  // Unit-name images.
  bool Display_Unit_Names = true;
  Name_Display_Option Unit_Name_Display_Option = Name_Display_Option::ADA_NAME_WITH_ABBREVIATED_KIND_ATTRIBUTE;
  bool Include_Program_Unit_Container = false;
  bool Include_Unit_History = false;

  bool operator==(const Switches&) const = default;
};

// Answers the reads from the values as they stand when asked.
class Source {
 public:
  virtual ~Source() = default;
  virtual Switches Switch_Values() const = 0;
  // The full name of the analysis output directory ("" while it is empty).
  virtual std::string Analysis_Output_Directory() const = 0;
  // The configuration-policy directory; asked only when a line names it.
  virtual std::string Policy_Directory() const = 0;
  // The product's version text and that of the ASIS implementation.
  virtual std::string Version_Text() const = 0;
  virtual std::string Asis_Version_Text() const = 0;
};

// Installs Reader (nullptr: none); the caller keeps it alive while it is
// installed.
void Set_Source(const Source* Reader);

// The values in force: the installed source's answers, or the built-in ones.
Switches Current_Switches();
std::string Analysis_Output_Directory();
std::string Policy_Directory();
std::string Version_Text();
std::string Asis_Version_Text();

}  // namespace Log_Settings
