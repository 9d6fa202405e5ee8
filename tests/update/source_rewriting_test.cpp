/*
 * Runs lists of text updates against small in-memory files and compares the rewritten text with
 * what is expected. Span and At build the update records, and Rewritten numbers them, sorts them
 * and passes them to Rewrite, which reads one string stream and writes another. Most checks are
 * rows of one table, run by a single parameterized test that also compares how many updates were
 * reported as not applied. Two separate tests cover a position past the end of the input and the
 * sorting of empty records.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "update/object_updates.h"

namespace {

using Object_Updates::Update_Kind;
using Object_Updates::Update_Record;

// Both ends are inclusive and count from 1, and the end of a line takes up a column of its own.
// With "abcd", columns 2 to 3 cover "bc"; with "ab" and "cd" on two lines, 1,3 to 2,1 covers the
// line end and the "c", which leaves "abd". The default empty text serves the deletions and
// copies, which insert nothing.
Update_Record Span(Update_Kind Kind, int First_Line, int First_Column, int Last_Line,
                   int Last_Column, std::string Text = "") {
  Update_Record R;
  R.Kind = Kind;
  R.First_Line = First_Line;
  R.First_Column = First_Column;
  R.Last_Line = Last_Line;
  R.Last_Column = Last_Column;
  // A COMMENT_OUT record carries its words in Comment, so a case that looks at Text for this kind
  // would find it unset.
  if (Kind == Update_Kind::COMMENT_OUT) {
    R.Comment = std::move(Text);
  } else {
    R.Text = std::move(Text);
  }
  return R;
}

// Builds an insertion, which has a place but no extent, so the last line and column are 0. The
// text goes in front of the character now at Column, for ADD_TEXT_AFTER too: " in" at column 17 of
// "procedure M (X : Integer);" lands right behind the colon. ADD_LINE_BEFORE gets column 0
// whatever the caller passes.
Update_Record At(Update_Kind Kind, int Line, int Column, std::string Text) {
  return Span(Kind, Line, Kind == Update_Kind::ADD_LINE_BEFORE ? 0 : Column, 0, 0, std::move(Text));
}

// Sorts the updates (registered in the order given) and rewrites Input.
std::string Rewritten(const std::string& Input, std::vector<Update_Record> Updates,
                      int* Skipped = nullptr) {
  // Sequence records the order of registration, which sorting would otherwise lose. It decides
  // between insertions of one kind at one place: "x" and then "y" at 1,1 give "xyA;".
  for (std::size_t I = 0; I < Updates.size(); ++I) Updates[I].Sequence = static_cast<int>(I) + 1;
  // Sorting has to come before Rewrite, since several cases list their updates out of text order.
  // The list is a copy, so the table row keeps its own order.
  Object_Updates::Sort_Updates(Updates);
  std::istringstream In(Input);
  std::ostringstream Out;
  // Rewrite calls this once for an update it reports as not applied. The count is optional, and a
  // null Skipped just drops the report.
  Object_Updates::Rewrite(In, Out, Updates, [&](const Update_Record&) {
    if (Skipped != nullptr) ++*Skipped;
  });
  return Out.str();
}

// Skipped counts reported updates only. In UpdatesAfterADeletion the insertions at 1,2 and 2,1
// fall inside the deleted span and vanish, yet the expected count stays 0; a deletion that starts
// inside a replacement counts as 1.
struct Rewrite_Case {
  const char* Name;
  std::string Input;
  std::vector<Update_Record> Updates;
  std::string Expected;
  int Skipped = 0;
};

// These four texts are registered at one position in the order Beta body, Zeta stub, Alpha stub,
// Alpha body, with other text in between, so the expected result cannot come from Sequence alone.
const std::string Stub_Zeta = "procedure Zeta is separate;\n";
const std::string Stub_Alpha = "function Alpha return Integer is separate;\n";
const std::string Body_Beta = "procedure Beta is\nbegin\n   null;\nend Beta;\n";
const std::string Body_Alpha = "   function Alpha return Integer is\nbegin\n   return 1;\nend;\n";

// A position may also lie one past the line end. In "C;" column 3 is the line end, so an insertion
// at column 4 comes out after it, at the start of what follows. In the same way column 13001 of a
// line of 13000 characters is its line end, and "!" goes in front of that.
std::vector<Rewrite_Case> Rewrite_Cases() {
  using K = Update_Kind;
  return {
      {"NoUpdatesCopiesTheFile", "A;\nB;\n", {}, "A;\nB;\n"},
      {"ReplaceOneLine", "A;\nB;\nC;\n", {Span(K::REPLACE_TEXT, 2, 1, 2, 2, "X;")}, "A;\nX;\nC;\n"},
      {"ReplaceByEmptyTextRemovesTheSpan",
       "abcd\n",
       {Span(K::REPLACE_TEXT, 1, 2, 1, 3, "")},
       "ad\n"},
      {"ReplaceAcrossLinesByManyLines",
       "a(1,\n  2);\nb;\n",
       {Span(K::REPLACE_TEXT, 1, 2, 2, 4, "(1,\n 2,\n 3)")},
       "a(1,\n 2,\n 3);\nb;\n"},
      {"DeleteAcrossLines", "ab\ncd\n", {Span(K::DELETION, 1, 3, 2, 1)}, "abd\n"},
      {"AddLineBefore",
       "A;\nB;\n",
       {At(K::ADD_LINE_BEFORE, 2, 0, "-- note\n")},
       "A;\n-- note\nB;\n"},
      {"AddTextAfterAtColumnZeroStartsTheLine",
       "A;\nB;\n",
       {At(K::ADD_TEXT_AFTER, 2, 0, "C;\n")},
       "A;\nC;\nB;\n"},
      {"InsertionsAtOnePlaceKeepRegistrationOrder",
       "A;\n",
       {At(K::ADD_TEXT_BEFORE, 1, 1, "x"), At(K::ADD_TEXT_BEFORE, 1, 1, "y")},
       "xyA;\n"},
      {"InsertionJustAfterAReplacement",
       "abcdef\n",
       {At(K::ADD_TEXT_AFTER, 1, 4, "Y"), Span(K::REPLACE_TEXT, 1, 2, 1, 3, "X")},
       "aXYdef\n"},
      {"KindOrderAtOnePosition",
       "ab\n",
       {At(K::ADD_TEXT_AFTER, 1, 2, "3"), At(K::ADD_TEXT_BEFORE, 1, 2, "2"),
        At(K::ADD_LINE_BEFORE, 1, 0, "1")},
       "1a23b\n"},
      {"StubsAlphabeticallyBeforeBodiesAfterOtherText",
       "end;\n",
       {At(K::ADD_TEXT_BEFORE, 1, 1, Body_Beta), At(K::ADD_TEXT_BEFORE, 1, 1, Stub_Zeta),
        At(K::ADD_TEXT_BEFORE, 1, 1, "-- other\n"), At(K::ADD_TEXT_BEFORE, 1, 1, Stub_Alpha),
        At(K::ADD_TEXT_BEFORE, 1, 1, Body_Alpha)},
       "-- other\n" + Stub_Alpha + Stub_Zeta + Body_Alpha + Body_Beta + "end;\n"},
      {"CommentOutFromColumnOne",
       "A;\nB;\npragma Foo;\nC;\n",
       {Span(K::COMMENT_OUT, 3, 1, 3, 11, "C")},
       "A;\nB;\n -- Cpragma Foo;\nC;\n"},
      {"CommentOutOfOneLineFurtherRightChangesNothing",
       "A;\nB;\nX; pragma F;\n",
       {Span(K::COMMENT_OUT, 3, 4, 3, 12, "C")},
       "A;\nB;\nX; pragma F;\n"},
      {"CommentOutOverLines",
       "A;\n   pragma X (\n     Y);\nB;\n",
       {Span(K::COMMENT_OUT, 2, 4, 3, 8, "C")},
       "A;\n    -- Cpragma X (\n -- C     Y);\nB;\n"},
      {"UpdatesAfterADeletion",
       "1\n2\n3\n4\n",
       {Span(K::DELETION, 1, 1, 2, 1), At(K::ADD_TEXT_BEFORE, 2, 1, "a"),
        At(K::ADD_TEXT_BEFORE, 1, 2, "b"), At(K::ADD_TEXT_BEFORE, 3, 1, "c")},
       "\nc3\n4\n"},
      {"CopyKeepsItsLines",
       "abc\ndef\nghi\n",
       {Span(K::COPY, 1, 1, 2, 3), Span(K::REPLACE_TEXT, 2, 1, 2, 1, "X"),
        Span(K::REPLACE_TEXT, 3, 1, 3, 1, "Y")},
       "abc\ndef\nYhi\n"},
      {"DeletionInsideAReplacementIsNotApplied",
       "abc\ndef\nghi\n",
       {Span(K::REPLACE_TEXT, 1, 2, 2, 2, "X"), Span(K::DELETION, 2, 1, 2, 1)},
       "aXf\nghi\n",
       1},
      {"DeletionInsideAReplacedLineIsNotApplied",
       "abcdef\n",
       {Span(K::REPLACE_TEXT, 1, 1, 1, 4, "X"), Span(K::DELETION, 1, 2, 1, 3)},
       "Xef\n",
       1},
      {"SpanEndingBeforeItStartsIsNotApplied",
       "abcdef\n",
       {Span(K::REPLACE_TEXT, 1, 5, 1, 2, "X")},
       "abcdef\n",
       1},
      // Line 1 of a text with a byte order mark starts after the mark, which
      // stays; columns count characters, not the bytes of one.
      {"ByteOrderMarkStaysAndLineOneStartsAfterIt",
       "\xEF\xBB\xBFprocedure M (X : Integer);\n",
       {At(K::ADD_TEXT_AFTER, 1, 17, " in"), Span(K::REPLACE_TEXT, 1, 11, 1, 11, "Main")},
       "\xEF\xBB\xBFprocedure Main (X : in Integer);\n"},
      {"ByteOrderMarkColumnsCountCharacters",
       "\xEF\xBB\xBFS := \"\xC3\xA9\xC3\xA9\" & P (\"\xC3\xA9\");\nT := \"\xC3\xA9\"; Q (1);\n",
       {At(K::ADD_TEXT_AFTER, 1, 16, "Item => "), At(K::ADD_TEXT_AFTER, 2, 14, "X => ")},
       "\xEF\xBB\xBFS := \"\xC3\xA9\xC3\xA9\" & P (Item => \"\xC3\xA9\");\nT := \"\xC3\xA9\"; Q (X => 1);\n"},
      {"WithoutAMarkColumnsCountBytes",
       "S := \"\xE9\"; P (1);\n",
       {At(K::ADD_TEXT_AFTER, 1, 14, "X => ")},
       "S := \"\xE9\"; P (X => 1);\n"},
      // A CR LF file: inserted lines end in CR LF, nothing comes between a
      // CR and its LF, and the lines left alone keep their own line ends.
      {"CrLfInsertedLinesEndInCrLf",
       "A;\r\nB;\r\n",
       {At(K::ADD_LINE_BEFORE, 2, 0, "X;\n"), At(K::ADD_TEXT_AFTER, 1, 3, "\nY;")},
       "A;\r\nY;\r\nX;\r\nB;\r\n"},
      {"CrLfTextAtTheEndOfALineGoesBeforeTheCr",
       "A;\r\nB;\r\n",
       {At(K::ADD_TEXT_AFTER, 1, 3, " -- a"), Span(K::REPLACE_TEXT, 2, 1, 2, 2, "C;")},
       "A; -- a\r\nC;\r\n"},
      // A CR LF line end is one column, as an LF is: the same positions give
      // the same text as in the file with LF line ends.
      {"CrLfLineEndIsOneColumn",
       "A;\r\nB;\r\nC;\r\n",
       {Span(K::DELETION, 1, 3, 1, 3), Span(K::REPLACE_TEXT, 2, 3, 3, 1, "\nX"), At(K::ADD_TEXT_AFTER, 3, 4, "D;\n")},
       "A;B;\r\nX;\r\nD;\r\n"},
      {"LfLineEndIsOneColumn",
       "A;\nB;\nC;\n",
       {Span(K::DELETION, 1, 3, 1, 3), Span(K::REPLACE_TEXT, 2, 3, 3, 1, "\nX"), At(K::ADD_TEXT_AFTER, 3, 4, "D;\n")},
       "A;B;\nX;\nD;\n"},
      {"CrLfAlreadyInTheTextIsKept",
       "A;\r\n",
       {At(K::ADD_LINE_BEFORE, 1, 0, "X;\r\nY;\n")},
       "X;\r\nY;\r\nA;\r\n"},
      {"LfFileWithOneCrLfLineKeepsBoth",
       "A;\nB;\r\nC;\n",
       {At(K::ADD_TEXT_AFTER, 2, 3, "\nX;"), At(K::ADD_LINE_BEFORE, 3, 0, "Y;\n")},
       "A;\nB;\nX;\r\nY;\nC;\n"},
      // A CR that no LF follows ends a line, as the parser counts lines.
      {"LoneCrEndsALine",
       "A;\rB;\rC;\n",
       {Span(K::REPLACE_TEXT, 2, 1, 2, 1, "X"), At(K::ADD_TEXT_AFTER, 3, 3, " -- c")},
       "A;\rX;\rC; -- c\n"},
      {"NoFinalLineFeedStaysWithout",
       "A;\nB;",
       {Span(K::REPLACE_TEXT, 2, 1, 2, 1, "C")},
       "A;\nC;"},
      {"NoFinalLineFeedAfterTheLastUpdate",
       "A;\nB;\nC;",
       {Span(K::REPLACE_TEXT, 1, 1, 1, 1, "X")},
       "X;\nB;\nC;"},
      {"CrLfWithoutFinalLineEnd",
       "A;\r\nB;",
       {At(K::ADD_TEXT_AFTER, 2, 3, "\nC;")},
       "A;\r\nB;\r\nC;"},
      {"LongLinesStayWhole",
       std::string(13000, 'x') + "\n",
       {At(K::ADD_TEXT_AFTER, 1, 13001, "!")},
       std::string(13000, 'x') + "!\n"},
  };
}

class Rewrite_Table : public ::testing::TestWithParam<Rewrite_Case> {};

TEST_P(Rewrite_Table, GivesTheExpectedText) {
  const Rewrite_Case& C = GetParam();
  // Has to start at zero, because Rewritten only adds to it.
  int Skipped = 0;
  EXPECT_EQ(Rewritten(C.Input, C.Updates, &Skipped), C.Expected);
  EXPECT_EQ(Skipped, C.Skipped);
}

// The row's Name becomes the end of the test name, so it must be unique in the table and hold only
// characters that GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, Rewrite_Table, ::testing::ValuesIn(Rewrite_Cases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Rewrite, UpdateBeyondTheLastLineRaisesEndError) {
  for (const auto& U : {Span(Update_Kind::REPLACE_TEXT, 4, 1, 4, 1, "X"),
                        At(Update_Kind::ADD_LINE_BEFORE, 3, 0, "x\n")}) {
    EXPECT_THROW(Rewritten("A;\nB;\n", {U}), Language_Exceptions::End_Error);
  }
}

TEST(Rewrite, SortPutsUnusedSlotsLast) {
  std::vector<Update_Record> Slots(3);
  // The middle slot is filled, so the sort has to move it to the front past an unused one.
  Slots[1] = At(Update_Kind::ADD_TEXT_BEFORE, 9, 1, "z");
  Object_Updates::Sort_Updates(Slots);
  EXPECT_EQ(Slots[0].Kind, Update_Kind::ADD_TEXT_BEFORE);
  EXPECT_EQ(Slots[2].Kind, Update_Kind::NONE);
}

}  // namespace
