// The walk of one compilation unit through the repair dispatcher.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "asis/asis_elements.h"
#include "asis/asis_text.h"
#include "driver/check_and_update.h"
#include "driver/coding_violations.h"
#include "update/repair_fakes.h"

namespace {

namespace CU = Check_And_Update;
using Asis::Traverse_Control;

// Elements in the order Recording_Repair received them, repeats included, so an element walked
// twice shows up in the size.
std::vector<Asis::Element> Visited;
bool Conflict_On_Declarations = false;

// Touches control only for a declaration while the switch is on. In the other cases the caller's
// value passes through, so a CONTINUE stays a CONTINUE.
void Recording_Repair(Asis::Element element, Traverse_Control& control) {
  Visited.push_back(element);
  if (Conflict_On_Declarations && Asis_Elements::Element_Kind(element) == Asis::Element_Kinds::A_DECLARATION) {
    control = Traverse_Control::ABANDON_CHILDREN;
  }
}

// Every element of the tree below Root, Root included.
void Count_Elements(Asis::Element root, std::size_t& count) {
  ++count;
  for (Asis::Element child : Asis_Elements::Child_Elements(root)) Count_Elements(child, count);
}

class UnitWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    CU::Initialize();
    Sendrel::Option_Flags flags;
    flags.Set(Sendrel::Repair_Option::NAME_LITERALS);
    CU::Set_Repair_Options(flags);
    // Both globals outlive the fixture object, so what one test leaves in them would spoil the
    // counts of the next.
    Visited.clear();
    Conflict_On_Declarations = false;
  }
  void TearDown() override { CU::Finalize(); }

  // First lines of the visited elements.
  static std::set<int> Lines_Visited() {
    std::set<int> lines;
    // The set folds elements that start on the same line into one entry: it tells where the walk
    // went, not how often.
    for (Asis::Element e : Visited) lines.insert(Asis_Text::First_Line_Number(e));
    return lines;
  }

  // Built before SetUp runs and destroyed after TearDown, so it spans both Initialize and
  // Finalize.
  CU::Testing::Scoped_Repair Repair{CU::Repair_Kind::DO_NAME_LITERALS, Recording_Repair};
};

const std::string kUnit =
    "with Text_IO;\n"
    "package body P is\n"
    "   X : Integer := 1;\n"
    "begin\n"
    "   null;\n"
    "end P;\n"
    "pragma Elaborate_Body;\n";

TEST_F(UnitWalk, ContextClausesDeclarationAndCompilationPragmasAreWalked) {
  const Repair_Fakes::Parsed_Unit unit(kUnit);
  Traverse_Control state = Traverse_Control::CONTINUE;
  Coding_Violations::Traverse_All_Elements({unit.Tree.get()}, state);
  EXPECT_EQ(state, Traverse_Control::CONTINUE);
  EXPECT_EQ(Lines_Visited(), (std::set<int>{1, 2, 3, 5, 7}));
  std::size_t total = 0;
  Count_Elements(unit.Declaration(), total);
  for (Asis::Element root : Unit_Elements::Context_Clause_Elements(*unit.Tree, true)) Count_Elements(root, total);
  for (Asis::Element root : Unit_Elements::Compilation_Pragmas(*unit.Tree)) Count_Elements(root, total);
  // A skipped element and a repeated one could cancel out in this total; the line set above helps
  // to catch that.
  EXPECT_EQ(Visited.size(), total);
}

TEST_F(UnitWalk, UnitOfPragmasOnlyHasItsPragmasWalked) {
  const Repair_Fakes::Parsed_Unit unit("pragma List (Off);\npragma Page;\n");
  ASSERT_TRUE(unit.Declaration().Is_Nil());
  Traverse_Control state = Traverse_Control::CONTINUE;
  Coding_Violations::Traverse_All_Elements({unit.Tree.get()}, state);
  EXPECT_EQ(Lines_Visited(), (std::set<int>{1, 2}));
}

TEST_F(UnitWalk, AConflictIsRecordedButTheWalkEntersEveryElement) {
  const Repair_Fakes::Parsed_Unit unit(kUnit);
  Traverse_Control state = Traverse_Control::CONTINUE;
  Coding_Violations::Traverse_All_Elements({unit.Tree.get()}, state);
  const std::size_t without_conflicts = Visited.size();

  // Clearing keeps the second count comparable with the first, which is the baseline for the same
  // tree.
  Visited.clear();
  Conflict_On_Declarations = true;
  state = Traverse_Control::CONTINUE;
  Coding_Violations::Traverse_All_Elements({unit.Tree.get()}, state);
  // The conflict comes back to the caller, yet the count is unchanged: ABANDON_CHILDREN from a
  // repair does not prune the subtree.
  EXPECT_EQ(state, Traverse_Control::ABANDON_CHILDREN);
  EXPECT_EQ(Visited.size(), without_conflicts);
}

}  // namespace
