// Whole runs of sendrel on views whose files or surroundings are out of the
// ordinary: a byte order mark, CR LF line ends, no final line feed, two runs
// at once on one view, a signal during a run, symbolic links that loop, a
// unit nested past the parser's limit, a damaged .ali, a list file naming a
// missing file. Every check is on the outcome (the files, the log, the exit
// status), never on time.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "asis/library/compile_records.h"
#include "asis/xref/ada_fixture.h"

namespace {

using Ada_Fixture::Read;
using Ada_Fixture::Temp_Dir;
using Ada_Fixture::Write;
namespace fs = std::filesystem;

const std::string kBom = "\xEF\xBB\xBF";

class Whole_Run : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(std::string(SENDREL_SOURCE_DIR) + "/examples/policy_home", Root / "policy_home",
             fs::copy_options::recursive);
    fs::create_directories(Root / "doubles");
  }

  // A working view <subsystem>/<name> (Ada 95) holding the given files of src/.
  std::string Make_View(const std::string& name, const std::map<std::string, std::string>& files,
                        const std::string& subsystem = "s.ss") {
    const std::string view = Root / (subsystem + "/" + name);
    Write(view + "/Policy/Switches", "COMPILER_KEY: ada95\n");
    for (const auto& [file, text] : files) Write(view + "/src/" + file, text);
    return view;
  }

  std::vector<std::string> Environment() const {
    return {"PATH=" + (Root / "doubles") + ":" + SENDREL_BIN_DIR + ":/usr/bin:/bin",
            "OV_HOME=" + (Root / "policy_home"), "ZUVE_PREFIX_LAYOUT=symbols", "HOME=" + Root.Path()};
  }

  // Starts a command found on the run's PATH, its output into Log.
  pid_t Start(const std::vector<std::string>& words, const std::string& log) {
    std::vector<std::string> environment = Environment();
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = words;
    std::vector<char*> argv;
    for (auto& word : arguments) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, Root.Path().c_str());
    const std::string program = words.front().find('/') == std::string::npos
                                    ? std::string(SENDREL_BIN_DIR) + "/" + words.front()
                                    : words.front();
    pid_t pid = -1;
    const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(started, 0) << program;
    return pid;
  }

  static int Wait(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  struct Result {
    int Status = -1;
    std::string Log;
  };

  Result Run(const std::vector<std::string>& words) {
    const std::string log = Root / ("run-" + std::to_string(++Runs) + ".log");
    Result r;
    r.Status = Wait(Start(words, log));
    r.Log = Read(log);
    return r;
  }

  void Compile(const std::string& what) {
    const Result r = Run({"compile", what});
    ASSERT_EQ(r.Status, 0) << r.Log;
  }

  // The temporary files of a rewrite (".<name>.XXXXXX") anywhere below Folder.
  static std::vector<std::string> Temporaries(const std::string& folder) {
    std::vector<std::string> found;
    const std::regex temporary(R"(\..+\.[A-Za-z0-9]{6})");
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
      const std::string name = it->path().filename().string();
      if (name == ".Darozavo") {
        it.disable_recursion_pending();
        continue;
      }
      if (std::regex_match(name, temporary)) found.push_back(it->path().string());
    }
    return found;
  }

  static std::string Last_Line(const std::string& log) {
    const std::size_t end = log.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const std::size_t start = log.rfind('\n', end);
    return log.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
  }

  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  Temp_Dir Root;
  int Runs = 0;
};

// ---- Files out of the ordinary ----------------------------------------------

const std::string kMarked = kBom +
    "with Ada.Text_IO; procedure M (X : Integer; S : String := \"\xC3\xA9\xC3\xA9\") is begin "
    "Ada.Text_IO.Put_Line (\"x\" & S); Ada.Text_IO.Put_Line (\"\xC3\xA9\" & Integer'Image (X)); end M;\n";
const std::string kMarkedRepaired = kBom +
    "with Ada.Text_IO; procedure M (X :  in Integer; S :  in String := \"\xC3\xA9\xC3\xA9\") is begin "
    "Ada.Text_IO.Put_Line (Item => \"x\" & S); Ada.Text_IO.Put_Line (Item => \"\xC3\xA9\" & Integer'Image (X)); "
    "end M;\n";

const std::string kCrLf =
    "procedure W (A : Integer; B : Integer) is\r\n"
    "   D, E : Integer := 0;\r\n"
    "begin\r\n"
    "   for I in 1 .. 3 loop\r\n"
    "      for J in 1 .. 3 loop\r\n"
    "         if I = J then\r\n"
    "            exit;\r\n"
    "         end if;\r\n"
    "         D := D + B + E;\r\n"
    "      end loop;\r\n"
    "   end loop;\r\n"
    "end W;";
const std::string kCrLfRepaired =
    "procedure W (A :  in Integer; B :  in Integer) is\r\n"
    "   D : Integer := 0;E : Integer := 0;\r\n"
    "begin\r\n"
    "   for I in 1 .. 3 loop\r\n"
    "      Loop_Name_2:for J in 1 .. 3 loop\r\n"
    "         exit when I = J;\r\n"
    "\r\n"
    "         D := D + B + E;\r\n"
    "      end loop Loop_Name_2;\r\n"
    "   end loop;\r\n"
    "end W;";

// The operator's renaming is a line of its own.
const std::string kRenames =
    "with Ada.Calendar; use Ada.Calendar;\r\n"
    "procedure O (B : Duration) is\r\n"
    "   T : Time := Clock;\r\n"
    "begin\r\n"
    "   T := T + B;\r\n"
    "end O;\r\n";
const std::string kRenamesRepaired =
    "with Ada.Calendar; use Ada.Calendar;\r\n"
    "procedure O (B :  in Duration) is\r\n"
    "function \"+\"(Left : in Ada.Calendar.Time;Right : in Duration) return Ada.Calendar.Time renames "
    "Ada.Calendar.\"+\";\r\n"
    "   T : Time := Clock;\r\n"
    "begin\r\n"
    "   T := T + B;\r\n"
    "end O;\r\n";

const std::string kNoFinalLineFeed =
    "procedure N (A : Integer) is\n   C : Integer := A;\nbegin\n   loop\n      if C > 3 then\n"
    "         exit;\n      end if;\n      C := C + 1;\n   end loop;\nend N;";
const std::string kNoFinalLineFeedRepaired =
    "procedure N (A :  in Integer) is\n   C : Integer := A;\nbegin\n   loop\n      exit when C > 3;\n\n"
    "      C := C + 1;\n   end loop;\nend N;";

const std::map<std::string, std::string> kOddFiles = {
    {"m.2.ada", kMarked}, {"w.2.ada", kCrLf}, {"o.2.ada", kRenames}, {"n.2.ada", kNoFinalLineFeed}};

const std::vector<std::string> kRepairs = {
    "-Replace_Existing_Units", "-Add_Parameter_Modes", "-Name_Parameter_Associations", "-Convert_To_Exit_When",
    "-Name_Nested_Loops",      "-Expand_Multi_Name_Declarations", "-Add_Operator_Renames"};

std::vector<std::string> Sendrel_Repairing(const std::string& view) {
  std::vector<std::string> words{"sendrel"};
  words.insert(words.end(), kRepairs.begin(), kRepairs.end());
  words.push_back(view);
  return words;
}

void Expect_Repaired(const std::string& view) {
  EXPECT_EQ(Read(view + "/src/m.2.ada"), kMarkedRepaired);
  EXPECT_EQ(Read(view + "/src/w.2.ada"), kCrLfRepaired);
  EXPECT_EQ(Read(view + "/src/o.2.ada"), kRenamesRepaired);
  EXPECT_EQ(Read(view + "/src/n.2.ada"), kNoFinalLineFeedRepaired);
}

TEST_F(Whole_Run, ByteOrderMarkCrLfAndMissingFinalLineFeedAreKeptInPlace) {
  const std::string view = Make_View("v.wrk", kOddFiles);
  Compile(view);
  const Result r = Run(Sendrel_Repairing(view));
  EXPECT_EQ(r.Status, 0) << r.Log;
  Expect_Repaired(view);
  // No lone CR and no lone LF in the CR LF files.
  const std::string crlf = Read(view + "/src/w.2.ada") + "\r\n" + Read(view + "/src/o.2.ada");
  for (std::size_t i = 0; i < crlf.size(); ++i) {
    if (crlf[i] == '\r') {
      EXPECT_EQ(crlf[i + 1], '\n') << i;
    }
    if (crlf[i] == '\n') {
      EXPECT_EQ(crlf[i - 1], '\r') << i;
    }
  }
  EXPECT_TRUE(Temporaries(view).empty());
  // The compiler accepts every rewritten unit.
  Compile(view);
}

// ---- Two runs at once ----------------------------------------------------------

// Two runs started together on one view: one of them rewrites the units,
// the other waits for it and then finds them changed (or starts after it and
// finds them changed); no unit gets the columns of one run applied to the
// other's text, and each unit ends as one run alone makes it.
TEST_F(Whole_Run, TwoRunsAtOnceOnOneViewGiveTheTextOfOneRun) {
  const std::string view = Make_View("v.wrk", kOddFiles);
  Compile(view);
  const std::string log_1 = Root / "both-1.log", log_2 = Root / "both-2.log";
  const pid_t first = Start(Sendrel_Repairing(view), log_1);
  const pid_t second = Start(Sendrel_Repairing(view), log_2);
  const int statuses[] = {Wait(first), Wait(second)};
  const std::string logs[] = {Read(log_1), Read(log_2)};

  Expect_Repaired(view);
  for (const std::string& log : logs) {
    EXPECT_EQ(Last_Line(log).rfind("::: [end of Sendrel operation", 0), 0u) << log;
  }
  // Each unit was updated by one run only, and the run that found a unit
  // changed says so and ends with an error.
  EXPECT_EQ(Count(logs[0] + logs[1], "+++ Updating the unit "), static_cast<int>(kOddFiles.size()))
      << logs[0] << logs[1];
  for (int run = 0; run < 2; ++run) {
    if (Count(logs[run], "+++ Updating the unit ") == static_cast<int>(kOddFiles.size())) {
      EXPECT_EQ(statuses[run], 0) << logs[run];
    } else {
      EXPECT_EQ(statuses[run], 1) << logs[run];
    }
  }
  EXPECT_TRUE(Temporaries(view).empty());
}

// ---- A signal during a run ---------------------------------------------------

// A double of Command stands in for a slow command: it tells it has
// started and waits until the test lets it go, so that the signal reaches
// the run while a command of its own runs; then it runs the real command.
void Write_Waiting_Command(const std::string& doubles, const std::string& command, const std::string& started,
                           const std::string& go) {
  const std::string script = doubles + "/" + command;
  Write(script, "#!/bin/sh\n: > '" + started + "'\nwhile [ ! -e '" + go + "' ]; do sleep 0.01; done\n" +
                    "exec '" + SENDREL_BIN_DIR + "/" + command + "' \"$@\"\n");
  fs::permissions(script, fs::perms::owner_all);
}

TEST_F(Whole_Run, ASignalStopsTheRunWithItsClosingLineAndNoTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    // A subsystem each: the version history of a unit is the subsystem's.
    const std::string view = Make_View("v.wrk", {{"n.2.ada", kNoFinalLineFeed + "\n"}, {"w.2.ada", kCrLf}},
                                       "s" + std::to_string(signal) + ".ss");
    Compile(view);
    ASSERT_EQ(Run({"cmvc_control", "-note", "first", view + "/src/n.2.ada", view + "/src/w.2.ada"}).Status, 0);
    const std::string started = Root / ("started-" + std::to_string(signal));
    const std::string go = Root / ("go-" + std::to_string(signal));
    Write_Waiting_Command(Root / "doubles", "check_out", started, go);
    const std::string log = Root / ("signal-" + std::to_string(signal) + ".log");
    const pid_t run = Start({"sendrel", "-Replace_Existing_Units", "-Allow_Check_Out", "-Add_Parameter_Modes", view}, log);
    // The wait ends when the double has started (a bound only keeps a
    // broken run from hanging the test).
    for (int i = 0; i < 60000 && !fs::exists(started); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(fs::exists(started)) << Read(log);
    ASSERT_EQ(::kill(run, signal), 0);
    Write(go, "");
    const int status = Wait(run);
    const std::string text = Read(log);
    EXPECT_EQ(status, 1) << text;
    EXPECT_NE(text.find("*** The run was stopped by " + std::string(signal == SIGINT ? "SIGINT" : "SIGTERM") +
                        ": the unit it was updating and those not yet updated keep their text"),
              std::string::npos)
        << text;
    EXPECT_EQ(Last_Line(text).rfind("::: [end of Sendrel operation -- 1 error", 0), 0u) << text;
    EXPECT_EQ(Read(view + "/src/n.2.ada"), kNoFinalLineFeed + "\n");
    EXPECT_EQ(Read(view + "/src/w.2.ada"), kCrLf);
    EXPECT_TRUE(Temporaries(view).empty());
  }
}

// After the replacement phase the files have their new text: a signal
// during the compiles stops the run before the next compile, and the error
// names the files not compiled and those not checked in.
TEST_F(Whole_Run, ASignalDuringTheCompilesNamesWhatWasNotCompiledOrCheckedIn) {
  const std::string view = Make_View("v.wrk", {{"n.2.ada", kNoFinalLineFeed + "\n"}, {"w.2.ada", kCrLf}});
  const std::string n = view + "/src/n.2.ada", w = view + "/src/w.2.ada";
  Compile(view);
  ASSERT_EQ(Run({"cmvc_control", "-note", "first", n, w}).Status, 0);
  const std::string started = Root / "compile-started", go = Root / "compile-go";
  Write_Waiting_Command(Root / "doubles", "compile", started, go);
  const std::string log = Root / "signal-compile.log";
  const pid_t run = Start({"sendrel", "-Replace_Existing_Units", "-Allow_Check_Out", "-Compile_After_Update",
                           "-Checkin_After_Update", "-Add_Parameter_Modes", view},
                          log);
  for (int i = 0; i < 60000 && !fs::exists(started); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(fs::exists(started)) << Read(log);
  ASSERT_EQ(::kill(run, SIGINT), 0);
  Write(go, "");
  const int status = Wait(run);
  const std::string text = Read(log);
  EXPECT_EQ(status, 1) << text;
  // The first compile ran; the second did not, and neither file was
  // checked in.
  const std::string stopped = "*** The run was stopped by SIGINT after the updated files were replaced; not compiled: ";
  const std::size_t at = text.find(stopped);
  ASSERT_NE(at, std::string::npos) << text;
  const std::string line = text.substr(at + stopped.size(), text.find('\n', at) - at - stopped.size());
  EXPECT_TRUE(line == w + "; not checked in, still checked out: " + n + ", " + w ||
              line == n + "; not checked in, still checked out: " + w + ", " + n)
      << line;
  EXPECT_EQ(text.find("keep their text"), std::string::npos) << text;
  EXPECT_EQ(Last_Line(text).rfind("::: [end of Sendrel operation -- 1 error", 0), 0u) << text;
  EXPECT_NE(Read(n).find("(A :  in Integer)"), std::string::npos);
  EXPECT_NE(Read(w).find("(A :  in Integer; B :  in Integer)"), std::string::npos);
  EXPECT_TRUE(Temporaries(view).empty());
}

// ---- Walks over symbolic links ---------------------------------------------------

TEST_F(Whole_Run, SymbolicLinksUpTheTreeEndTheWalksOfARunAndOfCompile) {
  const std::string view = Make_View("v.wrk", {{"n.2.ada", kNoFinalLineFeed}});
  ASSERT_EQ(::symlink("..", (view + "/src/loop").c_str()), 0);
  ASSERT_EQ(::symlink((Root / "s.ss").c_str(), (view + "/src/up").c_str()), 0);
  Compile(view);
  const Result r = Run({"sendrel", "-Effort_Only", "-Add_Parameter_Modes", view});
  EXPECT_EQ(r.Status, 0) << r.Log;
  EXPECT_EQ(Count(r.Log, "+++ Processing "), 1) << r.Log;
  EXPECT_EQ(Last_Line(r.Log).rfind("::: [end of Sendrel operation -- No errors", 0), 0u) << r.Log;
}

// ---- What a run tells ------------------------------------------------------------

TEST_F(Whole_Run, WhatIsWrongIsNamed) {
  std::string nested = "procedure D is\n   X : Integer := " + std::string(300, '(') + "1" + std::string(300, ')') +
                       ";\nbegin\n   null;\nend D;\n";
  const std::string view = Make_View("v.wrk", {{"d.2.ada", nested}, {"n.2.ada", kNoFinalLineFeed}});
  Compile(view);
  const std::string unit_d = view + "/src/d.2.ada", unit_n = view + "/src/n.2.ada";

  // A unit nested past the parser's limit.
  Result r = Run({"sendrel", "-Effort_Only", "-Add_Parameter_Modes", unit_d});
  EXPECT_NE(r.Log.find("!!! " + unit_d + ": nesting too deep, line 2\n"), std::string::npos) << r.Log;

  // A list file with a missing entry.
  Write(Root / "units.list", unit_n + "\n" + view + "/src/gone.2.ada\n");
  r = Run({"sendrel", "-Effort_Only", "_" + (Root / "units.list")});
  EXPECT_NE(r.Log.find("*** Units pathname: \"_" + (Root / "units.list") +
                       " \" is not A Valid Pathname: the list file " + (Root / "units.list") + " names " + view +
                       "/src/gone.2.ada, which does not exist\n"),
            std::string::npos)
      << r.Log;

  // An .ali whose record matches it but whose text is no .ali.
  const std::string ali = view + "/.Darozavo/Compilation/n.2.ali";
  const std::string record = view + "/.Darozavo/Compilation/n.2.rec";
  const std::string garbage = "this is not what the compiler wrote\n";
  std::string record_text = Read(record);
  record_text = std::regex_replace(record_text, std::regex("\nali [^\n]*\n"),
                                   "\nali " + Compile_Records::Digest(garbage) + "\n");
  Write(ali, garbage);
  Write(record, record_text);
  r = Run({"sendrel", "-Effort_Only", "-Add_Parameter_Modes", "-Qualify_References", unit_n});
  EXPECT_NE(r.Log.find("*** " + unit_n + " is not processed: cannot read " + ali + " (" + ali +
                       ":1: not a library information file (no V line)). Compile it again.\n"),
            std::string::npos)
      << r.Log;
  EXPECT_EQ(Count(r.Log, "*** "), 1) << r.Log;
  EXPECT_EQ(r.Status, 1);
}

}  // namespace
