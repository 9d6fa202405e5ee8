/*
 * Answers the log's questions about its settings by reading the configuration at the moment of
 * each question. Log_Settings holds a pointer to the one source object between Connect and
 * Disconnect, and its calls arrive through the virtual methods of Log_Settings::Source. Nothing is
 * stored here, so the answers follow the configuration as it changes.
 */
#include "configuration/log_settings_source.h"

#include "configuration/analysis_switches.h"
#include "configuration/configuration.h"
#include "configuration/version.h"
#include "logging/log_settings.h"

namespace Log_Settings_Source {
namespace {

// Holds no data of its own; each method forwards to the module that owns the value. This keeps the
// log free of any dependence on the configuration headers.
class Configuration_Source final : public Log_Settings::Source {
 public:
  // Fills a fresh structure at each call. A new switch needs its line here as well as its field in
  // Log_Settings::Switches, or the log does not see the configured value.
  Log_Settings::Switches Switch_Values() const override {
    using namespace Analysis_Switches;
    Log_Settings::Switches s;
    s.Print_Error_Summaries = PRINT_ERROR_SUMMARIES;
    s.Print_Warning_Summaries = PRINT_WARNING_SUMMARIES;
    s.Report_Uninstalled_Units = REPORT_UNINSTALLED_UNITS;
    s.Report_Excluded_Units = REPORT_EXCLUDED_UNITS;
    s.Report_Analyzed_Units = REPORT_ANALYZED_UNITS;
    s.Report_Units_With_Analysis_Errors = REPORT_UNITS_WITH_ANALYSIS_ERRORS;
    s.Use_View_Relative_Output = USE_VIEW_RELATIVE_OUTPUT;
    s.Display_Unit_Names = DISPLAY_UNIT_NAMES;
    s.Unit_Name_Display_Option = UNIT_NAME_DISPLAY_OPTION;
    s.Include_Program_Unit_Container = INCLUDE_PROGRAM_UNIT_CONTAINER;
    s.Include_Line_Numbers = INCLUDE_LINE_NUMBERS;
    s.Include_Unit_Version = INCLUDE_UNIT_VERSION;
    s.Include_Unit_History = INCLUDE_UNIT_HISTORY;
    s.Add_Hypertable_Linkage = ADD_HYPERTABLE_LINKAGE;
    s.Add_Unit_Column_Linkage = ADD_UNIT_COLUMN_LINKAGE;
    s.Max_Column_Width = MAX_COLUMN_WIDTH;
    s.Max_Number_Of_Compilation_Units = MAX_NUMBER_OF_COMPILATION_UNITS;
    s.Auto_Elide_Empty_Tables = AUTO_ELIDE_EMPTY_TABLES;
    s.Sort_Case_Sensitive = SORT_CASE_SENSITIVE;
    s.Sort_Ascending = SORT_ASCENDING;
    s.Add_Performance_Summary = ADD_PERFORMANCE_SUMMARY;
    s.Display_Time_Stamp = DISPLAY_TIME_STAMP;
    s.Include_Table_Explanation_Text_In_Ascii_Output = INCLUDE_TABLE_EXPLANATION_TEXT_IN_ASCII_OUTPUT;
    s.Interleaf_File_Suffix = INTERLEAF_FILE_SUFFIX;
    return s;
  }
  std::string Analysis_Output_Directory() const override { return Analysis_Switches::Analysis_Output_Directory(); }
  // Resolved at the first question, which writes its warnings then.
  std::string Policy_Directory() const override { return Configuration::Configuration_Policy_Directory(false); }
  std::string Version_Text() const override { return Version::Version_Text; }
  std::string Asis_Version_Text() const override { return Version::Asis_Version(); }
};

// It has static storage because Set_Source receives its address, which must stay valid until
// Disconnect.
const Configuration_Source The_Source;

}  // namespace

void Connect() { Log_Settings::Set_Source(&The_Source); }
// The null pointer takes the object out of use, so no later question reaches the configuration
// through it.
void Disconnect() { Log_Settings::Set_Source(nullptr); }

}  // namespace Log_Settings_Source
