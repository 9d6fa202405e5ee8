// Report tables: the in-memory model, building and queries.
#include "logging/report.h"

#include <optional>

#include "logging/activity_timing.h"
#include "logging/log_settings.h"
#include "logging/logging.h"
#include "logging/report_internal.h"
#include "support/ada_attributes.h"
#include "support/string_utilities.h"

namespace Report {

namespace {

// While this holds a value it replaces the configured switches as a whole, but the three text
// settings only where its own text is not empty.
std::optional<Settings> Override;

using Constraint_Error = Language_Exceptions::Constraint_Error;

constexpr std::string_view kRowNotComplete = "Row not complete, adding filler";
constexpr std::string_view kFiller = "!!Filler!!";

// A text cut to the longest kept length: its first Max characters and "|".
std::string Cut(std::string_view Text) {
  // The bar comes on top of the limit: with a limit of 10, a text of 12 characters becomes 11,
  // while one of exactly 10 is unchanged.
  int max = Current_Settings().Max_Column_Width;
  if (static_cast<long long>(Text.size()) > max) {
    return std::string(Text.substr(0, static_cast<std::size_t>(max))) + "|";
  }
  return std::string(Text);
}

// Columns count from 1. The column arrays of the table are indexed that way directly, while the
// cells of a row are stored from 0, hence the "- 1" wherever a cell is fetched.
void Check_Column(const Table_Data& T, int Column) {
  if (Column < 1 || Column > T.Number_Of_Columns) throw Constraint_Error("column out of range");
}

// Appends an element; a full report is a range error.
void Append_Element(Report_Type& R, Element E) {
  // An EMPTY element at the end is a placeholder and is overwritten, not followed, so the first
  // real element takes index 1.
  if (R.Elements.empty() || R.Elements.back().Kind == Element_Kind::EMPTY) {
    if (R.Elements.empty()) R.Elements.emplace_back();
    R.Elements.back() = std::move(E);
    return;
  }
  if (static_cast<int>(R.Elements.size()) >= Max_Elements) {
    throw Constraint_Error("report element index out of range");
  }
  R.Elements.push_back(std::move(E));
}

// An odd blank goes to the right: 75 characters in width 80 get 2 blanks before and 3 after. Text
// that is too wide is returned uncut.
std::string Center(std::string_view Text, int Width) {
  int spare = Width - static_cast<int>(Text.size());
  if (spare <= 0) return std::string(Text);
  return std::string(static_cast<std::size_t>(spare / 2), ' ') + std::string(Text) +
         std::string(static_cast<std::size_t>(spare - spare / 2), ' ');
}

}  // namespace

Settings Current_Settings() {
  if (Override) return *Override;
  Settings s;
  // Assigns only the switches part of the settings; the remaining fields keep their defaults. The
  // three text functions below fetch their configured values from Log_Settings themselves.
  static_cast<Log_Settings::Report_Switches&>(s) = Log_Settings::Current_Switches();
  return s;
}

void Set_Settings(const Settings& S) { Override = S; }
void Clear_Settings() { Override.reset(); }

std::string Policy_Directory() {
  // An override that leaves this text empty does not hide the configured value; the two version
  // texts follow the same rule.
  if (Override && !Override->Policy_Directory.empty()) return Override->Policy_Directory;
  return Log_Settings::Policy_Directory();
}

std::string Version_Text() {
  if (Override && !Override->Version_Text.empty()) return Override->Version_Text;
  return Log_Settings::Version_Text();
}

std::string Asis_Version_Text() {
  if (Override && !Override->Asis_Version_Text.empty()) return Override->Asis_Version_Text;
  return Log_Settings::Asis_Version_Text();
}

// The enumerator's value indexes the list, so the names must stay in the order of the enumeration.
// The Image functions that follow depend on this too.
std::string_view Image(Report_Format F) {
  static constexpr std::string_view names[] = {
      "RTF", "HTML", "FRAMEMAKER_MIF", "INTERLEAF", "HYPERTEXT", "HYPERTEXT_REFRESH",
      "HYPERTEXT_PERMANENT", "HYPERTEXT_PERMANENT_MARKED_ONLY", "HYPERTEXT_PERMANENT_UNMARKED_ONLY",
      "HYPERTEXT_PERMANENT_MARKED_ONLY_AS_ACCEPTABLE", "FORMATTED_ASCII", "COLUMN_DELIMITED_ASCII"};
  return names[static_cast<int>(F)];
}
std::string_view Image(Element_Kind K) {
  static constexpr std::string_view names[] = {"A_TABLE", "SEPARATOR_TEXT", "EMPTY"};
  return names[static_cast<int>(K)];
}
std::string_view Image(Column_Alignment A) {
  static constexpr std::string_view names[] = {"LEFT", "RIGHT", "CENTERED"};
  return names[static_cast<int>(A)];
}
std::string_view Image(Value_Kind K) {
  static constexpr std::string_view names[] = {"STRING_VALUE", "INTEGER_VALUE", "REAL_VALUE"};
  return names[static_cast<int>(K)];
}
std::string_view Image(File_Version V) {
  static constexpr std::string_view names[] = {"VERSION1", "VERSION2", "VERSION3", "VERSION4",
                                               "VERSION5", "VERSION6", "VERSION7", "VERSION8",
                                               "VERSION9", "VERSION10"};
  return names[static_cast<int>(V)];
}

// The report starts with one default element, so Count is already 1 before anything is added.
Report_Type New_Report() {
  Report_Type r;
  r.Elements.emplace_back();
  r.Create_Time = Date_Time::Clock();
  return r;
}

int Count(const Report_Type& R) { return static_cast<int>(R.Elements.size()); }

// Indexes run from 1 to Count. The reference points into the report's own storage, so adding
// elements can invalidate it.
Element& Element_At(Report_Type& R, int Index) {
  if (Index < 1 || Index > Count(R)) throw Constraint_Error("element index out of range");
  return R.Elements[static_cast<std::size_t>(Index - 1)];
}
const Element& Element_At(const Report_Type& R, int Index) {
  if (Index < 1 || Index > Count(R)) throw Constraint_Error("element index out of range");
  return R.Elements[static_cast<std::size_t>(Index - 1)];
}

// ---- Table building ----

Table Create_Table(int Number_Of_Columns, std::string_view Title, std::string_view Explanation) {
  if (Number_Of_Columns < 1 || Number_Of_Columns > Max_Columns) {
    throw Constraint_Error("number of columns out of range");
  }
  auto t = std::make_shared<Table_Data>();
  t->Number_Of_Columns = Number_Of_Columns;
  t->Title = Title;
  t->Explanation = Explanation;
  // Current_Cell equal to the column count means that no row is in progress. Starting in that
  // state makes the first cell open the first row.
  t->Current_Cell = Number_Of_Columns;
  t->Next_Column = 1;
  return t;
}

// Changes the shared table in place and returns the same one, so other holders see the new title.
// An empty explanation keeps the old one.
Table Set_Title(Table T, std::string_view Title, std::string_view Explanation) {
  T->Title = Title;
  if (!Explanation.empty()) T->Explanation = Explanation;
  return T;
}

Table Add_Column(Table T, std::string_view Heading, Column_Alignment Alignment,
                 std::string_view Explanation, Value_Kind Kind) {
  const Settings Current = Current_Settings();
  std::string heading(Heading);
  // A leading ">" in a heading belongs to the hypertable linkage. With that switched off, every
  // leading ">" is removed, and a heading of nothing else becomes empty.
  if (!Current.Add_Hypertable_Linkage) {
    std::size_t first = heading.find_first_not_of('>');
    heading = first == std::string::npos ? std::string() : heading.substr(first);
  } else if (!Current.Add_Unit_Column_Linkage) {
    if (String_Utilities::Equal(heading, ">Unit", true)) heading = "Unit";
  }
  int c = T->Next_Column;
  // Checked before anything is stored, so a call that fails here leaves the table as it was.
  Check_Column(*T, c);
  T->Value_Kinds[c] = Kind;
  T->Alignments[c] = Alignment;
  int length = static_cast<int>(heading.size());
  if (length > Current.Max_Column_Width) {
    heading = heading.substr(0, static_cast<std::size_t>(Current.Max_Column_Width)) + "|";
    length = Current.Max_Column_Width;
  }
  T->Headings[c] = heading;
  T->Column_Explanations[c] = Explanation;
  // Widths only grow: the heading sets a first width and Add_Text_Cell widens it for longer cells.
  if (T->Widths[c] < length) {
    T->Widths[c] = length;
    T->Natural_Widths[c] = length;
  }
  if (T->Next_Column < Max_Columns) ++T->Next_Column;
  return T;
}

namespace Internal {

// Fills the next cell from left to right and opens a new row when the last one is complete. With 3
// columns, the first, fourth and seventh calls each start a row. The table's columns must be
// defined by count beforehand, since each row is sized from it.
void Add_Text_Cell(Table& T, std::string_view Text, std::string_view Linkage) {
  std::string text = Cut(Text);
  if (T->Current_Cell == T->Number_Of_Columns) {
    Row row;
    row.Cells.resize(static_cast<std::size_t>(T->Number_Of_Columns));
    // New rows go to the front, so row 1 is the latest one and the row being filled is always
    // Rows.front().
    T->Rows.push_front(std::move(row));
    T->Current_Cell = 1;
  } else {
    ++T->Current_Cell;
  }
  int c = T->Current_Cell;
  // Measured before line breaks are replaced, so a line feed counts as one character here although
  // it is stored as the four of "<lf>". Cutting first also means that a marker is never split.
  int length = static_cast<int>(text.size());
  if (T->Widths[c] < length) {
    T->Widths[c] = length;
    T->Natural_Widths[c] = length;
  }
  // One non-empty cell is enough to mark the column; Data_Column_Number skips columns that never
  // got one.
  if (!text.empty()) T->Column_Has_Data[c] = true;
  std::string stored;
  stored.reserve(text.size());
  for (char ch : text) {
    if (ch == '\n') {
      stored += "<lf>";
    } else if (ch == '\r') {
      stored += "<cr>";
    } else {
      stored += ch;
    }
  }
  Cell& cell = T->Rows.front().Cells[static_cast<std::size_t>(c - 1)];
  cell.Text = std::move(stored);
  cell.Linkage = Linkage;
}

bool Is_Unit_Heading(std::string_view Heading) { return Heading == "Unit" || Heading == ">Unit"; }

// Maps a position among the columns with data to the real column. If only columns 1 and 3 have
// data, K = 2 gives 3 and K = 3 gives 0, for none.
int Data_Column_Number(const Table_Data& T, int K) {
  int seen = 0;
  for (int c = 1; c <= T.Number_Of_Columns; ++c) {
    // The count advances only for a column with data, because the left operand is tested first.
    if (T.Column_Has_Data[c] && ++seen == K) return c;
  }
  return 0;
}

// Joins the cell texts of a row so that Mark_Accepted_Rows can compare rows across reports.
std::string Row_Key(const Table_Data& T, const Row& R) {
  std::string key;
  for (int c = 1; c <= T.Number_Of_Columns; ++c) {
    const std::string& text = R.Cells[static_cast<std::size_t>(c - 1)].Text;
    std::size_t open = text.find('(');
    // A unit cell counts only up to its opening parenthesis, so "Pack (12)" and "Pack (40)" give
    // the same key. Both parentheses must be present, or the whole text is used.
    if (Is_Unit_Heading(T.Headings[c]) && open != std::string::npos &&
        text.find(')') != std::string::npos) {
      key += text.substr(0, open);
    } else {
      key += text;
    }
  }
  return key;
}

// Turns the N-th table into its element index, passing over separators. With a separator, a table,
// a separator and a table, table 2 is element 4; 0 means no such table.
int Table_Element_Index(const Report_Type& R, int Table_Number) {
  if (Table_Number < 1) return 0;
  int seen = 0;
  for (int i = 1; i <= Count(R); ++i) {
    if (Element_At(R, i).Kind == Element_Kind::A_TABLE && ++seen == Table_Number) return i;
  }
  return 0;
}

}  // namespace Internal

Table Complete_Row(Table T) {
  if (T->Current_Cell != T->Number_Of_Columns) {
    // Reached only with a row partly filled. A 4-column row with 2 cells gets this message once
    // and then 2 fillers; a table without rows is left alone.
    Logging::Put_Message(kRowNotComplete, Logging::Message_Kind::ERROR_MSG);
    while (T->Current_Cell != T->Number_Of_Columns) Internal::Add_Text_Cell(T, kFiller, "");
  }
  return T;
}

// ---- Accessors ----

const std::string& Title(const Table& T) { return T->Title; }
const std::string& Column_Explanation(const Table& T, int Column) {
  Check_Column(*T, Column);
  return T->Column_Explanations[Column];
}
Column_Alignment Alignment(const Table& T, int Column) {
  Check_Column(*T, Column);
  return T->Alignments[Column];
}
Value_Kind Kind(const Table& T, int Column) {
  Check_Column(*T, Column);
  return T->Value_Kinds[Column];
}
int Number_Of_Rows(const Table& T) { return static_cast<int>(T->Rows.size()); }

// Row 1 is the row added last. The text is the stored form, already cut and with its line breaks
// replaced, and the reference lasts only as long as the cell.
const std::string& Cell_Text(const Table& T, int Row, int Column) {
  Check_Column(*T, Column);
  if (Row < 1 || Row > Number_Of_Rows(T)) throw Constraint_Error("row out of range");
  return T->Rows[static_cast<std::size_t>(Row - 1)].Cells[static_cast<std::size_t>(Column - 1)].Text;
}

std::string Cell_Linkage(const Table& T, int Row, int Column) {
  Check_Column(*T, Column);
  if (Row < 1 || Row > Number_Of_Rows(T)) throw Constraint_Error("row out of range");
  // Linkage is kept in the cell as it was given and decoded on each read.
  return Decode_Linkage(
      T->Rows[static_cast<std::size_t>(Row - 1)].Cells[static_cast<std::size_t>(Column - 1)].Linkage);
}

// ---- Report building ----

void Add_Table(Report_Type& R, Table T) {
  // A null table is ignored, before the timing starts.
  if (!T) return;
  const Settings Current = Current_Settings();
  if (Current.Add_Performance_Summary) {
    Activity_Timing::Start_Activity(Activity_Counters::Activity::WRITING_REPORT);
  }
  Element e;
  e.Kind = Element_Kind::A_TABLE;
  e.Table_Value = T;
  if (R.Elements.empty() || R.Elements.back().Kind == Element_Kind::EMPTY) {
    Append_Element(R, std::move(e));
  } else {
    // The flag is set on the shared table itself, so everyone holding the table sees it as elided.
    if (T->Rows.empty() && Current.Auto_Elide_Empty_Tables) T->Elided = true;
    if (Count(R) == Max_Elements) {
      if (Current.Add_Performance_Summary) {
        // The throw below skips the normal end of the function, so the timed activity has to be
        // stopped here first.
        Activity_Timing::Stop_Activity(Activity_Counters::Activity::WRITING_REPORT);
      }
      // A full report raises its own exception here, which callers can tell apart from the
      // Constraint_Error that Add_Separator raises in the same state.
      throw Report_Full();
    }
    R.Elements.push_back(std::move(e));
  }
  if (Current.Add_Performance_Summary) {
    Activity_Timing::Stop_Activity(Activity_Counters::Activity::WRITING_REPORT);
  }
}

void Add_Separator(Report_Type& R, std::string_view Text, std::string_view Linkage,
                   std::string_view Explanation) {
  Element e;
  e.Kind = Element_Kind::SEPARATOR_TEXT;
  e.Text = Text;
  e.Linkage = Linkage;
  e.Explanation = Explanation;
  Append_Element(R, std::move(e));
}

void Add_Separator(Report_Type& R, std::string_view Text, const Report_Sources::Source_Element& E,
                   std::string_view Explanation) {
  Add_Separator(R, Text, Linkage_Image(E), Explanation);
}

void Add_Header(Report_Type& R, std::string_view Parameters, std::string_view Explanation) {
  if (R.Elements.empty()) R.Elements.emplace_back();
  // Drops all elements but the first. In a new report that one is the placeholder, which the first
  // header text then replaces.
  R.Elements.resize(1);
  R.Create_Time = Date_Time::Clock();
  Add_Separator(R, std::string(30, ' ') + "Orvane Output\n", "", Explanation);
  Add_Separator(R,
                "         Version " + Version_Text() + " of the Orvane with ASIS " +
                    Asis_Version_Text() + "\n\n",
                "", Explanation);
  // Without parameters the header consists of the two texts above.
  if (!Parameters.empty()) Add_Separator(R, Center(Parameters, 80) + "\n\n", "", Explanation);
  R.Header_Added = true;
}

bool Is_Empty_Or_Full(const Report_Type& R) {
  return R.Elements.empty() || R.Elements.back().Kind == Element_Kind::EMPTY ||
         Count(R) == Max_Elements;
}

// ---- Report queries ----

Table Find_Table(const Report_Type& R, std::string_view Title) {
  // The first table with exactly this title wins. The result shares the report's table, so changes
  // made through it show in the report; a missing title raises an exception, unlike Table_Number,
  // which returns null.
  for (const Element& e : R.Elements) {
    if (e.Kind == Element_Kind::A_TABLE && e.Table_Value->Title == Title) return e.Table_Value;
  }
  throw Table_Not_Found(std::string(Title));
}

// Marks the rows of R that also occur in the table of the same title in Accepted. Marks are only
// set, never cleared, so calls with several accepted reports add up.
void Mark_Accepted_Rows(Report_Type& R, const Report_Type& Accepted) {
  for (Element& e : R.Elements) {
    if (e.Kind != Element_Kind::A_TABLE) continue;
    Table accepted;
    try {
      accepted = Find_Table(Accepted, e.Table_Value->Title);
    } catch (const Table_Not_Found&) {
      // A table without a counterpart is normal here, so the exception just moves on to the next
      // element.
      continue;
    }
    for (Row& row : e.Table_Value->Rows) {
      std::string key = Internal::Row_Key(*e.Table_Value, row);
      for (const Row& other : accepted->Rows) {
        if (Internal::Row_Key(*accepted, other) == key) {
          row.Marked = true;
          break;
        }
      }
    }
  }
}

std::string Analyzed_Units(const Report_Type& R) {
  for (const Element& e : R.Elements) {
    if (e.Kind != Element_Kind::SEPARATOR_TEXT) continue;
    // Index counts from 1 and gives 0 for no match, hence the "- 1" when the search for the quote
    // starts. From Units => "A, B" the result is A, B without the quotes.
    int at = String_Utilities::Index("Units =>", e.Text, true);
    if (at == 0) continue;
    std::size_t open = e.Text.find('"', static_cast<std::size_t>(at - 1));
    // A separator with an incomplete quotation is passed over and the search goes on with the next
    // one.
    if (open == std::string::npos) continue;
    std::size_t close = e.Text.find('"', open + 1);
    if (close == std::string::npos) continue;
    return e.Text.substr(open + 1, close - open - 1);
  }
  return "";
}

std::string Table_Image(const Table& T) {
  return "Cols:" + Ada_Attributes::Image(T->Number_Of_Columns) + " title - " + T->Title;
}

std::string Element_Image(const Report_Type& R, int Index) {
  const Element& e = Element_At(R, Index);
  std::string text;
  if (e.Kind == Element_Kind::A_TABLE) {
    text = Table_Image(e.Table_Value);
  } else if (e.Kind == Element_Kind::SEPARATOR_TEXT) {
    text = e.Text;
  }
  return Ada_Attributes::Image(Index) + " " + std::string(Image(e.Kind)) + " => " + text;
}

// Leaves a usable report in its starting state. Tables that are still held elsewhere stay alive,
// because they are shared.
void Release(Report_Type& R) { R = New_Report(); }

Table Table_Number(const Report_Type& R, int N) {
  int index = Internal::Table_Element_Index(R, N);
  return index == 0 ? nullptr : Element_At(R, index).Table_Value;
}

// ---- Table cursor ----

namespace {
// Moves the cursor forward to the nearest table, starting with the current element. If there is
// none, the index ends past the last element, which is what Done tests.
void Settle(Table_Cursor& C) {
  while (C.Index <= Count(C.Copy) && C.Index <= Max_Elements) {
    Element_Kind k = Element_At(C.Copy, C.Index).Kind;
    if (k == Element_Kind::A_TABLE) return;
    if (k == Element_Kind::EMPTY) {
      // An EMPTY element ends the walk at once, even if others follow.
      C.Index = Count(C.Copy) + 1;
      return;
    }
    ++C.Index;
  }
}
}  // namespace

void First_Table(Table_Cursor& C, const Report_Type& R) {
  // The cursor walks its own copy of the element list, so elements added to R later are not
  // visited. The tables are still shared, so changes to their rows are seen.
  C.Copy = R;
  C.Index = 1;
  Settle(C);
}

void Next_Table(Table_Cursor& C) {
  // Stepping past the end does nothing, so repeated calls are harmless.
  if (Done(C)) return;
  ++C.Index;
  Settle(C);
}

bool Done(const Table_Cursor& C) { return C.Index > Count(C.Copy); }

Table Current_Table(const Table_Cursor& C) {
  // Null once the walk is done; before that, Settle has made sure that the element is a table.
  return Done(C) ? nullptr : Element_At(C.Copy, C.Index).Table_Value;
}

}  // namespace Report
