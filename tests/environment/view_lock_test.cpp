/*
 * Checks that holding views takes a file lock on each one, waits while another descriptor has it,
 * and lets go at the end of the holder's scope. Each test works in a fresh temporary folder with
 * two view folders. Contention is played within one process: a helper locks the same file through
 * a second descriptor, and the callbacks given to Hold record the wait or end it.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "environment/view_lock.h"

namespace {

namespace fs = std::filesystem;
namespace VL = Directory_Utilities::View_Lock;

class View_Lock_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    char Template[] = "/tmp/view_lock_XXXXXX";
    ASSERT_NE(::mkdtemp(Template), nullptr);
    Root = Template;
    for (const char* V : {"/a.wrk", "/b.wrk"}) fs::create_directories(Root + V);
  }
  void TearDown() override { fs::remove_all(Root); }

  // Locks View's lock file through a descriptor of its own, as another run
  // would; -1 when it is held already.
  int Hold_As_Another_Run(const std::string& View) {
    // open with O_CREAT makes the file but no missing folder, so the folder comes first.
    fs::create_directories(View + "/.Darozavo");
    const int D = ::open((View + VL::Lock_File_Name).c_str(), O_RDWR | O_CREAT, 0666);
    // flock ties the lock to the open file description, so a second open conflicts even inside one
    // process; LOCK_NB turns that into a failure instead of a hang.
    if (::flock(D, LOCK_EX | LOCK_NB) != 0) {
      ::close(D);
      return -1;
    }
    const std::string Text = "process 4242\n";
    EXPECT_EQ(::write(D, Text.data(), Text.size()), static_cast<ssize_t>(Text.size()));
    return D;
  }

  std::string Root;
};

TEST_F(View_Lock_Test, HoldsEachViewUntilReleased) {
  const std::string A = Root + "/a.wrk", B = Root + "/b.wrk";
  {
    // B is passed twice and ahead of A; the held list comes back sorted, with each view once.
    const VL::Held_Views Held = VL::Hold({B, A, B}, nullptr, nullptr);
    EXPECT_EQ(Held.Views(), (std::vector<std::string>{A, B}));
    EXPECT_EQ(Hold_As_Another_Run(A), -1);
    EXPECT_EQ(Hold_As_Another_Run(B), -1);
    std::ifstream In(A + VL::Lock_File_Name);
    std::stringstream Text;
    Text << In.rdbuf();
    EXPECT_EQ(Text.str(), "process " + std::to_string(::getpid()) + "\n");
  }
  // Held has gone out of scope, so A can be locked again.
  const int D = Hold_As_Another_Run(A);
  EXPECT_GE(D, 0);
  ::close(D);
}

// A view another run holds is waited for: the wait is announced once, with
// what the lock file says of the holder, and ends when the holder lets go.
TEST_F(View_Lock_Test, WaitsForAnotherRunAndAnnouncesTheWaitOnce) {
  const std::string A = Root + "/a.wrk";
  int Other = Hold_As_Another_Run(A);
  ASSERT_GE(Other, 0);
  std::vector<std::string> Announced;
  int Tries = 0;
  const VL::Held_Views Held = VL::Hold(
      {A}, [&](const std::string& View, const std::string& Holder) { Announced.push_back(View + " " + Holder); },
      [&] {
        // The third call closes the descriptor, which drops the lock, so the next try succeeds and
        // the count stays at 3.
        if (++Tries == 3) {
          ::close(Other);
          Other = -1;
        }
      });
  EXPECT_EQ(Announced, (std::vector<std::string>{A + " process 4242"}));
  EXPECT_EQ(Tries, 3);
  EXPECT_EQ(Held.Views(), std::vector<std::string>{A});
}

TEST_F(View_Lock_Test, TheWaitEndsWhenBetweenTriesRaises) {
  const std::string A = Root + "/a.wrk";
  const int Other = Hold_As_Another_Run(A);
  ASSERT_GE(Other, 0);
  EXPECT_THROW(VL::Hold({A}, nullptr, [] { throw std::runtime_error("stop"); }), std::runtime_error);
  ::close(Other);
}

TEST_F(View_Lock_Test, AViewWhoseControlFolderCannotBeMadeIsALockError) {
  const std::string Missing = Root + "/no_such.wrk";
  try {
    VL::Hold({Missing}, nullptr, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const VL::Lock_Error& E) {
    // rfind from position 0 tests for a prefix, which leaves the system's reason after the last
    // colon open.
    EXPECT_EQ(E.Message().rfind("cannot lock the view " + Missing + ": cannot make " + Missing + "/.Darozavo: ", 0), 0u)
        << E.Message();
  }
}

}  // namespace
