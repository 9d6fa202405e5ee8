#include "driver/coding_violations.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "driver/sendrel.h"
#include "logging/logging.h"

namespace {

// The "Label => VALUE" pairs of a header's parameter text, after the
// designator and configuration texts.
std::vector<std::pair<std::string, std::string>> Flags_Shown(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> shown;
  const std::regex pair(R"(([A-Za-z_]+) => (TRUE|FALSE))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pair); it != std::sregex_iterator();
       ++it) {
    shown.emplace_back((*it)[1], (*it)[2]);
  }
  return shown;
}

// Every flag the header shows is the option of the same name: switching the
// option on from the command line turns exactly that label TRUE.
TEST(CodingViolations, HeaderShowsEachOptionOnceWithItsOwnValue) {
  const auto labels = Flags_Shown(Coding_Violations::Parameter_Text("", "", {}));
  ASSERT_EQ(labels.size(), 45u);
  for (const auto& [label, value] : labels) {
    SCOPED_TRACE(label);
    EXPECT_EQ(value, "FALSE");
    Sendrel::Repair_Options options;
    const std::vector<std::string> words = {"-" + label};
    Sendrel::Parse_Arguments(words, options);
    const auto shown = Flags_Shown(Coding_Violations::Parameter_Text("", "", options.Flags));
    ASSERT_EQ(shown.size(), labels.size());
    for (const auto& [other, other_value] : shown) {
      EXPECT_EQ(other_value, other == label ? "TRUE" : "FALSE") << other;
    }
  }
}

TEST(CodingViolations, HeaderShowsDesignatorsAndConfigurationAsReceived) {
  const std::string text = Coding_Violations::Parameter_Text("a.2.ada b.1.ada ", "c.cfg", {});
  EXPECT_EQ(text.rfind("In_Units => \"a.2.ada b.1.ada \", Use_Configuration => \"c.cfg\", "
                       "Effort_Only => FALSE, Announce_Updates => FALSE, ",
                       0),
            0u)
      << text;
}

}  // namespace
