// The program library the command uses until the program model is
// connected: units are the parsed unit files.
#include <gtest/gtest.h>

#include <string>

#include "environment/directory_utilities.h"
#include "fixtures/environment_builder.h"
#include "update/repair_services.h"

namespace {

using Directory_Utilities::Make_Object;

TEST(UnitFileLibrary, UnitsAreTheParsedUnitFiles) {
  Fixtures::Environment_Builder env;
  const std::string view = env.View(env.Subsystem("s.ss"), "v.wrk");
  const std::string good = env.Unit(view, "p.2.ada", "package body P is\nend P;\n");
  // Without its "end Q;" this body does not parse, and the library answers with a nil unit.
  const std::string broken = env.Unit(view, "q.2.ada", "package body Q is\n");
  const std::string plain = env.File("s.ss/v.wrk/notes.txt", "text\n");
  Repair_Services::Unit_File_Library library;

  const auto unit = library.Compilation_Unit_Of(Make_Object(good, true));
  // Stops the test here on nil, since the checks below need a real unit.
  ASSERT_FALSE(unit.Is_Nil());
  // A second object made for the same path must lead to an equal unit, so callers can compare
  // units to tell whether they mean the same file.
  EXPECT_EQ(unit, library.Compilation_Unit_Of(Make_Object(good, true)));  // read once
  EXPECT_FALSE(Repair_Services::Unit_Declaration(unit).Is_Nil());
  EXPECT_TRUE(library.Compilation_Unit_Of(Make_Object(broken, true)).Is_Nil());
  EXPECT_TRUE(library.Compilation_Unit_Of(Make_Object(plain, true)).Is_Nil());
  EXPECT_TRUE(library.Compilation_Unit_Of(Make_Object(view + "/gone.2.ada", false)).Is_Nil());
  // Never compiled: no compile records in the view.
  EXPECT_FALSE(library.Is_Compiled(unit));
  // A nil unit counts as not compiled, so callers may ask without testing for nil first.
  EXPECT_FALSE(library.Is_Compiled({}));
}

// A child unit has a dotted name such as P.C, while a subunit opens with "separate (P)". Both
// files here have a dotted file name, p.c and p.s, so that alone does not tell them apart. Each
// must answer yes to one question and no to the other.
TEST(UnitFileLibrary, AnswersTheEnvironmentsQuestionsAboutUnitFiles) {
  Fixtures::Environment_Builder env;
  const std::string view = env.View(env.Subsystem("s.ss"), "v.wrk");
  const auto child = Make_Object(env.Unit(view, "p.c.1.ada", "package P.C is\nend P.C;\n"), true);
  const auto subunit = Make_Object(env.Unit(view, "p.s.2.ada", "separate (P)\nprocedure S is\nbegin\n  null;\nend S;\n"), true);
  // A plain library unit, with neither a parent name nor a separate clause, is the case where both
  // answers are no.
  const auto library_unit = Make_Object(env.Unit(view, "p.1.ada", "package P is\nend P;\n"), true);
  Repair_Services::Unit_File_Library library;
  EXPECT_TRUE(library.Is_Child_Unit(child));
  EXPECT_FALSE(library.Is_Subunit(child));
  EXPECT_TRUE(library.Is_Subunit(subunit));
  EXPECT_FALSE(library.Is_Child_Unit(subunit));
  EXPECT_FALSE(library.Is_Child_Unit(library_unit));
  EXPECT_FALSE(library.Is_Subunit(library_unit));
}

}  // namespace
