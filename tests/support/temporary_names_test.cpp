/*
 * Checks that Temporary_Name creates a new file and returns its path, not just an unused name.
 * Each test works in a scratch folder that SetUp creates and puts into TMPDIR; TearDown restores
 * the variable and then deletes the folder with whatever the test left there.
 */
#include "support/temporary_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>

#include "support/unix_support.h"

namespace Temporary_Names {
namespace {

namespace fs = std::filesystem;

bool Ends_With(const std::string& Text, const std::string& Suffix) {
  return Text.size() >= Suffix.size() &&
         Text.compare(Text.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
}

class Temporary_Names_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, which then
    // holds the real path.
    std::string Template = (fs::temp_directory_path() / "temporary_names_XXXXXX").string();
    ASSERT_NE(::mkdtemp(Template.data()), nullptr);
    Folder_ = Template;
    // Kept as a copy, because the pointer from getenv need not survive the setenv below.
    if (const char* Old = std::getenv("TMPDIR")) Old_Tmpdir_ = Old;
    ::setenv("TMPDIR", (Folder_.string() + "/").c_str(), 1);
  }
  void TearDown() override {
    if (Old_Tmpdir_.empty()) {
      ::unsetenv("TMPDIR");
    } else {
      ::setenv("TMPDIR", Old_Tmpdir_.c_str(), 1);
    }
    fs::remove_all(Folder_);
  }

  fs::path Folder_;
  std::string Old_Tmpdir_;
};

TEST_F(Temporary_Names_Test, EachNameIsANewPrivateFileWithTheSuffix) {
  std::set<std::string> Names;
  for (const char* Suffix : {"", ".cfg", ".cfg", ".a.b"}) {
    const std::string Name = Temporary_Name(Suffix);
    EXPECT_TRUE(Ends_With(Name, Suffix)) << Name;
    // TMPDIR ends in a slash here, and the file must still lie directly in the folder.
    EXPECT_EQ(fs::path(Name).parent_path(), Folder_) << Name;
    struct stat Status {};
    ASSERT_EQ(::stat(Name.c_str(), &Status), 0) << Name;
    EXPECT_TRUE(S_ISREG(Status.st_mode));
    EXPECT_EQ(Status.st_size, 0);
    // Only the owner may read or write the file.
    EXPECT_EQ(Status.st_mode & 0777, 0600u);
    Names.insert(Name);
  }
  // The suffix .cfg was asked for twice and must have given two different files.
  EXPECT_EQ(Names.size(), 4u);
}

TEST_F(Temporary_Names_Test, RefusesASuffixWithAFolder) {
  EXPECT_THROW(Temporary_Name("/x.cfg"), Unix_Support::Error);
}

TEST_F(Temporary_Names_Test, FallsBackToTmpWithoutAUsableTmpdir) {
  ::setenv("TMPDIR", (Folder_ / "missing").c_str(), 1);
  const std::string Name = Temporary_Name(".cfg");
  EXPECT_EQ(fs::path(Name).parent_path(), "/tmp");
  // This file lies outside the scratch folder, so TearDown would not delete it.
  fs::remove(Name);
}

}  // namespace
}  // namespace Temporary_Names
