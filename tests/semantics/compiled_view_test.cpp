// The queries that need the library and the semantic links, over a small
// compiled view: a package with a body, two subunits, a child and a
// grandchild, a generic and its instance, a renaming unit, a library
// procedure without specification and a unit written after the compile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_elements.h"
#include "asis/asis_exceptions.h"
#include "asis/asis_text.h"
#include "asis/semantic/semantic_queries.h"
#include "fixtures/compiled_library.h"
#include "environment/path_names.h"
#include "program_model/ada_program_library.h"
#include "program_model/asis_library.h"
#include "semantics/decls.h"
#include "semantics/lrm_utilities.h"
#include "semantics/misc_utilities.h"

namespace {

namespace CU = Asis_Compilation_Units;
using Asis::Compilation_Unit;
using Asis::Element;

// Runs the semantic queries over one compiled library and compares their answers with positions in
// the sources below. The fixture CompiledView hands kUnits and kLateUnits to its base, and the
// tests then fetch units by file name, and elements by file with a name or with a kind and text.
// An answer is checked as a file and line such as p.2.ada:5, as a list of file names, as an Ada
// name or as a plain truth value. The line numbers refer to the string literals, so inserting or
// removing a source line shifts the expected values.
const std::vector<std::pair<std::string, std::string>> kUnits = {
    {"p.1.ada",
     "package P is\n"                             // 1
     "   type Colour is (Red, Green);\n"          // 2
     "   type Counter is private;\n"              // 3
     "   procedure Proc;\n"                       // 4
     "   procedure S1;\n"                         // 5
     "   procedure Ext;\n"                        // 6
     "   pragma Import (C, Ext);\n"               // 7
     "   X : Integer;\n"                          // 8
     "   type Rec is record\n"                    // 9
     "      F : Integer;\n"                       // 10
     "   end record;\n"                           // 11
     "   R_Obj : Rec;\n"                          // 12
     "   type Ptr is access Integer;\n"           // 13
     "   Ptr_Obj : Ptr;\n"                        // 14
     "private\n"                                  // 15
     "   type Counter is new Integer;\n"          // 16
     "end P;\n"},                                 // 17
    {"p.2.ada",
     "with Ada.Text_IO;\n"                        // 1
     "package body P is\n"                        // 2
     "   procedure S1 is separate;\n"             // 3
     "   procedure S2 is separate;\n"             // 4
     "   procedure Proc is\n"                     // 5
     "      V : Integer := 0;\n"                  // 6
     "   begin\n"                                 // 7
     "      Blk : declare\n"                      // 8
     "         W : Integer := V;\n"               // 9
     "      begin\n"                              // 10
     "         for I in 1 .. 2 loop\n"            // 11
     "            V := W + I;\n"                  // 12
     "         end loop;\n"                       // 13
     "      end Blk;\n"                           // 14
     "      S2;\n"                                // 15
     "   end Proc;\n"                             // 16
     "end P;\n"},                                 // 17
    {"p.s1.2.ada",
     "separate (P)\n"                             // 1
     "procedure S1 is\n"                          // 2
     "   V : Integer := 1;\n"                     // 3
     "begin\n"                                    // 4
     "   X := V;\n"                               // 5
     "end S1;\n"},                                // 6
    {"p.s2.2.ada", "separate (P)\nprocedure S2 is\nbegin\n   null;\nend S2;\n"},
    {"p.c.1.ada",
     "package P.C is\n"
     "   Y : Integer := 0;\n"
     "   procedure Touch;\n"
     "end P.C;\n"},
    {"p.c.2.ada", "package body P.C is\n   procedure Touch is\n   begin\n      Y := 1;\n   end Touch;\nend P.C;\n"},
    {"p.c.d.1.ada", "package P.C.D is\n   W : Integer := 0;\nend P.C.D;\n"},
    {"g.1.ada", "generic\npackage G is\n   Z : Integer := 0;\nend G;\n"},
    {"inst.1.ada", "with G;\npackage Inst is new G;\n"},
    {"ren.1.ada", "with P;\npackage Ren renames P;\n"},
    {"main.2.ada",
     "with P.C;\n"                                // 1
     "with Inst;\n"                               // 2
     "procedure Main is\n"                        // 3
     "   procedure Local_Proc renames P.Proc;\n"  // 4
     "   Colour_Value : P.Colour := P.Red;\n"     // 5
     "   function First return P.Colour renames P.Red;\n"  // 6
     "begin\n"                                    // 7
     "   Local_Proc;\n"                           // 8
     "   P.C.Y := Inst.Z;\n"                      // 9
     "   P.R_Obj.F := 1;\n"                       // 10
     "   P.Ptr_Obj.all := 2;\n"                   // 11
     "end Main;\n"},                              // 12
};

// Written after the compile: never compiled.
const std::vector<std::pair<std::string, std::string>> kLateUnits = {
    {"late.1.ada", "package Late is\n   procedure Q;\nend Late;\n"},
    {"late.2.ada", "package body Late is\n   procedure Q is\n   begin\n      null;\n   end Q;\nend Late;\n"},
    {"lone.1.ada", "package Lone is\n   procedure Needs_A_Body;\nend Lone;\n"},
};

// The suite base takes this class as its own template argument, so it can reach the static Sources
// and Late_Sources without an object.
class CompiledView : public Compiled_Library::Suite<CompiledView> {
 public:
  // A child or subunit of P added to this list also joins the family that UnitFamilies expects for
  // p.1.ada.
  static Compiled_Library::Units Sources() { return kUnits; }
  // CompiledUnits needs late.1.ada to stay in this list, and UnitFamilies needs lone.1.ada to stay
  // without a body.
  static Compiled_Library::Units Late_Sources() { return kLateUnits; }

 protected:
  // Reduces units to bare file names, so that expectations do not depend on the directory of the
  // view. The order of the units is kept, so a comparison checks the order as well as the
  // membership.
  static std::vector<std::string> Files(const std::vector<Compilation_Unit>& units) {
    std::vector<std::string> out;
    for (const Compilation_Unit& u : units) {
      const std::string name = CU::Unique_Name(u);
      // The part after the last slash is kept: dir/p.2.ada gives p.2.ada. Without a slash rfind
      // returns npos, npos + 1 wraps round to 0, and the whole name stays.
      out.push_back(name.substr(name.rfind('/') + 1));
    }
    return out;
  }
};

// The queries in this table share one signature, an element in and an element out, so a row can
// name its query by function pointer. The result is compared as file:line, with nil for no
// element.
TEST_F(CompiledView, SpecificationsBodiesAndOtherViews) {
  struct Case {
    const char* what;
    Element given;
    Element (*query)(Element);
    const char* expected;
  };
  const Case cases[] = {
      {"body with a specification", Declaration("p.2.ada", "Proc"), Decls::Specification_Of, "p.1.ada:4"},
      {"statement inside that body", Find("p.2.ada", "AN_ASSIGNMENT_STATEMENT", "V := W + I;"),
       Decls::Specification_Of, "p.1.ada:4"},
      {"body without specification", Unit_Declaration("main.2.ada"), Decls::Specification_Of, "main.2.ada:3"},
      {"subunit whose stub has a specification", Unit_Declaration("p.s1.2.ada"), Decls::Specification_Of,
       "p.1.ada:5"},
      {"subunit whose stub has none", Unit_Declaration("p.s2.2.ada"), Decls::Specification_Of, "p.2.ada:4"},
      {"package body of a unit never compiled", Unit_Declaration("late.2.ada"), Decls::Specification_Of,
       "late.2.ada:1"},
      {"specification with a body", Declaration("p.1.ada", "Proc"), Decls::Body_Of, "p.2.ada:5"},
      {"package", Unit_Declaration("p.1.ada"), Decls::Body_Of, "p.2.ada:2"},
      {"imported subprogram", Declaration("p.1.ada", "Ext"), Decls::Body_Of, "nil"},
      {"body stub", Declaration("p.2.ada", "S1"), Decls::Body_Of, "p.s1.2.ada:2"},
      {"instantiation", Unit_Declaration("inst.1.ada"), Decls::Body_Of, "nil"},
      {"subprogram renaming", Declaration("main.2.ada", "Local_Proc"), Decls::Body_Of, "nil"},
      {"private type", Declaration("p.1.ada", "Counter"), Decls::Corresponding_Type_Declaration, "p.1.ada:16"},
      {"full type", Declaration("p.1.ada", "Counter", 1), Decls::Corresponding_Type_Declaration, "p.1.ada:3"},
      {"procedure renaming", Declaration("main.2.ada", "Local_Proc"), Decls::Renamed_Declaration, "p.1.ada:4"},
      {"renaming of an enumeration literal", Declaration("main.2.ada", "First"), Decls::Renamed_Declaration,
       "p.1.ada:2"},
      {"instantiation", Unit_Declaration("inst.1.ada"), Decls::Generic_Unit_Of, "g.1.ada:1"},
      {"generic", Unit_Declaration("g.1.ada"), Decls::Generic_Unit_Of, "g.1.ada:1"},
      {"package", Unit_Declaration("p.1.ada"), Decls::Generic_Unit_Of, "nil"},
  };
  for (const Case& c : cases) EXPECT_EQ(Where(c.query(c.given)), c.expected) << c.what;
  // Subunit_Unit returns a unit and not an element, so it does not fit the table. The full path is
  // compared here, directory included.
  EXPECT_EQ(CU::Unique_Name(Decls::Subunit_Unit(Declaration("p.2.ada", "S2"))), view_ + "/p.s2.2.ada");
}

TEST_F(CompiledView, UnitFamilies) {
  struct Case {
    const char* unit;
    std::vector<std::string> family;
  };
  // The expected order is specification, body, subunits, then the children with their own bodies
  // and descendants. Starting from the body of P leaves the children out, and starting from a
  // subunit gives that subunit alone. An instance or a renaming does not bring in the generic or
  // the renamed package.
  const Case cases[] = {
      {"p.1.ada", {"p.1.ada", "p.2.ada", "p.s1.2.ada", "p.s2.2.ada", "p.c.1.ada", "p.c.2.ada", "p.c.d.1.ada"}},
      {"p.2.ada", {"p.2.ada", "p.s1.2.ada", "p.s2.2.ada"}},
      {"p.s1.2.ada", {"p.s1.2.ada"}},
      {"p.c.d.1.ada", {"p.c.d.1.ada"}},
      {"g.1.ada", {"g.1.ada"}},
      {"inst.1.ada", {"inst.1.ada"}},
      {"ren.1.ada", {"ren.1.ada"}},
      {"main.2.ada", {"main.2.ada"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Files(Misc_Utilities::Unit_Family(Unit(c.unit))), c.family) << c.unit;
  // A body that is required but missing is a nonexistent unit: no family.
  const Compilation_Unit missing = CU::Corresponding_Body(Unit("lone.1.ada"));
  // An assertion and not an expectation, because an empty family proves nothing here if the body
  // exists after all.
  ASSERT_FALSE(CU::Exists(missing));
  EXPECT_TRUE(Misc_Utilities::Unit_Family(missing).empty());
}

TEST_F(CompiledView, AncestryOfUnits) {
  struct Case {
    const char* a;
    const char* b;
    bool ancestor;
  };
  // The first unit is the possible ancestor of the second. A unit is its own ancestor, and the
  // specification of P counts for subunits and for the bodies of children as well, at any depth
  // shown: P reaches P.C.D through P.C. Sibling subunits are unrelated, and neither a with clause,
  // a renaming nor an instantiation makes an ancestor.
  const Case cases[] = {
      {"p.1.ada", "p.s1.2.ada", true},  {"p.2.ada", "p.s1.2.ada", true},   {"p.1.ada", "p.c.2.ada", true},
      {"p.1.ada", "p.c.d.1.ada", true}, {"p.c.1.ada", "p.1.ada", false},   {"p.1.ada", "p.1.ada", true},
      {"p.s1.2.ada", "p.s2.2.ada", false}, {"p.1.ada", "main.2.ada", false}, {"main.2.ada", "main.2.ada", true},
      {"p.1.ada", "ren.1.ada", false},  {"g.1.ada", "inst.1.ada", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Misc_Utilities::Is_Ancestor_Unit(Unit(c.a), Unit(c.b)), c.ancestor) << c.a << " of " << c.b;
  }
  // The list holds the possible ancestors. P.C and Main are both unrelated to S1, so the answer is
  // false. In the next check P stands second, so the search has to go on past Main. An empty list
  // gives false.
  EXPECT_FALSE(Misc_Utilities::Is_Ancestor_Of_Any({Unit("p.c.1.ada"), Unit("main.2.ada")}, Unit("p.s1.2.ada")));
  EXPECT_TRUE(Misc_Utilities::Is_Ancestor_Of_Any({Unit("main.2.ada"), Unit("p.1.ada")}, Unit("p.s1.2.ada")));
  EXPECT_FALSE(Misc_Utilities::Is_Ancestor_Of_Any({}, Unit("p.1.ada")));
}

TEST_F(CompiledView, RelationsBetweenUnits) {
  const Compilation_Unit p = Unit("p.1.ada"), body = Unit("p.2.ada"), s1 = Unit("p.s1.2.ada"),
                         c = Unit("p.c.1.ada"), d = Unit("p.c.d.1.ada");
  // The possible parent is the first argument and the possible subunit the second, the reverse of
  // how the name reads. A subunit counts as a subunit of itself, but P with itself gives false,
  // because P is no subunit.
  EXPECT_TRUE(Lrm_Utilities::Is_Subunit_Of(s1, s1));
  EXPECT_FALSE(Lrm_Utilities::Is_Subunit_Of(p, p));
  EXPECT_TRUE(Lrm_Utilities::Is_Subunit_Of(body, s1));
  // The specification of P is accepted too, although the stub of S1 stands in the body.
  EXPECT_TRUE(Lrm_Utilities::Is_Subunit_Of(p, s1));
  EXPECT_FALSE(Lrm_Utilities::Is_Subunit_Of(c, s1));
  EXPECT_FALSE(Lrm_Utilities::Is_Subunit_Of(p, body));

  // The parent comes first here as well. The relation passes through levels, so P.C.D is a child
  // of P, but unlike the ancestor test it excludes the unit itself. A subunit is no child.
  // Is_Direct_Child_Of stops after one level and so rejects P with P.C.D.
  EXPECT_TRUE(Lrm_Utilities::Is_Child_Of(p, c));
  EXPECT_TRUE(Lrm_Utilities::Is_Child_Of(p, d));
  EXPECT_TRUE(Lrm_Utilities::Is_Child_Of(c, d));
  EXPECT_FALSE(Lrm_Utilities::Is_Child_Of(p, p));
  EXPECT_FALSE(Lrm_Utilities::Is_Child_Of(d, p));
  EXPECT_FALSE(Lrm_Utilities::Is_Child_Of(p, s1));
  EXPECT_TRUE(Lrm_Utilities::Is_Direct_Child_Of(p, c));
  EXPECT_FALSE(Lrm_Utilities::Is_Direct_Child_Of(p, d));
  EXPECT_FALSE(Lrm_Utilities::Is_Direct_Child_Of(p, p));

  // Generic, instance, renaming and child package count as library unit declarations just as a
  // plain package does.
  for (const char* file : {"p.1.ada", "g.1.ada", "inst.1.ada", "ren.1.ada", "p.c.1.ada"}) {
    EXPECT_TRUE(Lrm_Utilities::Is_Library_Unit_Declaration(Unit(file))) << file;
  }
  // Main is a library procedure, yet it is rejected like the package body and the subunit, since
  // its one source is a body.
  for (const char* file : {"p.2.ada", "p.s1.2.ada", "main.2.ada"}) {
    EXPECT_FALSE(Lrm_Utilities::Is_Library_Unit_Declaration(Unit(file))) << file;
  }
}

TEST_F(CompiledView, WithClausesOfUnitsAndTheirAncestry) {
  struct Case {
    const char* unit;
    const char* name;
    bool recursive;
    bool found;
  };
  // Names match without regard to case, and the whole name has to match: Main names P.C, which
  // does not count as P. S1 has no context clause of its own, so Ada.Text_IO is found for it when
  // the search is recursive and reaches the body of P. The body of P.C stays false even then,
  // because the one clause for Ada.Text_IO stands on the body of P, which is not in the ancestry
  // of a child.
  const Case cases[] = {
      {"main.2.ada", "p.c", false, true},           {"main.2.ada", "P", false, false},
      {"main.2.ada", "INST", true, true},           {"main.2.ada", "Ada.Text_IO", true, false},
      {"p.s1.2.ada", "Ada.Text_IO", false, false},  {"p.s1.2.ada", "ada.text_io", true, true},
      {"p.2.ada", "Ada.Text_IO", false, true},      {"p.c.2.ada", "Ada.Text_IO", true, false},
      {"inst.1.ada", "G", true, true},              {"p.1.ada", "Ada.Text_IO", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lrm_Utilities::Is_In_Unit_Ancestry(Unit(c.unit), c.name, c.recursive), c.found)
        << c.unit << " " << c.name << " " << c.recursive;
  }
  // A unit's own name does not count as a with clause for it: P does not name itself, while Ren
  // names P in its clause.
  EXPECT_TRUE(Lrm_Utilities::Withs_Unit_Named(Unit("ren.1.ada"), "p"));
  EXPECT_FALSE(Lrm_Utilities::Withs_Unit_Named(Unit("p.1.ada"), "P"));
}

TEST_F(CompiledView, CompiledUnits) {
  EXPECT_TRUE(Misc_Utilities::Is_Compiled(Unit("p.1.ada")));
  EXPECT_TRUE(Misc_Utilities::Is_Compiled(Unit("p.s2.2.ada")));
  // A unit that was not compiled is an ordinary answer and must print nothing. A nil unit is a
  // failure: it also gives false, but with a message on standard output.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(Misc_Utilities::Is_Compiled(Unit("late.1.ada")));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(Misc_Utilities::Is_Compiled(Asis::Nil_Compilation_Unit));
  const std::string out = testing::internal::GetCapturedStdout();
  // Searching backwards from position 0 can match at the start alone, so this checks the prefix
  // and leaves the rest of the message free.
  EXPECT_EQ(out.rfind("Misc_Utilities.Is_Compiled failure: ", 0), 0u) << out;
}

// The same elements are named twice, first without and then with a mark for the specification or
// body they stand in.
TEST_F(CompiledView, ExpandedNames) {
  struct Case {
    const char* what;
    Element given;
    const char* plain;
    const char* short_suffix;
  };
  // This use of Integer lies inside P, while its definition lies in Standard. The checks at the
  // end rely on that difference.
  const Element integer_mark = Find("p.1.ada", "AN_IDENTIFIER", "Integer");
  // The mark follows the name of the compilation unit and not the last name, as in P'B.Proc.V. The
  // block name Blk is left out of the name of W, and for the loop parameter even Proc is missing,
  // which gives P.I. A reference yields the declaration around it, so the use of W gives P.Proc.
  // An object in a subunit starts at S1 in the plain form, but at P.S1 in the marked one.
  const Case cases[] = {
      {"library package", Unit_Declaration("p.1.ada"), "P", "P'S"},
      {"its defining name", Asis_Declarations::Names(Unit_Declaration("p.1.ada")).front(), "P", "P'S"},
      {"object in the specification", Declaration("p.1.ada", "X"), "P.X", "P'S.X"},
      {"object in a procedure body", Declaration("p.2.ada", "V"), "P.Proc.V", "P'B.Proc.V"},
      {"object in a named block", Declaration("p.2.ada", "W"), "P.Proc.W", "P'B.Proc.W"},
      {"loop parameter", Find("p.2.ada", "A_DEFINING_IDENTIFIER", "I"), "P.I", "P'B.I"},
      {"enumeration literal", Find("p.1.ada", "A_DEFINING_ENUMERATION_LITERAL", "Red"), "P.Red", "P'S.Red"},
      {"a reference", Find("p.2.ada", "AN_IDENTIFIER", "W"), "P.Proc", "P'B.Proc"},
      {"subunit", Unit_Declaration("p.s1.2.ada"), "P.S1", "P.S1'B"},
      {"object in a subunit", Declaration("p.s1.2.ada", "V"), "S1.V", "P.S1'B.V"},
      {"child unit", Unit_Declaration("p.c.1.ada"), "P.C", "P.C'S"},
      {"object in a child", Declaration("p.c.1.ada", "Y"), "P.C.Y", "P.C'S.Y"},
      {"declaration in Standard", Asis_Expressions::Corresponding_Name_Definition(integer_mark), "Integer",
       "Integer'S"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lrm_Utilities::Expanded_Name(c.given, true, false, true), c.plain) << c.what;
    EXPECT_EQ(Lrm_Utilities::Expanded_Name(c.given, true, true, true), c.short_suffix) << c.what;
  }
  // The second argument set to false gives upper case, hence PROC. The last one set to false
  // spells the mark out, as Body here and Spec in the next check.
  EXPECT_EQ(Lrm_Utilities::Expanded_Name(Declaration("p.2.ada", "V"), false, true, false), "P'Body.PROC.V");
  EXPECT_EQ(Lrm_Utilities::Expanded_Name(Declaration("p.1.ada", "X"), true, true, false), "P'Spec.X");
  EXPECT_EQ(Lrm_Utilities::Unit_Name(integer_mark), "P");
  EXPECT_EQ(Lrm_Utilities::Unit_Name(Asis_Expressions::Corresponding_Name_Definition(integer_mark)), "Standard");
}

TEST_F(CompiledView, RolesOfNamesInTheirLargestName) {
  struct Case {
    const char* what;
    Element name;
    const char* outermost;
    bool selection_role;
    bool name_root;
  };
  const Case cases[] = {
      {"unit prefix of an expanded name", Find("main.2.ada", "AN_IDENTIFIER", "P", 2), "P.Colour", false, true},
      {"selector of an expanded name", Find("main.2.ada", "AN_IDENTIFIER", "Colour"), "P.Colour", true, false},
      {"record object", Find("main.2.ada", "AN_IDENTIFIER", "R_Obj"), "P.R_Obj.F", false, false},
      {"record component", Find("main.2.ada", "AN_IDENTIFIER", "F"), "P.R_Obj.F", true, false},
      {"dereferenced object", Find("main.2.ada", "AN_IDENTIFIER", "Ptr_Obj"), "P.Ptr_Obj.all", true, false},
      {"simple name", Find("main.2.ada", "AN_IDENTIFIER", "Local_Proc", 0), "Local_Proc", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Asis_Text::Image(Lrm_Utilities::Outermost_Name(c.name)), c.outermost) << c.what;
    EXPECT_EQ(Lrm_Utilities::Selection_Role(c.name), c.selection_role) << c.what;
    EXPECT_EQ(Lrm_Utilities::Is_Name_Root(c.name), c.name_root) << c.what;
  }
  // A defining name is not a use of a name, so both queries refuse it with an exception instead of
  // answering false.
  const Element defining = Asis_Declarations::Names(Declaration("main.2.ada", "Colour_Value")).front();
  EXPECT_THROW(Lrm_Utilities::Selection_Role(defining), Asis::Asis_Inappropriate_Element);
  EXPECT_THROW(Lrm_Utilities::Is_Name_Root(defining), Asis::Asis_Inappropriate_Element);
}

TEST_F(CompiledView, UnitsOfElements) {
  const Element v = Declaration("p.2.ada", "V");
  // Unit_Name_Of identifies the unit by its full file path, whereas Unit_Name above gives an Ada
  // name. The specification and the body of P therefore count as two compilation units.
  EXPECT_EQ(Lrm_Utilities::Unit_Name_Of(v).Name(), view_ + "/p.2.ada");
  EXPECT_TRUE(Lrm_Utilities::In_Same_Compilation_Unit(v, Unit_Declaration("p.2.ada")));
  EXPECT_FALSE(Lrm_Utilities::In_Same_Compilation_Unit(v, Unit_Declaration("p.1.ada")));
  // A subunit is hidden from other units even though it is a compilation unit itself. The instance
  // is a library unit, and Integer comes from Standard, so both are visible.
  EXPECT_FALSE(Decls::Is_Visible_Outside_Unit(Unit_Declaration("p.s1.2.ada")));
  EXPECT_TRUE(Decls::Is_Visible_Outside_Unit(Unit_Declaration("inst.1.ada")));
  EXPECT_TRUE(Decls::Is_Visible_Outside_Unit(Asis_Expressions::Corresponding_Name_Definition(
      Find("p.1.ada", "AN_IDENTIFIER", "Integer"))));
}

}  // namespace
