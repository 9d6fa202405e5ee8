// Loading the renaming-modifications policy over a small compiled view: the
// names resolve through the library, each kind of declaration is accepted
// or refused with its message, and the marks of a pair are set once.
#include "repairs/renaming/rename_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_text.h"
#include "fixtures/captured_log.h"
#include "fixtures/compiled_library.h"
#include "program_model/ada_program_library.h"
#include "program_model/asis_library.h"

namespace {

using Rename_Map::Renaming_Operation;

// The library built from Sources serves the tests, which only read it; what changes from test to
// test is the policy text and the state loaded from it.
class RenameMapLoad : public Compiled_Library::Suite<RenameMapLoad> {
 public:
  // P offers a declaration for each outcome: Failure, Proc, Inner and Inner_Alias can be entered,
  // the number N and the type T are not renamable, and the variable X is refused as a kind. The
  // body exists because Proc needs one.
  static Compiled_Library::Units Sources() {
    return {{"p.1.ada",
             "package P is\n"
             "   Failure : exception;\n"
             "   procedure Proc;\n"
             "   X : Integer := 0;\n"
             "   N : constant := 3;\n"
             "   package Inner is\n"
             "      Y : Integer := 1;\n"
             "   end Inner;\n"
             "   package Inner_Alias renames Inner;\n"
             "   type T is range 1 .. 10;\n"
             "end P;\n"},
            {"p.2.ada", "package body P is\n   procedure Proc is\n   begin\n      null;\n   end Proc;\nend P;\n"}};
  }

 protected:
  // Loads Text as the policy into a fresh state; the log lines.
  std::vector<std::string> Load(const std::string& Text) {
    Ada_Fixture::Write(Policy(), Text);
    // The capture has to begin before the load, or the messages would be missed. An empty result
    // means that no line of the policy was complained about.
    Fixtures::Captured_Log log;
    // Entries and marks of an earlier load are dropped; a leftover entry could make a line look
    // like a second definition.
    state_ = {};
    Rename_Map::Load(Policy(), state_);
    return log.Lines();
  }
  std::string Policy() const { return *dir_ / "renaming_modifications"; }
  // Builds the common start of a refusal, to which the caller adds the reason. Line counts from 1
  // and Text must be the policy line as written, since the message quotes it.
  std::string Head(int Line, const std::string& Text, const std::string& Name) const {
    return "*** Error loading renaming modification on line " + std::to_string(Line) + ": \"" + Text +
           "\" of file " + Policy() + " " + Name;
  }
  // Turns a full name into the element under which the map is asked. "P" gives the package
  // specification and "P'BODY" its body, which count as different units for the marks.
  static Asis::Element Decl(const char* Name) { return Ada_Program::Unit_File_Name(Name); }

  // Passed to each lookup and mark call, so a test must call Load first and then ask about the
  // same state.
  Rename_Map::Map_State state_;
};

TEST_F(RenameMapLoad, AcceptedLinesAreFoundByTheirDeclaration) {
  // The text also checks the reading itself: a comment line is skipped, the operation may be in
  // lower case, and extra blanks around the names and the arrow are not kept, so the name found
  // below is "Fail".
  EXPECT_TRUE(Load("-- policy\n"
                   "remove_renaming_references   P.Failure    =>   Fail\n"
                   "ADD_RENAMING_REFERENCES P.Inner_Alias => P.Inner\n"
                   "REMOVE_FUNCTION_RENAMING_REFERENCES P.Proc => Local_Proc\n")
                  .empty());
  EXPECT_TRUE(state_.Loaded);
  EXPECT_EQ(Rename_Map::Operation_Of(Decl("P.Failure"), state_), Renaming_Operation::REMOVE_RENAMING_REFERENCES);
  EXPECT_EQ(Rename_Map::Renaming_Name_Of(Decl("P.Failure"), state_), "Fail");
  EXPECT_EQ(Rename_Map::Operation_Of(Decl("P.Inner_Alias"), state_), Renaming_Operation::ADD_RENAMING_REFERENCES);
  EXPECT_EQ(Rename_Map::Renaming_Name_Of(Decl("P.Inner_Alias"), state_), "P.Inner");
  EXPECT_EQ(Rename_Map::Operation_Of(Decl("P.Proc"), state_),
            Renaming_Operation::REMOVE_FUNCTION_RENAMING_REFERENCES);
  // Not listed.
  EXPECT_EQ(Rename_Map::Operation_Of(Decl("P.Inner"), state_), Renaming_Operation::NONE);
  EXPECT_EQ(Rename_Map::Renaming_Name_Of(Decl("P.Inner"), state_), "");
}

TEST_F(RenameMapLoad, RefusedLinesAreReportedAndTheRestLoaded) {
  const std::vector<std::string> lines = Load(
      "NONE P.Missing => M\n"
      "NONE P.N => M\n"
      "ADD_RENAMING_REFERENCES P.X => M\n"
      "ADD_RENAMING_REFERENCES P.Proc => M\n"
      "NONE P.Failure => F\n"
      "ADD_RENAMING_REFERENCES P.Failure => G\n"
      "RENAME P.Inner => I\n"
      "NONE P.T => M\n");
  const std::vector<std::string> expected = {
      Head(1, "NONE P.Missing => M", "P.Missing") + " does not resolve to a declaration.",
      Head(2, "NONE P.N => M", "P.N") + " is not a renamable declaration.",
      Head(3, "ADD_RENAMING_REFERENCES P.X => M", "P.X") + " is a Var and is not supported.",
      Head(4, "ADD_RENAMING_REFERENCES P.Proc => M", "P.Proc") + " is a Proc spec and is not supported.",
      Head(6, "ADD_RENAMING_REFERENCES P.Failure => G", "P.Failure") + " is already previously defined.",
      "*** Line 7: \"RENAME P.Inner => I\" of file " + Policy() +
          " does not have the correct format. Operation not Recognized",
      Head(8, "NONE P.T => M", "P.T") + " is not a renamable declaration.",
  };
  EXPECT_EQ(lines, expected);
  // The first entry of a declaration stays; an unknown operation enters NONE.
  EXPECT_EQ(Rename_Map::Renaming_Name_Of(Decl("P.Failure"), state_), "F");
  EXPECT_EQ(Rename_Map::Renaming_Name_Of(Decl("P.Inner"), state_), "I");
  EXPECT_EQ(Rename_Map::Operation_Of(Decl("P.Inner"), state_), Renaming_Operation::NONE);
}

TEST_F(RenameMapLoad, NothingAcceptedLeavesTheMapUnloaded) {
  // A variable is refused even with NONE, so the only line yields one message and no entry.
  EXPECT_EQ(Load("NONE P.X => M\n").size(), 1U);
  EXPECT_FALSE(state_.Loaded);
  // Asking for a mark on an unloaded map is allowed and answers false.
  EXPECT_FALSE(Rename_Map::Mark_With_Added(Decl("P"), Decl("P.X"), state_));
  EXPECT_EQ(Rename_Map::Operation_Of(Decl("P.X"), state_), Renaming_Operation::NONE);
}

TEST_F(RenameMapLoad, MarksAreSetOncePerDeclarationAndUnit) {
  // The marks belong to an entry, so the rest of the test makes sense only if this line was
  // accepted.
  ASSERT_TRUE(Load("NONE P.Failure => F\n").empty());
  const Asis::Element unit = Decl("P");
  const Asis::Element body = Decl("P'BODY");
  const Asis::Element failure = Decl("P.Failure");
  // The call returns whether the mark was already there and sets it: false the first time, true
  // the second. A caller can thus act on false and do the work once per unit, however many
  // references follow.
  EXPECT_FALSE(Rename_Map::Mark_With_Added(unit, failure, state_));
  EXPECT_TRUE(Rename_Map::Mark_With_Added(unit, failure, state_));
  // Another mark and another unit start unmarked.
  EXPECT_FALSE(Rename_Map::Mark_Commented_Out(unit, failure, state_));
  // The unit is part of the key: the specification is marked by now, the body is not.
  EXPECT_FALSE(Rename_Map::Mark_With_Added(body, failure, state_));
  EXPECT_FALSE(Rename_Map::Mark_Declaration_Added(body, failure, state_));
  EXPECT_TRUE(Rename_Map::Mark_Declaration_Added(body, failure, state_));
  // A declaration without an entry is never marked.
  EXPECT_FALSE(Rename_Map::Mark_With_Added(unit, Decl("P.Inner"), state_));
  // The second call is the telling one. Had the first stored a mark, this would return true.
  EXPECT_FALSE(Rename_Map::Mark_With_Added(unit, Decl("P.Inner"), state_));
}

}  // namespace
