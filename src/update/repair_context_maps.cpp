/*
 * Keeps the records of a run in the shared context, so that a literal, with clause or operator is
 * noticed when it comes up again. Find, Record_With and Record_Operator look up and record in one
 * call and return true for a repeat. The two Reset functions empty the literal map and the run
 * records separately. Small text helpers for clauses and comments follow.
 */
#include <algorithm>

#include "asis/asis_text.h"
#include "semantics/visibility.h"
#include "support/string_utilities.h"
#include "update/repair_context.h"
#include "update/repair_context_state.h"

namespace Check_And_Update {

namespace Literal_Map {

// Asking also records: the first call for a literal returns false, a second returns true.
// Is_Recorded asks without recording.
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

namespace Internal {

// Each Id is compared in both directions before the next field counts, which gives the strict
// ordering std::set needs. Instances decide last; a list that is a prefix of another sorts before
// it.
bool Record_Order::operator()(const Region_Operator& Left, const Region_Operator& Right) const {
  const Record_Order& Order = *this;
  if (Order(Left.Region, Right.Region)) return true;
  if (Order(Right.Region, Left.Region)) return false;
  if (Left.Renaming_Text != Right.Renaming_Text) return Left.Renaming_Text < Right.Renaming_Text;
  if (Order(Left.Declaration, Right.Declaration)) return true;
  if (Order(Right.Declaration, Left.Declaration)) return false;
  return std::lexicographical_compare(Left.Instances.begin(), Left.Instances.end(), Right.Instances.begin(),
                                      Right.Instances.end(), Order);
}

}  // namespace Internal

namespace Run_Records {

bool Record_With(const Added_With& With) {
  // insert reports true for a new entry, so the negation means "already recorded".
  return !Internal::Context().Run_Records.Added_Withs.insert(With).second;
}

bool Record_Operator(const Region_Operator& Operator) {
  return !Internal::Context().Run_Records.Region_Operators.insert(Operator).second;
}

void Keep_Use_Clause(Element Clause) {
  Internal::Context().Run_Records.Kept_Use_Clauses.insert(Asis_Ids::Create_Id(Clause));
}

bool Is_Kept_Use_Clause(Element Clause) {
  return Internal::Context().Run_Records.Kept_Use_Clauses.contains(Asis_Ids::Create_Id(Clause));
}

void Reset() { Internal::Context().Run_Records = Internal::Run_Record_State{}; }

}  // namespace Run_Records

Pragma_Mapping_Type& Pragma_Mapping() { return Internal::Context().Pragma_Mapping; }

Check_Out_Map_Type& Check_Out_Map() { return Internal::Context().Check_Out_Map; }

std::string Trimmed_Image(long long N) { return std::to_string(N); }

// The last clause gets a newline too; an empty list gives "".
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
  // Line number 0 is taken as having no source line, hence no comment.
  if (last == 0) return "";
  const std::vector<Asis::Line> lines = Asis_Text::Lines(E, last, last);
  return lines.empty() ? "" : Asis_Text::Comment_Image(lines.back());
}

bool Is_In_Standard(Element E) { return Visibility::Is_In_Standard(E); }

}  // namespace Check_And_Update
