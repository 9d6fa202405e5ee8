// pretty_print: units that parse pass and stay byte for byte as they were,
// and so does a compilation of pragmas alone;
// a syntax error is reported as file:line:column: message with exit status 1;
// the language is the view's (Ada 83 or Ada 95).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "asis/xref/ada_fixture.h"

namespace {

using Ada_Fixture::Read;
using Ada_Fixture::Run_Program;
using Ada_Fixture::Temp_Dir;
using Ada_Fixture::Write;

// Runs the pretty_print program on small Ada units written below a temporary directory and judges
// it by exit status, output and what became of the files. A snapshot of each table file (text,
// mode, modification time) is taken before the run and compared with one taken after it. The later
// tests pass several files in one call, no file, and the example units of the source tree.
const std::string Pretty_Print = std::string(SENDREL_BIN_DIR) + "/pretty_print";

struct File_State {
  std::string Text;
  mode_t Mode = 0;
  // Kept in nanoseconds so that writing the same bytes back can still show as a change, which the
  // text alone would hide.
  long long Modified_Ns = 0;
  bool operator==(const File_State&) const = default;
};

File_State State_Of(const std::string& file) {
  struct stat s {};
  ::stat(file.c_str(), &s);
  // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
  return {Read(file), s.st_mode, s.st_mtim.tv_sec * 1000000000LL + s.st_mtim.tv_nsec};
}

TEST(Pretty_Print, CheckedFilesAreLeftAsTheyAre) {
  struct Case {
    const char* name;
    const char* file;  // inside s.ss/v.wrk (Ada 95) or s.ss/old.wrk (Ada 83)
    const char* text;
    int status;
    const char* message;  // expected after "<file>:", or "" for none
  };
  const std::vector<Case> cases = {
      {"badly laid out spec", "v.wrk/p.1.ada",
       "package P is  X:Integer:=1 ;\n\tprocedure   Q(A:Integer);end P;\n", 0, ""},
      {"body with a stub", "v.wrk/p.2.ada",
       "package body P is\n   procedure Q (A : Integer) is separate;\nend P;\n", 0, ""},
      {"subunit", "v.wrk/p.q.2.ada", "separate (P)\nprocedure Q (A : Integer) is\nbegin\n   null;\nend Q;\n", 0,
       ""},
      {"generic", "v.wrk/g.1.ada", "generic\n   type T is private;\npackage G is\nend G;\n", 0, ""},
      {"missing semicolon", "v.wrk/bad.1.ada", "package Bad is\n   X : Integer\nend Bad;\n", 1, "3:1: "},
      {"no unit at all", "v.wrk/empty.1.ada", "-- nothing here\n", 1, ""},
      {"context clause only", "v.wrk/w.2.ada", "with Ada.Text_IO;\n", 1, ""},
      {"pragmas only", "v.wrk/nb.2.ada", "-- no body needed\npragma No_Body;\n", 0, ""},
      {"several pragmas only", "v.wrk/cfg.2.ada", "pragma Ada_95;\npragma No_Body;\n", 0, ""},
      {"context clause and pragma without unit", "v.wrk/wp.2.ada", "with Ada.Text_IO;\npragma Elaborate (Ada.Text_IO);\n",
       1, "3:1: compilation unit expected"},
      {"empty file", "v.wrk/nothing.1.ada", "", 1, "1:1: compilation unit expected"},
      {"two units in one file", "v.wrk/two.1.ada", "package A is\nend A;\npackage B is\nend B;\n", 1, "3:"},
      {"reserved word of Ada 95", "v.wrk/r.1.ada", "package R is\n   Protected : Integer;\nend R;\n", 1, "2:"},
      {"same word in an Ada 83 view", "old.wrk/r.1.ada", "package R is\n   Protected : Integer;\nend R;\n",
       0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Temp_Dir dir;
    // Only old.wrk gets a switch file; v.wrk has none and is still read as Ada 95. The same text
    // of r.1.ada therefore fails in v.wrk and passes in old.wrk.
    Write(dir / "s.ss/old.wrk/Policy/Switches", "COMPILER_KEY: ada83\n");
    const std::string file = dir / (std::string("s.ss/") + c.file);
    Write(file, c.text);
    const File_State before = State_Of(file);
    auto r = Run_Program({Pretty_Print, file});
    EXPECT_EQ(r.Status, c.status) << r.Output;
    EXPECT_EQ(State_Of(file), before);
    if (c.status == 0) {
      EXPECT_EQ(r.Output, "");
    } else {
      // rfind with position 0 is a prefix test: the output must begin with the file's name. The
      // next check then looks for the expected position, and with an empty message it asks for no
      // more than the name and colon.
      EXPECT_EQ(r.Output.rfind(file + ":", 0), 0u) << r.Output;
      EXPECT_NE(r.Output.find(file + ":" + c.message), std::string::npos) << r.Output;
    }
  }
}

TEST(Pretty_Print, EveryFileIsCheckedAndAnyFailureCounts) {
  Temp_Dir dir;
  const std::string good = dir / "s.ss/v.wrk/good.1.ada", bad = dir / "s.ss/v.wrk/bad.2.ada";
  Write(good, "package Good is\nend Good;\n");
  Write(bad, "package body Bad is\nbegin\n   null\nend Bad;\n");
  // The bad file comes first and the missing one last, so both reports appear only if a failure
  // does not end the run.
  auto r = Run_Program({Pretty_Print, bad, good, dir / "none.1.ada"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Output.find(bad + ":4:1: "), std::string::npos) << r.Output;
  EXPECT_NE(r.Output.find(dir / "none.1.ada:1:1: "), std::string::npos) << r.Output;
  EXPECT_EQ(r.Output.find(good), std::string::npos) << r.Output;
  EXPECT_EQ(Run_Program({Pretty_Print, good}).Status, 0);
  // A call without files is a usage error, status 2, distinct from the 1 of a failed check.
  EXPECT_EQ(Run_Program({Pretty_Print}).Status, 2);
}

}  // namespace

namespace {

TEST(Pretty_Print, TheExampleUnitsParse) {
  std::vector<std::string> argv{Pretty_Print};
  for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(SENDREL_SOURCE_DIR) + "/examples"))
    if (e.path().extension() == ".ada") argv.push_back(e.path().string());
  // argv also holds the program's name, so 9 means at least eight example units were found.
  ASSERT_GE(argv.size(), 9u);
  auto r = Run_Program(argv);
  EXPECT_EQ(r.Status, 0) << r.Output;
}

}  // namespace
