// The report engine: reports made of typed tables with linked cells and of
// separator paragraphs, their row ordering, saved tables (".ovrpt" files),
// output in plain text, hypertext text and four document formats, and the
// display operations that work on a report written as hypertext text.
//
// A report holds at most 1000 elements; a table 1 to 10 columns. Rows are
// held newest first while a table is built, until they are put in order.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "logging/log_settings.h"
#include "logging/report_sources.h"
#include "support/date_time.h"
#include "support/exception_utilities.h"

namespace Report {

enum class Report_Format {
  RTF, HTML, FRAMEMAKER_MIF, INTERLEAF, HYPERTEXT, HYPERTEXT_REFRESH, HYPERTEXT_PERMANENT,
  HYPERTEXT_PERMANENT_MARKED_ONLY, HYPERTEXT_PERMANENT_UNMARKED_ONLY,
  HYPERTEXT_PERMANENT_MARKED_ONLY_AS_ACCEPTABLE, FORMATTED_ASCII, COLUMN_DELIMITED_ASCII
};
enum class Element_Kind { A_TABLE, SEPARATOR_TEXT, EMPTY };
enum class Column_Alignment { LEFT, RIGHT, CENTERED };
enum class Value_Kind { STRING_VALUE, INTEGER_VALUE, REAL_VALUE };
enum class File_Version {
  VERSION1, VERSION2, VERSION3, VERSION4, VERSION5, VERSION6, VERSION7, VERSION8, VERSION9, VERSION10
};

std::string_view Image(Report_Format F);
std::string_view Image(Element_Kind K);
std::string_view Image(Column_Alignment A);
std::string_view Image(Value_Kind K);
std::string_view Image(File_Version V);

using Bad_File_Format = Exception_Utilities::Named<"REPORT.BAD_FILE_FORMAT">;
using Bad_File_Suffix = Exception_Utilities::Named<"REPORT.BAD_FILE_SUFFIX">;
using Bad_Format = Exception_Utilities::Named<"REPORT.BAD_FORMAT">;
using Report_Full = Exception_Utilities::Named<"REPORT.REPORT_FULL">;
using Table_Not_Found = Exception_Utilities::Named<"REPORT.TABLE_NOT_FOUND">;
using Write_Failure = Exception_Utilities::Named<"REPORT.WRITE_FAILURE">;
using Location_Not_Found = Exception_Utilities::Named<"REPORT.LOCATION_NOT_FOUND">;

constexpr int Max_Columns = 10;
constexpr int Max_Elements = 1000;
constexpr int Max_View_Codes = 32;

// The analysis switches that the engine reads, and the texts it takes from
// the configuration: the document templates' policy directory and the
// version texts of the report heading (empty: the configuration's).
struct Settings : Log_Settings::Report_Switches {
  std::string Version_Text;
  std::string Asis_Version_Text;
  std::string Policy_Directory;
};
// The values in force: the analysis switches as they stand (read through
// Log_Settings), unless a test has set its own values.
Settings Current_Settings();
// Test hooks: use S instead of the analysis switches; Clear_Settings returns
// to the switches.
void Set_Settings(const Settings& S);
void Clear_Settings();
// The configuration-policy directory and the version texts in force.
std::string Policy_Directory();
std::string Version_Text();
std::string Asis_Version_Text();

struct Cell {
  std::string Text;
  std::string Linkage;
};

struct Row {
  std::vector<Cell> Cells;  // Number_Of_Columns cells
  bool Marked = false;
};

template <typename T>
using Column_Array = std::array<T, Max_Columns + 1>;  // index 1..10

struct Table_Data {
  int Number_Of_Columns = 1;
  Column_Array<Value_Kind> Value_Kinds{};
  Column_Array<bool> Collapsed{};
  std::string Title;
  std::string Explanation;
  int Current_Cell = 1;
  int Next_Column = 1;
  std::deque<Row> Rows;  // the table's current order; newest first until ordered
  Column_Array<std::string> Headings;
  Column_Array<int> Widths{};
  Column_Array<int> Natural_Widths{};
  Column_Array<Column_Alignment> Alignments{};
  Column_Array<bool> Column_Has_Data{};
  bool Sorted = false;
  bool Elided = false;
  Column_Array<std::string> Column_Explanations;
};

// A table handle; a null handle is the null table.
using Table = std::shared_ptr<Table_Data>;

struct Element {
  Element_Kind Kind = Element_Kind::EMPTY;
  Table Table_Value;       // A_TABLE
  std::string Text;        // SEPARATOR_TEXT
  std::string Linkage;     // SEPARATOR_TEXT
  std::string Explanation; // SEPARATOR_TEXT
  int First_Line = 0;
  int Last_Line = 0;
  // The row shown on each output line after a table's underline in the last
  // hypertext writing (hidden rows take no line; a long row line takes
  // several).
  std::vector<int> Row_Lines;
};

struct Report_Type {
  std::vector<Element> Elements;  // Elements[0] is element 1; size() is Count
  Date_Time::Calendar_Time Create_Time{};
  bool Header_Added = false;
  bool Hide_Marked_Rows = false;
  bool Hide_Unmarked_Rows = false;
  File_Version Version = File_Version::VERSION7;
  std::string File_Name;  // the saved table it was read from, "" when built
  bool Loaded = false;    // read from a saved table: Loaded_Names is its coding
  int Loaded_View_Count = 0;
  int Loaded_File_Count = 0;
  std::vector<std::string> Loaded_Names;  // index n holds name n
};

// A new report: one EMPTY element, created now.
Report_Type New_Report();
int Count(const Report_Type& R);
Element& Element_At(Report_Type& R, int Index);  // 1-based
const Element& Element_At(const Report_Type& R, int Index);

struct Table_Position {
  int Table_Number = 0;
  int Row = 0;
  int Column = 0;
  friend bool operator==(const Table_Position&, const Table_Position&) = default;
};

// ---- Table building ----
Table Create_Table(int Number_Of_Columns, std::string_view Title, std::string_view Explanation);
Table Set_Title(Table T, std::string_view Title, std::string_view Explanation);
Table Add_Column(Table T, std::string_view Heading, Column_Alignment Alignment,
                 std::string_view Explanation, Value_Kind Kind);
Table Add_Cell(Table T, std::string_view Text, const Report_Sources::Source_Element* E,
               const Report_Sources::Element_List& Elements);
Table Add_Cell_With_Linkage(Table T, std::string_view Text, std::string_view Linkage);
Table Add_Unit_Cell(Table T, std::string_view Text, const Report_Sources::Source_Unit* Unit,
                    int Line, int Column, int Length);
Table Complete_Row(Table T);

// Accessors. Rows and columns count from 1 in the table's current order.
const std::string& Title(const Table& T);
const std::string& Column_Explanation(const Table& T, int Column);
Column_Alignment Alignment(const Table& T, int Column);
Value_Kind Kind(const Table& T, int Column);
int Number_Of_Rows(const Table& T);
const std::string& Cell_Text(const Table& T, int Row, int Column);
std::string Cell_Linkage(const Table& T, int Row, int Column);  // decoded

// ---- Row ordering ----
void Order_Last_Table(Report_Type& R);
void Sort_Table(Table T, int Column);
void Sort_Report_Table(Report_Type& R, Table_Position Position, const std::vector<int>& Keys);

// ---- Report building ----
void Add_Table(Report_Type& R, Table T);
void Add_Separator(Report_Type& R, std::string_view Text, std::string_view Linkage,
                   std::string_view Explanation);
void Add_Separator(Report_Type& R, std::string_view Text, const Report_Sources::Source_Element& E,
                   std::string_view Explanation);
void Add_Header(Report_Type& R, std::string_view Parameters, std::string_view Explanation);
bool Is_Empty_Or_Full(const Report_Type& R);

// ---- Report queries ----
Table Find_Table(const Report_Type& R, std::string_view Title);
void Mark_Accepted_Rows(Report_Type& R, const Report_Type& Accepted);
std::string Analyzed_Units(const Report_Type& R);
std::string Element_Image(const Report_Type& R, int Index);
std::string Table_Image(const Table& T);
void Release(Report_Type& R);

// Table cursor over a copy of a report.
struct Table_Cursor {
  Report_Type Copy;
  int Index = 1;  // 1-based element index; past the tables when Done
};
void First_Table(Table_Cursor& C, const Report_Type& R);
void Next_Table(Table_Cursor& C);
bool Done(const Table_Cursor& C);
Table Current_Table(const Table_Cursor& C);

// ---- Cell linkages and path coding ----
std::string Code_Path(std::string_view Path, std::string_view Modification_Time);
std::string Make_Linkage(std::string_view Unique_Name, std::string_view Modification_Time, int Line,
                         int Column, int Length);
std::string Linkage_Image(const Report_Sources::Source_Element& E);
// Decodes with the module's current coding.
std::string Decode_Linkage(std::string_view Linkage);
// Decodes with the coding of a report read from a saved table, else the module's.
std::string Decode_Linkage(const Report_Type& R, std::string_view Linkage);
// The module's coded names: index n holds name n (1..32 views, 33.. files).
int View_Code_Count();
int File_Code_Count();
std::string Coded_Name(int N);
// Forgets every code (start of a run; tests).
void Reset_Coding();

// ---- Saved tables ----
void Read_Saved_Table(Report_Type& R, std::string_view File_Name);

// ---- Output ----
inline constexpr std::string_view Use_Open_Name = "<USE OPEN NAME>";
void Write(Report_Type& R, std::string_view Name, Report_Format Format, char Delimiter);
int Current_Line();
// Fits a text to a column width and alignment ("abc|" for "abcdefg" in 4).
std::string Fit(std::string_view Text, int Width, Column_Alignment Alignment);

// ---- Hypertext display operations ----
struct Line_Range {
  int First = 0;
  int Last = 0;
};
struct Location {
  int Line = 0;
  int Column = 0;
};
Table_Position Position_Of(const Report_Type& R, int Line, int Column);
void Mark_Rows(Report_Type& R, Line_Range Lines);
void Unmark_Rows(Report_Type& R, Line_Range Lines);
void Hide_Marked_Rows(Report_Type& R);
void Show_Marked_Rows(Report_Type& R);
void Hide_Unmarked_Rows(Report_Type& R);
void Show_Unmarked_Rows(Report_Type& R);
void Collapse_Column(Report_Type& R, Table_Position Position);
void Expand_Column(Report_Type& R, Table_Position Position);
void Expand_All_Columns(Report_Type& R, Table_Position Position);
void Set_Column_Width(Report_Type& R, Table_Position Position, int Width);
void Widen_Column(Report_Type& R, Table_Position Position);
void Narrow_Column(Report_Type& R, Table_Position Position);
bool Is_Collapsed(const Report_Type& R, Table_Position Position);
int Column_Width(const Report_Type& R, Table_Position Position);
int Shown_Column_Count(const Report_Type& R, Table_Position Position);
void Elide_Table(Report_Type& R, Table_Position Position);
void Unelide_Table(Report_Type& R, Table_Position Position);
void Fit_Widths(Report_Type& R);
void Restore_Widths(Report_Type& R);
std::string Explanation_At(const Report_Type& R, int Line, int Column);
std::string Linkage_At(const Report_Type& R, int Line, int Column);
Location Locate(std::string_view Text, const Report_Type& R, int Line, int Column);

// The n-th table of the report (null when there is none).
Table Table_Number(const Report_Type& R, int N);

}  // namespace Report
