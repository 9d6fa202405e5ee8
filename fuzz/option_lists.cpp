// Fuzz target: the option-list reader of the type sizing file and the reader
// of numeric literals either answer or raise their one exception; every kept
// entry without error has a value, and a literal that reads gives a finite
// number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "configuration/option_lists.h"
#include "support/exception_utilities.h"

namespace {

const Option_Lists::Option_Table& Table() {
  static const Option_Lists::Option_Table T = {
      {"THE_BYTE_SIZE", Option_Lists::Option_Kind::UNSPECIFIED, std::nullopt, true},
      {"THE_BOOLEAN_SIZE", Option_Lists::Option_Kind::UNSPECIFIED, std::nullopt, true},
      {"FLAG", Option_Lists::Option_Kind::BOOLEAN_VALUED, std::nullopt, true},
      {"COUNT", Option_Lists::Option_Kind::INTEGER_VALUED, std::string("1"), true},
      {"RATIO", Option_Lists::Option_Kind::FLOAT_VALUED, std::nullopt, true},
      {"VERBOSE", Option_Lists::Option_Kind::LITERAL, std::nullopt, false},
  };
  return T;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view Text(reinterpret_cast<const char*>(data), size);
  try {
    Option_Lists::Option_List List = Option_Lists::Parse(Table(), Text);
    std::size_t Index = 0;
    for (List.Reset(); !List.Done(); List.Next(), ++Index) {
      const Option_Lists::Option_Entry& E = List.Entries()[Index];
      if (E.Result == Option_Lists::Option_Parse_Result::OK && !E.Value) __builtin_trap();
      if (E.Option < 0 || E.Option > static_cast<int>(Table().size())) __builtin_trap();
      (void)List.Value_Text(0, "");
    }
  } catch (const Language_Exceptions::Constraint_Error&) {
  }
  try {
    if (!std::isfinite(Option_Lists::Float_Value(Text))) __builtin_trap();
  } catch (const Language_Exceptions::Data_Error&) {
  }
  return 0;
}
