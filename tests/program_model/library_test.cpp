// The program model over a small compiled view: opening the library, units
// of unit files, designations of declarations and definitions of names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_text.h"
#include "asis/semantic/semantic_queries.h"
#include "asis/xref/ada_fixture.h"
#include "fixtures/captured_log.h"
#include "fixtures/compiled_library.h"
#include "environment/path_names.h"
#include "program_model/ada_program_library.h"
#include "program_model/asis_library.h"
#include "program_model/compiled_constructs.h"
#include "program_model/names_and_expressions.h"
#include "program_model/unit_kinds.h"
#include "semantics/misc_utilities.h"
#include "support/exception_utilities.h"

namespace {

namespace CU = Asis_Compilation_Units;
using Asis::Element;

// Each pair is a file name and its source. The numbers beside the source lines are the ones the
// tests expect, so a line inserted in the middle of a unit shifts the results for everything below
// it. The units depend on each other: Main uses Pkg, F is a subunit of Pkg's body, and Inst_User
// instantiates Gen.
const std::vector<std::pair<std::string, std::string>> kUnits = {
    {"pkg.1.ada",
     "package Pkg is\n"                                   // 1
     "   type Counter is private;\n"                      // 2
     "   Zero : constant Counter;\n"                      // 3
     "   procedure P (X : Integer);\n"                    // 4
     "   procedure P (X : Boolean);\n"                    // 5
     "   function F return Integer;\n"                    // 6
     "   package Inner is\n"                              // 7
     "      procedure Deep;\n"                            // 8
     "   end Inner;\n"                                    // 9
     "private\n"                                          // 10
     "   type Counter is new Integer;\n"                  // 11
     "   Zero : constant Counter := 0;\n"                 // 12
     "end Pkg;\n"},                                       // 13
    {"pkg.2.ada",
     "package body Pkg is\n"                              // 1
     "   procedure Local;\n"                              // 2
     "   procedure Local is\n"                            // 3
     "   begin\n"                                         // 4
     "      null;\n"                                      // 5
     "   end Local;\n"                                    // 6
     "   procedure Local (Y : Integer) is\n"              // 7
     "   begin\n"                                         // 8
     "      null;\n"                                      // 9
     "   end Local;\n"                                    // 10
     "   procedure P (X : Integer) is\n"                  // 11
     "   begin\n"                                         // 12
     "      Main_Loop : loop\n"                           // 13
     "         exit Main_Loop;\n"                         // 14
     "      end loop Main_Loop;\n"                        // 15
     "   end P;\n"                                        // 16
     "   procedure P (X : Boolean) is\n"                  // 17
     "   begin\n"                                         // 18
     "      null;\n"                                      // 19
     "   end P;\n"                                        // 20
     "   function F return Integer is separate;\n"        // 21
     "   package body Inner is\n"                         // 22
     "      procedure Deep is\n"                          // 23
     "      begin\n"                                      // 24
     "         null;\n"                                   // 25
     "      end Deep;\n"                                  // 26
     "   end Inner;\n"                                    // 27
     "end Pkg;\n"},                                       // 28
    {"pkg.f.2.ada",
     "separate (Pkg)\n"
     "function F return Integer is\n"
     "begin\n"
     "   return 1;\n"
     "end F;\n"},
    {"gen.1.ada",
     "generic\n"
     "   type T is private;\n"
     "package Gen is\n"
     "   procedure Put (X : T);\n"
     "end Gen;\n"},
    {"gen.2.ada",
     "package body Gen is\n"
     "   procedure Put (X : T) is\n"
     "   begin\n"
     "      null;\n"
     "   end Put;\n"
     "end Gen;\n"},
    {"inst_user.2.ada",
     "with Gen;\n"
     "procedure Inst_User is\n"
     "   package I is new Gen (Integer);\n"
     "begin\n"
     "   I.Put (1);\n"
     "end Inst_User;\n"},
    {"deref.2.ada",
     "with Gen;\n"                                        // 1
     "pragma Elaborate_All (GEN);\n"                      // 2
     "procedure Deref is\n"                               // 3
     "   type Ref is access Integer;\n"                   // 4
     "   P : Ref := new Integer'(1);\n"                   // 5
     "   V : Integer := P.all;\n"                         // 6
     "begin\n"                                            // 7
     "   null;\n"                                         // 8
     "end Deref;\n"},                                     // 9
    {"main.2.ada",
     "with Pkg;\n"                                        // 1
     "procedure Main is\n"                                // 2
     "   subtype Small is Integer range 1 .. Pkg.F;\n"    // 3
     "   type Table is array (1 .. Pkg.F) of Integer;\n"  // 4
     "   V : Integer := Pkg.F;\n"                         // 5
     "   C : Pkg.Counter := Pkg.Zero;\n"                  // 6
     "   procedure Q (Z : Integer) renames Pkg.P;\n"      // 7
     "   procedure R (Z : Integer) renames Q;\n"          // 8
     "   A, B : Integer := 0;\n"                          // 9
     "begin\n"                                            // 10
     "   R (V);\n"                                        // 11
     "   V := Integer'Image (V)'Length + Small'First;\n"  // 12
     "   if V = 3 then\n"                                 // 13
     "      pragma Assert (V = 3);\n"                     // 14
     "      null;\n"                                      // 15
     "   end if;\n"                                       // 16
     "   case V is\n"                                     // 17
     "      when 1 .. 2 => null;\n"                       // 18
     "      when others => null;\n"                       // 19
     "   end case;\n"                                     // 20
     "end Main;\n"},                                      // 21
};

// The suite base is given this class as its template argument and takes the units to compile from
// Sources, so the tests below share one set of sources.
class LibraryTest : public Compiled_Library::Suite<LibraryTest> {
 public:
  static Compiled_Library::Units Sources() { return kUnits; }

 protected:
  // The element of the node kind at the line (the first one on it).
  static Element At(const std::string& file, const char* kind, int line, std::size_t index = 0) {
    // The unit is looked up by file name, so a spec and its body, such as pkg.1.ada and pkg.2.ada,
    // are searched separately.
    const Asis::Syntax::Tree& tree = CU::Tree_Of(Unit(file));
    std::size_t seen = 0;
    // The scan follows node numbers and starts at 1, so node 0 is never returned.
    for (std::uint32_t n = 1; n < tree.nodes.size(); ++n) {
      const Element e{&tree, n};
      // The counter sits last in the condition and therefore advances only for nodes that already
      // match kind and line. With index 1, the first match raises it from 0 to 1 and is passed
      // over, and the second is returned.
      if (Asis::Syntax::Kind_Image(e.kind()) == kind && Asis_Text::First_Line_Number(e) == line && seen++ == index) {
        return e;
      }
    }
    // The failure is recorded without stopping the test, so the caller goes on with a nil element
    // and its own expectation usually fails too.
    ADD_FAILURE() << "no " << kind << " on line " << line << " of " << file;
    return Asis::Nil_Element;
  }
  // The element of the node kind at the line whose text is Text.
  static Element At_Text(const std::string& file, const char* kind, int line, const std::string& text) {
    const Asis::Syntax::Tree& tree = CU::Tree_Of(Unit(file));
    for (std::uint32_t n = 1; n < tree.nodes.size(); ++n) {
      const Element e{&tree, n};
      if (Asis::Syntax::Kind_Image(e.kind()) == kind && Asis_Text::First_Line_Number(e) == line &&
          Asis_Text::Image(e) == text) {
        return e;
      }
    }
    ADD_FAILURE() << "no " << kind << " " << text << " on line " << line << " of " << file;
    return Asis::Nil_Element;
  }
  // "file:line" of an element.
  static std::string Where(Element e) {
    // This has to come first, since a nil element has no enclosing unit to ask for. The word also
    // lets the tables state that nothing should be found.
    if (e.Is_Nil()) return "nil";
    const std::string file = CU::Unique_Name(CU::Enclosing_Compilation_Unit(e));
    // Only the part after the last slash is kept, which makes results independent of where the
    // view was created. Without a slash, rfind gives npos, adding 1 wraps to 0, and the whole name
    // stays.
    return file.substr(file.rfind('/') + 1) + ":" + std::to_string(Asis_Text::First_Line_Number(e));
  }
};

// Starts from file names, checks the kind of unit each one holds, and goes back from the Pkg body
// to its full path in the view.
TEST_F(LibraryTest, UnitsOfUnitFilesAndBack) {
  const Asis::Compilation_Unit spec = Unit("pkg.1.ada");
  const Asis::Compilation_Unit body = Unit("pkg.2.ada");
  const Asis::Compilation_Unit main = Unit("main.2.ada");
  EXPECT_EQ(CU::Unit_Kind(spec), Asis::Compilation_Unit_Kinds::A_PACKAGE_DECLARATION);
  EXPECT_EQ(CU::Unit_Kind(body), Asis::Compilation_Unit_Kinds::A_PACKAGE_BODY);
  // A library subprogram body without specification is its own library unit.
  EXPECT_EQ(CU::Unit_Kind(main), Asis::Compilation_Unit_Kinds::A_SUBPROGRAM_BODY);
  EXPECT_EQ(Directory_Utilities::Path_Names::Full_Name(Ada_Program::Object_Of(body)), view_ + "/pkg.2.ada");
  EXPECT_TRUE(Misc_Utilities::Is_Compiled(main));
}

// One row of the designation table. Results are compared as text, so a missing declaration and a
// wrong one are checked in the same way.
struct Designation_Case {
  const char* designation;
  const char* where;  // "file:line" of the declaration, "nil" for none
};

// Combines the compiled units of LibraryTest with a table row, so each row runs as a test of its
// own.
class Designations : public LibraryTest, public ::testing::WithParamInterface<Designation_Case> {};

// A designation starts with a unit name or file name and continues with nested names. Suffixes
// narrow it: 'N(i) picks the i-th declaration of a name, nD the n-th item by position, and 'SPEC
// or 'BODY the part to search.
TEST_P(Designations, NameTheirDeclaration) {
  const Designation_Case& c = GetParam();
  EXPECT_EQ(Where(Ada_Program::Designated_Declaration(c.designation)), c.where) << c.designation;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Designations,
    ::testing::Values(
        Designation_Case{"/some/view.wrk/pkg.1.ada", "pkg.1.ada:1"},
        Designation_Case{"pkg.2.ada", "pkg.2.ada:1"},                       // the body's unit declaration
        Designation_Case{"Pkg", "pkg.1.ada:1"},
        Designation_Case{"Pkg.P", "pkg.1.ada:4"},
        Designation_Case{"Pkg.P'N(2)", "pkg.1.ada:5"},                       // the second P
        Designation_Case{"Pkg.P'N(x)", "pkg.1.ada:4"},                       // a bad index counts as 1
        Designation_Case{"pkg.2.ada.P'N(2)", "pkg.2.ada:17"},
        Designation_Case{"Pkg.3D", "pkg.1.ada:4"},                           // third item of the visible part
        Designation_Case{"Pkg.7D", "pkg.2.ada:22"},  // six in the visible part, two in the private: the body's seventh
        Designation_Case{"Pkg.Inner.Deep", "pkg.1.ada:8"},
        Designation_Case{"Pkg.Local", "pkg.2.ada:2"},                        // not in the spec: the body
        Designation_Case{"Pkg.Local'N(2)", "pkg.2.ada:7"},                   // the completing body is no other Local
        Designation_Case{"Pkg'SPEC.Local", "nil"},
        Designation_Case{"Pkg'BODY.F", "pkg.2.ada:21"},
        Designation_Case{"pkg.2.ada.P.Main_Loop", "pkg.2.ada:13"},           // a named loop in a body
        Designation_Case{"pkg.2.ada.P'N(1).X", "pkg.2.ada:11"},
        Designation_Case{"Pkg.Missing.X", "nil"},
        Designation_Case{"Pkg.Inner.Missing", "nil"},
        Designation_Case{"No_Such_Unit.X", "nil"},
        Designation_Case{"Main.Q", "main.2.ada:7"},
        Designation_Case{"main.2.ada.A", "main.2.ada:9"}));

// The way back from a subunit leads to the "is separate" line in the parent body, not to F's
// declaration in the spec.
TEST_F(LibraryTest, BodyStubOfASubunit) {
  EXPECT_EQ(Where(Unit_Kinds::Body_Stub_Of(Unit("pkg.f.2.ada"))), "pkg.2.ada:21");
  // Main is a library procedure without parameters, and that alone does not make it a main program
  // here.
  EXPECT_FALSE(Unit_Kinds::Is_Main_Program(Unit("main.2.ada")));
}

// The reverse of the designation lookup: a declaration is turned into its file path followed by
// the lower-case names that lead to it. A library unit's own declaration adds no name, so its path
// stands alone.
TEST_F(LibraryTest, DesignationOfDeclarations) {
  EXPECT_EQ(Ada_Program::Declaration_Designation(At("pkg.1.ada", "A_PROCEDURE_DECLARATION", 4)),
            view_ + "/pkg.1.ada.p");
  EXPECT_EQ(Ada_Program::Declaration_Designation(At("pkg.1.ada", "A_PROCEDURE_DECLARATION", 8)),
            view_ + "/pkg.1.ada.inner.deep");
  // The completing body of Local gets the plain name without an occurrence number, in line with
  // the lookup, which does not count it as another Local.
  EXPECT_EQ(Ada_Program::Declaration_Designation(At("pkg.2.ada", "A_PROCEDURE_BODY_DECLARATION", 3)),
            view_ + "/pkg.2.ada.local");
  EXPECT_EQ(Ada_Program::Declaration_Designation(At("pkg.1.ada", "A_PACKAGE_DECLARATION", 1)), view_ + "/pkg.1.ada");
  EXPECT_EQ(Ada_Program::Declaration_Designation(At("main.2.ada", "A_PROCEDURE_BODY_DECLARATION", 2)),
            view_ + "/main.2.ada");
  EXPECT_EQ(Ada_Program::Source_Suffix(At("pkg.1.ada", "A_PROCEDURE_DECLARATION", 8)), ".1.ada");
  EXPECT_EQ(Ada_Program::Source_Suffix(At("pkg.1.ada", "A_FULL_TYPE_DECLARATION", 11)), ".2.ada");
  EXPECT_EQ(Ada_Program::Source_Suffix(At("pkg.2.ada", "A_PROCEDURE_DECLARATION", 2)), ".2.ada");
}

// One row gives an element to start from and the place expected in each view. The description in
// the first field appears only in failure messages.
struct Definition_Case {
  const char* what;
  const char* file;
  const char* kind;
  int line;
  const char* text;       // the element's text; nullptr: the first of the kind on the line
  const char* spec_view;  // Definition_Of (E, True)
  const char* body_view;  // Definition_Of (E, False)
};

// Runs each row against the same compiled units as the other library tests.
class Definitions : public LibraryTest, public ::testing::WithParamInterface<Definition_Case> {};

TEST_P(Definitions, FollowTheSearchAndTheView) {
  const Definition_Case& c = GetParam();
  // The capture must exist before the first query, because the last check relies on having seen
  // everything the queries logged.
  const Fixtures::Captured_Log log;
  // A null text means the kind and line already identify the element, so the first match is taken.
  const Element e = c.text ? At_Text(c.file, c.kind, c.line, c.text) : At(c.file, c.kind, c.line);
  EXPECT_EQ(Where(Ada_Program::Definition_Of(e, true)), c.spec_view) << c.what;
  EXPECT_EQ(Where(Ada_Program::Definition_Of(e, false)), c.body_view) << c.what;
  EXPECT_EQ(log.Text(), "") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Definitions,
    ::testing::Values(
        Definition_Case{"function name", "main.2.ada", "AN_IDENTIFIER", 5, "F", "pkg.1.ada:6", "pkg.2.ada:21"},
        Definition_Case{"selected name", "main.2.ada", "A_SELECTED_COMPONENT", 5, "Pkg.F", "pkg.1.ada:6",
                        "pkg.2.ada:21"},
        Definition_Case{"deferred constant", "main.2.ada", "AN_IDENTIFIER", 6, "Zero", "pkg.1.ada:12",
                        "pkg.1.ada:3"},
        Definition_Case{"private type", "main.2.ada", "AN_IDENTIFIER", 6, "Counter", "pkg.1.ada:2", "pkg.1.ada:2"},
        Definition_Case{"range in a constraint", "main.2.ada", "A_SIMPLE_EXPRESSION_RANGE", 3, "1 .. Pkg.F",
                        "pkg.1.ada:6", "pkg.2.ada:21"},
        Definition_Case{"call of a renaming", "main.2.ada", "A_PROCEDURE_CALL_STATEMENT", 11, nullptr,
                        "main.2.ada:8", "main.2.ada:8"},
        Definition_Case{"renaming of a renaming", "main.2.ada", "A_PROCEDURE_RENAMING_DECLARATION", 8, nullptr,
                        "main.2.ada:7", "main.2.ada:7"},
        Definition_Case{"renaming of a package's procedure", "main.2.ada", "A_PROCEDURE_RENAMING_DECLARATION", 7,
                        nullptr, "pkg.1.ada:4", "pkg.2.ada:11"},
        Definition_Case{"attribute function call", "main.2.ada", "A_FUNCTION_CALL", 12, "Integer'Image (V)", "nil",
                        "nil"},
        Definition_Case{"attribute reference", "main.2.ada", "AN_ATTRIBUTE_REFERENCE", 12, "Small'First",
                        "main.2.ada:3", "main.2.ada:3"},
        Definition_Case{"literal", "main.2.ada", "AN_INTEGER_LITERAL", 13, "3", "nil", "nil"},
        Definition_Case{"predefined equality", "main.2.ada", "AN_OPERATOR_SYMBOL", 13, "=", "nil", "nil"},
        Definition_Case{"pragma", "main.2.ada", "A_PRAGMA", 14, nullptr, "nil", "nil"},
        Definition_Case{"others choice", "main.2.ada", "AN_OTHERS_CHOICE", 19, nullptr, "nil", "nil"},
        Definition_Case{"name of an instance's entity", "inst_user.2.ada", "A_PROCEDURE_CALL_STATEMENT", 5,
                        nullptr, "gen.1.ada:4", "gen.2.ada:2"},
        Definition_Case{"instantiation", "inst_user.2.ada", "A_PACKAGE_INSTANTIATION", 3, nullptr, "gen.1.ada:3",
                        "gen.2.ada:1"},
        Definition_Case{"subunit stub", "pkg.2.ada", "A_FUNCTION_BODY_STUB", 21, nullptr, "pkg.f.2.ada:2",
                        "pkg.f.2.ada:2"},
        Definition_Case{"subunit body", "pkg.f.2.ada", "A_FUNCTION_BODY_DECLARATION", 2, nullptr, "pkg.1.ada:6",
                        "pkg.2.ada:1"},
        Definition_Case{"dereference", "deref.2.ada", "AN_EXPLICIT_DEREFERENCE", 6, nullptr, "deref.2.ada:5",
                        "deref.2.ada:5"},
        Definition_Case{"unit named in a pragma", "deref.2.ada", "AN_IDENTIFIER", 2, "GEN", "gen.1.ada:3",
                        "gen.2.ada:1"}));

// The table above has the same text, "1 .. Pkg.F", as a range in a subtype constraint, where it
// leads to F. As the index range of an array type it ends at the lower bound instead.
TEST_F(LibraryTest, RangesGoToTheirBounds) {
  const Fixtures::Captured_Log log;
  // 1 .. Pkg.F as an index constraint's discrete range: the literal 1, nil.
  EXPECT_EQ(Where(Ada_Program::Definition_Of(At("main.2.ada", "A_DISCRETE_SIMPLE_EXPRESSION_RANGE", 4), true)), "nil");
  // Ending at a literal is not treated as a failed search, so nothing is logged.
  EXPECT_EQ(log.Text(), "");
}

// An assignment names no single entity, so the search raises an exception internally. The caller
// sees only a nil element and the log carries the reason.
TEST_F(LibraryTest, UnsearchableConstructsAreLogged) {
  const Fixtures::Captured_Log log;
  EXPECT_TRUE(Ada_Program::Definition_Of(At("main.2.ada", "AN_ASSIGNMENT_STATEMENT", 12), true).Is_Nil());
  // Only part of the message is searched for, leaving the text around it free to vary.
  EXPECT_NE(log.Text().find("EXCEPTION: ADA_PROGRAM.DAROZAVO_DEFINITION.FAILED raised in Darozavo_Definition"),
            std::string::npos)
      << log.Text();
}

// Covers two questions about F: where it is used, and which units depend on its unit.
TEST_F(LibraryTest, ReferencesToADeclaration) {
  const Fixtures::Captured_Log log;
  const Element f = At("pkg.1.ada", "A_FUNCTION_DECLARATION", 6);
  std::vector<std::string> found;
  // The result is walked as a cursor: Done is tested before Value is read, and Next moves on. The
  // empty unit list does not mean an empty search, since references in Main are still found.
  for (Ada_Program::Element_List refs = Ada_Program::References_To(f, {}); !refs.Done(); refs.Next()) {
    found.push_back(Where(refs.Value()));
  }
  // The order of the list is checked as well. The stub in the body of Pkg and the subunit complete
  // F and are not reported as references.
  EXPECT_EQ(found, (std::vector<std::string>{"main.2.ada:3", "main.2.ada:4", "main.2.ada:5"}));
  EXPECT_TRUE(Ada_Program::References_To(At("main.2.ada", "A_VARIABLE_DECLARATION", 9), {}).Done());  // two names
  std::vector<std::string> dependents;
  for (Ada_Program::Element_List units = Ada_Program::Dependent_Units(f); !units.Done(); units.Next()) {
    dependents.push_back(Where(units.Value()));
  }
  EXPECT_EQ(dependents, (std::vector<std::string>{"main.2.ada:2", "pkg.2.ada:1", "pkg.f.2.ada:2"}));
}

// The name can be resolved but there is nothing behind it, so opening gets further than with an
// unknown name and fails with a different message.
TEST(AsisLibraryOpening, EmptyViewFailsAtItsFirstUnit) {
  Ada_Fixture::Temp_Dir dir;
  const std::string view = dir / "empty.wrk";
  // The directory has to exist, otherwise this would test the same failure as the next case.
  std::filesystem::create_directories(view);
  const Fixtures::Captured_Log log;
  EXPECT_THROW(Asis_Library::Open(view), Asis_Library::Open_Failure);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // log begins with this text.
  EXPECT_EQ(log.Text().rfind("*** ASIS Library: CONSTRAINT_ERROR raised. diagnosis: ", 0), 0u) << log.Text();
  Asis_Library::Close();
  Asis_Library::Close();  // closing a closed library does nothing
}

// Here the view does not exist at all, and the diagnosis in the log comes with advice about the
// library version.
TEST(AsisLibraryOpening, UnknownNameFailsWithTheStatus) {
  const Fixtures::Captured_Log log;
  EXPECT_THROW(Asis_Library::Open("/no/such/view.wrk"), Asis_Library::Open_Failure);
  EXPECT_EQ(log.Text().rfind("*** ASIS Library failed to open. Diagnosis: Raise location: ", 0), 0u) << log.Text();
  // The advice follows a diagnosis of unspecified length, so it is searched for anywhere in the
  // log, while the opening words are tied to its start.
  EXPECT_NE(log.Text().find(" Check the version compatibility of the library under analysis.\n"), std::string::npos);
}

}  // namespace

namespace {

// Gives each kind of representation clause a target on a known line, then adds constants whose
// values can be computed from the source. The enumeration codes 1, 2 and 4 differ from the
// positions 0, 1 and 2, so mixing up the two would show.
const char* const kReps =
    "package Reps is\n"                                        // 1
    "   type Small is range 0 .. 100;\n"                       // 2
    "   for Small'Size use 8;\n"                               // 3
    "   type Ptr is access Integer;\n"                         // 4
    "   for Ptr'Storage_Size use 1024;\n"                      // 5
    "   type Color is (Red, Green, Blue);\n"                   // 6
    "   for Color use (Red => 1, Green => 2, Blue => 4);\n"    // 7
    "   type Rec is record\n"                                  // 8
    "      A : Small;\n"                                       // 9
    "   end record;\n"                                         // 10
    "   for Rec use record\n"                                  // 11
    "      A at 0 range 0 .. 7;\n"                             // 12
    "   end record;\n"                                         // 13
    "   W : Integer;\n"                                        // 14
    "   V : Integer;\n"                                        // 15
    "   for V use at W'Address;\n"                             // 16
    "   R : Rec;\n"                                            // 17
    "   Max : constant := 2 ** 4 - 1;\n"                       // 18
    "   Top : constant Small := Small'Last - Max / 4;\n"       // 19
    "   Half : constant Float := (1.5 / 2.0);\n"               // 20
    "   Name : constant String := \"abc\";\n"                  // 21
    "   Letter : constant Character := 'A';\n"                 // 22
    "   Count : Integer := Max;\n"                             // 23
    "end Reps;\n";                                             // 24

const char* const kRepsUser =
    "with Reps; use type Reps.Small, Reps.Color;\n"            // 1
    "procedure Reps_User is\n"                                 // 2
    "   C : Reps.Color := Reps.Green;\n"                       // 3
    "begin\n"                                                  // 4
    "   if Reps.R.A = 3 and then C = Reps.Blue then\n"         // 5
    "      null;\n"                                            // 6
    "   end if;\n"                                             // 7
    "end Reps_User;\n";                                        // 8

// Representation clauses and name queries over a compiled view; the library
// object is the test's own, since these queries need no opened command
// library.
class ClausesTest : public ::testing::Test {
 protected:
  // Compiling is done once for the whole suite, so the directory and view name are static. The
  // tests only read the view.
  static void SetUpTestSuite() {
    dir_ = new Ada_Fixture::Temp_Dir;
    view_ = *dir_ / "reps.wrk";
    ASSERT_TRUE(Compiled_Library::Compile(view_, {{"reps.1.ada", kReps}, {"reps_user.2.ada", kRepsUser}}));
  }
  // The directory is owned through a raw pointer and must outlive the last test that opens the
  // view.
  static void TearDownTestSuite() { delete dir_; }

  // The library must be associated with the view before it can be opened; TearDown undoes the two
  // steps in reverse order.
  void SetUp() override {
    Asis_Libraries::Associate(library_, view_);
    Asis_Libraries::Open(library_);
  }
  void TearDown() override {
    Asis_Libraries::Close(library_);
    Asis_Libraries::Dissociate(library_);
  }

  // Takes a unit name rather than a file name, and looks it up in this test's own library. An
  // empty text accepts the first element of the kind on the line.
  Element At_Text(const std::string& unit, const char* kind, int line, const std::string& text = "") {
    const Asis::Syntax::Tree& tree = CU::Tree_Of(CU::Library_Unit(unit, library_));
    for (std::uint32_t n = 1; n < tree.nodes.size(); ++n) {
      const Element e{&tree, n};
      if (Asis::Syntax::Kind_Image(e.kind()) == kind && Asis_Text::First_Line_Number(e) == line &&
          (text.empty() || Asis_Text::Image(e) == text)) {
        return e;
      }
    }
    ADD_FAILURE() << "no " << kind << " " << text << " on line " << line;
    return Asis::Nil_Element;
  }
  // Source lines start at 1, so 0 can stand for a nil element in comparisons.
  static int Line(Element e) { return e.Is_Nil() ? 0 : Asis_Text::First_Line_Number(e); }

  // The framework builds a new fixture object for each test, so each one opens its own library
  // object over the shared view.
  Asis_Libraries::Library library_;
  static inline Ada_Fixture::Temp_Dir* dir_ = nullptr;
  static inline std::string view_;
};

// Links clauses and types in both directions: from a clause to the type it applies to, and from a
// type to the expression given in its clause.
TEST_F(ClausesTest, AssociatedTypesAndSizeClauses) {
  const Fixtures::Captured_Log log;
  struct Case {
    const char* kind;
    int line;
    int type_line;  // 0: Nil_Element
  };
  for (const Case& c : {Case{"AN_ATTRIBUTE_DEFINITION_CLAUSE", 3, 2}, Case{"AN_ATTRIBUTE_DEFINITION_CLAUSE", 5, 4},
                        Case{"AN_ENUMERATION_REPRESENTATION_CLAUSE", 7, 6},
                        Case{"A_RECORD_REPRESENTATION_CLAUSE", 11, 8}, Case{"AN_AT_CLAUSE", 16, 0}}) {
    EXPECT_EQ(Line(Compiled_Constructs::Associated_Type_Of(At_Text("Reps", c.kind, c.line))), c.type_line)
        << c.kind << " " << c.line;
  }
  const Element small = At_Text("Reps", "A_FULL_TYPE_DECLARATION", 2);
  const Element ptr = At_Text("Reps", "A_FULL_TYPE_DECLARATION", 4);
  // Small has only a size clause and Ptr only a storage size clause. Asking each type for both
  // shows that one attribute is never returned in place of the other.
  EXPECT_EQ(Asis_Text::Image(Compiled_Constructs::Size_Clause_Expression(small)), "8");
  EXPECT_TRUE(Compiled_Constructs::Storage_Size_Clause_Expression(small).Is_Nil());
  EXPECT_EQ(Asis_Text::Image(Compiled_Constructs::Storage_Size_Clause_Expression(ptr)), "1024");
  EXPECT_TRUE(Compiled_Constructs::Size_Clause_Expression(ptr).Is_Nil());
  const Element component_clause = At_Text("Reps", "A_COMPONENT_CLAUSE", 12);
  EXPECT_EQ(Compiled_Constructs::Component_Clause_Name_Image(component_clause), "A");
  EXPECT_TRUE(Compiled_Constructs::Is_Not_A_Pragma(component_clause));
  EXPECT_EQ(log.Text(), "");
}

// Follows names from the user unit back to Reps, covering components, objects, operators and
// enumeration literals.
TEST_F(ClausesTest, NamesOverDefinitions) {
  const Element component = At_Text("Reps_User", "A_SELECTED_COMPONENT", 5, "Reps.R.A");
  const Element object = At_Text("Reps_User", "A_SELECTED_COMPONENT", 5, "Reps.R");
  EXPECT_EQ(Line(Names_And_Expressions::Object_Declaration_Of(component)), 17);
  EXPECT_TRUE(Names_And_Expressions::Object_Declaration_Of(object).Is_Nil());
  EXPECT_EQ(Line(Names_And_Expressions::Declaration_Of(object)), 17);
  EXPECT_FALSE(Names_And_Expressions::Is_Constant(object));
  EXPECT_TRUE(Names_And_Expressions::Calls_Predefined_Function(
      At_Text("Reps_User", "A_FUNCTION_CALL", 5, "Reps.R.A = 3")));
  // The predefined "=" is called through its implicit declaration.
  EXPECT_EQ(Asis_Declarations::Declaration_Origin(
                Names_And_Expressions::Called_Function_Of(At_Text("Reps_User", "A_FUNCTION_CALL", 5, "Reps.R.A = 3"))),
            Asis::Declaration_Origins::AN_IMPLICIT_PREDEFINED_DECLARATION);
  EXPECT_EQ(Names_And_Expressions::Position_Number(At_Text("Reps_User", "AN_ENUMERATION_LITERAL", 3, "Green")), 1);
  EXPECT_EQ(Names_And_Expressions::Literal_Position(At_Text("Reps_User", "AN_ENUMERATION_LITERAL", 5, "Blue")), 2);
  EXPECT_EQ(Names_And_Expressions::Representation_Value(At_Text("Reps_User", "AN_ENUMERATION_LITERAL", 5, "Blue")), 4);
  EXPECT_EQ(Compiled_Constructs::Enumeration_Representation_Value(
                At_Text("Reps_User", "AN_ENUMERATION_LITERAL", 3, "Green")),
            2);
}

// Evaluates initial values from the source without running the program, then shows how an
// expression with no static value is reported.
TEST_F(ClausesTest, StaticValues) {
  auto initial = [&](int line) {
    return Asis_Declarations::Initial_Value(At_Text("Reps", line == 18 ? "AN_INTEGER_NUMBER_DECLARATION"
                                                                       : "A_CONSTANT_DECLARATION",
                                                    line));
  };
  // 2 ** 4 - 1 is 15. Top then takes Small'Last, which is 100, and subtracts 15 / 4, an integer
  // division giving 3, so the result is 97.
  EXPECT_EQ(Names_And_Expressions::Static_Integer(initial(18)), 15);
  EXPECT_EQ(Names_And_Expressions::Static_Integer(initial(19)), 97);
  // The expression is in parentheses, so evaluation must look through them to reach 1.5 / 2.0.
  EXPECT_DOUBLE_EQ(Names_And_Expressions::Static_Real(initial(20)), 0.75);
  EXPECT_EQ(Names_And_Expressions::Static_String(initial(21)), "abc");
  EXPECT_EQ(Names_And_Expressions::Static_Character(initial(22)), 'A');
  const Element count = Asis_Declarations::Initial_Value(At_Text("Reps", "A_VARIABLE_DECLARATION", 23));
  EXPECT_EQ(Names_And_Expressions::Static_Integer(count), 15);  // the named number it names
  // Reps.R.A is part of a variable and has no static value. The general query answers with empty
  // text, while the integer and real queries throw, each with a different exception type, so
  // callers cannot handle both with one catch of either.
  const Element variable = At_Text("Reps_User", "A_SELECTED_COMPONENT", 5, "Reps.R.A");
  EXPECT_EQ(Names_And_Expressions::Static_Value(variable), "");
  EXPECT_THROW(Names_And_Expressions::Static_Integer(variable), Asis::Asis_Inappropriate_Element);
  EXPECT_THROW(Names_And_Expressions::Static_Real(variable), Language_Exceptions::Data_Error);
}

// Once a source differs from what was compiled, queries that need compiled information give an
// empty result and a warning instead of an answer from outdated data.
TEST(ClausesOfChangedUnits, AreSkippedWithAWarning) {
  Ada_Fixture::Temp_Dir dir;
  const std::string view = dir / "reps.wrk";
  ASSERT_TRUE(Compiled_Library::Compile(view, {{"reps.1.ada", kReps}}));
  // The source is rewritten after compiling and before the library is opened. The added comment
  // leaves the program's meaning alone, so the difference in the file is enough to make the unit
  // count as not current.
  Ada_Fixture::Write(view + "/reps.1.ada", std::string("--  changed since compiled\n") + kReps);
  Asis_Libraries::Library library;
  Asis_Libraries::Associate(library, view);
  Asis_Libraries::Open(library);
  const Asis::Syntax::Tree& tree = CU::Tree_Of(CU::Library_Unit("Reps", library));
  // The new first line moves everything down by one, so the clause is found by kind and not by
  // line number. The loop ends as soon as the element is no longer nil.
  Element clause;
  for (std::uint32_t n = 1; n < tree.nodes.size() && clause.Is_Nil(); ++n) {
    if (Asis::Syntax::Kind_Image(tree.nodes[n].kind) == "AN_ENUMERATION_REPRESENTATION_CLAUSE") clause = {&tree, n};
  }
  // Capturing starts after the library is open and the clause is found, so the exact comparison
  // below covers only what the query writes.
  const Fixtures::Captured_Log log;
  EXPECT_TRUE(Compiled_Constructs::Associated_Type_Of(clause).Is_Nil());
  // The warning quotes the clause itself, which lets the reader find what was left out.
  EXPECT_EQ(log.Text(), "!!! Skipping uncompiled construct for Color use (Red => 1, Green => 2, Blue => 4);\n");
  EXPECT_EQ(Logging::Warning_Count(), 1);

  // The references in a unit that is not compiled and current are not
  // searched.
  const Asis::Compilation_Unit reps = CU::Library_Unit("Reps", library);
  Element type_name;
  for (std::uint32_t n = 1; n < tree.nodes.size() && type_name.Is_Nil(); ++n) {
    const Element e{&tree, n};
    // The name is matched as a defining identifier, so the mention of Color in its representation
    // clause is not picked up instead of the declaration.
    if (Asis::Syntax::Kind_Image(e.kind()) == "A_DEFINING_IDENTIFIER" && Asis_Text::Image(e) == "Color") type_name = e;
  }
  // Naming the unit limits the search to Reps, where Color does occur in the clause; the empty
  // result therefore comes from skipping the unit.
  EXPECT_TRUE(Ada_Program::References_To(type_name, {reps}).Done());
  // The log still holds the warning from the first query, so this message is looked for within it
  // instead of being compared with the whole.
  EXPECT_NE(log.Text().find("!!! " + view + "/reps.1.ada is not compiled and cannot be processed. To ensure "
                            "accurate results, this unit must be recompiled and the command re-executed.\n"),
            std::string::npos)
      << log.Text();
  Asis_Libraries::Close(library);
}

}  // namespace

namespace {

// A nil unit makes the question itself fail. The answer is then false rather than an exception, so
// callers treat such a unit as not compiled.
TEST(IsCompiled, AFailedQuestionIsWrittenStraightToStandardOutput) {
  // Standard output is captured here in place of the log, because this message does not pass
  // through logging.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(Misc_Utilities::Is_Compiled(Asis::Nil_Compilation_Unit));
  const std::string out = testing::internal::GetCapturedStdout();
  // Only the start is fixed, since the raise location that follows depends on where the failure
  // occurred.
  EXPECT_EQ(out.rfind("Misc_Utilities.Is_Compiled failure: Raise location: ", 0), 0u) << out;
}

}  // namespace
