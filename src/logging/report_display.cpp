// Display operations on a report written as hypertext text: mapping output
// lines back to tables, rows and columns, marking and hiding rows,
// collapsing, resizing and fitting columns, eliding tables.
//
// A table's lines are its heading line, an empty line, the column heading
// line and the underline, then its row lines. Which row each row line shows
// is recorded when the report is written, so hidden rows and row lines that
// were split do not shift the rows below them.
#include <algorithm>
#include <set>

#include "logging/report.h"
#include "logging/report_internal.h"
#include "support/exception_utilities.h"

namespace Report {

namespace {

using Constraint_Error = Language_Exceptions::Constraint_Error;

// Line length Fit_Widths aims for. Each shown column counts as its width plus one separator
// position.
constexpr int kScreenWidth = 80;
constexpr int kHeadingLines = 3;  // lines between First_Line and the first row line

bool Contains(const Element& E, int Line) { return Line >= E.First_Line && Line <= E.Last_Line; }

// The row (in the table's current order) on Line of table element E, or 0 on
// its heading lines.
int Row_At(const Element& E, int Line) {
  int offset = Line - E.First_Line;
  if (offset <= kHeadingLines) return 0;
  std::size_t index = static_cast<std::size_t>(offset - kHeadingLines - 1);
  if (index < E.Row_Lines.size()) return E.Row_Lines[index];
  return offset - kHeadingLines;
}

// The column under character position Column of a row line; P counts from
// First_P (1 for positions, 0 for the explanation and linkage queries).
int Column_At(const Table_Data& T, int Column, int First_P, int Default) {
  // p is the first position after the columns passed so far. A column without data takes no room,
  // a collapsed one takes 2 positions, and a separator belongs to the column on its left. With
  // widths 5 and 3 and First_P 1, positions 1 to 6 give column 1 and 7 to 10 give column 2;
  // positions further right give Default.
  int p = First_P;
  for (int c = 1; c <= T.Number_Of_Columns; ++c) {
    if (T.Column_Has_Data[c]) p += T.Collapsed[c] ? 2 : T.Widths[c] + 1;
    if (Column < p) return c;
  }
  return Default;
}

// The handle shares the report's own table, so a change made through it changes the report, even
// one passed as const.
Table Table_Or_Null(const Report_Type& R, const Table_Position& P) {
  return Table_Number(R, P.Table_Number);
}

Table Table_Or_Error(const Report_Type& R, const Table_Position& P) {
  Table t = Table_Number(R, P.Table_Number);
  if (!t) throw Table_Not_Found("table" + std::to_string(P.Table_Number));
  return t;
}

// The column of the k-th column with data, 0 when there is none.
int Data_Column(const Table_Data& T, int K) { return Internal::Data_Column_Number(T, K); }

// The range must lie inside a single table and start on a row line; otherwise no mark changes.
void Set_Marks(Report_Type& R, Line_Range Lines, bool Marked) {
  for (Element& e : R.Elements) {
    if (e.Kind != Element_Kind::A_TABLE) continue;
    if (Lines.First < e.First_Line || Lines.Last > e.Last_Line) continue;
    if (Lines.First - e.First_Line <= kHeadingLines) continue;
    Table_Data& t = *e.Table_Value;
    // A row split over several lines turns up once per line; the set reduces it to one entry.
    std::set<int> rows;
    for (int line = Lines.First; line <= Lines.Last; ++line) rows.insert(Row_At(e, line));
    for (int row : rows) {
      if (row >= 1 && row <= static_cast<int>(t.Rows.size())) {
        t.Rows[static_cast<std::size_t>(row - 1)].Marked = Marked;
      }
    }
    return;
  }
}

// P.Column is taken as a rank among the columns with data: if column 1 has none, rank 1 means
// column 2. An unknown table or rank leaves the report unchanged without an error.
template <typename Change>
void Change_Data_Column(Report_Type& R, const Table_Position& P, Change Apply) {
  Table t = Table_Or_Null(R, P);
  if (!t) return;
  int c = Data_Column(*t, P.Column);
  if (c == 0) return;
  Apply(*t, c);
}

// The lines of Text.
std::vector<std::string> Lines_In(std::string_view Text) {
  // A final line feed adds no empty line, while empty lines in between are kept: "a\n\nb\n" gives
  // "a", "" and "b". Empty text gives no lines.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= Text.size()) {
    std::size_t lf = Text.find('\n', start);
    if (lf == std::string_view::npos) {
      if (start < Text.size()) lines.emplace_back(Text.substr(start));
      break;
    }
    lines.emplace_back(Text.substr(start, lf - start));
    start = lf + 1;
  }
  return lines;
}

// The carriage return is stripped too, so text with CR LF line ends still matches lines laid out
// with LF.
std::string Without_Trailing_Blanks(std::string S) {
  while (!S.empty() && (S.back() == ' ' || S.back() == '\r')) S.pop_back();
  return S;
}

// The line of Lines (1-based) equal to Wanted, nearest to Near; 0 when none.
int Find_Line(const std::vector<std::string>& Lines, const std::string& Wanted, int Near) {
  std::string wanted = Without_Trailing_Blanks(Wanted);
  int best = 0;
  for (int i = 1; i <= static_cast<int>(Lines.size()); ++i) {
    if (Without_Trailing_Blanks(Lines[static_cast<std::size_t>(i - 1)]) != wanted) continue;
    // The strict comparison lets the earlier line win a tie: with Near 10 and matches at 8 and 12,
    // the result is 8.
    if (best == 0 || std::abs(i - Near) < std::abs(best - Near)) best = i;
  }
  return best;
}

}  // namespace

// A line outside the tables gives the all-zero position. On a table's heading lines Row is 0, but
// Column is still set.
Table_Position Position_Of(const Report_Type& R, int Line, int Column) {
  Table_Position result;
  int tables = 0;
  for (const Element& e : R.Elements) {
    if (e.Kind != Element_Kind::A_TABLE) continue;
    // Counted before the range tests, so that the number agrees with the n-th table that
    // Table_Number looks up.
    ++tables;
    if (Line < e.First_Line) break;
    if (Line > e.Last_Line) continue;
    const Table_Data& t = *e.Table_Value;
    result.Table_Number = tables;
    result.Row = Row_At(e, Line);
    result.Column = Column_At(t, Column, 1, t.Number_Of_Columns);
    break;
  }
  return result;
}

void Mark_Rows(Report_Type& R, Line_Range Lines) { Set_Marks(R, Lines, true); }
void Unmark_Rows(Report_Type& R, Line_Range Lines) { Set_Marks(R, Lines, false); }

// Hiding is a flag for the whole report; the rows, their marks and the recorded lines stay as they
// are.
void Hide_Marked_Rows(Report_Type& R) { R.Hide_Marked_Rows = true; }
void Show_Marked_Rows(Report_Type& R) { R.Hide_Marked_Rows = false; }
void Hide_Unmarked_Rows(Report_Type& R) { R.Hide_Unmarked_Rows = true; }
void Show_Unmarked_Rows(Report_Type& R) { R.Hide_Unmarked_Rows = false; }

// Only the flag changes. The stored width stays, and Expand_Column brings the column back at that
// width.
void Collapse_Column(Report_Type& R, Table_Position Position) {
  Change_Data_Column(R, Position, [](Table_Data& t, int c) { t.Collapsed[c] = true; });
}

void Expand_Column(Report_Type& R, Table_Position Position) {
  Change_Data_Column(R, Position, [](Table_Data& t, int c) { t.Collapsed[c] = false; });
}

void Expand_All_Columns(Report_Type& R, Table_Position Position) {
  Table t = Table_Or_Null(R, Position);
  if (!t) return;
  for (int c = 1; c <= t->Number_Of_Columns; ++c) t->Collapsed[c] = false;
}

void Set_Column_Width(Report_Type& R, Table_Position Position, int Width) {
  // Checked before the table is looked up, so a negative width throws even when the position names
  // no table. Zero is allowed.
  if (Width < 0) throw Constraint_Error("column width");
  Change_Data_Column(R, Position, [Width](Table_Data& t, int c) { t.Widths[c] = Width; });
}

void Widen_Column(Report_Type& R, Table_Position Position) {
  Change_Data_Column(R, Position, [](Table_Data& t, int c) { ++t.Widths[c]; });
}

void Narrow_Column(Report_Type& R, Table_Position Position) {
  Change_Data_Column(R, Position, [](Table_Data& t, int c) {
    // A width of 0 throws here, whereas a position without a column is ignored.
    if (t.Widths[c] == 0) throw Constraint_Error("column width");
    --t.Widths[c];
  });
}

// Unlike the changing operations, the queries throw on an unknown table, and Column is the table's
// own column number, counting columns without data.
bool Is_Collapsed(const Report_Type& R, Table_Position Position) {
  Table t = Table_Or_Error(R, Position);
  if (Position.Column < 1 || Position.Column > t->Number_Of_Columns) throw Constraint_Error("column");
  return t->Collapsed[Position.Column];
}

int Column_Width(const Report_Type& R, Table_Position Position) {
  Table t = Table_Or_Error(R, Position);
  if (Position.Column < 1 || Position.Column > t->Number_Of_Columns) throw Constraint_Error("column");
  return t->Widths[Position.Column];
}

// Collapsed columns count as shown; only columns without data are left out.
int Shown_Column_Count(const Report_Type& R, Table_Position Position) {
  Table t = Table_Or_Error(R, Position);
  int count = 0;
  for (int c = 1; c <= t->Number_Of_Columns; ++c) {
    if (t->Column_Has_Data[c]) ++count;
  }
  if (count == 0) throw Constraint_Error("no column with data");
  return count;
}

void Elide_Table(Report_Type& R, Table_Position Position) {
  if (Table t = Table_Or_Null(R, Position)) t->Elided = true;
}

void Unelide_Table(Report_Type& R, Table_Position Position) {
  if (Table t = Table_Or_Null(R, Position)) t->Elided = false;
}

// Works from the natural widths, not the current ones, so earlier resizing has no effect on the
// result. For natural widths 5, 20 and 60, total is 88 and the first targets are 3, 18 and 32, a
// line of 56. The 24 positions left are dealt out in turn, giving 11, 26 and 40, a line of 80.
void Fit_Widths(Report_Type& R) {
  enum class Class { OTHER, COLLAPSED, NARROW, MEDIUM, WIDE };
  for (Element& e : R.Elements) {
    if (e.Kind != Element_Kind::A_TABLE) continue;
    Table_Data& t = *e.Table_Value;
    const int n = t.Number_Of_Columns;
    int total = 0;
    Column_Array<Class> classes{};
    for (int c = 1; c <= n; ++c) {
      if (t.Collapsed[c]) {
        total += 2;
        if (t.Column_Has_Data[c]) classes[c] = Class::COLLAPSED;
      } else if (t.Column_Has_Data[c]) {
        total += t.Natural_Widths[c] + 1;
        int w = t.Natural_Widths[c];
        classes[c] = w < 7 ? Class::NARROW : w > 50 ? Class::WIDE : Class::MEDIUM;
      }
    }
    Column_Array<int> target{};
    int line = 0;
    bool growable = false;
    for (int c = 1; c <= n; ++c) {
      switch (classes[c]) {
        // This continues the for loop, so a column without data adds nothing to the line, not even
        // a separator.
        case Class::OTHER: continue;
        // Width 1 plus the separator makes the 2 positions that Column_At assumes for a collapsed
        // column.
        case Class::COLLAPSED: target[c] = 1; break;
        case Class::NARROW: target[c] = 3; growable = true; break;
        case Class::MEDIUM: target[c] = total == 0 ? 0 : t.Natural_Widths[c] * kScreenWidth / total; growable = true; break;
        case Class::WIDE:
          target[c] = std::min(total == 0 ? 0 : t.Natural_Widths[c] * kScreenWidth / total, 32);
          growable = true;
          break;
      }
      line += target[c] + 1;
    }
    // Shrink the medium and wide columns while the line is too long; a column
    // of width 1 cannot give more.
    while (line > kScreenWidth) {
      bool changed = false;
      // A pass is not cut short at 80, so it can overshoot. Nine columns of natural width 30 start
      // at 8 each, a line of 81; one pass takes them to 7 and the line to 72, and the growing step
      // then gives 8 positions back.
      for (int c = 1; c <= n; ++c) {
        if ((classes[c] == Class::MEDIUM || classes[c] == Class::WIDE) && target[c] > 1) {
          --target[c];
          --line;
          changed = true;
        }
      }
      if (!changed) break;
    }
    // Grow the shown columns in turn until the line is exactly 80 long.
    if (growable) {
      while (line < kScreenWidth) {
        for (int c = 1; c <= n && line < kScreenWidth; ++c) {
          if (classes[c] == Class::NARROW || classes[c] == Class::MEDIUM || classes[c] == Class::WIDE) {
            ++target[c];
            ++line;
          }
        }
      }
    }
    for (int c = 1; c <= n; ++c) {
      // Collapsed columns are stored with width 1, so one expanded later stays that narrow until
      // its width is set, fitted or restored.
      if (t.Column_Has_Data[c]) t.Widths[c] = target[c];
    }
  }
}

// Drops widths set by hand as well as fitted ones; collapsed columns stay collapsed.
void Restore_Widths(Report_Type& R) {
  for (Element& e : R.Elements) {
    if (e.Kind != Element_Kind::A_TABLE) continue;
    Table_Data& t = *e.Table_Value;
    for (int c = 1; c <= Max_Columns; ++c) t.Widths[c] = t.Natural_Widths[c];
  }
}

std::string Explanation_At(const Report_Type& R, int Line, int Column) {
  for (const Element& e : R.Elements) {
    if (e.Kind == Element_Kind::EMPTY || !Contains(e, Line)) continue;
    if (e.Kind == Element_Kind::SEPARATOR_TEXT) return e.Explanation;
    const Table_Data& t = *e.Table_Value;
    if (Line == e.First_Line) return t.Explanation;
    // Lines below the table's heading line, rows included, answer for the column under the
    // position, counted from 0 here.
    return t.Column_Explanations[Column_At(t, Column, 0, t.Number_Of_Columns)];
  }
  return "";
}

std::string Linkage_At(const Report_Type& R, int Line, int Column) {
  for (const Element& e : R.Elements) {
    if (e.Kind == Element_Kind::EMPTY || !Contains(e, Line)) continue;
    if (e.Kind == Element_Kind::SEPARATOR_TEXT) return Decode_Linkage(R, e.Linkage);
    const Table_Data& t = *e.Table_Value;
    int row = Row_At(e, Line);
    // Row 0 stands for the heading lines, which have no linkage.
    if (row < 1 || row > static_cast<int>(t.Rows.size())) return "";
    int c = Column_At(t, Column, 0, t.Number_Of_Columns);
    return Decode_Linkage(R, t.Rows[static_cast<std::size_t>(row - 1)].Cells[static_cast<std::size_t>(c - 1)].Linkage);
  }
  return "";
}

// Line refers to the lines recorded at the last writing, while the result is a line of Text. The
// element at Line, or the next one after it, is tried first, and later elements follow if its line
// is not found.
Location Locate(std::string_view Text, const Report_Type& R, int Line, int Column) {
  std::vector<std::string> lines = Lines_In(Text);
  int tables = 0;
  for (const Element& e : R.Elements) {
    // Counted before elements are skipped, because the layout needs the table's number within the
    // whole report.
    if (e.Kind == Element_Kind::A_TABLE) ++tables;
    if (e.Kind == Element_Kind::EMPTY || e.Last_Line < Line) continue;
    try {
      std::string wanted;
      int near = Line;
      if (e.Kind == Element_Kind::SEPARATOR_TEXT) {
        std::vector<std::string> own = Lines_In(e.Text);
        int index = std::clamp(Line - e.First_Line, 0, std::max(0, static_cast<int>(own.size()) - 1));
        if (own.empty()) throw Location_Not_Found();
        wanted = own[static_cast<std::size_t>(index)];
      } else {
        // The table is laid out afresh with its present widths and flags, so its lines match Text
        // only where Text shows that same state.
        Internal::Layout_Lines layout =
            Internal::Table_Lines(R, *e.Table_Value, tables, Report_Format::HYPERTEXT, ' ');
        int offset = Line - e.First_Line;
        std::size_t index = 0;
        // The column heading and the underline are looked up as themselves. The empty line at
        // offset 1, and a Line before the table, fall back to the table's heading line, since an
        // empty line would match anywhere.
        if (offset == 2 || offset == 3) {
          index = static_cast<std::size_t>(offset);
        } else if (offset > kHeadingLines) {
          int row = Row_At(e, Line);
          // Takes the first line of the row, even if Line was a later part of a split row. A row
          // absent from the present layout sends the search on to the next element.
          auto it = std::find(layout.Rows.begin(), layout.Rows.end(), row);
          if (it == layout.Rows.end()) throw Location_Not_Found();
          index = static_cast<std::size_t>(it - layout.Rows.begin());
        }
        if (index >= layout.Lines.size()) throw Location_Not_Found();
        wanted = layout.Lines[index];
      }
      int found = Find_Line(lines, wanted, near);
      if (found == 0) throw Location_Not_Found();
      int length = static_cast<int>(lines[static_cast<std::size_t>(found - 1)].size());
      // The column is held within the found line, which may be shorter than the one the position
      // came from.
      return Location{found, std::clamp(Column, 0, length)};
    } catch (const Location_Not_Found&) {
      continue;
    }
  }
  throw Location_Not_Found("line " + std::to_string(Line));
}

}  // namespace Report
