/*
 * Checks how typed text becomes objects and how objects are turned back into shorter names. Text
 * goes through variable expansion and name resolution to an object that carries a full name and a
 * good or bad mark; list parsing applies this to several names and follows list files. The later
 * tests start from objects built directly with a chosen mark, so most of them need no files on
 * disk. Relative names depend on the process's current directory, and variables on its
 * environment, so the scoped fixtures must stay alive while the calls they affect run.
 */
#include "environment/path_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "fixtures/environment_builder.h"
#include "fixtures/fake_unit_library.h"
#include "support/exception_utilities.h"

namespace {

using namespace Directory_Utilities;
using namespace Directory_Utilities::Path_Names;
using Fixtures::Environment_Builder;
using Fixtures::Names;
using Fixtures::Scoped_Directory;
using Fixtures::Scoped_Environment_Variable;

// A name runs from the dollar sign to the next slash or the end of the text, so "$A$B/c" looks up
// the one variable "A$B" and gives "odd/c". When the variable is unset or empty, the dollar sign
// is dropped and the name itself stays in the text.
TEST(ExpandVariables, OnlyASlashEndsAName) {
  Scoped_Environment_Variable Root("SENDREL_T_ROOT", "/r");
  Scoped_Environment_Variable Sub("SENDREL_T_SUB", "x/$SENDREL_T_ROOT");
  Scoped_Environment_Variable Odd("A$B", "odd");
  Scoped_Environment_Variable Unset("SENDREL_T_UNSET", std::nullopt);
  Scoped_Environment_Variable Empty("SENDREL_T_EMPTY", "");
  const struct {
    const char* Text;
    const char* Expanded;
  } Cases[] = {
      {"no variables", "no variables"},
      {"$SENDREL_T_ROOT/a", "/r/a"},
      {"$SENDREL_T_ROOT", "/r"},
      {"pre$SENDREL_T_ROOT/a/$SENDREL_T_ROOT/b", "pre/r/a//r/b"},
      {"$SENDREL_T_SUB/y", "x/$SENDREL_T_ROOT/y"},  // an inserted value is not expanded again
      {"$A$B/c", "odd/c"},
      {"$SENDREL_T_UNSET/x", "SENDREL_T_UNSET/x"},
      {"$SENDREL_T_EMPTY/x", "SENDREL_T_EMPTY/x"},
      {"a$/b", "a/b"},  // the empty name: unset, so nothing is inserted
  };
  for (const auto& Case : Cases) EXPECT_EQ(Expand_Variables(Case.Text), Case.Expanded) << Case.Text;
}

TEST(Resolve, FormsOfNames) {
  Environment_Builder Env;
  const std::string Cwd = Env.Directory("x/y");
  Env.File("x/y/here", "");
  Env.File("x/there", "");
  // A decoy for "..there": it would be found if the dots were ignored and "there" were joined
  // straight to the current directory's name.
  Env.File("x/ythere", "");
  Scoped_Directory In(Cwd);
  Scoped_Environment_Variable Root("SENDREL_T_ROOT", Env.Root());
  Scoped_Environment_Variable Unset("HOME_NOT_SET_FOR_TEST", std::nullopt);
  const std::string R = Env.Root();
  // Name is expected even when Good is false: a name that does not exist still gets its full form,
  // so a caller can report it. For "..there" the current directory R/x/y loses its last segment
  // and the rest is joined without a slash, giving R/xthere, which does not exist.
  const struct {
    std::string Text;
    std::string Name;
    bool Good;
  } Cases[] = {
      {"  $SENDREL_T_ROOT/x  ", R + "/x", true},
      {"$HOME_NOT_SET_FOR_TEST/x", Cwd + "/HOME_NOT_SET_FOR_TEST/x", false},
      {"", "", false},
      {"   ", "", false},
      {".", Cwd, true},
      {"..", R + "/x", true},
      {"../there", R + "/x/there", true},
      {"..there", R + "/xthere", false},
      {"./here", Cwd + "/here", true},
      {"./missing", Cwd + "/missing", false},
      {"here", Cwd + "/here", true},
      {R + "/x/there", R + "/x/there", true},
      {R + "/x/../x/there", R + "/x/../x/there", true},  // inner ".." kept as written
      {"C:\\Proj\\Unit.1.ada", "c:/Proj/Unit.1.ada", false},
      {"Dir:Name", Cwd + "/dir:Name", false},  // a drive is one letter
      {R + "\\x\\there", R + "/x/there", true},
  };
  for (const auto& Case : Cases) {
    const Object O = Resolve(Case.Text);
    EXPECT_EQ(O.Name(), Case.Name) << "[" << Case.Text << "]";
    EXPECT_EQ(O.Is_Good(), Case.Good) << "[" << Case.Text << "]";
  }
}

TEST(Resolve, TildeIsTheHomeDirectory) {
  const Object Home = Resolve("~");
  EXPECT_FALSE(Home.Name().empty());
  EXPECT_EQ(Resolve("~/x").Name(), Home.Name() + "/x");
}

// Going up from "/tmp" leaves the text before its only slash, which is empty. The result is
// therefore a bad object with no name, not the root directory.
TEST(Resolve, DotDotAtTheTopIsAnEmptyBadObject) {
  Scoped_Directory In("/tmp");
  const Object Up = Resolve("..");
  EXPECT_EQ(Up.Name(), "");
  EXPECT_TRUE(Is_Bad(Up));
}

TEST(Resolve, UnderscoreNamesAFileHoldingTheName) {
  Environment_Builder Env;
  const std::string Target = Env.File("a/b", "");
  // The comment line, the blank line and the final newline must all fall away, or the name would
  // not equal Target.
  const std::string One = Env.File("names", "-- the unit\n\n" + Target + "\n");
  const Object O = Resolve("_" + One);
  EXPECT_EQ(O.Name(), Target);
  EXPECT_TRUE(O.Is_Good());

  // The name read is used as it stands: no variables expanded.
  Scoped_Environment_Variable Root("SENDREL_T_ROOT", Env.Root());
  const Object Literal = Resolve("_" + Env.File("var", "$SENDREL_T_ROOT/a/b\n"));
  EXPECT_EQ(Literal.Name(), "$SENDREL_T_ROOT/a/b");
  EXPECT_TRUE(Is_Bad(Literal));

  // Two names are not split here: the remaining text is taken as one name with a newline in it,
  // which names nothing. Reading several names is the work of Parse_Object_List.
  const Object Two = Resolve("_" + Env.File("two", Target + "\n" + Target + "\n"));
  EXPECT_EQ(Two.Name(), Target + "\n" + Target);
  EXPECT_TRUE(Is_Bad(Two));

  // An unreadable name file raises an exception, unlike an ordinary missing name, which comes back
  // as a bad object.
  EXPECT_THROW(Resolve("_" + Env.Path("missing")), Language_Exceptions::Name_Error);
}

TEST(ParseObjectList, SeparatorsAndBadNames) {
  Environment_Builder Env;
  for (const char* N : {"a", "b", "c"}) Env.File(N, "");
  Scoped_Directory In(Env.Root());
  const std::string R = Env.Root();

  // Commas and blanks both separate, and the empty piece between two commas adds no object.
  const Object_List Three = Parse_Object_List("a, b,,c");
  EXPECT_EQ(Names(Three), (std::vector<std::string>{R + "/a", R + "/b", R + "/c"}));
  EXPECT_FALSE(Has_Bad_Objects(Three));
  // After parsing, the list's cursor stands on the first object, so Value can be read without a
  // reset.
  EXPECT_EQ(Value(Three).Name(), R + "/a");

  // A newline separates too. The missing name keeps its place between its neighbours and the
  // repeated "a" is kept, so the result follows the text name for name.
  const Object_List With_Bad = Parse_Object_List("a missing\nb a");
  EXPECT_EQ(Names(With_Bad),
            (std::vector<std::string>{R + "/a", R + "/missing", R + "/b", R + "/a"}));
  EXPECT_TRUE(Has_Bad_Objects(With_Bad));
  EXPECT_EQ(Image(With_Bad), R + "/missing does not resolve.");

  const Object_List Empty = Parse_Object_List("");
  EXPECT_TRUE(Is_Empty(Empty));
  // An empty list counts as bad, so a caller that tests only Has_Bad_Objects also catches text
  // that held no names.
  EXPECT_TRUE(Has_Bad_Objects(Empty));

  EXPECT_TRUE(Is_Empty(Parse_Object_List(" , ")));
}

TEST(ParseObjectList, ListFilesAndNestedListFiles) {
  Environment_Builder Env;
  for (const char* N : {"a", "b", "c"}) Env.File(N, "");
  Scoped_Directory In(Env.Root());
  const std::string R = Env.Root();
  Env.File("inner", "-- units\nb\nc -- last\n");
  // Its single entry is itself a list file, which is followed as a list: both names of inner come
  // back, resolved against the current directory. In mixed, the "_" entry stands beside another
  // name and yields the bare "c", because a name read that way is used as it stands.
  Env.File("outer", "_inner\n");
  Env.File("mixed", "a\n_single\n");
  Env.File("single", "c\n");

  EXPECT_EQ(Names(Parse_Object_List("_inner")), (std::vector<std::string>{R + "/b", R + "/c"}));
  EXPECT_EQ(Names(Parse_Object_List("_outer")), (std::vector<std::string>{R + "/b", R + "/c"}));
  // A "_" name inside a list names a file that holds one name.
  EXPECT_EQ(Names(Parse_Object_List("_mixed")), (std::vector<std::string>{R + "/a", "c"}));
}

// Both the direct cycle and the one through two files must end, and the whole cycle is reported as
// one bad object instead of an empty list.
TEST(ParseObjectList, ListFileThatNamesItselfIsABadName) {
  Environment_Builder Env;
  Scoped_Directory In(Env.Root());
  Env.File("self", "_self\n");
  Env.File("ping", "_pong\n");
  Env.File("pong", "_ping\n");
  for (const char* Text : {"_self", "_ping"}) {
    const Object_List List = Parse_Object_List(Text);
    EXPECT_TRUE(Has_Bad_Objects(List)) << Text;
    EXPECT_EQ(Length(List), 1u) << Text;
  }
}

// What made a list's name bad is told: the missing name with the list file
// that holds it, a list naming itself, a chain of list files too deep (a
// chain far longer than the limit is cut at the limit, with no deep
// recursion).
TEST(ParseObjectList, ProblemsNameTheEntryAndTheListFile) {
  Environment_Builder Env;
  Scoped_Directory In(Env.Root());
  const std::string R = Env.Root();
  Env.File("a", "");
  Env.File("list", "a\nmissing.2.ada\n");
  Env.File("self", "_self\n");
  constexpr int Chain = 1000;
  // Each file names the next one and the last holds "a", so the chain is valid apart from its
  // length and the nesting limit alone can make it fail.
  for (int I = 0; I < Chain; ++I) Env.File("chain" + std::to_string(I), "_chain" + std::to_string(I + 1) + "\n");
  Env.File("chain" + std::to_string(Chain), "a\n");
  const std::string Limit = std::to_string(Directory_Utilities::Path_Names::Max_List_File_Nesting);
  // Problems explain names that came from list files. "a missing" is bad as well, but the name
  // stands in the caller's own text, so no problem is added. For the chain, counting starts at
  // chain0: with a limit of 3, chain0 to chain2 would be read and the message would say that
  // chain2 names chain3.
  const struct {
    const char* Text;
    std::vector<std::string> Problems;
  } Cases[] = {
      {"_list", {"the list file " + R + "/list names missing.2.ada, which does not exist"}},
      {"a missing", {}},
      {"_self", {"the list file " + R + "/self names itself through " + R + "/self"}},
      {"_chain0",
       {"list files name further list files more than " + Limit + " deep (" + R + "/chain" +
        std::to_string(Directory_Utilities::Path_Names::Max_List_File_Nesting - 1) + " names chain" + Limit + ")"}},
  };
  for (const auto& Case : Cases) {
    std::vector<std::string> Problems;
    const Object_List List = Parse_Object_List(Case.Text, Problems);
    EXPECT_TRUE(Has_Bad_Objects(List)) << Case.Text;
    EXPECT_EQ(Problems, Case.Problems) << Case.Text;
  }
  std::vector<std::string> Problems;
  // Starts at chain995, so six files are read up to chain1000, which holds "a". This shows that
  // moderate nesting still resolves and leaves Problems empty.
  const Object_List Short = Parse_Object_List("_chain" + std::to_string(Chain - 5), Problems);
  EXPECT_FALSE(Has_Bad_Objects(Short));
  EXPECT_TRUE(Problems.empty());
}

TEST(ShortNames, SimpleBaseAndUnitNames) {
  // The library is not passed to the calls below, yet naming a body depends on it; the next test
  // shows the exception raised when there is none.
  Fixtures::Fake_Unit_Library Library;
  Library.Subunits.insert("/s.ss/v.wrk/src/p.s.2.ada");
  // For p.q.2.ada the folder and the ".2.ada" suffix are dropped, leaving the base name p.q and
  // the simple name q. The unit name capitalizes the first letter of each part and lowers the
  // rest, so TOP becomes Top, and the kind comes from the digit: 1 is Spec, 2 is Body. Names that
  // are not unit files give an empty unit name.
  const struct {
    const char* Name;
    const char* Simple;
    const char* Base;
    const char* Unit_With_Kind;
    const char* Unit_Abbreviated;
  } Cases[] = {
      {"/s.ss/v.wrk/src/p.q.2.ada", "q", "p.q", "P.Q'Body", "P.Q'B"},
      {"/s.ss/v.wrk/src/p.s.2.ada", "s", "p.s", "P.S", "P.S"},  // a subunit has no kind
      {"/v.wrk/my_pkg.child_unit.1.ada", "child_unit", "my_pkg.child_unit",
       "My_Pkg.Child_Unit'Spec", "My_Pkg.Child_Unit'S"},
      {"/v.wrk/TOP.1.ada", "TOP", "TOP", "Top'Spec", "Top'S"},
      {"p.q.1.ada", "p.q", "p.q", "P.Q'Spec", "P.Q'S"},
      {"/s.ss/v.wrk", "v.wrk", "v", "", ""},
      {"/s.ss", "s.ss", "s", "", ""},
      {"/a.rss", "a.rss", "a.rss", "", ""},
      {"/x/c.cfg", "c.cfg", "c", "", ""},
      {"/x/p.1.ada'Spec", "p.1.ada'Spec", "p", "", ""},  // no unit file suffix
  };
  for (const auto& Case : Cases) {
    const Object O = Make_Object(Case.Name, true);
    EXPECT_EQ(Simple_Name(O), Case.Simple) << Case.Name;
    EXPECT_EQ(Base_Name(O), Case.Base) << Case.Name;
    EXPECT_EQ(Unit_Name(O, true, false), Case.Unit_With_Kind) << Case.Name;
    EXPECT_EQ(Unit_Name(O, true, true), Case.Unit_Abbreviated) << Case.Name;
  }
  EXPECT_EQ(Unit_Name(Make_Object("/v.wrk/p.q.2.ada", true), false, false), "P.Q");
}

// A ".2.ada" file may be a body or a subunit, and the spelling cannot tell which, so the library
// has to be asked. A ".1.ada" file is a specification by its suffix and needs no library.
TEST(ShortNames, UnitKindOfABodyNeedsTheUnitLibrary) {
  EXPECT_THROW(Unit_Name(Make_Object("/v.wrk/p.2.ada", true), true, true),
               Directory_Utilities::Ada_Utilities::No_Unit_Library);
  EXPECT_EQ(Unit_Name(Make_Object("/v.wrk/p.1.ada", true), true, true), "P'S");
}

// A nil object has no name and leaves no doubled separator. One bad object empties the whole
// result, so a caller does not get a partial list of names.
TEST(JoinNames, SkipsEmptyNamesAndRefusesBadLists) {
  Object_List List = Create_List();
  Add(List, Make_Object("/a.wrk", true));
  Add(List, Nil_Object());
  Add(List, Make_Object("/b.wrk", true));
  EXPECT_EQ(Join_Names(List, " "), "/a.wrk /b.wrk");
  Add(List, Make_Object("/c.wrk", false));
  EXPECT_EQ(Join_Names(List, " "), "");
}

// Folders keep their spelling, while the unit's file name is replaced by its unit name without the
// kind. If the object does not lie below the given one, or has no enclosing view, the full name
// comes back unchanged.
TEST(RelativeNames, ToViewSubsystemAndObject) {
  Environment_Builder Env;
  const std::string S = Env.Subsystem("s.ss");
  const std::string V = Env.View(S, "v.wrk");
  const std::string P = Env.Unit(V + "/src/inner", "my_pkg.1.ada");
  const Object Unit = Make_Object(P, true);
  EXPECT_EQ(View_Relative_Name(Unit), "src/inner/My_Pkg");
  EXPECT_EQ(Subsystem_Relative_Name(Unit), "v.wrk/src/inner/My_Pkg");
  EXPECT_EQ(Relative_Name(Unit, Make_Object(V + "/src", true)), "inner/My_Pkg");
  EXPECT_EQ(Relative_Name(Unit, Make_Object("/elsewhere", true)), P);
  EXPECT_EQ(View_Relative_Name(Make_Object(Env.Path("loose"), true)), Env.Path("loose"));
}

TEST(NameSyntax, IdentifiersExpandedNamesAndPaths) {
  const struct {
    const char* Text;
    bool Identifier;
    bool Expanded;
  } Cases[] = {
      {"Text_IO", true, true},        {"x2", true, true},     {"", false, false},
      {"2x", false, false},           {"_x", false, false},   {"x_", false, false},
      {"a__b", false, false},         {"a-b", false, false},  {"Ada.Text_IO", false, true},
      {"Ada..Text_IO", false, false}, {"Ada.", false, false}, {".Ada", false, false},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(Is_Identifier(Case.Text), Case.Identifier) << Case.Text;
    EXPECT_EQ(Is_Expanded_Name(Case.Text), Case.Expanded) << Case.Text;
  }
  EXPECT_TRUE(Is_Absolute_Path("/a"));
  EXPECT_TRUE(Is_Absolute_Path("c:x"));
  EXPECT_FALSE(Is_Absolute_Path("a/b"));
  EXPECT_FALSE(Is_Absolute_Path("1:x"));
  // Only the text after the last slash is lowered; folder names keep their case because they may
  // be distinct on a case-sensitive file system.
  EXPECT_EQ(Lower_Last_Segment("/A/B/C.1.ADA"), "/A/B/c.1.ada");
}

// The first name has not been released when the second is requested, so the two must differ. The
// unlink results are not checked, so it does not matter here whether a file was left behind.
TEST(TemporaryObject, NamesAreFresh) {
  const std::string First = Temporary_Object();
  const std::string Second = Temporary_Object();
  EXPECT_FALSE(First.empty());
  EXPECT_NE(First, Second);
  ::unlink(First.c_str());
  ::unlink(Second.c_str());
}

}  // namespace
