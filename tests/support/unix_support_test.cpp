/*
 * Runs the helpers against the real system and compares what they return or raise with known
 * facts. The fixture builds a fresh scratch folder for each of its tests and removes it
 * afterwards, so those tests share no files. The remaining tests need no folder and work on the
 * process itself. Umask, working directory and environment belong to the whole process, so a test
 * that changes one puts it back or unsets it. Last_Error_Image is read straight after the failure
 * it describes.
 */
#include "support/unix_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace Unix_Support {
namespace {

namespace fs = std::filesystem;

// A scratch folder with a file "file", a folder "dir" and links to both and
// to nothing.
class Unix_Support_Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X characters in place, so Template has to be a
    // modifiable string and Root_ is taken from it only after the call.
    std::string Template = (fs::temp_directory_path() / "unix_support_XXXXXX").string();
    ASSERT_NE(::mkdtemp(Template.data()), nullptr);
    Root_ = Template;
    std::ofstream(Root_ / "file") << "text\n";
    fs::create_directory(Root_ / "dir");
    fs::create_symlink(Root_ / "file", Root_ / "link_to_file");
    fs::create_symlink(Root_ / "dir", Root_ / "link_to_dir");
    fs::create_symlink(Root_ / "missing", Root_ / "dangling");
  }
  void TearDown() override { fs::remove_all(Root_); }

  std::string Path(const char* Name) const { return (Root_ / Name).string(); }

  fs::path Root_;
};

TEST_F(Unix_Support_Test, FileAndDirectoryTests) {
  struct Case {
    const char* Name;
    bool File, Directory;
  };
  // Both links are expected to answer like their targets, so the queries must follow links instead
  // of looking at the link itself.
  const Case Cases[] = {
      {"file", true, false},
      {"dir", false, true},
      {"link_to_file", true, false},
      {"link_to_dir", false, true},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(Is_File(Path(C.Name)), C.File) << C.Name;
    EXPECT_EQ(Is_Directory(Path(C.Name)), C.Directory) << C.Name;
    EXPECT_TRUE(Is_Accessible(Path(C.Name))) << C.Name;
  }
}

TEST_F(Unix_Support_Test, MissingPathsRaiseInTestsButNotInQueries) {
  // The first two names end in ENOENT, the last in ENOTDIR because a regular file stands where a
  // folder is needed; the three must fail alike here.
  for (const char* Name : {"missing", "dangling", "file/below_a_file"}) {
    EXPECT_THROW(Is_File(Path(Name)), Error) << Name;
    EXPECT_THROW(Is_Directory(Path(Name)), Error) << Name;
    EXPECT_FALSE(Is_Accessible(Path(Name))) << Name;
    EXPECT_EQ(Modification_Seconds(Path(Name)), 0) << Name;
    EXPECT_THROW(Modification_Time(Path(Name)), Posix_Error) << Name;
  }
  try {
    Is_File(Path("missing"));
    FAIL() << "no exception";
  } catch (const Error& E) {
    EXPECT_STREQ(E.what(), "UNIX_SUPPORT.ERROR");
    EXPECT_EQ(E.Code(), ENOENT);
    EXPECT_EQ(Last_Error_Image(), "NO_SUCH_FILE_OR_DIRECTORY");
  }
  try {
    Is_Directory(Path("file/below_a_file"));
  } catch (const Error&) {
    EXPECT_EQ(Last_Error_Image(), "NOT_A_DIRECTORY");
  }
  // A NUL character can name nothing.
  EXPECT_FALSE(Is_Accessible(std::string("fi\0le", 5)));
  // The length 5 keeps the NUL inside the string; built from the bare literal it would end as
  // "fi".
  EXPECT_THROW(Is_File(std::string("fi\0le", 5)), Error);
}

TEST_F(Unix_Support_Test, ModificationTimes) {
  // utimes takes the access time first and the modification time second; two different values show
  // a mix-up.
  const struct timeval Times[2] = {{1'000'000'000, 0}, {1'234'567'890, 0}};
  ASSERT_EQ(::utimes(Path("file").c_str(), Times), 0);
  EXPECT_EQ(Modification_Seconds(Path("file")), 1'234'567'890);
  EXPECT_EQ(Modification_Time(Path("file")),
            std::chrono::system_clock::from_time_t(1'234'567'890));
}

TEST_F(Unix_Support_Test, CreateDirectoryWithPermissions) {
  // A fixed mask makes the expected modes independent of the mask the tests were started with.
  const mode_t Old_Mask = ::umask(022);
  Permission_Set Owner_Only{};
  Owner_Only[static_cast<std::size_t>(Permission::OWNER_READ)] = true;
  Owner_Only[static_cast<std::size_t>(Permission::OWNER_WRITE)] = true;
  Owner_Only[static_cast<std::size_t>(Permission::OWNER_EXECUTE)] = true;
  Create_Directory(Path("private"), Owner_Only);
  Create_Directory(Path("shared"), All_Permissions);
  ::umask(Old_Mask);

  struct stat Status {};
  ASSERT_EQ(::stat(Path("private").c_str(), &Status), 0);
  EXPECT_EQ(Status.st_mode & 07777, 0700u);
  ASSERT_EQ(::stat(Path("shared").c_str(), &Status), 0);
  EXPECT_EQ(Status.st_mode & 0777, 0755u);  // the mask takes group and others' write

  EXPECT_THROW(Create_Directory(Path("private"), Owner_Only), Error);
  EXPECT_EQ(Last_Error_Image(), "FILE_EXISTS");
  EXPECT_THROW(Create_Directory(Path("missing/sub"), Owner_Only), Error);
  EXPECT_EQ(Last_Error_Image(), "NO_SUCH_FILE_OR_DIRECTORY");
}

TEST(Unix_Support_Modes, PermissionBits) {
  // Set-user-ID 04000, set-group-ID 02000 and 0777 add up to 06777; the sticky bit 01000 is not
  // among the permissions.
  EXPECT_EQ(Mode_Of(All_Permissions), 06777u);
  Permission_Set One{};
  One[static_cast<std::size_t>(Permission::SET_GROUP_ID)] = true;
  EXPECT_EQ(Mode_Of(One), 02000u);
  One = {};
  One[static_cast<std::size_t>(Permission::OTHERS_READ)] = true;
  EXPECT_EQ(Mode_Of(One), 04u);
  EXPECT_EQ(Image(Permission::GROUP_WRITE), "GROUP_WRITE");
}

TEST(Unix_Support_Environment, ValuesOfVariables) {
  ::setenv("SENDREL_TEST_VARIABLE", "a value", 1);
  ::unsetenv("SENDREL_TEST_UNSET");
  EXPECT_EQ(Environment_Value("SENDREL_TEST_VARIABLE"), "a value");
  EXPECT_EQ(Environment_Value("SENDREL_TEST_UNSET"), "");
  EXPECT_EQ(Environment_Value(""), "");
  EXPECT_EQ(Environment_Value("SENDREL_TEST_VARIABLE=a"), "");
  ::unsetenv("SENDREL_TEST_VARIABLE");
  EXPECT_EQ(Environment_Value("SENDREL_TEST_VARIABLE"), "");
}

TEST(Unix_Support_Paths, ValidPathNames) {
  EXPECT_TRUE(Is_Valid_Path("/usr/lib"));
  EXPECT_TRUE(Is_Valid_Path("relative/name"));
  EXPECT_TRUE(Is_Valid_Path("/nowhere/that/exists"));
  EXPECT_TRUE(Is_Valid_Path("/" + std::string(NAME_MAX, 'a')));
  EXPECT_FALSE(Is_Valid_Path(""));
  EXPECT_FALSE(Is_Valid_Path(std::string("a\0b", 3)));
  EXPECT_FALSE(Is_Valid_Path("/" + std::string(NAME_MAX + 1, 'a')));
  // PATH_MAX counts the closing NUL, so PATH_MAX characters are one too many; slashes alone keep
  // an over-long component out of the case.
  EXPECT_FALSE(Is_Valid_Path(std::string(PATH_MAX, '/')));
}

TEST(Unix_Support_Process, DirectoriesAndTimes) {
  const fs::path Before = fs::current_path();
  fs::current_path(fs::temp_directory_path());
  // Compared with current_path rather than the temporary folder's name, which may itself be a
  // link.
  EXPECT_EQ(fs::path(Current_Directory()), fs::current_path());
  fs::current_path(Before);
  EXPECT_FALSE(Home_Directory().empty());

  EXPECT_GT(Ticks_Per_Second(), 0);
  const Process_Times First = Current_Process_Times();
  const Process_Times Second = Current_Process_Times();
  // Two readings can fall in the same tick, hence not less rather than greater.
  EXPECT_GE(Elapsed_Time(Second), Elapsed_Time(First));
  EXPECT_GE(User_Cpu_Time(Second), User_Cpu_Time(First));
  EXPECT_GE(System_Cpu_Time(Second), System_Cpu_Time(First));
  EXPECT_GE(Elapsed_Real_Time(), Elapsed_Time(Second));
}

TEST(Unix_Support_Errors, ImagesOfErrorCodes) {
  EXPECT_EQ(Error_Code_Image(0), "NO_ERROR");
  EXPECT_EQ(Error_Code_Image(EPIPE), "BROKEN_PIPE");
  EXPECT_EQ(Error_Code_Image(E2BIG), "ARGUMENT_LIST_TOO_LONG");
  EXPECT_EQ(Error_Code_Image(EACCES), "PERMISSION_DENIED");
  // A code without a name of its own comes out as its decimal digits.
  EXPECT_EQ(Error_Code_Image(9999), "9999");
  EXPECT_THROW(Raise_Error(EACCES), Error);
  EXPECT_EQ(Last_Error_Image(), "PERMISSION_DENIED");
}

}  // namespace
}  // namespace Unix_Support
