// Whole runs of the command on a compiled view: the repairs that ask what
// names denote need the view's compile, so the view is compiled before the
// run and the command opens the real library (no fake library installed).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "asis/xref/ada_fixture.h"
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
    return Run_Command(std::move(Words), false);
  }
};

// Unit files of a view: file name and text.
using Units = std::vector<std::pair<std::string, std::string>>;

// One whole run over several unit files: the options, the unit files, the
// expected rewritten texts of some of them by file name ("" when a file may
// not be rewritten), the expected repair lines and the policy files the run
// reads (name in the policy folder and text).
struct Files_Case {
  const char* Name;
  std::vector<std::string> Options;
  Units Sources;
  Units Expected;
  std::vector<std::string> Messages = {};
  Units Policies = {};
};

// Whether Check_Files_Cases compares the repair lines of the runs.
enum class Messages { CHECKED, NOT_CHECKED };

// Runs every case in a view of its own holding Library, the case's sources
// and its policy files; checks the repair lines (unless Checked says not),
// the rewritten texts of the files the case names (library files too), and
// that the rewritten view still compiles. The runs open the view's compile,
// or the fake program library when View is Local_Repair_Fixture::Repair_View.
template <class View = Compiled_View>
void Check_Files_Cases(std::span<const Files_Case> Cases, const Units& Library = {},
                       Messages Checked = Messages::CHECKED) {
  for (const Files_Case& c : Cases) {
    SCOPED_TRACE(c.Name);
    View view;
    for (const auto& [file, text] : c.Policies) view.Env.File("policy/Kestrix/" + file, text);
    std::vector<std::pair<std::string, std::string>> written;
    for (const auto& [file, text] : Library) written.emplace_back(file, view.Unit(file, text));
    for (const auto& [file, text] : c.Sources) written.emplace_back(file, view.Unit(file, text));
    const std::vector<std::string> messages = view.Run(c.Options);
    if (Checked == Messages::CHECKED) {
      EXPECT_EQ(messages, c.Messages);
    }
    for (const auto& [file, text] : c.Expected) {
      const auto at = std::find_if(written.begin(), written.end(), [&](const auto& w) { return w.first == file; });
      if (at == written.end()) {
        ADD_FAILURE() << "no source " << file;
      } else {
        EXPECT_EQ(view.Rewritten(at->second), text) << file;
      }
    }
    EXPECT_TRUE(view.View_Compiles());
  }
}

// One whole run over one unit file beside library units: the options, the
// unit's text, its expected rewritten text ("" when nothing may be
// rewritten) and the expected repair lines.
struct Unit_Case {
  const char* Name;
  std::vector<std::string> Options;
  std::string Source;
  std::string Expected;
  std::vector<std::string> Messages;
};

// Runs every case in a view of its own holding Library and the case's unit
// as the file File; checks the repair lines, the rewritten text, and that
// the rewritten view still compiles.
inline void Check_Unit_Cases(std::span<const Unit_Case> Cases, const std::string& File, const Units& Library = {}) {
  std::vector<Files_Case> cases;
  for (const Unit_Case& c : Cases) {
    cases.push_back({c.Name, c.Options, {{File, c.Source}}, {{File, c.Expected}}, c.Messages});
  }
  Check_Files_Cases(cases, Library);
}

}  // namespace Compiled_Repair_View
