#include "program_model/unit_kinds.h"

#include <gtest/gtest.h>

#include "program_model/parsed_unit.h"

namespace {

using Test_Units::Parsed_Unit;
using Unit_Kinds::Context_Clause_Kinds;

TEST(UnitKinds, ContextClausesAndTheirNames) {
  const Parsed_Unit unit(
      "with A, B.C;\n"
      "private with D;\n"
      "limited with E;\n"
      "use A;\n"
      "use type B.C.T;\n"
      "package body Q is\n"
      "   use P;\n"
      "end Q;\n"
      "pragma main;\n");
  struct Case {
    const char* kind;
    Context_Clause_Kinds expected;
    std::size_t names;
  };
  // Private and limited with clauses do not count as context clauses here, yet their names can
  // still be read. An expanded name is one name: "with A, B.C" gives two, and B.C.T gives one.
  for (const Case& c : {Case{"A_WITH_CLAUSE", Context_Clause_Kinds::A_WITH_CLAUSE, 2},
                        Case{"A_PRIVATE_WITH_CLAUSE", Context_Clause_Kinds::NOT_A_CONTEXT_CLAUSE, 1},
                        Case{"A_LIMITED_WITH_CLAUSE", Context_Clause_Kinds::NOT_A_CONTEXT_CLAUSE, 1},
                        Case{"A_USE_TYPE_CLAUSE", Context_Clause_Kinds::A_USE_TYPE_CLAUSE, 1}}) {
    const Asis::Element clause = unit.Of_Kind(c.kind);
    EXPECT_EQ(Unit_Kinds::Context_Clause_Kind(clause), c.expected) << c.kind;
    EXPECT_EQ(Unit_Kinds::Clause_Names(clause).size(), c.names) << c.kind;
  }
  // Index 0 is the use clause at the top, so index 1 is the one inside the body. It gets the same
  // kind, although it stands in a declarative part.
  const Asis::Element local_use = unit.Of_Kind("A_USE_PACKAGE_CLAUSE", 1);
  EXPECT_EQ(Unit_Kinds::Context_Clause_Kind(local_use), Context_Clause_Kinds::A_USE_PACKAGE_CLAUSE);
  ASSERT_EQ(Unit_Kinds::Clause_Names(local_use).size(), 1u);
  EXPECT_EQ(Asis_Text::Image(Unit_Kinds::Clause_Names(local_use).front()), "P");
  EXPECT_EQ(Unit_Kinds::Context_Clause_Kind(unit.Of_Kind("A_PACKAGE_BODY_DECLARATION")),
            Context_Clause_Kinds::NOT_A_CONTEXT_CLAUSE);
  EXPECT_TRUE(Unit_Kinds::Is_Main_Program(unit.Tree()));
}

TEST(UnitKinds, MainProgramPragmaIsCaseSensitive) {
  EXPECT_FALSE(Unit_Kinds::Is_Main_Program(Parsed_Unit("procedure P is begin null; end P;\n").Tree()));
  EXPECT_FALSE(Unit_Kinds::Is_Main_Program(Parsed_Unit("procedure P is begin null; end P;\npragma Main;\n").Tree()));
}

}  // namespace
