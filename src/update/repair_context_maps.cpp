#include "asis/asis_text.h"
#include "semantics/visibility.h"
#include "support/string_utilities.h"
#include "update/repair_context.h"
#include "update/repair_context_state.h"

namespace Check_And_Update {

namespace Literal_Map {

bool Find(std::string_view Literal) {
  // The map hashes keys as given, so the key is upper-cased to make
  // Integer_Literal_16_ff and Integer_Literal_16_FF one name.
  std::string key(Literal);
  String_Utilities::Upper_Case_In_Place(key);
  auto& map = Internal::Context().Literal_Map;
  if (map.Is_Defined(key)) return true;
  map.Define(key, true, false);
  return false;
}

bool Is_Recorded(std::string_view Literal) {
  std::string key(Literal);
  String_Utilities::Upper_Case_In_Place(key);
  return Internal::Context().Literal_Map.Is_Defined(key);
}

void Reset() { Internal::Context().Literal_Map = Literal_Map_Type{}; }

}  // namespace Literal_Map

namespace Operator_Map {

bool Find(Element E) {
  auto& map = Internal::Context().Operator_Map;
  const Asis_Ids::Id id = Asis_Ids::Create_Id(E);
  if (map.Is_Defined(id)) return true;
  map.Define(id, true, false);
  return false;
}

}  // namespace Operator_Map

Operator_Map_Type& Operator_Map_Of_Run() { return Internal::Context().Operator_Map; }

Instantiation_Map_Type& Instantiation_Map() { return Internal::Context().Instantiation_Map; }

Pragma_Mapping_Type& Pragma_Mapping() { return Internal::Context().Pragma_Mapping; }

Check_Out_Map_Type& Check_Out_Map() { return Internal::Context().Check_Out_Map; }

std::string Trimmed_Image(long long N) { return std::to_string(N); }

std::string Context_Clauses_Text(const std::vector<std::string>& List) {
  std::string text;
  for (const std::string& clause : List) {
    text += clause;
    text += '\n';
  }
  return text;
}

std::string Comment_Of(Element E) {
  // The whole last line: the element's own part of it ends before the
  // comment that follows the element.
  const int last = Asis_Text::Last_Line_Number(E);
  if (last == 0) return "";
  const std::vector<Asis::Line> lines = Asis_Text::Lines(E, last, last);
  return lines.empty() ? "" : Asis_Text::Comment_Image(lines.back());
}

bool Is_In_Standard(Element E) { return Visibility::Is_In_Standard(E); }

}  // namespace Check_And_Update
