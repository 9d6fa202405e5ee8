// Whole runs of the command on a small view, for the local repairs: the
// unit files of a case are written into the view, the command runs in
// process with the options of the case, and the test gets the repair lines
// of the log and the rewritten texts. Every rewritten view is compiled with
// the compile command, so a repair that writes wrong Ada fails its test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "asis/xref/ada_fixture.h"
#include "driver/module_lifecycle.h"
#include "driver/sendrel.h"
#include "fixtures/compiled_units.h"
#include "fixtures/environment_builder.h"
#include "update/repair_fakes.h"

namespace Local_Repair_Fixture {

inline std::string Read(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of the log that are no part of every run.
inline std::vector<std::string> Repair_Lines(const std::string& Log) {
  static const char* const kFrame[] = {"Using Orvane Configuration Policy", "Asis libraries", "Starting Unit Traversal",
                                       "+++ Processing ",      "Traversal Complete", "Starting Updates",
                                       "Updating the unit",    "[end of Sendrel",    "[Version Kestrix "};
  std::vector<std::string> lines;
  std::istringstream in(Log);
  for (std::string line; std::getline(in, line);) {
    bool frame = false;
    for (const char* part : kFrame) frame = frame || line.find(part) != std::string::npos;
    if (!frame) lines.push_back(line);
  }
  return lines;
}

// A fresh view with the default policies; removed when the object goes.
class Repair_View {
 public:
  Repair_View() {
    std::filesystem::copy(std::string(SENDREL_SOURCE_DIR) +
                              "/examples/policy_home/configuration_policy/default_configuration",
                          Env.Path("policy"), std::filesystem::copy_options::recursive);
    View = Env.View(Env.Subsystem("s.ss"), "v.wrk");
  }

  // A unit file of the view ("p.2.ada").
  std::string Unit(const std::string& File_Name, const std::string& Text) {
    return Env.Unit(View + "/src", File_Name, Text);
  }

  // The unwanted-pragmas policy of the run.
  void Unwanted_Pragmas(const std::string& Text) { Env.File("policy/Kestrix/unwanted_pragmas", Text); }
  void No_Unwanted_Pragmas() { std::filesystem::remove(Env.Path("policy/Kestrix/unwanted_pragmas")); }

  // Runs the command with Words and then the view, over the fake program
  // library; the repair lines of the log.
  std::vector<std::string> Run(std::vector<std::string> Words) { return Run_Command(std::move(Words), true); }

  // The rewritten text of a unit file; "" when the run wrote none.
  std::string Rewritten(const std::string& Unit_File) {
    return std::filesystem::exists(Unit_File + ".new") ? Read(Unit_File + ".new") : "";
  }

  // Puts every rewritten text in place of its unit file and compiles the view.
  ::testing::AssertionResult View_Compiles() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(View + "/src")) {
      const std::string path = entry.path().string();
      if (path.ends_with(".new")) std::filesystem::rename(path, path.substr(0, path.size() - 4));
    }
    return Compiled_Units::Compile(View, {});
  }

  Fixtures::Environment_Builder Env;
  std::string View;

 protected:
  // Runs the command with Words and then the view, over the fake program
  // library or the real one that opens the view's compile; the repair
  // lines of the log.
  std::vector<std::string> Run_Command(std::vector<std::string> Words, bool Fake_Library) {
    Words.push_back(View);
    std::FILE* file = std::tmpfile();
    Logging::Set_Output(file);
    {
      std::optional<Repair_Fakes::Fake_Library> library;
      if (Fake_Library) library.emplace();
      Repair_Fakes::Fake_Version_Control control;
      Fixtures::Scoped_Environment_Variable layout("ZUVE_PREFIX_LAYOUT", "symbols");
      Fixtures::Scoped_Environment_Variable policy("OV_CONFIG_POLICY_DIR", Env.Path("policy"));
      Fixtures::Scoped_Directory here(Env.Root());
      Module_Lifecycle::Run(Module_Lifecycle::Modules(), [&] { return Sendrel::Main(Words); });
    }
    Logging::Set_Output(nullptr);
    const std::string log = Repair_Fakes::Written_Text(file);
    std::fclose(file);
    return Repair_Lines(log);
  }
};

}  // namespace Local_Repair_Fixture
