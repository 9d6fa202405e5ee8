/*
 * Checks the group predicates of Kind_Groups against expectations stated independently of them.
 * For declarations, the answer for each Declaration_Kinds literal is compared with a rule on that
 * literal's spelling, and the answer for each Node_Kind is then compared with the one for the
 * declaration kind it maps to, so the second check builds on the first. Compilation unit kinds
 * have no such naming rule here, so a handwritten truth table gives the expected answers.
 */
#include "asis/kind_groups.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "asis/node_kind_maps.h"

namespace {

using namespace Asis;
using Syntax::Node_Kind;
namespace Groups = Asis::Kind_Groups;

// A declaration group, taken once for each of the two enumerations.
struct Declaration_Group {
  const char* name;
  // Both pointers take instances of the same predicate template, one per enumeration, so a row
  // states the name rule once and tests two instances with it.
  bool (*of_declaration)(Declaration_Kinds);
  bool (*of_node)(Node_Kind);
  // Which literals belong, told from their names alone.
  std::function<bool(std::string_view)> by_name;
};

// Shared by the three renaming rows, two of which narrow it further.
bool Renaming_Name(std::string_view n) { return n.ends_with("_RENAMING_DECLARATION"); }

// The groups overlap and are no partition: a literal that starts with A_GENERIC_ and ends with
// _RENAMING_DECLARATION must be in the last three groups at once.
const Declaration_Group Declaration_Groups[] = {
    {"body", Groups::Is_Body<Declaration_Kinds>, Groups::Is_Body<Node_Kind>,
     [](std::string_view n) { return n.ends_with("_BODY_DECLARATION"); }},
    {"body stub", Groups::Is_Body_Stub<Declaration_Kinds>, Groups::Is_Body_Stub<Node_Kind>,
     [](std::string_view n) { return n.ends_with("_BODY_STUB"); }},
    {"subprogram declaration", Groups::Is_Subprogram_Declaration<Declaration_Kinds>,
     Groups::Is_Subprogram_Declaration<Node_Kind>,
     [](std::string_view n) {
       // The underscore and the word before DECLARATION matter: A_PROCEDURE_BODY_DECLARATION ends
       // in _BODY_DECLARATION and so stays out. GENERIC excludes a name wherever it occurs in it.
       return (n.ends_with("_PROCEDURE_DECLARATION") || n.ends_with("_FUNCTION_DECLARATION")) &&
              n.find("GENERIC") == std::string_view::npos;
     }},
    {"renaming", Groups::Is_Renaming<Declaration_Kinds>, Groups::Is_Renaming<Node_Kind>, Renaming_Name},
    {"unit renaming", Groups::Is_Unit_Renaming<Declaration_Kinds>, Groups::Is_Unit_Renaming<Node_Kind>,
     [](std::string_view n) {
       // The exceptions are listed by full name, so a renaming literal added later is expected to
       // be a unit renaming unless it is excluded here too.
       return Renaming_Name(n) && n != "AN_OBJECT_RENAMING_DECLARATION" && n != "AN_EXCEPTION_RENAMING_DECLARATION";
     }},
    {"generic renaming", Groups::Is_Generic_Renaming<Declaration_Kinds>, Groups::Is_Generic_Renaming<Node_Kind>,
     [](std::string_view n) { return Renaming_Name(n) && n.starts_with("A_GENERIC_"); }},
};

// Each group holds just the declaration kinds its name promises, and a node
// kind is in a group exactly when the declaration kind it maps to is: the
// two enumerations must not drift apart under a group.
TEST(KindGroups, DeclarationGroupsHoldTheirKindsInBothEnumerations) {
  for (const Declaration_Group& group : Declaration_Groups) {
    // Casting the index relies on the literals being numbered from 0 without gaps.
    // NOT_A_DECLARATION is covered as well, and its name fits none of the rules.
    for (std::size_t i = 0; i < Literal_Count<Declaration_Kinds>; ++i) {
      const auto kind = static_cast<Declaration_Kinds>(i);
      EXPECT_EQ(group.of_declaration(kind), group.by_name(Image(kind))) << group.name << ": " << Image(kind);
    }
    for (std::size_t i = 0; i < Syntax::Node_Kind_Count; ++i) {
      const auto kind = static_cast<Node_Kind>(i);
      // Node kinds of other classes must be outside each group, and they never reach the
      // declaration map below.
      if (Syntax::Class_Of(kind) != Syntax::Node_Class::Declaration) {
        EXPECT_FALSE(group.of_node(kind)) << group.name << ": " << Syntax::Kind_Image(kind);
        continue;
      }
      // The node kind's own name is not used, since it can differ from the mapped one:
      // A_PRIVATE_EXTENSION_DECLARATION maps to A_PRIVATE_TYPE_DECLARATION.
      EXPECT_EQ(group.of_node(kind), group.of_declaration(Node_Kind_Maps::Declaration_Kind(kind)))
          << group.name << ": " << Syntax::Kind_Image(kind);
    }
  }
}

TEST(KindGroups, CompilationUnitGroups) {
  using K = Compilation_Unit_Kinds;
  struct Case {
    K kind;
    bool library_declaration, library_body, subunit;
  };
  const Case cases[] = {
      {K::A_SUBPROGRAM_DECLARATION, true, false, false},
      {K::A_PACKAGE_DECLARATION, true, false, false},
      {K::A_GENERIC_DECLARATION, true, false, false},
      {K::A_GENERIC_INSTANTIATION, true, false, false},
      {K::A_SUBPROGRAM_BODY, false, true, false},
      {K::A_PACKAGE_BODY, false, true, false},
      {K::A_PACKAGE_RENAMING_DECLARATION, true, false, false},
      {K::A_GENERIC_RENAMING_DECLARATION, true, false, false},
      {K::A_SUBPROGRAM_RENAMING_DECLARATION, true, false, false},
      {K::A_SUBPROGRAM_SUBUNIT, false, false, true},
      {K::A_PACKAGE_SUBUNIT, false, false, true},
      {K::A_TASK_SUBUNIT, false, false, true},
      {K::A_PROTECTED_SUBUNIT, false, false, true},
      {K::A_NONEXISTENT_LIBRARY_UNIT, false, false, false},
      {K::A_NONEXISTENT_SECONDARY_UNIT, false, false, false},
      {K::A_NONEXISTENT_SUBUNIT, false, false, false},
      {K::A_PRAGMAS_ONLY_UNIT, false, false, false},
      {K::UNKNOWN, false, false, false},
      {K::NOT_A_COMPILATION_UNIT, false, false, false},
  };
  // Every literal has its row.
  ASSERT_EQ(std::size(cases), Literal_Count<K>);
  // Reached only when the row count matches the enumeration, because the assertion above ends the
  // test otherwise. The expectations here let the loop go on, so one run reports each wrong kind.
  for (const Case& c : cases) {
    EXPECT_EQ(Groups::Is_Library_Unit_Declaration(c.kind), c.library_declaration) << Image(c.kind);
    EXPECT_EQ(Groups::Is_Library_Unit_Body(c.kind), c.library_body) << Image(c.kind);
    EXPECT_EQ(Groups::Is_Subunit(c.kind), c.subunit) << Image(c.kind);
  }
}

}  // namespace
