// Saved report tables: writing, reading back and the file layout.
#include <gtest/gtest.h>

#include "fixtures/environment_builder.h"
#include "fixtures/fixed_clock.h"
#include "logging/report.h"
#include "report_test_support.h"
#include "support/unix_support.h"

namespace {

using namespace Report_Testing;

// The clock is fixed because a saved file carries its creation time, and the tests compare whole
// texts.
class SavedTables : public Testing::Fixed_Clock_Test {
 protected:
  Fixtures::Environment_Builder Env;
  Scoped_Settings Settings;

  // Name comes without a suffix: writing adds ".ovrpt", and the file is read under that longer
  // name. Format must therefore be one of the permanent formats.
  std::string Save(Report::Report_Type& R, const std::string& Name,
                   Report::Report_Format Format = Report::Report_Format::HYPERTEXT_PERMANENT) {
    Report::Write(R, Env.Path(Name), Format, ',');
    return Read_File(Env.Path(Name + ".ovrpt"));
  }
  // Goes through a real file whose name ends in ".ovrpt", because reading refuses other suffixes.
  // Each call in a test writes over the same "in.ovrpt".
  Report::Report_Type Load(const std::string& Text) {
    std::string name = Env.File("in.ovrpt", Text);
    Report::Report_Type r = Report::New_Report();
    Report::Read_Saved_Table(r, name);
    return r;
  }
};

// A file must start with this line to be accepted. Where text is appended it is first made a
// std::string, since two character pointers cannot be added.
constexpr const char* kHead = "HYPERTEXT_FORMATTED_FILE: VERSION7\n";

TEST_F(SavedTables, WrittenReadAndWrittenAgainIsByteIdentical) {
  std::string view = Env.View(Env.Subsystem("s.ss"), "v.wrk");
  std::string unit = Env.Unit(view, "p.2.ada");
  Report::Report_Type r = Report::New_Report();
  // The 250 letters without a blank make this line longer than the 200 characters at which
  // separator text is wrapped.
  Report::Add_Separator(r, "Report of " + std::string(250, 'w') + ", with a long line\nand a second", "",
                        "explained\non two lines");
  Report::Table t = Report::Create_Table(4, "Findings", "First line\nsecond line");
  t = Report::Add_Column(t, "Unit", Report::Column_Alignment::LEFT, "The unit", Report::Value_Kind::STRING_VALUE);
  t = Report::Add_Column(t, "Line", Report::Column_Alignment::RIGHT, "", Report::Value_Kind::INTEGER_VALUE);
  t = Report::Add_Column(t, "Never", Report::Column_Alignment::CENTERED, "", Report::Value_Kind::REAL_VALUE);
  t = Report::Add_Column(t, "Text", Report::Column_Alignment::LEFT, "What", Report::Value_Kind::STRING_VALUE);
  // Cells fill the table row by row, four to a row, so an empty text still has to be added to hold
  // the place of "Never".
  t = Report::Add_Cell_With_Linkage(t, "Pkg'B", unit + " 3:1.4");
  t = Report::Add_Cell_With_Linkage(t, "3", "");
  t = Report::Add_Cell_With_Linkage(t, "", "");
  t = Report::Add_Cell_With_Linkage(t, std::string(9000, 'x'), "");
  t = Report::Add_Cell_With_Linkage(t, "Q'S", "");
  t = Report::Add_Cell_With_Linkage(t, "12", "");
  t = Report::Add_Cell_With_Linkage(t, "", "");
  // Tests the characters the file format is sensitive to: a line feed, which would end the cell's
  // line, and a single backslash, which must not be taken for the separator of three.
  t = Report::Add_Cell_With_Linkage(t, "a\nb \\ c", "");
  t->Rows.front().Marked = true;
  // Column 2 stands before the dropped column, so its number is the same after reading. "Text"
  // moves from 4 to 3.
  t->Collapsed[2] = true;
  Report::Add_Table(r, t);
  Report::Add_Table(r, Make_Table("No rows", {"A", "B"}, {}));
  Report::Find_Table(r, "No rows")->Elided = true;

  std::string first = Save(r, "first");
  Report::Report_Type loaded = Load(first);
  std::string second = Save(loaded, "second");
  // Equal files mean that nothing is lost or added by reading, including the wrapping of long
  // lines and the coding of linkages.
  EXPECT_EQ(first, second);

  Report::Table back = Report::Find_Table(loaded, "Findings");
  ASSERT_EQ(back->Number_Of_Columns, 3);  // the column without data is not saved
  // Row 2 is the row added first, because new rows go to the front.
  EXPECT_EQ(Report::Cell_Text(back, 2, 3), std::string(9000, 'x'));
  EXPECT_EQ(Report::Cell_Text(back, 1, 3), "a<lf>b \\ c");
  EXPECT_TRUE(back->Rows.front().Marked);
  EXPECT_TRUE(back->Collapsed[2]);
  EXPECT_EQ(back->Explanation, "First line\nsecond line");
  // Rows is indexed from 0, so Rows[1] is the row that Cell_Text calls 2. The loaded report is
  // passed along with the coded linkage to get the unit's path back in clear.
  EXPECT_EQ(Report::Decode_Linkage(loaded, back->Rows[1].Cells[0].Linkage), unit + " 3:1.4");
  EXPECT_TRUE(Report::Find_Table(loaded, "No rows")->Elided);
  // Columns without data are dropped from a table that has rows; a table with no rows keeps them.
  EXPECT_EQ(Report::Find_Table(loaded, "No rows")->Number_Of_Columns, 2);
  EXPECT_EQ(Report::Element_At(loaded, 1).Explanation, "explained\non two lines");
}

TEST_F(SavedTables, FileLayout) {
  Report::Report_Type r = Report::New_Report();
  Report::Add_Separator(r, "a", "", "");
  // The row with "z" is added last and is therefore written first, which leaves the long cell at
  // the end of the file.
  Report::Table t = Make_Table("T", {"H"}, {{std::string(9000, 'y')}, {"z"}});
  Report::Add_Table(r, t);
  std::string text = Save(r, "layout");
  EXPECT_EQ(text.substr(0, text.find("REPORT_TABLE")),
            std::string(kHead) + "CREATE_TIME: December 16, 2026 at 10:17:03 AM\n" +
                "SEPARATOR_TEXT:\na\nEXPLANATION:\n\nSEPARATOR_LINKAGE:\n\n");
  std::string table = text.substr(text.find("REPORT_TABLE"));
  // In the column line, three backslashes end a field, so six in a row after "H" stand for an
  // empty explanation. The width is that of the longest cell, 9000, written with a leading blank,
  // and the closing TRUE says that the column has data.
  std::string head = "REPORT_TABLE: 1\nNUMBER_OF_COLUMNS: 1\nTABLE_ELIDED:FALSE\nTITLE:T\nEXPLANATION:\n"
                     "COLUMNS:\nH\\\\\\\\\\\\STRING_VALUE\\\\\\LEFT\\\\\\FALSE\\\\\\ 9000\\\\\\TRUE\nROWS:\n"
                     "A_ROW: FALSE\nz\\\\\\\nA_ROW: FALSE\n";
  // Must stop the test on a mismatch: the rest of the table is cut off at the length of head,
  // which has no meaning if the start differs.
  ASSERT_EQ(table.substr(0, head.size()), head);
  std::string cell = table.substr(head.size());
  // 9000 characters are written as 4000, 4000 and 1000. "///" marks a line that goes on; the last
  // piece ends in the field separator, followed by an empty linkage.
  EXPECT_EQ(cell, std::string(4000, 'y') + "///\n" + std::string(4000, 'y') + "///\n" +
                      std::string(1000, 'y') + "\\\\\\\n");
}

TEST_F(SavedTables, RowFiltersOfThePermanentFormats) {
  struct Case {
    Report::Report_Format Format;
    std::vector<std::string> Rows;
  };
  using F = Report::Report_Format;
  const Case cases[] = {
      {F::HYPERTEXT_PERMANENT, {"b", "a"}},
      {F::HYPERTEXT_PERMANENT_MARKED_ONLY, {"a"}},
      {F::HYPERTEXT_PERMANENT_MARKED_ONLY_AS_ACCEPTABLE, {"a"}},
      {F::HYPERTEXT_PERMANENT_UNMARKED_ONLY, {"b"}},
  };
  for (const Case& c : cases) {
    Report::Report_Type r = Report::New_Report();
    Report::Table t = Make_Table("T", {"H"}, {{"a"}, {"b"}});
    // The last row in the list is the one added first, so "b" stays unmarked and leads the
    // unfiltered result.
    t->Rows.back().Marked = true;  // "a"
    Report::Add_Table(r, t);
    // The returned text is not needed here; what counts is which rows come back when the file is
    // read.
    Save(r, "filtered", c.Format);
    Report::Report_Type back = Report::New_Report();
    Report::Read_Saved_Table(back, Env.Path("filtered.ovrpt"));
    EXPECT_EQ(Column_Texts(Report::Find_Table(back, "T"), 1), c.Rows) << Report::Image(c.Format);
  }
  // All rows marked: the unmarked form has no row lines at all.
  Report::Report_Type r = Report::New_Report();
  Report::Table t = Make_Table("T", {"H"}, {{"a"}});
  t->Rows.front().Marked = true;
  Report::Add_Table(r, t);
  std::string text = Save(r, "none", F::HYPERTEXT_PERMANENT_UNMARKED_ONLY);
  // The title and column lines are still written, so the file ends with the keyword.
  EXPECT_TRUE(text.ends_with("ROWS:\n"));
}

TEST_F(SavedTables, ReadingOlderAndHandWrittenForms) {
  // VERSION1 separates fields with the character 0; a column line of six
  // fields has data; no CREATE_TIME keeps the file's time; a separator text
  // line gets its line feed and a wrapped line keeps its "|".
  std::string v1 = std::string("HYPERTEXT_FORMATTED_FILE: VERSION1\n") + "SEPARATOR_TEXT:\n" +
                   "wrapped at a blank |\nrest\nEXPLANATION:\nSEPARATOR_LINKAGE:\n\n" +
                   "REPORT_TABLE: 1\nNUMBER_OF_COLUMNS: 1\nTITLE:T\nCOLUMNS:\n" + "H" + '\0' + "e" + '\0' +
                   "INTEGER_VALUE" + '\0' + "RIGHT" + '\0' + "FALSE" + '\0' + " 4\n" + "ROWS:\nA_ROW: TRUE\n" +
                   "12" + '\0' + "link\n";
  // The zero characters in the text are added one by one as characters, because a string literal
  // would be cut off at the first of them.
  Report::Report_Type r = Load(v1);
  EXPECT_EQ(r.Version, Report::File_Version::VERSION1);
  EXPECT_EQ(Report::Element_At(r, 1).Text, "wrapped at a blank |\nrest\n");
  Report::Table t = Report::Find_Table(r, "T");
  EXPECT_TRUE(t->Column_Has_Data[1]);
  EXPECT_EQ(t->Widths[1], 4);
  EXPECT_EQ(t->Natural_Widths[1], 4);
  EXPECT_EQ(Report::Kind(t, 1), Report::Value_Kind::INTEGER_VALUE);
  EXPECT_EQ(t->Rows.front().Cells[0].Linkage, "link");
  // Must be checked before the next Load, which writes the same file again and so changes its
  // time.
  EXPECT_EQ(r.Create_Time, Unix_Support::Modification_Time(Env.Path("in.ovrpt")));

  Report::Report_Type timed = Load(std::string(kHead) + "CREATE_TIME: March 3, 2023 at 2:04:05 PM\n");
  // The time is read as local time, and 2 PM becomes hour 14.
  EXPECT_EQ(timed.Create_Time, Testing::Local_Time(2023, 3, 3, 14, 4, 5));
}

TEST_F(SavedTables, AWrittenSeparatorWrapsLongLines) {
  Report::Report_Type r = Report::New_Report();
  std::string words;
  // Gives 60 times 6, or 360 characters without a line feed, so one found later must come from
  // wrapping.
  for (int i = 0; i < 60; ++i) words += "word; ";
  Report::Add_Separator(r, words, "", "");
  Report::Report_Type back = Load(Save(r, "wrapped"));
  std::string text = Report::Element_At(back, 1).Text;
  std::size_t lf = text.find('\n');
  // Without a line feed the positions used below would be meaningless, so the test ends here.
  ASSERT_NE(lf, std::string::npos);
  EXPECT_LE(lf, 200u);
  // The line is broken after a blank and "|" is put behind it, as the last character before the
  // line feed.
  EXPECT_EQ(text.substr(lf - 2, 2), " |");
}

TEST_F(SavedTables, Failures) {
  struct Case {
    const char* Name;
    std::string Text;
    const char* Error;
  };
  // Two errors are told apart. A line that is missing, out of place or short of fields is a bad
  // file format; a column line with enough fields but a value that cannot be converted, such as
  // the kind TEXT, is a bad format.
  const Case cases[] = {
      {"no heading line", "CREATE_TIME: x\n", "REPORT.BAD_FILE_FORMAT"},
      {"keyword out of place", std::string(kHead) + "ROWS:\n", "REPORT.BAD_FILE_FORMAT"},
      {"cell without separator",
       std::string(kHead) + "REPORT_TABLE: 1\nNUMBER_OF_COLUMNS: 1\nCOLUMNS:\nROWS:\nA_ROW: FALSE\nplain\n",
       "REPORT.BAD_FILE_FORMAT"},
      {"short column line", std::string(kHead) + "REPORT_TABLE: 1\nNUMBER_OF_COLUMNS: 1\nCOLUMNS:\nH\\\\\\e\n",
       "REPORT.BAD_FILE_FORMAT"},
      {"bad value kind",
       std::string(kHead) +
           "REPORT_TABLE: 1\nNUMBER_OF_COLUMNS: 1\nCOLUMNS:\nH\\\\\\e\\\\\\TEXT\\\\\\LEFT\\\\\\FALSE\\\\\\ 1\n",
       "REPORT.BAD_FORMAT"},
      {"bad width",
       std::string(kHead) +
           "REPORT_TABLE: 1\nNUMBER_OF_COLUMNS: 1\nCOLUMNS:\nH\\\\\\e\\\\\\STRING_VALUE\\\\\\LEFT\\\\\\NO\\\\\\ 1\n",
       "REPORT.BAD_FORMAT"},
  };
  for (const Case& c : cases) {
    // Caught by hand and not with EXPECT_THROW, because the name carried by the exception is what
    // distinguishes the cases. A failure added inside the block does not stop the loop.
    try {
      Load(c.Text);
      ADD_FAILURE() << c.Name << ": nothing raised";
    } catch (const Exception_Utilities::Ada_Exception& e) {
      EXPECT_EQ(e.Name(), c.Error) << c.Name;
    }
  }
  Report::Report_Type r = Report::New_Report();
  // The test creates no such file, so the suffix is judged before the file is opened.
  EXPECT_THROW(Report::Read_Saved_Table(r, Env.Path("table.txt")), Report::Bad_File_Suffix);
}

}  // namespace
