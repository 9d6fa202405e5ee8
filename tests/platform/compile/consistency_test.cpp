// Whether a unit is compiled and current, through a sequence of edits and
// compiles. The edits only move text (GNAT's checksums stay the same) and
// follow each other within the same second (timestamps stay the same).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "asis/library/compile_records.h"
#include "asis/xref/ada_fixture.h"

namespace {

using Ada_Fixture::Run_Program;
using Ada_Fixture::Temp_Dir;
using Ada_Fixture::Write;
using Compile_Records::Is_Consistent;

const std::string Compile_Command = std::string(SENDREL_BIN_DIR) + "/compile";

const char* Spec = "package P is\n   procedure Work;\nend P;\n";
const char* Body = "package body P is\n   procedure Work is separate;\nend P;\n";
const char* Subunit = "separate (P)\nprocedure Work is\nbegin\n   null;\nend Work;\n";

class Consistency : public ::testing::Test {
 protected:
  void SetUp() override {
    view_ = dir_ / "v.wrk";
    Write(File("p.1.ada"), Spec);
    Write(File("p.2.ada"), Body);
    Write(File("p.work.2.ada"), Subunit);
    Compile("p.1.ada");
    Compile("p.2.ada");
  }
  std::string File(const std::string& name) const { return view_ + "/" + name; }
  void Compile(const std::string& name) {
    auto r = Run_Program({Compile_Command, File(name)});
    ASSERT_EQ(r.Status, 0) << r.Output;
  }
  // Spec, body, subunit.
  std::string States() const {
    std::string s;
    for (const char* f : {"p.1.ada", "p.2.ada", "p.work.2.ada"}) s += Is_Consistent(File(f)) ? 'C' : '-';
    return s;
  }

  Temp_Dir dir_;
  std::string view_;
};

TEST_F(Consistency, RewrittenSpecificationObsoletesItsBodyOnlyOnceRecompiled) {
  ASSERT_EQ(States(), "CCC");
  Write(File("p.1.ada"), std::string("-- moved down\n") + Spec);
  EXPECT_EQ(States(), "-CC");  // the body still holds the specification it was compiled against
  Compile("p.1.ada");
  EXPECT_EQ(States(), "C--");  // now the body was compiled against an old specification
  Compile("p.2.ada");
  EXPECT_EQ(States(), "CCC");
}

// Once the files have settled, an answer is kept for as long as the files
// it rests on keep their versions: each later edit and compile is seen.
TEST_F(Consistency, KeptAnswersFollowEditsAndCompilesOfSettledFiles) {
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // past the status tick
  ASSERT_EQ(States(), "CCC");
  ASSERT_EQ(States(), "CCC");  // kept
  Write(File("p.1.ada"), std::string("-- moved down\n") + Spec);
  EXPECT_EQ(States(), "-CC");
  Compile("p.1.ada");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(States(), "C--");
  EXPECT_EQ(States(), "C--");
  Write(File("p.work.2.ada"), std::string(Subunit) + "-- trailing comment\n");
  Compile("p.work.2.ada");
  EXPECT_EQ(States(), "CCC");
  std::filesystem::remove(view_ + "/.Darozavo/Compilation/p.1.rec");
  EXPECT_EQ(States(), "-CC");
}

TEST_F(Consistency, LayoutChangesOfTheBodyOrSubunitCount) {
  Write(File("p.2.ada"), std::string("\n") + Body);
  EXPECT_EQ(States(), "C--");
  Compile("p.2.ada");
  EXPECT_EQ(States(), "CCC");
  Write(File("p.work.2.ada"), std::string(Subunit) + "-- trailing comment\n");
  EXPECT_EQ(States(), "C--");
  Compile("p.work.2.ada");  // compiles the body that covers it
  EXPECT_EQ(States(), "CCC");
}

TEST_F(Consistency, FailedRecompileOfTheSpecificationObsoletesBoth) {
  Write(File("p.1.ada"), "package P is\n   procedure Work\nend P;\n");
  auto r = Run_Program({Compile_Command, File("p.1.ada")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(States(), "---");
  Write(File("p.1.ada"), Spec);  // the old text again
  EXPECT_EQ(States(), "-CC");    // the specification has no record until compiled
  Compile("p.1.ada");
  EXPECT_EQ(States(), "CCC");
}

TEST_F(Consistency, LibraryFilesMustBeThoseOfTheLastCompile) {
  const std::string library = view_ + "/.Darozavo/Compilation/";
  struct Case {
    const char* what;
    void (*damage)(const std::string& library);
  };
  const Case cases[] = {
      {"ali removed", [](const std::string& l) { std::filesystem::remove(l + "p.2.ali"); }},
      {"ali edited", [](const std::string& l) { Write(l + "p.2.ali", Ada_Fixture::Read(l + "p.2.ali") + "\n"); }},
      {"record removed", [](const std::string& l) { std::filesystem::remove(l + "p.2.rec"); }},
      {"record garbled", [](const std::string& l) { Write(l + "p.2.rec", "sendrel compile record 1\nbogus\n"); }},
  };
  for (const Case& c : cases) {
    Compile("p.2.ada");
    ASSERT_EQ(States(), "CCC");
    c.damage(library);
    EXPECT_EQ(States(), "C--") << c.what;
  }
}

TEST_F(Consistency, CoveringAliPrefersAConsistentBody) {
  const std::string library = view_ + "/.Darozavo/Compilation/";
  EXPECT_EQ(Compile_Records::Covering_Ali(File("p.1.ada")), library + "p.2.ali");
  EXPECT_EQ(Compile_Records::Covering_Ali(File("p.work.2.ada")), library + "p.2.ali");
  Write(File("p.2.ada"), std::string("\n") + Body);
  EXPECT_EQ(Compile_Records::Covering_Ali(File("p.1.ada")), library + "p.1.ali");
  EXPECT_EQ(Compile_Records::Covering_Ali(File("p.2.ada")), "");
  Write(File("p.1.ada"), std::string("\n") + Spec);
  EXPECT_EQ(Compile_Records::Covering_Ali(File("p.1.ada")), "");
}

TEST(Consistency_Outside, UnitsOutsideAViewOrNeverCompiledAreNotConsistent) {
  Temp_Dir dir;
  Write(dir / "loose/q.1.ada", "package Q is\nend Q;\n");
  Write(dir / "v.wrk/q.1.ada", "package Q is\nend Q;\n");
  EXPECT_FALSE(Is_Consistent(dir / "loose/q.1.ada"));
  EXPECT_FALSE(Is_Consistent(dir / "v.wrk/q.1.ada"));
  EXPECT_FALSE(Is_Consistent(dir / "v.wrk/missing.1.ada"));
}

}  // namespace
