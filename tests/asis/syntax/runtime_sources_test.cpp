// Every specification and body of the compiler's runtime source folder must
// parse: a user's unit can depend on any of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "asis/library/library_state.h"
#include "asis/syntax/parser.h"

namespace {

TEST(RuntimeSources, EveryUnitParses) {
  const std::string& folder = Asis_Libraries::Runtime_Directory();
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
