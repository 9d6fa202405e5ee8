// Fuzz target: the .ali reader either returns a data model or raises its
// format error; it never crashes and raises nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "asis/xref/ali_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    Ali_Files::Ali_File ali = Ali_Files::Parse(text, "fuzz.ali");
    // Every file number the model holds names a dependency.
    for (const auto& section : ali.Sections) {
      for (const auto& entity : section.Entities) {
        for (const auto& ref : entity.References()) {
          if (ali.Source_Of(ref.File).empty()) __builtin_trap();
        }
      }
    }
  } catch (const Ali_Files::Format_Error&) {
  }
  return 0;
}
