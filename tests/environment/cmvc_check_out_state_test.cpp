/*
 * Checks how the check-out state of a unit file is put together. The view's source description
 * supplies the history, status and version of each entry, and the control file of that history in
 * the subsystem adds the latest version and a check-out in another view. A description is read
 * once and kept until Forget_Views, so the fixture forgets before and after each test, and tests
 * that rewrite a description must forget in between. The last two tests take single description
 * lines and the change commands of a history file apart.
 */
#include "environment/cmvc_check_out_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "environment/path_names.h"
#include "fixtures/environment_builder.h"
#include "fixtures/policy_builder.h"
#include "support/exception_utilities.h"

namespace {

namespace Cmvc = Directory_Utilities::Cmvc_Utilities;
using Directory_Utilities::Object;
using Directory_Utilities::Path_Names::Resolve;
using Fixtures::Source_Entry;

class CheckOutStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The kept descriptions belong to the process, not to the fixture, so leftovers of an earlier
    // test have to go before the first query.
    Cmvc::Forget_Views();
    Subsystem_ = Env_.Subsystem("s.ss");
    View_ = Env_.View(Subsystem_, "v.wrk");
  }
  void TearDown() override { Cmvc::Forget_Views(); }

  // A unit file of the view (made when missing).
  Object Unit(const std::string& Name, const std::string& View = "") {
    const std::string In = View.empty() ? View_ : View;
    // Name must have a folder part: "src/p.1.ada" is split into "src" and "p.1.ada".
    const std::size_t Slash = Name.rfind('/');
    return Resolve(Env_.Unit(In + "/" + Name.substr(0, Slash), Name.substr(Slash + 1)));
  }

  Fixtures::Environment_Builder Env_;
  // Built from Env_, so it has to stay declared after it: members are initialized in the order of
  // their declaration.
  Fixtures::Version_Control Vc_{Env_};
  std::string Subsystem_;
  std::string View_;
};

// The answers expected for one unit, one field for each query. Version is what this view holds,
// Latest_Version what the whole subsystem has reached; Latest tells whether the two agree for a
// controlled unit.
struct Expected_State {
  const char* Unit;
  bool Controlled;
  bool Checked_Out;
  bool Elsewhere;
  bool Latest;
  int Latest_Version;
  int Version;
  const char* History;
};

TEST_F(CheckOutStateTest, StatesOfTheEntriesOfOneView) {
  // The order of entries matters: same.1.ada takes its history and status from old.1.ada just
  // before it, so moving either one changes the expected row.
  Vc_.Source_Description(View_, {
                                    // checked out here: the subsystem's control file is not consulted
                                    {"src/p.1.ada", "main", "checked_out", 3},
                                    // checked in here, checked out in another view
                                    {"src/q.1.ada", "main", "checked_in", 2},
                                    // checked in, no control file: latest version 1
                                    {"src/r.2.ada", "main", "checked_in", 1},
                                    // checked in, but a newer version exists
                                    {"src/old.1.ada", "main", "checked_in", 2},
                                    // no history and no status line: both from the entry before
                                    {"src/same.1.ada", "", "", 5},
                                    // another history, control file without a version line
                                    {"src/t.1.ada", "tools", "checked_in", 1},
                                });
  Vc_.History_Control(Subsystem_, "main", "src/p.1.ada", "checked_out", 3, View_);
  // The control file names w.wrk, not this view, so q.1.ada counts as checked out elsewhere. Both
  // versions are 2, so it is still the latest.
  Vc_.History_Control(Subsystem_, "main", "src/q.1.ada", "checked_out", 2, Env_.Path("s.ss/w.wrk"));
  // Version 5 here against 2 in the view makes the view's copy outdated; same.1.ada is behind in
  // the same way with 6 against 5.
  Vc_.History_Control(Subsystem_, "main", "src/old.1.ada", "checked_in", 5);
  Vc_.History_Control(Subsystem_, "main", "src/same.1.ada", "checked_in", 6);
  // The -1 makes a control file without a version line, for which a latest version of 1 is
  // expected.
  Vc_.History_Control(Subsystem_, "tools", "src/t.1.ada", "checked_in", -1);
  // The file exists in the view but has no entry in the description, so each query falls back to
  // false, 0 or an empty history.
  Unit("src/none.1.ada");

  const Expected_State Table[] = {
      {"src/p.1.ada", true, true, false, true, 3, 3, "main"},
      {"src/q.1.ada", true, false, true, true, 2, 2, "main"},
      {"src/r.2.ada", true, false, false, true, 1, 1, "main"},
      {"src/old.1.ada", true, false, false, false, 5, 2, "main"},
      {"src/same.1.ada", true, false, false, false, 6, 5, "main"},
      {"src/t.1.ada", true, false, false, true, 1, 1, "tools"},
      {"src/none.1.ada", false, false, false, false, 0, 0, ""},
  };
  for (const Expected_State& E : Table) {
    const Object O = Unit(E.Unit);
    ASSERT_TRUE(Directory_Utilities::Is_Valid(O)) << E.Unit;
    EXPECT_EQ(Cmvc::Is_Controlled(O), E.Controlled) << E.Unit;
    EXPECT_EQ(Cmvc::Is_Checked_Out(O), E.Checked_Out) << E.Unit;
    EXPECT_EQ(Cmvc::Is_Checked_Out_In_Another_View(O), E.Elsewhere) << E.Unit;
    EXPECT_EQ(Cmvc::Is_Latest_Version(O), E.Latest) << E.Unit;
    EXPECT_EQ(Cmvc::Latest_Version(O), E.Latest_Version) << E.Unit;
    EXPECT_EQ(Cmvc::Version(O), E.Version) << E.Unit;
    EXPECT_EQ(Cmvc::History(O), E.History) << E.Unit;
  }
}

TEST_F(CheckOutStateTest, StatusValuesAreMatchedExactly) {
  // The first three entries each miss by one detail: no blank after the colon, capital letters, a
  // blank at the end. The fourth shows that a leading @ is accepted on a version line.
  Vc_.Source_Description_Text(View_,
                              "@name: src/a.1.ada\nhistory: main\nstatus:checked_in\nversion: 1\n"
                              "@name: src/b.1.ada\nstatus: Checked_Out\nversion: 1\n"
                              "@name: src/c.1.ada\nstatus: checked_in \nversion: 1\n"
                              "@name: src/d.1.ada\nstatus: checked_in\n@version: 7\n");
  for (const char* Name : {"src/a.1.ada", "src/b.1.ada", "src/c.1.ada"}) {
    const Object O = Unit(Name);
    // An unknown status does not take the unit out of control; the entry alone makes it
    // controlled.
    EXPECT_TRUE(Cmvc::Is_Controlled(O)) << Name;
    EXPECT_FALSE(Cmvc::Is_Checked_Out(O)) << Name;
    EXPECT_EQ(Cmvc::Find_Status(O.Name()).State, Cmvc::Checkout_State::UNKNOWN) << Name;
  }
  EXPECT_EQ(Cmvc::Version(Unit("src/d.1.ada")), 7);
}

TEST_F(CheckOutStateTest, FilesOutsideReadableViewsAreNeverControlled) {
  // An RSS view and a folder outside any view, both with a description
  // that would list the unit.
  const std::string Rss = Env_.View(Subsystem_, "r.rss");
  // The description claims a check-out, so a false answer can only come from the kind of view.
  Vc_.Source_Description(Rss, {{"src/p.1.ada", "main", "checked_out", 1}});
  EXPECT_FALSE(Cmvc::Is_Controlled(Unit("src/p.1.ada", Rss)));

  Vc_.Source_Description(Env_.Path("loose"), {{"src/p.1.ada", "main", "checked_out", 1}});
  const Object Loose = Resolve(Env_.Unit(Env_.Path("loose/src"), "p.1.ada"));
  EXPECT_FALSE(Cmvc::Is_Controlled(Loose));
  EXPECT_EQ(Cmvc::History(Loose), "");
}

TEST_F(CheckOutStateTest, ViewWithoutSourceDescriptionHasNothingControlled) {
  const Object O = Unit("src/p.1.ada");
  EXPECT_FALSE(Cmvc::Is_Controlled(O));
  EXPECT_FALSE(Cmvc::Is_Checked_Out(O));
  // Without a description the version is 0 and nothing is thrown, so a caller cannot tell this
  // case from a unit that has no entry.
  EXPECT_EQ(Cmvc::Version(O), 0);
}

TEST_F(CheckOutStateTest, DescriptionIsReadOncePerRun) {
  Vc_.Source_Description(View_, {{"src/p.1.ada", "main", "checked_in", 1}});
  const Object O = Unit("src/p.1.ada");
  EXPECT_FALSE(Cmvc::Is_Checked_Out(O));
  // The rewritten description stays unseen until Forget_Views; the same object then gives the new
  // answer.
  Vc_.Source_Description(View_, {{"src/p.1.ada", "main", "checked_out", 1}});
  EXPECT_FALSE(Cmvc::Is_Checked_Out(O));
  Cmvc::Forget_Views();
  EXPECT_TRUE(Cmvc::Is_Checked_Out(O));
}

TEST_F(CheckOutStateTest, MalformedNumbersAndLongHistoriesFail) {
  struct Case {
    const char* Description;
    const char* Control;  // control file of history "main", src/p.1.ada; nullptr: none
  };
  const std::string Long_History(81, 'h');
  // A Case stores only the character pointer, so this string has to outlive the loop.
  const std::string Long_Description = "@name: src/p.1.ada\nhistory: " + Long_History + "\nversion: 1\n";
  for (const Case& C : {Case{"@name: src/p.1.ada\nhistory: main\nversion: three\n", nullptr},
                        Case{"@name: src/p.1.ada\nhistory: main\nversion: -1\n", nullptr},
                        Case{"@name: src/p.1.ada\nhistory: main\nversion: 1\n", "status: checked_in\nversion: x\n"},
                        Case{Long_Description.c_str(), nullptr}}) {
    // Without this, each round after the first could be answered from the description read before
    // it.
    Cmvc::Forget_Views();
    Vc_.Source_Description_Text(View_, C.Description);
    if (C.Control != nullptr) Vc_.History_Control_Text(Subsystem_, "main", "src/p.1.ada", C.Control);
    // In the third case the description is well formed and only the control file has a bad number.
    // The error still comes out of Is_Controlled, so even that query reads the control file.
    EXPECT_THROW(Cmvc::Is_Controlled(Unit("src/p.1.ada")), Language_Exceptions::Constraint_Error) << C.Description;
  }
  // A history of exactly 80 characters fits.
  Cmvc::Forget_Views();
  Vc_.Source_Description_Text(View_, "@name: src/p.1.ada\nhistory: " + std::string(80, 'h') + "\nversion: 1\n");
  EXPECT_EQ(Cmvc::History(Unit("src/p.1.ada")), std::string(80, 'h'));
}

TEST(ControlFileLines, KindsAndValues) {
  struct Case {
    const char* Line;
    Cmvc::Description_Line_Kind Kind;
    const char* Value;
  };
  using K = Cmvc::Description_Line_Kind;
  // Keywords are matched as prefixes and by exact case after an optional @, so "versions" is a
  // VERSION line but "Status" is OTHER. The value starts after the first colon and blank: "note:
  // a: b" gives "a: b", and "status:checked_in" gives nothing.
  for (const Case& C : {Case{"@name: src/p.1.ada", K::NAME, "src/p.1.ada"}, Case{"status: checked_in", K::STATUS, "checked_in"},
                        Case{"history: main", K::HISTORY, "main"}, Case{"version: 3", K::VERSION, "3"},
                        Case{"versions: 3", K::VERSION, "3"}, Case{"@version: 4", K::VERSION, "4"},
                        Case{"Status: checked_in", K::OTHER, "checked_in"}, Case{"status:checked_in", K::STATUS, ""},
                        Case{"view: /s.ss/v.wrk", K::OTHER, "/s.ss/v.wrk"}, Case{"note: a: b", K::OTHER, "a: b"}}) {
    EXPECT_EQ(Cmvc::Kind_Of(C.Line), C.Kind) << C.Line;
    EXPECT_EQ(Cmvc::Value_Of(C.Line), C.Value) << C.Line;
  }
}

TEST_F(CheckOutStateTest, ChangedLinesOfAHistoryFile) {
  Env_.File(Subsystem_ + "/.Darozavo/Version_History/main/src/p.1.ada,v",
            "head 1.2;\n@d3 2\na5 2\nadded line\nd4 1\n@\nactually text\n");
  const Cmvc::Changed_Line_Count Count = Cmvc::Changed_Lines(Resolve(View_), "main", "src/p.1.ada");
  EXPECT_EQ(Count.Added, 2);
  EXPECT_EQ(Count.Deleted, 2);
  // A command is a letter followed by numbers, with an @ allowed at either end. The first letter
  // alone is not enough, as "added line" shows.
  EXPECT_EQ(Cmvc::Change_Kind_Of("a12 3"), Cmvc::Change_Kind::ADD);
  EXPECT_EQ(Cmvc::Change_Kind_Of("@d1 1@"), Cmvc::Change_Kind::DELETE);
  EXPECT_EQ(Cmvc::Change_Kind_Of("added line"), Cmvc::Change_Kind::NONE);
}

}  // namespace
