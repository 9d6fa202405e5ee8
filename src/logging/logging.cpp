/*
 * Writes prefixed lines to the log stream and keeps the count and texts of the errors and warnings
 * among them. Put_Message is the hub: it builds the prefixes, writes and flushes the line, then
 * passes the bare text to Record_Message, and the other reporting functions reach the log through
 * it. One State object holds settings, counts, lists and stream. Initialize clears the counts and
 * reads the prefix settings from the environment, and End_Operation closes a run with the counts
 * or with summaries.
 */
#include "logging/logging.h"

#include <array>
#include <chrono>
#include <vector>

#include "logging/log_settings.h"
#include "logging/unit_status_table.h"
#include "support/string_utilities.h"
#include "support/unix_support.h"

namespace Logging {
namespace {

// Kind_Prefix indexes this by the value of Message_Kind, so the order must follow that enumeration
// and a new kind needs an entry.
constexpr std::array<std::string_view, 6> kKindPrefixes = {"*** ", "!!! ", "--- ",
                                                           "+++ ", "%%% ", "::: "};

constexpr std::string_view kStorageLimit =
    "Storage limit reached. Attempting to display information collected to this point";
constexpr std::string_view kSubsystemSort =
    "Report cannot be sorted by subsystem if analysis_switches are not set to display subsystem "
    "names";
constexpr std::string_view kResolutionNotSuccessful = "Resolution not successful, check log";
constexpr std::string_view kBadInitialization = "Initialization not successful, check log";

struct State {
  Prefix_Settings Settings;
  long Errors = 0;
  long Warnings = 0;
  std::vector<std::string> Error_List;
  std::vector<std::string> Warning_List;
  // Null stands for standard output.
  std::FILE* Output = nullptr;
};

// The state is built on first use, so a message logged during static initialisation of another
// file still finds it ready.
State& Log() {
  static State state;
  return state;
}

// The style whose literal name the text is, read as an enumeration image:
// blanks around it and letter case ignored. False when it names none.
template <typename Style>
bool Style_Value(std::string_view text, int literal_count, Style& style) {
  const std::string name = String_Utilities::Trim(text, ' ');
  // Takes the literals to be numbered from 0 without gaps. style is written only on a match, so
  // the caller's default survives an unknown name.
  for (int position = 0; position < literal_count; ++position) {
    const auto literal = static_cast<Style>(position);
    if (String_Utilities::Equal(name, Date_Time::Image(literal), true)) {
      style = literal;
      return true;
    }
  }
  return false;
}

bool Contains_Ignoring_Case(std::string_view text, std::string_view word) {
  // The word goes first and the text second; a result of 0 is taken as no match.
  return String_Utilities::Index(word, text, true) != 0;
}

// plural brings its own leading blank, so 3 with " errors" gives "3 errors"; none and one are used
// as they stand.
std::string Count_Image(long count, std::string_view none, std::string_view one,
                        std::string_view plural) {
  if (count == 0) return std::string(none);
  if (count == 1) return std::string(one);
  return std::to_string(count) + std::string(plural);
}

// count must not exceed the number of texts. Record_Message raises both together, but Finalize
// empties the lists and leaves the counts, so summaries belong before Finalize.
void Put_Summary(long count, const std::vector<std::string>& texts, std::string_view title,
                 std::string_view singular, std::string_view plural, Message_Kind kind) {
  if (count == 0) {
    Put_Message(std::string(title) + ": No " + std::string(plural) + " in log",
                Message_Kind::NOTE_MSG);
    return;
  }
  if (count == 1) {
    Put_Message(std::string(title) + ": 1 " + std::string(singular) + " in log",
                Message_Kind::NOTE_MSG);
  } else {
    Put_Message(std::string(title) + ": " + std::to_string(count) + " " + std::string(plural) +
                    " in log",
                Message_Kind::NOTE_MSG);
  }
  // Repeating the texts records them again; the count taken above bounds
  // the repetition to the texts logged before the summary began.
  const std::vector<std::string> logged(texts.begin(), texts.begin() + count);
  // Works on a copy because Put_Message appends to the very list that texts refers to, which could
  // move its elements during the loop. After a summary of 2 errors the error count stands at 4.
  for (const std::string& text : logged) Put_Message(text, kind);
}

}  // namespace

Prefix_Settings Settings_From(std::string_view layout, std::string_view date_format,
                              std::string_view time_format) {
  Prefix_Settings settings;
  if (!layout.empty()) {
    // The words may stand anywhere in the layout: "date,symbols" selects the date alone and turns
    // kind prefixes on, while "none" turns both prefixes off. An empty layout leaves the defaults.
    const bool date = Contains_Ignoring_Case(layout, "date");
    const bool time = Contains_Ignoring_Case(layout, "time");
    if (date && time) {
      settings.Contents = Date_Time::Date_Time_Contents::BOTH;
    } else if (date) {
      settings.Contents = Date_Time::Date_Time_Contents::DATE_ONLY;
    } else if (time) {
      settings.Contents = Date_Time::Date_Time_Contents::TIME_ONLY;
    } else {
      settings.Time_Prefix_On = false;
    }
    settings.Kind_Prefixes_On = Contains_Ignoring_Case(layout, "symbols");
  }
  // An unknown style name leaves the built-in style.
  if (!date_format.empty()) Style_Value(date_format, 9, settings.Date);
  // The 6 here and the 9 above bound the search in Style_Value, so a style added beyond them would
  // not be found until they are raised.
  if (!time_format.empty()) Style_Value(time_format, 6, settings.Time);
  return settings;
}

// Leaves the stream chosen by Set_Output in place, but replaces settings made through
// Set_Prefix_Settings.
void Initialize() {
  State& log = Log();
  log.Errors = 0;
  log.Warnings = 0;
  log.Error_List.clear();
  log.Warning_List.clear();
  log.Settings = Settings_From(Unix_Support::Environment_Value("ZUVE_PREFIX_LAYOUT"),
                               Unix_Support::Environment_Value("ZUVE_PREFIX_DATE_FORMAT"),
                               Unix_Support::Environment_Value("ZUVE_PREFIX_TIME_FORMAT"));
}

// Error_Count and Warning_Count keep their values after this; only the stored texts go.
void Finalize() {
  State& log = Log();
  log.Error_List.clear();
  log.Warning_List.clear();
}

void Put_Message(std::string_view text, Message_Kind kind) {
  State& log = Log();
  std::string line = Time_Prefix();
  line += Kind_Prefix(kind);
  line += text;
  line += '\n';
  // Each line goes out whole and at once: the commands that the run starts
  // write to the same stream, and nothing of ours may be left in a buffer
  // when they do.
  std::FILE* out = log.Output != nullptr ? log.Output : stdout;
  std::fwrite(line.data(), 1, line.size(), out);
  std::fflush(out);
  // The text is recorded without its prefixes, so a summary that repeats it puts one fresh prefix
  // in front, not two.
  Record_Message(text, kind);
}

std::string Kind_Prefix(Message_Kind kind) {
  if (!Log().Settings.Kind_Prefixes_On) return {};
  return std::string(kKindPrefixes[static_cast<std::size_t>(kind)]);
}

std::string Time_Prefix() {
  const State& log = Log();
  if (!log.Settings.Time_Prefix_On) return {};
  // A run writes many lines a second: the image of the current second is
  // made once (its local time asks the time zone each time).
  struct Last_Prefix {
    std::chrono::sys_seconds Second{};
    Date_Time::Date_Style Date{};
    Date_Time::Time_Style Time{};
    Date_Time::Date_Time_Contents Contents{};
    std::string Image;
    bool Made = false;
  };
  static Last_Prefix last;
  // Cut to whole seconds so that calls at 5.2 and 5.9 seconds share one image.
  const auto now = std::chrono::floor<std::chrono::seconds>(Date_Time::Clock());
  // A change of settings also makes a new image, even within the same second. Made covers the
  // first call, when the zeroed fields could happen to equal the real settings.
  if (!last.Made || last.Second != now || last.Date != log.Settings.Date || last.Time != log.Settings.Time ||
      last.Contents != log.Settings.Contents) {
    last = Last_Prefix{now, log.Settings.Date, log.Settings.Time, log.Settings.Contents,
                       Date_Time::Image(Date_Time::Split(now), log.Settings.Date, log.Settings.Time,
                                        log.Settings.Contents) +
                           " ",
                       true};
  }
  return last.Image;
}

// Counts and stores without writing a line. Each count must grow together with its list, since
// Put_Summary uses the count as an offset into the list.
void Record_Message(std::string_view text, Message_Kind kind) {
  State& log = Log();
  switch (kind) {
    case Message_Kind::ERROR_MSG:
    case Message_Kind::EXCEPTION_MSG:
      ++log.Errors;
      log.Error_List.emplace_back(text);
      break;
    case Message_Kind::WARNING_MSG:
      ++log.Warnings;
      log.Warning_List.emplace_back(text);
      break;
    case Message_Kind::NOTE_MSG:
    case Message_Kind::POSITIVE_MSG:
    case Message_Kind::AUXILIARY_MSG:
      break;
  }
}

void Put_Error(std::string_view text, bool quit) {
  Put_Message(text, Message_Kind::ERROR_MSG);
  // The message has been written, flushed and counted by the time this throws, so whoever catches
  // Quit_Local need not log it again.
  if (quit) throw Quit_Local();
}

void Put_Warning(std::string_view text) { Put_Message(text, Message_Kind::WARNING_MSG); }

long Error_Count() { return Log().Errors; }
long Warning_Count() { return Log().Warnings; }

// Operation "Check" with parameters "A" and version "2" gives "[Version 2, Check (A);]".
void Start_Operation(std::string_view operation, std::string_view parameters,
                     std::string_view version) {
  std::string line = "[Version ";
  line += version;
  line += ", ";
  line += operation;
  line += " (";
  line += parameters;
  line += ");]";
  Put_Message(line, Message_Kind::AUXILIARY_MSG);
}

void End_Operation(std::string_view operation) {
  // One read of the switches serves the whole function, so the closing line agrees with the
  // summaries that were printed.
  const Log_Settings::Switches switches = Log_Settings::Current_Switches();
  const bool error_summary = switches.Print_Error_Summaries;
  const bool warning_summary = switches.Print_Warning_Summaries;
  if (error_summary) Put_Error_Summary();
  if (warning_summary) Put_Warning_Summary();
  std::string line = "[end of ";
  line += operation;
  // After a summary the counts include the repeated texts, so 2 errors would read as 4; the
  // closing line then leaves the counts out.
  if (error_summary || warning_summary) {
    line += " operation]";
  } else {
    line += " operation -- " + Error_Count_Image() + " " + Warning_Count_Image() + " detected]";
  }
  Put_Message(line, Message_Kind::AUXILIARY_MSG);
}

std::string Error_Count_Image() {
  return Count_Image(Log().Errors, "No errors", "1 error", " errors");
}

std::string Warning_Count_Image() {
  return Count_Image(Log().Warnings, "No warnings", "1 warning", " warnings");
}

void Put_Error_Summary() {
  const State& log = Log();
  Put_Summary(log.Errors, log.Error_List, "Error Summary", "error", "errors",
              Message_Kind::ERROR_MSG);
}

void Put_Warning_Summary() {
  const State& log = Log();
  Put_Summary(log.Warnings, log.Warning_List, "Warning Summary", "warning", "warnings",
              Message_Kind::WARNING_MSG);
}

// A nil element has no line or unit to name, so only its status and the advice follow the message
// and no unit is recorded. Otherwise the line and unit come before the diagnosis.
void Report_Asis_Failure(const Failure_Site& element, std::string_view message,
                         std::string_view advice) {
  std::string text(message);
  if (element.Is_Nil()) {
    text += " Diagnosis: " + element.Status_Image();
    text += advice;
    Put_Error(text, false);
    return;
  }
  text += " on line " + std::to_string(element.First_Line());
  text += " of Unit " + element.Unit_Unique_Name();
  text += " Diagnosis: " + element.Status_Image();
  text += advice;
  Put_Error(text, false);
  // Reached because Put_Error is called with quit false; with true it would throw and the unit
  // would go unrecorded.
  Record_Unit_Status(Unit_Status::UNIT_WITH_ERRORS, element.Unit_Name_Image());
}

void Report_Exception(std::string_view exception_text, std::string_view context,
                      std::string_view message) {
  // The context is joined without a separator, so it must bring its own trailing blank.
  std::string text(context);
  text += "EXCEPTION: ";
  text += exception_text;
  text += " raised ";
  text += message;
  Put_Message(text, Message_Kind::ERROR_MSG);
}

void Report_Exception_At(std::string_view exception_text, std::string_view context,
                         std::string_view message, const Failure_Site& element) {
  std::string text(context);
  text += "EXCEPTION: ";
  text += exception_text;
  text += " raised ";
  text += message;
  // Report_Asis_Failure adds the place and diagnosis and marks the unit, so this text ends with
  // the message and the advice is empty.
  Report_Asis_Failure(element, text, "");
}

void Record_Unit_Status(Unit_Status status, std::string_view unit_name) {
  // The rows go to the report table of analysed units, kept only when one of
  // the unit-status reports is asked for.
  const Log_Settings::Switches switches = Log_Settings::Current_Switches();
  // The flags are matched by position. All four are bool, so swapping two would still compile and
  // would select the wrong reports.
  Unit_Status_Table::Record(status, unit_name,
                            {switches.Report_Uninstalled_Units, switches.Report_Excluded_Units,
                             switches.Report_Analyzed_Units, switches.Report_Units_With_Analysis_Errors});
}

// Tests the same four switches that Record_Unit_Status passes on; a further status report has to
// be added in both places.
bool Unit_Status_Reported() {
  const Log_Settings::Switches switches = Log_Settings::Current_Switches();
  return switches.Report_Uninstalled_Units || switches.Report_Excluded_Units || switches.Report_Analyzed_Units ||
         switches.Report_Units_With_Analysis_Errors;
}

// SUBSYSTEM_SORT and RESOLUTION_NOT_SUCCESSFUL throw Quit_Local once logged, while the other two
// return to the caller. All four count as errors.
void Put_Standard_Message(Standard_Message message) {
  switch (message) {
    case Standard_Message::STORAGE_LIMIT:
      Put_Message(kStorageLimit, Message_Kind::ERROR_MSG);
      break;
    case Standard_Message::SUBSYSTEM_SORT:
      Put_Error(kSubsystemSort, true);
      break;
    case Standard_Message::RESOLUTION_NOT_SUCCESSFUL:
      Put_Error(kResolutionNotSuccessful, true);
      break;
    case Standard_Message::BAD_INITIALIZATION:
      Put_Message(kBadInitialization, Message_Kind::ERROR_MSG);
      break;
  }
}

// Does not return normally: the closing Put_Error throws Quit_Local after logging.
void Report_Name_Not_Valid(std::string_view report_name) {
  std::string text = "Report name " + std::string(report_name) + " is not valid.";
  if (Log_Settings::Current_Switches().Use_View_Relative_Output) {
    text += " Your view_relative_output is set to true. The analsis output directory: \"" +
            Log_Settings::Analysis_Output_Directory() +
            "\" must be a valid subirectory of the view under analysis.";
  } else {
    text += " Parent directory does not exist.";
  }
  Put_Error(text, true);
}

void Put_Saved_Tables(std::string_view location) {
  Put_Message("Saved tables in " + std::string(location), Message_Kind::POSITIVE_MSG);
}

// Only logs and counts an error; ending the traversal and writing the entries is left to the
// caller. The 1000 is fixed text, not read from a setting.
void Put_Report_Full(std::string_view file) {
  Put_Message(
      "The output report is full. The maximum number of table entries (1000) has been reached. "
      "Unit Traversal is Terminated. Existing report entries will be written to " +
          std::string(file),
      Message_Kind::ERROR_MSG);
}

void Put_Problem_Loading(std::string_view file_name) {
  // Without an installed settings source the directory is empty and the line ends after
  // "Configuration ".
  Put_Message("Problem Loading " + std::string(file_name) + " file. Check Configuration " +
                  Log_Settings::Policy_Directory(),
              Message_Kind::ERROR_MSG);
}

void Put_No_Value(std::string_view file_name) {
  Put_Message(std::string(file_name) + " file has no value. Check Configuration " +
                  Log_Settings::Policy_Directory(),
              Message_Kind::ERROR_MSG);
}

void Put_Configuration_Policy(std::string_view directory) {
  Put_Message("Using Orvane Configuration Policy: " + std::string(directory),
              Message_Kind::NOTE_MSG);
}

// The stream is not closed here, so the caller must keep it open until another is set; null goes
// back to standard output.
void Set_Output(std::FILE* file) { Log().Output = file; }

// Takes effect with the next line, since Time_Prefix compares these settings with those of its
// kept image.
void Set_Prefix_Settings(const Prefix_Settings& settings) { Log().Settings = settings; }

}  // namespace Logging
