// What a program does, for the repairs that must keep it: the unit files of
// a folder are built with GNAT in a temporary folder of their own and the
// main subprogram is run; its output is compared before and after a repair.
#pragma once

#include <filesystem>
#include <string>

#include "asis/xref/ada_fixture.h"

namespace Program_Output {

// Builds the main subprogram of the file Main_File (a ".2.ada" file) from
// the ".ada" unit files of Source_Folder, and runs it: its output, or
// "build failed:" and GNAT's messages.
inline std::string Build_And_Run(const std::string& Source_Folder, const std::string& Main_File = "main.2.ada") {
  Ada_Fixture::Temp_Dir dir;
  for (const auto& entry : std::filesystem::directory_iterator(Source_Folder)) {
    if (entry.path().extension() == ".ada") {
      std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string());
    }
  }
  Ada_Fixture::Write(dir / "gnat.adc", Ada_Fixture::Naming_Pragmas());
  const Ada_Fixture::Run_Result built =
      Ada_Fixture::Run_Program({"gnatmake", "-q", "-gnat95", Main_File, "-o", "main"}, dir.Path());
  if (built.Status != 0) return "build failed: " + built.Output;
  return Ada_Fixture::Run_Program({dir / "main"}, dir.Path()).Output;
}

}  // namespace Program_Output
