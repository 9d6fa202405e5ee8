#include "repair/check_and_update.h"
#include "repair/check_and_update_state.h"
#include "support/string_utilities.h"

namespace Check_And_Update {

namespace Literal_Map {

bool Find(std::string_view Literal) {
  // The map hashes keys as given, so the key is upper-cased to make
  // 16#ff# and 16#FF# one literal.
  std::string key(Literal);
  String_Utilities::Upper_Case_In_Place(key);
  auto& map = Internal::State().Literal_Map;
  if (map.Is_Defined(key)) return true;
  map.Define(key, true, false);
  return false;
}

void Reset() { Internal::State().Literal_Map = Literal_Map_Type{}; }

}  // namespace Literal_Map

Pragma_Mapping_Type& Pragma_Mapping() { return Internal::State().Pragma_Mapping; }

Check_Out_Map_Type& Check_Out_Map() { return Internal::State().Check_Out_Map; }

std::string Trimmed_Image(long long N) { return std::to_string(N); }

std::string Context_Clauses_Text(const std::vector<std::string>& List) {
  std::string text;
  for (const std::string& clause : List) {
    text += clause;
    text += '\n';
  }
  return text;
}

}  // namespace Check_And_Update
