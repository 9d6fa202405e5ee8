/*
 * Raises real signals and checks when the run stops: with Scoped_Handlers in place a signal is
 * recorded, Pending shows it, and Check_Point throws Interrupted unless a Defer_Signals scope is
 * open. The recorded signal is shared by the tests, so those that set it in this process put it
 * back to zero at the end. The case in which a signal kills the process runs in a forked child.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "support/run_signals.h"

namespace {

TEST(Run_Signals, ASignalIsRecordedAndStopsTheRunAtTheNextSafePoint) {
  for (const int Signal : {SIGINT, SIGTERM}) {
    {
      const Run_Signals::Scoped_Handlers Handlers;
      EXPECT_NO_THROW(Run_Signals::Check_Point());
      ASSERT_EQ(::raise(Signal), 0);
      EXPECT_EQ(Run_Signals::Pending(), Signal);
      try {
        Run_Signals::Check_Point();
        ADD_FAILURE() << "no exception";
      } catch (const Run_Signals::Interrupted& E) {
        EXPECT_EQ(E.Signal(), Signal);
        EXPECT_EQ(E.Message(), Run_Signals::Signal_Name(Signal));
      }
    }
    // Without this reset SIGINT could still be pending when the SIGTERM pass makes its first
    // check, which must not throw.
    Run_Signals::Testing::Set_Pending(0);
  }
  EXPECT_EQ(Run_Signals::Signal_Name(SIGINT), "SIGINT");
  EXPECT_EQ(Run_Signals::Signal_Name(SIGTERM), "SIGTERM");
  EXPECT_EQ(Run_Signals::Signal_Name(SIGHUP), "signal " + std::to_string(SIGHUP));
}

TEST(Run_Signals, SafePointsInsideADeferredScopeDoNotStop) {
  Run_Signals::Testing::Set_Pending(SIGTERM);
  {
    const Run_Signals::Defer_Signals Outer;
    {
      const Run_Signals::Defer_Signals Inner;
      EXPECT_NO_THROW(Run_Signals::Check_Point());
    }
    // Scopes nest: leaving Inner does not end the deferral that Outer still holds.
    EXPECT_NO_THROW(Run_Signals::Check_Point());
  }
  EXPECT_THROW(Run_Signals::Check_Point(), Run_Signals::Interrupted);
  Run_Signals::Testing::Set_Pending(0);
}

// A second signal outside a deferred scope ends the process as the signal
// does; inside one it is recorded like the first.
TEST(Run_Signals, ASecondSignalEndsTheProcessUnlessDeferred) {
  for (const bool Deferred : {false, true}) {
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    // The child reports by exit code: 3 means it outlived both signals with SIGINT pending, 4 that
    // another value was pending, and 5 that the second signal failed to end it.
    if (Child == 0) {
      const Run_Signals::Scoped_Handlers Handlers;
      if (Deferred) {
        const Run_Signals::Defer_Signals Group;
        ::raise(SIGINT);
        ::raise(SIGINT);
        ::_exit(Run_Signals::Pending() == SIGINT ? 3 : 4);
      }
      ::raise(SIGINT);
      ::raise(SIGINT);
      ::_exit(5);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    if (Deferred) {
      ASSERT_TRUE(WIFEXITED(Status));
      EXPECT_EQ(WEXITSTATUS(Status), 3);
    } else {
      ASSERT_TRUE(WIFSIGNALED(Status));
      EXPECT_EQ(WTERMSIG(Status), SIGINT);
    }
  }
}

}  // namespace
