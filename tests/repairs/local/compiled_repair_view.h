// Whole runs of the command on a compiled view: the repairs that ask what
// names denote need the view's compile, so the view is compiled before the
// run and the command opens the real library (no fake library installed).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "asis/xref/ada_fixture.h"
#include "repair/module_lifecycle.h"
#include "repair/repair_fakes.h"
#include "repairs/local/local_repair_fixture.h"

namespace Compiled_Repair_View {

class Compiled_View : public Local_Repair_Fixture::Repair_View {
 public:
  // Compiles the view, then runs the command with Words and the view; the
  // repair lines of the log. A failed compile fails the test and gives the
  // compiler's output as the only line.
  std::vector<std::string> Run(std::vector<std::string> Words) {
    const auto compiled = Ada_Fixture::Run_Program({std::string(SENDREL_BIN_DIR) + "/compile", View});
    if (compiled.Status != 0) {
      ADD_FAILURE() << "the fixture does not compile:\n" << compiled.Output;
      return {compiled.Output};
    }
    Words.push_back(View);
    std::FILE* file = std::tmpfile();
    Logging::Set_Output(file);
    {
      Repair_Fakes::Fake_Version_Control control;
      Fixtures::Scoped_Environment_Variable layout("ZUVE_PREFIX_LAYOUT", "symbols");
      Fixtures::Scoped_Environment_Variable policy("OV_CONFIG_POLICY_DIR", Env.Path("policy"));
      Fixtures::Scoped_Directory here(Env.Root());
      Module_Lifecycle::Run(Module_Lifecycle::Modules(), [&] { return Sendrel::Main(Words); });
    }
    Logging::Set_Output(nullptr);
    std::fflush(file);
    std::rewind(file);
    std::string log;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) log.append(buffer, n);
    std::fclose(file);
    return Local_Repair_Fixture::Repair_Lines(log);
  }
};

}  // namespace Compiled_Repair_View
