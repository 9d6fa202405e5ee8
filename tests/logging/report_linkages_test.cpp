// Cell linkages and the coding of their path names.
#include <gtest/gtest.h>

#include "fixtures/environment_builder.h"
#include "logging/report.h"
#include "report_test_support.h"

namespace {

using namespace Report_Testing;

// Members are built in the order they are declared: View needs Env, and Unit needs both. gtest
// makes a new fixture object for each test, and the tests count on codes starting again at $1% and
// $33%.
class Linkages : public ::testing::Test {
 protected:
  Fixtures::Environment_Builder Env;
  std::string View = Env.View(Env.Subsystem("s.ss"), "v.wrk");
  std::string Unit = Env.Unit(View + "/src", "p.2.ada");
  Scoped_Settings Settings;
};

TEST_F(Linkages, CodesNumberViewsFromOneAndFilesFromThirtyThree) {
  // The path is cut in two: the view becomes $1% and the rest, "/src/p.2.ada", becomes $33%.
  EXPECT_EQ(Report::Code_Path(Unit, " 100"), "$1%$33%");
  EXPECT_EQ(Report::Code_Path(Unit, " 999"), "$1%$33%");  // known names keep their codes
  std::string other = Env.Unit(View + "/src", "q.1.ada");
  EXPECT_EQ(Report::Code_Path(other, " 7"), "$1%$34%");
  EXPECT_EQ(Report::Coded_Name(1), View);
  // The file name is held with the version it was first coded with; the later call with " 999" did
  // not replace it. Decoding drops this prefix.
  EXPECT_EQ(Report::Coded_Name(33), " 100!!/src/p.2.ada");
  EXPECT_EQ(Report::Decode_Linkage("$1%$34% 3:2.5#$1%$33% 9"), View + "/src/q.1.ada 3:2.5#" + View +
                                                                    "/src/p.2.ada 9");
}

TEST_F(Linkages, UnknownCodesDecodeAsWritten) {
  // Codes 1 and 33 must exist before decoding: the second case expects $33% to be resolved even
  // after a number too long for an integer. The last two cases lack the digits and the closing
  // "%".
  Report::Code_Path(Unit, " 1");
  const std::pair<std::string, std::string> cases[] = {
      {"$77% 1", "$77% 1"},
      {"$99999999999999999999999%$33% 2", "$99999999999999999999999%/src/p.2.ada 2"},
      {"$%x", "$%x"},
      {"$12", "$12"},
  };
  for (const auto& [coded, decoded] : cases) EXPECT_EQ(Report::Decode_Linkage(coded), decoded);
}

TEST_F(Linkages, APathOutsideEveryViewStaysInClear) {
  std::string loose = Env.File("loose/x.2.ada", "x");
  EXPECT_EQ(Report::Code_Path(loose, " 1"), loose);
  EXPECT_EQ(Report::Make_Linkage(loose, " 1", 5, 0, 0), loose + " 5");
}

TEST_F(Linkages, TheThirtyThirdViewIsWrittenAsItsFullName) {
  std::string subsystem = Env.Subsystem("many.ss");
  for (int i = 1; i <= 32; ++i) {
    std::string view = Env.View(subsystem, "v" + std::to_string(i) + ".wrk");
    // The 32 units share the name "p.2.ada" and the version " 1", so together they use one file
    // code, 33. That is why z.2.ada gets 34 below.
    Report::Code_Path(Env.Unit(view, "p.2.ada"), " 1");
  }
  std::string last = Env.View(subsystem, "last.wrk");
  EXPECT_EQ(Report::Code_Path(Env.Unit(last, "z.2.ada"), " 1"), last + "$34%");
  EXPECT_EQ(Report::View_Code_Count(), 32);
}

TEST_F(Linkages, FilesBeyondTheLastCodeAreWrittenInClear) {
  Report::Settings s;
  // File codes start at 33, so a limit of 33 leaves room for one file.
  s.Max_Number_Of_Compilation_Units = 33;
  Report::Set_Settings(s);
  EXPECT_EQ(Report::Code_Path(Unit, " 5"), "$1%$33%");
  std::string other = Env.Unit(View, "q.1.ada");
  EXPECT_EQ(Report::Code_Path(other, " 6"), "$1% 6!!/q.1.ada");
  EXPECT_EQ(Report::Decode_Linkage("$1% 6!!/q.1.ada 4"), View + "/q.1.ada 4");
}

TEST_F(Linkages, MakeLinkageLeavesOutZeroColumnAndLength) {
  struct Case {
    int Line, Column, Length;
    std::string Tail;
  };
  for (const Case& c : {Case{120, 4, 17, " 120:4.17"}, Case{8, 0, 3, " 8.3"}, Case{8, 2, 0, " 8:2"},
                        Case{8, 0, 0, " 8"}}) {
    EXPECT_EQ(Report::Make_Linkage(Unit, " 1", c.Line, c.Column, c.Length), "$1%$33%" + c.Tail);
  }
}

TEST_F(Linkages, LinkageImageOfElements) {
  Fake_Element e;
  e.Unit = Unit;
  EXPECT_EQ(Report::Linkage_Image(e), "$1%$33% 12:6.7");  // two leading blanks skipped
  Fake_Element no_text = e;
  // Without the element's text the position comes from Unit_Line and Unit_Column, here 3 and 2.
  no_text.Fail_Text = true;
  no_text.Unit_Line = 3;
  no_text.Unit_Column = 2;
  EXPECT_EQ(Report::Linkage_Image(no_text), "$1%$33% 3:2.5");
  Fake_Element broken = e;
  broken.Fail_All = true;
  EXPECT_EQ(Report::Linkage_Image(broken), "LINKAGE IMAGE ERROR");
  Fake_Element nil;
  nil.Nil = true;
  EXPECT_EQ(Report::Linkage_Image(nil), "");
}

TEST_F(Linkages, CellLinkages) {
  Fake_Element a, b, c;
  a.Unit = b.Unit = c.Unit = Unit;
  a.Line = 1;
  b.Line = 2;
  c.Line = 3;
  Report::Table t = Report::Create_Table(5, "T", "");
  // The linkages of the list come first, in list order, then that of the element itself, joined by
  // "#".
  t = Report::Add_Cell(t, "list and element", &c, {&a, &b});
  t = Report::Add_Cell(t, "element only", &c, {});
  t = Report::Add_Cell(t, "given in clear", nullptr, {});
  t = Report::Add_Cell_With_Linkage(t, "coded", "$9%$99% 1");
  Report_Sources::Source_Unit unit{Unit, " 1"};
  t = Report::Add_Unit_Cell(t, "unit", &unit, 4, 0, 0);
  // This refers into the first table, so it is read before t is given another one.
  const Report::Row& row = t->Rows.front();
  EXPECT_EQ(row.Cells[0].Linkage, "$1%$33% 1:6.7#$1%$33% 2:6.7#$1%$33% 3:6.7");
  EXPECT_EQ(row.Cells[1].Linkage, "$1%$33% 3:6.7");
  EXPECT_EQ(row.Cells[2].Linkage, "");
  EXPECT_EQ(row.Cells[3].Linkage, "$9%$99% 1");  // already coded
  EXPECT_EQ(row.Cells[4].Linkage, "$1%$33% 4");

  t = Report::Create_Table(2, "T", "");
  // A linkage in clear is split at "#" and its parts are coded one by one; Cell_Linkage gives the
  // clear form back.
  t = Report::Add_Cell_With_Linkage(t, "clear", Unit + " 5:1#" + Unit + " 6");
  t = Report::Add_Unit_Cell(t, "nil unit", nullptr, 4, 0, 0);
  EXPECT_EQ(t->Rows.front().Cells[0].Linkage, "$1%$33% 5:1#$1%$33% 6");
  EXPECT_EQ(t->Rows.front().Cells[1].Linkage, "");
  EXPECT_EQ(Report::Cell_Linkage(t, 1, 1), Unit + " 5:1#" + Unit + " 6");
}

TEST_F(Linkages, WithoutHypertableLinkageCellsGetNone) {
  Report::Settings s;
  s.Add_Hypertable_Linkage = false;
  Report::Set_Settings(s);
  Fake_Element e;
  e.Unit = Unit;
  Report::Table t = Report::Create_Table(1, "T", "");
  t = Report::Add_Cell(t, "x", &e, {&e});
  EXPECT_EQ(t->Rows.front().Cells[0].Linkage, "");
}

}  // namespace
