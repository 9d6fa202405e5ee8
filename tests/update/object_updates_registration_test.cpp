/*
 * Checks how edits to source files are recorded in an Update_Settings: which edits collide, how
 * they are numbered, what happens at the limits on updates and tables, and how pending
 * replacements show in a preview. The fixture gives each test its own settings, and the tests
 * mostly reach a file's table through the object map. The collision rules are a data table run by
 * one parameterized test, which registers a stored step and then a new one. Sequence numbers are
 * counted outside the settings, so the run state has to be reset before a test registers anything.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "update/object_updates.h"

namespace {

namespace OU = Object_Updates;
using OU::Update_Kind;

const OU::Object Unit = Directory_Utilities::Make_Object("/v.wrk/src/p.2.ada", true);
const OU::Object Other_Unit = Directory_Utilities::Make_Object("/v.wrk/src/q.2.ada", true);

class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sequence counter outlives a Settings object. Without this reset, the tests that expect
    // exact numbers, such as a first stamp of 1, would depend on which tests ran before them.
    OU::Testing::Reset_Run_State();
    // With these options the table of a created file is named with a ".new" suffix, which
    // NewFilesGetTablesOfTheirOwn relies on.
    OU::Set_Options(Settings, false, true, false, false);
  }

  // Object_Map holds table numbers counted from 1, hence the subtraction: number 1 is Tables[0].
  // The file must already have a table, since both at() calls throw on a missing entry. The map is
  // keyed by the plain file name, even where the table's own name has a suffix.
  const OU::Update_Table& Table_Of(const OU::Object& O) {
    return Settings.Tables.at(static_cast<std::size_t>(Settings.Object_Map.at(O.Name()) - 1));
  }

  OU::Update_Settings Settings;
};

// One registration, by kind, with a span (insertions use only its start).
struct Registration_Step {
  // Kind decides which of the positions below are read. Lines and columns count from 1 and the
  // last column belongs to the span, so 5,3 to 5,9 covers seven characters.
  Update_Kind Kind;
  int First_Line, First_Column, Last_Line, Last_Column;
};

// Turns a table row into the matching registration call, with fixed texts because collisions are
// judged here by kind and position. An exception from the call passes through to the caller, which
// is how the test sees a refusal.
void Register(const Registration_Step& S, const OU::Object& O, OU::Update_Settings& Settings) {
  switch (S.Kind) {
    case Update_Kind::REPLACE_TEXT:
      OU::Add_Replace_Text("t", S.First_Line, S.First_Column, S.Last_Line, S.Last_Column, O,
                           Settings);
      break;
    case Update_Kind::ADD_TEXT_BEFORE:
      OU::Add_Text_Before("t", S.First_Line, S.First_Column, O, Settings);
      break;
    case Update_Kind::ADD_TEXT_AFTER:
      OU::Add_Text_After("t", S.First_Line, S.First_Column, O, Settings);
      break;
    case Update_Kind::ADD_LINE_BEFORE:
      // The column is dropped, because a whole line is inserted. The record gets column 0, which
      // places it ahead of column 1 of its line.
      OU::Add_Line_Before("t\n", S.First_Line, O, Settings);
      break;
    case Update_Kind::COPY:
      OU::Add_Copy(S.First_Line, S.First_Column, S.Last_Line, S.Last_Column, O, Settings);
      break;
    case Update_Kind::DELETION:
      OU::Add_Deletion(S.First_Line, S.First_Column, S.Last_Line, S.Last_Column, O, Settings);
      break;
    case Update_Kind::COMMENT_OUT:
      OU::Add_Comment_Out(S.First_Line, S.First_Column, S.Last_Line, S.Last_Column, "c", O,
                          Settings);
      break;
    case Update_Kind::CREATE_NEW_FILE:
      // The span is ignored; the object supplies just the name, so later steps on the same object
      // find the new file's table.
      OU::Add_Create_New_File("text", O.Name(), Settings);
      break;
    case Update_Kind::NONE:
      break;
  }
}

struct Overlap_Case {
  const char* Name;
  // Stored is registered first and must be accepted; New follows on the same file. The order
  // matters to the coverage, so several pairs appear both ways round.
  Registration_Step Stored;
  Registration_Step New;
  bool Refused;
};

using K = Update_Kind;

const Overlap_Case Overlap_Cases[] = {
    {"InsertionJustAfterReplacement",
     {K::REPLACE_TEXT, 5, 3, 5, 9},
     {K::ADD_TEXT_BEFORE, 5, 10, 0, 0},
     false},
    {"InsertionAtReplacementStart",
     {K::REPLACE_TEXT, 5, 3, 5, 9},
     {K::ADD_TEXT_BEFORE, 5, 3, 0, 0},
     true},
    {"InsertionAtReplacementEnd",
     {K::REPLACE_TEXT, 5, 3, 5, 9},
     {K::ADD_TEXT_AFTER, 5, 9, 0, 0},
     true},
    {"ReplacementOverEarlierInsertion",
     {K::ADD_TEXT_AFTER, 5, 3, 0, 0},
     {K::REPLACE_TEXT, 5, 3, 5, 9},
     true},
    {"ReplacementEndingBeforeInsertion",
     {K::ADD_TEXT_AFTER, 5, 10, 0, 0},
     {K::REPLACE_TEXT, 5, 3, 5, 9},
     false},
    {"InsertionJustBeforeReplacement",
     {K::REPLACE_TEXT, 5, 3, 5, 9},
     {K::ADD_TEXT_BEFORE, 5, 2, 0, 0},
     false},
    {"ReplacementInsideReplacement",
     {K::REPLACE_TEXT, 2, 1, 6, 80},
     {K::REPLACE_TEXT, 3, 1, 4, 5},
     true},
    {"ReplacementAroundReplacement",
     {K::REPLACE_TEXT, 3, 1, 4, 5},
     {K::REPLACE_TEXT, 2, 1, 6, 80},
     true},
    {"ReplacementOverlappingEnd",
     {K::REPLACE_TEXT, 3, 1, 4, 5},
     {K::REPLACE_TEXT, 4, 5, 4, 9},
     true},
    {"ReplacementsThatOnlyTouch",
     {K::REPLACE_TEXT, 1, 1, 4, 20},
     {K::REPLACE_TEXT, 4, 21, 5, 3},
     false},
    {"ReplacementInsideDeletion",
     {K::DELETION, 10, 1, 12, 5},
     {K::REPLACE_TEXT, 11, 1, 11, 3},
     false},
    {"DeletionOverReplacement",
     {K::REPLACE_TEXT, 11, 1, 11, 3},
     {K::DELETION, 10, 1, 12, 5},
     false},
    {"InsertionInsideCommentOut",
     {K::COMMENT_OUT, 10, 1, 12, 5},
     {K::ADD_TEXT_BEFORE, 11, 1, 0, 0},
     false},
    {"InsertionsAtOnePlace",
     {K::ADD_TEXT_BEFORE, 7, 4, 0, 0},
     {K::ADD_TEXT_AFTER, 7, 4, 0, 0},
     false},
    {"LineBeforeReplacementOnItsLine",
     {K::REPLACE_TEXT, 5, 1, 5, 4},
     {K::ADD_LINE_BEFORE, 5, 0, 0, 0},
     false},
    {"LineBeforeInsideMultiLineReplacement",
     {K::REPLACE_TEXT, 4, 3, 5, 2},
     {K::ADD_LINE_BEFORE, 5, 0, 0, 0},
     true},
    {"InsertionIntoNewFile",
     {K::CREATE_NEW_FILE, 0, 0, 0, 0},
     {K::ADD_TEXT_BEFORE, 1, 1, 0, 0},
     true},
    {"ReplacementInNewFile", {K::CREATE_NEW_FILE, 0, 0, 0, 0}, {K::REPLACE_TEXT, 1, 1, 1, 1}, true},
    {"CopyInNewFile", {K::CREATE_NEW_FILE, 0, 0, 0, 0}, {K::COPY, 1, 1, 1, 1}, false},
};

// The fixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class Overlap_Table : public Registration, public ::testing::WithParamInterface<Overlap_Case> {};

TEST_P(Overlap_Table, RefusesOnlyCollisions) {
  const Overlap_Case& C = GetParam();
  Register(C.Stored, Unit, Settings);
  const std::size_t Stored_Count = Table_Of(Unit).Slots.size();
  // Reading the next number does not use it up, so the same value can be expected again after a
  // refusal.
  const int Next_Stamp = OU::Testing::Next_Sequence_Number();
  if (C.Refused) {
    EXPECT_THROW(Register(C.New, Unit, Settings), OU::Overlapping_Updates);
    // A refused update is not stored and takes no sequence number.
    EXPECT_EQ(Table_Of(Unit).Slots.size(), Stored_Count);
    EXPECT_EQ(OU::Testing::Next_Sequence_Number(), Next_Stamp);
  } else {
    EXPECT_NO_THROW(Register(C.New, Unit, Settings));
    EXPECT_EQ(Table_Of(Unit).Slots.size(), Stored_Count + 1);
  }
  // Updates of another file never collide with these.
  EXPECT_NO_THROW(Register(C.New, Other_Unit, Settings));
}

// The generator makes Name part of the test name, so each case needs a unique one made of
// characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(Cases, Overlap_Table, ::testing::ValuesIn(Overlap_Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Overlap_Exception, CarriesItsFullName) {
  EXPECT_EQ(OU::Overlapping_Updates().Name(), "OBJECT_UPDATES.OVERLAPPING_UPDATES");
}

TEST_F(Registration, RecordsCarryTheirKindPositionsAndTexts) {
  OU::Add_Line_Before("-- x\n", 3, Unit, Settings);
  OU::Add_Comment_Out(4, 2, 6, 7, "note", Unit, Settings);
  const auto& Slots = Table_Of(Unit).Slots;
  ASSERT_EQ(Slots.size(), 2u);
  EXPECT_EQ(Slots[0].Kind, K::ADD_LINE_BEFORE);
  EXPECT_EQ(Slots[0].First_Line, 3);
  EXPECT_EQ(Slots[0].First_Column, 0);
  EXPECT_EQ(Slots[0].Last_Line, 0);
  EXPECT_EQ(Slots[0].Text, "-- x\n");
  EXPECT_EQ(Slots[1].Kind, K::COMMENT_OUT);
  EXPECT_EQ(Slots[1].Comment, "note");
  EXPECT_EQ(Slots[1].Text, "");
  EXPECT_EQ(Slots[1].Last_Column, 7);
}

TEST_F(Registration, SequenceNumbersIncreaseAcrossFiles) {
  OU::Add_Text_Before("a", 1, 1, Unit, Settings);
  OU::Add_Deletion(2, 1, 2, 3, Other_Unit, Settings);
  OU::Add_Create_New_File("n", "/v.wrk/src/n.1.ada", Settings);
  OU::Add_Copy(5, 1, 5, 3, Unit, Settings);
  // Tables stand in order of first registration, while numbers run across all of them. The fourth
  // call returns to the first file, so Tables[0] holds stamps 1 and 4.
  ASSERT_EQ(Settings.Tables.size(), 3u);
  EXPECT_EQ(Settings.Tables[0].Slots[0].Sequence, 1);
  EXPECT_EQ(Settings.Tables[1].Slots[0].Sequence, 2);
  EXPECT_EQ(Settings.Tables[2].Slots[0].Sequence, 3);
  EXPECT_EQ(Settings.Tables[0].Slots[1].Sequence, 4);
}

// A file whose updates overflow its table keeps its text: making only some
// of its updates could leave it illegal.
TEST_F(Registration, FullTableDiscardsTheFileWithTheLimitWarnings) {
  // Max_Updates is the number that still fits: after 1001 deletions the table is full but not yet
  // discarded. The next update tips it over.
  for (int I = 1; I <= OU::Max_Updates; ++I) OU::Add_Deletion(I, 1, I, 1, Unit, Settings);
  ASSERT_EQ(Table_Of(Unit).Slots.size(), 1001u);
  for (int I = 1; I <= OU::Max_Updates; ++I) OU::Add_Copy(I, 1, I, 1, Other_Unit, Settings);

  testing::internal::CaptureStdout();
  OU::Add_Text_Before("x", 1, 1, Unit, Settings);
  const std::string First = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  // Unit was discarded by the call above, so this deletion is dropped without another warning. The
  // one after it overflows Other_Unit and gives the single later warning counted below.
  OU::Add_Deletion(1, 1, 1, 1, Unit, Settings);
  OU::Add_Deletion(1, 1, 1, 1, Other_Unit, Settings);
  const std::string Later = testing::internal::GetCapturedStdout();

  EXPECT_NE(First.find(OU::First_Limit_Warning), std::string::npos) << First;
  EXPECT_NE(First.find(Table_Of(Unit).Name + OU::Limit_Discard_Warning), std::string::npos) << First;
  EXPECT_EQ(Later.find(OU::First_Limit_Warning), std::string::npos) << Later;
  std::size_t Count = 0;
  for (auto At = Later.find(OU::Later_Limit_Warning); At != std::string::npos;
       At = Later.find(OU::Later_Limit_Warning, At + 1)) {
    ++Count;
  }
  EXPECT_EQ(Count, 1u) << Later;  // the discarded file takes no more updates
  EXPECT_NE(Later.find(Table_Of(Other_Unit).Name + OU::Limit_Discard_Warning), std::string::npos) << Later;
  EXPECT_TRUE(Table_Of(Unit).Discarded);
  EXPECT_TRUE(Table_Of(Unit).Slots.empty());
  EXPECT_TRUE(Table_Of(Other_Unit).Discarded);
  // The 1001 deletions and 1001 copies took numbers 1 to 2002, so 2003 is next. The three calls
  // made on full or discarded tables used none.
  EXPECT_EQ(OU::Testing::Next_Sequence_Number(), 2 * OU::Max_Updates + 1);
}

// Unlimited (the command's two modes): any number of updates per file and
// any number of files.
TEST_F(Registration, UnlimitedUpdatesPassTheLimits) {
  Settings.Unlimited_Updates = true;
  testing::internal::CaptureStdout();
  // One more than the limit, giving 1002 slots; with limits in force this last call would discard
  // the table.
  for (int I = 1; I <= OU::Max_Updates + 1; ++I) OU::Add_Deletion(I, 1, I, 1, Unit, Settings);
  for (int I = 1; I <= OU::Max_Tables + 1; ++I) {
    OU::Add_Copy(1, 1, 1, 1, Directory_Utilities::Make_Object("/f" + std::to_string(I), true), Settings);
  }
  OU::Add_Create_New_File("x", "/extra_new", Settings);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(Table_Of(Unit).Slots.size(), 1002u);
  EXPECT_FALSE(Table_Of(Unit).Discarded);
  // One table for Unit, Max_Tables + 1 for the numbered files and one for the created file make
  // Max_Tables + 3.
  EXPECT_EQ(Settings.Tables.size(), static_cast<std::size_t>(OU::Max_Tables) + 3);
}

TEST_F(Registration, TableLimitRefusesFurtherFilesWithAWarning) {
  // Fills all 501 tables with one copy each, so the file named /f501 sits at index 500.
  for (int I = 1; I <= OU::Max_Tables; ++I) {
    OU::Add_Copy(1, 1, 1, 1, Directory_Utilities::Make_Object("/f" + std::to_string(I), true),
                 Settings);
  }
  ASSERT_EQ(Settings.Tables.size(), 501u);
  testing::internal::CaptureStdout();
  OU::Add_Text_Before("x", 1, 1, Directory_Utilities::Make_Object("/extra", true), Settings);
  OU::Add_Create_New_File("x", "/extra_new", Settings);
  // Marking a file for check-out needs a table too, so at the limit it adds none either.
  OU::Mark_For_Check_Out(Directory_Utilities::Make_Object("/extra", true), Settings);
  const std::string Log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Settings.Tables.size(), 501u);
  EXPECT_NE(Log.find(std::string(OU::Table_Limit_Warning) + "/extra"), std::string::npos) << Log;
  EXPECT_NE(Log.find(std::string(OU::Table_Limit_Warning) + "/extra_new"), std::string::npos);
  // Files that already have a table still take updates.
  OU::Add_Copy(2, 1, 2, 1, Directory_Utilities::Make_Object("/f501", true), Settings);
  EXPECT_EQ(Settings.Tables[500].Slots.size(), 2u);
}

// Both calls work on files with no table yet and create an empty one to carry the flag. Discarding
// a file that has updates also empties its slots and reuses its table.
TEST_F(Registration, DiscardAndCheckOutMarksCreateTables) {
  OU::Discard_Updates(Unit, Settings);
  OU::Mark_For_Check_Out(Other_Unit, Settings);
  EXPECT_TRUE(Table_Of(Unit).Discarded);
  EXPECT_TRUE(Table_Of(Unit).Slots.empty());
  EXPECT_TRUE(Table_Of(Other_Unit).Marked_For_Check_Out);
  EXPECT_TRUE(Table_Of(Other_Unit).Slots.empty());

  OU::Add_Text_Before("a", 1, 1, Other_Unit, Settings);
  OU::Discard_Updates(Other_Unit, Settings);
  EXPECT_TRUE(Table_Of(Other_Unit).Slots.empty());
  EXPECT_TRUE(Table_Of(Other_Unit).Discarded);
  EXPECT_EQ(Settings.Tables.size(), 2u);
}

TEST_F(Registration, NewFilesGetTablesOfTheirOwn) {
  const std::string Name = "/v.wrk/src/n.1.ada";
  OU::Add_Create_New_File("first", Name, Settings);
  OU::Add_Create_New_File("second", Name, Settings);
  ASSERT_EQ(Settings.Tables.size(), 2u);
  EXPECT_EQ(Settings.Tables[0].Name, Name + ".new");
  EXPECT_EQ(Settings.Tables[1].Slots[0].Text, "second");
  // Two creations under one name give two tables, and the map points to the later one, number 2.
  EXPECT_EQ(Settings.Object_Map.at(Name), 2);

  // Without New_Files the name is used as given.
  OU::Update_Settings In_Place;
  OU::Set_Options(In_Place, false, false, true, true);
  OU::Add_Create_New_File("x", Name, In_Place);
  EXPECT_EQ(In_Place.Tables[0].Name, Name);

  // A deletion registered for the new file's name does not displace its text.
  OU::Add_Deletion(1, 1, 1, 2, Directory_Utilities::Make_Object(Name, true), In_Place);
  EXPECT_EQ(In_Place.Tables[0].Slots[0].Kind, K::CREATE_NEW_FILE);
}

// Span_Text reads the object's source file.
class Span_Preview : public Registration {
 protected:
  void SetUp() override {
    // The override hides the base version, so the reset and the options have to be requested
    // explicitly.
    Registration::SetUp();
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char Template[] = "/tmp/span_preview_XXXXXX";
    ASSERT_NE(::mkdtemp(Template), nullptr);
    Folder = Template;
    Source = Directory_Utilities::Make_Object(Folder + "/p.2.ada", true);
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it.
    std::ofstream(Source.Name()) << "l1\nl2 abc\nl3 def\nl4\n";
  }
  void TearDown() override { std::filesystem::remove_all(Folder); }

  std::string Folder;
  OU::Object Source;
};

TEST_F(Span_Preview, ShowsThePendingReplacementsOfTheLines) {
  EXPECT_EQ(OU::Span_Text(2, 3, Source, Settings), "");  // no table yet

  OU::Add_Text_Before("ins", 2, 1, Source, Settings);
  // An insertion gives the file a table, which makes its lines available, but inserted text is not
  // part of the preview.
  EXPECT_EQ(OU::Span_Text(2, 3, Source, Settings), "l2 abc\nl3 def\n");

  OU::Add_Replace_Text("XY", 3, 4, 3, 5, Source, Settings);
  OU::Add_Deletion(2, 1, 2, 2, Source, Settings);
  OU::Add_Replace_Text("Z", 2, 4, 2, 6, Source, Settings);  // registered out of position order
  OU::Add_Replace_Text("W", 1, 1, 1, 2, Source, Settings);  // outside the lines
  // Only replacements inside the lines show. Columns 4 to 6 of "l2 abc" become Z, and columns 4 to
  // 5 of "l3 def" become XY, leaving the f. The deletion of "l2" has no effect here.
  EXPECT_EQ(OU::Span_Text(2, 3, Source, Settings), "l2 Z\nl3 XYf\n");
  // A range that runs past the end of the file stops at its last line.
  EXPECT_EQ(OU::Span_Text(4, 9, Source, Settings), "l4\n");

  OU::Discard_Updates(Source, Settings);
  // Discarding drops the pending replacements but keeps the table, so the result is the original
  // line and not the empty text seen at the start.
  EXPECT_EQ(OU::Span_Text(2, 2, Source, Settings), "l2 abc\n");
}

}  // namespace
