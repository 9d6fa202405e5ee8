// Fuzz target: reading a saved report table either fills the report or
// raises one of the reader's named errors; a report that was read can be
// written again in the saved, hypertext and HTML forms. Nothing crashes.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "logging/logging.h"
#include "logging/report.h"

namespace {

// One scratch folder per process for the input and the written forms,
// removed when the fuzzer ends its run.
struct Scratch_Folder {
  std::string Path;
  Scratch_Folder() {
    char name[] = "/tmp/saved_tables_fuzz_XXXXXX";
    if (mkdtemp(name) == nullptr) __builtin_trap();
    Logging::Set_Output(std::fopen("/dev/null", "w"));
    Path = name;
  }
  ~Scratch_Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
};

const std::string& Folder() {
  static const Scratch_Folder folder;
  return folder.Path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = Folder() + "/in.ovrpt";
  std::FILE* file = std::fopen(input.c_str(), "wb");
  if (file == nullptr) __builtin_trap();
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  Report::Report_Type report = Report::New_Report();
  try {
    Report::Read_Saved_Table(report, input);
  } catch (const Report::Bad_File_Format&) {
    return 0;
  } catch (const Report::Bad_Format&) {
    return 0;
  } catch (const Report::Report_Full&) {
    return 0;
  } catch (const Language_Exceptions::Constraint_Error&) {
    return 0;  // more than 1000 separators
  }
  // Writing never fails for a report that was read.
  Report::Write(report, Folder() + "/out", Report::Report_Format::HYPERTEXT_PERMANENT, ',');
  Report::Write(report, Folder() + "/out.txt", Report::Report_Format::HYPERTEXT, ',');
  Report::Write(report, Folder() + "/out.html", Report::Report_Format::HTML, ',');
  // A text that reads as a keyword line (a cell "ROWS:") cannot be saved
  // faithfully; reading the written form may then refuse it, but only by name.
  Report::Report_Type again = Report::New_Report();
  try {
    Report::Read_Saved_Table(again, Folder() + "/out.ovrpt");
  } catch (const Report::Bad_File_Format&) {
  } catch (const Report::Bad_Format&) {
  }
  return 0;
}
