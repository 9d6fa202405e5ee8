/*
 * Checks how a configuration file is expanded into a list of views, and how the imports, exports
 * and view choices of a view are worked out. Entries are taken in file order, and a nested
 * configuration is replaced by its own members. The two kinds of failure differ: a view that does
 * not resolve stays in the list as a bad member, while a configuration that cannot be opened or
 * that reaches itself again throws.
 */
#include "environment/configuration_utilities.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include "environment/cmvc_utilities.h"
#include "environment/path_names.h"
#include "fixtures/environment_builder.h"

namespace {

using namespace Directory_Utilities;
using namespace Directory_Utilities::Configuration_Utilities;
using Fixtures::Environment_Builder;
using Fixtures::Names;
using Fixtures::Scoped_Directory;
using Fixtures::Scoped_Environment_Variable;
using Path_Names::Resolve;

class Configurations : public ::testing::Test {
 protected:
  // A and B lie in different subsystems, so the tests can tell a choice made by subsystem from one
  // made by position.
  Configurations() {
    S = Env.Subsystem("s.ss");
    T = Env.Subsystem("t.ss");
    A = Env.View(S, "a.wrk");
    B = Env.View(T, "b.rel");
  }
  Environment_Builder Env;
  std::string S, T, A, B;
};

TEST_F(Configurations, CommentsBlanksAndVariables) {
  // Has to be set before Members reads the file, since the last entry is expanded to the path of
  // B.
  Scoped_Environment_Variable Root("SENDREL_T_ROOT", Env.Root());
  const std::string Config = Env.Configuration(
      "c.cfg", {"# the views", "", "   " + A + "  ", "$SENDREL_T_ROOT/t.ss/b.rel"});
  const Object_List Members_List = Members(Resolve(Config));
  EXPECT_EQ(Names(Members_List), (std::vector<std::string>{A, B}));
  EXPECT_FALSE(Has_Bad_Objects(Members_List));
  // The list comes back with its cursor on the first member, and Names above has not moved it.
  EXPECT_EQ(Value(Members_List).Name(), A);
  EXPECT_EQ(Image(Resolve(Config)), "GOOD " + A + "\nGOOD " + B + "\n");
}

TEST_F(Configurations, NestedConfigurationsStandWhereTheyAreNamed) {
  Env.Configuration("sub.cfg", {B, A});
  // A, then B and A from sub.cfg, then B give A, B, A, B: repeated views are kept.
  const std::string Outer = Env.Configuration("outer.cfg", {A, "sub.cfg", B});
  Scoped_Directory In(Env.Root());  // relative entries are taken from the current directory
  EXPECT_EQ(Names(Members(Resolve(Outer))), (std::vector<std::string>{A, B, A, B}));
}

TEST_F(Configurations, BadMembersAreKept) {
  // Only blanks may stand before the # of a comment. The line that starts with a tab is taken as a
  // name, put below the current directory and kept as a bad member.
  const std::string Config =
      Env.Configuration("c.cfg", {A, Env.Path("s.ss/missing.wrk"), "\t# a tab is no blank"});
  Scoped_Directory In(Env.Root());
  const Object_List Members_List = Members(Resolve(Config));
  EXPECT_EQ(Length(Members_List), 3u);
  EXPECT_TRUE(Has_Bad_Objects(Members_List));
  EXPECT_EQ(Image(Resolve(Config)), "GOOD " + A + "\nBAD  " + Env.Path("s.ss/missing.wrk") +
                                        "\nBAD  " + Env.Root() + "/\t# a tab is no blank\n");
}

TEST_F(Configurations, UnreadableOrLoopingConfigurationsFail) {
  Scoped_Directory In(Env.Root());
  Env.Configuration("self.cfg", {A, "self.cfg"});
  Env.Configuration("ping.cfg", {"pong.cfg"});
  Env.Configuration("pong.cfg", {A, "ping.cfg"});
  // This file can be read itself, but the configuration it names cannot, and that is enough to
  // make the whole call fail.
  Env.Configuration("holes.cfg", {A, "missing.cfg"});
  // The suffix makes it a configuration by name, but a folder has no entries to read.
  Env.Directory("folder.cfg");
  for (const char* Name : {"missing.cfg", "self.cfg", "ping.cfg", "holes.cfg", "folder.cfg"}) {
    EXPECT_THROW(Members(Resolve(Name)), Configuration_Open_Failure) << Name;
  }
  try {
    Members(Resolve("ping.cfg"));
  } catch (const Configuration_Open_Failure& Failure) {
    EXPECT_EQ(Failure.Name(),
              "DIRECTORY_UTILITIES.CONFIGURATION_UTILITIES.CONFIGURATION_OPEN_FAILURE");
    // From ping.cfg the way leads to pong.cfg and back, and the message names the full path of the
    // file where the loop closes.
    EXPECT_EQ(Failure.Message(),
              Env.Path("ping.cfg") + " names itself through its nested configurations");
  }
}

TEST_F(Configurations, SubsystemsOfMembers) {
  const std::string Other = Env.View(S, "c.wrk");
  const std::string Config = Env.Configuration("c.cfg", {A, B, Other});
  // One subsystem for each member, in member order and with repeats, so S comes twice.
  EXPECT_EQ(Names(Subsystems(Resolve(Config))), (std::vector<std::string>{S, T, S}));
  // S has two members here, A and Other; the first one listed is returned.
  EXPECT_EQ(Member_In_Subsystem(Resolve(Config), Resolve(S)).Name(), A);
  EXPECT_EQ(Member_In_Subsystem(Resolve(Config), Resolve(T)).Name(), B);
  EXPECT_TRUE(Is_Null(Member_In_Subsystem(Resolve(Config), Resolve(Env.Subsystem("u.ss")))));
}

TEST_F(Configurations, ImportsTransitiveMutualFirst) {
  const std::string V = Env.View(S, "v.wrk");
  const std::string C = Env.View(T, "c.wrk");
  Env.Imports(V, {A});
  // The third argument lists the mutual imports: V imports A, and A names V as mutual.
  Env.Imports(A, {B}, {V});
  Env.Imports(B, {});
  Env.Imports(C, {}, {});
  // V turns up in its own result, because A names it as a mutual import and mutual ones are
  // followed too. They come before the ordinary imports of the same view, so V precedes B.
  EXPECT_EQ(Names(Cmvc_Utilities::Imports(Resolve(V), true, true)),
            (std::vector<std::string>{A, V, B}));
  EXPECT_EQ(Names(Cmvc_Utilities::Imports(Resolve(A), false, true)),
            (std::vector<std::string>{V, B}));
  EXPECT_EQ(Names(Cmvc_Utilities::Imports(Resolve(A), false, false)),
            (std::vector<std::string>{B}));
  EXPECT_EQ(Names(Cmvc_Utilities::Imports(Resolve(V), true, false)),
            (std::vector<std::string>{A, B}));
  // Empty imports files give an empty list, which is different from having no such files at all.
  EXPECT_TRUE(Is_Empty(Cmvc_Utilities::Imports(Resolve(C), true, true)));
  // A view without imports files cannot be asked.
  EXPECT_THROW(Cmvc_Utilities::Imports(Resolve(Env.View(S, "bare.wrk")), true, true),
               Configuration_Open_Failure);
}

TEST_F(Configurations, ExportSets) {
  const std::string Spec = Env.Unit(A + "/src", "p.1.ada");
  Env.Unit(A + "/src", "p.2.ada");
  const std::string Other = Env.Unit(A, "q.1.ada");
  Env.File(A + "/Exports/public.exd", "src/p.1.ada\n\nsrc/gone.1.ada\n");
  const Object_List Public = Cmvc_Utilities::Export_Set(Resolve(A), "public");
  // The blank line is skipped, and a listed unit that does not exist is kept as a bad object.
  EXPECT_EQ(Names(Public), (std::vector<std::string>{Spec, A + "/src/gone.1.ada"}));
  EXPECT_TRUE(Has_Bad_Objects(Public));
  // No file of this name was written: the set is gathered from the view itself and holds
  // specifications only, so p.2.ada is left out.
  EXPECT_EQ(Names(Cmvc_Utilities::Export_Set(Resolve(A), "ALL_UNITS")),
            (std::vector<std::string>{Other, Spec}));
  const Object_List Missing = Cmvc_Utilities::Export_Set(Resolve(A), "nothing");
  EXPECT_TRUE(Is_Empty(Missing));
  // An absent set gives an empty list marked bad, so a caller has to ask Has_Bad_Objects to tell
  // it from a set that is merely empty.
  EXPECT_TRUE(Has_Bad_Objects(Missing));
}

TEST_F(Configurations, ViewSelections) {
  const std::string Newer = Env.View(S, "newer.wrk");
  const std::string Older = Env.View(S, "older.rel");
  struct utimbuf Old_Time {
    1000000000, 1000000000
  };
  // Moves the older views far into the past, so Newer wins by its modification time without a
  // wait. Creating a file directly in one of them afterwards would renew its time and upset the
  // result.
  ASSERT_EQ(::utime(Older.c_str(), &Old_Time), 0);
  ASSERT_EQ(::utime(A.c_str(), &Old_Time), 0);
  EXPECT_EQ(Cmvc_Utilities::Latest_View(Resolve(S)).Name(), Newer);
  // A is a view and not a subsystem, so there is nothing to choose from.
  EXPECT_TRUE(Is_Null(Cmvc_Utilities::Latest_View(Resolve(A))));
  EXPECT_TRUE(Is_Null(Cmvc_Utilities::Latest_View(Resolve(Env.Subsystem("empty.ss")))));

  const std::string V = Env.View(T, "v.wrk");
  Env.Imports(V, {A});
  // The import names A, but the result is the latest view of the subsystem A belongs to.
  EXPECT_EQ(Names(Cmvc_Utilities::Latest_Imports(Resolve(V))), (std::vector<std::string>{Newer}));
  const std::string Config = Env.Configuration("c.cfg", {B, Older});
  // The configuration holds Older for subsystem S, which takes the place of A. B is left out,
  // since V imports nothing from its subsystem.
  EXPECT_EQ(Names(Cmvc_Utilities::Configured_Imports(Resolve(V), Resolve(Config))),
            (std::vector<std::string>{Older}));

  Object_List Views = Create_List();
  // A is added twice, yet the selection below returns it once, at its first place.
  for (const std::string& N : {A, B, Newer, A, Older}) Add(Views, Resolve(N));
  EXPECT_EQ(Names(Cmvc_Utilities::Views_Of_Kind(Views, View_Kind::A_WORKING_VIEW)),
            (std::vector<std::string>{A, Newer}));
  EXPECT_EQ(Names(Cmvc_Utilities::Views_Of_Kind(Views, View_Kind::A_RELEASED_VIEW)),
            (std::vector<std::string>{B, Older}));
  EXPECT_TRUE(Is_Null(Cmvc_Utilities::Load_View(Resolve(S))));
}

}  // namespace
