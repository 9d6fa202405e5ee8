/*
 * Tests how command options become enabled repairs, update settings and log messages, and how the
 * dispatcher runs the enabled repairs on an element. This state belongs to the unit under test, so
 * the fixture brackets a test with Initialize and Finalize, and the loops over option cases call
 * Initialize again for a fresh start. Options pass through Flags into Set_Repair_Options; the
 * tests then read back the enabled kinds and the log, or call Dispatch_Repairs with small test
 * repairs that note their calls. Prepare_Unit begins a new unit and forgets its literals, while
 * the run records last until Reset.
 */
#include "driver/check_and_update.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <string>
#include <vector>

#include "configuration/configuration.h"
#include "driver/sendrel.h"
#include "environment/directory_utilities.h"
#include "fixtures/captured_log.h"
#include "fixtures/environment_builder.h"
#include "update/repair_fakes.h"

namespace {

namespace CU = Check_And_Update;
using CU::Repair_Kind;
using Sendrel::Repair_Option;
using Asis::Traverse_Control;

// Starts from an empty flag set, so an option that is not listed stays off. Options that belong to
// no repair kind may be listed too.
Sendrel::Option_Flags Flags(const std::vector<Repair_Option>& on) {
  Sendrel::Option_Flags flags;
  for (Repair_Option option : on) flags.Set(option);
  return flags;
}

// Asks about every kind in turn, so a comparison with the result catches a kind that is enabled by
// mistake as well as one that is missing.
std::set<Repair_Kind> Enabled_Kinds() {
  std::set<Repair_Kind> kinds;
  for (Repair_Kind kind : CU::All_Repair_Kinds()) {
    if (CU::Repair_Enabled(kind)) kinds.insert(kind);
  }
  return kinds;
}

// Ends each line with a newline to match the text form of the captured log; an empty list gives an
// empty string, which stands for silence.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The warnings below are compared with the log character for character, so wording, spelling and
// spacing must match the messages exactly.
const std::string kExitWhen =
    "!!! Converting to exit when could conflict with other repairs. Check log for actual "
    "conflicts. If conflicts are present, Kestrix can be run again to perform those conflicting "
    "updates.";
const std::string kQualify =
    "!!! Qualifying references could conflict with other repairs. Check log for actual conflicts. "
    "If conflicts are present, Kestrix can be run again to perform those conflicting updates.";
const std::string kWithClauses =
    "!!! Moving and alphabatizing with clauses could conflict with each other. Check log for "
    "actual conflicts. If conflicts are present, Kestrix can be run again to perform those "
    "conflicting updates.";
const std::string kUseOthers =
    "!!! In order to remove use clauses, no options other than the Qualify_References and option "
    "Add_Operator_Renames can be enabled.";
// Three messages tell apart which helper is missing for the removal of use clauses: the renames,
// the qualifying, or both.
const std::string kUseNeedsRenames =
    "!!! In order to remove use clauses the Add_Operator_Renames option must also be enabled.";
const std::string kUseNeedsQualify =
    "!!! In order to remove use clauses the Qualify_References option must also be enabled.";
// The two blanks after Qualify_References are part of the expected text.
const std::string kUseNeedsBoth =
    "!!! In order to remove use clauses the Qualify_References  and Add_Operator_Renames options "
    "must also be enabled.";
const std::string kUseTypeOthers =
    "!!! In order to remove use type clauses, no options other than the option "
    "Add_Operator_Renames can be enabled.";
const std::string kUseTypeNeedsRenames =
    "!!! In order to remove use type clauses the Add_Operator_Renames option must also be "
    "enabled.";

class CheckAndUpdate : public ::testing::Test {
 protected:
  void SetUp() override { CU::Initialize(); }
  void TearDown() override { CU::Finalize(); }
  // Collects messages over a whole test. Tests that loop over cases make a log of their own in
  // each round, so that one case's messages do not run into the next.
  Fixtures::Captured_Log Log;
};

// Each repair option word of the command line asks for its repair kind: the
// option it reads as is the kind's option, and alone it enables that kind
// and no other (the two use clause removals need helpers; see below).
TEST_F(CheckAndUpdate, EachOptionWordEnablesItsKind) {
  const std::vector<std::pair<std::string, Repair_Kind>> words = {
      {"-Adjust_In_Out_Parameters", Repair_Kind::DO_ADJUST_IN_OUT_PARAMETERS},
      {"-Reorder_Aggregate_Associations", Repair_Kind::DO_REORDER_AGGREGATE_ASSOCIATIONS},
      {"-Expand_Multi_Name_Declarations", Repair_Kind::DO_EXPAND_MULTI_NAME_DECLARATIONS},
      {"-Expand_Multi_Name_Withs", Repair_Kind::DO_EXPAND_MULTI_NAME_WITHS},
      {"-Move_Representation_Clauses", Repair_Kind::DO_MOVE_REPRESENTATION_CLAUSES},
      {"-Modify_Renaming", Repair_Kind::DO_MODIFY_RENAMING},
      {"-Name_Literals", Repair_Kind::DO_NAME_LITERALS},
      {"-Name_Nested_Loops", Repair_Kind::DO_NAME_NESTED_LOOPS},
      {"-Name_Nested_Blocks", Repair_Kind::DO_NAME_NESTED_BLOCKS},
      {"-Name_Parameter_Associations", Repair_Kind::DO_NAME_PARAMETER_ASSOCIATIONS},
      {"-Name_Aggregate_Associations", Repair_Kind::DO_NAME_AGGREGATE_ASSOCIATIONS},
      {"-Name_Instance_Associations", Repair_Kind::DO_NAME_INSTANCE_ASSOCIATIONS},
      {"-Add_Default_Parameters", Repair_Kind::DO_ADD_DEFAULT_PARAMETERS},
      {"-Add_Parameter_Modes", Repair_Kind::DO_ADD_PARAMETER_MODES},
      {"-Add_Short_Circuits", Repair_Kind::DO_ADD_SHORT_CIRCUITS},
      {"-Add_Operator_Renames", Repair_Kind::DO_ADD_OPERATOR_RENAMES},
      {"-Replace_Case_Others", Repair_Kind::DO_REPLACE_CASE_OTHERS},
      {"-Replace_Case_Ranges", Repair_Kind::DO_REPLACE_CASE_RANGES},
      {"-Replace_Aggregate_Others", Repair_Kind::DO_REPLACE_AGGREGATE_OTHERS},
      {"-Convert_To_Exit_When", Repair_Kind::DO_CONVERT_TO_EXIT_WHEN},
      {"-Add_Loop_Name_To_Exit", Repair_Kind::DO_ADD_LOOP_NAME_TO_EXIT},
      {"-Qualify_References", Repair_Kind::DO_QUALIFY_REFERENCES},
      {"-Make_Anonymous_Array_Types_Explicit", Repair_Kind::DO_MAKE_ANONYMOUS_ARRAY_TYPES_EXPLICIT},
      {"-Add_Explicit_Index_Types", Repair_Kind::DO_ADD_EXPLICIT_INDEX_TYPES},
      {"-Make_Raises_Explicit", Repair_Kind::DO_MAKE_RAISES_EXPLICIT},
      {"-Replace_Rename_Aliases", Repair_Kind::DO_REPLACE_RENAME_ALIASES},
      {"-Repair_With_Clauses", Repair_Kind::DO_REPAIR_WITH_CLAUSES},
      {"-Alphabetize_Context_Clauses", Repair_Kind::DO_ALPHABETIZE_CONTEXT_CLAUSES},
      {"-Alphabetize_Rename_Declarations", Repair_Kind::DO_ALPHABETIZE_RENAME_DECLARATIONS},
      {"-Remove_Use_Clauses", Repair_Kind::DO_REMOVE_USE_CLAUSES},
      {"-Remove_Use_Type_Clauses", Repair_Kind::DO_REMOVE_USE_TYPE_CLAUSES},
      {"-Remove_Unwanted_Pragmas", Repair_Kind::DO_REMOVE_UNWANTED_PRAGMAS},
  };
  // Together with the count of distinct kinds after the loop, this proves that each kind has
  // exactly one row. A newly added kind fails here until its word is put in the table.
  ASSERT_EQ(words.size(), CU::Repair_Kind_Count);
  std::set<Repair_Kind> seen;
  for (const auto& [word, kind] : words) {
    SCOPED_TRACE(word);
    seen.insert(kind);
    const Repair_Option option = Sendrel::Classify_Argument(word);
    EXPECT_EQ(CU::Option_Of(kind), option);
    // Alone, these two removals are refused for lack of their helpers, so just their option
    // mapping is checked here; the option rules test covers the rest.
    if (kind == Repair_Kind::DO_REMOVE_USE_CLAUSES || kind == Repair_Kind::DO_REMOVE_USE_TYPE_CLAUSES) continue;
    // Begins again for each word, so the single enabled kind and the count of 1 belong to this
    // word and not to the ones before it.
    CU::Initialize();
    CU::Set_Repair_Options(Flags({option}));
    EXPECT_EQ(Enabled_Kinds(), std::set<Repair_Kind>{kind});
    EXPECT_EQ(CU::Enabled_Repair_Count(), 1);
  }
  EXPECT_EQ(seen.size(), CU::Repair_Kind_Count);
}

TEST_F(CheckAndUpdate, OptionRulesEnableAndWarn) {
  // Enabled may be smaller than On: a removal whose conditions are not met is dropped, while the
  // other requested repairs stay enabled.
  struct Case {
    const char* Name;
    std::vector<Repair_Option> On;
    std::set<Repair_Kind> Enabled;
    std::vector<std::string> Log;
  };
  // A conflict warning leaves its repairs enabled, but a broken rule for a removal disables that
  // removal. For example, use clauses with both helpers pass with kQualify; adding NAME_LITERALS
  // drops the removal and adds kUseOthers. With qualifying as the one helper, the removal is
  // dropped, Qualify_References remains by itself and no conflict warning is expected. The two
  // removals do not count as "other" repairs for each other: with the renames on, the use type
  // removal stays enabled although the use clause removal was also requested.
  const std::vector<Case> cases = {
      {"no repair option", {}, {}, {}},
      {"exit when alone", {Repair_Option::CONVERT_TO_EXIT_WHEN}, {Repair_Kind::DO_CONVERT_TO_EXIT_WHEN}, {}},
      {"exit when with another",
       {Repair_Option::CONVERT_TO_EXIT_WHEN, Repair_Option::NAME_LITERALS},
       {Repair_Kind::DO_CONVERT_TO_EXIT_WHEN, Repair_Kind::DO_NAME_LITERALS},
       {kExitWhen}},
      {"qualify alone", {Repair_Option::QUALIFY_REFERENCES}, {Repair_Kind::DO_QUALIFY_REFERENCES}, {}},
      {"with clauses moved and sorted",
       {Repair_Option::REPAIR_WITH_CLAUSES, Repair_Option::ALPHABETIZE_CONTEXT_CLAUSES},
       {Repair_Kind::DO_REPAIR_WITH_CLAUSES, Repair_Kind::DO_ALPHABETIZE_CONTEXT_CLAUSES},
       {kWithClauses}},
      {"use clauses with both helpers",
       {Repair_Option::REMOVE_USE_CLAUSES, Repair_Option::QUALIFY_REFERENCES, Repair_Option::ADD_OPERATOR_RENAMES},
       {Repair_Kind::DO_REMOVE_USE_CLAUSES, Repair_Kind::DO_QUALIFY_REFERENCES,
        Repair_Kind::DO_ADD_OPERATOR_RENAMES},
       {kQualify}},
      {"use clauses with another repair",
       {Repair_Option::REMOVE_USE_CLAUSES, Repair_Option::QUALIFY_REFERENCES, Repair_Option::ADD_OPERATOR_RENAMES,
        Repair_Option::NAME_LITERALS},
       {Repair_Kind::DO_QUALIFY_REFERENCES, Repair_Kind::DO_ADD_OPERATOR_RENAMES, Repair_Kind::DO_NAME_LITERALS},
       {kQualify, kUseOthers}},
      {"use clauses with qualify only",
       {Repair_Option::REMOVE_USE_CLAUSES, Repair_Option::QUALIFY_REFERENCES},
       {Repair_Kind::DO_QUALIFY_REFERENCES},
       {kUseNeedsRenames}},
      {"use clauses alone", {Repair_Option::REMOVE_USE_CLAUSES}, {}, {kUseNeedsBoth}},
      {"use type clauses and use clauses with renames",
       {Repair_Option::REMOVE_USE_TYPE_CLAUSES, Repair_Option::ADD_OPERATOR_RENAMES, Repair_Option::REMOVE_USE_CLAUSES},
       {Repair_Kind::DO_REMOVE_USE_TYPE_CLAUSES, Repair_Kind::DO_ADD_OPERATOR_RENAMES},
       {kUseNeedsQualify}},
      {"use type clauses with qualify",
       {Repair_Option::REMOVE_USE_TYPE_CLAUSES, Repair_Option::QUALIFY_REFERENCES, Repair_Option::ADD_OPERATOR_RENAMES},
       {Repair_Kind::DO_QUALIFY_REFERENCES, Repair_Kind::DO_ADD_OPERATOR_RENAMES},
       {kQualify, kUseTypeOthers}},
      {"use type clauses alone", {Repair_Option::REMOVE_USE_TYPE_CLAUSES}, {}, {kUseTypeNeedsRenames}},
      {"only repair options count",
       {Repair_Option::EFFORT_ONLY, Repair_Option::RENAME_DECLARATIONS},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    CU::Initialize();
    Fixtures::Captured_Log log;
    CU::Set_Repair_Options(Flags(c.On));
    EXPECT_EQ(Enabled_Kinds(), c.Enabled);
    // Compares the whole text, so the order of warnings counts too, such as kQualify before
    // kUseOthers.
    EXPECT_EQ(log.Text(), Lines(c.Log));
  }
}

TEST_F(CheckAndUpdate, EnabledCountCountsUseClausesButNotUseTypeClauses) {
  CU::Set_Repair_Options(Flags({Repair_Option::REMOVE_USE_CLAUSES, Repair_Option::QUALIFY_REFERENCES,
                                Repair_Option::ADD_OPERATOR_RENAMES, Repair_Option::REMOVE_USE_TYPE_CLAUSES}));
  EXPECT_TRUE(CU::Repair_Enabled(Repair_Kind::DO_REMOVE_USE_CLAUSES));
  // Qualify_References is "other" for the use type clauses.
  EXPECT_FALSE(CU::Repair_Enabled(Repair_Kind::DO_REMOVE_USE_TYPE_CLAUSES));
  // Four options are set, but the use type removal is refused. That leaves the use clause removal,
  // the qualifying and the renames, which makes 3.
  EXPECT_EQ(CU::Enabled_Repair_Count(), 3);
}

TEST_F(CheckAndUpdate, RenamingRepairLoadsItsPolicy) {
  // Set before Configuration is initialized, so that the policy directory is already in place when
  // the configuration starts.
  Fixtures::Scoped_Environment_Variable policy("OV_CONFIG_POLICY_DIR", "/policies/current");
  Configuration::Initialize();
  std::vector<std::string> loaded;
  // The callback keeps a reference to the local list, so it has to be taken out again before the
  // test returns.
  Repair_Services::Set_Renaming([&](const std::string& file) { loaded.push_back(file); }, nullptr);
  CU::Set_Repair_Options(Flags({Repair_Option::NAME_LITERALS}));
  // Enabling a different repair must not load the renaming policy; the load belongs to
  // MODIFY_RENAMING.
  EXPECT_TRUE(loaded.empty());
  CU::Set_Repair_Options(Flags({Repair_Option::MODIFY_RENAMING}));
  Repair_Services::Set_Renaming(nullptr, nullptr);
  Configuration::Finalize();
  // One entry means one load, and its path starts with the directory from the environment
  // variable.
  EXPECT_EQ(loaded, std::vector<std::string>{"/policies/current/Kestrix/renaming_modifications"});
}

TEST_F(CheckAndUpdate, UpdateOptionsSteerTheUpdateSettings) {
  struct Case {
    CU::Update_Options Options;
    bool New_Files, Compile, Checkin, Warned;
  };
  // New_Files comes out as the opposite of Replace_Existing_Units. A request to compile without
  // replacement ends with Compile false and a warning; with replacement it is honoured silently.
  const std::vector<Case> cases = {
      {{}, true, false, false, false},
      {{.Compile_After_Update = true}, true, false, false, true},
      {{.Replace_Existing_Units = true, .Compile_After_Update = true}, false, true, false, false},
      {{.Replace_Existing_Units = true, .Checkin_After_Update = true}, false, false, true, false},
  };
  for (const Case& c : cases) {
    CU::Initialize();
    Fixtures::Captured_Log log;
    CU::Set_Update_Options(c.Options);
    const auto& settings = CU::Update_Settings();
    EXPECT_EQ(settings.New_Files, c.New_Files);
    EXPECT_EQ(settings.Compile, c.Compile);
    EXPECT_EQ(settings.Checkin, c.Checkin);
    EXPECT_EQ(log.Text(), c.Warned ? "!!! Units are not being replaced and therefore will not be compiled.\n" : "");
  }
}

TEST_F(CheckAndUpdate, KindImagesAndLineImage) {
  // The image drops the DO_ prefix and puts a capital at the start of each word, which gives the
  // spelling of the option words without their dash.
  EXPECT_EQ(CU::Repair_Kind_Image(Repair_Kind::DO_NAME_LITERALS), "Name_Literals");
  EXPECT_EQ(CU::Repair_Kind_Image(Repair_Kind::DO_ADD_LOOP_NAME_TO_EXIT), "Add_Loop_Name_To_Exit");
  const Repair_Fakes::Parsed_Unit unit(std::string(11, '\n') + "package P is\nend P;\n");
  EXPECT_EQ(CU::Line_Image(unit.Declaration()), " 12");
}

// Effort only changes the mark of a repair from "---" to "+++" and silences failures, while
// conflicts are logged the same way in both modes.
TEST_F(CheckAndUpdate, RepairMessagesFollowEffortOnly) {
  for (bool effort_only : {false, true}) {
    CU::Initialize();
    Fixtures::Captured_Log log;
    CU::Set_Update_Options({.Effort_Only = effort_only});
    CU::Report_Repair("found");
    CU::Report_Conflict("clash");
    CU::Report_Failure("failed");
    EXPECT_EQ(log.Text(), effort_only ? "+++ found\n!!! clash\n" : "--- found\n!!! clash\n*** failed\n");
  }
}

// ---- Dispatcher --------------------------------------------------------------

std::vector<Repair_Kind> Calls;

// A repair that notes its kind and gives a fixed answer. Both are template arguments because a
// plain function cannot capture them, and for the same reason the calls go into a namespace-level
// list. That list outlives a test, so it must be cleared before each dispatch that is checked.
template <Repair_Kind Kind, Traverse_Control Answer = Traverse_Control::CONTINUE>
void Recording_Repair(CU::Element, Traverse_Control& control) {
  Calls.push_back(Kind);
  control = Answer;
}

// Notes the call before it throws, so that Calls shows the repair was entered although it never
// returned normally.
void Failing_Repair(CU::Element, Traverse_Control&) {
  Calls.push_back(Repair_Kind::DO_NAME_LITERALS);
  throw Exception_Utilities::Named<"TEST.REPAIR_FAILURE">("no value");
}

TEST_F(CheckAndUpdate, DispatcherRunsEnabledRepairsInKindOrder) {
  // Installed before the repair with the earlier kind, so the order seen in Calls must come from
  // the kinds and not from the order of installation.
  CU::Testing::Scoped_Repair last(Repair_Kind::DO_REMOVE_UNWANTED_PRAGMAS,
                                  Recording_Repair<Repair_Kind::DO_REMOVE_UNWANTED_PRAGMAS>);
  CU::Testing::Scoped_Repair first(Repair_Kind::DO_ADJUST_IN_OUT_PARAMETERS,
                                   Recording_Repair<Repair_Kind::DO_ADJUST_IN_OUT_PARAMETERS>);
  // Installed, but its option is left off below; it must not turn up in Calls.
  CU::Testing::Scoped_Repair off(Repair_Kind::DO_NAME_NESTED_LOOPS,
                                 Recording_Repair<Repair_Kind::DO_NAME_NESTED_LOOPS>);
  // NAME_LITERALS is enabled although this test installs no repair for it. The dispatch must still
  // finish with an empty log.
  CU::Set_Repair_Options(Flags({Repair_Option::REMOVE_UNWANTED_PRAGMAS, Repair_Option::ADJUST_IN_OUT_PARAMETERS,
                                Repair_Option::NAME_LITERALS}));
  Calls.clear();
  EXPECT_EQ(CU::Dispatch_Repairs(Asis::Nil_Element), Traverse_Control::CONTINUE);
  EXPECT_EQ(Calls, (std::vector<Repair_Kind>{Repair_Kind::DO_ADJUST_IN_OUT_PARAMETERS,
                                             Repair_Kind::DO_REMOVE_UNWANTED_PRAGMAS}));
  EXPECT_EQ(Log.Text(), "");
}

TEST_F(CheckAndUpdate, ConflictOfAnEarlierRepairStaysRecorded) {
  // Answers ABANDON_CHILDREN, while the repair after it answers CONTINUE. The dispatcher must
  // return the first answer instead of letting the last one overwrite it.
  CU::Testing::Scoped_Repair conflicting(
      Repair_Kind::DO_NAME_NESTED_LOOPS,
      Recording_Repair<Repair_Kind::DO_NAME_NESTED_LOOPS, Traverse_Control::ABANDON_CHILDREN>);
  CU::Testing::Scoped_Repair later(Repair_Kind::DO_NAME_NESTED_BLOCKS,
                                   Recording_Repair<Repair_Kind::DO_NAME_NESTED_BLOCKS>);
  CU::Set_Repair_Options(Flags({Repair_Option::NAME_NESTED_LOOPS, Repair_Option::NAME_NESTED_BLOCKS}));
  Calls.clear();
  EXPECT_EQ(CU::Dispatch_Repairs(Asis::Nil_Element), Traverse_Control::ABANDON_CHILDREN);
  // Both repairs ran: the request to abandon the children does not stop the later repairs on the
  // same element.
  EXPECT_EQ(Calls.size(), 2u);
}

TEST_F(CheckAndUpdate, FailingRepairIsReportedAndTheNextOneRuns) {
  Repair_Fakes::Fake_Library library;
  // This text comes back after "Diagnosis:" in the expected message.
  library.Status = "VALUE_ERROR bad element";
  const Repair_Fakes::Parsed_Unit unit(std::string(6, '\n') + "package P is\nend P;\n");
  Fixtures::Environment_Builder env;
  const std::string file = env.Unit(env.View(env.Subsystem("s.ss"), "v.wrk"), "p.2.ada");
  // Makes this file the current unit before the dispatch, since the failure message has to name
  // it.
  CU::Prepare_Unit(Directory_Utilities::Make_Object(file, true));

  CU::Testing::Scoped_Repair failing(Repair_Kind::DO_NAME_LITERALS, Failing_Repair);
  CU::Testing::Scoped_Repair next(Repair_Kind::DO_NAME_NESTED_LOOPS,
                                  Recording_Repair<Repair_Kind::DO_NAME_NESTED_LOOPS>);
  CU::Set_Repair_Options(Flags({Repair_Option::NAME_LITERALS, Repair_Option::NAME_NESTED_LOOPS}));
  Calls.clear();
  // The exception stays inside the dispatcher: the failing repair leaves the answer at CONTINUE
  // and the next repair is still called.
  EXPECT_EQ(CU::Dispatch_Repairs(unit.Declaration()), Traverse_Control::CONTINUE);
  EXPECT_EQ(Calls, (std::vector<Repair_Kind>{Repair_Kind::DO_NAME_LITERALS, Repair_Kind::DO_NAME_NESTED_LOOPS}));
  EXPECT_EQ(Log.Text(), "*** Internal Error, TEST.REPAIR_FAILURE: no value raised during traversal of unit " +
                            file + " at line  7. Current Repair: Name_Literals Diagnosis: VALUE_ERROR bad element\n");
}

// ---- Maps and text helpers ---------------------------------------------------

TEST_F(CheckAndUpdate, LiteralMapRemembersLiteralsForOneUnit) {
  // Find also records what it is asked for, so the first call for a literal answers false and a
  // repeat answers true. Letter case is ignored: "16#ff#" matches "16#FF#". The order of these
  // calls therefore matters.
  EXPECT_FALSE(CU::Literal_Map::Find("16#FF#"));
  EXPECT_TRUE(CU::Literal_Map::Find("16#FF#"));
  EXPECT_TRUE(CU::Literal_Map::Find("16#ff#"));
  EXPECT_FALSE(CU::Literal_Map::Find("16#FE#"));
  CU::Prepare_Unit(Directory_Utilities::Nil_Object());
  // False again because preparing a unit, even with a nil object, empties the map.
  EXPECT_FALSE(CU::Literal_Map::Find("16#ff#"));
}

TEST_F(CheckAndUpdate, RunRecordsLastForTheRun) {
  // Two separate parses of the same text give distinct trees, which the use clause check below
  // relies on.
  const Repair_Fakes::Parsed_Unit first("package P is\n  use Q;\n  X : Integer;\nend P;\n");
  const Repair_Fakes::Parsed_Unit second("package P is\n  use Q;\n  X : Integer;\nend P;\n");
  // The package declaration itself serves as the element to keep; the use clause inside it is not
  // looked up.
  const Asis::Element clause = first.Declaration();
  const Asis_Ids::Id region = Asis_Ids::Create_Id(first.Declaration());
  const Asis_Ids::Id other = Asis_Ids::Create_Id(Asis::Nil_Element);

  // The record calls answer whether the entry was there already and add it if not. Both parts form
  // the key, so a change of either the unit or the library name gives a new entry.
  EXPECT_FALSE(CU::Run_Records::Record_With({"p%s", "ada.text_io"}));
  EXPECT_TRUE(CU::Run_Records::Record_With({"p%s", "ada.text_io"}));
  EXPECT_FALSE(CU::Run_Records::Record_With({"p%b", "ada.text_io"}));
  EXPECT_FALSE(CU::Run_Records::Record_With({"p%s", "ada.calendar"}));

  // A renaming text and an operator that gets none are told apart, and
  // the instances an operator is seen through count, in order.
  const CU::Region_Operator text{region, "function \"+\" ...;", other, {}};
  // These two differ just in the order of their instances, so recording one must not make the
  // other look known.
  const CU::Region_Operator none{region, "", region, {region, other}};
  const CU::Region_Operator swapped{region, "", region, {other, region}};
  EXPECT_FALSE(CU::Run_Records::Record_Operator(text));
  EXPECT_FALSE(CU::Run_Records::Record_Operator(none));
  EXPECT_FALSE(CU::Run_Records::Record_Operator(swapped));
  // Found again although another entry was recorded in between, so the records keep more than the
  // latest one.
  EXPECT_TRUE(CU::Run_Records::Record_Operator(none));
  // The same renaming text in another region is a new entry, because the region is part of the
  // key.
  EXPECT_FALSE(CU::Run_Records::Record_Operator({other, "function \"+\" ...;", other, {}}));

  EXPECT_FALSE(CU::Run_Records::Is_Kept_Use_Clause(clause));
  CU::Run_Records::Keep_Use_Clause(clause);
  // The same text in another tree is the same element by its Id.
  EXPECT_TRUE(CU::Run_Records::Is_Kept_Use_Clause(second.Declaration()));

  // A new unit keeps the records; the start of a run forgets them.
  CU::Prepare_Unit(Directory_Utilities::Nil_Object());
  EXPECT_TRUE(CU::Run_Records::Record_With({"p%s", "ada.text_io"}));
  EXPECT_TRUE(CU::Run_Records::Is_Kept_Use_Clause(clause));
  // Clears the withs, the operators and the kept use clauses together, as the three checks after
  // it show.
  CU::Run_Records::Reset();
  EXPECT_FALSE(CU::Run_Records::Record_With({"p%s", "ada.text_io"}));
  EXPECT_FALSE(CU::Run_Records::Record_Operator(none));
  EXPECT_FALSE(CU::Run_Records::Is_Kept_Use_Clause(clause));
}

TEST_F(CheckAndUpdate, ElementTextHelpers) {
  const Repair_Fakes::Parsed_Unit plain("package P is\n  X : Integer; -- the count\nend P; -- done\n");
  // The comment after the end of the declaration is returned with its column kept: the seven
  // characters of "end P; " become seven blanks. The comment on X, inside the package, is left
  // out.
  EXPECT_EQ(CU::Comment_Of(plain.Declaration()), "       -- done");
  EXPECT_FALSE(CU::Is_In_Standard(plain.Declaration()));
  const Repair_Fakes::Parsed_Unit standard("package STANDARD is\n  pragma Pure (Standard);\nend STANDARD;\n");
  EXPECT_TRUE(CU::Is_In_Standard(standard.Declaration()));
  // A nil element is a permitted argument and counts as outside Standard.
  EXPECT_FALSE(CU::Is_In_Standard(Asis::Nil_Element));
}

TEST_F(CheckAndUpdate, TextHelpers) {
  // Unlike the line image, this form has no leading blank for zero or positive numbers; a minus
  // sign is kept.
  EXPECT_EQ(CU::Trimmed_Image(-3), "-3");
  EXPECT_EQ(CU::Trimmed_Image(0), "0");
  EXPECT_EQ(CU::Trimmed_Image(7), "7");
  EXPECT_EQ(CU::Context_Clauses_Text({}), "");
  // Each clause ends with a newline, the last one included, so text can follow directly; an empty
  // list adds no blank line.
  EXPECT_EQ(CU::Context_Clauses_Text({"with A;", "with B;"}), "with A;\nwith B;\n");
}

}  // namespace
