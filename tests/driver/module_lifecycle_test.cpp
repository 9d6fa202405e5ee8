/*
 * Checks that modules start in table order and that those which started are torn down in reverse,
 * also when a start-up or the main procedure throws. Small recording modules append to a shared
 * event list, which has to be cleared before each case. A second test looks at the command's own
 * module table for null functions and repeated names.
 */
#include "driver/module_lifecycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Module_Lifecycle::Module;

std::vector<std::string> Events;
std::string Failing_Initialization;

template <char Name>
void Initialize() {
  // Throws before recording, so a module that fails to start leaves no event. With "B" failing,
  // the list is "init A", "fin A".
  if (Failing_Initialization == std::string(1, Name)) throw std::runtime_error("START");
  Events.push_back(std::string("init ") + Name);
}

template <char Name>
void Finalize() {
  Events.push_back(std::string("fin ") + Name);
}

constexpr Module kThree[] = {
    {"A", Initialize<'A'>, Finalize<'A'>},
    {"B", Initialize<'B'>, Finalize<'B'>},
    {"C", Initialize<'C'>, Finalize<'C'>},
};

struct Case {
  const char* Name;
  std::string Failing_Initialization;
  bool Main_Throws;
  std::vector<std::string> Events;
};

TEST(ModuleLifecycle, TearsDownInReverseOnlyWhatStarted) {
  const std::vector<Case> cases = {
      {"normal run", "", false, {"init A", "init B", "init C", "main", "fin C", "fin B", "fin A"}},
      {"main throws", "", true, {"init A", "init B", "init C", "main", "fin C", "fin B", "fin A"}},
      {"second start-up fails", "B", false, {"init A", "fin A"}},
      {"first start-up fails", "A", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Events.clear();
    Failing_Initialization = c.Failing_Initialization;
    const bool should_throw = c.Main_Throws || !c.Failing_Initialization.empty();
    const auto main_procedure = [&c] {
      Events.push_back("main");
      if (c.Main_Throws) throw std::runtime_error("MAIN");
      return 7;
    };
    if (should_throw) {
      EXPECT_THROW(Module_Lifecycle::Run(kThree, main_procedure), std::runtime_error);
    } else {
      EXPECT_EQ(Module_Lifecycle::Run(kThree, main_procedure), 7);
    }
    EXPECT_EQ(Events, c.Events);
  }
  // The last case leaves "A" here, which would make a later run of these modules fail.
  Failing_Initialization.clear();
}

TEST(ModuleLifecycle, CommandModulesAreNamedOnce) {
  std::vector<std::string> names;
  for (const Module& module : Module_Lifecycle::Modules()) {
    ASSERT_NE(module.Initialize, nullptr) << module.Name;
    ASSERT_NE(module.Finalize, nullptr) << module.Name;
    names.emplace_back(module.Name);
  }
  std::sort(names.begin(), names.end());
  // Sorting brings equal names next to each other, so finding no adjacent pair proves that the
  // names are unique.
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

}  // namespace
