#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "environment/ada_utilities.h"
#include "support/run_signals.h"
#include "support/shell_commands.h"
#include "update/object_updates.h"

namespace {

namespace OU = Object_Updates;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are; a file that cannot be opened reads as an empty text, so
// tests that care about existence ask for it separately.
std::string Read(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

void Write(const std::string& Name, const std::string& Text) {
  std::ofstream(Name, std::ios::binary) << Text;
}

// One object answers both interfaces, so a test changes the engine's view of a unit by putting its
// full file name into a set. With empty sets each unit is compiled and none is a subunit.
class Fake_Queries : public OU::Services::Unit_Queries,
                     public Directory_Utilities::Ada_Utilities::Unit_Library {
 public:
  bool Is_Compiled(const OU::Object& O) override { return !Inconsistent.count(O.Name()); }
  bool Is_Subunit(const OU::Object& O) override { return Subunits.count(O.Name()) > 0; }
  bool Is_Child_Unit(const OU::Object&) override { return false; }
  std::vector<std::string> Closure_Of(const std::vector<OU::Object>&, const std::string&) override {
    return {};
  }
  std::set<std::string> Inconsistent;
  std::set<std::string> Subunits;
};

const char* const Spec_Text = "package P is\n   procedure Q;\nend P;\n";
const char* const Body_Text = "package body P is\n   procedure Q is separate;\nend P;\n";
const char* const Subunit_Text = "separate (P)\nprocedure Q is\nbegin\n   null;\nend Q;\n";

// A view folder with a specification, its body and a subunit, and the four
// environment commands as scripts on PATH that record their argument vectors.
class Apply_Updates : public ::testing::Test {
 public:
  void SetUp() override {
    OU::Testing::Reset_Run_State();
    // An array and not a pointer to the literal, because mkdtemp overwrites the X characters.
    char Template[] = "/tmp/apply_updates_XXXXXX";
    ASSERT_NE(::mkdtemp(Template), nullptr);
    Root = Template;
    View = Root + "/v.wrk";
    fs::create_directories(View);
    fs::create_directories(Root + "/bin");
    Spec = View + "/p.1.ada";
    Body = View + "/p.2.ada";
    Subunit = View + "/p.q.2.ada";
    Write(Spec, Spec_Text);
    Write(Body, Body_Text);
    Write(Subunit, Subunit_Text);
    Command_Log = Root + "/commands.log";
    for (const char* Command : {"check_out", "check_in", "compile", "pretty_print"}) {
      // Each script logs its name and then every argument in brackets, so an argument with spaces
      // stays recognisable as one: check_out [-note] [some text] [/path/p.2.ada]. The line is
      // written before the on_ script runs and before the failure test, so a failing command is
      // logged too. The failure test compares the last argument, the file, with the whole content
      // of the fail_ file.
      const std::string Script = Root + "/bin/" + Command;
      // The command fails for the file named in Root/fail_<command>, and
      // runs the shell script Root/on_<command> when there is one.
      Write(Script,
            "#!/bin/sh\n{ printf '%s' \"$(basename \"$0\")\"; for a in \"$@\"; do printf ' "
            "[%s]' \"$a\"; done; printf '\\n'; } >> '" +
                Command_Log + "'\nif [ -f '" + Root + "/on_" + Command + "' ]; then sh '" + Root + "/on_" +
                Command + "'; fi\nfor a in \"$@\"; do last=\"$a\"; done\nif [ -f '" + Root + "/fail_" +
                Command + "' ] && [ \"$last\" = \"$(cat '" + Root + "/fail_" + Command +
                "')\" ]; then exit 1; fi\nexit 0\n");
      // Without the execute bit the lookup on PATH would pass over the script.
      fs::permissions(Script, fs::perms::owner_all);
    }
    // The old value stays behind the scripts' folder, since the scripts themselves still need
    // basename and cat; in front, the folder hides real commands of the same names.
    const char* Path = std::getenv("PATH");
    Old_Path = Path != nullptr ? Path : "";
    ::setenv("PATH", (Root + "/bin:" + Old_Path).c_str(), 1);
    // Whether a unit is a subunit comes from this set and not from the file's name or text; the
    // compile order tested below depends on it.
    Queries.Subunits.insert(Subunit);
    OU::Services::Set_Unit_Queries(&Queries);
    Directory_Utilities::Ada_Utilities::Set_Unit_Library(&Queries);
  }

  void TearDown() override {
    // Queries is a member and dies with the fixture, so both registrations must be taken back
    // before that.
    OU::Services::Set_Unit_Queries(nullptr);
    Directory_Utilities::Ada_Utilities::Set_Unit_Library(nullptr);
    // Hooks set by a test may refer to its local variables, so none may outlive it.
    OU::Testing::Set_Before_Rename_Hook(nullptr);
    ::setenv("PATH", Old_Path.c_str(), 1);
    fs::remove_all(Root);
  }

  std::vector<std::string> Commands() {
    // With no log file the loop reads nothing, so an empty result means that no script was run.
    std::vector<std::string> Lines;
    std::ifstream In(Command_Log);
    for (std::string Line; std::getline(In, Line);) Lines.push_back(Line);
    return Lines;
  }

  static std::set<std::string> Folder_Entries(const std::string& Folder) {
    // A set makes the comparison independent of the order in which the folder is listed.
    std::set<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(Folder)) Names.insert(Entry.path().filename().string());
    return Names;
  }

  std::set<std::string> Files_In_View() {
    std::set<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(View)) {
      // The view's control folder holds the lock of the run.
      if (Entry.path().filename() == ".Darozavo") continue;
      Names.insert(Entry.path().filename().string());
    }
    return Names;
  }

  // Runs Apply with the log captured.
  std::string Apply_Capturing_Log(OU::Update_Settings& Settings) {
    // If Apply raises, the capture is not ended here; tests that expect an exception therefore
    // start and end the capture themselves.
    testing::internal::CaptureStdout();
    OU::Apply(Settings);
    return testing::internal::GetCapturedStdout();
  }

  OU::Object Obj(const std::string& Name) { return Directory_Utilities::Make_Object(Name, true); }

  std::string Root, View, Spec, Body, Subunit, Command_Log, Old_Path;
  Fake_Queries Queries;
};

TEST_F(Apply_Updates, ByDefaultWritesNewFilesAndRunsNoCommand) {
  OU::Update_Settings Settings;
  // Of the four flags, the second asks for ".new" files, the third for compiling instead of
  // pretty-printing and the fourth for check-in. Here check-in is asked for and a unit is marked,
  // yet ".new" files leave the sources alone, so no command may run.
  OU::Set_Options(Settings, false, true, false, true);
  // Lines and columns count from 1 and the end is included: columns 9 to 12 of "package body P is"
  // are "body".
  OU::Add_Replace_Text("Body", 1, 9, 1, 12, Obj(Body), Settings);
  OU::Add_Create_New_File("package N is\nend N;", View + "/n.1.ada", Settings);
  OU::Mark_For_Check_Out(Obj(Spec), Settings);

  const std::string Log = Apply_Capturing_Log(Settings);

  EXPECT_EQ(Read(Body + ".new"), "package Body P is\n   procedure Q is separate;\nend P;\n");
  EXPECT_EQ(Read(Body), Body_Text);
  // The text was registered without a final line end; the written file has one.
  EXPECT_EQ(Read(View + "/n.1.ada.new"), "package N is\nend N;\n");
  EXPECT_TRUE(Commands().empty());
  EXPECT_NE(Log.find("Updating the unit " + Body), std::string::npos) << Log;
  EXPECT_EQ(Files_In_View(), (std::set<std::string>{"p.1.ada", "p.2.ada", "p.2.ada.new",
                                                    "p.q.2.ada", "n.1.ada.new"}));
}

// One run of Apply_Modes: the two options, the updates to register and the command lines expected
// in this order.
struct Mode_Case {
  const char* Name;
  bool Compile;
  bool Checkin;
  // Registers the updates; names are relative to the view folder.
  std::function<void(Apply_Updates&, OU::Update_Settings&)> Register;
  std::vector<std::string> Expected;  // "command file" or "check_out file"
};

std::string Note(const char* Command) {
  // Written the way the scripts log it, so the text can be put directly between a command's name
  // and its file.
  return std::string(" [-note] [auto ") + Command + " by Kestrix]";
}

// Add and Mark are public because the registering functions in the table are not members of the
// fixture.
class Apply_Modes : public Apply_Updates, public ::testing::WithParamInterface<Mode_Case> {
 public:
  void Add(const std::string& File, OU::Update_Settings& Settings) {
    OU::Add_Text_Before("-- x\n", 1, 1, Obj(View + "/" + File), Settings);
  }
  void Mark(const std::string& File, OU::Update_Settings& Settings) {
    OU::Mark_For_Check_Out(Obj(View + "/" + File), Settings);
  }
};

std::vector<Mode_Case> Mode_Cases() {
  // Registers five files in the order gone, p.q.2, p.2, r.1, p.1, deliberately not the order of
  // compilation. No file gone.2.ada exists; it is merely marked. Marking p.2.ada after its update
  // adds no second entry, as the expected lists show one command of each kind for it.
  auto Three_Units = [](Apply_Updates& T, OU::Update_Settings& S) {
    // The cast holds because the table is used by the Apply_Modes tests alone, so the fixture
    // passed in is one.
    auto& M = static_cast<Apply_Modes&>(T);
    M.Mark("gone.2.ada", S);
    M.Add("p.q.2.ada", S);
    M.Add("p.2.ada", S);
    M.Mark("p.2.ada", S);
    Write(T.View + "/r.1.ada", "package R is\nend R;\n");
    M.Add("r.1.ada", S);
    M.Add("p.1.ada", S);
  };
  // When compiling, the specifications p.1 and r.1 come first, then the body p.2, then the subunit
  // p.q.2 and last the absent gone.2; check-in follows that order too. Pretty-printing and its
  // check-ins keep the order of registration. Check-outs come first in both modes, and unmarked
  // files get neither check-out nor check-in.
  return {
      {"CompileGoesSpecificationsBodiesSubunits",
       true,
       true,
       Three_Units,
       {"check_out" + Note("check_out") + " [gone.2.ada]",
        "check_out" + Note("check_out") + " [p.2.ada]", "compile [p.1.ada]", "compile [r.1.ada]",
        "compile [p.2.ada]", "compile [p.q.2.ada]", "compile [gone.2.ada]",
        "check_in" + Note("check_in") + " [p.2.ada]", "check_in" + Note("check_in") + " [gone.2.ada]"}},
      {"PrettyPrintGoesInOrderOfCreation",
       false,
       true,
       Three_Units,
       {"check_out" + Note("check_out") + " [gone.2.ada]",
        "check_out" + Note("check_out") + " [p.2.ada]", "pretty_print [gone.2.ada]",
        "pretty_print [p.q.2.ada]", "pretty_print [p.2.ada]", "pretty_print [r.1.ada]",
        "pretty_print [p.1.ada]", "check_in" + Note("check_in") + " [gone.2.ada]",
        "check_in" + Note("check_in") + " [p.2.ada]"}},
      {"MarkedUnitWithoutUpdatesIsStillCheckedOutAndIn",
       false,
       true,
       [](Apply_Updates& T, OU::Update_Settings& S) {
         // A mark without any text update is enough for the full round of check-out, pretty-print
         // and check-in.
         static_cast<Apply_Modes&>(T).Mark("p.2.ada", S);
       },
       {"check_out" + Note("check_out") + " [p.2.ada]", "pretty_print [p.2.ada]",
        "check_in" + Note("check_in") + " [p.2.ada]"}},
      {"NoCheckInUnlessAsked",
       true,
       false,
       [](Apply_Updates& T, OU::Update_Settings& S) {
         auto& M = static_cast<Apply_Modes&>(T);
         M.Add("p.2.ada", S);
         M.Mark("p.2.ada", S);
       },
       {"check_out" + Note("check_out") + " [p.2.ada]", "compile [p.2.ada]"}},
      {"DiscardedTablesCauseNoCommand",
       true,
       true,
       [](Apply_Updates& T, OU::Update_Settings& S) {
         auto& M = static_cast<Apply_Modes&>(T);
         M.Add("p.2.ada", S);
         M.Mark("p.2.ada", S);
         // Discarding drops the mark along with the update, so p.2.ada gets no command at all. The
         // second call names a unit that has no updates and must do no harm; the subunit
         // registered afterwards is handled normally.
         OU::Discard_Updates(M.Obj(T.Body), S);
         OU::Discard_Updates(M.Obj(T.Spec), S);
         M.Add("p.q.2.ada", S);
       },
       {"compile [p.q.2.ada]"}},
  };
}

TEST_P(Apply_Modes, RunsTheCommandsInOrder) {
  const Mode_Case& C = GetParam();
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, C.Compile, C.Checkin);
  C.Register(*this, Settings);

  Apply_Capturing_Log(Settings);

  std::vector<std::string> Expected;
  // The last '[' opens the file name, since the note's brackets come before it. "compile
  // [p.1.ada]" becomes "compile [" followed by the view folder, "/" and "p.1.ada]".
  for (const std::string& Line : C.Expected) {
    // The file names are full names.
    const auto Open = Line.rfind('[');
    Expected.push_back(Line.substr(0, Open + 1) + View + "/" + Line.substr(Open + 1));
  }
  EXPECT_EQ(Commands(), Expected);
}

// The case names become part of the test names, where the test library accepts letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Apply_Modes, ::testing::ValuesIn(Mode_Cases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(Apply_Updates, InPlaceRewriteKeepsModeAndLinkAndLeavesNoTemporaryFile) {
  // The body is moved away and replaced by a link to its new place. A rename onto the link's own
  // name would turn the link into a plain file and leave the target old, so the rewrite has to
  // reach the target.
  fs::create_directories(Root + "/real");
  const std::string Target = Root + "/real/p.2.ada";
  fs::rename(Body, Target);
  fs::create_symlink(Target, Body);
  ::chmod(Target.c_str(), 0640);
  ::chmod(Spec.c_str(), 0604);

  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, false);
  OU::Add_Deletion(2, 1, 2, 27, Obj(Body), Settings);
  OU::Add_Replace_Text("Spec", 1, 9, 1, 9, Obj(Spec), Settings);
  Apply_Capturing_Log(Settings);

  EXPECT_EQ(Read(Target), "package body P is\n\nend P;\n");
  EXPECT_TRUE(fs::is_symlink(Body));
  EXPECT_EQ(Read(Spec), "package Spec is\n   procedure Q;\nend P;\n");
  struct stat Status {};
  ASSERT_EQ(::stat(Target.c_str(), &Status), 0);
  // The two unusual modes differ from each other and from common defaults, so a new file that
  // merely got default permissions would be noticed.
  EXPECT_EQ(Status.st_mode & 07777, 0640u);
  ASSERT_EQ(::stat(Spec.c_str(), &Status), 0);
  EXPECT_EQ(Status.st_mode & 07777, 0604u);
  EXPECT_EQ(Files_In_View(), (std::set<std::string>{"p.1.ada", "p.2.ada", "p.q.2.ada"}));
  EXPECT_EQ(fs::directory_iterator(Root + "/real")->path().filename(), "p.2.ada");
}

TEST_F(Apply_Updates, InconsistentUnitIsReportedAndLeftAsItIs) {
  Queries.Inconsistent.insert(Body);
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, false);
  // Both files get an update, which shows that one inconsistent unit does not hold back another
  // that is not linked with it.
  OU::Add_Text_Before("-- x\n", 1, 1, Obj(Body), Settings);
  OU::Add_Text_Before("-- x\n", 1, 1, Obj(Spec), Settings);

  const std::string Log = Apply_Capturing_Log(Settings);

  EXPECT_NE(Log.find("The unit " + Body + " has become inconsistent and cannot be fully updated."),
            std::string::npos)
      << Log;
  EXPECT_EQ(Read(Body), Body_Text);
  EXPECT_EQ(Read(Spec), std::string("-- x\n") + Spec_Text);
  // A unit left as it was is not pretty-printed either.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"pretty_print [" + Spec + "]"}));
}

TEST_F(Apply_Updates, FailedRewriteLeavesNoPartialFile) {
  // The first update could be applied and the second could not, because the body has three lines.
  // The run therefore fails after part of the text is made, and neither the source, a ".new" file
  // nor a temporary file may show it. The source is unchanged after the first pass, so the second
  // starts from the same state.
  for (const bool New_Files : {false, true}) {
    OU::Update_Settings Settings;
    OU::Set_Options(Settings, false, New_Files, false, false);
    OU::Add_Text_Before("-- x\n", 1, 1, Obj(Body), Settings);
    OU::Add_Replace_Text("x", 9, 1, 9, 2, Obj(Body), Settings);  // beyond the last line
    const std::string Log = Apply_Capturing_Log(Settings);
    EXPECT_NE(Log.find(Body + " could not be written: ADA.IO_EXCEPTIONS.END_ERROR"), std::string::npos)
        << Log;
    EXPECT_EQ(Read(Body), Body_Text);
    EXPECT_EQ(Files_In_View(), (std::set<std::string>{"p.1.ada", "p.2.ada", "p.q.2.ada"}));
  }
}

TEST_F(Apply_Updates, ProcessKilledBeforeTheRenameLeavesTheSourceIntact) {
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, false);
  OU::Add_Replace_Text("", 1, 1, 3, 6, Obj(Body), Settings);

  // Output still buffered would be copied into the child and could be written twice.
  std::cout.flush();
  std::fflush(nullptr);
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    // Sends the child's log away from the test's own output.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(1);
    // _exit ends the child on the spot, without destructors or the fixture's TearDown, much as a
    // kill would. Status 7 tells this end from 0, where Apply returned, and from 1, where the
    // redirection failed.
    OU::Testing::Set_Before_Rename_Hook([] { ::_exit(7); });
    OU::Apply(Settings);
    ::_exit(0);
  }
  int Status = 0;
  ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
  ASSERT_TRUE(WIFEXITED(Status));
  EXPECT_EQ(WEXITSTATUS(Status), 7);  // the hook ran: the temporary file was written in full
  EXPECT_EQ(Read(Body), Body_Text);
}

// Kept outside the test because the handler below captures nothing; the test empties it before
// use.
std::vector<std::string> Runner_Warnings;

TEST_F(Apply_Updates, CheckOutThatCannotStartLeavesTheFile) {
  ::setenv("PATH", (Root + "/nowhere").c_str(), 1);
  // PATH now names a folder that does not exist, so not even the scripts are found; TearDown
  // restores it.
  Runner_Warnings.clear();
  Shell_Commands::Set_Warning_Handler(
      [](const std::string& Text) { Runner_Warnings.push_back(Text); });
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, true, true);
  OU::Mark_For_Check_Out(Obj(Body), Settings);
  OU::Add_Text_Before("-- x\n", 1, 1, Obj(Body), Settings);

  const std::string Log = Apply_Capturing_Log(Settings);
  Shell_Commands::Set_Warning_Handler(nullptr);

  // A check-out that did not happen leaves the file as it is.
  EXPECT_EQ(Read(Body), Body_Text);
  // One warning means one attempt: after the failed check-out neither compile nor check-in is
  // tried, although both options are on.
  ASSERT_EQ(Runner_Warnings.size(), 1u);
  EXPECT_NE(Runner_Warnings[0].find("shell command \"check_out"), std::string::npos) << Runner_Warnings[0];
  EXPECT_NE(Log.find(Body + " could not be checked out. No updates to this object will be made "
                            "(check_out could not be run)"),
            std::string::npos)
      << Log;
}

// ---------------------------------------------------------------------------
// Linked files, failed commands and the replacement journal

class Linked_Apply : public Apply_Updates {
 public:
  // No line end is needed: the script compares the file's content with its last argument as a
  // whole.
  void Fail(const char* Command, const std::string& File) { Write(Root + "/fail_" + Command, File); }

  // The specification and its body changed together, the subunit alone.
  void Register(OU::Update_Settings& Settings, bool Mark) {
    // Files updated between Begin and End form one group that is replaced together or not at all.
    // The subunit comes after End and so stands alone. Column 9 of the specification and column 14
    // of the body both hold the unit name P.
    OU::Begin_Linked_Updates(Settings);
    OU::Add_Replace_Text("Spec", 1, 9, 1, 9, Obj(Spec), Settings);
    OU::Add_Replace_Text("Spec", 1, 14, 1, 14, Obj(Body), Settings);
    OU::End_Linked_Updates(Settings);
    OU::Add_Text_Before("-- x\n", 1, 1, Obj(Subunit), Settings);
    if (Mark) {
      // The order matters to the tests that compare commands: the specification is checked out
      // before the body.
      for (const std::string* File : {&Spec, &Body, &Subunit}) OU::Mark_For_Check_Out(Obj(*File), Settings);
    }
  }

  // A group with one file replaced and the other not satisfies neither this function nor the next,
  // so a half-done replacement fails whichever of the two a test expects.
  bool Spec_And_Body_Old() { return Read(Spec) == Spec_Text && Read(Body) == Body_Text; }
  bool Spec_And_Body_New() {
    return Read(Spec) == "package Spec is\n   procedure Q;\nend P;\n" &&
           Read(Body) == "package body Spec is\n   procedure Q is separate;\nend P;\n";
  }
  std::string Check_In_Of(const std::string& File) { return "check_in" + Note("check_in") + " [" + File + "]"; }
  std::string Check_Out_Of(const std::string& File) {
    return "check_out" + Note("check_out") + " [" + File + "]";
  }
};

TEST_F(Linked_Apply, RefusedCheckOutLeavesTheWholeGroup) {
  // The specification comes first and its check-out succeeds, so at the refusal the group already
  // has something to undo.
  Fail("check_out", Body);
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, true, true);
  Register(Settings, true);

  const std::string Log = Apply_Capturing_Log(Settings);

  EXPECT_TRUE(Spec_And_Body_Old());
  EXPECT_EQ(Read(Subunit), std::string("-- x\n") + Subunit_Text);
  EXPECT_NE(Log.find(Body + " could not be checked out. No updates to this object will be made (check_out "
                            "ended with exit status 1)"),
            std::string::npos)
      << Log;
  EXPECT_NE(Log.find(Spec + " is left unchanged: it goes together with " + Body + ", which cannot be updated"),
            std::string::npos)
      << Log;
  // The specification, already checked out, is checked in again unchanged;
  // the subunit, alone in its group, goes its own way.
  EXPECT_EQ(Commands(), (std::vector<std::string>{Check_Out_Of(Spec), Check_Out_Of(Body), Check_In_Of(Spec),
                                                  Check_Out_Of(Subunit), "compile [" + Subunit + "]",
                                                  Check_In_Of(Subunit)}));
  EXPECT_EQ(Files_In_View(), (std::set<std::string>{"p.1.ada", "p.2.ada", "p.q.2.ada"}));
}

TEST_F(Linked_Apply, ReadOnlyOrInconsistentFileLeavesTheWholeGroup) {
  // Two reasons for leaving a file, one expected result. The texts are written again in each pass
  // because the first pass changes the subunit, and the body gets its write permission back at the
  // end so that this writing succeeds.
  for (const bool Read_Only : {true, false}) {
    SCOPED_TRACE(Read_Only ? "read only" : "inconsistent");
    Write(Spec, Spec_Text);
    Write(Body, Body_Text);
    Write(Subunit, Subunit_Text);
    ::chmod(Body.c_str(), Read_Only ? 0444 : 0644);
    Queries.Inconsistent.clear();
    if (!Read_Only) Queries.Inconsistent.insert(Body);
    OU::Update_Settings Settings;
    OU::Set_Options(Settings, false, false, false, false);
    Register(Settings, false);

    const std::string Log = Apply_Capturing_Log(Settings);

    EXPECT_TRUE(Spec_And_Body_Old());
    EXPECT_EQ(Read(Subunit), std::string("-- x\n") + Subunit_Text);
    EXPECT_NE(Log.find(Read_Only ? Body + " is read only and not checked out. No updates to this object will be made"
                                 : "The unit " + Body + " has become inconsistent"),
              std::string::npos)
        << Log;
    // The file that was fine is also named in the log, together with the one that held it back.
    EXPECT_NE(Log.find(Spec + " is left unchanged: it goes together with " + Body), std::string::npos) << Log;
    ::chmod(Body.c_str(), 0644);
  }
}

TEST_F(Apply_Updates, InPlaceRewriteKeepsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file another owner";
  ASSERT_EQ(::chown(Body.c_str(), 65534, 65534), 0);
  ::chmod(Body.c_str(), 0640);
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, false);
  OU::Add_Text_Before("-- x\n", 1, 1, Obj(Body), Settings);
  Apply_Capturing_Log(Settings);

  EXPECT_EQ(Read(Body), std::string("-- x\n") + Body_Text);
  struct stat Status {};
  ASSERT_EQ(::stat(Body.c_str(), &Status), 0);
  // A file put in place by a rename belongs to the user who runs the program, so owner and group
  // have to be carried over to it explicitly.
  EXPECT_EQ(Status.st_uid, 65534u);
  EXPECT_EQ(Status.st_gid, 65534u);
  EXPECT_EQ(Status.st_mode & 07777, 0640u);
}

// A file with a second name is refused in place (both names keep the old
// text, the other files are rewritten); its ".new" file is written as usual.
TEST_F(Apply_Updates, FileWithOtherNamesIsRefusedInPlace) {
  const std::string Other = Root + "/other_name.2.ada";
  // A rename replaces one name and leaves the other on the old text, so the two names would fall
  // apart. The second name lies outside the view but under Root, which keeps it on the same file
  // system, as a hard link requires.
  ASSERT_EQ(::link(Body.c_str(), Other.c_str()), 0);
  // The in-place pass comes first. It leaves the body alone but changes the specification, which
  // is why the second pass looks at the body's ".new" file and not at the specification.
  for (const bool New_Files : {false, true}) {
    SCOPED_TRACE(New_Files);
    OU::Update_Settings Settings;
    OU::Set_Options(Settings, false, New_Files, false, false);
    OU::Add_Text_Before("-- x\n", 1, 1, Obj(Body), Settings);
    OU::Add_Text_Before("-- y\n", 1, 1, Obj(Spec), Settings);
    const std::string Log = Apply_Capturing_Log(Settings);

    // The "2" between the two message parts is the number of names the file has.
    const std::string Refusal = Body + OU::Hard_Links_Message_1 + "2" + OU::Hard_Links_Message_2;
    EXPECT_EQ(Log.find(Refusal) != std::string::npos, !New_Files) << Log;
    EXPECT_EQ(Read(Body), Body_Text);
    EXPECT_EQ(Read(Other), Body_Text);
    if (New_Files) {
      EXPECT_EQ(Read(Body + ".new"), std::string("-- x\n") + Body_Text);
    } else {
      EXPECT_EQ(Read(Spec), std::string("-- y\n") + Spec_Text);
    }
  }
}

// The temporary files a killed run left beside the files of a folder are
// removed by the next run that writes there, and named in its log; other
// hidden files stay.
TEST_F(Apply_Updates, LeftoverTemporaryFilesAreRemovedAndNamed) {
  // A leftover is a dot, a source name or its ".new" name, another dot and six letters or digits.
  // The source need not exist: there is no n.1.ada here. The kept names each miss one condition:
  // no source name, five characters instead of six, and a hyphen among the six.
  const std::vector<std::string> Leftovers = {View + "/.p.2.ada.Ab12Cd", View + "/.n.1.ada.new.zz99YY"};
  const std::vector<std::string> Kept = {View + "/.profile.Ab12Cd", View + "/.p.2.ada.Ab12C",
                                         View + "/.p.2.ada.Ab-2Cd"};
  for (const auto& Name : Leftovers) Write(Name, "half a text");
  for (const auto& Name : Kept) Write(Name, "kept");
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, false);
  // The update concerns p.1.ada alone, yet leftovers of other files in that folder are to go as
  // well.
  OU::Add_Text_Before("-- x\n", 1, 1, Obj(Spec), Settings);
  const std::string Log = Apply_Capturing_Log(Settings);

  for (const auto& Name : Leftovers) {
    EXPECT_FALSE(fs::exists(Name)) << Name;
    EXPECT_NE(Log.find(OU::Leftover_Removed_Message + Name + OU::Leftover_Removed_Reason), std::string::npos)
        << Log;
  }
  for (const auto& Name : Kept) EXPECT_TRUE(fs::exists(Name)) << Name;
}

// A temporary file that a replacement journal names is never removed as a
// leftover: completing the journal needs it. (The journal here is not
// complete, so no run completes it, and it is left as it is.)
TEST_F(Apply_Updates, TemporaryFileAJournalNamesIsKept) {
  // Both names have the form of a leftover; the line in the journal is the sole difference between
  // them.
  const std::string Named = View + "/.p.2.ada.Jr12Cd";
  const std::string Leftover = View + "/.p.2.ada.Lf12Cd";
  Write(Named, "a new text");
  Write(Leftover, "half a text");
  fs::create_directories(View + "/.Darozavo");
  const std::string Journal = OU::Journal_File_Of(View + "/.Darozavo");
  // A journal starts with a heading, followed by lines of temporary file, tab and target. The
  // closing line "end" is left out here, which makes it incomplete.
  const std::string Journal_Text = "sendrel replacement journal\n" + Named + "\t" + Body + "\n";
  Write(Journal, Journal_Text);
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, true, false, false);
  OU::Add_Text_Before("-- x\n", 1, 1, Obj(Spec), Settings);
  const std::string Log = Apply_Capturing_Log(Settings);

  EXPECT_TRUE(fs::exists(Named));
  EXPECT_FALSE(fs::exists(Leftover));
  EXPECT_EQ(Log.find(OU::Leftover_Removed_Message + Named), std::string::npos) << Log;
  EXPECT_EQ(Read(Journal), Journal_Text);
  // An incomplete journal must not cause any replacement, so the body keeps its text although the
  // named file is there.
  EXPECT_EQ(Read(Body), Body_Text);
  EXPECT_EQ(Read(Spec + ".new"), std::string("-- x\n") + Spec_Text);
}

// A view's journal is completed only under the view's hold: while another
// run holds the view it is waited for, and a signal ends the wait with the
// journal and its files untouched.
TEST_F(Apply_Updates, JournalIsCompletedOnlyUnderTheViewsHold) {
  const std::string Named = View + "/.p.2.ada.Jr12Cd";
  Write(Named, "a new text\n");
  // The folder has to be there first, since opening the lock file creates the file but not its
  // folder.
  fs::create_directories(View + "/.Darozavo");
  const std::string Journal = OU::Journal_File_Of(View + "/.Darozavo");
  // With its "end" line this journal is complete, so the lock is what keeps it from being carried
  // out.
  Write(Journal, "sendrel replacement journal\n" + Named + "\t" + Body + "\nend\n");
  // flock ties the lock to this opening of the file, so another opening conflicts with it even in
  // the same process. That lets one test play both runs.
  const int Other = ::open((View + Directory_Utilities::View_Lock::Lock_File_Name).c_str(), O_RDWR | O_CREAT, 0666);
  ASSERT_EQ(::flock(Other, LOCK_EX | LOCK_NB), 0);
  // Set before the call, so the wait ends by itself; otherwise it would last as long as this test
  // holds the lock.
  Run_Signals::Testing::Set_Pending(SIGINT);
  testing::internal::CaptureStdout();
  EXPECT_THROW(OU::Recover_View_Journal(View), Run_Signals::Interrupted);
  const std::string Log = testing::internal::GetCapturedStdout();
  // A signal left pending would interrupt the second recovery too.
  Run_Signals::Testing::Set_Pending(0);
  EXPECT_NE(Log.find(OU::Waiting_Message_1 + View + OU::Waiting_Message_2), std::string::npos) << Log;
  EXPECT_TRUE(fs::exists(Journal));
  EXPECT_EQ(Read(Body), Body_Text);
  ::close(Other);

  testing::internal::CaptureStdout();
  // Closing the descriptor gave up the lock. The result counts the files replaced: the journal has
  // one line, so 1.
  EXPECT_EQ(OU::Recover_View_Journal(View), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Read(Body), "a new text\n");
  EXPECT_FALSE(fs::exists(Journal));
}

// A signal received while the new texts are written (here: during the
// check-out that comes before the second file's text) stops the run before
// the replacement phase: every file keeps its text and no temporary file
// stays. A signal received during the replacement phase waits for its end:
// every file is replaced, and the run stops at the next safe point (the
// first pretty-print command).
TEST_F(Apply_Updates, SignalStopsTheRunBeforeTheReplacementPhase) {
  // The specification comes first, so its new text is made before the body's check-out starts.
  auto Register = [&](OU::Update_Settings& Settings) {
    OU::Set_Options(Settings, false, false, false, false);
    OU::Add_Text_Before("-- x\n", 1, 1, Obj(Spec), Settings);
    OU::Add_Text_Before("-- x\n", 1, 1, Obj(Body), Settings);
  };
  {
    // While this object lives, SIGTERM is noted as pending instead of ending the test process.
    const Run_Signals::Scoped_Handlers Handlers;
    // The check-out script itself sends the signal to the test process, so it arrives at a known
    // point: during that command.
    Write(Root + "/on_check_out", "kill -TERM " + std::to_string(::getpid()) + "\n");
    OU::Update_Settings Settings;
    Register(Settings);
    OU::Mark_For_Check_Out(Obj(Body), Settings);
    testing::internal::CaptureStdout();
    EXPECT_THROW(OU::Apply(Settings), Run_Signals::Interrupted);
    testing::internal::GetCapturedStdout();
    Run_Signals::Testing::Set_Pending(0);
    fs::remove(Root + "/on_check_out");
    EXPECT_EQ(Read(Spec), Spec_Text);
    EXPECT_EQ(Read(Body), Body_Text);
    EXPECT_EQ(Files_In_View(), (std::set<std::string>{"p.1.ada", "p.2.ada", "p.q.2.ada"}));
    // The check-out is the last command of the run: nothing is pretty-printed after the signal.
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_TRUE(Commands().front().starts_with("check_out")) << Commands().front();
    // With no replacement begun there is nothing for a later run to complete.
    EXPECT_FALSE(fs::exists(OU::Journal_File_Of(OU::Journal_Folder_Of(Spec))));
  }
  // Without this the check-out of the first part would still be listed when the second part
  // expects no command.
  fs::remove(Command_Log);
  {
    // The hook runs right before a rename, so the signal is already pending when the first file is
    // replaced. Setting it directly needs no handler.
    OU::Testing::Set_Before_Rename_Hook([] { Run_Signals::Testing::Set_Pending(SIGTERM); });
    OU::Update_Settings Settings;
    Register(Settings);
    testing::internal::CaptureStdout();
    EXPECT_THROW(OU::Apply(Settings), Run_Signals::Interrupted);
    testing::internal::GetCapturedStdout();
    Run_Signals::Testing::Set_Pending(0);
    EXPECT_EQ(Read(Spec), std::string("-- x\n") + Spec_Text);
    EXPECT_EQ(Read(Body), std::string("-- x\n") + Body_Text);
    EXPECT_EQ(Files_In_View(), (std::set<std::string>{"p.1.ada", "p.2.ada", "p.q.2.ada"}));
    // The exception comes after both replacements but before the first pretty-print.
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(fs::exists(OU::Journal_File_Of(OU::Journal_Folder_Of(Spec))));
  }
}

// A source another program overwrites after its new text was made (here:
// while the next file is checked out) keeps that text, with an error naming
// it; the run's other files are replaced.
TEST_F(Apply_Updates, SourceChangedDuringTheRewriteIsNotReplaced) {
  // The script replaces the body's whole text. The body is registered before the specification
  // whose check-out triggers the script, so the new text was made from the old one. The "--" is
  // needed because the text to print starts with a hyphen.
  Write(Root + "/on_check_out", "printf -- '-- edited meanwhile\\n' > '" + Body + "'\n");
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, false);
  OU::Add_Text_Before("-- x\n", 1, 1, Obj(Body), Settings);
  OU::Add_Text_Before("-- x\n", 1, 1, Obj(Spec), Settings);
  OU::Mark_For_Check_Out(Obj(Spec), Settings);
  const std::string Log = Apply_Capturing_Log(Settings);
  EXPECT_EQ(Read(Body), "-- edited meanwhile\n");
  EXPECT_EQ(Read(Spec), std::string("-- x\n") + Spec_Text);
  EXPECT_NE(Log.find(Body + OU::Changed_Meanwhile_Message), std::string::npos) << Log;
  EXPECT_EQ(Files_In_View(), (std::set<std::string>{"p.1.ada", "p.2.ada", "p.q.2.ada"}));
}

// A view another run holds is waited for before anything is written; a
// signal received meanwhile ends the wait with nothing written.
TEST_F(Apply_Updates, AViewHeldByAnotherRunIsWaitedForAndASignalEndsTheWait) {
  fs::create_directories(View + "/.Darozavo");
  const int Other = ::open((View + Directory_Utilities::View_Lock::Lock_File_Name).c_str(), O_RDWR | O_CREAT, 0666);
  ASSERT_EQ(::flock(Other, LOCK_EX | LOCK_NB), 0);
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, false);
  OU::Add_Text_Before("-- x\n", 1, 1, Obj(Spec), Settings);
  // Pending from the start, and still the waiting message is expected: it is written before the
  // signal ends the wait.
  Run_Signals::Testing::Set_Pending(SIGINT);
  testing::internal::CaptureStdout();
  EXPECT_THROW(OU::Apply(Settings), Run_Signals::Interrupted);
  const std::string Log = testing::internal::GetCapturedStdout();
  Run_Signals::Testing::Set_Pending(0);
  ::close(Other);
  EXPECT_NE(Log.find(OU::Waiting_Message_1 + View + OU::Waiting_Message_2), std::string::npos) << Log;
  EXPECT_EQ(Read(Spec), Spec_Text);
}

TEST_F(Linked_Apply, DiscardedFileLeavesTheFilesLinkedWithIt) {
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, false);
  Register(Settings, false);
  // Discarding the body's updates does not take it out of its group, so the specification linked
  // with it may not change alone. The subunit is the one file left to pretty-print.
  OU::Discard_Updates(Obj(Body), Settings);

  const std::string Log = Apply_Capturing_Log(Settings);

  EXPECT_TRUE(Spec_And_Body_Old());
  EXPECT_EQ(Read(Subunit), std::string("-- x\n") + Subunit_Text);
  EXPECT_NE(Log.find(Spec + " is left unchanged: it goes together with " + Body + ", which cannot be updated"),
            std::string::npos)
      << Log;
  EXPECT_EQ(Commands(), (std::vector<std::string>{"pretty_print [" + Subunit + "]"}));
}

TEST_F(Linked_Apply, FailedWriteLeavesTheWholeGroupAndNoTemporaryFile) {
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, false);
  Register(Settings, false);
  // Added after the group was closed, but the body already belongs to it. Its failure therefore
  // also undoes the new text prepared for the specification.
  OU::Add_Replace_Text("x", 9, 1, 9, 2, Obj(Body), Settings);  // beyond the last line

  const std::string Log = Apply_Capturing_Log(Settings);

  EXPECT_TRUE(Spec_And_Body_Old());
  EXPECT_EQ(Read(Subunit), std::string("-- x\n") + Subunit_Text);
  EXPECT_NE(Log.find(Spec + " is left unchanged"), std::string::npos) << Log;
  EXPECT_EQ(Files_In_View(), (std::set<std::string>{"p.1.ada", "p.2.ada", "p.q.2.ada"}));
}

// A rewritten unit that does not compile (or parse) is never checked in, nor
// is any file of its group; a failed check-in is an error naming the file.
TEST_F(Linked_Apply, FailedCompileOrCheckInIsReportedAndBlocksTheGroupsCheckIn) {
  // Checked_In lists the files for which check_in is run, not those where it succeeds. In the last
  // case the body is in the list although its check-in fails, since the script logs before it
  // fails. The pointers refer to the fixture's own strings.
  struct Case {
    const char* Command;
    bool Compile;
    const std::string* Failing;
    std::string Message;
    std::vector<const std::string*> Checked_In;
  };
  const std::vector<Case> Cases = {
      {"compile", true, &Body, Body + " does not compile (compile ended with exit status 1)", {&Subunit}},
      {"pretty_print", false, &Spec, Spec + " does not parse (pretty_print ended with exit status 1)", {&Subunit}},
      {"check_in", true, &Body, Body + " could not be checked in (check_in ended with exit status 1)",
       {&Spec, &Body, &Subunit}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Command);
    // The pass before ended with the new texts in place, so the old ones are restored.
    Write(Spec, Spec_Text);
    Write(Body, Body_Text);
    Write(Subunit, Subunit_Text);
    fs::remove(Command_Log);
    // A command told to fail in the pass before must succeed again in this one.
    for (const char* Command : {"compile", "pretty_print", "check_in"}) fs::remove(Root + "/fail_" + Command);
    Fail(C.Command, *C.Failing);
    OU::Update_Settings Settings;
    OU::Set_Options(Settings, false, false, C.Compile, true);
    Register(Settings, true);

    const std::string Log = Apply_Capturing_Log(Settings);

    // Every file has its new text: the failure came after the replacement.
    EXPECT_TRUE(Spec_And_Body_New());
    EXPECT_NE(Log.find(C.Message), std::string::npos) << Log;
    std::vector<std::string> Checked_In;
    for (const std::string& Line : Commands()) {
      if (Line.starts_with("check_in")) Checked_In.push_back(Line);
    }
    std::vector<std::string> Expected;
    for (const std::string* File : C.Checked_In) Expected.push_back(Check_In_Of(*File));
    // Sorted on both sides, because this test asks which files are checked in and not in what
    // order.
    std::sort(Checked_In.begin(), Checked_In.end());
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Checked_In, Expected);
    // In the check-in case no file is held back, so this message is expected for the other two
    // commands only.
    if (std::string(C.Command) != "check_in") {
      EXPECT_NE(Log.find(" is not checked in: " + *C.Failing), std::string::npos) << Log;
    }
  }
}

// A run killed between two renames of the replacement phase leaves its
// journal; the next run completes the replacement, so the group ends wholly
// new, whatever rename the kill came before.
TEST_F(Linked_Apply, KilledReplacementIsCompletedFromTheJournal) {
  const std::string Journal_Folder = OU::Journal_Folder_Of(Spec);
  // The run makes three renames, for the specification, the body and the new file, and the child
  // dies before the one numbered Kill_At.
  for (int Kill_At = 1; Kill_At <= 3; ++Kill_At) {
    SCOPED_TRACE(Kill_At);
    Write(Spec, Spec_Text);
    Write(Body, Body_Text);
    Write(Subunit, Subunit_Text);
    OU::Update_Settings Settings;
    OU::Set_Options(Settings, false, false, false, false);
    OU::Begin_Linked_Updates(Settings);
    OU::Add_Replace_Text("Spec", 1, 9, 1, 9, Obj(Spec), Settings);
    OU::Add_Replace_Text("Spec", 1, 14, 1, 14, Obj(Body), Settings);
    OU::Add_Create_New_File("package N is\nend N;", View + "/n.1.ada", Settings);
    OU::End_Linked_Updates(Settings);

    std::cout.flush();
    std::fflush(nullptr);
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
      if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(1);
      int Renames = 0;
      // The counter lives in the child, whose copy of memory is its own; the reference stays valid
      // because Apply runs inside this block.
      OU::Testing::Set_Before_Rename_Hook([&] {
        if (++Renames == Kill_At) ::_exit(7);
      });
      OU::Apply(Settings);
      ::_exit(0);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    ASSERT_TRUE(WIFEXITED(Status));
    ASSERT_EQ(WEXITSTATUS(Status), 7);
    // This holds even for a kill before the first rename, so the journal is complete on disk
    // before any file is replaced.
    ASSERT_TRUE(fs::exists(OU::Journal_File_Of(Journal_Folder)));
    // Before the first rename both files are old. From the second on, one of the two has been
    // replaced, so the pair is no longer wholly old.
    EXPECT_EQ(Kill_At == 1, Spec_And_Body_Old());

    testing::internal::CaptureStdout();
    // Kill_At - 1 of the three renames were done, so 4 - Kill_At remain: 3, 2 and 1 in the three
    // passes.
    EXPECT_EQ(OU::Recover_Journal(Journal_Folder), 4 - Kill_At);
    const std::string Log = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(Spec_And_Body_New());
    EXPECT_EQ(Read(View + "/n.1.ada"), "package N is\nend N;\n");
    EXPECT_NE(Log.find("A run was interrupted while it replaced files; its replacement of "), std::string::npos)
        << Log;
    // Only the view's lock file (the killed run held the view) stays.
    EXPECT_EQ(Folder_Entries(Journal_Folder), (std::set<std::string>{"Sendrel.lock"}));
    EXPECT_EQ(Files_In_View(), (std::set<std::string>{"p.1.ada", "p.2.ada", "p.q.2.ada", "n.1.ada"}));
    // The new file must be absent again before the next pass creates it.
    fs::remove(View + "/n.1.ada");
  }
}

// Files in two journal folders: either journal alone completes the phase.
TEST_F(Linked_Apply, EitherJournalOfAPhaseOverSeveralFoldersCompletesIt) {
  // This folder lies beside the view, so its files have a journal folder of their own while
  // sharing the group with the view's files.
  const std::string Other = Root + "/other/n.1.ada";
  fs::create_directories(Root + "/other");
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, false);
  OU::Begin_Linked_Updates(Settings);
  OU::Add_Replace_Text("Spec", 1, 9, 1, 9, Obj(Spec), Settings);
  OU::Add_Replace_Text("Spec", 1, 14, 1, 14, Obj(Body), Settings);
  OU::Add_Create_New_File("package N is\nend N;", Other, Settings);
  OU::End_Linked_Updates(Settings);
  const std::string First = OU::Journal_Folder_Of(Spec);
  const std::string Second = OU::Journal_Folder_Of(Other);
  ASSERT_NE(First, Second);

  std::cout.flush();
  std::fflush(nullptr);
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(1);
    // Ending before the first rename leaves all three replacements to the journals.
    OU::Testing::Set_Before_Rename_Hook([] { ::_exit(7); });
    OU::Apply(Settings);
    ::_exit(0);
  }
  int Status = 0;
  ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
  ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 7);

  testing::internal::CaptureStdout();
  // The journal beside the new file lists the whole phase, so it replaces the view's two files as
  // well and the count is 3. The other journal then finds nothing left to do and gives 0.
  EXPECT_EQ(OU::Recover_Journal(Second), 3);
  EXPECT_EQ(OU::Recover_Journal(First), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(Spec_And_Body_New());
  EXPECT_EQ(Read(Other), "package N is\nend N;\n");
  // The view's folder keeps only the lock file of the view; the other,
  // outside every view, goes with its journal.
  EXPECT_EQ(Folder_Entries(First), (std::set<std::string>{"Sendrel.lock"}));
  EXPECT_FALSE(fs::exists(Second));
}

TEST(Changes_Text, OnlyUpdatesTheRewriteMakesCount) {
  // The columns are fixed at 1 and 5, so a case is told by its kind and its lines alone.
  const auto Record = [](OU::Update_Kind Kind, int First_Line, int Last_Line) {
    OU::Update_Record U;
    U.Kind = Kind;
    U.First_Line = First_Line;
    U.First_Column = 1;
    U.Last_Line = Last_Line;
    U.Last_Column = 5;
    return U;
  };
  using K = OU::Update_Kind;
  struct Case {
    const char* Name;
    std::vector<OU::Update_Record> Slots;
    bool Changes;
  };
  const std::vector<Case> Cases = {
      {"nothing", {}, false},
      {"copies only", {Record(K::COPY, 1, 3), Record(K::COPY, 5, 6)}, false},
      {"a replacement inside a copy of the whole file",
       {Record(K::REPLACE_TEXT, 2, 2), Record(K::COPY, 1, 9)}, false},
      {"a replacement after the copy", {Record(K::COPY, 1, 2), Record(K::REPLACE_TEXT, 3, 3)}, true},
      {"a deletion", {Record(K::DELETION, 4, 4)}, true},
      {"a new file", {Record(K::CREATE_NEW_FILE, 0, 0)}, true},
  };
  for (const Case& C : Cases) {
    OU::Update_Table Table;
    Table.Slots = C.Slots;
    EXPECT_EQ(OU::Changes_Text(Table), C.Changes) << C.Name;
  }
}

// In place, a file whose updates leave its text as it is is neither checked
// out nor written; it is still pretty-printed.
TEST_F(Linked_Apply, UnchangedFileIsNeitherCheckedOutNorWritten) {
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, true);
  // The copy runs from the first character to the semicolon of "end P;" and so covers the whole
  // file, which makes the replacement below ineffective.
  OU::Add_Copy(1, 1, 3, 6, Obj(Spec), Settings);
  OU::Add_Replace_Text("Spec", 1, 9, 1, 9, Obj(Spec), Settings);
  ::chmod(Spec.c_str(), 0444);
  const std::string Log = Apply_Capturing_Log(Settings);
  ::chmod(Spec.c_str(), 0644);
  EXPECT_EQ(Read(Spec), Spec_Text);
  // The file is read only during the run, so an attempt to rewrite it would be refused with an
  // error in the log. Its absence shows that nothing was attempted.
  EXPECT_EQ(Log.find("***"), std::string::npos) << Log;
  EXPECT_EQ(Commands(), (std::vector<std::string>{"pretty_print [" + Spec + "]"}));
}

// A source another process writes after this run made its new text from it
// (here: while a later file is checked out) is not replaced: that change
// would be lost.
TEST_F(Linked_Apply, SourceChangedMeanwhileIsNotReplaced) {
  // This script appends and leaves the old text in front, so a source that has merely grown must
  // also be noticed.
  Write(Root + "/on_check_out", "printf -- '-- theirs\\n' >> '" + Spec + "'\n");
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, false);
  OU::Add_Replace_Text("Spec", 1, 9, 1, 9, Obj(Spec), Settings);
  // Registered after the specification, so the subunit's check-out, and with it the foreign
  // change, comes when the specification's new text is ready.
  OU::Add_Text_Before("-- x\n", 1, 1, Obj(Subunit), Settings);
  OU::Mark_For_Check_Out(Obj(Subunit), Settings);

  const std::string Log = Apply_Capturing_Log(Settings);

  // The other process's line survives and this run's replacement is given up; the subunit, not
  // linked with it, is still rewritten.
  EXPECT_EQ(Read(Spec), std::string(Spec_Text) + "-- theirs\n");
  EXPECT_EQ(Read(Subunit), std::string("-- x\n") + Subunit_Text);
  EXPECT_NE(Log.find(Spec + " was changed by another process while this run prepared its new text. No updates "
                            "to this object will be made"),
            std::string::npos)
      << Log;
  EXPECT_EQ(Files_In_View(), (std::set<std::string>{"p.1.ada", "p.2.ada", "p.q.2.ada"}));
}

TEST_F(Linked_Apply, RunThatEndsLeavesNoJournal) {
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, false);
  Register(Settings, false);
  Apply_Capturing_Log(Settings);
  EXPECT_TRUE(Spec_And_Body_New());
  EXPECT_FALSE(fs::exists(OU::Journal_File_Of(OU::Journal_Folder_Of(Spec))));
  // Recovery without a journal is allowed and reports 0 replacements.
  EXPECT_EQ(OU::Recover_Journal(OU::Journal_Folder_Of(Spec)), 0);
}

}  // namespace
