// The tree of one fixture unit per construct group, dumped as text (kinds,
// roles, spans, attributes, nesting), against its golden dump. Set
// SENDREL_UPDATE_GOLDEN=1 to rewrite the golden files after a deliberate
// change of shape, then review the difference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "asis/syntax/dump.h"
#include "asis/syntax/parser.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class Golden : public ::testing::TestWithParam<const char*> {};

TEST_P(Golden, DumpMatches) {
  std::string base = std::string(SENDREL_TEST_DATA_DIR) + "/asis/syntax/golden/" + GetParam();
  auto tree = Asis::Syntax::Parse_File(base + ".ada");
  std::string dump = Asis::Syntax::Dump(*tree);
  if (std::getenv("SENDREL_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(base + ".golden", std::ios::binary) << dump;
  }
  EXPECT_EQ(dump, Read(base + ".golden"));
}

INSTANTIATE_TEST_SUITE_P(ConstructGroups, Golden,
                         ::testing::Values("declarations", "types", "expressions", "statements", "generics", "tasks",
                                           "representation", "pragmas", "subunit"));

}  // namespace
