#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

std::string Read(const std::string& Name) {
  std::ifstream In(Name, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

void Write(const std::string& Name, const std::string& Text) {
  std::ofstream(Name, std::ios::binary) << Text;
}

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
      const std::string Script = Root + "/bin/" + Command;
      Write(Script,
            "#!/bin/sh\n{ printf '%s' \"$(basename \"$0\")\"; for a in \"$@\"; do printf ' "
            "[%s]' \"$a\"; done; printf '\\n'; } >> '" +
                Command_Log + "'\n");
      fs::permissions(Script, fs::perms::owner_all);
    }
    const char* Path = std::getenv("PATH");
    Old_Path = Path != nullptr ? Path : "";
    ::setenv("PATH", (Root + "/bin:" + Old_Path).c_str(), 1);
    Queries.Subunits.insert(Subunit);
    OU::Services::Set_Unit_Queries(&Queries);
    Directory_Utilities::Ada_Utilities::Set_Unit_Library(&Queries);
  }

  void TearDown() override {
    OU::Services::Set_Unit_Queries(nullptr);
    Directory_Utilities::Ada_Utilities::Set_Unit_Library(nullptr);
    OU::Testing::Set_Before_Rename_Hook(nullptr);
    ::setenv("PATH", Old_Path.c_str(), 1);
    fs::remove_all(Root);
  }

  std::vector<std::string> Commands() {
    std::vector<std::string> Lines;
    std::ifstream In(Command_Log);
    for (std::string Line; std::getline(In, Line);) Lines.push_back(Line);
    return Lines;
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
  OU::Set_Options(Settings, false, true, false, true);
  OU::Add_Replace_Text("Body", 1, 9, 1, 12, Obj(Body), Settings);
  OU::Add_Create_New_File("package N is\nend N;", View + "/n.1.ada", Settings);
  OU::Mark_For_Check_Out(Obj(Spec), Settings);

  const std::string Log = Apply_Capturing_Log(Settings);

  EXPECT_EQ(Read(Body + ".new"), "package Body P is\n   procedure Q is separate;\nend P;\n");
  EXPECT_EQ(Read(Body), Body_Text);
  EXPECT_EQ(Read(View + "/n.1.ada.new"), "package N is\nend N;\n");
  EXPECT_TRUE(Commands().empty());
  EXPECT_NE(Log.find("Updating the unit " + Body), std::string::npos) << Log;
  EXPECT_EQ(Files_In_View(), (std::set<std::string>{"p.1.ada", "p.2.ada", "p.2.ada.new",
                                                    "p.q.2.ada", "n.1.ada.new"}));
}

struct Mode_Case {
  const char* Name;
  bool Compile;
  bool Checkin;
  // Registers the updates; names are relative to the view folder.
  std::function<void(Apply_Updates&, OU::Update_Settings&)> Register;
  std::vector<std::string> Expected;  // "command file" or "check_out file"
};

std::string Note(const char* Command) {
  return std::string(" [-note] [auto ") + Command + " by Kestrix]";
}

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
  auto Three_Units = [](Apply_Updates& T, OU::Update_Settings& S) {
    auto& M = static_cast<Apply_Modes&>(T);
    M.Mark("gone.2.ada", S);
    M.Add("p.q.2.ada", S);
    M.Add("p.2.ada", S);
    M.Mark("p.2.ada", S);
    Write(T.View + "/r.1.ada", "package R is\nend R;\n");
    M.Add("r.1.ada", S);
    M.Add("p.1.ada", S);
  };
  return {
      {"CompileGoesSpecificationsBodiesSubunits",
       true,
       true,
       Three_Units,
       {"check_out" + Note("check_out") + " [gone.2.ada]",
        "check_out" + Note("check_out") + " [p.2.ada]", "compile [p.1.ada]", "compile [r.1.ada]",
        "compile [p.2.ada]", "check_in" + Note("check_in") + " [p.2.ada]", "compile [p.q.2.ada]",
        "compile [gone.2.ada]", "check_in" + Note("check_in") + " [gone.2.ada]"}},
      {"PrettyPrintGoesInOrderOfCreation",
       false,
       true,
       Three_Units,
       {"check_out" + Note("check_out") + " [gone.2.ada]",
        "check_out" + Note("check_out") + " [p.2.ada]", "pretty_print [gone.2.ada]",
        "check_in" + Note("check_in") + " [gone.2.ada]", "pretty_print [p.q.2.ada]",
        "pretty_print [p.2.ada]", "check_in" + Note("check_in") + " [p.2.ada]",
        "pretty_print [r.1.ada]", "pretty_print [p.1.ada]"}},
      {"MarkedUnitWithoutUpdatesIsStillCheckedOutAndIn",
       false,
       true,
       [](Apply_Updates& T, OU::Update_Settings& S) {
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
  for (const std::string& Line : C.Expected) {
    // The file names are full names.
    const auto Open = Line.rfind('[');
    Expected.push_back(Line.substr(0, Open + 1) + View + "/" + Line.substr(Open + 1));
  }
  EXPECT_EQ(Commands(), Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Apply_Modes, ::testing::ValuesIn(Mode_Cases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(Apply_Updates, InPlaceRewriteKeepsModeAndLinkAndLeavesNoTemporaryFile) {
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
  OU::Add_Text_Before("-- x\n", 1, 1, Obj(Body), Settings);
  OU::Add_Text_Before("-- x\n", 1, 1, Obj(Spec), Settings);

  const std::string Log = Apply_Capturing_Log(Settings);

  EXPECT_NE(Log.find("The unit " + Body + " has become inconsistent and cannot be fully updated."),
            std::string::npos)
      << Log;
  EXPECT_EQ(Read(Body), Body_Text);
  EXPECT_EQ(Read(Spec), std::string("-- x\n") + Spec_Text);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"pretty_print [" + Body + "]",
                                                  "pretty_print [" + Spec + "]"}));
}

TEST_F(Apply_Updates, FailedRewriteLeavesNoPartialFile) {
  for (const bool New_Files : {false, true}) {
    OU::Update_Settings Settings;
    OU::Set_Options(Settings, false, New_Files, false, false);
    OU::Add_Text_Before("-- x\n", 1, 1, Obj(Body), Settings);
    OU::Add_Replace_Text("x", 9, 1, 9, 2, Obj(Body), Settings);  // beyond the last line
    testing::internal::CaptureStdout();
    EXPECT_THROW(OU::Apply(Settings), Language_Exceptions::End_Error);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Read(Body), Body_Text);
    EXPECT_EQ(Files_In_View(), (std::set<std::string>{"p.1.ada", "p.2.ada", "p.q.2.ada"}));
  }
}

TEST_F(Apply_Updates, ProcessKilledBeforeTheRenameLeavesTheSourceIntact) {
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, false);
  OU::Add_Replace_Text("", 1, 1, 3, 6, Obj(Body), Settings);

  std::cout.flush();
  std::fflush(nullptr);
  const pid_t Child = ::fork();
  ASSERT_GE(Child, 0);
  if (Child == 0) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(1);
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

std::vector<std::string> Runner_Warnings;

TEST_F(Apply_Updates, CommandThatCannotStartIsReportedAndTheRunGoesOn) {
  ::setenv("PATH", (Root + "/nowhere").c_str(), 1);
  Runner_Warnings.clear();
  Shell_Commands::Set_Warning_Handler(
      [](const std::string& Text) { Runner_Warnings.push_back(Text); });
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, true, true);
  OU::Mark_For_Check_Out(Obj(Body), Settings);
  OU::Add_Text_Before("-- x\n", 1, 1, Obj(Body), Settings);

  Apply_Capturing_Log(Settings);
  Shell_Commands::Set_Warning_Handler(nullptr);

  EXPECT_EQ(Read(Body), std::string("-- x\n") + Body_Text);
  ASSERT_EQ(Runner_Warnings.size(), 3u);
  const char* Commands[] = {"check_out", "compile", "check_in"};
  for (std::size_t I = 0; I < 3; ++I) {
    EXPECT_NE(Runner_Warnings[I].find(std::string("shell command \"") + Commands[I]),
              std::string::npos)
        << Runner_Warnings[I];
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
  EXPECT_EQ(Status.st_uid, 65534u);
  EXPECT_EQ(Status.st_gid, 65534u);
  EXPECT_EQ(Status.st_mode & 07777, 0640u);
}

// A file with a second name is refused in place (both names keep the old
// text, the other files are rewritten); its ".new" file is written as usual.
TEST_F(Apply_Updates, FileWithOtherNamesIsRefusedInPlace) {
  const std::string Other = Root + "/other_name.2.ada";
  ASSERT_EQ(::link(Body.c_str(), Other.c_str()), 0);
  for (const bool New_Files : {false, true}) {
    SCOPED_TRACE(New_Files);
    OU::Update_Settings Settings;
    OU::Set_Options(Settings, false, New_Files, false, false);
    OU::Add_Text_Before("-- x\n", 1, 1, Obj(Body), Settings);
    OU::Add_Text_Before("-- y\n", 1, 1, Obj(Spec), Settings);
    const std::string Log = Apply_Capturing_Log(Settings);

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
  const std::vector<std::string> Leftovers = {View + "/.p.2.ada.Ab12Cd", View + "/.n.1.ada.new.zz99YY"};
  const std::vector<std::string> Kept = {View + "/.profile.Ab12Cd", View + "/.p.2.ada.Ab12C",
                                         View + "/.p.2.ada.Ab-2Cd"};
  for (const auto& Name : Leftovers) Write(Name, "half a text");
  for (const auto& Name : Kept) Write(Name, "kept");
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, false);
  OU::Add_Text_Before("-- x\n", 1, 1, Obj(Spec), Settings);
  const std::string Log = Apply_Capturing_Log(Settings);

  for (const auto& Name : Leftovers) {
    EXPECT_FALSE(fs::exists(Name)) << Name;
    EXPECT_NE(Log.find(OU::Leftover_Removed_Message + Name + OU::Leftover_Removed_Reason), std::string::npos)
        << Log;
  }
  for (const auto& Name : Kept) EXPECT_TRUE(fs::exists(Name)) << Name;
}

// A signal received while a file is being written stops the run before the
// rename: the file keeps its text and no temporary file stays. Inside a
// scope that defers signals every file is replaced, and the run stops at
// the first safe point after it.
TEST_F(Apply_Updates, SignalStopsTheRunBeforeTheNextRename) {
  auto Register = [&](OU::Update_Settings& Settings) {
    OU::Set_Options(Settings, false, false, false, false);
    OU::Add_Text_Before("-- x\n", 1, 1, Obj(Spec), Settings);
    OU::Add_Text_Before("-- x\n", 1, 1, Obj(Body), Settings);
  };
  OU::Testing::Set_Before_Rename_Hook([] { Run_Signals::Testing::Set_Pending(SIGTERM); });
  {
    OU::Update_Settings Settings;
    Register(Settings);
    testing::internal::CaptureStdout();
    EXPECT_THROW(OU::Apply(Settings), Run_Signals::Interrupted);
    testing::internal::GetCapturedStdout();
    Run_Signals::Testing::Set_Pending(0);
    EXPECT_EQ(Read(Spec), Spec_Text);
    EXPECT_EQ(Read(Body), Body_Text);
    EXPECT_EQ(Files_In_View(), (std::set<std::string>{"p.1.ada", "p.2.ada", "p.q.2.ada"}));
    EXPECT_TRUE(Commands().empty());
  }
  {
    OU::Update_Settings Settings;
    Register(Settings);
    {
      const Run_Signals::Defer_Signals Group;
      testing::internal::CaptureStdout();
      // The pretty-print commands are safe points too: only the writes are
      // inside the group here.
      Settings.New_Files = true;
      EXPECT_NO_THROW(OU::Apply(Settings));
      testing::internal::GetCapturedStdout();
    }
    EXPECT_THROW(Run_Signals::Check_Point(), Run_Signals::Interrupted);
    Run_Signals::Testing::Set_Pending(0);
    EXPECT_EQ(Read(Spec + ".new"), std::string("-- x\n") + Spec_Text);
    EXPECT_EQ(Read(Body + ".new"), std::string("-- x\n") + Body_Text);
  }
}

// A source changed by another program after it was read keeps that text.
TEST_F(Apply_Updates, SourceChangedDuringTheRewriteIsNotReplaced) {
  OU::Testing::Set_Before_Rename_Hook([&] { Write(Body, "-- edited meanwhile\n"); });
  OU::Update_Settings Settings;
  OU::Set_Options(Settings, false, false, false, false);
  OU::Add_Text_Before("-- x\n", 1, 1, Obj(Body), Settings);
  testing::internal::CaptureStdout();
  try {
    OU::Apply(Settings);
    ADD_FAILURE() << "no exception";
  } catch (const Language_Exceptions::Use_Error& E) {
    EXPECT_EQ(E.Message(), Body + OU::Changed_While_Rewritten);
  }
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Read(Body), "-- edited meanwhile\n");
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
  Run_Signals::Testing::Set_Pending(SIGINT);
  testing::internal::CaptureStdout();
  EXPECT_THROW(OU::Apply(Settings), Run_Signals::Interrupted);
  const std::string Log = testing::internal::GetCapturedStdout();
  Run_Signals::Testing::Set_Pending(0);
  ::close(Other);
  EXPECT_NE(Log.find(OU::Waiting_Message_1 + View + OU::Waiting_Message_2), std::string::npos) << Log;
  EXPECT_EQ(Read(Spec), Spec_Text);
}

}  // namespace
