// Whole runs of sendrel in place (-Replace_Existing_Units) on a view under
// version control, with the environment's own commands: what is checked out,
// rewritten, compiled and checked in, what is refused, and what a failing
// command (a stand-in on PATH in front of the real one) leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "asis/xref/ada_fixture.h"

namespace {

using Ada_Fixture::Read;
using Ada_Fixture::Run_Program;
using Ada_Fixture::Temp_Dir;
using Ada_Fixture::Write;
namespace fs = std::filesystem;

const char* const Spec_Text = "package Lib is\n   procedure Set (X : in out Integer);\nend Lib;\n";
const char* const Body_Text =
    "package body Lib is\n   procedure Set (X : in out Integer) is\n   begin X := 1; end Set;\nend Lib;\n";
const char* const New_Spec_Text = "package Lib is\n   procedure Set (X :  out Integer);\nend Lib;\n";
const char* const New_Body_Text =
    "package body Lib is\n   procedure Set (X :  out Integer) is\n   begin X := 1; end Set;\nend Lib;\n";

bool Is_Read_Only(const std::string& file) {
  struct stat s {};
  return ::stat(file.c_str(), &s) == 0 && (s.st_mode & 0222) == 0;
}

// s.ss/v.wrk/src with the specification and body of Lib, compiled and put
// under version control (checked in, read only).
class In_Place : public ::testing::Test {
 protected:
  void SetUp() override {
    subsystem_ = dir_ / "s.ss";
    view_ = subsystem_ + "/v.wrk";
    spec_ = view_ + "/src/lib.1.ada";
    body_ = view_ + "/src/lib.2.ada";
    Write(spec_, Spec_Text);
    Write(body_, Body_Text);
    fs::copy(std::string(SENDREL_SOURCE_DIR) + "/examples/policy_home", dir_ / "policy_home",
             fs::copy_options::recursive);
    fs::create_directories(dir_ / "bin");
    path_ = (dir_ / "bin") + ":" + SENDREL_BIN_DIR + ":/usr/bin:/bin";
    Ok({"compile", view_});
  }

  Ada_Fixture::Run_Result Run(const std::vector<std::string>& words) {
    std::vector<std::string> argv{"env", "PATH=" + path_, "OV_HOME=" + (dir_ / "policy_home")};
    argv.insert(argv.end(), words.begin(), words.end());
    return Run_Program(argv, dir_.Path());
  }
  void Ok(const std::vector<std::string>& words) {
    auto r = Run(words);
    ASSERT_EQ(r.Status, 0) << words.front() << ": " << r.Output;
  }
  void Control(const std::string& view) {
    Ok({"cmvc_control", view + "/src/lib.1.ada", view + "/src/lib.2.ada"});
  }

  // A stand-in for Command, first on PATH: it fails for the file named
  // Failing and hands every other call to the real command.
  void Stand_In(const std::string& command, const std::string& failing) {
    const std::string script = dir_ / ("bin/" + command);
    Write(script, "#!/bin/sh\nfor a in \"$@\"; do last=\"$a\"; done\nif [ \"$last\" = '" + failing +
                      "' ]; then echo \"" + command + ": failed for $last\" >&2; exit 1; fi\nexec '" +
                      SENDREL_BIN_DIR + "/" + command + "' \"$@\"\n");
    fs::permissions(script, fs::perms::owner_all);
  }

  Ada_Fixture::Run_Result Repair(std::vector<std::string> options) {
    std::vector<std::string> words{"sendrel", "-Adjust_In_Out_Parameters", "-Replace_Existing_Units"};
    words.insert(words.end(), options.begin(), options.end());
    words.push_back(body_);
    return Run(words);
  }

  std::string History(const std::string& file, int version) const {
    return subsystem_ + "/.Darozavo/Version_History/main/src/" + fs::path(file).filename().string() + "," +
           std::to_string(version);
  }
  std::string Description() const { return Read(view_ + "/.Darozavo/Version_Control/Source_Description"); }

  Temp_Dir dir_;
  std::string subsystem_, view_, spec_, body_, path_;
};

const std::vector<std::string> All_Steps = {"-Allow_Check_Out", "-Compile_After_Update", "-Checkin_After_Update"};

TEST_F(In_Place, WithoutAllowCheckOutNoControlledFileChanges) {
  Control(view_);
  const std::string before = Description();
  auto r = Repair({});
  EXPECT_EQ(r.Status, 1) << r.Output;
  EXPECT_EQ(Read(spec_), Spec_Text);
  EXPECT_EQ(Read(body_), Body_Text);
  EXPECT_EQ(Description(), before);
  for (const std::string& file : {body_, spec_}) {
    EXPECT_NE(r.Output.find(file + " requires check out and that is not allowed. No updates to this object will be made"),
              std::string::npos)
        << r.Output;
  }
  EXPECT_EQ(r.Output.find("Updating the unit"), std::string::npos) << r.Output;
}

TEST_F(In_Place, WithAllowCheckOutBothFilesAreCheckedOutRewrittenCompiledAndCheckedIn) {
  Control(view_);
  auto r = Repair(All_Steps);
  EXPECT_EQ(r.Status, 0) << r.Output;
  EXPECT_EQ(Read(spec_), New_Spec_Text);
  EXPECT_EQ(Read(body_), New_Body_Text);
  for (const std::string& file : {spec_, body_}) {
    EXPECT_TRUE(Is_Read_Only(file)) << file;
    EXPECT_EQ(Read(History(file, 2)), Read(file)) << file;
  }
  EXPECT_EQ(Read(History(spec_, 1)), Spec_Text);
  EXPECT_EQ(Read(History(body_, 1)), Body_Text);
  EXPECT_EQ(Description().find("checked_out"), std::string::npos) << Description();
  EXPECT_FALSE(fs::exists(view_ + "/.Darozavo/Update_Journal"));
}

// Writing a file another view has checked out would change a controlled
// file without a check-out here; its body goes with it.
TEST_F(In_Place, FileCheckedOutInAnotherViewIsNotWritten) {
  const std::string other = subsystem_ + "/w.wrk";
  Write(other + "/src/lib.1.ada", Spec_Text);
  Write(other + "/src/lib.2.ada", Body_Text);
  Control(view_);
  Control(other);
  Ok({"check_out", other + "/src/lib.1.ada"});
  auto r = Repair(All_Steps);
  EXPECT_EQ(r.Status, 1) << r.Output;
  EXPECT_EQ(Read(spec_), Spec_Text);
  EXPECT_EQ(Read(body_), Body_Text);
  EXPECT_NE(r.Output.find(spec_ + " is checked out in the view " + other +
                          ". No updates to this object will be made"),
            std::string::npos)
      << r.Output;
  EXPECT_NE(r.Output.find(body_ + " is left unchanged: it goes together with " + spec_), std::string::npos)
      << r.Output;
  EXPECT_TRUE(Is_Read_Only(spec_));
  EXPECT_TRUE(Is_Read_Only(body_));
}

// A check-out killed after it wrote the history but before the view's entry:
// the history names this view, the view still says checked in. The file
// needs a check-out like a checked-in one (which check_out finishes), and is
// never written without it.
TEST_F(In_Place, InterruptedCheckOutIsFinishedOrRefusedNeverSkipped) {
  Control(view_);
  const std::string control = subsystem_ + "/.Darozavo/Version_History/main/src/lib.1.ada,control";
  std::string history = Read(control);
  history.replace(history.find("status: checked_in"), 18, "status: checked_out\nview: " + view_);
  Write(control, history);

  auto refused = Repair({});
  EXPECT_EQ(refused.Status, 1) << refused.Output;
  EXPECT_EQ(Read(spec_), Spec_Text);
  EXPECT_NE(refused.Output.find(spec_ + " requires check out and that is not allowed"), std::string::npos)
      << refused.Output;

  auto done = Repair(All_Steps);
  EXPECT_EQ(done.Status, 0) << done.Output;
  EXPECT_EQ(Read(spec_), New_Spec_Text);
  EXPECT_EQ(Read(History(spec_, 2)), New_Spec_Text);
  EXPECT_EQ(Description().find("checked_out"), std::string::npos) << Description();
}

TEST_F(In_Place, ReadOnlyFileNotUnderVersionControlIsRefused) {
  fs::permissions(spec_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  auto r = Repair({"-Allow_Check_Out"});
  EXPECT_EQ(r.Status, 1) << r.Output;
  EXPECT_EQ(Read(spec_), Spec_Text);
  EXPECT_EQ(Read(body_), Body_Text);
  EXPECT_NE(r.Output.find(spec_ + " is read only and not under version control. No updates to this object will be made"),
            std::string::npos)
      << r.Output;
}

// A check-out refused while the run goes on (the other view took the file
// after the decision): nothing of the group is written, and the file this
// run had already checked out is checked in again unchanged.
TEST_F(In_Place, CheckOutRefusedDuringTheRunLeavesTheGroup) {
  Control(view_);
  Stand_In("check_out", spec_);
  auto r = Repair(All_Steps);
  EXPECT_EQ(r.Status, 1) << r.Output;
  EXPECT_EQ(Read(spec_), Spec_Text);
  EXPECT_EQ(Read(body_), Body_Text);
  EXPECT_NE(r.Output.find(spec_ + " could not be checked out. No updates to this object will be made (check_out "
                                  "ended with exit status 1)"),
            std::string::npos)
      << r.Output;
  EXPECT_TRUE(Is_Read_Only(body_));
  EXPECT_EQ(Description().find("checked_out"), std::string::npos) << Description();
  EXPECT_NE(r.Output.find("-- 2 errors"), std::string::npos) << r.Output;
}

// A check-in or compile that fails in the middle of the run: every file is
// at its old or its new text, checked in or named in the log, and the exit
// status says so.
TEST_F(In_Place, FailedCheckInOrCompileIsAnErrorAndLeavesEveryFileWholeAndAccountedFor) {
  struct Case {
    const char* Command;
    std::string Message;
    bool Spec_Checked_In;
    bool Body_Checked_In;
    std::vector<std::string> Options = All_Steps;
  };
  const std::vector<Case> cases = {
      {"check_in", body_ + " could not be checked in (check_in ended with exit status 1)", true, false},
      {"compile", body_ + " does not compile (compile ended with exit status 1)", false, false},
      // Without -Compile_After_Update every rewritten file is pretty-printed.
      {"pretty_print", body_ + " does not parse (pretty_print ended with exit status 1)", false, false,
       {"-Allow_Check_Out", "-Checkin_After_Update"}},
  };
  Control(view_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Command);
    fs::remove_all(dir_ / "bin");
    fs::create_directories(dir_ / "bin");
    Stand_In(c.Command, body_);
    auto r = Repair(c.Options);
    EXPECT_EQ(r.Status, 1) << r.Output;
    EXPECT_NE(r.Output.find(c.Message), std::string::npos) << r.Output;
    EXPECT_EQ(r.Output.find("No errors"), std::string::npos) << r.Output;
    EXPECT_EQ(Read(spec_), New_Spec_Text);
    EXPECT_EQ(Read(body_), New_Body_Text);
    EXPECT_EQ(fs::exists(History(spec_, 2)), c.Spec_Checked_In);
    EXPECT_EQ(fs::exists(History(body_, 2)), c.Body_Checked_In);
    // What is not checked in is named as such (or as failing its check-in).
    for (const auto& [file, checked_in] : {std::pair{spec_, c.Spec_Checked_In}, std::pair{body_, c.Body_Checked_In}}) {
      if (checked_in) continue;
      EXPECT_TRUE(r.Output.find(file + " is not checked in: ") != std::string::npos ||
                  r.Output.find(file + " could not be checked in") != std::string::npos)
          << file << "\n"
          << r.Output;
    }
    // Back to the start for the next case: the subsystem made afresh.
    fs::remove_all(subsystem_);
    Write(spec_, Spec_Text);
    Write(body_, Body_Text);
    Ok({"compile", view_});
    Control(view_);
  }
}

// Every unit file of a view with its text, by path inside the view.
std::map<std::string, std::string> Unit_Texts(const std::string& view) {
  std::map<std::string, std::string> texts;
  for (const auto& e : fs::recursive_directory_iterator(view)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.front() != '.' && name.ends_with(".ada")) {
      texts[e.path().string().substr(view.size())] = Read(e.path().string());
    }
  }
  return texts;
}

// A rename in place over a library of many units, killed (SIGKILL) at random
// moments and, half of the times, as soon as its replacement phase has begun
// (its journal exists): after the next run the library is either wholly old
// or wholly renamed, never a mix.
TEST_F(In_Place, KilledRenameLeavesTheLibraryWhollyOldOrWhollyRenamed) {
  constexpr int Clients = 120;
  Write(view_ + "/src/p.1.ada", "package P is\n   X : Integer := 0;\nend P;\n");
  for (int i = 1; i <= Clients; ++i) {
    const std::string n = std::to_string(i);
    Write(view_ + "/src/c" + n + ".2.ada",
          "with P;\nprocedure C" + n + " is\nbegin\n   P.X := P.X + " + n + ";\nend C" + n + ";\n");
  }
  Write(dir_ / "policy_home/configuration_policy/default_configuration/Kestrix/declaration_mapping", "P.X => P.Y\n");
  Ok({"compile", view_});
  const std::string saved = dir_ / "saved.ss";
  fs::copy(subsystem_, saved, fs::copy_options::recursive);
  const auto restore = [&] {
    fs::remove_all(subsystem_);
    fs::copy(saved, subsystem_, fs::copy_options::recursive);
  };
  const std::map<std::string, std::string> old_texts = Unit_Texts(view_);

  const std::vector<std::string> rename{"sendrel", "-Rename_Declarations", "-Remove_Renamed_Declarations",
                                        "-Replace_Existing_Units", view_};
  const auto started = std::chrono::steady_clock::now();
  Ok(rename);
  const auto whole_run = std::chrono::steady_clock::now() - started;
  const std::map<std::string, std::string> new_texts = Unit_Texts(view_);
  ASSERT_NE(new_texts, old_texts);
  ASSERT_NE(new_texts.at("/src/c7.2.ada").find("P.Y := P.Y + 7;"), std::string::npos);
  Ok({"compile", view_});  // the renamed library compiles

  std::mt19937 random(std::random_device{}());
  // The pretty-printing after the replacement takes the later part of a run.
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(whole_run).count() / 2);
  const std::string journal = view_ + "/.Darozavo/Update_Journal";
  int old_outcomes = 0, new_outcomes = 0, completed = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    restore();
    // A killed run cannot remove its temporary configuration file: it goes
    // into the test's folder, not the machine's.
    std::vector<std::string> argv{"env", "PATH=" + path_, "OV_HOME=" + (dir_ / "policy_home"),
                                  "TMPDIR=" + dir_.Path()};
    argv.insert(argv.end(), rename.begin(), rename.end());
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    ASSERT_EQ(posix_spawnp(&child, "env", &actions, nullptr, args.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    bool ended = false;
    if (round % 2 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    } else {
      // Kill as soon as the replacement phase has begun (or the run ended).
      while (!fs::exists(journal) && !ended) {
        ended = waitpid(child, &status, WNOHANG) == child;
        std::this_thread::yield();
      }
    }
    if (!ended) {
      ::kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }

    // The next run, whatever it does, first settles what the killed run left.
    auto next = Run({"sendrel", "-Effort_Only", "-Add_Short_Circuits", view_});
    EXPECT_FALSE(fs::exists(journal)) << next.Output;
    completed += next.Output.find("A run was interrupted while it replaced files") != std::string::npos;
    const std::map<std::string, std::string> texts = Unit_Texts(view_);
    if (texts == old_texts) {
      ++old_outcomes;
    } else if (texts == new_texts) {
      ++new_outcomes;
    } else {
      int old_files = 0, new_files = 0;
      for (const auto& [file, text] : texts) {
        old_files += old_texts.count(file) && old_texts.at(file) == text;
        new_files += new_texts.count(file) && new_texts.at(file) == text;
      }
      ADD_FAILURE() << "a mix: " << old_files << " files old, " << new_files << " files renamed\n" << next.Output;
    }
  }
  // Not a requirement, only what the two kinds of kill points are for.
  RecordProperty("old_outcomes", old_outcomes);
  RecordProperty("renamed_outcomes", new_outcomes);
  RecordProperty("completed_from_the_journal", completed);
}

}  // namespace
