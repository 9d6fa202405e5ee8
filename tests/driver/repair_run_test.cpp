// Whole runs of the command, in process, checked against the log they write
// (kind prefixes, no time prefix; the header line is left out and the
// fixture's root folder reads "<root>").
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "asis/asis_elements.h"
#include "asis/asis_text.h"
#include "driver/check_and_update.h"
#include "driver/module_lifecycle.h"
#include "driver/sendrel.h"
#include "fixtures/environment_builder.h"
#include "update/object_updates.h"
#include "update/repair_fakes.h"

namespace {

namespace CU = Check_And_Update;
using Asis::Traverse_Control;
using CU::Repair_Kind;

// ---- A repair that lives only in these tests -------------------------------
//
// It follows the repair protocol on every defining name that begins with
// "Bad": the message names the kind it runs as, the update replaces "Bad"
// by "Good". Run as two kinds, the second one's update overlaps the first's.
// A defining name that begins with "Boom" makes it fail.

template <Repair_Kind Kind>
void Test_Repair(Asis::Element element, Traverse_Control& control) {
  // Set before the first return, so every early exit lets the traversal go on; only a conflict
  // changes it.
  control = Traverse_Control::CONTINUE;
  if (Asis_Elements::Element_Kind(element) != Asis::Element_Kinds::AN_ENTITY_NAME_DEFINITION) return;
  const std::string name = Asis_Text::Image(element);
  // Leaves before the unit is marked or an update is added. The name given to the exception and
  // its message both appear in the "Internal Error" line of the log.
  if (name.starts_with("Boom")) throw Exception_Utilities::Named<"TEST_REPAIR.FAILURE">("cannot repair " + name);
  if (!name.starts_with("Bad")) return;
  // Comes before the mode is examined, so a run that only estimates the effort marks the unit as
  // well.
  CU::Set_Unit_Needs_Repair();
  const std::string message = CU::Repair_Kind_Image(Kind) + " repairs " + name + ", line" + CU::Line_Image(element);
  // Reports the repair and returns before an update is added, which is why such a run leaves no
  // new text behind.
  if (CU::Effort_Only()) {
    CU::Report_Repair(message);
    return;
  }
  const Asis::Span span = Asis_Text::Element_Span(element);
  // Announced before the update is tried, so a conflicting repair shows up twice in the log, first
  // as announced and then as a conflict.
  if (CU::Announce_Updates()) CU::Report_Repair(message);
  try {
    // Both columns belong to the replaced range. For a name that starts in column 4, columns 4 to
    // 6 are the three letters of "Bad", and the rest of the name stays, so Bad_Count becomes
    // Good_Count.
    Object_Updates::Add_Replace_Text("Good", span.First_Line, span.First_Column, span.First_Line,
                                     span.First_Column + 2, CU::Current_Object(), CU::Update_Settings());
  } catch (const Object_Updates::Overlapping_Updates&) {
    // An overlap is an expected outcome and becomes a warning; the update added earlier stays in
    // force. Other exceptions are left to the caller.
    CU::Report_Conflict(message + ". Update conflicts with other updates");
    control = Traverse_Control::ABANDON_CHILDREN;
  }
}

// The repairs of the test in place of three kinds, placed out of order.
struct Test_Repairs {
  // Members are constructed in the order of their declaration, so the repairs are placed as last,
  // first, middle. A log in kind order therefore cannot come from the order of placement.
  CU::Testing::Scoped_Repair Last{Repair_Kind::DO_REMOVE_UNWANTED_PRAGMAS,
                                  Test_Repair<Repair_Kind::DO_REMOVE_UNWANTED_PRAGMAS>};
  CU::Testing::Scoped_Repair First{Repair_Kind::DO_NAME_LITERALS, Test_Repair<Repair_Kind::DO_NAME_LITERALS>};
  CU::Testing::Scoped_Repair Middle{Repair_Kind::DO_NAME_NESTED_LOOPS,
                                    Test_Repair<Repair_Kind::DO_NAME_NESTED_LOOPS>};
};

// ---- Running the command -------------------------------------------------------

const std::string kBody =
    "package body P is\n"
    "   Bad_Count : Integer := 0;\n"
    "   Fine : Integer := 1;\n"
    "end P;\n";
const std::string kSpec = "package P is\n   Bad_Limit : constant := 9;\nend P;\n";

// A file that cannot be opened reads as an empty string, so a comparison with the expected text
// fails instead of throwing.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
void Replace_All(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Gives each test its own folder tree with a policy, a subsystem, a view and two units, together
// with fakes for the library and version control. Tests adjust the tree or the fakes, call Run
// with the command's words, and compare the returned log, the exit status and the files.
class RepairRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The policy is copied into the test's own tree, so tests can rewrite its files without
    // touching the source folder.
    std::filesystem::copy(std::string(SENDREL_SOURCE_DIR) + "/examples/policy_home/configuration_policy/"
                                                            "default_configuration",
                          Env.Path("policy"), std::filesystem::copy_options::recursive);
    std::filesystem::remove(Env.Path("policy/excluded_units"));
    // The file has to exist even though it lists nothing, since a missing one adds a warning to
    // the log.
    Env.File("policy/excluded_units", "-- no unit is excluded\n");
    // These names are repeated in kBodyName, kSpecName and the expected messages, so they have to
    // change together.
    Subsystem = Env.Subsystem("s.ss");
    View = Env.View(Subsystem, "v.wrk");
    // The body is created before the specification, yet logs for the whole view expect p.1.ada
    // first, so the order of creation does not decide the order of processing.
    Body = Env.Unit(View + "/src", "p.2.ada", kBody);
    Spec = Env.Unit(View + "/src", "p.1.ada", kSpec);
  }

  // The log of one run from its second line on, with "<root>" for the root
  // folder; Exit is its status.
  std::string Run(const std::vector<std::string>& words) {
    // A temporary file from tmpfile disappears when it is closed, so nothing needs to be deleted
    // afterwards.
    std::FILE* file = std::tmpfile();
    Logging::Set_Output(file);
    {
      // The variables and the working folder are held by objects of this block, which ends before
      // the log is read back.
      Fixtures::Scoped_Environment_Variable layout("ZUVE_PREFIX_LAYOUT", "symbols");
      Fixtures::Scoped_Environment_Variable policy("OV_CONFIG_POLICY_DIR", Env.Path("policy"));
      Fixtures::Scoped_Directory here(Env.Root());
      // The modules are started and torn down around every run, so one test can run the command
      // several times. The value returned by the main procedure becomes the exit status.
      Exit = Module_Lifecycle::Run(Module_Lifecycle::Modules(), [&] { return Sendrel::Main(words); });
    }
    // Output is turned away from the file before the file is closed; otherwise the logging would
    // keep a pointer to a closed stream.
    Logging::Set_Output(nullptr);
    std::string log = Repair_Fakes::Written_Text(file);
    std::fclose(file);
    // The root folder is specific to the test's environment, so it is replaced by a fixed word
    // that the expected lines can contain.
    Replace_All(log, Env.Root(), "<root>");
    const std::size_t header_end = log.find('\n');
    // The header is checked by its beginning only and then cut off, since its full text depends on
    // the words of the run. A log without any newline is returned whole, so the comparison in the
    // test shows it.
    EXPECT_EQ(log.rfind("::: [Version Kestrix ", 0), 0u) << log;
    return header_end == std::string::npos ? log : log.substr(header_end + 1);
  }

  // Joins expected lines in the form that Run returns, with a newline after the last one as well.
  static std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  // Declared first and therefore destroyed after the fakes and the paths below it.
  Fixtures::Environment_Builder Env;
  Repair_Fakes::Fake_Library Library;
  Repair_Fakes::Fake_Version_Control Control;
  std::string Subsystem, View, Body, Spec;
  // Keeps -1 until a run has returned a status, and keeps its previous value if a run throws.
  int Exit = -1;
};

// The constants from here to kClean are in the order in which a complete run writes them. Tests
// leave out those that a run never reaches, which shows where it stopped.
const std::string kPolicy = "--- Using Orvane Configuration Policy: <root>/policy";
const std::string kOpening = "--- Opening Asis libraries";
const std::string kOpened = "--- Asis libraries opened";
const std::string kStarting = "--- Starting Unit Traversal";
const std::string kComplete = "+++ Traversal Complete";
const std::string kUpdates = "+++ Starting Updates";
const std::string kClean = "::: [end of Sendrel operation -- No errors No warnings detected]";
const std::string kBodyName = "<root>/s.ss/v.wrk/src/p.2.ada";
const std::string kSpecName = "<root>/s.ss/v.wrk/src/p.1.ada";

TEST_F(RepairRun, ViewWithAnnouncedRepairs) {
  Test_Repairs repairs;
  // Three repairs are placed but only one option is given, so the other two must stay silent.
  // "---" lines are announcements and do not count as warnings in the closing line.
  EXPECT_EQ(Run({"-Announce_Updates", "-Name_Literals", View}),
            Lines({kPolicy, kOpening, kOpened, kStarting, "+++ Processing " + kSpecName,
                   "--- Name_Literals repairs Bad_Limit, line 2", "+++ Processing " + kBodyName,
                   "--- Name_Literals repairs Bad_Count, line 2", kComplete, kUpdates,
                   "+++ Updating the unit " + kSpecName, "+++ Updating the unit " + kBodyName, kClean}));
  // Both units lie in the same view, which is opened once and not once per unit.
  EXPECT_EQ(Library.Opened, std::vector<std::string>{View});
  // Without -Replace_Existing_Units the repaired text goes to a file beside the unit, and the unit
  // itself keeps its text.
  EXPECT_EQ(Read(Body + ".new"), "package body P is\n   Good_Count : Integer := 0;\n   Fine : Integer := 1;\nend P;\n");
  EXPECT_EQ(Read(Body), kBody);
  EXPECT_EQ(Exit, 0);
}

TEST_F(RepairRun, RepairsRunInKindOrderAndAConflictIsReportedForTheUnit) {
  Test_Repairs repairs;
  Env.File(Body, "package body P is\n   Boom : Integer := 0;\n   Bad_Count : Integer := 0;\nend P;\n");
  EXPECT_EQ(
      Run({"-Announce_Updates", "-Remove_Unwanted_Pragmas", "-Name_Nested_Loops", "-Name_Literals", Body}),
      Lines({kPolicy, kOpening, kOpened, kStarting, "+++ Processing " + kBodyName,
             "*** Internal Error, TEST_REPAIR.FAILURE: cannot repair Boom raised during traversal of unit " +
                 kBodyName + " at line  2. Current Repair: Name_Literals Diagnosis: NOT_AN_ERROR",
             "*** Internal Error, TEST_REPAIR.FAILURE: cannot repair Boom raised during traversal of unit " +
                 kBodyName + " at line  2. Current Repair: Name_Nested_Loops Diagnosis: NOT_AN_ERROR",
             "*** Internal Error, TEST_REPAIR.FAILURE: cannot repair Boom raised during traversal of unit " +
                 kBodyName + " at line  2. Current Repair: Remove_Unwanted_Pragmas Diagnosis: NOT_AN_ERROR",
             "--- Name_Literals repairs Bad_Count, line 3", "--- Name_Nested_Loops repairs Bad_Count, line 3",
             "!!! Name_Nested_Loops repairs Bad_Count, line 3. Update conflicts with other updates",
             "--- Remove_Unwanted_Pragmas repairs Bad_Count, line 3",
             "!!! Remove_Unwanted_Pragmas repairs Bad_Count, line 3. Update conflicts with other updates",
             "!!! A conflict occured while collecting updates to " + kBodyName +
                 " Consult log for details and re-execute.",
             kComplete, kUpdates, "+++ Updating the unit " + kBodyName,
             "::: [end of Sendrel operation -- 3 errors 3 warnings detected]"}));
  // The first repair's update is still applied, so a conflict costs only the later updates.
  EXPECT_EQ(Read(Body + ".new"), "package body P is\n   Boom : Integer := 0;\n   Good_Count : Integer := 0;\nend P;\n");
}

TEST_F(RepairRun, EffortOnlyLogsRepairsAndWritesNothing) {
  Test_Repairs repairs;
  // Repairs are logged with "+++" here instead of the "---" of announcements, and the line about
  // starting updates is missing because that step is not reached.
  EXPECT_EQ(Run({"-Effort_Only", "-Name_Literals", Body}),
            Lines({kPolicy, kOpening, kOpened, kStarting, "+++ Processing " + kBodyName,
                   "+++ Name_Literals repairs Bad_Count, line 2", kComplete, kClean}));
  EXPECT_FALSE(std::filesystem::exists(Body + ".new"));
}

TEST_F(RepairRun, ListOfUnitFilesAndDesignatorFile) {
  const std::string other = Env.Unit(View + "/src", "q.2.ada", "package body Q is\nend Q;\n");
  // The order follows the list of designators, q before p, and not the names of the files. No
  // repair option is given, so no unit is updated.
  const std::vector<std::string> processed = {kPolicy,  kOpening,  kOpened,
                                              kStarting, "+++ Processing <root>/s.ss/v.wrk/src/q.2.ada",
                                              "+++ Processing " + kBodyName, kComplete, kUpdates, kClean};
  // One word can hold several unit files separated by commas.
  EXPECT_EQ(Run({other + "," + Body}), Lines(processed));
  EXPECT_EQ(Library.Opened, std::vector<std::string>{View});
  // A word that starts with an underscore names a file of designators, one to a line, in which
  // "--" starts a comment. It must lead to the same log as the comma list.
  Env.File("units.list", "-- the units to repair\n" + other + "\n" + Body + "\n");
  EXPECT_EQ(Run({"_" + Env.Path("units.list")}), Lines(processed));
}

TEST_F(RepairRun, NamedConfiguration) {
  const std::string other_view = Env.View(Env.Subsystem("t.ss"), "w.wrk");
  const std::string configuration = Env.Configuration("all.cfg", {View, other_view});
  // The units come from the designator, while the configuration decides what is opened: the
  // library receives the configuration and not the view.
  EXPECT_EQ(Run({"-Use_Configuration", configuration, Body}),
            Lines({kPolicy, kOpening, kOpened, kStarting, "+++ Processing " + kBodyName, kComplete, kUpdates,
                   kClean}));
  EXPECT_EQ(Library.Opened, std::vector<std::string>{configuration});

  const std::string partial = Env.Configuration("partial.cfg", {other_view});
  // The view that holds the body is not listed, so the run stops after "Opening". The missing view
  // and the failed resolution count as one error each.
  EXPECT_EQ(Run({"-Use_Configuration", partial, Body}),
            Lines({kPolicy, kOpening,
                   "*** The view <root>/s.ss/v.wrk is referenced by the units but does not appear in the "
                   "configuration",
                   "*** Resolution not successful, check log",
                   "::: [end of Sendrel operation -- 2 errors No warnings detected]"}));
  EXPECT_EQ(Exit, Sendrel::Errors_Logged);
}

TEST_F(RepairRun, ConfigurationAsDesignatorAndTwoViewsWithTheirImports) {
  const std::string imported = Env.View(Env.Subsystem("lib.ss"), "base.wrk");
  const std::string second = Env.View(Env.Subsystem("t.ss"), "w.wrk");
  // This unit lies directly in the view and not in a src folder, and it is found all the same.
  Env.Unit(second, "r.1.ada", "package R is\nend R;\n");
  Env.Imports(View, {imported});
  Env.Imports(second, {imported});
  Env.Imports(imported, {});
  const std::string both = Env.Configuration("both.cfg", {View, second});
  // Units are processed for the views in the order of the configuration. The imported view is
  // needed for opening but contributes no units of its own.
  EXPECT_EQ(Run({both}), Lines({kPolicy, kOpening, kOpened, kStarting, "+++ Processing " + kSpecName,
                                "+++ Processing " + kBodyName, "+++ Processing <root>/t.ss/w.wrk/r.1.ada",
                                kComplete, kUpdates, kClean}));
  // An assertion, because the next lines read the first element and an empty list would make that
  // invalid.
  ASSERT_EQ(Library.Opened.size(), 1u);
  EXPECT_TRUE(Library.Opened[0].ends_with(".cfg"));
  // The temporary configuration listed the two views and the imported one;
  // it is gone once the run has ended.
  EXPECT_FALSE(std::filesystem::exists(Library.Opened[0]));
}

TEST_F(RepairRun, RefusedDesignators) {
  struct Case {
    const char* Name;
    std::vector<std::string> Words;
    std::vector<std::string> Refusal;
  };
  // A second view of the same subsystem, needed by the case that names two of them.
  Env.View(Subsystem, "v2.wrk");
  // Refusals that begin with kOpening are found after that line is written, the others before it.
  // The quoted pathname ends in a blank because a blank is added after each designator.
  const std::vector<Case> cases = {
      {"no designator", {}, {"*** Units pathname: \"\" is not A Valid Pathname"}},
      {"name that does not resolve", {"missing.2.ada"}, {"*** Units pathname: \"missing.2.ada \" is not A Valid Pathname"}},
      {"subsystem", {Subsystem}, {"*** <root>/s.ss is a subsystem, not a configuration, directory, view, or ada unit."}},
      {"two views of one subsystem",
       {View, Env.Path("s.ss/v2.wrk")},
       {kOpening, "*** Unit list  contains two views for the subsystem <root>/s.ss"}},
      {"configuration that does not resolve",
       {"-Use_Configuration", "x.cfg", Body},
       {kOpening, "*** x.cfg is not a valid pathname"}},
      {"configuration that is none",
       {"-Use_Configuration", View, Body},
       {kOpening, "*** <root>/s.ss/v.wrk is not a configuration"}},
  };
  // Every case logs two errors, its own message and the general one about the resolution, whether
  // or not the opening was reached.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> expected = {kPolicy};
    expected.insert(expected.end(), c.Refusal.begin(), c.Refusal.end());
    expected.push_back("*** Resolution not successful, check log");
    expected.push_back("::: [end of Sendrel operation -- 2 errors No warnings detected]");
    EXPECT_EQ(Run(c.Words), Lines(expected));
    EXPECT_EQ(Exit, Sendrel::Errors_Logged);
  }
}

TEST_F(RepairRun, ExcludedNilAndUninstalledUnits) {
  const std::string other = Env.Unit(View + "/src", "q.2.ada", "package body Q is\nend Q;\n");
  const std::string third = Env.Unit(View + "/src", "r.2.ada", "package body R is\nend R;\n");
  // Names the specification by its full path, so the body of the same package is still processed.
  Env.File("policy/excluded_units", "-- not ours\n" + Spec + "\n");
  Library.Not_Compiled.insert(other);
  Library.Nil_Units.insert(third);
  // The exclusion is announced before the traversal starts and is no warning. The two units that
  // cannot be used are reported in place of a "Processing" line, and they make up the two
  // warnings.
  EXPECT_EQ(Run({View}),
            Lines({kPolicy, kOpening, kOpened, "--- Unit " + kSpecName + " will be excluded.", kStarting,
                   "+++ Processing " + kBodyName, "!!! <root>/s.ss/v.wrk/src/q.2.ada is not installed",
                   "!!! <root>/s.ss/v.wrk/src/r.2.ada is a nil compilation unit.", kComplete, kUpdates,
                   "::: [end of Sendrel operation -- No errors 2 warnings detected]"}));
}

TEST_F(RepairRun, ExcludedUnitsFileProblemsAreWarnings) {
  // Without the file the run goes on as if nothing were excluded, at the price of one warning.
  std::filesystem::remove(Env.Path("policy/excluded_units"));
  EXPECT_EQ(Run({Body}), Lines({kPolicy, kOpening, kOpened,
                                "!!! excluded_units file does not exist in the current configuration policy.",
                                kStarting, "+++ Processing " + kBodyName, kComplete, kUpdates,
                                "::: [end of Sendrel operation -- No errors 1 warning detected]"}));
  // A name that does not resolve makes the whole list void; it does not stop the run either.
  Env.File("policy/excluded_units", "nowhere.2.ada\n");
  EXPECT_EQ(Run({Body}), Lines({kPolicy, kOpening, kOpened, "!!! excluded_units file did not resolve. Ignoring list.",
                                kStarting, "+++ Processing " + kBodyName, kComplete, kUpdates,
                                "::: [end of Sendrel operation -- No errors 1 warning detected]"}));
}

TEST_F(RepairRun, LibraryFailures) {
  // A failure inside one unit is reported and the next unit is processed.
  Library.Failing_Walks.insert(Spec);
  // The fake library's status is the text that the log shows as the diagnosis.
  Library.Status = "OBSOLETE_REFERENCE_ERROR";
  // The failing specification counts as one error, and the body after it is processed normally.
  EXPECT_EQ(Run({View}),
            Lines({kPolicy, kOpening, kOpened, kStarting, "+++ Processing " + kSpecName,
                   "*** Exception: Asis_Failed: Unit " + kSpecName +
                       " cannot be processed. Diagnosis: OBSOLETE_REFERENCE_ERROR",
                   "+++ Processing " + kBodyName, kComplete, kUpdates,
                   "::: [end of Sendrel operation -- 1 error No warnings detected]"}));
  // A failure outside the units ends the run without the closing line.
  Library.Failing_Opens.insert(View);
  Library.Status = "ENVIRONMENT_ERROR";
  // No status is checked here; the log ends with the "%%%" line, since the exception leaves the
  // run before the closing line is written.
  EXPECT_EQ(Run({View}), Lines({kPolicy, kOpening, "%%% Ada_Program.Failed raised. Diagnosis: ENVIRONMENT_ERROR"}));
  // A library that refuses to be opened reports it; the resolution fails.
  Library.Failing_Opens.clear();
  // The fakes keep their settings between runs of one test, so the failing open had to be cleared
  // first. The failing walk of the specification is still set, but this run stops before it
  // reaches a unit.
  Library.Refused.insert(View);
  EXPECT_EQ(Run({View}), Lines({kPolicy, kOpening, "*** Cannot open <root>/s.ss/v.wrk",
                                "*** Resolution not successful, check log",
                                "::: [end of Sendrel operation -- 2 errors No warnings detected]"}));
}

TEST_F(RepairRun, AtMostFiveHundredUnits) {
  const std::string big = Env.View(Env.Subsystem("big.ss"), "all.wrk");
  // Creates exactly as many units as the limit allows, to show that 500 itself is accepted.
  for (int i = 1; i <= 500; ++i) {
    const std::string name = "u" + std::to_string(i);
    Env.Unit(big, name + ".1.ada", "package " + name + " is\nend " + name + ";\n");
  }
  const std::string log = Run({big});
  std::size_t processed = 0;
  // Counts the "Processing" lines instead of comparing the complete log of 500 units; the check of
  // the ending below covers the rest.
  for (std::size_t at = log.find("+++ Processing "); at != std::string::npos; at = log.find("+++ Processing ", at + 1)) {
    ++processed;
  }
  EXPECT_EQ(processed, 500u);
  EXPECT_TRUE(log.ends_with(kComplete + "\n" + kUpdates + "\n" + kClean + "\n")) << log.substr(log.size() - 300);

  // One unit more refuses the whole run: no unit is processed, not even the first 500. The refusal
  // comes after the library is opened and is the only error.
  Env.Unit(big, "u501.1.ada", "package u501 is\nend u501;\n");
  EXPECT_EQ(Run({big}), Lines({kPolicy, kOpening, kOpened,
                               "*** The number of units specified exceeds the limit of 500. Please process no "
                               "more than 500 units with one command.",
                               "::: [end of Sendrel operation -- 1 error No warnings detected]"}));
}

TEST_F(RepairRun, OptionRulesRefuseTheRunOrWarn) {
  // The option rules are under test, not the repairs; the qualification
  // asks what names denote, which these runs have no library for.
  const Check_And_Update::Testing::Scoped_Repair no_qualification(
      Check_And_Update::Repair_Kind::DO_QUALIFY_REFERENCES, [](Asis::Element, Asis::Traverse_Control&) {});
  // Several messages end in a blank or contain two blanks in a row. The comparison is exact, so
  // these have to stay as they are.
  const std::string rename_others = "*** It is not possible to rename declarations when other options are enabled. ";
  const std::string both = "*** It is not possible to both remove and comment out renamed declarations at the same time. ";
  const std::string without = "*** It is not possible to remove or comment out renamed declarations without also "
                              "enabling the rename_declarations option. ";
  const std::string without_others = "*** It is not possible to remove or comment out renamed declarations without "
                                     "also enabling the rename_declarations option. No other options may be enabled.";
  const std::string copy = "*** It is not possible to copy attached comments without also enabling the "
                           "rename_declarations option. No other options may be enabled.";
  const std::string exit_when =
      "!!! Converting to exit when could conflict with other repairs. Check log for actual conflicts. If conflicts "
      "are present, Kestrix can be run again to perform those conflicting updates.";
  const std::string qualify =
      "!!! Qualifying references could conflict with other repairs. Check log for actual conflicts. If conflicts "
      "are present, Kestrix can be run again to perform those conflicting updates.";
  const std::string with_clauses =
      "!!! Moving and alphabatizing with clauses could conflict with each other. Check log for actual conflicts. If "
      "conflicts are present, Kestrix can be run again to perform those conflicting updates.";
  const std::string use_others =
      "!!! In order to remove use clauses, no options other than the Qualify_References and option "
      "Add_Operator_Renames can be enabled.";
  const std::string use_renames =
      "!!! In order to remove use clauses the Add_Operator_Renames option must also be enabled.";
  const std::string use_qualify =
      "!!! In order to remove use clauses the Qualify_References option must also be enabled.";
  const std::string use_both =
      "!!! In order to remove use clauses the Qualify_References  and Add_Operator_Renames options must also be "
      "enabled.";
  const std::string use_type_others =
      "!!! In order to remove use type clauses, no options other than the option Add_Operator_Renames can be "
      "enabled.";
  const std::string use_type_renames =
      "!!! In order to remove use type clauses the Add_Operator_Renames option must also be enabled.";
  // How the run goes on after the option lines.
  enum Ending { REFUSED, RENAMES, WALKS };
  // Log holds the lines about the options. They are errors when the run is refused and warnings
  // otherwise, and Then selects the lines expected after them.
  struct Case {
    std::vector<std::string> Options;
    std::vector<std::string> Log;
    Ending Then;
  };
  // A combination with -Rename_Declarations is not refused in every case: -Name_Literals is an
  // error, while -Remove_Use_Clauses gives a warning and the renaming goes on. The message about a
  // missing rename option gains a second sentence once an unrelated option is present. The case
  // with four options shows that two warnings can come from one run.
  const std::vector<Case> cases = {
      {{"-Rename_Declarations", "-Name_Literals"}, {rename_others}, REFUSED},
      {{"-Rename_Declarations", "-Remove_Renamed_Declarations", "-Comment_Out_Renamed_Declarations"}, {both}, REFUSED},
      {{"-Comment_Out_Renamed_Declarations"}, {without}, REFUSED},
      {{"-Remove_Renamed_Declarations", "-Name_Literals"}, {without_others}, REFUSED},
      {{"-Copy_Preceeding_Attached_Comments"}, {copy}, REFUSED},
      {{"-Copy_Succeeding_Attached_Comments"}, {copy}, REFUSED},
      {{"-Replace_References_Only"}, {copy}, REFUSED},
      {{"-Rename_Declarations", "-Remove_Renamed_Declarations"}, {}, RENAMES},
      {{"-Remove_Use_Clauses", "-Rename_Declarations"}, {use_both}, RENAMES},
      {{"-Convert_To_Exit_When", "-Name_Nested_Loops"}, {exit_when}, WALKS},
      {{"-Qualify_References", "-Name_Nested_Loops"}, {qualify}, WALKS},
      {{"-Repair_With_Clauses", "-Alphabetize_Context_Clauses"}, {with_clauses}, WALKS},
      {{"-Remove_Use_Clauses", "-Qualify_References", "-Add_Operator_Renames", "-Name_Literals"},
       {qualify, use_others},
       WALKS},
      {{"-Remove_Use_Clauses", "-Qualify_References"}, {use_renames}, WALKS},
      {{"-Remove_Use_Clauses", "-Add_Operator_Renames"}, {use_qualify}, WALKS},
      {{"-Remove_Use_Type_Clauses", "-Qualify_References", "-Add_Operator_Renames"}, {qualify, use_type_others}, WALKS},
      {{"-Remove_Use_Type_Clauses"}, {use_type_renames}, WALKS},
  };
  // The option rules only: the rename mode itself does nothing here.
  Repair_Services::Set_Renaming(nullptr, [](const Repair_Services::Renaming_Options&) {});
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& option : c.Options) trace += option + " ";
    SCOPED_TRACE(trace);
    std::vector<std::string> words = c.Options;
    // The unit goes last because options may not follow a designator.
    words.push_back(Body);
    std::vector<std::string> expected = {kPolicy, kOpening, kOpened};
    expected.insert(expected.end(), c.Log.begin(), c.Log.end());
    // Outside the refused cases each option line is one warning, so the size of the list gives the
    // count in the closing line. The table has at most two; a longer list would need another
    // branch.
    const std::string warnings = c.Log.empty() ? "No warnings" : c.Log.size() == 1 ? "1 warning" : "2 warnings";
    switch (c.Then) {
      // Stops after the message, without a traversal or an update step.
      case REFUSED:
        expected.push_back("::: [end of Sendrel operation -- 1 error No warnings detected]");
        break;
      // The rename mode takes the place of the traversal, so the "Starting" and "Processing" lines
      // are missing while the two lines after it remain.
      case RENAMES:
        expected.insert(expected.end(), {kComplete, kUpdates, "::: [end of Sendrel operation -- No errors " + warnings + " detected]"});
        break;
      case WALKS:
        expected.insert(expected.end(), {kStarting, "+++ Processing " + kBodyName, kComplete, kUpdates,
                                         "::: [end of Sendrel operation -- No errors " + warnings + " detected]"});
        break;
    }
    EXPECT_EQ(Run(words), Lines(expected));
  }
  // The renaming function is set outside the fixture, so it is reset here and does not stay in
  // place for the tests that follow.
  Repair_Services::Set_Renaming(nullptr, nullptr);
}

TEST_F(RepairRun, RenameModeHandsTheRunToTheLibraryRenaming) {
  std::vector<Repair_Services::Renaming_Options> calls;
  // The function stores a copy of the options, which stay readable after the run has ended.
  Repair_Services::Set_Renaming(nullptr, [&](const Repair_Services::Renaming_Options& options) { calls.push_back(options); });
  Run({"-Rename_Declarations", "-Comment_Out_Renamed_Declarations", "-Copy_Succeeding_Attached_Comments", Body});
  // The function refers to the local list of calls and must be removed before that list goes out
  // of scope.
  Repair_Services::Set_Renaming(nullptr, nullptr);
  // Exactly one call is expected, and the checks below need that element to exist.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].Comment_Out_Renamed_Declarations);
  EXPECT_TRUE(calls[0].Copy_Succeeding_Attached_Comments);
  // Options that were not given must arrive as false, which would reveal two flags that had been
  // exchanged.
  EXPECT_FALSE(calls[0].Remove_Renamed_Declarations);
  EXPECT_FALSE(calls[0].Copy_Preceeding_Attached_Comments);
  EXPECT_FALSE(calls[0].Replace_References_Only);
}

TEST_F(RepairRun, RefusedOptionComesBeforeAFailedResolution) {
  // The pathname error is logged first, then the option rule ends the run. The general line about
  // the resolution is therefore missing, and the two errors are the two messages shown.
  EXPECT_EQ(Run({"-Replace_References_Only", "missing.2.ada"}),
            Lines({kPolicy, "*** Units pathname: \"missing.2.ada \" is not A Valid Pathname",
                   "*** It is not possible to copy attached comments without also enabling the "
                   "rename_declarations option. No other options may be enabled.",
                   "::: [end of Sendrel operation -- 2 errors No warnings detected]"}));
}

TEST_F(RepairRun, CompileWithoutReplacingIsWarnedAbout) {
  // The warning comes before the library is opened, and the run then continues in the normal way.
  EXPECT_EQ(Run({"-Compile_After_Update", Body}),
            Lines({kPolicy, "!!! Units are not being replaced and therefore will not be compiled.", kOpening,
                   kOpened, kStarting, "+++ Processing " + kBodyName, kComplete, kUpdates,
                   "::: [end of Sendrel operation -- No errors 1 warning detected]"}));
}

// Replacing a checked-in unit: the environment's commands are stand-ins
// that record how they were called.
class ReplaceRun : public RepairRun {
 protected:
  void SetUp() override {
    // Has to come first, since the rest uses the folder tree and the path of the body that it
    // creates.
    RepairRun::SetUp();
    Env.Directory("bin");
    for (const char* command : {"check_out", "check_in", "compile", "pretty_print"}) {
      // Each script appends its own name and its arguments as one line to a shared file. The file
      // does not exist until a command is called, which lets a test prove that none was.
      const std::string path = Env.File(std::string("bin/") + command,
                                        "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> " + Env.Path("calls") + "\n");
      // Without the execute permission the scripts could not be run as commands through the search
      // path.
      chmod(path.c_str(), 0755);
    }
    // Puts the body under version control with default settings; the tests change the entry where
    // they need another state.
    Control.Controlled[Body] = {};
  }
  std::string Run_Replacing(std::vector<std::string> words) {
    // The test's folder comes first so that its scripts are found before commands of the same
    // name. The system folders stay on the path because the scripts themselves call basename.
    Fixtures::Scoped_Environment_Variable path("PATH", Env.Path("bin") + ":/usr/bin:/bin");
    return Run(words);
  }
};

TEST_F(ReplaceRun, CheckedInUnitIsCheckedOutWhenAllowed) {
  Test_Repairs repairs;
  EXPECT_EQ(Run_Replacing({"-Replace_Existing_Units", "-Allow_Check_Out", "-Name_Literals", Body}),
            Lines({kPolicy, kOpening, kOpened, kStarting, "+++ Processing " + kBodyName, kComplete, kUpdates,
                   "+++ Updating the unit " + kBodyName, kClean}));
  // With -Replace_Existing_Units the unit's own file is rewritten.
  EXPECT_EQ(Read(Body), "package body P is\n   Good_Count : Integer := 0;\n   Fine : Integer := 1;\nend P;\n");
  // The check-out has to come before the text is replaced and the printing after it. Compiling and
  // checking in were not requested, so neither command appears.
  EXPECT_EQ(Read(Env.Path("calls")),
            "check_out -note auto check_out by Kestrix " + Body + "\npretty_print " + Body + "\n");
}

TEST_F(ReplaceRun, CheckedInUnitKeepsItsTextWithoutPermission) {
  Test_Repairs repairs;
  // The refusal is logged while the unit is being processed. The update step is still reached, but
  // it has no unit to update.
  EXPECT_EQ(Run_Replacing({"-Replace_Existing_Units", "-Name_Literals", Body}),
            Lines({kPolicy, kOpening, kOpened, kStarting, "+++ Processing " + kBodyName,
                   "*** " + kBodyName +
                       " requires check out and that is not allowed. No updates to this object will be made",
                   kComplete, kUpdates, "::: [end of Sendrel operation -- 1 error No warnings detected]"}));
  EXPECT_EQ(Read(Body), kBody);
  // No command has run at all, not even a check-out that failed.
  EXPECT_FALSE(std::filesystem::exists(Env.Path("calls")));
}

TEST_F(ReplaceRun, StaleUnitIsNotProcessed) {
  // Changes only the version state; no repair is placed, because the unit must be turned down
  // before repairs matter.
  Control.Controlled[Body].Latest = false;
  // Two errors belong to the one unit, the reason and the line that it is not processed. The run
  // itself goes on to its normal end.
  EXPECT_EQ(Run_Replacing({"-Replace_Existing_Units", Body}),
            Lines({kPolicy, kOpening, kOpened, kStarting, "+++ Processing " + kBodyName,
                   "*** " + kBodyName +
                       " is not the latest version. Automatic check out will change the unit. You must first "
                       "manually check this unit out and recompile before repairs can be made",
                   "*** Not processing " + kBodyName, kComplete, kUpdates,
                   "::: [end of Sendrel operation -- 2 errors No warnings detected]"}));
}

}  // namespace
