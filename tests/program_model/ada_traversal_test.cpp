/*
 * Walks a small procedure with visitors that gather, stop or throw, and checks what reaches the
 * result, the log and the caller. Guarded_Walk initialises the state, then turns exceptions into
 * one logged error and keeps what was gathered. Locate lets exceptions through, and Walk_Elements
 * warns of an obsolete element and carries on. The visitors share one shape: an element, a control
 * they may set, and a state passed by reference.
 */
#include "program_model/ada_traversal.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "asis/asis_statements.h"
#include "fixtures/captured_log.h"
#include "program_model/parsed_unit.h"

namespace {

using Asis::Element;
using Asis::Traverse_Control;
using Test_Units::Parsed_Unit;

// With three assignments, a failure at the second one shows both that the first is kept and
// whether the walk reaches the third.
const char* const kBody =
    "procedure P is\n"
    "   X : Integer;\n"
    "begin\n"
    "   X := 1;\n"
    "   X := 2;\n"
    "   X := 3;\n"
    "end P;\n";

using Names = std::vector<std::string>;

// Gathers the assignment lines and fails at the second one the way Fail says.
template <typename Fail>
auto Gather_Then(Fail fail) {
  return [fail](Element e, Traverse_Control&, Names& gathered) {
    if (Asis_Statements::Kind(e) != Asis::Statement_Kinds::AN_ASSIGNMENT_STATEMENT) return;
    // Counts by the size of the list, so it relies on an empty start. Were "stale" still there,
    // the size would be 1 at the first assignment and the failure would come one too early.
    if (gathered.size() == 1) fail();
    gathered.push_back(Asis_Text::Image(e));
  };
}

struct Failure_Case {
  const char* what;
  // A plain function pointer, so only lambdas without captures can be put in the table.
  void (*raise)();
  const char* line;  // what the log shows for it
};

class GuardedWalkFailures : public ::testing::TestWithParam<Failure_Case> {};

// No exception leaves Guarded_Walk. The stale entry is cleared before the walk, "X := 1;" survives
// the failure, and the second and third assignments are missing.
TEST_P(GuardedWalkFailures, AreLoggedAndKeepWhatWasGathered) {
  const Failure_Case& c = GetParam();
  const Parsed_Unit unit(kBody, "/views/v.wrk/p.2.ada");
  const Fixtures::Captured_Log log;
  Names gathered{"stale"};
  Ada_Traversal::Guarded_Walk(
      unit.Of_Kind("A_PROCEDURE_BODY_DECLARATION"), gathered, [](Names& n) { n.clear(); },
      Gather_Then(c.raise), Ada_Traversal::No_Operation{});
  EXPECT_EQ(gathered, Names{"X := 1;"}) << c.what;
  const std::string text = log.Text();
  EXPECT_NE(text.find(c.line), std::string::npos) << c.what << "\n" << text;
  EXPECT_NE(text.find(" on line 1 of Unit /views/v.wrk/p.2.ada Diagnosis: "), std::string::npos) << text;
  EXPECT_EQ(Logging::Error_Count(), 1);
}

// An exhausted heap and a storage status give the same message, so the log does not tell them
// apart. A status without wording of its own, such as VALUE_ERROR, is named in a general message,
// and an exception other than Asis_Failed is reported by its full name.
INSTANTIATE_TEST_SUITE_P(
    Table, GuardedWalkFailures,
    ::testing::Values(
        Failure_Case{"obsolete unit",
                     [] { throw Asis::Asis_Failed(Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR, "old"); },
                     "*** Unit is inconsistently compiled on line"},
        Failure_Case{"storage status",
                     [] { throw Asis::Asis_Failed(Asis::Error_Kinds::STORAGE_ERROR, "full"); },
                     "*** Traversal terminated due to Storage_Error on line"},
        Failure_Case{"unhandled status",
                     [] { throw Asis::Asis_Failed(Asis::Error_Kinds::UNHANDLED_EXCEPTION_ERROR, "x"); },
                     "*** Traversal terminated due to Unhandled_Exception on line"},
        Failure_Case{"other status",
                     [] { throw Asis::Asis_Failed(Asis::Error_Kinds::VALUE_ERROR, "x"); },
                     "*** Traversal terminated with ASIS_FAILED, Status: VALUE_ERROR on line"},
        Failure_Case{"storage exhausted", [] { throw std::bad_alloc(); },
                     "*** Traversal terminated due to Storage_Error on line"},
        Failure_Case{"inappropriate element", [] { throw Asis::Asis_Inappropriate_Element("x"); },
                     "*** Traversal terminated due to unhandled exception "
                     "ASIS_TYPE_PRIMITIVES.EXCEPTIONS.ASIS_INAPPROPRIATE_ELEMENT on line"}));

TEST(GuardedWalk, AdviceFollowsTheDiagnosis) {
  const Parsed_Unit unit(kBody, "/views/v.wrk/p.2.ada");
  const Fixtures::Captured_Log log;
  Names gathered;
  Ada_Traversal::Guarded_Walk(
      unit.Of_Kind("A_PROCEDURE_BODY_DECLARATION"), gathered, [](Names&) {},
      Gather_Then([] { throw Asis::Asis_Failed(Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR, "old"); }),
      Ada_Traversal::No_Operation{});
  EXPECT_NE(log.Text().find("old>>STATUS: OBSOLETE_REFERENCE_ERROR, Version: "), std::string::npos);
  EXPECT_NE(log.Text().find("Try Cleaning and Re-Compilation.\n"), std::string::npos) << log.Text();
}

// The initialiser still runs for nil, so the caller gets a fresh state and not the stale one. The
// visitor is not called, and nothing is logged.
TEST(GuardedWalk, NilElementOnlyInitialisesTheState) {
  const Fixtures::Captured_Log log;
  Names gathered{"stale"};
  bool visited = false;
  Ada_Traversal::Guarded_Walk(
      Asis::Nil_Element, gathered, [](Names& n) { n = {"fresh"}; },
      [&](Element, Traverse_Control&, Names&) { visited = true; }, Ada_Traversal::No_Operation{});
  EXPECT_EQ(gathered, Names{"fresh"});
  EXPECT_FALSE(visited);
  EXPECT_EQ(log.Text(), "");
}

TEST(NoOperation, ContinuesWhateverTheControlAndKeepsTheState) {
  // Both starting values differ from CONTINUE, so the check shows that the operation sets the
  // control and does not merely leave it alone.
  for (Traverse_Control c : {Traverse_Control::ABANDON_CHILDREN, Traverse_Control::TERMINATE_IMMEDIATELY}) {
    int state = 7;
    Ada_Traversal::No_Operation{}(Asis::Nil_Element, c, state);
    EXPECT_EQ(c, Traverse_Control::CONTINUE);
    EXPECT_EQ(state, 7);
  }
}

TEST(Locate, StartsFromNilAndLetsFailuresPass) {
  const Parsed_Unit unit(kBody);
  const Element body = unit.Of_Kind("A_PROCEDURE_BODY_DECLARATION");
  // The counter lives in the lambda, which must be mutable for it to change. The order of the &&
  // matters: n rises only on assignments, so 2 means the second assignment and not the second
  // element visited.
  auto second_assignment = [n = 0](Element e, Traverse_Control& c, Element& found) mutable {
    if (Asis_Statements::Kind(e) == Asis::Statement_Kinds::AN_ASSIGNMENT_STATEMENT && ++n == 2) {
      found = e;
      c = Traverse_Control::TERMINATE_IMMEDIATELY;
    }
  };
  EXPECT_EQ(Asis_Text::Image(Ada_Traversal::Locate(body, second_assignment, Ada_Traversal::No_Operation{})),
            "X := 2;");
  // The exception reaches the caller unchanged, unlike in Guarded_Walk, so users of Locate must
  // handle it themselves.
  auto failing = [](Element, Traverse_Control&, Element&) { throw Asis::Asis_Inappropriate_Element(); };
  EXPECT_THROW(Ada_Traversal::Locate(body, failing, Ada_Traversal::No_Operation{}),
               Asis::Asis_Inappropriate_Element);
}

TEST(WalkElements, SkipsBodyBlocksAndMinorElementsAndWarnsOfUncompiledConstructs) {
  const Parsed_Unit unit(kBody, "/views/v.wrk/p.2.ada");
  const Fixtures::Captured_Log log;
  Names seen;
  auto record = [](Element e, Traverse_Control&, Names& s) {
    // Recorded before the throw, so the failing assignment is still among the kinds seen.
    s.push_back(std::string(Asis::Syntax::Kind_Image(e.kind())));
    if (Asis_Text::Image(e) == "X := 2;") {
      throw Asis::Asis_Failed(Asis::Error_Kinds::OBSOLETE_REFERENCE_ERROR, "old");
    }
  };
  Ada_Traversal::Walk_Elements(unit.Of_Kind("A_PROCEDURE_BODY_DECLARATION"), seen, record,
                               Ada_Traversal::No_Operation{}, true);
  // Five entries show that the walk went on past the obsolete element to the third assignment. The
  // body block, names and literals do not appear.
  EXPECT_EQ(seen, (Names{"A_PROCEDURE_BODY_DECLARATION", "A_VARIABLE_DECLARATION", "AN_ASSIGNMENT_STATEMENT",
                         "AN_ASSIGNMENT_STATEMENT", "AN_ASSIGNMENT_STATEMENT"}));
  // The whole log is compared, so this single warning is also proof that no error was logged.
  EXPECT_EQ(log.Text(), "!!! Skipping uncompiled constructX := 2;\n");
}

// The answer goes by the kind of element. An if statement and its arm may hold statements, while
// an assignment or null statement may not. A variable declaration gives false, although it is a
// declaration itself.
TEST(MayContainDeclarationsOrStatements, ByElementKind) {
  const Parsed_Unit unit(
      "package body Q is\n"
      "   X : Integer := 1;\n"
      "   procedure R is begin null; end R;\n"
      "begin\n"
      "   if X = 1 then\n"
      "      X := 2;\n"
      "   end if;\n"
      "end Q;\n");
  struct Case {
    const char* kind;
    bool may;
  };
  for (const Case& c : {Case{"A_PACKAGE_BODY_DECLARATION", true}, Case{"A_VARIABLE_DECLARATION", false},
                        Case{"A_PROCEDURE_BODY_DECLARATION", true}, Case{"AN_IF_STATEMENT", true},
                        Case{"AN_IF_ARM", true}, Case{"AN_ASSIGNMENT_STATEMENT", false},
                        Case{"A_NULL_STATEMENT", false}, Case{"AN_INTEGER_LITERAL", false},
                        Case{"A_DEFINING_IDENTIFIER", false}}) {
    EXPECT_EQ(Ada_Traversal::May_Contain_Declarations_Or_Statements(unit.Of_Kind(c.kind)), c.may) << c.kind;
  }
  // Nil answers true, so a caller cannot read true as a sign that there is an element to enter.
  EXPECT_TRUE(Ada_Traversal::May_Contain_Declarations_Or_Statements(Asis::Nil_Element));
}

}  // namespace
