// The visibility service over a small compiled view: for a marked place
// (the null statement of a unit) and an entity, what each query answers and
// the text each policy writes. The cases: hidden by an inner declaration,
// use-visible, in a child unit, in a subunit, through a generic instance,
// Standard hidden, a literal of a derived enumeration type and a package
// renaming. The relocation policy's column shows where it answers apart
// from the others.
#include "semantics/visibility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asis/asis_declarations.h"
#include "asis/asis_expressions.h"
#include "asis/semantic/semantic_queries.h"
#include "fixtures/compiled_library.h"
#include "repairs/local/relocated_names.h"
#include "repairs/local/use_visibility.h"

namespace {

using Asis::Element;

const Compiled_Library::Units kUnits = {
    {"p.1.ada",
     "package P is\n"                          // 1
     "   type Colour is (Red, Green, Blue);\n"  // 2
     "   type Shade is new Colour;\n"           // 3
     "   X : Integer := 0;\n"                   // 4
     "   procedure Proc;\n"                     // 5
     "end P;\n"},                               // 6
    {"p.2.ada",
     "package body P is\n"              // 1
     "   procedure Proc is\n"           // 2
     "      X : Boolean := False;\n"    // 3
     "   begin\n"                       // 4
     "      null;\n"                    // 5
     "   end Proc;\n"                   // 6
     "   procedure Sub is separate;\n"  // 7
     "end P;\n"},                       // 8
    {"p.sub.2.ada",
     "separate (P)\n"             // 1
     "procedure Sub is\n"         // 2
     "   Y : Integer := X;\n"     // 3
     "begin\n"                    // 4
     "   null;\n"                 // 5
     "end Sub;\n"},               // 6
    {"p.c.1.ada", "package P.C is\n   procedure Q;\nend P.C;\n"},
    {"p.c.2.ada",
     "package body P.C is\n"  // 1
     "   procedure Q is\n"    // 2
     "   begin\n"             // 3
     "      null;\n"          // 4
     "   end Q;\n"            // 5
     "end P.C;\n"},           // 6
    {"g.1.ada", "generic\npackage G is\n   Z : Integer := 0;\nend G;\n"},
    {"inst.1.ada", "with G;\npackage Inst is new G;\n"},
    {"ren.1.ada", "with P;\npackage Ren renames P;\n"},
    {"main.2.ada",
     "with Inst;\n"                       // 1
     "with Ren;\n"                        // 2
     "procedure Main is\n"                // 3
     "   use Ren;\n"                      // 4
     "   S : Shade := Red;\n"             // 5
     "   B : Standard.Boolean := True;\n" // 6
     "   Boolean : Integer := Inst.Z;\n"  // 7
     "begin\n"                            // 8
     "   null;\n"                         // 9
     "end Main;\n"},                      // 10
    {"hide.2.ada",
     "procedure Hide is\n"           // 1
     "   F : Float := 0.0;\n"        // 2
     "   B : Boolean := True;\n"     // 3
     "   Standard : Integer := 0;\n" // 4
     "   Float : Integer := 1;\n"    // 5
     "begin\n"                       // 6
     "   null;\n"                    // 7
     "end Hide;\n"},                 // 8
};

class VisibilityService : public Compiled_Library::Suite<VisibilityService> {
 public:
  static Compiled_Library::Units Sources() { return kUnits; }

 protected:
  static Element Place_In(const std::string& File) { return Find(File, "A_NULL_STATEMENT", "null;"); }
  // The first defining name of a declaration of the file.
  static Element Defined(const std::string& File, const std::string& Name) {
    return Asis_Declarations::Names(Declaration(File, Name)).front();
  }
  // The defining name a reference of the file (of the given kind) denotes.
  static Element Referenced(const std::string& File, const std::string& Text,
                            const std::string& Kind = "AN_IDENTIFIER") {
    return Asis_Expressions::Corresponding_Name_Definition(Find(File, Kind, Text));
  }
  // The text of an answer, or "-" and its reason.
  static std::string Shown(const Visibility::Answer& A) { return A.Found() ? A.Text : "- " + A.Reason; }
};

TEST_F(VisibilityService, HowEachPolicyWritesAnEntity) {
  struct Case {
    const char* what;
    const char* place;
    Element entity;
    const char* expanded_first;
    const char* simple_first;
    const char* shortest;
    const char* relocated;  // the relocation policy, no instance
  };
  const Case cases[] = {
      {"hidden by an inner declaration", "p.2.ada", Defined("p.1.ada", "X"), "P.X", "P.X", "P.X", "P.X"},
      {"in a subunit", "p.sub.2.ada", Defined("p.1.ada", "X"), "P.X", "X", "X", "X"},
      // The stub's name bears the subunit's: the expanded name is not certain.
      {"a declaration of the subunit", "p.sub.2.ada", Defined("p.sub.2.ada", "Y"), "Y", "Y", "Y", "Y"},
      {"in a child unit", "p.c.2.ada", Defined("p.1.ada", "X"), "P.X", "X", "X", "X"},
      // Main withs only the renaming: no expanded name through P is legal
      // there, and the service does not write the renaming's.
      {"use-visible through a package renaming", "main.2.ada", Defined("p.1.ada", "Red"), "-", "-", "Red", "Red"},
      {"a literal of a derived enumeration type", "main.2.ada",
       Referenced("main.2.ada", "Red", "AN_ENUMERATION_LITERAL"), "-", "-", "Red", "Red"},
      {"in the unit that declares it", "p.2.ada", Defined("p.1.ada", "Red"), "P.Red", "Red", "Red", "Red"},
      {"of a generic, no instance named", "main.2.ada", Referenced("main.2.ada", "Z"), "-", "-", "-", "-"},
      {"of Standard, hidden by a local declaration", "main.2.ada", Referenced("main.2.ada", "Boolean"),
       "Standard.Boolean", "Standard.Boolean", "Standard.Boolean", "Boolean"},
      {"of Standard, Standard hidden too", "hide.2.ada", Referenced("hide.2.ada", "Float"), "-", "-", "-", "Float"},
      {"of Standard, not hidden", "hide.2.ada", Referenced("hide.2.ada", "Boolean"), "Boolean", "Boolean",
       "Boolean", "Boolean"},
  };
  for (const Case& c : cases) {
    const Element place = Place_In(c.place);
    const Visibility::Place at(place);
    const Visibility::Answer expanded = at.Name_Of(c.entity, Visibility::Policy::EXPANDED_FIRST);
    const Visibility::Answer simple = at.Name_Of(c.entity, Visibility::Policy::SIMPLE_FIRST);
    const Visibility::Answer shortest = at.Name_Of(c.entity, Visibility::Policy::SHORTEST);
    EXPECT_EQ(expanded.Found() ? expanded.Text : "-", c.expanded_first) << c.what << ": " << expanded.Reason;
    EXPECT_EQ(simple.Found() ? simple.Text : "-", c.simple_first) << c.what << ": " << simple.Reason;
    EXPECT_EQ(shortest.Found() ? shortest.Text : "-", c.shortest) << c.what << ": " << shortest.Reason;
    EXPECT_FALSE(!expanded.Found() && expanded.Reason.empty()) << c.what;
    const Visibility::Answer relocated = Visibility::Relocated_Name(c.entity, "", place, Asis::Nil_Element);
    EXPECT_EQ(relocated.Found() ? relocated.Text : "-", c.relocated) << c.what << ": " << relocated.Reason;
  }
  // Through the instance the generic's object is named by the instance.
  EXPECT_EQ(Relocated_Names::Name_At(Referenced("main.2.ada", "Z"), "", Place_In("main.2.ada"),
                                     Declaration("inst.1.ada", "Inst")),
            "Inst.Z");
  // Without it, the reason says what is missing.
  EXPECT_EQ(Visibility::Relocated_Name(Referenced("main.2.ada", "Z"), "", Place_In("main.2.ada"), Asis::Nil_Element)
                .Reason,
            "declared in a generic, and no instance is given");
  // The no-use-clause policy names the literal's package through the
  // library unit renaming that main withs: no with clause to add. In the
  // child's body, through the parent, and the with clause a unit outside
  // would need.
  const Visibility::Naming red = Visibility::Name_At(Place_In("main.2.ada"), Declaration("p.1.ada", "Red"));
  EXPECT_EQ(red.Text, "Ren.Red");
  EXPECT_EQ(red.Needed_With, "");
  EXPECT_EQ(Visibility::Name_At(Place_In("p.c.2.ada"), Declaration("p.1.ada", "Red")).Text, "P.Red");
  const Visibility::Naming from_hide = Visibility::Name_At(Place_In("hide.2.ada"), Declaration("p.1.ada", "Red"));
  EXPECT_EQ(from_hide.Text, "P.Red");
  EXPECT_EQ(from_hide.Needed_With, "P");
}

TEST_F(VisibilityService, WhatAWrittenNameDenotes) {
  // The literal written in main.2.ada (of the derived type Shade) denotes
  // P's literal at the place: nothing else in scope bears it.
  const Element literal = Find("main.2.ada", "AN_ENUMERATION_LITERAL", "Red");
  const Visibility::Answer at_main = Visibility::Place(Place_In("main.2.ada")).Denotes(literal);
  EXPECT_TRUE(at_main.Found()) << at_main.Reason;
  EXPECT_EQ(at_main.Entity, Defined("p.1.ada", "Red"));
  // The repairs that drop use clauses see the derived type's literal.
  EXPECT_EQ(Use_Visibility::Denoted_Declaration(literal), Declaration("p.1.ada", "Shade"));
  // X written in the subunit denotes P.X there, and not in Proc, where an
  // inner X hides it.
  const Element x = Find("p.sub.2.ada", "AN_IDENTIFIER", "X");
  EXPECT_TRUE(Visibility::Place(Place_In("p.sub.2.ada")).Denotes(x).Found());
  const Visibility::Answer in_proc = Visibility::Place(Place_In("p.2.ada")).Denotes(x);
  EXPECT_FALSE(in_proc.Found());
  EXPECT_EQ(in_proc.Reason, "hidden by p.2.ada:3");
}

TEST_F(VisibilityService, FreeAndHiddenIdentifiers) {
  struct Case {
    const char* place;
    const char* identifier;
    const char* answer;
  };
  const Case cases[] = {
      {"p.2.ada", "x", "- declared in scope at p.2.ada:3"},
      {"p.2.ada", "Fresh", "Fresh"},
      // The subunit sees what its parent body and the specification declare.
      {"p.sub.2.ada", "Proc", "- declared in scope at p.2.ada:2"},
      {"p.sub.2.ada", "Colour", "- declared in scope at p.1.ada:2"},
      // A child unit sees its parent's declarations; those of the parent's
      // body count too (the answer errs on the side of "not free").
      {"p.c.2.ada", "Shade", "- declared in scope at p.1.ada:3"},
      {"p.c.2.ada", "Sub", "- declared in a package body at p.2.ada:7"},
      {"p.c.2.ada", "Fresh", "Fresh"},
      {"hide.2.ada", "Standard", "- declared in scope at hide.2.ada:4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(Visibility::Place(Place_In(c.place)).Is_Free(c.identifier)), c.answer)
        << c.identifier << " in " << c.place;
  }
}

TEST_F(VisibilityService, UnitsRenamingsAndStandard) {
  // A package renaming denotes the package it renames.
  EXPECT_EQ(Visibility::Denoted_Package(Find("main.2.ada", "AN_IDENTIFIER", "Ren", 1)), Unit_Declaration("p.1.ada"));
  EXPECT_EQ(Visibility::Renamed_Package(Unit_Declaration("ren.1.ada")), Unit_Declaration("p.1.ada"));
  EXPECT_EQ(Visibility::Renamed_Package(Unit_Declaration("g.1.ada")), Unit_Declaration("g.1.ada"));
  // The units seen whole from a subunit: its parent body and the
  // specification; not a child.
  const Element in_sub = Place_In("p.sub.2.ada");
  EXPECT_TRUE(Visibility::Is_In_Units_Seen_Whole(in_sub, Declaration("p.1.ada", "X")));
  EXPECT_TRUE(Visibility::Is_In_Units_Seen_Whole(in_sub, Declaration("p.2.ada", "Proc")));
  EXPECT_FALSE(Visibility::Is_In_Units_Seen_Whole(in_sub, Declaration("p.c.1.ada", "Q")));
  EXPECT_FALSE(Visibility::Is_In_Units_Seen_Whole(Place_In("p.c.2.ada"), Declaration("p.1.ada", "X")));
  EXPECT_TRUE(Visibility::Is_In_Standard(Referenced("hide.2.ada", "Float")));
  EXPECT_FALSE(Visibility::Is_In_Standard(Declaration("hide.2.ada", "Float")));
  EXPECT_TRUE(Visibility::Names_Or_Below("Ada.Text_IO", "ADA"));
  EXPECT_FALSE(Visibility::Names_Or_Below("Adage", "Ada"));
  // Comes before: by position, a clause ending before the place on its
  // line included.
  EXPECT_TRUE(Visibility::Comes_Before(Declaration("main.2.ada", "S"), Place_In("main.2.ada")));
  EXPECT_FALSE(Visibility::Comes_Before(Place_In("main.2.ada"), Declaration("main.2.ada", "S")));
  EXPECT_FALSE(Visibility::Comes_Before(Declaration("p.1.ada", "X"), Place_In("main.2.ada")));
}

}  // namespace
