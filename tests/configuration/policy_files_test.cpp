// The shared line format of the repair policy files: skipping, splitting,
// line numbers and the messages of the three-field reader.
#include "configuration/policy_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asis/xref/ada_fixture.h"
#include "fixtures/captured_log.h"

namespace {

// Only spaces count as indentation. A tab before "--" makes the line an entry, so it reaches the
// splitting code.
TEST(PolicyLines, BlankAndCommentLinesAreSkipped) {
  struct Case {
    const char* Line;
    bool Skipped;
  };
  const Case cases[] = {
      {"", true},          {"    ", true},          {"-- note", true},          {"   -- indented note", true},
      {"\t-- tab", false}, {"NONE A.B => C", false}, {"- not a comment", false},
  };
  // The quotes make empty and blank lines visible in a failure message.
  for (const Case& c : cases) EXPECT_EQ(Policy_Files::Is_Skipped(c.Line), c.Skipped) << '"' << c.Line << '"';
}

TEST(PolicyLines, TwoFieldSplit) {
  struct Case {
    const char* Line;
    bool Splits;
    const char* Source;
    const char* Destination;
  };
  // The split is at the first "=>", so "A => B => C" keeps "B => C" as its destination. Either
  // side may be empty; a line is refused only when it has no arrow, and "= >" is not one.
  const Case cases[] = {
      {"Pkg.Old => Pkg.New", true, "Pkg.Old", "Pkg.New"},
      {"Pkg.Old=>Pkg.New", true, "Pkg.Old", "Pkg.New"},
      {"A => B => C", true, "A", "B => C"},
      {"=> B", true, "", "B"},
      {"A =>", true, "A", ""},
      {"A = > B", false, "", ""},
      {"A B", false, "", ""},
  };
  for (const Case& c : cases) {
    const auto fields = Policy_Files::Split_Two_Fields(c.Line);
    // ASSERT_ is needed here: with EXPECT_ a wrong split would go on to read the fields of an
    // empty optional.
    ASSERT_EQ(fields.has_value(), c.Splits) << c.Line;
    if (!fields) continue;
    EXPECT_EQ(fields->Source, c.Source) << c.Line;
    EXPECT_EQ(fields->Destination, c.Destination) << c.Line;
  }
}

TEST(PolicyLines, ThreeFieldSplit) {
  struct Case {
    const char* Line;
    bool Splits;
    const char* Word;
    const char* Name;
    const char* Text;
  };
  // The first space ends the word and the first "=>" begins the text; the name is what lies
  // between. Both are looked for in the whole line, and a line lacking either one is refused. In
  // the last case the arrow comes before the space, so the name is empty and "X" is in both word
  // and text.
  const Case cases[] = {
      {"NONE Pkg.X => Y", true, "NONE", "Pkg.X", "Y"},
      {"none    Pkg.X    =>    Y", true, "none", "Pkg.X", "Y"},
      {"DELETE Optimize =>", true, "DELETE", "Optimize", ""},
      {"NONE Pkg.X => A => B", true, "NONE", "Pkg.X", "A => B"},
      {"NONEPkg.X=>Y", false, "", "", ""},
      {"NONE Pkg.X Y", false, "", "", ""},
      {"\tNONE=>X Y", true, "\tNONE=>X", "", "X Y"},
  };
  for (const Case& c : cases) {
    const auto fields = Policy_Files::Split_Three_Fields(c.Line);
    ASSERT_EQ(fields.has_value(), c.Splits) << c.Line;
    if (!fields) continue;
    EXPECT_EQ(fields->Word, c.Word) << c.Line;
    EXPECT_EQ(fields->Name, c.Name) << c.Line;
    EXPECT_EQ(fields->Text, c.Text) << c.Line;
  }
}

// The answer is the position in the given images, counted from 0, so the order of that list
// carries meaning. An unknown or empty word gives no value rather than a default.
TEST(PolicyLines, WordsMatchImagesWithoutRegardToCase) {
  const std::vector<std::string_view> images = {"NONE", "DELETE", "COMMENT_OUT"};
  EXPECT_EQ(Policy_Files::Image_Position("comment_out", images), 2U);
  EXPECT_EQ(Policy_Files::Image_Position("Delete", images), 1U);
  EXPECT_FALSE(Policy_Files::Image_Position("REMOVE", images).has_value());
  EXPECT_FALSE(Policy_Files::Image_Position("", images).has_value());
}

TEST(PolicyFile, EntryLinesAreNumberedOverEveryLine) {
  Ada_Fixture::Temp_Dir dir;
  const std::string path = dir / "policy";
  Ada_Fixture::Write(path, "-- first\n\n   \nNONE A.B => C   \n  -- indented\n\tDELETE X => Y\n");
  std::vector<std::pair<int, std::string>> seen;
  Policy_Files::Read_Entries(path, [&](int number, const std::string& line) { seen.emplace_back(number, line); });
  const std::vector<std::pair<int, std::string>> expected = {{4, "NONE A.B => C"}, {6, "\tDELETE X => Y"}};
  EXPECT_EQ(seen, expected);
}

TEST(PolicyFile, ThreeFieldReaderReportsBadLinesAndGoesOn) {
  Ada_Fixture::Temp_Dir dir;
  const std::string path = dir / "policy";
  Ada_Fixture::Write(path, "-- header\n-- header\nNONE=>X\nNONE A => B\n");
  Fixtures::Captured_Log log;
  std::vector<int> handled;
  Policy_Files::Read_Three_Field_File(
      path, [&](int number, const std::string&, const Policy_Files::Three_Fields&) { handled.push_back(number); });
  EXPECT_EQ(handled, std::vector<int>{4});
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"*** Line 3: \"NONE=>X\" of file " + path +
                                                  " does not have the correct format."});
}

// A missing file costs one log line. No exception is thrown, and the handler is not called.
TEST(PolicyFile, MissingThreeFieldFileIsReported) {
  Ada_Fixture::Temp_Dir dir;
  const std::string path = dir / "absent";
  Fixtures::Captured_Log log;
  bool called = false;
  Policy_Files::Read_Three_Field_File(path,
                                      [&](int, const std::string&, const Policy_Files::Three_Fields&) { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{"*** Configuration policy file " + path +
                                     " does not exist in your current configuration. Use the Configuration "
                                     "Policy:Check_Consistency command to add this file from the default "
                                     "configuration of most current release."});
}

TEST(PolicyFile, MessagesOfTheTwoFieldFileAndUnknownWords) {
  EXPECT_EQ(Policy_Files::Two_Field_Format_Error(12, "A B"), "Line number 12: \"A B\" Does not have the correct format.");
  EXPECT_EQ(Policy_Files::Operation_Not_Recognized(2, "X A => B", "/p/f"),
            "Line 2: \"X A => B\" of file /p/f does not have the correct format. Operation not Recognized");
}

}  // namespace
