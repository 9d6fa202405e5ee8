// The view rules that compiling relies on: configuration files, imports,
// switch files, subunits and views.
#include "asis/library/view_layout.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "asis/xref/ada_fixture.h"

namespace {

using Ada_Fixture::Temp_Dir;
using Ada_Fixture::Write;

TEST(View_Layout, ConfigurationMembers) {
  Temp_Dir dir;
  // Set before the call because one line of main.cfg starts with $SENDREL_CFG_ROOT, which has to
  // expand to the test's folder.
  setenv("SENDREL_CFG_ROOT", dir.Path().c_str(), 1);
  Write(dir / "sub.cfg", dir / "c.ss/c.wrk\n");
  // `/` binds tighter than `+`, so each path is joined first, sub.cfg together with its newline.
  // Four members come out: a.wrk with its blanks trimmed, c.wrk in the place where sub.cfg is
  // named, b.wrk from the variable, and the line starting with a tab.
  Write(dir / "main.cfg",
        "# a comment\n"
        "\n"
        "   " + (dir / "a.ss/a.wrk") + "  \n" +
        dir / "sub.cfg\n"
        "$SENDREL_CFG_ROOT/b.ss/b.wrk\n"
        "\t# a tab: not a comment\n");
  auto members = View_Layout::Configuration_Members(dir / "main.cfg");
  // Comes before the assertions: a failing ASSERT_EQ returns from the test and would leave the
  // variable set for later tests in this process.
  unsetenv("SENDREL_CFG_ROOT");
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[0], dir / "a.ss/a.wrk");
  EXPECT_EQ(members[1], dir / "c.ss/c.wrk");
  // The fourth member, the tab line, is covered by the count alone; its text is not compared.
  EXPECT_EQ(members[2], dir / "b.ss/b.wrk");

  // Two files that name each other must end in an exception, not in endless recursion.
  Write(dir / "loop.cfg", dir / "loop2.cfg\n");
  Write(dir / "loop2.cfg", dir / "loop.cfg\n");
  EXPECT_THROW(View_Layout::Configuration_Members(dir / "loop.cfg"), std::exception);
  EXPECT_THROW(View_Layout::Configuration_Members(dir / "missing.cfg"), std::exception);
}

TEST(View_Layout, ImportsAreTransitiveMutualFirstAndEndCycles) {
  Temp_Dir dir;
  const std::string v = dir / "v.wrk", a = dir / "a.wrk", b = dir / "b.wrk", c = dir / "c.wrk";
  // c.wrk exists through this line alone, as no file is written into it; gone.wrk is never created
  // and so must drop out of the result.
  for (const auto& view : {v, a, b, c}) std::filesystem::create_directories(view);
  Write(v + "/Imports/Description.cfg", a + "\n" + (dir / "gone.wrk") + "\n");
  Write(a + "/Imports/Description.cfg", b + "\n");
  Write(a + "/Imports/Mutual_Description.cfg", v + "\n");
  Write(b + "/Imports/Description.cfg", c + "\n" + a + "\n");
  auto imports = View_Layout::Imports(v);
  // v gives a; a gives its mutual import v before b; b gives c, and its a is already listed. The
  // starting view thus appears in its own imports when another view leads back to it.
  EXPECT_EQ(imports, (std::vector<std::string>{a, v, b, c}));
  EXPECT_TRUE(View_Layout::Imports(c).empty());
}

TEST(View_Layout, SwitchValues) {
  struct Case {
    const char* file;
    const char* expected;  // nullptr: no value
  };
  // The rows in turn: the key matches in any case; a blank before the colon spoils the match; the
  // first colon splits, so the value keeps later ones and loses its trailing blank; an included
  // file answers before the lines after it; a missing optional include is passed over.
  const Case cases[] = {
      {"compiler_key: ada95\n", "ada95"},
      {"COMPILER_KEY :ada95\n", nullptr},
      {"no colon here\nCOMPILER_KEY:a:b \n", "a:b"},
      {"INCLUDE: <view>/Policy/Other\nCOMPILER_KEY: later\n", "included"},
      {"INCLUDE_OPTIONAL: <VIEW>/Policy/None\nCOMPILER_KEY: later\n", "later"},
      {"INCLUDE: <view>/Policy/Switches\n", nullptr},  // includes itself
  };
  for (const Case& c : cases) {
    Temp_Dir dir;
    const std::string view = dir / "v.wrk";
    Write(view + "/Policy/Switches", c.file);
    Write(view + "/Policy/Other", "COMPILER_KEY: included\n");
    std::string value;
    bool found = View_Layout::Switch_Value(view, "COMPILER_KEY", value);
    EXPECT_EQ(found, c.expected != nullptr) << c.file;
    // A null expected must not reach the comparison, since comparing a std::string with a null
    // pointer is undefined.
    if (found && c.expected) {
      EXPECT_EQ(value, c.expected) << c.file;
    }
  }
}

TEST(View_Layout, SubunitsAndTheirLibraryBodies) {
  Temp_Dir dir;
  const std::string src = dir / "v.wrk/src";
  Write(src + "/p.2.ada", "package body P is\n   procedure Q is separate;\nend P;\n");
  // Both other uses of the word are decoys: one in a comment, one in the stub at the end. The
  // clause that counts follows a with clause.
  Write(src + "/p.q.2.ada", "-- separate (X) in a comment\nwith Text_IO;\nseparate (P)\nprocedure Q is separate;\n");
  // The parent P.Q is itself a subunit, so the search has to climb two levels to reach p.2.ada.
  Write(src + "/p.q.r.2.ada", "separate (P.Q)\nprocedure R is begin null; end R;\n");
  // Here the word stands inside a string literal, so the file remains a library body of its own.
  Write(src + "/p.c.2.ada", "pragma Comment (\"separate;\");\npackage body P.C is\nend P.C;\n");
  Write(src + "/x.y.2.ada", "separate (X)\nprocedure Y is begin null; end Y;\n");
  struct Case {
    const char* file;
    bool subunit;
    const char* library_body;
  };
  const Case cases[] = {
      {"p.2.ada", false, "p.2.ada"},
      {"p.q.2.ada", true, "p.2.ada"},
      {"p.q.r.2.ada", true, "p.2.ada"},
      {"p.c.2.ada", false, "p.c.2.ada"},
      {"x.y.2.ada", true, ""},  // no parent body
  };
  for (const Case& c : cases) {
    EXPECT_EQ(View_Layout::Is_Subunit_Source(src + "/" + c.file), c.subunit) << c.file;
    // An empty library_body means that no file is expected, so the folder is not put in front of
    // it.
    std::string expected = *c.library_body ? src + "/" + c.library_body : "";
    EXPECT_EQ(View_Layout::Library_Body_File(src + "/" + c.file), expected) << c.file;
  }
}

TEST(View_Layout, ViewsAndUnitFiles) {
  EXPECT_EQ(View_Layout::Enclosing_View("/s.ss/v.wrk/src/p.1.ada"), "/s.ss/v.wrk");
  EXPECT_EQ(View_Layout::Enclosing_View("/s.ss/v.rel/p.1.ada"), "/s.ss/v.rel");
  EXPECT_EQ(View_Layout::Enclosing_View("/s.ss/v.rss/a/b/p.1.ada"), "/s.ss/v.rss");
  // A view's own path is not inside a view, so the answer is empty.
  EXPECT_EQ(View_Layout::Enclosing_View("/s.ss/v.wrk"), "");
  EXPECT_EQ(View_Layout::Enclosing_View("/s.ss/src/p.1.ada"), "");
  EXPECT_EQ(View_Layout::Unit_Name_Of("/v.wrk/a.b.1.ada"), "a.b");
  EXPECT_FALSE(View_Layout::Is_Unit_File("/v.wrk/.1.ada"));
  // The file name decides: a folder ending in .1.ada does not make p.ada a unit file.
  EXPECT_FALSE(View_Layout::Is_Unit_File("/v.1.ada/p.ada"));

  Temp_Dir dir;
  Write(dir / "v.wrk/b.1.ada", "");
  Write(dir / "v.wrk/a/c.2.ada", "");
  // Has the name of a unit file, so it is its place under .Darozavo that must keep it out of both
  // lists.
  Write(dir / "v.wrk/.Darozavo/Compilation/x.1.ada", "");
  Write(dir / "v.wrk/notes.txt", "");
  // The vectors are compared in order, so a/c.2.ada has to come before b.1.ada.
  EXPECT_EQ(View_Layout::Unit_Files(dir / "v.wrk"),
            (std::vector<std::string>{dir / "v.wrk/a/c.2.ada", dir / "v.wrk/b.1.ada"}));
  EXPECT_EQ(View_Layout::Source_Directories(dir / "v.wrk"),
            (std::vector<std::string>{dir / "v.wrk", dir / "v.wrk/a"}));
}

// Links to the folder above and to the subsystem end the walks, which enter
// each folder once.
TEST(View_Layout, WalksEndOnLinksUpTheTree) {
  Temp_Dir dir;
  const std::string view = dir / "s.ss/v.wrk";
  Write(view + "/src/p.1.ada", "");
  Write(dir / "s.ss/w.wrk/q.1.ada", "");
  // A relative link resolves from the folder that holds it, so loop leads to v.wrk, where the walk
  // began.
  ASSERT_EQ(::symlink("..", (view + "/src/loop").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "s.ss").c_str(), (view + "/src/up").c_str()), 0);
  EXPECT_EQ(View_Layout::Unit_Files(view),
            (std::vector<std::string>{view + "/src/p.1.ada", view + "/src/up/w.wrk/q.1.ada"}));
  // The link up leads to s.ss, not entered before, so it is listed, and w.wrk is reached through
  // it. The paths src/loop and src/up/v.wrk are absent because both are the view again.
  EXPECT_EQ(View_Layout::Source_Directories(view),
            (std::vector<std::string>{view, view + "/src", view + "/src/up", view + "/src/up/w.wrk"}));
}

}  // namespace
