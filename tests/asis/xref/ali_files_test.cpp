/*
 * Tests the reader of .ali files, in which the GNAT compiler records units, dependencies and
 * cross-references. The Compiled_Package tests share one compilation of a small Ada package and
 * look up its entities, references and links. The Ali_Reader tests mostly append hand-written
 * lines to a common header, to reach rare forms, limits and malformed input; others compile a
 * larger body or read the compiler's runtime library. Entities and references store file numbers
 * that their Ali_File translates to names, and entities view data it owns, so it has to outlive
 * what is taken from it.
 */
#include "asis/xref/ali_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "asis/xref/ada_fixture.h"

using namespace Ali_Files;

namespace {

// A package with a generic instance, a renaming, an operator, character
// literals, a tab in its body and a subunit.
const char* Stacks_Spec =
    "generic\n"
    "   type Item is private;\n"
    "package Stacks is\n"
    "   procedure Push (X : in Item);\n"
    "end Stacks;\n";

const char* P_Spec =
    "with Stacks;\n"
    "package P is\n"
    "   type Color is (Red, 'x', ' ', Blue);\n"
    "   type Rec is record\n"
    "      C : Color := Red;\n"
    "   end record;\n"
    "   function \"+\" (L, R : Rec) return Rec;\n"
    "   procedure Do_It (A : in out Integer; B : out Rec);\n"
    "   package Int_Stacks is new Stacks (Integer);\n"
    "   package Alias renames Int_Stacks;\n"
    "private\n"
    "   type Hidden is access Rec;\n"
    "end P;\n";

const char* P_Body =
    "package body P is\n"
    "\tfunction \"+\" (L, R : Rec) return Rec is\n"
    "   begin\n"
    "      return L;\n"
    "   end \"+\";\n"
    "   procedure Do_It (A : in out Integer; B : out Rec) is separate;\n"
    "end P;\n";

// Each statement gives particular references. In "X := X + X" the first X is modified, at 6:4, and
// the operator is called, at 6:11. The two Push calls reach the same instance, once by its own
// name and once by its renaming.
const char* Do_It_Subunit =
    "separate (P)\n"
    "procedure Do_It (A : in out Integer; B : out Rec) is\n"
    "   X : Rec;\n"
    "begin\n"
    "   A := A + 1;\n"
    "   X := X + X;\n"
    "   B := X;\n"
    "   Int_Stacks.Push (A);\n"
    "   Alias.Push (A);\n"
    "end Do_It;\n";

// Compiles FILE of the fixture folder with gcc-12 and reads its .ali.
Ali_File Compile(const Ada_Fixture::Temp_Dir& dir, const std::string& file) {
  // Cutting the three letters of "ada" turns p.2.ada into "p.2.", to which "o" and "ali" are
  // appended for the two output names.
  const std::string base = file.substr(0, file.size() - 3);  // keeps the dot
  auto r = Ada_Fixture::Run_Program({"gcc-12", "-c", "-x", "ada", "-gnatc", "-gnatA",
                             "-gnatec=" + (dir / "naming.adc"), "-gnat95", "-I" + (dir / "src"),
                             "-o", dir / ("lib/" + base + "o"), dir / ("src/" + file)});
  // ASSERT_EQ would not compile in a function that returns a value. After a failed compilation the
  // test goes on to Read, which throws Format_Error if no .ali was written.
  EXPECT_EQ(r.Status, 0) << r.Output;
  return Read(dir / ("lib/" + base + "ali"));
}

// The package is compiled once for the suite, and its tests share the parsed file through static
// pointers. They must only read it, or the result of one test would depend on another.
class Compiled_Package : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new Ada_Fixture::Temp_Dir;
    Ada_Fixture::Write(*dir_ / "naming.adc", Ada_Fixture::Naming_Pragmas());
    Ada_Fixture::Write(*dir_ / "src/stacks.1.ada", Stacks_Spec);
    Ada_Fixture::Write(*dir_ / "src/p.1.ada", P_Spec);
    Ada_Fixture::Write(*dir_ / "src/p.2.ada", P_Body);
    Ada_Fixture::Write(*dir_ / "src/p.do_it.2.ada", Do_It_Subunit);
    // The compiler does not create the folder of its output file, so lib has to exist before
    // Compile runs.
    std::filesystem::create_directories(*dir_ / "lib");
    // Compiling the body alone is enough: its .ali also covers the specification, the subunit and
    // the specification of Stacks, as the dependency test checks.
    ali_ = new Ali_File(Compile(*dir_, "p.2.ada"));
  }
  static void TearDownTestSuite() {
    delete ali_;
    delete dir_;
  }

  // The entity declared in FILE with NAME.
  static const Entity* Find(const std::string& file, const std::string& name) {
    // Entities carry a file number, so the name is translated once before the search. The first
    // match wins and the spelling must be that of the declaration, "Color" and not "color". The
    // pointer returned points into ali_.
    int n = ali_->File_Number_Of(file);
    for (const auto& s : ali_->Sections) {
      for (const auto& e : s.Entities) {
        if (e.File == n && e.Name() == name) return &e;
      }
    }
    return nullptr;
  }
  // Builds the form used in the expected strings, file:line:column followed by the kind letter,
  // then one bracket per instantiation with its file and line. A call of Push through Int_Stacks
  // becomes "p.do_it.2.ada:8:15s[p.1.ada:9]".
  static std::string Image(const Reference& r) {
    std::string s = std::string(ali_->Source_Of(r.File)) + ":" + std::to_string(r.Line) + ":" +
                    std::to_string(r.Column) + r.Kind;
    for (const auto& i : ali_->Reference_Instance(r)) {
      s += "[" + std::string(ali_->Source_Of(i.File)) + ":" + std::to_string(i.Line) + "]";
    }
    return s;
  }
  // Looks for one reference among possibly many; additional references of the entity do not make a
  // test fail.
  static bool Has_Ref(const Entity& e, const std::string& image) {
    const auto references = e.References();
    return std::any_of(references.begin(), references.end(),
                       [&](const Reference& r) { return Image(r) == image; });
  }

  static Ada_Fixture::Temp_Dir* dir_;
  static Ali_File* ali_;
};
Ada_Fixture::Temp_Dir* Compiled_Package::dir_ = nullptr;
Ali_File* Compiled_Package::ali_ = nullptr;

TEST_F(Compiled_Package, UnitsWithsAndDependencies) {
  // One compilation yields two units, the body first and the specification after it. The size is
  // asserted because the lines below index both.
  ASSERT_EQ(ali_->Units.size(), 2u);
  EXPECT_EQ(ali_->Units[0].Unit.Name, "p");
  EXPECT_EQ(ali_->Units[0].Unit.Part, Unit_Part::BODY);
  EXPECT_EQ(ali_->Units[0].Source_File, "p.2.ada");
  EXPECT_EQ(ali_->Units[1].Unit.Part, Unit_Part::SPECIFICATION);
  ASSERT_EQ(ali_->Units[1].Withs.size(), 1u);
  EXPECT_EQ(ali_->Units[1].Withs[0].Kind, 'W');
  EXPECT_EQ(ali_->Units[1].Withs[0].Unit.Name, "stacks");
  EXPECT_FALSE(ali_->Compile_Errors);

  struct Case { const char* file; const char* unit; };
  for (const Case& c : {Case{"p.1.ada", "p%s"}, Case{"p.2.ada", "p%b"},
                        Case{"p.do_it.2.ada", "p.do_it"}, Case{"stacks.1.ada", "stacks%s"}}) {
    int n = ali_->File_Number_Of(c.file);
    ASSERT_GT(n, 0) << c.file;
    // File numbers start at 1 and the vector at 0, so file n is element n - 1. The assertion above
    // keeps an unknown file from producing a wrong index.
    const Dependency& d = ali_->Dependencies[static_cast<size_t>(n) - 1];
    EXPECT_EQ(d.Unit, c.unit);
    EXPECT_EQ(d.Checksum().size(), 8u);
    EXPECT_EQ(d.Time_Stamp().size(), 14u);
  }
}

TEST_F(Compiled_Package, DeclarationsOfEntities) {
  struct Case {
    const char* file;
    const char* name;
    int line, column;
    char kind;
    bool library_level;
  };
  // Columns point to the opening quote for a character literal, 24 for 'x', but past it for an
  // operator. Library_Level is false for Hidden, which is declared in the private part, and for X,
  // a local variable of the subunit.
  const Case cases[] = {
      {"p.1.ada", "P", 2, 9, 'K', true},
      {"p.1.ada", "Color", 3, 9, 'E', true},
      {"p.1.ada", "'x'", 3, 24, 'n', true},
      {"p.1.ada", "' '", 3, 29, 'n', true},
      {"p.1.ada", "\"+\"", 7, 14, 'V', true},  // the column after the quote
      {"p.1.ada", "Do_It", 8, 14, 'U', true},
      {"p.1.ada", "Hidden", 12, 9, 'P', false},
      {"p.do_it.2.ada", "X", 3, 4, 'r', false},
      {"stacks.1.ada", "Stacks", 3, 9, 'k', true},
  };
  for (const Case& c : cases) {
    const Entity* e = Find(c.file, c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->Line, c.line) << c.name;
    EXPECT_EQ(e->Column, c.column) << c.name;
    EXPECT_EQ(e->Kind, c.kind) << c.name;
    EXPECT_EQ(e->Library_Level, c.library_level) << c.name;
  }
}

TEST_F(Compiled_Package, ReferencesWithKindsFilesAndTabs) {
  struct Case {
    const char* file;
    const char* name;
    const char* reference;
  };
  const Case cases[] = {
      // The body's tab moves "function" to column 9, the operator to 19.
      {"p.1.ada", "\"+\"", "p.2.ada:2:19b"},
      {"p.1.ada", "\"+\"", "p.do_it.2.ada:6:11s"},
      {"p.1.ada", "Do_It", "p.1.ada:8:21="},  // in out formal
      {"p.1.ada", "Do_It", "p.1.ada:8:41<"},  // out formal
      {"p.1.ada", "Do_It", "p.2.ada:6:14b"},  // stub
      {"p.1.ada", "Do_It", "p.do_it.2.ada:2:11b"},
      {"p.1.ada", "Do_It", "p.do_it.2.ada:10:5l"},
      {"p.1.ada", "A", "p.do_it.2.ada:5:4m"},
      {"p.1.ada", "A", "p.do_it.2.ada:5:9r"},
      {"p.1.ada", "Red", "p.1.ada:5:20r"},
      {"p.1.ada", "Alias", "p.do_it.2.ada:9:4r"},
      // Calls into an instance go to the generic's entity, with the
      // instantiation as suffix.
      {"stacks.1.ada", "Push", "p.do_it.2.ada:8:15s[p.1.ada:9]"},
      {"stacks.1.ada", "Push", "p.do_it.2.ada:9:10s[p.1.ada:9]"},
      {"stacks.1.ada", "Stacks", "p.1.ada:1:6w"},
      // A type link naming another file does not change the file of the
      // references that follow it.
      {"p.do_it.2.ada", "X", "p.do_it.2.ada:6:4m"},
      {"p.do_it.2.ada", "X", "p.do_it.2.ada:7:9r"},
  };
  for (const Case& c : cases) {
    const Entity* e = Find(c.file, c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_TRUE(Has_Ref(*e, c.reference)) << c.name << " lacks " << c.reference;
  }
}

TEST_F(Compiled_Package, TypeInstanceAndRenamingLinks) {
  const Entity* x = Find("p.do_it.2.ada", "X");
  ASSERT_NE(x, nullptr);
  ASSERT_EQ(x->Types().size(), 1u);
  EXPECT_EQ(x->Types()[0].Kind, Type_Link_Kind::TYPE_OF);
  EXPECT_EQ(ali_->Source_Of(x->Types()[0].File), "p.1.ada");
  EXPECT_EQ(x->Types()[0].Line, 4);
  EXPECT_EQ(x->Types()[0].Column, 9);

  const Entity* a = Find("p.1.ada", "A");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->Types().size(), 1u);
  // Integer has no declaration in a source file of the fixture, so its link is checked by name and
  // not by position.
  EXPECT_EQ(ali_->Standard_Name(a->Types()[0]), "integer");

  const Entity* hidden = Find("p.1.ada", "Hidden");
  ASSERT_NE(hidden, nullptr);
  ASSERT_EQ(hidden->Types().size(), 1u);
  EXPECT_EQ(hidden->Types()[0].Kind, Type_Link_Kind::DESIGNATED);
  EXPECT_EQ(hidden->Types()[0].Line, 4);

  const Entity* inst = Find("p.1.ada", "Int_Stacks");
  ASSERT_NE(inst, nullptr);
  ASSERT_TRUE(inst->Has_Instance_Of);
  EXPECT_EQ(ali_->Source_Of(inst->Instance_Of().File), "stacks.1.ada");
  EXPECT_EQ(inst->Instance_Of().Line, 3);

  const Entity* alias = Find("p.1.ada", "Alias");
  ASSERT_NE(alias, nullptr);
  ASSERT_TRUE(alias->Has_Renaming);
  EXPECT_EQ(alias->Renamed_Line(), 10);
  EXPECT_EQ(alias->Renamed_Column(), 26);
}

TEST(Ali_Reader, ContinuationLinesKeepTheCurrentFile) {
  Ada_Fixture::Temp_Dir dir;
  Ada_Fixture::Write(dir / "naming.adc", Ada_Fixture::Naming_Pragmas());
  Ada_Fixture::Write(dir / "src/big.1.ada", "package Big is\n   V : Integer := 0;\n   procedure Q;\nend Big;\n");
  std::string body = "package body Big is\n   procedure Q is\n   begin\n";
  // Each assignment refers to V twice, so 60 of them give 120 references, enough to make the
  // compiler break the entity's entry over several lines.
  for (int i = 0; i < 60; ++i) body += "      V := V + 1;\n";
  body += "   end Q;\nend Big;\n";
  Ada_Fixture::Write(dir / "src/big.2.ada", body);
  std::filesystem::create_directories(dir / "lib");
  ASSERT_NE(Ada_Fixture::Read(dir / "src/big.2.ada").find("V := V"), std::string::npos);
  Ali_File ali = Compile(dir, "big.2.ada");
  // Without a line starting with a dot the checks below would pass without testing any
  // continuation, so the fixture itself is verified first.
  ASSERT_NE(Ada_Fixture::Read(dir / "lib/big.2.ali").find("\n. "), std::string::npos)
      << "the fixture should produce continuation lines";
  const Entity* v = nullptr;
  for (const auto& s : ali.Sections)
    for (const auto& e : s.Entities)
      if (e.Name() == "V") v = &e;
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->References().size(), 120u);
  for (size_t i = 0; i < v->References().size(); ++i) {
    const Reference& r = v->References()[i];
    // V is declared in big.1.ada but used in big.2.ada. If a continuation line went back to the
    // file of the section, later references would show the wrong file here.
    EXPECT_EQ(ali.Source_Of(r.File), "big.2.ada");
    EXPECT_EQ(r.Line, 4 + static_cast<int>(i / 2));
    EXPECT_EQ(r.Kind, i % 2 == 0 ? 'm' : 'r');
    EXPECT_EQ(r.Column, i % 2 == 0 ? 7 : 12);
  }
}

// Hand-written lines for forms the fixtures above do not produce.
const char* Header =
    "V \"GNAT Lib v12\"\n"
    "P NO\n"
    "\n"
    "U q%b\t\tq.2.ada\t\t0123abcd NE OO\n"
    "W r%s\t\tr.2.ada\t\tr.ali\n"
    "\n"
    "D q.1.ada\t\t20240101120000 11111111 q%s\n"
    "D q.2.ada\t\t20240101120000 22222222 q%b\n"
    "D r.1.ada\t\t20240101120000 33333333 r%s\n";

TEST(Ali_Reader, HandWrittenForms) {
  // The D lines of the header number the files: q.1.ada is 1, q.2.ada is 2 and r.1.ada is 3. "X 1"
  // opens the section of file 1, and each line after it describes one entity with its references.
  std::string text = std::string(Header) +
                     "X 1 q.1.ada\n"
                     "3n19*'''{3E9} 2|4r7\n"
                     "4i14 X{any type} 5r1\n"
                     "5U14*Ext 6i<c,ext_name>22 2|7b<ada,Q.Ext>4\n"
                     "6U14 Inner 3|9s15[2|8[12]] 10s6\n"
                     "7V14*\"<=\"=7:30<integer>\n";
  Ali_File ali = Parse(text, "q.2.ali");
  ASSERT_EQ(ali.Sections.size(), 1u);
  const auto& es = ali.Sections[0].Entities;
  ASSERT_EQ(es.size(), 5u);

  // The literal for an apostrophe consists of three apostrophes, so the name cannot be ended at
  // the second one.
  EXPECT_EQ(es[0].Name(), "'''");
  EXPECT_EQ(ali.Source_Of(es[0].References()[0].File), "q.2.ada");

  EXPECT_EQ(ali.Standard_Name(es[1].Types()[0]), "any type");
  // The entity before switched to file 2 with "2|4r7". That switch ends with its entity, so "5r1"
  // belongs to file 1 of the section again.
  EXPECT_EQ(es[1].References()[0].File, 1);
  EXPECT_EQ(ali.Reference_Convention(es[1].References()[0]), nullptr);

  ASSERT_EQ(es[2].References().size(), 2u);
  EXPECT_EQ(es[2].References()[0].Kind, 'i');
  ASSERT_NE(ali.Reference_Convention(es[2].References()[0]), nullptr);
  EXPECT_EQ(ali.Reference_Convention(es[2].References()[0])->Language, "c");
  EXPECT_EQ(ali.Reference_Convention(es[2].References()[0])->External_Name, "ext_name");
  EXPECT_EQ(es[2].References()[0].Column, 22);
  EXPECT_EQ(es[2].References()[1].File, 2);
  ASSERT_NE(ali.Reference_Convention(es[2].References()[1]), nullptr);
  EXPECT_EQ(ali.Reference_Convention(es[2].References()[1])->External_Name, "Q.Ext");

  // A nested bracket without a file number takes the enclosing one; the
  // brackets leave the current file (3) as it is.
  const auto& inner = es[3].References();
  ASSERT_EQ(inner.size(), 2u);
  ASSERT_EQ(ali.Reference_Instance(inner[0]).size(), 2u);
  EXPECT_EQ(ali.Reference_Instance(inner[0])[0].File, 2);
  EXPECT_EQ(ali.Reference_Instance(inner[0])[0].Line, 8);
  EXPECT_EQ(ali.Reference_Instance(inner[0])[1].File, 2);
  EXPECT_EQ(ali.Reference_Instance(inner[0])[1].Line, 12);
  EXPECT_EQ(inner[1].File, 3);

  // The equals sign inside the quotes is part of the operator's name; the one after them starts
  // the renaming, 7:30, and the type in angle brackets follows.
  EXPECT_EQ(es[4].Name(), "\"<=\"");
  EXPECT_TRUE(es[4].Has_Renaming);
  EXPECT_EQ(es[4].Renamed_Column(), 30);
  ASSERT_EQ(es[4].Types().size(), 1u);
  EXPECT_EQ(es[4].Types()[0].Kind, Type_Link_Kind::PARENT);
}

// A reference keeps its line, column, file and kind at the largest values
// it holds, and its parts are found again beside references without any.
TEST(Ali_Reader, ReferencesKeepTheirPositionsAtTheLimits) {
  // 8388607 is 2**23 - 1 and 65535 is 2**16 - 1. The malformed cases further down show that one
  // more in either place is refused.
  std::string text = std::string(Header) + "X 1 q.1.ada\n3E9*Color 8388607r65535 3|1s1 2m7[8] 3r1\n";
  Ali_File ali = Parse(text, "q.2.ali");
  ASSERT_EQ(ali.Sections.size(), 1u);
  const auto refs = ali.Sections[0].Entities[0].References();
  ASSERT_EQ(refs.size(), 4u);
  struct Case {
    int file, line, column;
    char kind;
    std::size_t instance;
  };
  // The prefix "3|" on the second reference also holds for the two after it. Only the third has an
  // instantiation, so its neighbours must report none.
  const Case cases[] = {{1, 8388607, 65535, 'r', 0}, {3, 1, 1, 's', 0}, {3, 2, 7, 'm', 1}, {3, 3, 1, 'r', 0}};
  for (std::size_t i = 0; i < refs.size(); ++i) {
    EXPECT_EQ(refs[i].File, cases[i].file) << i;
    EXPECT_EQ(refs[i].Line, cases[i].line) << i;
    EXPECT_EQ(refs[i].Column, cases[i].column) << i;
    EXPECT_EQ(refs[i].Kind, cases[i].kind) << i;
    EXPECT_EQ(ali.Reference_Instance(refs[i]).size(), cases[i].instance) << i;
  }
  EXPECT_EQ(ali.Reference_Instance(refs[2])[0].Line, 8);
  EXPECT_EQ(ali.Reference_Instance(refs[2])[0].File, 3);
}

// A type link names a declaration, possibly in an instance, or an entity
// of Standard by its name.
TEST(Ali_Reader, TypeLinksToDeclarationsInstancesAndStandard) {
  // The bracket around a link decides its kind: braces give TYPE_OF, angle brackets PARENT and
  // parentheses DESIGNATED. Entity B has all three, in that order.
  std::string text = std::string(Header) +
                     "X 1 q.1.ada\n"
                     "3E9*A{integer} 4r1\n"
                     "4E9*B{3|5E7[2|8]}<integer>(any type) 5r1\n"
                     "6E9*C(2E9)\n";
  Ali_File ali = Parse(text, "q.2.ali");
  struct Case {
    std::size_t entity, link;
    Type_Link_Kind kind;
    const char* standard;
    int file, line, column;
    std::size_t instance;
  };
  // A link to Standard has a name and zeros for its position, a link to a declaration has a
  // position and an empty name. "2E9" gives no file number and so takes file 1 of the section.
  const Case cases[] = {
      {0, 0, Type_Link_Kind::TYPE_OF, "integer", 0, 0, 0, 0},
      {1, 0, Type_Link_Kind::TYPE_OF, "", 3, 5, 7, 1},
      {1, 1, Type_Link_Kind::PARENT, "integer", 0, 0, 0, 0},
      {1, 2, Type_Link_Kind::DESIGNATED, "any type", 0, 0, 0, 0},
      {2, 0, Type_Link_Kind::DESIGNATED, "", 1, 2, 9, 0},
  };
  const auto entities = ali.Entities();
  ASSERT_EQ(entities.size(), 3u);
  for (const Case& c : cases) {
    const auto types = entities[c.entity].Types();
    ASSERT_LT(c.link, types.size()) << c.entity;
    const Type_Link& t = types[c.link];
    EXPECT_EQ(t.Kind, c.kind) << c.entity << "/" << c.link;
    EXPECT_EQ(ali.Standard_Name(t), c.standard) << c.entity << "/" << c.link;
    EXPECT_EQ(t.File, c.file) << c.entity << "/" << c.link;
    EXPECT_EQ(t.Line, c.line) << c.entity << "/" << c.link;
    EXPECT_EQ(t.Column, c.column) << c.entity << "/" << c.link;
    EXPECT_EQ(ali.Type_Instance(t).size(), c.instance) << c.entity << "/" << c.link;
  }
  ASSERT_EQ(ali.Type_Instance(entities[1].Types()[0]).size(), 1u);
  EXPECT_EQ(ali.Type_Instance(entities[1].Types()[0])[0].File, 2);
  EXPECT_EQ(ali.Type_Instance(entities[1].Types()[0])[0].Line, 8);
}

// Entities view their names, type links and references in the file's
// stores; a file moved elsewhere (as a run keeps them) still shows them,
// short names included.
TEST(Ali_Reader, MovedFileKeepsWhatItsEntitiesView) {
  // One-letter names matter here: std::string usually keeps such short text inside the object
  // itself, so views of it would not survive a move of the string.
  std::string text = std::string(Header) + "X 1 q.1.ada\n3n19*A{3E9} 2|4r7\n4i14 B 5r1 6m2\n5i14 C{integer}\n";
  // The file is held on the heap so that the original can be destroyed after the move. A view
  // still pointing into the old object would then be left dangling.
  auto moved = std::make_unique<Ali_File>(Parse(text, "q.2.ali"));
  std::fill(text.begin(), text.end(), '#');  // the file keeps no view of the text it was read from
  Ali_File again = std::move(*moved);
  moved.reset();
  const auto& es = again.Sections.at(0).Entities;
  ASSERT_EQ(es.size(), 3u);
  EXPECT_EQ(es[0].Name(), "A");
  ASSERT_EQ(es[0].Types().size(), 1u);
  EXPECT_EQ(es[0].Types()[0].Line, 3);
  ASSERT_EQ(es[0].References().size(), 1u);
  EXPECT_EQ(es[0].References()[0].Line, 4);
  EXPECT_EQ(es[1].Name(), "B");
  // B stands between two entities with type links, so an empty list shows that the neighbours'
  // links are not taken for its own.
  EXPECT_TRUE(es[1].Types().empty());
  ASSERT_EQ(es[1].References().size(), 2u);
  EXPECT_EQ(es[1].References()[1].Kind, 'm');
  EXPECT_EQ(es[1].References()[1].Column, 2);
  ASSERT_EQ(es[2].Types().size(), 1u);
  EXPECT_EQ(again.Standard_Name(es[2].Types()[0]), "integer");
  // The strings of the other lines too.
  EXPECT_EQ(again.Units.at(0).Unit.Name, "q");
  EXPECT_EQ(again.Units.at(0).Attributes.at(1), "OO");
  EXPECT_EQ(again.Units.at(0).Withs.at(0).Ali_File, "r.ali");
  EXPECT_EQ(again.Dependencies.at(2).Source_File, "r.1.ada");
  EXPECT_EQ(again.Dependencies.at(2).Checksum(), "33333333");
  EXPECT_EQ(again.Dependencies.at(2).Time_Stamp(), "20240101120000");
  EXPECT_EQ(again.Sections.at(0).File_Name, "q.1.ada");
}

// A preprocessed source (pragma Source_Reference) names its original file in
// its dependency line and its cross-reference section; the naming file of
// -gnatec has a dependency line with its full path and no unit.
TEST(Ali_Reader, SourceReferencesAndConfigurationFiles) {
  // The two lines appended to the header become files 4 and 5. "X 4 s.gpb" is accepted because
  // s.gpb is the reference file of number 4, although its source file is s.2.ada.
  std::string text = std::string(Header) +
                     "D s.2.ada\t\t20240101120000 44444444 s%b 1:s.gpb\n"
                     "D /lib/naming.adc  20240101120000 00000000\n"
                     "X 4 s.gpb\n"
                     "3U11*Run 9b11\n";
  Ali_File ali = Parse(text, "s.2.ali");
  ASSERT_EQ(ali.Dependencies.size(), 5u);
  EXPECT_EQ(ali.Dependencies[3].Unit, "s%b");
  EXPECT_EQ(ali.Dependencies[3].Reference_File, "s.gpb");
  EXPECT_EQ(ali.Dependencies[4].Source_File, "/lib/naming.adc");
  EXPECT_EQ(ali.Dependencies[4].Unit, "");
  ASSERT_EQ(ali.Sections.size(), 1u);
  EXPECT_EQ(ali.Sections[0].File, 4);
}

TEST(Ali_Reader, MalformedFilesFailWithADiagnosis) {
  const std::string h = Header;
  struct Case {
    std::string text;
    const char* where;  // expected "name:line" in the diagnosis
  };
  const Case cases[] = {
      {"", "bad.ali:0"},
      {"P NO\n", "bad.ali:1"},
      {"V \"GNAT Lib v12\"\nP NO\n", "bad.ali:2"},                       // no unit
      {"V \"GNAT Lib v12\"\nU q%b q.2.ada\n", "bad.ali:2"},              // no version
      {"V \"GNAT Lib v12\"\nU q%x q.2.ada 0123abcd\n", "bad.ali:2"},     // bad part
      {h + "D q.3.ada 2024 44444444 q\n", "bad.ali:10"},               // stamp
      {h + "D q.3.ada 20240101120000 4444zz44 q\n", "bad.ali:10"},     // checksum
      {h + "X 4 s.1.ada\n", "bad.ali:10"},                              // no such file
      {h + "X 2 q.1.ada\n", "bad.ali:10"},                              // wrong name
      {h + "3E9*Color 4r1\n", "bad.ali:10"},                            // before X
      {h + "X 1 q.1.ada\n. 4r1\n", "bad.ali:11"},
      {h + "X 1 q.1.ada\n3E9*Color 7|4r1\n", "bad.ali:11"},
      {h + "X 1 q.1.ada\n3E9*Color{4R9 4r1\n", "bad.ali:11"},
      {h + "X 1 q.1.ada\n3V9*\"+ 4r1\n", "bad.ali:11"},
      {h + "X 1 q.1.ada\n3n9*'x\n", "bad.ali:11"},
      {h + "X 1 q.1.ada\n3E9 \n", "bad.ali:11"},
      {h + "X 1 q.1.ada\n3E9*Color 4\n", "bad.ali:11"},
      {h + "X 1 q.1.ada\n3E9*Color 4r\n", "bad.ali:11"},
      {h + "X 1 q.1.ada\n3E9*Color 4r1[5\n", "bad.ali:11"},
      {h + "X 1 q.1.ada\n3E9*Color 4i<c,x 9\n", "bad.ali:11"},
      {h + "X 1 q.1.ada\n3E9*Color=3 4r1\n", "bad.ali:11"},
      {h + "X 1 q.1.ada\n99999999999E9*Color\n", "bad.ali:11"},
      {h + "X 1 q.1.ada\n3E65536*Color\n", "bad.ali:11"},
      {h + "X 1 q.1.ada\n3E9*Color 4r1" + std::string(70, '[') + "1" + std::string(70, ']') + "\n",
       "bad.ali:11"},
      {h + "X 1 q.1.ada\n3E9*Color\nZ junk\n", "bad.ali:12"},
      // Beyond what a reference holds.
      {h + "X 1 q.1.ada\n3E9*Color 4r65536\n", "bad.ali:11"},
      {h + "X 1 q.1.ada\n3E9*Color 8388608r1\n", "bad.ali:11"},
  };
  for (const Case& c : cases) {
    try {
      Parse(c.text, "bad.ali");
      // Reached only if Parse returns, which means the malformed text was accepted. An exception
      // of another type is not caught below and fails the test as well.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Format_Error& e) {
      EXPECT_NE(e.Diagnosis().find(std::string(c.where) + ":"), std::string::npos)
          << e.Diagnosis() << " for " << c.text;
      EXPECT_NE(std::string(e.what()).find("ALI_FILES.FORMAT_ERROR"), std::string::npos);
    }
  }
}

TEST(Ali_Reader, MissingFileFails) {
  // A file that cannot be read is reported with the same exception as a malformed one, unlike
  // Ada_Fixture::Read, which returns an empty string.
  EXPECT_THROW(Read("/nonexistent/x.ali"), Format_Error);
}

// Every .ali of the compiler's own runtime library reads without a failure.
TEST(Ali_Reader, ReadsTheRuntimeLibrary) {
  Ada_Fixture::Temp_Dir dir;
  auto r = Ada_Fixture::Run_Program({"gcc-12", "-print-file-name=adalib"});
  ASSERT_EQ(r.Status, 0);
  std::string adalib = r.Output.substr(0, r.Output.find('\n'));
  // When gcc does not find the name it prints it back unchanged with status 0, so the exit status
  // alone does not show that the folder exists.
  ASSERT_TRUE(std::filesystem::is_directory(adalib)) << adalib;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(adalib)) {
    if (entry.path().extension() != ".ali") continue;
    ++files;
    EXPECT_NO_THROW(Read(entry.path().string())) << entry.path();
  }
  // Guards against a pass without any reading, as a folder with few or no .ali files would
  // otherwise give the loop nothing to fail on.
  EXPECT_GT(files, 100);
}

}  // namespace
