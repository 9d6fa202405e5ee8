// The run log: every message of the command is one line on standard output,
// made of an optional time prefix, an optional four-character kind prefix and
// the text. The module counts errors and warnings, brackets an operation with
// a header and a closing line, and formats failure reports.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "support/date_time.h"
#include "support/exception_utilities.h"

namespace Logging {

enum class Message_Kind { ERROR_MSG, WARNING_MSG, NOTE_MSG, POSITIVE_MSG, EXCEPTION_MSG, AUXILIARY_MSG };

enum class Unit_Status { ANALYZED_UNIT, EXCLUDED_UNIT, UNINSTALLED_UNIT, UNIT_WITH_ERRORS };

enum class Standard_Message { BAD_INITIALIZATION, RESOLUTION_NOT_SUCCESSFUL, SUBSYSTEM_SORT, STORAGE_LIMIT };

// Raised by Put_Error when its caller asks to end the run; the driver answers
// it with the closing line.
using Quit_Local = Exception_Utilities::Named<"LOGGING.QUIT_LOCAL">;

// Declared for the driver, which lets it pass to the main procedure; nothing
// in this module raises it.
using Error = Exception_Utilities::Named<"LOGGING.ERROR">;

// What a failure report needs to know about the element it concerns. The
// program model implements it for its elements; the log cannot name them.
class Failure_Site {
 public:
  virtual ~Failure_Site() = default;
  virtual bool Is_Nil() const = 0;
  // First line of the element's text.
  virtual int First_Line() const = 0;
  // Unique name of the element's enclosing compilation unit.
  virtual std::string Unit_Unique_Name() const = 0;
  // The text by which messages name the element's unit.
  virtual std::string Unit_Name_Image() const = 0;
  // Image of the current library status and diagnosis.
  virtual std::string Status_Image() const = 0;
};

// How the line prefixes are formed; fixed when the module starts.
struct Prefix_Settings {
  bool Time_Prefix_On = true;
  Date_Time::Date_Time_Contents Contents = Date_Time::Date_Time_Contents::TIME_ONLY;
  bool Kind_Prefixes_On = true;
  Date_Time::Date_Style Date = Date_Time::Date_Style::LOCALE;
  Date_Time::Time_Style Time = Date_Time::Time_Style::LOCALE;
};

// The settings that the values of ZUVE_PREFIX_LAYOUT, ZUVE_PREFIX_DATE_FORMAT
// and ZUVE_PREFIX_TIME_FORMAT select (empty text: variable unset).
Prefix_Settings Settings_From(std::string_view layout, std::string_view date_format,
                              std::string_view time_format);

// Start-up: empty counts and lists, prefix settings from the environment.
void Initialize();
void Finalize();

// Line output.
void Put_Message(std::string_view text, Message_Kind kind);
std::string Kind_Prefix(Message_Kind kind);
std::string Time_Prefix();
void Record_Message(std::string_view text, Message_Kind kind);

// Errors and warnings.
void Put_Error(std::string_view text, bool quit);
void Put_Warning(std::string_view text);
long Error_Count();
long Warning_Count();

// Operation bracket.
void Start_Operation(std::string_view operation, std::string_view parameters,
                     std::string_view version);
void End_Operation(std::string_view operation);
std::string Error_Count_Image();
std::string Warning_Count_Image();
void Put_Error_Summary();
void Put_Warning_Summary();

// Failure reports.
void Report_Asis_Failure(const Failure_Site& element, std::string_view message,
                         std::string_view advice);
void Report_Exception(std::string_view exception_text, std::string_view context,
                      std::string_view message);
void Report_Exception_At(std::string_view exception_text, std::string_view context,
                         std::string_view message, const Failure_Site& element);

// Unit status rows for the report of analysed units.
void Record_Unit_Status(Unit_Status status, std::string_view unit_name);
bool Unit_Status_Reported();

// Fixed messages.
void Put_Standard_Message(Standard_Message message);
void Report_Name_Not_Valid(std::string_view report_name);
void Put_Saved_Tables(std::string_view location);
void Put_Report_Full(std::string_view file);
// The two that end with the configuration-policy directory.
void Put_Problem_Loading(std::string_view file_name);
void Put_No_Value(std::string_view file_name);
void Put_Configuration_Policy(std::string_view directory);

// Test hooks: where lines go (standard output by default; null restores it)
// and the prefix settings. The time prefix reads Date_Time's clock, which
// tests can fix with Date_Time::Set_Clock.
void Set_Output(std::FILE* file);
void Set_Prefix_Settings(const Prefix_Settings& settings);

}  // namespace Logging
