// `make demo` end to end: the demo script copies the example, compiles it and
// runs sendrel three times; every run's log must end with the closing line
// and count no error, and the demo must succeed.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "asis/xref/ada_fixture.h"

namespace {

using Ada_Fixture::Exists;
using Ada_Fixture::Read;
using Ada_Fixture::Run_Program;
using Ada_Fixture::Temp_Dir;

std::string Last_Line(const std::string& text) {
  std::istringstream in(text);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

TEST(Demo, EveryRunEndsWithTheClosingLineAndNoError) {
  Temp_Dir out;
  const std::string build = std::string(SENDREL_BIN_DIR) + "/..";
  auto r = Run_Program({"env", "DEMO_OUTPUT=" + out.Path(), "bash",
                        std::string(SENDREL_SOURCE_DIR) + "/scripts/demo.sh", build});
  ASSERT_EQ(r.Status, 0) << r.Output;
  EXPECT_NE(r.Output.find("all units compiled"), std::string::npos) << r.Output;
  for (const char* name : {"run-1.log", "run-2.log", "run-3.log"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Exists(out / name));
    const std::string log = Read(out / name);
    const std::string last = Last_Line(log);
    EXPECT_NE(last.find("[end of Sendrel operation"), std::string::npos) << log;
    EXPECT_NE(last.find("-- No errors "), std::string::npos) << log;
    // No error or exception line anywhere in the log.
    EXPECT_EQ(log.find("*** "), std::string::npos) << log;
    EXPECT_EQ(log.find("%%% "), std::string::npos) << log;
  }
}

}  // namespace
