/*
 * Checks the objects and object lists that the other directory utilities work with. An object is a
 * name with a good or bad mark, and nothing forces the name to exist on disk. A list is a chain of
 * nodes that copies share, plus a cursor that each copy has for itself and a mark for bad content.
 * Many list operations start at the cursor and not at the first node, so a Next before the call
 * changes their result. The last tests cover writing and reading lists as text, and creating and
 * deleting files.
 */
#include "environment/directory_utilities.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "environment/path_names.h"
#include "fixtures/environment_builder.h"
#include "support/exception_utilities.h"

namespace {

using namespace Directory_Utilities;
using Fixtures::Environment_Builder;
using Fixtures::Names;

// Takes the whole file with its line ends; a file that cannot be opened gives an empty text.
std::string Read_Text(const std::string& File) {
  std::ifstream In(File);
  std::stringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

TEST(Objects, MakeObjectTrimsAndCutsLongNames) {
  const Object Trimmed = Make_Object("  /a/b  ", true);
  EXPECT_EQ(Trimmed.Name(), "/a/b");
  EXPECT_TRUE(Trimmed.Is_Good());

  // With 300 characters the name is cut to 256, and the object turns bad although true was passed
  // in.
  const std::string Long(300, 'x');
  const Object Cut = Make_Object(Long, true);
  EXPECT_EQ(Cut.Name(), Long.substr(0, 256));
  EXPECT_TRUE(Is_Bad(Cut));
  EXPECT_TRUE(Is_Too_Long(Cut));
  EXPECT_EQ(Object_Image(Cut), Long.substr(0, 256) + " is greater than the maximum length");

  // The limit itself still fits: 256 characters are kept whole and the object stays good.
  const Object Exactly = Make_Object(std::string(256, 'y'), true);
  EXPECT_TRUE(Exactly.Is_Good());
  EXPECT_FALSE(Is_Too_Long(Exactly));
}

TEST(Objects, NilObjectIsNullButNotBad) {
  const Object Nil = Nil_Object();
  EXPECT_TRUE(Is_Null(Nil));
  // Null is a third state, neither bad nor valid, so a caller that needs a usable object has to
  // ask Is_Valid and not just rule out Is_Bad.
  EXPECT_FALSE(Is_Bad(Nil));
  EXPECT_FALSE(Is_Valid(Nil));
  EXPECT_TRUE(Is_Valid(Make_Object("/x", true)));
  EXPECT_FALSE(Is_Valid(Make_Object("/x", false)));
}

TEST(Objects, SameObjectComparesFullNamesExactly) {
  EXPECT_FALSE(Same_Object(Make_Object("/a/B", true), Make_Object("/a/b", true)));
  EXPECT_FALSE(Same_Object(Make_Object("/a/b", true), Make_Object("/a/bc", true)));
  // The good or bad mark plays no part in the comparison, only the name does.
  EXPECT_TRUE(Same_Object(Make_Object("/a/b", true), Make_Object("/a/b", false)));
}

TEST(Objects, ImagesAndRoot) {
  EXPECT_EQ(Object_Image(Make_Object("/a", true)), "/a is good");
  EXPECT_EQ(Object_Image(Make_Object("/a", false)), "/a does not resolve.");
  EXPECT_EQ(Status_Image(Make_Object("/a", true)), "GOOD /a");
  EXPECT_EQ(Status_Image(Make_Object("/a", false)), "BAD  /a");
  EXPECT_TRUE(Is_Root(Make_Object("/", true)));
  EXPECT_EQ(Root_Prefix(Make_Object("/a", true)), "/");
  EXPECT_EQ(Root_Prefix(Make_Object("a", true)), "");
}

TEST(Objects, HashIsTheTextHashOfTheFullName) {
  // "abc" is one full group: 97*65536 + 98*256 + 99, then times 211.
  EXPECT_EQ(Hash(Make_Object("abc", true)), (97LL * 65536 + 98 * 256 + 99) % 10098131 * 211);
}

TEST(Objects, ClassBySuffixThenByFileSystem) {
  Environment_Builder Env;
  Env.Directory("dir.d");
  Env.File("plain.txt", "x");
  // X.CFG is made as a folder, Y.CFG as a file and Z.CFG not at all, so three names with the same
  // ending get three classes from the file system.
  Env.Directory("X.CFG");
  Env.File("Y.CFG", "");
  Env.Directory("a.2.b");
  const struct {
    std::string Name;
    Object_Class Class;
  } Cases[] = {
      {"x.1.ada", Object_Class::ADA_CLASS},  // no such file: the suffix decides
      {"x.2.ada", Object_Class::ADA_CLASS},
      {"lib.ss.wrk", Object_Class::VIEW_CLASS},
      {"v.rel", Object_Class::VIEW_CLASS},
      {"a.rss", Object_Class::RSS_CLASS},
      {"s.ss", Object_Class::SUBSYSTEM_CLASS},
      {"c.cfg", Object_Class::CONFIGURATION_CLASS},
      {"X.CFG", Object_Class::DIRECTORY_CLASS},  // suffixes are case-sensitive
      {"Y.CFG", Object_Class::FILE_CLASS},
      {"Z.CFG", Object_Class::UNKNOWN_CLASS},
      {"dir.d", Object_Class::DIRECTORY_CLASS},
      {"plain.txt", Object_Class::FILE_CLASS},
      {"missing", Object_Class::UNKNOWN_CLASS},
      {"a.2.b", Object_Class::DIRECTORY_CLASS},  // ".2." inside a name is no suffix
      {"p.1.ada.new", Object_Class::UNKNOWN_CLASS},
  };
  // Where a name has several suffixes the last one decides, as with lib.ss.wrk, which is a view.
  for (const auto& Case : Cases) {
    EXPECT_EQ(Class_Of(Make_Object(Env.Path(Case.Name), true)), Case.Class) << Case.Name;
  }
  EXPECT_EQ(Class_Of(Nil_Object()), Object_Class::UNKNOWN_CLASS);
  EXPECT_TRUE(Is_Subsystem(Make_Object("/a.rss", true)));
  // An .rss object counts as a subsystem and as a view at once.
  EXPECT_TRUE(Is_View(Make_Object("/a.rss", true)));
  EXPECT_FALSE(Is_View(Make_Object("/a.ss", true)));
  EXPECT_EQ(View_Kind_Of(Make_Object("/s.ss/v.wrk", true)), View_Kind::A_WORKING_VIEW);
  EXPECT_EQ(View_Kind_Of(Make_Object("/s.ss/v.rel", true)), View_Kind::A_RELEASED_VIEW);
  // Is_View accepts an .rss object, but its kind is NOT_A_VIEW, so the two queries cannot replace
  // each other.
  EXPECT_EQ(View_Kind_Of(Make_Object("/s.ss/v.rss", true)), View_Kind::NOT_A_VIEW);
}

TEST(Objects, ExistsGivesTheModificationTime) {
  Environment_Builder Env;
  const std::string File = Env.File("f", "x");
  struct stat Status {};
  ASSERT_EQ(::stat(File.c_str(), &Status), 0);
  EXPECT_EQ(Exists(Make_Object(File, true)), Status.st_mtime);
  // An absent file gives 0, so the result serves as a yes or no as well as a time.
  EXPECT_EQ(Exists(Make_Object(Env.Path("missing"), false)), 0);
}

TEST(ObjectLists, CursorWalkAndMembership) {
  Object_List List = Create_List();
  EXPECT_TRUE(Is_Empty(List));
  EXPECT_TRUE(Done(List));
  // With no node under the cursor, Value returns an object with an empty name instead of failing.
  EXPECT_EQ(Value(List).Name(), "");
  Add(List, Make_Object("/a", true));
  Add(List, Make_Object("/b", true));
  Add(List, Make_Object("/c", true));
  EXPECT_EQ(Value(List).Name(), "/a");  // the first Add put the cursor there
  Next(List);
  Next(List);
  EXPECT_EQ(Value(List).Name(), "/c");
  EXPECT_FALSE(Is_Member(List, Make_Object("/a", true)));  // membership from the cursor on
  EXPECT_TRUE(Is_Member(List, Make_Object("/c", true)));
  EXPECT_EQ(Length(List), 3u);  // length from the first node
  Next(List);
  EXPECT_TRUE(Done(List));
  Next(List);  // no effect past the end
  EXPECT_TRUE(Done(List));
  EXPECT_TRUE(Is_Null(Value(List)));
  // The nodes are untouched by the walk, so Reset makes the list usable again from its first
  // object.
  Reset(List);
  EXPECT_EQ(Value(List).Name(), "/a");
}

TEST(ObjectLists, CopiesShareNodesButKeepTheirOwnCursor) {
  Object_List List = Create_List();
  Add(List, Make_Object("/a", true));
  Add(List, Make_Object("/b", true));
  // Copying the list variable copies the cursor but not the nodes, so the Next below moves only
  // Copy.
  Object_List Copy = List;
  Next(Copy);
  EXPECT_EQ(Value(Copy).Name(), "/b");
  EXPECT_EQ(Value(List).Name(), "/a");
  EXPECT_EQ(Names(List), (std::vector<std::string>{"/a", "/b"}));  // walks a copy
  EXPECT_EQ(Value(List).Name(), "/a");
}

TEST(ObjectLists, BadObjectsStayMarkedAndOnlyThemAreImaged) {
  Object_List List = Create_List();
  EXPECT_EQ(Image(List), "Iterator is good");
  Add(List, Make_Object("/good", true));
  EXPECT_EQ(Image(List), "Iterator is good");
  Add(List, Make_Object("/bad1", false));
  Add(List, Make_Object("/bad2", false));
  EXPECT_TRUE(Has_Bad_Objects(List));
  // Membership goes by name, so an object made good finds the bad one in the list. The check after
  // it shows that the search leaves the bad mark alone.
  EXPECT_TRUE(Is_Member(List, Make_Object("/bad1", true)));
  EXPECT_TRUE(Has_Bad_Objects(List));
  // The good object is left out, and the line break stands between the images only, not after the
  // last.
  EXPECT_EQ(Image(List), "/bad1 does not resolve.\n/bad2 does not resolve.");

  Object_List Marked = Create_List();
  // A list can be marked bad without holding any object, so its image is empty although
  // Has_Bad_Objects is true.
  Mark_Bad(Marked);
  EXPECT_TRUE(Has_Bad_Objects(Marked));
  EXPECT_EQ(Image(Marked), "");
}

TEST(ObjectLists, CopyListStartsAtTheCursorAndRecomputesAllGood) {
  Object_List List = Create_List();
  Add(List, Make_Object("/bad", false));
  Add(List, Make_Object("/a", true));
  Add(List, Make_Object("/b", true));
  // Steps past the bad object. The copy starts at /a and works out its mark from the objects it
  // takes over, so it is not bad although the source list is.
  Next(List);
  const Object_List Copy = Copy_List(List);
  EXPECT_EQ(Names(Copy), (std::vector<std::string>{"/a", "/b"}));
  EXPECT_FALSE(Has_Bad_Objects(Copy));
  // This image starts at the cursor too, but it ends each line with a break, unlike Image.
  EXPECT_EQ(Status_List_Image(List), "GOOD /a\nGOOD /b\n");
}

TEST(ObjectLists, ReleasedNodesAreReusedAndTheListIsEmptied) {
  Object_List First = Create_List();
  Add(First, Make_Object("/a", false));
  Add(First, Make_Object("/b", true));
  Release(First);
  EXPECT_TRUE(Is_Empty(First));
  EXPECT_TRUE(Done(First));
  // Emptying a list does not clear its mark, so one that is to be filled again would still report
  // bad objects.
  EXPECT_TRUE(Has_Bad_Objects(First));  // All_Good keeps its value
  Object_List Second = Create_List();
  // Three objects are added after two nodes were released, so the list needs more nodes than came
  // back; a stale link or name in a reused one would show in the names below.
  for (const char* N : {"/x", "/y", "/z"}) Add(Second, Make_Object(N, true));
  EXPECT_EQ(Names(Second), (std::vector<std::string>{"/x", "/y", "/z"}));
}

TEST(ListFiles, WriteListWritesFullNamesFromTheCursor) {
  Environment_Builder Env;
  const std::string File = Env.File("list", "old text that is replaced\nand more\n");
  Object_List List = Create_List();
  Add(List, Make_Object("/skipped", true));
  Add(List, Make_Object("/s.ss/v.wrk", true));
  Add(List, Make_Object("/s.ss/w.rel", false));
  // The cursor leaves /skipped behind, so it is not written. The bad object is written like the
  // good one, and its mark is lost in the file.
  Next(List);
  Write_List(List, File);
  EXPECT_EQ(Read_Text(File), "/s.ss/v.wrk\n/s.ss/w.rel\n");
  EXPECT_THROW(Write_List(List, Env.Path("no/such/folder/list")), Language_Exceptions::Name_Error);
}

TEST(ListFiles, ReadObjectList) {
  Environment_Builder Env;
  const std::string A = Env.File("a", "");
  Env.File("b", "");
  Env.File("c", "");
  Env.File("d", "");
  // Comments start with two dashes, also after blanks. A file with nothing else gives an empty
  // list that is not bad.
  const std::string Only_Comments = Env.File("comments", "-- nothing\n   -- here\n\n");
  const Object_List Empty = Read_Object_List(Only_Comments);
  EXPECT_TRUE(Is_Empty(Empty));
  EXPECT_FALSE(Has_Bad_Objects(Empty));

  const std::string R = Env.Root();
  // A comma, a blank and a line end all separate names, and a comment may follow names on the same
  // line.
  const std::string Listed =
      Env.File("listed", R + "/a," + R + "/b " + R + "/c -- the first three\n" + R + "/d\n");
  const Object_List Four = Read_Object_List(Listed);
  EXPECT_EQ(Names(Four), (std::vector<std::string>{A, R + "/b", R + "/c", R + "/d"}));
  EXPECT_FALSE(Has_Bad_Objects(Four));

  // A listed name that does not resolve stays in the list as a bad object, whereas a list file
  // that cannot be opened throws, as the last check shows.
  const Object_List With_Bad = Read_Object_List(Env.File("bad", R + "/a\n" + R + "/missing\n"));
  EXPECT_EQ(Length(With_Bad), 2u);
  EXPECT_TRUE(Has_Bad_Objects(With_Bad));

  EXPECT_THROW(Read_Object_List(Env.Path("missing_list")), Language_Exceptions::Name_Error);
}

TEST(Files, CreateDirectoryAndDeleteFile) {
  Environment_Builder Env;
  const std::string Folder = Env.Path("made");
  Create_Directory(Folder);
  EXPECT_TRUE(Is_Directory(Make_Object(Folder, true)));
  // The folder exists by now, and a second creation is an error rather than a silent success.
  EXPECT_THROW(Create_Directory(Folder), Exception_Utilities::Ada_Exception);

  // A name with blanks and quotes is one file name, not shell words.
  const std::string File = Env.File("a \"b\" c", "x");
  // Delete_File reports by text: empty on success and a message on failure. It does not throw, so
  // the result has to be looked at.
  EXPECT_EQ(Delete_File(File), "");
  EXPECT_EQ(Class_Of(Make_Object(File, true)), Object_Class::UNKNOWN_CLASS);
  EXPECT_EQ(Delete_File(File), "Could not delete file " + File);
}

}  // namespace
