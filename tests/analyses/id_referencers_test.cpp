// References over a compiled view: visibility without a with clause, the
// units an element depends on, references into generics, how references use
// their objects, the reference collections and the classification of
// referenced objects.
#include "analyses/id_referencers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "asis/asis_exceptions.h"
#include "compiled_program.h"
#include "semantics/reference_visibility.h"

namespace {

using Asis::Element;
using Id_Referencers::Object_Reference_Class;
using Id_Referencers::Reference_Usages;

// The suite's view is compiled once and shared by the tests below, which look up elements in it
// and do not change it. Passing the class to its own base lets the base reach Sources().
class References : public Test_Programs::Compiled_Program_Suite<References> {
 public:
  // The units cover the relations the tests need: P has a specification, a body, a separate
  // subunit S and a child C; Inst is an instance of the generic G; Q is a client of P and Inst;
  // Usage stands alone and holds many forms of assignment, call and indexing. The numbers at the
  // right are source line numbers that the At calls depend on. A line added in the middle of a
  // unit shifts the lines after it, so the cases that use them must change too.
  static Test_Programs::Units Sources() {
    return {
        {"p.1.ada",
         "package P is\n"                                  // 1
         "   X : Integer := 0;\n"                          // 2
         "   K : constant Integer := 1;\n"                 // 3
         "   procedure S;\n"                               // 4
         "   type Colour is (Red, Green);\n"               // 5
         "end P;\n"},                                      // 6
        {"p.2.ada",
         "package body P is\n"                             // 1
         "   Local : Integer := X;\n"                      // 2
         "   Body_Const : constant Integer := 3;\n"        // 3
         "   procedure S is separate;\n"                   // 4
         "   protected PO is\n"                            // 5
         "      procedure Op;\n"                           // 6
         "   private\n"                                    // 7
         "      V : Integer := 0;\n"                       // 8
         "   end PO;\n"                                    // 9
         "   protected body PO is\n"                       // 10
         "      procedure Op is\n"                         // 11
         "      begin\n"                                   // 12
         "         V := Body_Const + X;\n"                 // 13
         "      end Op;\n"                                 // 14
         "   end PO;\n"                                    // 15
         "   task T;\n"                                    // 16
         "   task body T is\n"                             // 17
         "      Count : Integer := Body_Const;\n"          // 18
         "   begin\n"                                      // 19
         "      Count := Count + 1;\n"                     // 20
         "   end T;\n"                                     // 21
         "end P;\n"},                                      // 22
        {"p.s.2.ada",
         "separate (P)\n"                                  // 1
         "procedure S is\n"                                // 2
         "   Mine : constant Integer := 2;\n"              // 3
         "begin\n"                                         // 4
         "   Local := X + Mine;\n"                         // 5
         "end S;\n"},                                      // 6
        {"p.c.1.ada",
         "package P.C is\n"                                // 1
         "   Y : Integer := X;\n"                          // 2
         "   procedure T;\n"                               // 3
         "end P.C;\n"},                                    // 4
        {"p.c.2.ada",
         "package body P.C is\n"                           // 1
         "   procedure T is\n"                             // 2
         "   begin\n"                                      // 3
         "      Y := X;\n"                                 // 4
         "   end T;\n"                                     // 5
         "end P.C;\n"},                                    // 6
        {"g.1.ada",
         "generic\n"                                       // 1
         "package G is\n"                                  // 2
         "   Z : Boolean := False;\n"                      // 3
         "   procedure Flip;\n"                            // 4
         "end G;\n"},                                      // 5
        {"g.2.ada",
         "package body G is\n"                             // 1
         "   procedure Flip is\n"                          // 2
         "   begin\n"                                      // 3
         "      Z := not Z;\n"                             // 4
         "   end Flip;\n"                                  // 5
         "end G;\n"},                                      // 6
        {"inst.1.ada", "with G;\npackage Inst is new G;\n"},
        {"q.2.ada",
         "with P;\n"                                       // 1
         "with Inst;\n"                                    // 2
         "procedure Q is\n"                                // 3
         "   Hue : P.Colour := P.Red;\n"                   // 4
         "begin\n"                                         // 5
         "   P.X := P.K;\n"                                // 6
         "   Inst.Z := True;\n"                            // 7
         "   case Hue is\n"                                // 8
         "      when P.Red => null;\n"                     // 9
         "      when others => null;\n"                    // 10
         "   end case;\n"                                  // 11
         "end Q;\n"},                                      // 12
        {"usage.2.ada",
         "procedure Usage is\n"                                                      // 1
         "   type Vec is array (1 .. 10) of Integer;\n"                              // 2
         "   type Rec is record\n"                                                   // 3
         "      F : Integer;\n"                                                      // 4
         "   end record;\n"                                                          // 5
         "   type Ptr is access Rec;\n"                                              // 6
         "   A : Vec := (others => 0);\n"                                            // 7
         "   I : Integer := 1;\n"                                                    // 8
         "   R : Rec;\n"                                                             // 9
         "   P : Ptr := new Rec;\n"                                                  // 10
         "   X : Integer := 0;\n"                                                    // 11
         "   procedure Put (V : in Integer; O : out Integer; B : in out Integer) is\n"  // 12
         "   begin\n"                                                                // 13
         "      O := V + B;\n"                                                       // 14
         "      B := 0;\n"                                                           // 15
         "   end Put;\n"                                                             // 16
         "   Y : Integer renames X;\n"                                               // 17
         "begin\n"                                                                   // 18
         "   A (I) := X;\n"                                                          // 19
         "   R.F := I;\n"                                                            // 20
         "   Put (X, I, R.F);\n"                                                     // 21
         "   Put (B => X, O => I, V => A (1));\n"                                    // 22
         "   X := A'Length;\n"                                                       // 23
         "   P.F := 2;\n"                                                            // 24
         "   P.all.F := 3;\n"                                                        // 25
         "   A (1 .. I) := A (2 .. I + 1);\n"                                        // 26
         "   if Y > 0 then\n"                                                        // 27
         "      X := A (R.F);\n"                                                     // 28
         "   end if;\n"                                                              // 29
         "end Usage;\n"},                                                            // 30
    };
  }
};

// Checks when a reference can see its declaration without a with clause, and that each of the two
// flags opens just its own route. Local, declared in P's body, is visible from subunit S with the
// subunit flag and not without it.
TEST_F(References, VisibleWithoutWith) {
  struct Case {
    const char* what;
    Element reference;
    // Lets a subunit see the declarations of its parent body.
    bool through_subunit_parent;
    // Lets a child unit see its parent. The negative child case sets the other flag to true, which
    // shows that one flag does not stand in for the other.
    bool through_parent_unit;
    bool expected;
  };
  // Built inside the test because At needs the compiled view. The client and nil cases set both
  // flags, so their false results cannot come from a route being switched off.
  const Case cases[] = {
      {"package body to its own specification", At("p.2.ada", 2, "X"), false, false, true},
      {"subunit to its parent body, through the parent", At("p.s.2.ada", 5, "Local"), true, false, true},
      {"subunit to its parent body, not through the parent", At("p.s.2.ada", 5, "Local"), false, false, false},
      {"subunit to its own declaration", At("p.s.2.ada", 5, "Mine"), false, false, true},
      {"child to its parent, through the parent", At("p.c.1.ada", 2, "X"), false, true, true},
      {"child to its parent, not through the parent", At("p.c.1.ada", 2, "X"), true, false, false},
      {"child body to its own specification", At("p.c.2.ada", 4, "Y"), false, false, true},
      {"other unit", At("q.2.ada", 6, "X"), true, true, false},
      {"the name of a withed unit", At("q.2.ada", 6, "P"), true, true, false},
      {"nil", Asis::Nil_Element, true, true, false},
  };
  // The description goes into the failure message, since several cases share the same reference
  // and differ only in their flags.
  for (const Case& c : cases) {
    EXPECT_EQ(Reference_Visibility::Is_Visible_Without_With(c.reference, c.through_subunit_parent, c.through_parent_unit),
              c.expected)
        << c.what;
  }
}

// Checks which units a statement depends on through with clauses, including the duplicates,
// instance, subunit and nil cases.
TEST_F(References, UnitsNeedingWith) {
  // Several references into P give P once; Inst's references go to G, where
  // its entities are declared.
  std::vector<std::string> files;
  // The text with its semicolon selects the whole assignment, so the references on both sides are
  // taken into account.
  for (const auto& unit : Id_Referencers::Units_Needing_With(At("q.2.ada", 6, "P.X := P.K;"))) {
    files.push_back(File_Of(unit));
  }
  // P, X and K all lead to P's specification, and the exact comparison fails if it is listed
  // twice.
  EXPECT_EQ(files, std::vector<std::string>{"p.1.ada"});

  files.clear();
  for (const auto& unit : Id_Referencers::Units_Needing_With(At("q.2.ada", 7, "Inst.Z := True;"))) {
    files.push_back(File_Of(unit));
  }
  // Sorted because the order of the units is not part of what is checked.
  std::sort(files.begin(), files.end());
  // The name Inst needs the instance's unit, while Z is declared in the generic, so both files are
  // expected.
  EXPECT_EQ(files, (std::vector<std::string>{"g.1.ada", "inst.1.ada"}));

  // Only declarations of the unit itself (and of its parent body).
  EXPECT_TRUE(Id_Referencers::Units_Needing_With(At("p.s.2.ada", 5, "Local := X + Mine;")).empty());
  // Nil gives an empty list rather than an exception.
  EXPECT_TRUE(Id_Referencers::Units_Needing_With(Asis::Nil_Element).empty());
}

// Z reached through Inst from outside counts as a reference into a generic. X of the ordinary
// package P does not, and neither does Z used within G itself.
TEST_F(References, RefersIntoGeneric) {
  EXPECT_TRUE(Reference_Visibility::Refers_Into_Generic(At("q.2.ada", 7, "Z")));
  EXPECT_FALSE(Reference_Visibility::Refers_Into_Generic(At("q.2.ada", 6, "X")));
  // A reference inside the generic's own body.
  EXPECT_FALSE(Reference_Visibility::Refers_Into_Generic(At("g.2.ada", 4, "Z")));
  EXPECT_FALSE(Reference_Visibility::Refers_Into_Generic(Asis::Nil_Element));
}

TEST_F(References, UsageOfObjectReferences) {
  struct Case {
    int line;
    const char* name;
    std::size_t index;
    Reference_Usages expected;
  };
  const Case cases[] = {
      {19, "A", 0, Reference_Usages::SET},            // assigned array, indexed
      {19, "I", 0, Reference_Usages::USED},           // its index
      {19, "X", 0, Reference_Usages::USED},           // assigned value
      {20, "R", 0, Reference_Usages::SET},            // record whose component is assigned
      {21, "X", 0, Reference_Usages::USED},           // in parameter
      {21, "I", 0, Reference_Usages::SET},            // out parameter
      {21, "R", 0, Reference_Usages::SET_AND_USED},   // in out parameter, as a component's prefix
      {22, "X", 0, Reference_Usages::SET_AND_USED},   // named associations, out of order
      {22, "I", 0, Reference_Usages::SET},
      {22, "A", 0, Reference_Usages::USED},
      {21, "Put", 0, Reference_Usages::USED},         // the called name itself
      {23, "A", 0, Reference_Usages::NONE},           // attribute prefix
      {23, "X", 0, Reference_Usages::SET},
      {24, "P", 0, Reference_Usages::SET},            // component through an implicit dereference
      {25, "P", 0, Reference_Usages::USED},           // prefix of an explicit dereference
      {26, "A", 0, Reference_Usages::SET},            // assigned slice
      {26, "I", 0, Reference_Usages::USED},           // bound of the assigned slice
      {26, "A", 1, Reference_Usages::USED},
      {17, "X", 0, Reference_Usages::NONE},           // renamed object
      {27, "Y", 0, Reference_Usages::USED},           // condition
      {28, "R", 0, Reference_Usages::USED},           // inside an index expression
      {14, "O", 0, Reference_Usages::SET},
      {14, "B", 0, Reference_Usages::USED},
      {11, "Integer", 0, Reference_Usages::USED},     // in a declaration
  };
  // The cases have no description, so the message identifies a failure by name and line.
  for (const Case& c : cases) {
    EXPECT_EQ(Id_Referencers::Reference_Usage(At("usage.2.ada", c.line, c.name, c.index)), c.expected)
        << c.name << " on line " << c.line;
  }
}

// Checks that the search finds one particular occurrence within an element and does not settle for
// equal text.
TEST_F(References, LookForNameComparesOccurrences) {
  const Element statement = At("usage.2.ada", 26, "A (1 .. I) := A (2 .. I + 1);");
  const Element target = At("usage.2.ada", 26, "A (1 .. I)");
  EXPECT_TRUE(Id_Referencers::Look_For_Name(target, At("usage.2.ada", 26, "I", 0)));
  EXPECT_FALSE(Id_Referencers::Look_For_Name(target, At("usage.2.ada", 26, "I", 1)));
  // An element counts as found within itself.
  EXPECT_TRUE(Id_Referencers::Look_For_Name(statement, statement));
  // A nil element contains nothing, whatever is looked for.
  EXPECT_FALSE(Id_Referencers::Look_For_Name(Asis::Nil_Element, statement));
}

// Checks the class of an object, which combines its kind with where it is declared as seen from
// the reference. The same X of P is a GLOBAL_VARIABLE from subunit S and a LOCAL_PACKAGE_VARIABLE
// at its own defining name.
TEST_F(References, ObjectClasses) {
  struct Case {
    const char* what;
    Element element;
    Object_Reference_Class expected;
  };
  // Local is global when used in subunit S because P's body declares it, while Mine, declared in
  // S, is local. A component such as F takes the class of the record object it belongs to, here R.
  // The renaming Y takes the class of X. Type names, enumeration literals and nil are not object
  // references.
  const Case cases[] = {
      {"constant of the package body", At("p.2.ada", 18, "Body_Const"), Object_Reference_Class::LOCAL_PACKAGE_CONSTANT},
      {"variable of another unit", At("p.s.2.ada", 5, "X"), Object_Reference_Class::GLOBAL_VARIABLE},
      {"variable of the parent body, in a subunit", At("p.s.2.ada", 5, "Local"), Object_Reference_Class::GLOBAL_VARIABLE},
      {"constant of the subunit's own body", At("p.s.2.ada", 5, "Mine"), Object_Reference_Class::LOCAL_SUBPROGRAM_CONSTANT},
      {"constant of another unit", At("q.2.ada", 6, "K"), Object_Reference_Class::GLOBAL_CONSTANT},
      {"expanded name of a variable", At("q.2.ada", 6, "P.X"), Object_Reference_Class::GLOBAL_VARIABLE},
      {"variable of a task body", At("p.2.ada", 20, "Count"), Object_Reference_Class::LOCAL_TASK_VARIABLE},
      {"private variable of a protected unit", At("p.2.ada", 13, "V"), Object_Reference_Class::LOCAL_PROTECTED_VARIABLE},
      {"parameter", At("usage.2.ada", 14, "O"), Object_Reference_Class::SUBPROGRAM_PARAMETER},
      {"local variable of a procedure", At("usage.2.ada", 19, "X"), Object_Reference_Class::LOCAL_SUBPROGRAM_VARIABLE},
      {"component reaches its record object", At("usage.2.ada", 20, "F"), Object_Reference_Class::LOCAL_SUBPROGRAM_VARIABLE},
      {"renaming classified as its renamed object", At("usage.2.ada", 27, "Y"), Object_Reference_Class::LOCAL_SUBPROGRAM_VARIABLE},
      {"defining name of a variable", Asis_Declarations::Names(Declaration("p.1.ada", "X")).front(),
       Object_Reference_Class::LOCAL_PACKAGE_VARIABLE},
      {"type name", At("usage.2.ada", 11, "Integer"), Object_Reference_Class::NOT_AN_OBJECT_REF},
      {"enumeration literal", At("q.2.ada", 4, "Red"), Object_Reference_Class::NOT_AN_OBJECT_REF},
      {"nil", Asis::Nil_Element, Object_Reference_Class::NOT_AN_OBJECT_REF},
  };
  for (const Case& c : cases) {
    // The message prints the class that was actually returned by its image, next to the
    // description of the case.
    EXPECT_EQ(Id_Referencers::Object_Reference_Class_Of(c.element), c.expected)
        << c.what << ": " << Id_Referencers::Image(Id_Referencers::Object_Reference_Class_Of(c.element));
  }
}

// Checks which object a reference designates and how its full name is written under three settings
// of the two flags of Object_Name_Of.
TEST_F(References, ReferencedObjectsAndTheirNames) {
  struct Case {
    Element reference;
    const char* object;  // Where () of the defining name
    // Expected with flags true and false: components and indexing both stay in the name.
    const char* name;
    // Expected with both flags false: a trailing component is dropped, so R.F becomes Usage.R. An
    // index keeps its text, so A (R.F) is unchanged.
    const char* name_without_components;
    // Expected with both flags true: an index or slice is dropped, so A (1 .. I) becomes Usage.A,
    // while the component in R.F stays.
    const char* name_without_indexing;
  };
  const Case cases[] = {
      {At("usage.2.ada", 20, "R.F"), "R@9", "Usage.R.F", "Usage.R", "Usage.R.F"},
      {At("usage.2.ada", 20, "F"), "R@9", "Usage.Rec.F", "Usage.Rec.F", "Usage.Rec.F"},
      {At("usage.2.ada", 28, "A (R.F)"), "A@7", "Usage.A (R.F)", "Usage.A (R.F)", "Usage.A"},
      {At("usage.2.ada", 26, "A (1 .. I)"), "A@7", "Usage.A (1 .. I)", "Usage.A (1 .. I)", "Usage.A"},
      {At("q.2.ada", 6, "P.X"), "X@2", "P.X", "P.X", "P.X"},
      {At("usage.2.ada", 27, "Y"), "Y@17", "Usage.X", "Usage.X", "Usage.X"},
  };
  // The three calls go through the flag settings in the order of the expected names, and the
  // message shows the reference as text@line.
  for (const Case& c : cases) {
    EXPECT_EQ(Where(Id_Referencers::Referenced_Object(c.reference)), c.object) << Where(c.reference);
    EXPECT_EQ(Id_Referencers::Object_Name_Of(c.reference, true, false), c.name) << Where(c.reference);
    EXPECT_EQ(Id_Referencers::Object_Name_Of(c.reference, false, false), c.name_without_components)
        << Where(c.reference);
    EXPECT_EQ(Id_Referencers::Object_Name_Of(c.reference, true, true), c.name_without_indexing) << Where(c.reference);
  }
  // Neither a choice nor a type designates an object.
  EXPECT_TRUE(Id_Referencers::Referenced_Object(At("q.2.ada", 9, "Red")).Is_Nil());
  EXPECT_TRUE(Id_Referencers::Referenced_Object(At("usage.2.ada", 11, "Integer")).Is_Nil());
  // Nil gives an empty name, not an exception.
  EXPECT_EQ(Id_Referencers::Object_Name_Of(Asis::Nil_Element, true, false), "");
}

// Checks that two references are matched by the entity they denote, across files and across
// statements.
TEST_F(References, SameEntity) {
  // The references stand in the subunit and in the package body, and both denote X of P's
  // specification.
  EXPECT_TRUE(Id_Referencers::Same_Entity(At("p.s.2.ada", 5, "X"), At("p.2.ada", 2, "X")));
  // Two separate occurrences of the same component of the same record object match.
  EXPECT_TRUE(Id_Referencers::Same_Entity(At("usage.2.ada", 20, "R.F"), At("usage.2.ada", 21, "R.F")));
  EXPECT_FALSE(Id_Referencers::Same_Entity(At("usage.2.ada", 19, "X"), At("usage.2.ada", 19, "I")));
  // With nil on one side the answer is false.
  EXPECT_FALSE(Id_Referencers::Same_Entity(At("usage.2.ada", 11, "Integer"), Asis::Nil_Element));
}

// Checks that the references to an entity are collected from the whole view, starting either from
// its defining name or from one of its references.
TEST_F(References, CollectReferences) {
  // References to X of P in the units that depend on P.
  Ada_Program::Element_List found = Id_Referencers::Collect_References(
      Asis_Declarations::Names(Declaration("p.1.ada", "X")).front());
  std::vector<std::string> places;
  // Builds file:text@line for each reference, such as q.2.ada:X@6, so that equal names in
  // different units stay distinct. The loop moves the list's own position on to its end.
  for (; !found.Done(); found.Next()) places.push_back(File_Of(Asis_Compilation_Units::Enclosing_Compilation_Unit(found.Value())) + ":" + Where(found.Value()));
  // Sorted as text, which is why X@13 comes before X@2 in the expected list.
  std::sort(places.begin(), places.end());
  // The declaration in p.1.ada is not itself a reference, and the X that Usage declares is a
  // different entity, so neither appears.
  EXPECT_EQ(places, (std::vector<std::string>{"p.2.ada:X@13", "p.2.ada:X@2", "p.c.1.ada:X@2", "p.c.2.ada:X@4",
                                              "p.s.2.ada:X@5", "q.2.ada:X@6"}));
  // From a reference, the same.
  Ada_Program::Element_List again = Id_Referencers::Collect_References(At("q.2.ada", 6, "X"));
  // Just the number is compared here: starting from a reference must find as many places as
  // starting from the defining name.
  EXPECT_EQ(again.To_Array().size(), places.size());

  // The whole declaration is rejected with an exception; the entity has to be given by a name, as
  // in the calls above.
  EXPECT_THROW(Id_Referencers::Collect_References(Declaration("p.1.ada", "X")), Asis::Asis_Inappropriate_Element);
}

// Checks which names within a call count as references to objects, and in what order they come.
TEST_F(References, CollectObjectReferences) {
  Ada_Program::Element_List found = Id_Referencers::Collect_Object_References(At("usage.2.ada", 21, "Put (X, I, R.F);"));
  std::vector<std::string> names;
  for (; !found.Done(); found.Next()) names.push_back(Where(found.Value()));
  // Not sorted, so source order is part of the check. Put is absent because it names a procedure,
  // and R.F contributes R and F as two entries.
  EXPECT_EQ(names, (std::vector<std::string>{"X@21", "I@21", "R@21", "F@21"}));
  // For nil the list is finished from the start, so a loop over it does nothing.
  EXPECT_TRUE(Id_Referencers::Collect_Object_References(Asis::Nil_Element).Done());
}

}  // namespace
