// Helpers of the report engine's tests: a program element stand-in, the
// engine's settings for one test, the run log captured to a text, and a
// small report that exercises every layout.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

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
    Report::Set_Settings(Report::Settings());
    Report::Reset_Coding();
  }
};

// The run log written to a temporary file while the object lives.
class Captured_Log {
 public:
  Captured_Log() : file_(std::tmpfile()) {
    Logging::Set_Prefix_Settings(Logging::Prefix_Settings{false});
    Logging::Set_Output(file_);
  }
  ~Captured_Log() {
    Logging::Set_Output(nullptr);
    Logging::Set_Prefix_Settings(Logging::Prefix_Settings{});
    std::fclose(file_);
  }
  std::string Text() {
    std::fflush(file_);
    std::rewind(file_);
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, n);
    return text;
  }

 private:
  std::FILE* file_;
};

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
