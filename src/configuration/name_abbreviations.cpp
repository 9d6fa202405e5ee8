#include "configuration/name_abbreviations.h"

#include "configuration/configuration.h"
#include "support/string_utilities.h"
#include "support/text_files.h"
#include "support/text_utilities.h"

namespace Name_Abbreviations {

namespace {

struct Loaded_List {
  Name_List List;
  bool Loaded = false;
};

Loaded_List& Allowed() {
  static Loaded_List L;
  return L;
}

Loaded_List& Prohibited() {
  static Loaded_List L;
  return L;
}

bool Matches_Any(Name_List& List, std::string_view Name) {
  for (const std::string& Pattern : List.Items()) {
    if (Text_Utilities::Match(Pattern, Name, true)) return true;
  }
  return false;
}

// Loads the list from Files (each under the policy directory) on first use,
// then matches Name. Any failure leaves the list not loaded.
template <std::size_t N>
bool Query(Loaded_List& L, const char* const (&Files)[N], std::string_view Name) {
  try {
    if (!L.Loaded) {
      L.List.Clear();
      const std::string Directory = Configuration::Configuration_Policy_Directory(false);
      for (const char* File : Files) Read_Name_File(Directory + File, L.List);
      L.Loaded = true;
    }
    return Matches_Any(L.List, Name);
  } catch (...) {
    throw Init_Failure(Exception_Utilities::Current_Exception_Image(true, true));
  }
}

}  // namespace

std::string Entry_Of_Line(std::string_view Line) {
  // Trimmed again after the comment is cut, so that blanks before a
  // trailing comment do not become part of the entry.
  const Ada_String Trimmed = String_Utilities::Trim(Line, ' ');
  const Ada_String Without_Comment = Text_Utilities::Strip_Comment(Trimmed);
  std::string Entry = String_Utilities::Trim(Without_Comment, ' ');
  String_Utilities::Capitalize_In_Place(Entry);
  if (Entry.starts_with("--")) return "";
  return Entry;
}

void Read_Name_File(std::string_view File, Name_List& List) {
  Text_Files::File_Type Input;
  Text_Files::Open(Input, File);
  while (!Text_Files::End_Of_File(Input)) {
    const std::string Entry = Entry_Of_Line(Text_Files::Get_Line(Input));
    if (!Entry.empty()) List.Add(Entry, false);
  }
  Text_Files::Close(Input);
}

bool Is_Allowed_Name(std::string_view Name) {
  static const char* const Files[] = {Allowed_Name_Abbreviations_File, Approved_Renames_File};
  return Query(Allowed(), Files, Name);
}

bool Is_Prohibited_Name(std::string_view Name) {
  static const char* const Files[] = {Prohibited_Names_File};
  return Query(Prohibited(), Files, Name);
}

void Initialize() {
  Allowed().List.Clear();
  Allowed().Loaded = false;
  Prohibited().List.Clear();
  Prohibited().Loaded = false;
}

void Finalize() { Initialize(); }

}  // namespace Name_Abbreviations
