/*
 * Checks a memo that keeps the result computed from a file and computes it again when the file's
 * version changes. The computation used here counts its calls in a global that SetUp resets, so
 * each test can tell a kept result from a fresh read. Settle times decide whether a file has been
 * unchanged long enough for its result to be kept.
 */
#include "support/file_facts.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace File_Facts {
namespace {

namespace fs = std::filesystem;

// Each computation reads the file and counts itself.
int computations = 0;

std::string Contents(const std::string& Path) {
  ++computations;
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const fs::path& Path, const std::string& Text) { std::ofstream(Path, std::ios::binary) << Text; }

class File_Facts_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string folder = (fs::temp_directory_path() / "file_facts_XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer itself, so the path is read from the string
    // only after the call.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    folder_ = folder;
    file_ = folder_ / "unit.1.ada";
    Write(file_, "package P is end P;\n");
    computations = 0;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
  fs::path file_;
};

// Settle times by which every file counts as settled at once, or never.
const Settle_Times Settled_At_Once{-std::chrono::hours(1000), -std::chrono::hours(1000)};
const Settle_Times Never_Settled{std::chrono::hours(1000), std::chrono::hours(1000)};

TEST_F(File_Facts_Test, ASettledFileIsReadOncePerVersion) {
  Memo<std::string> memo(Contents, Settled_At_Once);
  EXPECT_EQ(memo.Get(file_), "package P is end P;\n");
  EXPECT_EQ(memo.Get(file_), "package P is end P;\n");
  EXPECT_EQ(computations, 1);

  // Rewritten in place with as many bytes: the new contents time tells.
  Write(file_, "package Q is end Q;\n");
  // The access time is left alone and the contents time is set to a fixed past value. Without
  // this, a rewrite within one step of the file system's clock could leave size and time as they
  // were.
  const timespec times[2] = {{0, UTIME_OMIT}, {1000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file_.c_str(), times, 0), 0);
  EXPECT_EQ(memo.Get(file_), "package Q is end Q;\n");
  EXPECT_EQ(computations, 2);

  // Replaced through a rename: another file under the same name.
  const fs::path temporary = folder_ / "unit.1.ada.tmp";
  Write(temporary, "package R is end R;\n");
  // The new file has the same length as the old one, so size alone would not reveal the exchange.
  fs::rename(temporary, file_);
  EXPECT_EQ(memo.Get(file_), "package R is end R;\n");
  EXPECT_EQ(memo.Get(file_), "package R is end R;\n");
  EXPECT_EQ(computations, 3);
}

TEST_F(File_Facts_Test, AFileJustChangedOrMissingIsReadEveryTime) {
  Memo<std::string> memo(Contents, Never_Settled);
  memo.Get(file_);
  memo.Get(file_);
  EXPECT_EQ(computations, 2);

  Memo<std::string> settled(Contents, Settled_At_Once);
  const fs::path missing = folder_ / "missing.1.ada";
  EXPECT_EQ(settled.Get(missing), "");
  Write(missing, "package M is end M;\n");
  EXPECT_EQ(settled.Get(missing), "package M is end M;\n");
  // Two reads came from the unsettled file above and two from the missing one: its empty result
  // was not kept, so the file is seen once it exists.
  EXPECT_EQ(computations, 4);
}

TEST_F(File_Facts_Test, TheVersionNamesTheFileWithoutReadingIt) {
  const auto first = Current_Version(file_, Never_Settled);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(first->Settled);
  // The text written in SetUp is 20 bytes long, line end included.
  EXPECT_EQ(first->Id.Size, 20);
  EXPECT_TRUE(Current_Version(file_, Settled_At_Once)->Settled);
  // Settle times affect only the Settled mark, not the identity, so versions taken with different
  // settle times can be compared.
  EXPECT_TRUE(Current_Version(file_, Never_Settled)->Id == first->Id);
  EXPECT_FALSE(Current_Version((folder_ / "none").string()).has_value());
}

}  // namespace
}  // namespace File_Facts
