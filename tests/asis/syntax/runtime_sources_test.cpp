// Every specification and body of the compiler's runtime source folder must
// parse: a user's unit can depend on any of them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "asis/syntax/parser.h"

namespace {

// The output of gcc-12 -print-file-name=adainclude, without a shell.
std::string Runtime_Source_Folder() {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    char prog[] = "gcc-12";
    char arg[] = "-print-file-name=adainclude";
    char* argv[] = {prog, arg, nullptr};
    execvp(prog, argv);
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

TEST(RuntimeSources, EveryUnitParses) {
  std::string folder = Runtime_Source_Folder();
  ASSERT_FALSE(folder.empty());
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  std::vector<std::string> failures;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    auto ext = entry.path().extension();
    if (ext != ".ads" && ext != ".adb") continue;
    ++count;
    try {
      auto tree = Asis::Syntax::Parse_File(entry.path().string());
      if (tree->children(0).empty()) failures.push_back(entry.path().string() + ": no unit");
    } catch (const std::exception& e) {
      failures.push_back(e.what());
    }
  }
  EXPECT_GT(count, 1000);
  std::sort(failures.begin(), failures.end());
  for (const auto& f : failures) ADD_FAILURE() << f;
}

}  // namespace
