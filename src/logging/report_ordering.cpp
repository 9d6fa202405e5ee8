// Row ordering: the order of addition, or a Shell sort by key columns.
//
// The sort is not stable and the comparison of numeric columns is not a
// total order (a cell that is not a number never compares less), so the
// result for some inputs depends on the exact sort; keep this one.
#include <cstdlib>
#include <optional>
#include <vector>

#include "logging/activity_timing.h"
#include "logging/report.h"
#include "logging/report_internal.h"
#include "support/ada_attributes.h"
#include "support/string_utilities.h"

namespace Report {

namespace {

// Three-way result of comparing two cells; UNORDERED when either is not a
// number of the column's kind.
enum class Order { LESS, EQUAL, GREATER, UNORDERED };

template <typename T>
Order Compare_Values(const T& Left, const T& Right) {
  if (Left < Right) return Order::LESS;
  if (Right < Left) return Order::GREATER;
  return Order::EQUAL;
}

// When case is ignored, texts that differ in case alone come out EQUAL, which lets the next key
// column decide.
Order Compare_Texts(std::string_view Left, std::string_view Right) {
  bool ignore_case = !Current_Settings().Sort_Case_Sensitive;
  if (String_Utilities::Less_Than(Left, Right, ignore_case)) return Order::LESS;
  if (String_Utilities::Greater_Than(Left, Right, ignore_case)) return Order::GREATER;
  return Order::EQUAL;
}

// Only Constraint_Error is read as "not an integer"; other exceptions pass through to the caller
// of the sort.
std::optional<long long> Integer_Of(const std::string& Text) {
  try {
    return Ada_Attributes::Integer_Value(Text);
  } catch (const Language_Exceptions::Constraint_Error&) {
    return std::nullopt;
  }
}

std::optional<double> Real_Of(const std::string& Text) {
  std::string t(String_Utilities::Trim(Text, ' '));
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(t.c_str(), &end);
  // The whole trimmed text must be used up by the conversion: "12.5" is a number, "12.5 s" is not.
  if (end == nullptr || *end != '\0') return std::nullopt;
  return value;
}

// The number that follows Marker in Text (case ignored, blanks skipped); 0
// when there is none.
long long Number_After(const std::string& Text, std::string_view Marker) {
  int at = String_Utilities::Index(Marker, Text, true);
  if (at == 0) return 0;
  std::size_t i = static_cast<std::size_t>(at - 1) + Marker.size();
  while (i < Text.size() && Text[i] == ' ') ++i;
  long long value = 0;
  while (i < Text.size() && Text[i] >= '0' && Text[i] <= '9') value = value * 10 + (Text[i++] - '0');
  return value;
}

std::string Text_After(const std::string& Text, std::string_view Marker) {
  int at = String_Utilities::Index(Marker, Text, true);
  if (at == 0) return "";
  return Text.substr(static_cast<std::size_t>(at - 1) + Marker.size());
}

// Unit-name images: name, then line, version and history.
Order Compare_Units(const std::string& Left, const std::string& Right) {
  // The name ends at the first parenthesis; without one, the whole image is the name.
  auto name = [](const std::string& s) {
    return std::string(String_Utilities::Trim(s.substr(0, s.find('(')), ' '));
  };
  Order o = Compare_Texts(name(Left), name(Right));
  if (o != Order::EQUAL) return o;
  o = Compare_Values(Number_After(Left, "(line "), Number_After(Right, "(line "));
  if (o != Order::EQUAL) return o;
  o = Compare_Values(Number_After(Left, "ver: "), Number_After(Right, "ver: "));
  if (o != Order::EQUAL) return o;
  return Compare_Texts(Text_After(Left, "Hist: "), Text_After(Right, "Hist: "));
}

Order Compare_Cells(const Table_Data& T, int Column, const Row& Left, const Row& Right) {
  const std::string& l = Left.Cells[static_cast<std::size_t>(Column - 1)].Text;
  const std::string& r = Right.Cells[static_cast<std::size_t>(Column - 1)].Text;
  const Settings s = Current_Settings();
  // The extra parts of a unit image matter only when one of these settings is on; otherwise the
  // column is compared by its value kind like any other. Headings and kinds are indexed by the
  // column number itself, cells by the number less one.
  if (Internal::Is_Unit_Heading(T.Headings[Column]) &&
      (s.Include_Line_Numbers || s.Include_Unit_Version)) {
    return Compare_Units(l, r);
  }
  switch (T.Value_Kinds[Column]) {
    case Value_Kind::STRING_VALUE:
      return Compare_Texts(l, r);
    case Value_Kind::INTEGER_VALUE: {
      auto a = Integer_Of(l);
      auto b = Integer_Of(r);
      if (!a || !b) return Order::UNORDERED;
      return Compare_Values(*a, *b);
    }
    case Value_Kind::REAL_VALUE: {
      auto a = Real_Of(l);
      auto b = Real_Of(r);
      if (!a || !b) return Order::UNORDERED;
      return Compare_Values(*a, *b);
    }
  }
  return Order::UNORDERED;
}

// Left sorts before Right by the key columns in turn.
bool Less(const Table_Data& T, const std::vector<int>& Keys, const Row& Left, const Row& Right) {
  bool ascending = Current_Settings().Sort_Ascending;
  for (int column : Keys) {
    // A key outside the table ends the comparison, so keys after it have no effect, while earlier
    // keys may already have decided.
    if (column < 1 || column > T.Number_Of_Columns) return false;
    Order o = Compare_Cells(T, column, Left, Right);
    // A cell that is not a number ends the comparison as well, rather than passing the choice to
    // the next key.
    if (o == Order::UNORDERED) return false;
    if (o == Order::EQUAL) continue;
    // Descending order only turns the test round; rows equal in all keys give false either way and
    // are not exchanged.
    return ascending ? o == Order::LESS : o == Order::GREATER;
  }
  return false;
}

// The rows in the order in which they were added.
std::vector<Row> Rows_As_Added(Table_Data& T) {
  std::vector<Row> rows;
  rows.reserve(T.Rows.size());
  // Until Sorted is set, a table holds its newest row first, so the rows are read backwards. They
  // are moved out, not copied, and the caller must assign the result back to the table.
  if (T.Sorted) {
    for (Row& r : T.Rows) rows.push_back(std::move(r));
  } else {
    for (auto it = T.Rows.rbegin(); it != T.Rows.rend(); ++it) rows.push_back(std::move(*it));
  }
  return rows;
}

void Shell_Sort(Table_Data& T, const std::vector<int>& Keys) {
  const Settings s = Current_Settings();
  if (s.Add_Performance_Summary) Activity_Timing::Start_Activity(Activity_Counters::Activity::SORTING);
  std::vector<Row> rows = Rows_As_Added(T);
  int n = static_cast<int>(rows.size());
  // The gap starts at n - 1 and is halved down to 1: ten rows use 9, 4, 2 and 1. With no row or
  // one row the loop does not run.
  for (int gap = n - 1; gap > 0; gap /= 2) {
    for (int i = gap; i < n; ++i) {
      int j = i;
      // The test of j against the gap comes first, as it keeps j - gap from going below 0.
      while (j >= gap && Less(T, Keys, rows[static_cast<std::size_t>(j)],
                              rows[static_cast<std::size_t>(j - gap)])) {
        std::swap(rows[static_cast<std::size_t>(j)], rows[static_cast<std::size_t>(j - gap)]);
        j -= gap;
      }
    }
  }
  T.Rows.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  // Marks the rows as being in final order; without it, the next call of Rows_As_Added would
  // reverse them.
  T.Sorted = true;
  if (s.Add_Performance_Summary) Activity_Timing::Stop_Activity(Activity_Counters::Activity::SORTING);
}

}  // namespace

void Order_Last_Table(Report_Type& R) {
  if (R.Elements.empty()) return;
  Element& last = R.Elements.back();
  // A table that is already Sorted is left alone, which makes repeated calls harmless; a second
  // reversal would put the newest row first again.
  if (last.Kind != Element_Kind::A_TABLE || last.Table_Value->Sorted) return;
  std::vector<Row> rows = Rows_As_Added(*last.Table_Value);
  last.Table_Value->Rows.assign(std::make_move_iterator(rows.begin()),
                                std::make_move_iterator(rows.end()));
  last.Table_Value->Sorted = true;
}

void Sort_Table(Table T, int Column) {
  // Only the general limit is checked here. A column above the table's own count gets through, and
  // since Less then answers false, the rows stay in order of addition.
  if (Column < 1 || Column > Max_Columns) throw Language_Exceptions::Constraint_Error("sort column");
  Shell_Sort(*T, {Column});
}

void Sort_Report_Table(Report_Type& R, Table_Position Position, const std::vector<int>& Keys) {
  Table t = Table_Number(R, Position.Table_Number);
  if (!t) return;
  std::vector<int> keys(Keys.begin(), Keys.begin() + static_cast<long>(std::min<std::size_t>(Keys.size(), Max_Columns)));
  // The keys count only columns with data, and this turns them into real column numbers. If column
  // 2 is empty, keys 2 and 3 become 3 and 4. Columns must be taken in rising order, so that a
  // shifted key is tested against later empty columns too: with 2 and 3 empty, key 2 becomes 4.
  for (int c = 1; c <= t->Number_Of_Columns; ++c) {
    if (t->Column_Has_Data[c]) continue;
    for (int& k : keys) {
      if (k >= c) ++k;
    }
  }
  Shell_Sort(*t, keys);
}

}  // namespace Report
