// The declaration-mapping policy over a small compiled view: each line's
// verdict and entry, the loader's messages and result, the store's queries
// and sorted iteration, and the checks and report of the whole plan.
#include "repairs/renaming/declaration_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "asis/asis_elements.h"
#include "fixtures/captured_log.h"
#include "fixtures/compiled_library.h"
#include "program_model/ada_program_library.h"
#include "program_model/asis_library.h"
#include "support/exception_utilities.h"

namespace {

using Declaration_Map::Mapping_Kind;
using Declaration_Map::Mapping_Status;

// The tests resolve their names against the units that Sources lists, so a changed unit text can
// change verdicts in several tests at once. State is kept apart instead: a test either fills its
// own Map_State or goes through Load, which resets state_.
class DeclarationMap : public Compiled_Library::Suite<DeclarationMap> {
 public:
  static Compiled_Library::Units Sources() {
    return {{"p.1.ada",
             "package P is\n"
             "   Old : Integer := 0;\n"
             "   A, B : Integer := 0;\n"
             "   procedure Proc;\n"
             "   type T is range 1 .. 10;\n"
             "private\n"
             "   Hidden : Integer := 1;\n"
             "end P;\n"},
            {"p.2.ada",
             "package body P is\n"
             "   Local : Integer := 2;\n"
             "   Twice : constant Integer := Local * 2;\n"
             "   function Helper return Integer is\n"
             "   begin\n"
             "      return Local;\n"
             "   end Helper;\n"
             "   procedure Proc is\n"
             "   begin\n"
             "      Old := Helper;\n"
             "   end Proc;\n"
             "end P;\n"},
            {"q.1.ada", "package Q is\n   pragma Elaborate_Body;\n   X : Integer := 0;\nend Q;\n"},
            {"q.2.ada", "package body Q is\nend Q;\n"},
            {"r.1.ada",
             "package R is\n   Y : Integer := 0;\n   type Color is (Red, Green);\n"
             "   type Rec is record\n      C : Integer;\n   end record;\n   subtype Natural is Standard.Natural;\nend R;\n"},
            {"i.1.ada", "with G;\npackage I is\n   package Inner is new G;\nend I;\n"},
            {"g.1.ada", "generic\npackage G is\n   Z : Integer := 0;\nend G;\n"},
            {"p.c.1.ada", "package P.C is\n   Item : Integer := 0;\nend P.C;\n"},
            {"lone.2.ada", "procedure Lone is\n   Inner : Integer := 0;\nbegin\n   null;\nend Lone;\n"}};
  }

 protected:
  // The declaration a full name denotes; a library unit's name, the unit's.
  static Asis::Element Decl(const char* Name) {
    // Library_Unit answers for whole units, such as P or the child P.C. For a name like P.Old it
    // gives nil, and the name is then looked up as a declaration inside a unit. Sources that name
    // nothing, such as Nope, take that second way too.
    const auto unit = Asis_Compilation_Units::Library_Unit(Name, Asis_Library::The_Library());
    return unit.Is_Nil() ? Ada_Program::Unit_File_Name(Name) : Asis_Compilation_Units::Unit_Declaration(unit);
  }

  // Loads Text as the policy into a fresh state; the result and the log.
  std::pair<bool, std::vector<std::string>> Load(const std::string& Text, bool Replace_References_Only = false) {
    Ada_Fixture::Write(Policy(), Text);
    // Capture starts after the policy is written and ends when Load returns, so the lines handed
    // back are those logged while the policy was loaded.
    Fixtures::Captured_Log log;
    // Several tests load more than one policy, and a source that the state already holds is
    // refused as a duplicate. Without this reset, the second plan for P'BODY.Twice would meet the
    // entry of the first.
    state_ = {};
    // With the option false, a destination must not exist yet; with true, it must exist already.
    // The same policy can therefore have different lines refused under the two settings.
    const bool result = Declaration_Map::Load(Policy(), state_, Replace_References_Only);
    return {result, log.Lines()};
  }
  static std::string Policy() { return *dir_ / "declaration_mapping"; }

  // Load returns just the result and the log, so tests that go on to query, check or report the
  // plan read the entries from here. It holds the plan of the latest Load.
  Declaration_Map::Map_State state_;
};

// A verdict is not in itself a refusal. DESTINATION_DECLARATION_NOT_FOUND is what a fresh new name
// gets, and both it and DESTINATION_DECLARATION_ALREADY_EXISTS leave an entry in the state; the
// loader later decides by its option which of the two to refuse.
TEST_F(DeclarationMap, EachLineGetsItsVerdict) {
  struct Case {
    const char* Source;
    const char* Destination;
    // In this table an entry is left by OK, DESTINATION_DECLARATION_NOT_FOUND and
    // DESTINATION_DECLARATION_ALREADY_EXISTS. Rows with another status expect NO_MAPPING and an
    // empty new name, so a refused line must leave nothing behind for its source.
    Mapping_Status Status;
    // The kind follows from comparing container and simple name. P.Old => P.New_Old changes the
    // name alone, P.Old => Q.Old the container alone, and P.Old => Q.X both. P => Q, between two
    // existing library units, is COMP_UNIT_RENAME.
    Mapping_Kind Kind;  // of the source's entry afterwards
    // This is the simple name without its container, and it is filled in even when a move keeps
    // the name: P.Old => Q.Old gives Old.
    const char* New_Name;
  };
  // The rows are independent of each other, so one can be added anywhere. Names compare without
  // regard to case, which makes P.OLD => p.old identical. P.Hidden may be renamed in place but not
  // moved, as it is private. The non-ASCII literal is split after its second escape because the
  // letters b and e are hexadecimal digits and would otherwise be read as part of it.
  const Case cases[] = {
      {"P.Old", "P.New_Old", Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND, Mapping_Kind::RENAMED_LOCALLY,
       "New_Old"},
      {"P.Old", "Q.Old", Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND, Mapping_Kind::MOVED_TO_ANOTHER_CONTAINER,
       "Old"},
      {"P.T", "Q.U", Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND, Mapping_Kind::MOVED_AND_RENAMED, "U"},
      {"P.Old", "Q.X", Mapping_Status::DESTINATION_DECLARATION_ALREADY_EXISTS, Mapping_Kind::MOVED_AND_RENAMED, "X"},
      {"P.Hidden", "P.Secret", Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND, Mapping_Kind::RENAMED_LOCALLY,
       "Secret"},
      {"P.Proc", "Q.Proc", Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND,
       Mapping_Kind::MOVED_TO_ANOTHER_CONTAINER, "Proc"},
      {"P", "Q", Mapping_Status::OK, Mapping_Kind::COMP_UNIT_RENAME, "Q"},
      {"P.OLD", "p.old", Mapping_Status::MAPPING_IS_IDENTICAL, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "Other", Mapping_Status::DESTINATION_DECLARATION_NOT_QUALIFIED_NAME, Mapping_Kind::NO_MAPPING, ""},
      {"P", "Q.Y", Mapping_Status::SOURCE_DECL_NOT_ALLOWED, Mapping_Kind::NO_MAPPING, ""},
      // A library unit gets a new name as a declaration is renamed in place.
      {"P", "Zed", Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND, Mapping_Kind::RENAMED_LOCALLY, "Zed"},
      {"P.C", "P.D", Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND, Mapping_Kind::RENAMED_LOCALLY, "D"},
      {"P.C", "Q.C", Mapping_Status::SOURCE_DECL_NOT_ALLOWED, Mapping_Kind::NO_MAPPING, ""},
      // The container of a declaration of a child unit is that unit.
      {"P.C.Item", "P.C.Thing", Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND, Mapping_Kind::RENAMED_LOCALLY,
       "Thing"},
      {"P.Old", "P.C.Old", Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND, Mapping_Kind::MOVED_TO_ANOTHER_CONTAINER,
       "Old"},
      // A destination inside no package: the container is the subprogram.
      {"P.Old", "Lone.Old", Mapping_Status::DESTINATION_DECLARATION_NOT_ALLOWED, Mapping_Kind::NO_MAPPING, ""},
      {"Lone.Inner", "Lone.Outer", Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND, Mapping_Kind::RENAMED_LOCALLY,
       "Outer"},
      {"Nope", "Q", Mapping_Status::SOURCE_DECL_NOT_FOUND, Mapping_Kind::NO_MAPPING, ""},
      {"P.Missing", "P.Found", Mapping_Status::SOURCE_DECL_NOT_FOUND, Mapping_Kind::NO_MAPPING, ""},
      {"P.", "P.Found", Mapping_Status::SOURCE_DECL_NOT_FOUND, Mapping_Kind::NO_MAPPING, ""},
      {"P..Old", "P.Found", Mapping_Status::SOURCE_DECL_NOT_FOUND, Mapping_Kind::NO_MAPPING, ""},
      {"P.A", "P.C", Mapping_Status::SOURCE_DECL_HAS_MULTIPLE_NAMES, Mapping_Kind::NO_MAPPING, ""},
      {"P.Hidden", "Q.Hidden", Mapping_Status::SOURCE_DECL_NOT_ALLOWED, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "Zed.Old", Mapping_Status::DESTINATION_CONTAINER_NOT_FOUND, Mapping_Kind::NO_MAPPING, ""},
      {"P.Proc", "R.Proc", Mapping_Status::DESTINATION_CONTAINER_BODY_NOT_FOUND, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "G.Old", Mapping_Status::DESTINATION_DECLARATION_NOT_ALLOWED, Mapping_Kind::NO_MAPPING, ""},
      // A declaration of a generic unit exists once per instance: renamed
      // in place, never moved.
      {"G.Z", "Q.Z", Mapping_Status::SOURCE_DECL_IN_GENERIC_UNIT, Mapping_Kind::NO_MAPPING, ""},
      {"G.Z", "G.Zed", Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND, Mapping_Kind::RENAMED_LOCALLY, "Zed"},
      // A move goes into the package named, never into a subprogram, a type
      // or an instance inside it.
      {"P.Old", "P.Proc.Old", Mapping_Status::DESTINATION_DECLARATION_NOT_ALLOWED, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "R.Rec.Old", Mapping_Status::DESTINATION_DECLARATION_NOT_ALLOWED, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "I.Inner.Old", Mapping_Status::DESTINATION_DECLARATION_NOT_ALLOWED, Mapping_Kind::NO_MAPPING, ""},
      // New names that can only give illegal code.
      {"P.Old", "P.Begin", Mapping_Status::DESTINATION_NAME_IS_RESERVED_WORD, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "P.record", Mapping_Status::DESTINATION_NAME_IS_RESERVED_WORD, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "P.1X", Mapping_Status::DESTINATION_NAME_NOT_IDENTIFIER, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "P.X__Y", Mapping_Status::DESTINATION_NAME_NOT_IDENTIFIER, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "P.X_", Mapping_Status::DESTINATION_NAME_NOT_IDENTIFIER, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "P.X-Y", Mapping_Status::DESTINATION_NAME_NOT_IDENTIFIER, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "P.X Y", Mapping_Status::DESTINATION_NAME_NOT_IDENTIFIER, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "P..Y", Mapping_Status::DESTINATION_NAME_NOT_IDENTIFIER, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "P.\xC3\x9C" "ber", Mapping_Status::DESTINATION_NAME_NOT_IDENTIFIER, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "Q.New_Old_", Mapping_Status::DESTINATION_NAME_NOT_IDENTIFIER, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "P.\"+\"", Mapping_Status::DESTINATION_NAME_IS_OPERATOR_SYMBOL, Mapping_Kind::NO_MAPPING, ""},
      {"P.Old", "P.Integer", Mapping_Status::DESTINATION_NAME_IS_PREDEFINED, Mapping_Kind::NO_MAPPING, ""},
      // Already declared there, the name hides the predefined one today.
      {"R.Y", "R.Natural", Mapping_Status::DESTINATION_DECLARATION_ALREADY_EXISTS, Mapping_Kind::RENAMED_LOCALLY,
       "Natural"},
      // A literal of the same package is a declaration of that name.
      {"R.Y", "R.Red", Mapping_Status::DESTINATION_DECLARATION_ALREADY_EXISTS, Mapping_Kind::RENAMED_LOCALLY, "Red"},
      // The runtime is not the user's text.
      {"Standard.Integer", "Standard.Int", Mapping_Status::SOURCE_DECL_IS_PREDEFINED, Mapping_Kind::NO_MAPPING, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Source) + " => " + c.Destination);
    // P.Old is the source of many rows. With a state shared between them, the second such row
    // would get SOURCE_DECLARATION_IS_DUPLICATE instead of its own verdict.
    Declaration_Map::Map_State state;
    // This call fills the state that the two queries below read, so it has to come first.
    EXPECT_EQ(Declaration_Map::Check_Mapping(c.Source, c.Destination, state), c.Status);
    // The source is resolved here independently of Check_Mapping. For rows whose source names
    // nothing, the queries must still answer NO_MAPPING and an empty name.
    const Asis::Element source = Decl(c.Source);
    EXPECT_EQ(Declaration_Map::Mapping_Kind_Of(source, state), c.Kind);
    EXPECT_EQ(Declaration_Map::New_Name_Of(source, state), c.New_Name);
  }
}

// One policy line has to yield two entries with different destinations: the declaration goes to
// Q's specification and the body to Q's body. The policy names just the declaration.
TEST_F(DeclarationMap, ASubprogramMovesWithItsBody) {
  Declaration_Map::Map_State state;
  // The queries below are meaningless without a stored entry, hence an assertion that ends the
  // test.
  ASSERT_EQ(Declaration_Map::Check_Mapping("P.Proc", "Q.Proc", state), Mapping_Status::DESTINATION_DECLARATION_NOT_FOUND);
  const Asis::Element body = Decl("P'BODY.Proc");
  EXPECT_EQ(Declaration_Map::Mapping_Kind_Of(body, state), Mapping_Kind::MOVED_TO_ANOTHER_CONTAINER);
  EXPECT_TRUE(Asis_Elements::Is_Identical(Declaration_Map::Destination_Of(body, state), Decl("Q'BODY")));
  EXPECT_TRUE(Asis_Elements::Is_Identical(Declaration_Map::Destination_Of(Decl("P.Proc"), state), Decl("Q")));
  // A second line for the same source is refused.
  EXPECT_EQ(Declaration_Map::Check_Mapping("P.Proc", "Q.Other", state), Mapping_Status::SOURCE_DECLARATION_IS_DUPLICATE);
  // The refused second line must not overwrite the first entry: the name is still Proc, not Other.
  EXPECT_EQ(Declaration_Map::New_Name_Of(Decl("P.Proc"), state), "Proc");
}

// The state is const, so the queries have to answer for an unknown element without adding an entry
// for it.
TEST_F(DeclarationMap, QueriesOfAnEmptyStore) {
  const Declaration_Map::Map_State empty;
  const Asis::Element old = Decl("P.Old");
  EXPECT_EQ(Declaration_Map::Mapping_Kind_Of(old, empty), Mapping_Kind::NO_MAPPING);
  EXPECT_TRUE(Declaration_Map::Destination_Of(old, empty).Is_Nil());
  EXPECT_EQ(Declaration_Map::New_Name_Of(old, empty), "");
  EXPECT_TRUE(Declaration_Map::Source_Units(empty).empty());
  // One empty slot is visited.
  auto it = Declaration_Map::Start_Mappings(empty);
  // Iteration does not start out done on an empty store. A loop over the mappings therefore has to
  // expect a nil source and pass over it.
  ASSERT_FALSE(Declaration_Map::Mappings_Done(it));
  EXPECT_TRUE(Declaration_Map::Current_Source(it).Is_Nil());
  Declaration_Map::Next_Mapping(it);
  EXPECT_TRUE(Declaration_Map::Mappings_Done(it));
}

TEST_F(DeclarationMap, LoaderReportsRefusedLinesByTheOption) {
  const std::string policy =
      "-- plan\n"
      "P.Old => P.New_Old\n"
      "P.T => Q.X\n"
      "P.Old P.Other\n";
  {
    const auto [ok, lines] = Load(policy);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lines, (std::vector<std::string>{"*** On Line number 3 Destination declaration Q.X already exists.",
                                               "*** Line number 4: \"P.Old P.Other\" Does not have the correct format."}));
  }
  {
    const auto [ok, lines] = Load(policy, true);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lines, (std::vector<std::string>{"*** On Line number 2 Destination declaration P.New_Old does not exists.",
                                               "*** Line number 4: \"P.Old P.Other\" Does not have the correct format."}));
  }
  {
    const auto [ok, lines] = Load("P.Old => P.New_Old\nP.T => Q.U\n");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(lines.empty());
  }
  {
    // The closing message comes on top of the line's own because no entry at all was stored. In
    // the blocks above an accepted line keeps it away.
    const auto [ok, lines] = Load("-- nothing\nP.X => P.Y\n");
    EXPECT_FALSE(ok);
    EXPECT_EQ(lines, (std::vector<std::string>{"*** On Line number 2 Source declaration P.X not found.",
                                               "!!! No mappings were found in the file."}));
  }
  {
    // Fields are trimmed of every kind of white space; a byte order mark
    // starts no entry.
    const auto [ok, lines] = Load("\xEF\xBB\xBF-- plan\r\nP.Old\t=> P.New_Old\t\r\n\t\r\n");
    EXPECT_TRUE(ok) << ::testing::PrintToString(lines);
    EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
    // A tab or carriage return left on the destination would show up here as part of the new name.
    EXPECT_EQ(Declaration_Map::New_Name_Of(Decl("P.Old"), state_), "New_Old");
  }
  {
    // A missing file, or a folder in its place: a message, nothing loaded.
    std::filesystem::create_directories(*dir_ / "folder");
    for (const std::string name : {"absent", "folder"}) {
      Declaration_Map::Map_State state;
      Fixtures::Captured_Log log;
      EXPECT_FALSE(Declaration_Map::Load(*dir_ / name, state, false));
      const std::vector<std::string> lines = log.Lines();
      // The size is asserted because front() on an empty vector is undefined.
      ASSERT_EQ(lines.size(), 1U);
      EXPECT_TRUE(lines.front().starts_with("*** Configuration policy file " + (*dir_ / name))) << lines.front();
    }
  }
}

// Check_Mappings returns true when the plan is inconsistent, the opposite sense of Load's result.
// Its second argument permits renames of compilation units: P => R is reported with false and
// accepted with true.
TEST_F(DeclarationMap, ChecksAndReport) {
  {
    const auto loaded = Load("P => R\n", true);
    ASSERT_TRUE(loaded.first) << ::testing::PrintToString(loaded.second);
    Fixtures::Captured_Log log;
    EXPECT_TRUE(Declaration_Map::Check_Mappings(state_, false));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"*** Compilation unit P is specified to be renamed to R but such "
                                                    "renames are not allowed."});
    EXPECT_FALSE(Declaration_Map::Check_Mappings(state_, true));
  }
  {
    // The initial value of Twice is Local * 2, and Local stays behind in P's body, where Q cannot
    // see it.
    const auto loaded = Load("P'BODY.Twice => Q.Twice\n");
    ASSERT_TRUE(loaded.first) << ::testing::PrintToString(loaded.second);
    Fixtures::Captured_Log log;
    EXPECT_TRUE(Declaration_Map::Check_Mappings(state_, false));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"*** Source declaration P.Twice is specified to move into Q but this "
                                                    "move would result in references to non-visible declarations."});
  }
  {
    // Renamed in place, the same declaration sees all it saw.
    const auto loaded = Load("P'BODY.Twice => P'BODY.Thrice\n");
    ASSERT_TRUE(loaded.first) << ::testing::PrintToString(loaded.second);
    Fixtures::Captured_Log log;
    EXPECT_FALSE(Declaration_Map::Check_Mappings(state_, false));
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
  }
  {
    // Now Local moves along, so the reference in Twice can be resolved in Q and the plan is
    // consistent. The policy lists Twice first on purpose, to show that the report orders by
    // dependence and not by line.
    const auto loaded = Load("P'BODY.Twice => Q.Twice\nP'BODY.Local => Q.Local\n");
    ASSERT_TRUE(loaded.first) << ::testing::PrintToString(loaded.second);
    Fixtures::Captured_Log log;
    EXPECT_FALSE(Declaration_Map::Check_Mappings(state_, false));
    // The report goes to the same captured log as the check, so the comparison below also proves
    // that the check logged nothing.
    Declaration_Map::Report_Mappings(state_);
    // Same destination: Local comes first, since Twice references it.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"+++ Source declaration P'B.Local will be moved into Q'B",
                                                     "+++ Source declaration P'B.Twice will be moved into Q'B"}));
  }
}

}  // namespace
