// Whole runs of sendrel in place (-Replace_Existing_Units) on a view under
// version control, with the environment's own commands: what is checked out,
// rewritten, compiled and checked in, what is refused, and what a failing
// command (a stand-in on PATH in front of the real one) leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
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
  };
  const std::vector<Case> cases = {
      {"check_in", body_ + " could not be checked in (check_in ended with exit status 1)", true, false},
      {"compile", body_ + " does not compile (compile ended with exit status 1)", false, false},
  };
  Control(view_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Command);
    fs::remove_all(dir_ / "bin");
    fs::create_directories(dir_ / "bin");
    Stand_In(c.Command, body_);
    auto r = Repair(All_Steps);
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

}  // namespace
