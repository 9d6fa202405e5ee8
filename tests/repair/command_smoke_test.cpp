#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

// The command and the platform commands are built into one folder that the
// tests put first on PATH.
TEST(Command, IsBuiltIntoBinFolder) {
  struct stat st {};
  const std::string path = std::string(SENDREL_BIN_DIR) + "/sendrel";
  ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
  EXPECT_TRUE(st.st_mode & S_IXUSR);
}
