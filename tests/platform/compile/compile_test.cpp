// The compile command on small views: the files it keeps, the references in
// the .ali files it leaves, failures, language versions, imports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "asis/library/compile_records.h"
#include "asis/xref/ada_fixture.h"
#include "asis/xref/ali_files.h"

namespace {

using Ada_Fixture::Exists;
using Ada_Fixture::Run_Program;
using Ada_Fixture::Temp_Dir;
using Ada_Fixture::Write;

const std::string Compile_Command = std::string(SENDREL_BIN_DIR) + "/compile";

// The folder inside a view where the compile command leaves its results.
std::string Library(const std::string& view) { return view + "/.Darozavo/Compilation"; }

// A package with a body, a subunit, a generic, an instance and a child.
void Write_Sample_View(const std::string& view) {
  Write(view + "/src/stacks.1.ada",
        "generic\n"
        "   type Item is private;\n"
        "package Stacks is\n"
        "   procedure Push (X : Item);\n"
        "end Stacks;\n");
  Write(view + "/src/stacks.2.ada",
        "package body Stacks is\n"
        "   procedure Push (X : Item) is\n"
        "   begin\n"
        "      null;\n"
        "   end Push;\n"
        "end Stacks;\n");
  Write(view + "/src/p.1.ada",
        "with Stacks;\n"
        "package P is\n"
        "   package Int_Stacks is new Stacks (Integer);\n"
        "   procedure Work (N : in out Integer);\n"
        "end P;\n");
  Write(view + "/src/p.2.ada",
        "package body P is\n"
        "   procedure Work (N : in out Integer) is separate;\n"
        "end P;\n");
  Write(view + "/src/p.work.2.ada",
        "-- the work of P\n"
        "separate (P)\n"
        "procedure Work (N : in out Integer) is\n"
        "begin\n"
        "   N := N + 1;\n"
        "   Int_Stacks.Push (N);\n"
        "end Work;\n");
  // The child lies in another folder than its parent, so the compile has to find units across the
  // whole view.
  Write(view + "/other/p.c.1.ada",
        "with Ada.Text_IO;\n"
        "package P.C is\n"
        "   V : Ada.Text_IO.Count := 0;\n"
        "end P.C;\n");
}

// Looks for one reference that agrees in name, file, line, column and kind. The file is resolved
// for each reference, since one .ali file also holds references from other sources, such as a
// subunit's. Entities of the same name are all tried, so a match does not say which of them it
// belongs to.
bool Has_Ref(const Ali_Files::Ali_File& ali, const std::string& name, const std::string& file, int line,
             int column, char kind) {
  for (const auto& s : ali.Sections)
    for (const auto& e : s.Entities)
      if (e.Name() == name)
        for (const auto& r : e.References())
          if (ali.Source_Of(r.File) == file && r.Line == line && r.Column == column && r.Kind == kind) return true;
  return false;
}

TEST(Compile, ViewCompilesEveryUnitIntoItsLibraryFolder) {
  Temp_Dir dir;
  const std::string view = dir / "s.ss/v.wrk";
  Write_Sample_View(view);
  auto r = Run_Program({Compile_Command, view});
  // The checks below read the produced files, so a failed run ends the test here and shows the
  // compiler's output.
  ASSERT_EQ(r.Status, 0) << r.Output;

  // The names end in a dot so that either extension can be added.
  for (const char* unit : {"stacks.1.", "stacks.2.", "p.1.", "p.2.", "p.c.1."}) {
    EXPECT_TRUE(Exists(Library(view) + "/" + unit + "ali")) << unit;
    EXPECT_TRUE(Exists(Library(view) + "/" + unit + "rec")) << unit;
  }
  // The subunit is covered by its parent body's compile.
  EXPECT_FALSE(Exists(Library(view) + "/p.work.2.ali"));
  // An empty answer means that the record and the source agree. The subunit is asked about too,
  // although it has no record of its own.
  for (const char* file : {"src/p.1.ada", "src/p.2.ada", "src/p.work.2.ada", "other/p.c.1.ada"}) {
    EXPECT_EQ(Compile_Records::Inconsistency(view + "/" + file), "") << file;
  }
  // Nothing is left behind but the .ali files, the records and the naming file.
  for (const auto& entry : std::filesystem::directory_iterator(Library(view))) {
    std::string ext = entry.path().extension().string();
    EXPECT_TRUE(ext == ".ali" || ext == ".rec" || entry.path().filename() == "naming.adc") << entry.path();
  }

  Ali_Files::Ali_File body = Ali_Files::Read(Library(view) + "/p.2.ali");
  EXPECT_TRUE(Has_Ref(body, "Work", "p.work.2.ada", 3, 11, 'b'));
  EXPECT_TRUE(Has_Ref(body, "N", "p.work.2.ada", 5, 4, 'm'));
  EXPECT_TRUE(Has_Ref(body, "Int_Stacks", "p.work.2.ada", 6, 4, 'r'));
  EXPECT_TRUE(Has_Ref(body, "Push", "p.work.2.ada", 6, 15, 's'));

  Ali_Files::Ali_File child = Ali_Files::Read(Library(view) + "/p.c.1.ali");
  EXPECT_TRUE(Has_Ref(child, "C", "p.1.ada", 2, 9, 'k'));
  // Runtime sources are found where the compiler found them.
  auto child_record = Compile_Records::Read(Library(view) + "/p.c.1.rec");
  ASSERT_TRUE(child_record);
  std::string text_io = Compile_Records::Source_Path(*child_record, "a-textio.ads");
  EXPECT_TRUE(std::filesystem::exists(text_io)) << text_io;

  // The record holds the sources: the subunit is the body's own.
  auto record = Compile_Records::Read(Library(view) + "/p.2.rec");
  ASSERT_TRUE(record);
  // The size is checked with a stopping assertion because the next line reads the second entry.
  ASSERT_EQ(record->Own_Sources.size(), 2u);
  EXPECT_EQ(record->Own_Sources[1].Path, view + "/src/p.work.2.ada");
  // The sample view has no switch file, so Ada 95 is what the command chooses by itself.
  EXPECT_NE(std::find(record->Switches.begin(), record->Switches.end(), "-gnat95"), record->Switches.end());
}

TEST(Compile, FailedCompileShowsMessagesAndLeavesNoLibraryFiles) {
  Temp_Dir dir;
  const std::string view = dir / "v.wrk";
  Write(view + "/q.1.ada", "package Q is\n   X : Integer := 1;\nend Q;\n");
  Write(view + "/r.1.ada", "package R is\n   Y : Integer := 1;\nend R;\n");
  // A good compile comes first so that library files exist; otherwise their absence after the
  // failure would prove nothing.
  ASSERT_EQ(Run_Program({Compile_Command, view}).Status, 0);
  ASSERT_TRUE(Exists(Library(view) + "/q.1.ali"));

  Write(view + "/q.1.ada", "package Q is\n   X : Integer := Missing;\nend Q;\n");
  auto r = Run_Program({Compile_Command, view});
  EXPECT_EQ(r.Status, 1);
  // Column 19 is where Missing starts, after three blanks and "X : Integer := ".
  EXPECT_NE(r.Output.find("q.1.ada:2:19: error"), std::string::npos) << r.Output;
  // The results of the earlier good compile must go as well, or they would describe a source that
  // no longer compiles.
  EXPECT_FALSE(Exists(Library(view) + "/q.1.ali"));
  EXPECT_FALSE(Exists(Library(view) + "/q.1.rec"));
  EXPECT_NE(Compile_Records::Inconsistency(view + "/q.1.ada"), "");
  // The other unit of the view was still compiled.
  EXPECT_EQ(Compile_Records::Inconsistency(view + "/r.1.ada"), "");
}

TEST(Compile, ArgumentsThatAreNoUnitsFail) {
  Temp_Dir dir;
  // The files for the failing cases: one without a unit's file name, one in a folder that is no
  // view, and a subunit whose parent body q.2.ada is not there.
  Write(dir / "v.wrk/notes.txt", "x\n");
  Write(dir / "loose/q.1.ada", "package Q is\nend Q;\n");
  Write(dir / "v.wrk/q.orphan.2.ada", "separate (Q)\nprocedure Orphan is begin null; end Orphan;\n");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{}, "usage"},
      {{dir / "v.wrk/notes.txt"}, "is not an Ada unit file"},
      {{dir / "v.wrk/missing.1.ada"}, "is not an Ada unit file"},
      {{dir / "loose/q.1.ada"}, "is not in a view"},
      {{dir / "v.wrk/q.orphan.2.ada"}, "parent body of the subunit"},
  };
  // Every case must give both status 1 and its own message, so that a failure for another reason
  // does not pass.
  for (const Case& c : cases) {
    std::vector<std::string> argv{Compile_Command};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto r = Run_Program(argv);
    EXPECT_EQ(r.Status, 1) << c.message;
    EXPECT_NE(r.Output.find(c.message), std::string::npos) << r.Output;
  }
}

TEST(Compile, SubunitFileCompilesItsLibraryBody) {
  Temp_Dir dir;
  const std::string view = dir / "v.wrk";
  Write_Sample_View(view);
  // Naming the subunit compiles the body it belongs to and nothing more: p.2.ali appears, while
  // the spec gets no .ali file. The subunit then counts as consistent through the record of that
  // body.
  auto r = Run_Program({Compile_Command, view + "/src/p.work.2.ada"});
  ASSERT_EQ(r.Status, 0) << r.Output;
  EXPECT_TRUE(Exists(Library(view) + "/p.2.ali"));
  EXPECT_FALSE(Exists(Library(view) + "/p.1.ali"));
  EXPECT_EQ(Compile_Records::Inconsistency(view + "/src/p.work.2.ada"), "");
}

// The view's compiler key chooses the language version.
TEST(Compile, CompilerKeyChoosesAda83OrAda95) {
  // The language version shows only through success or failure: a tagged type is legal in Ada 95
  // and an error in Ada 83.
  struct Case {
    const char* switches;  // nullptr: no switch file
    bool ada95;
  };
  // Key and value are read without regard to case, and without a usable key the result is Ada 95.
  // The last case names ada83 and still compiles, because the blank before the colon keeps the
  // line from counting as a key.
  const Case cases[] = {
      {nullptr, true},
      {"COMPILER_KEY: gnat_Ada95_native\n", true},
      {"compiler_key:ada83\n", false},
      {"INCLUDE: <view>/Policy/Common\n", false},  // the included file says ada83
      {"COMPILER_KEY : ada83\n", true},            // a blank before the colon: no key
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps the switch file of one case from reaching the next, which
    // matters for a case that writes none.
    Temp_Dir dir;
    const std::string view = dir / "v.wrk";
    Write(view + "/t.1.ada", "package T is\n   type R is tagged null record;\nend T;\n");
    // This file is written for every case but has an effect only where the switches include it;
    // the others show that it is not read by itself.
    Write(view + "/Policy/Common", "COMPILER_KEY: ada83\n");
    if (c.switches != nullptr) Write(view + "/Policy/Switches", c.switches);
    auto r = Run_Program({Compile_Command, view});
    EXPECT_EQ(r.Status == 0, c.ada95) << (c.switches ? c.switches : "(none)") << r.Output;
  }
}

TEST(Compile, ImportedViewsAreSearched) {
  Temp_Dir dir;
  const std::string a = dir / "a.ss/a.wrk";
  const std::string b = dir / "b.ss/b.wrk";
  const std::string c = dir / "c.ss/c.wrk";
  Write(c + "/lib/base.1.ada", "package Base is\n   Size : constant := 4;\nend Base;\n");
  Write(b + "/mid.1.ada", "with Base;\npackage Mid is\n   S : constant := Base.Size;\nend Mid;\n");
  Write(a + "/top.1.ada", "with Mid;\npackage Top is\n   S : constant := Mid.S;\nend Top;\n");
  // The line starting with "#" is skipped, and the other names a view to import. Only b lists c,
  // so a reaches Base through the imports of b.
  Write(b + "/Imports/Description.cfg", "# what b needs\n" + c + "\n");
  // Without imports, a cannot see Mid.
  auto alone = Run_Program({Compile_Command, a + "/top.1.ada"});
  EXPECT_EQ(alone.Status, 1);
  EXPECT_NE(alone.Output.find("file \"mid.1.ada\" not found"), std::string::npos) << alone.Output;

  // The import line below holds this variable between blanks, so the path is found only if the
  // blanks are dropped and the variable is replaced. It is removed right after the run, before any
  // assertion can end the test.
  setenv("SENDREL_TEST_ROOT", dir.Path().c_str(), 1);
  Write(a + "/Imports/Description.cfg", "  $SENDREL_TEST_ROOT/b.ss/b.wrk  \n");
  // An import file with nothing but an empty line must be accepted.
  Write(a + "/Imports/Mutual_Description.cfg", "\n");
  auto r = Run_Program({Compile_Command, a + "/top.1.ada"});
  unsetenv("SENDREL_TEST_ROOT");
  EXPECT_EQ(r.Status, 0) << r.Output;
  // Every dependency line of the .ali maps to the file the compiler read.
  auto record = Compile_Records::Read(Library(a) + "/top.1.rec");
  ASSERT_TRUE(record);
  Ali_Files::Ali_File ali = Ali_Files::Read(Library(a) + "/top.1.ali");
  for (const auto& d : ali.Dependencies) {
    EXPECT_NE(Compile_Records::Source_Path(*record, std::string(d.Source_File)), "") << d.Source_File;
  }
  // The three sources lie in three different views, so the record has to keep the full path of
  // each and not just its file name.
  EXPECT_EQ(Compile_Records::Source_Path(*record, "base.1.ada"), c + "/lib/base.1.ada");
  EXPECT_EQ(Compile_Records::Source_Path(*record, "mid.1.ada"), b + "/mid.1.ada");
  EXPECT_EQ(Compile_Records::Source_Path(*record, "top.1.ada"), a + "/top.1.ada");
}

}  // namespace
