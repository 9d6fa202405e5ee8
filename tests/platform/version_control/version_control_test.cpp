// cmvc_control, check_out and check_in on a subsystem with two working
// views and an RSS view: the state the environment's reader of the control
// files (Cmvc_Utilities) sees after each command, the kept versions, the file permissions, and the refusals,
// which must leave every control file as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "asis/xref/ada_fixture.h"
#include "environment/cmvc_check_out_state.h"
#include "environment/path_names.h"
#include "fixtures/environment_builder.h"
#include "support/exception_utilities.h"
#include "update/object_updates.h"

namespace {

using Ada_Fixture::Read;
using Ada_Fixture::Run_Program;
using Ada_Fixture::Temp_Dir;
using Ada_Fixture::Write;
namespace fs = std::filesystem;
namespace Cmvc = Directory_Utilities::Cmvc_Utilities;

// Runs cmvc_control, check_out and check_in as separate processes on a small subsystem built
// afresh for each test, then reads the outcome inside the test process through Cmvc_Utilities. A
// file has to be put under control before it can be checked out, and checked out before it can be
// checked in; the tests follow that order or break it on purpose. Refusals are judged by comparing
// a snapshot of the control files from before the command with one from after it. The last test
// goes through the update engine instead of calling check_out and check_in directly.
std::string Command(const std::string& name) { return std::string(SENDREL_BIN_DIR) + "/" + name; }

// What the environment's reader of the control files (the check-out state of
// Cmvc_Utilities) makes of one unit file, read afresh.
struct Cmvc_State {
  bool Controlled = false;
  std::string State;  // CHECKED_IN, CHECKED_OUT_IN_VIEW, CHECKED_OUT_IN_ANOTHER_VIEW
  // The first version of a history is 1, so 0 is left for a file whose state was not read.
  int Version = 0;
  int Latest_Version = 0;
  bool Is_Latest = false;
  std::string History;
};

Cmvc_State Read_State(const std::string& file) {
  // The commands change the control files from other processes, so what this process has already
  // read of the views must be dropped before asking again.
  Cmvc::Forget_Views();
  const Directory_Utilities::Object o = Directory_Utilities::Path_Names::Resolve(file);
  Cmvc_State s;
  try {
    // Only this call may raise Name_Error without failing the test. A plain false does not end the
    // function: the questions below are still asked.
    s.Controlled = Cmvc::Is_Controlled(o);
  } catch (const Language_Exceptions::Name_Error&) {
    return s;  // a view without a source description: nothing is controlled
  }
  // The file's own view is asked first, then the others. CHECKED_IN is what remains when both say
  // no, so it says nothing about being controlled; Controlled has to be looked at for that.
  s.State = Cmvc::Is_Checked_Out(o)                   ? "CHECKED_OUT_IN_VIEW"
            : Cmvc::Is_Checked_Out_In_Another_View(o) ? "CHECKED_OUT_IN_ANOTHER_VIEW"
                                                      : "CHECKED_IN";
  s.Version = Cmvc::Version(o);
  s.Latest_Version = Cmvc::Latest_Version(o);
  s.Is_Latest = Cmvc::Is_Latest_Version(o);
  s.History = Cmvc::History(o);
  return s;
}

// Looks at the mode bits and does not try to open the file, since a test run as root could write
// to a read-only file anyway.
bool Is_Writable(const std::string& file) {
  struct stat s {};
  return ::stat(file.c_str(), &s) == 0 && (s.st_mode & S_IWUSR) != 0;
}
// Not the opposite of Is_Writable: here the write bits of owner, group and others must all be
// clear. Mode 0464 is neither writable nor read only by these two tests, and neither is a missing
// file.
bool Is_Read_Only(const std::string& file) {
  struct stat s {};
  return ::stat(file.c_str(), &s) == 0 && (s.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

const char* Spec = "package P is\n   X : Integer := 0;\nend P;\n";

// s.ss with the working views v.wrk and w.wrk (both holding src/p.1.ada)
// and the RSS view r.rss.
class Version_Control : public ::testing::Test {
 protected:
  // Also called directly by tests that delete the subsystem and start over within one test, so it
  // must stay repeatable: it only assigns the paths and writes the files again.
  void SetUp() override {
    subsystem_ = dir_ / "s.ss";
    v_ = subsystem_ + "/v.wrk";
    w_ = subsystem_ + "/w.wrk";
    // Both working views get the same text on purpose: a view can join an existing history only
    // with the text of a kept version.
    Write(P(v_), Spec);
    Write(P(w_), Spec);
    Write(subsystem_ + "/r.rss/src/p.1.ada", Spec);
  }
  static std::string P(const std::string& view) { return view + "/src/p.1.ada"; }
  static Cmvc_State State(const std::string& view) { return Read_State(P(view)); }
  // The history lies in the subsystem, not in a view, which is why a command run in one view can
  // change what another view sees. "main" is the history used when no -history is given.
  std::string Control_File() const { return subsystem_ + "/.Darozavo/Version_History/main/src/p.1.ada,control"; }
  std::string Copy(int version) const {
    return subsystem_ + "/.Darozavo/Version_History/main/src/p.1.ada," + std::to_string(version);
  }
  // The first word is the command's name and is replaced by its full path, so words must not be
  // empty.
  Ada_Fixture::Run_Result Run(const std::vector<std::string>& words) {
    std::vector<std::string> argv{Command(words.front())};
    argv.insert(argv.end(), words.begin() + 1, words.end());
    return Run_Program(argv);
  }
  // A failed ASSERT leaves only this helper, not the test that called it; the test goes on and its
  // later checks run on the state left behind.
  void Ok(const std::vector<std::string>& words) {
    auto r = Run(words);
    ASSERT_EQ(r.Status, 0) << words.front() << ": " << r.Output;
  }
  // Every file under the subsystem's and the views' control folders (the
  // subsystem's lock file aside).
  std::map<std::string, std::string> Control_Files() const {
    // Path to content, so a control file that was added, removed or altered makes two snapshots
    // differ.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(subsystem_))
      if (e.is_regular_file() && e.path().string().find("/.Darozavo/") != std::string::npos &&
          e.path().filename() != ".lock")
        files[e.path().string()] = Read(e.path().string());
    return files;
  }

  Temp_Dir dir_;
  std::string subsystem_, v_, w_;
};

TEST_F(Version_Control, CheckOutAndCheckInRoundTrip) {
  Ok({"cmvc_control", "-note", "first", P(v_)});
  Cmvc_State s = State(v_);
  EXPECT_TRUE(s.Controlled);
  EXPECT_EQ(s.State, "CHECKED_IN");
  EXPECT_EQ(s.Version, 1);
  EXPECT_TRUE(s.Is_Latest);
  EXPECT_EQ(s.History, "main");
  EXPECT_TRUE(Is_Read_Only(P(v_)));
  EXPECT_EQ(Read(Copy(1)), Spec);
  // Control is taken up per view: the history now exists, but w's copy has not joined it.
  EXPECT_FALSE(State(w_).Controlled);

  Ok({"cmvc_control", P(w_)});  // same text: joins the history at version 1
  EXPECT_EQ(State(w_).State, "CHECKED_IN");
  EXPECT_EQ(State(w_).Version, 1);

  // As the update engine runs it: the note as one quoted argument.
  Ok({"check_out", "-note", "auto check_out by Kestrix", P(v_)});
  EXPECT_EQ(State(v_).State, "CHECKED_OUT_IN_VIEW");
  // Checking out makes no new version, so version 1 is still the latest.
  EXPECT_TRUE(State(v_).Is_Latest);
  EXPECT_EQ(State(w_).State, "CHECKED_OUT_IN_ANOTHER_VIEW");
  EXPECT_TRUE(Is_Writable(P(v_)));
  EXPECT_TRUE(Is_Read_Only(P(w_)));

  const std::string changed = std::string(Spec) + "-- changed\n";
  Write(P(v_), changed);
  Ok({"check_in", "-note", "auto check_in by Kestrix", P(v_)});
  s = State(v_);
  EXPECT_EQ(s.State, "CHECKED_IN");
  EXPECT_EQ(s.Version, 2);
  EXPECT_EQ(s.Latest_Version, 2);
  EXPECT_TRUE(Is_Read_Only(P(v_)));
  EXPECT_EQ(State(w_).State, "CHECKED_IN");
  // The check-in in v does not touch w's text: w stays at version 1 while the latest is 2, and so
  // is no longer the latest.
  EXPECT_EQ(State(w_).Version, 1);
  EXPECT_FALSE(State(w_).Is_Latest);
  // Every version is kept, read only.
  EXPECT_EQ(Read(Copy(1)), Spec);
  EXPECT_EQ(Read(Copy(2)), changed);
  EXPECT_TRUE(Is_Read_Only(Copy(2)));
  const std::string history = Read(Control_File());
  EXPECT_NE(history.find("note: auto check_in by Kestrix"), std::string::npos) << history;
  EXPECT_NE(history.find("note: first"), std::string::npos) << history;

  // A second round goes on from the latest version.
  Ok({"check_out", P(v_)});
  // The text was not changed since the check-out, yet the check-in still makes version 3, with the
  // same content as version 2.
  Ok({"check_in", P(v_)});
  EXPECT_EQ(State(v_).Version, 3);
  EXPECT_EQ(Read(Copy(3)), changed);
}

// The two files of one view follow different histories, rel_1 and main. Moving q from version 1 to
// 2 must leave p's entry at version 1 in main.
TEST_F(Version_Control, OtherEntriesOfTheViewAreKept) {
  const std::string q = v_ + "/q.2.ada";
  Write(q, "package body Q is\nend Q;\n");
  Ok({"cmvc_control", "-history", "rel_1", q});
  Ok({"cmvc_control", P(v_)});
  Ok({"check_out", q});
  Ok({"check_in", q});
  EXPECT_EQ(Read_State(q).History, "rel_1");
  EXPECT_EQ(Read_State(q).Version, 2);
  EXPECT_EQ(State(v_).History, "main");
  EXPECT_EQ(State(v_).Version, 1);
  EXPECT_EQ(State(v_).State, "CHECKED_IN");
}

TEST_F(Version_Control, NotesCannotForgeControlLines) {
  Ok({"cmvc_control", P(v_)});
  // The note holds lines that look like control entries. Were they read as such, the file would
  // count as checked in and the latest version would be 99 instead of 1.
  Ok({"check_out", "-note", "one\nstatus: checked_in\nversion: 99", P(v_)});
  const auto view = Directory_Utilities::Path_Names::Resolve(v_);
  Cmvc::Forget_Views();
  EXPECT_TRUE(Cmvc::Is_Checked_Out_Elsewhere(view, "main", "src/p.1.ada"));
  EXPECT_EQ(Cmvc::Latest_Version_Of(view, "main", "src/p.1.ada"), 1);
  // The same attempt with a CR LF line end and a line starting with @; the version must go from 1
  // to 2, not to 7.
  Ok({"check_in", "-note", "two\r\n@version: 7", P(v_)});
  EXPECT_EQ(State(v_).Version, 2);
  EXPECT_EQ(State(v_).Latest_Version, 2);
}

TEST_F(Version_Control, CheckOutOfAFileCheckedOutHereChangesNothing) {
  Ok({"cmvc_control", P(v_)});
  Ok({"check_out", P(v_)});
  const auto before = Control_Files();
  // Ok demands status 0, so repeating a check-out in the same view is accepted, unlike a check-out
  // while another view holds the file.
  Ok({"check_out", P(v_)});
  EXPECT_EQ(Control_Files(), before);
  EXPECT_EQ(State(v_).State, "CHECKED_OUT_IN_VIEW");
}

TEST_F(Version_Control, RefusalsChangeNothing) {
  const std::string plain = dir_ / "s.ss/v.wrk/notes.txt";
  const std::string outside = dir_ / "loose/p.1.ada";
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> setup;  // commands that must succeed first
    std::vector<std::string> command;
    // 1 when the file or its state stands in the way, 2 when the command line itself is wrong,
    // such as an unknown option or no file.
    int status;
    const char* message;
  };
  const std::string pv = P(v_), pw = P(w_), pr = subsystem_ + "/r.rss/src/p.1.ada";
  const std::vector<Case> cases = {
      {"check_out uncontrolled", {}, {"check_out", pv}, 1, "is not under version control"},
      {"check_in uncontrolled", {}, {"check_in", pv}, 1, "is not under version control"},
      {"check_in checked in", {{"cmvc_control", pv}}, {"check_in", pv}, 1, "is not checked out in this view"},
      {"check_out elsewhere",
       {{"cmvc_control", pv}, {"cmvc_control", pw}, {"check_out", pv}},
       {"check_out", pw},
       1,
       "is checked out in another view: " },
      {"check_in elsewhere",
       {{"cmvc_control", pv}, {"cmvc_control", pw}, {"check_out", pv}},
       {"check_in", pw},
       1,
       "is not checked out in this view"},
      {"check_out old version",
       {{"cmvc_control", pv}, {"cmvc_control", pw}, {"check_out", pv}, {"check_in", pv}},
       {"check_out", pw},
       1,
       "not the latest version 2"},
      {"RSS view", {}, {"cmvc_control", pr}, 1, "a view without version control"},
      {"no view", {}, {"check_out", outside}, 1, "is not in a view"},
      {"not a unit file", {}, {"check_out", plain}, 1, "is not an Ada unit file"},
      {"missing file", {}, {"check_out", v_ + "/gone.1.ada"}, 1, "does not exist"},
      {"controlled twice", {{"cmvc_control", pv}}, {"cmvc_control", pv}, 1, "is already under version control"},
      {"bad history name", {}, {"cmvc_control", "-history", "a/b", pv}, 2, "is not a history name"},
      {"no file", {}, {"check_in", "-note", "x"}, 2, "no file named"},
      {"unknown option", {}, {"check_out", "-force", pv}, 2, "unknown option -force"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a subsystem without history. The plain file lies inside it and so has
    // to be written after SetUp.
    fs::remove_all(subsystem_);
    SetUp();
    Write(plain, "text\n");
    Write(outside, Spec);
    for (const auto& step : c.setup) Ok(step);
    // Taken after the setup commands, so that only changes made by the refused command count.
    const auto before = Control_Files();
    auto r = Run(c.command);
    EXPECT_EQ(r.Status, c.status) << r.Output;
    EXPECT_NE(r.Output.find(c.message), std::string::npos) << r.Output;
    EXPECT_EQ(Control_Files(), before);
  }
}

// A view entry whose history has lost its control file: both commands refuse
// and name the history and the file.
TEST_F(Version_Control, AHistoryWithoutItsControlFileIsRefused) {
  // The line feed at the end makes sure the file's name closes the message.
  const std::string missing = "history main has no control file for " + P(v_) + "\n";
  for (const char* command : {"check_out", "check_in"}) {
    SCOPED_TRACE(command);
    fs::remove_all(subsystem_);
    SetUp();
    Ok({"cmvc_control", P(v_)});
    // Without this check-out, check_in would have a different reason to refuse: the file is not
    // checked out.
    if (std::string(command) == "check_in") Ok({"check_out", P(v_)});
    fs::remove(Control_File());
    // Taken after the removal, so a command that creates the control file again fails the
    // comparison.
    const auto before = Control_Files();
    auto r = Run({command, P(v_)});
    EXPECT_EQ(r.Status, 1) << r.Output;
    EXPECT_NE(r.Output.find(missing), std::string::npos) << r.Output;
    EXPECT_EQ(Control_Files(), before);
  }
}

TEST_F(Version_Control, JoiningAHistoryNeedsTheTextOfAKeptVersion) {
  Ok({"cmvc_control", P(v_)});
  Ok({"check_out", P(v_)});
  Write(P(v_), "package P is\nend P;\n");
  Ok({"check_in", P(v_)});
  // w still has version 1's text: it joins at version 1, not the latest.
  Ok({"cmvc_control", P(w_)});
  EXPECT_EQ(State(w_).Version, 1);
  EXPECT_FALSE(State(w_).Is_Latest);
  // A third view with version 2's text joins at 2.
  const std::string x = subsystem_ + "/x.wrk";
  Write(P(x), "package P is\nend P;\n");
  Ok({"cmvc_control", P(x)});
  EXPECT_EQ(State(x).Version, 2);
  EXPECT_TRUE(State(x).Is_Latest);
  // Text that no version has is refused.
  const std::string y = subsystem_ + "/y.wrk";
  Write(P(y), "package P is\n   Y : Integer;\nend P;\n");
  auto r = Run({"cmvc_control", P(y)});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Output.find("differs from every version"), std::string::npos) << r.Output;
  // The refusal must also leave no entry for the file in the view.
  EXPECT_FALSE(State(y).Controlled);
}

TEST_F(Version_Control, RelativeNamesAndSeveralFiles) {
  const std::string q = v_ + "/src/q.1.ada";
  Write(q, "package Q is\nend Q;\n");
  // Run from inside v.wrk with two roundabout spellings. The checks below ask by absolute path, so
  // both names must have been reduced to the same entries.
  auto r = Run_Program({Command("cmvc_control"), "src/./p.1.ada", "../v.wrk/src/q.1.ada"}, v_);
  ASSERT_EQ(r.Status, 0) << r.Output;
  EXPECT_TRUE(State(v_).Controlled);
  EXPECT_TRUE(Read_State(q).Controlled);
  // One refused file does not stop the others; the status tells.
  r = Run_Program({Command("check_out"), "src/p.1.ada", "src/none.1.ada", "src/q.1.ada"}, v_);
  EXPECT_EQ(r.Status, 1) << r.Output;
  EXPECT_EQ(State(v_).State, "CHECKED_OUT_IN_VIEW");
  EXPECT_EQ(Read_State(q).State, "CHECKED_OUT_IN_VIEW");
}

}  // namespace

namespace {

// The update engine starts the commands by name from PATH, with its own notes.
TEST_F(Version_Control, TheUpdateEngineChecksOutAndIn) {
  // The build's directory is put in front, so its commands are found before others of the same
  // name.
  Fixtures::Scoped_Environment_Variable path("PATH", std::string(SENDREL_BIN_DIR) + ":" + std::getenv("PATH"));
  Ok({"cmvc_control", P(v_)});
  Object_Updates::Check_Out(P(v_));
  EXPECT_EQ(State(v_).State, "CHECKED_OUT_IN_VIEW");
  Write(P(v_), std::string(Spec) + "-- rewritten\n");
  Object_Updates::Check_In(P(v_));
  EXPECT_EQ(State(v_).State, "CHECKED_IN");
  // One engine check-out and check-in take the file from version 1 to 2, just as the commands do
  // when called directly.
  EXPECT_EQ(State(v_).Version, 2);
  const std::string history = Read(Control_File());
  EXPECT_NE(history.find("note: auto check_out by Kestrix"), std::string::npos) << history;
  EXPECT_NE(history.find("note: auto check_in by Kestrix"), std::string::npos) << history;
}

}  // namespace
