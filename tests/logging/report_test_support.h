// Helpers of the report engine's tests: a program element stand-in, the
// engine's settings for one test, the run log captured to a text, and a
// small report that exercises every layout.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/captured_log.h"
#include "logging/logging.h"
#include "logging/report.h"
#include "logging/report_sources.h"

namespace Report_Testing {

// An element with fixed answers; Fail_Text and Fail_All make its queries
// raise as a program library can.
struct Fake_Element : Report_Sources::Source_Element {
  bool Nil = false;
  std::string Unit = "/nowhere/pkg.2.ada";
  std::string Time = " 100";
  int Line = 12, Column = 4;
  std::string Source_Text = "  X := 1;";
  int Unit_Line = 1, Unit_Column = 1;
  bool Fail_Text = false;
  bool Fail_All = false;

  bool Is_Nil() const override { return Nil; }
  std::string Unit_Unique_Name() const override {
    if (Fail_All) throw std::runtime_error("no unit");
    return Unit;
  }
  std::string Unit_Modification_Time() const override { return Time; }
  int First_Line() const override { return Line; }
  int First_Column() const override { return Column; }
  std::string Text() const override {
    if (Fail_Text || Fail_All) throw std::runtime_error("no text");
    return Source_Text;
  }
  int Unit_First_Line() const override { return Unit_Line; }
  int Unit_First_Column() const override { return Unit_Column; }
};

// Sets the engine's settings for the life of the object and restores the
// built-in ones afterwards; the path coding starts empty.
class Scoped_Settings {
 public:
  explicit Scoped_Settings(const Report::Settings& S = Report::Settings()) {
    Report::Set_Settings(S);
    Report::Reset_Coding();
  }
  ~Scoped_Settings() {
    Report::Clear_Settings();
    Report::Reset_Coding();
  }
};

// The run log written to a temporary file while the object lives.
using Fixtures::Captured_Log;

inline std::string Read_File(const std::string& Name) {
  std::ifstream in(Name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void Write_File(const std::string& Name, const std::string& Text) {
  std::ofstream out(Name, std::ios::binary);
  out << Text;
}

// A table of the given columns (all LEFT strings) and rows, rows added in
// the order given.
inline Report::Table Make_Table(const std::string& Title, const std::vector<std::string>& Headings,
                                const std::vector<std::vector<std::string>>& Rows) {
  Report::Table t = Report::Create_Table(static_cast<int>(Headings.size()), Title, "");
  for (const std::string& h : Headings) {
    t = Report::Add_Column(t, h, Report::Column_Alignment::LEFT, "", Report::Value_Kind::STRING_VALUE);
  }
  for (const auto& row : Rows) {
    for (const std::string& cell : row) t = Report::Add_Cell_With_Linkage(t, cell, "");
  }
  return t;
}

// The texts of one column in the table's current order.
inline std::vector<std::string> Column_Texts(const Report::Table& T, int Column) {
  std::vector<std::string> texts;
  for (int r = 1; r <= Report::Number_Of_Rows(T); ++r) texts.push_back(Report::Cell_Text(T, r, Column));
  return texts;
}

}  // namespace Report_Testing

namespace Report_Testing {

// The folder of golden files and of the document templates they use.
inline std::string Golden_Directory() { return std::string(SENDREL_TEST_DATA_DIR) + "/logging/golden"; }

// Settings of the small report: unit-column links on, templates from the
// golden folder.
inline Report::Settings Small_Report_Settings() {
  Report::Settings s;
  s.Add_Unit_Column_Linkage = true;
  s.Policy_Directory = Golden_Directory() + "/policy";
  return s;
}

// A small report: a separator, a table with a unit column, a right-aligned
// number column and texts that need escaping in every document format, and a
// table without rows.
inline Report::Report_Type Small_Report() {
  using Report::Column_Alignment;
  using Report::Value_Kind;
  Report::Report_Type r = Report::New_Report();
  Report::Add_Separator(r, "Demo report\nsecond line", "", "About the demo");
  Report::Table t = Report::Create_Table(3, "Findings <1> & {2}", "What was found");
  t = Report::Add_Column(t, ">Unit", Column_Alignment::LEFT, "Unit of the finding", Value_Kind::STRING_VALUE);
  t = Report::Add_Column(t, "Line", Column_Alignment::RIGHT, "Line number", Value_Kind::INTEGER_VALUE);
  t = Report::Add_Column(t, "Message", Column_Alignment::LEFT, "What to change", Value_Kind::STRING_VALUE);
  t = Report::Add_Cell_With_Linkage(t, "Pkg'B", "/no/such/view/pkg.2.ada 12:4");
  t = Report::Add_Cell_With_Linkage(t, "12", "");
  t = Report::Add_Cell_With_Linkage(t, "Use <X> & \"Y\"", "");
  t = Report::Add_Cell_With_Linkage(t, "Q'S", "");
  t = Report::Add_Cell_With_Linkage(t, "3", "");
  t = Report::Add_Cell_With_Linkage(t, "Brace {a} back\\slash caf\xe9 it's `q`", "");
  Report::Add_Table(r, t);
  Report::Order_Last_Table(r);
  Report::Add_Table(r, Make_Table("Nothing found", {"Unit", "Reason"}, {}));
  return r;
}

// Compares a written file with its golden file; with SENDREL_UPDATE_GOLDEN
// set, writes the golden file instead.
inline void Expect_Golden(const std::string& Written, const std::string& Golden_Name) {
  std::string golden = Golden_Directory() + "/" + Golden_Name;
  std::string text = Read_File(Written);
  if (std::getenv("SENDREL_UPDATE_GOLDEN") != nullptr) {
    Write_File(golden, text);
    return;
  }
  EXPECT_EQ(text, Read_File(golden)) << "differs from " << golden;
}

}  // namespace Report_Testing
