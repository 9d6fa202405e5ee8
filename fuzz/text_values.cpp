// Fuzz target: the readers of integers and the text rewrites of the support
// library either answer or raise CONSTRAINT_ERROR, and their images read back
// to the same values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/ada_attributes.h"
#include "support/exception_utilities.h"
#include "support/string_utilities.h"
#include "support/text_utilities.h"

// Puts one input through the text routines in turn, trapping when a result disagrees with its
// inverse or with the text it came from. The number, quoting and comment routines get the whole
// input; matching, searching and removal get its first half as pattern and the rest as source.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    int v = Ada_Attributes::Integer_Value(text);
    if (Ada_Attributes::Integer_Value(Ada_Attributes::Image(v)) != v) __builtin_trap();
  } catch (const Language_Exceptions::Constraint_Error&) {
  }
  for (int base : {2, 10, 16}) {
    std::optional<int> v = String_Utilities::Value(text, base);
    // An empty second reading also differs from v, so an image that is refused traps too.
    if (v && String_Utilities::Value(String_Utilities::Number_Image(*v, base, 0, ' '), base) != v) __builtin_trap();
  }
  if (String_Utilities::Unquote(String_Utilities::Quote(text)) != Ada_String_View(text)) __builtin_trap();
  std::size_t half = size / 2;
  std::string_view pattern = text.substr(0, half);
  std::string_view source = text.substr(half);
  // Sizes 0 and 1 halve to an empty pattern, which Match is not given but Index and Remove_String
  // are.
  if (!pattern.empty()) {
    Text_Utilities::Match(pattern, source, true);
  }
  int at = String_Utilities::Index(pattern, source, true);
  // Zero means not found; otherwise both bounds are inclusive, so 3 characters found at 4 compare
  // Slice(4, 6).
  if (at != 0 && !String_Utilities::Equal(Ada_String_View(source).Slice(at, at + static_cast<int>(pattern.size()) - 1),
                                          pattern, true)) {
    __builtin_trap();
  }
  Text_Utilities::Strip_Comment(text);
  Text_Utilities::Remove_String(source, pattern, false);
  return 0;
}
