// Cell linkages and the coding of their path names.
//
// A linkage names source positions as "<path> <line>[:<column>][.<length>]",
// joined by "#". The path of a unit file is coded as "$v%$f%": v numbers the
// enclosing view's full name (1..32), f the rest of the path (from 33 on),
// both in order of first use; the names behind the codes are written into
// saved tables.
#include <cctype>
#include <vector>

#include "environment/path_names.h"
#include "environment/traversal_utilities.h"
#include "logging/report.h"
#include "logging/report_internal.h"
#include "support/ada_attributes.h"
#include "support/hash_maps.h"
#include "support/unix_support.h"

namespace Report {

namespace {

using View_Name_Map = Hash_Maps::Map<"REPORT.VIEW_NAME_MAP", 32, int>;
using Unit_Name_Map = Hash_Maps::Map<"REPORT.UNIT_NAME_MAP", 512, int>;

// Names serves both number ranges, views from 1 and files above Max_View_Codes, and each counter
// holds the last number given out in its range. The two maps only answer whether a name already
// has a number; decoding uses Names alone.
struct Coding_State {
  View_Name_Map Views;
  Unit_Name_Map Units;
  std::vector<std::string> Names;  // index n holds name n
  int View_Count = 0;
  // Starting at Max_View_Codes makes the first file Max_View_Codes + 1, so file numbers cannot
  // collide with view numbers in Names.
  int File_Count = Max_View_Codes;
};

// The state is built on the first call and handed out by reference, so all coding and decoding
// functions work on the same numbers.
Coding_State& Coding() {
  static Coding_State state;
  return state;
}

// Grows Names with empty entries up to N. The first file number usually leaves a gap of unused
// view numbers, and Decode_With treats such empty entries as unknown codes.
void Record_Name(int N, const std::string& Name) {
  std::vector<std::string>& names = Coding().Names;
  if (static_cast<int>(names.size()) <= N) names.resize(static_cast<std::size_t>(N) + 1);
  names[static_cast<std::size_t>(N)] = Name;
}

std::string Code_Of(int N) { return "$" + std::to_string(N) + "%"; }

// The blanks and tabs that begin S.
int Leading_Blanks(const std::string& S) {
  int count = 0;
  while (count < static_cast<int>(S.size()) && (S[static_cast<std::size_t>(count)] == ' ' ||
                                                  S[static_cast<std::size_t>(count)] == '\t')) {
    ++count;
  }
  return count;
}

// The path rest of a recorded file name ("<time image>!!<rest>").
std::string Path_Rest(const std::string& Recorded) {
  std::size_t marks = Recorded.find("!!");
  return marks == std::string::npos ? Recorded : Recorded.substr(marks + 2);
}

// Removes the time image and "!!" of file names written in clear.
std::string Drop_Clear_Times(std::string Text) {
  std::size_t marks;
  // Each pass erases one "!!" with the digits and minus signs before it, so the loop ends. For
  // example "/view 1234!!/x.ada 5" becomes "/view/x.ada 5".
  while ((marks = Text.find("!!")) != std::string::npos) {
    std::size_t start = marks;
    while (start > 0 && (std::isdigit(static_cast<unsigned char>(Text[start - 1])) ||
                         Text[start - 1] == '-')) {
      --start;
    }
    // An Ada integer image starts with a blank when the number is not negative; that blank belongs
    // to the time and goes with it.
    if (start > 0 && Text[start - 1] == ' ') --start;
    Text.erase(start, marks + 2 - start);
  }
  return Text;
}

// Replaces each "$n%" whose number has a name and copies everything else character by character.
// An unknown number, an empty entry or a "$" without digits and "%" therefore stays in the text as
// written.
std::string Decode_With(const std::vector<std::string>& Names, std::string_view Linkage) {
  std::string result;
  std::size_t i = 0;
  while (i < Linkage.size()) {
    if (Linkage[i] == '$') {
      std::size_t j = i + 1;
      std::size_t n = 0;
      while (j < Linkage.size() && std::isdigit(static_cast<unsigned char>(Linkage[j]))) {
        // The number stops growing once it is past the last index, so a long run of digits cannot
        // overflow. With 40 names, "$99999%" stops at 99, which is still out of range and so
        // unknown.
        if (n < Names.size()) n = n * 10 + static_cast<std::size_t>(Linkage[j] - '0');
        ++j;
      }
      if (j > i + 1 && j < Linkage.size() && Linkage[j] == '%') {
        if (n < Names.size() && !Names[n].empty()) {
          // A view name is inserted whole, while a file entry loses the modification time recorded
          // in front of its path.
          result += n > static_cast<std::size_t>(Max_View_Codes) ? Path_Rest(Names[n]) : Names[n];
          i = j + 1;
          continue;
        }
      }
    }
    result += Linkage[i];
    ++i;
  }
  // Names that found no free number stand in the linkage in clear with their time, so the times
  // are removed from the finished text too.
  return Drop_Clear_Times(result);
}

std::string Modification_Time_Image(const std::string& Path) {
  // 0 when the file's status cannot be read; the query never fails.
  return Ada_Attributes::Image(Unix_Support::Modification_Seconds(Path));
}

// The linkage of Add_Cell_With_Linkage: each part's path coded unless the
// linkage is coded already.
std::string Code_Linkage(std::string_view Linkage) {
  // A single "%" anywhere marks the whole linkage as coded, and it is then passed on unchanged,
  // all its parts included.
  if (Linkage.empty() || Linkage.find('%') != std::string_view::npos) return std::string(Linkage);
  std::string result;
  std::size_t start = 0;
  while (true) {
    std::size_t hash = Linkage.find('#', start);
    std::string_view part = Linkage.substr(start, hash == std::string_view::npos ? hash : hash - start);
    if (!part.empty()) {
      // The last blank divides path from position, so a path may hold blanks itself: "/v/a b.ada
      // 12:3" gives the path "/v/a b.ada" and the rest " 12:3". A part without a blank is all
      // path.
      std::size_t blank = part.rfind(' ');
      std::string path(blank == std::string_view::npos ? part : part.substr(0, blank));
      std::string rest(blank == std::string_view::npos ? std::string_view() : part.substr(blank));
      result += Code_Path(path, Modification_Time_Image(path)) + rest;
    }
    if (hash == std::string_view::npos) break;
    // The separator is kept even next to an empty part, so the parts keep their places in the
    // list.
    result += "#";
    start = hash + 1;
  }
  return result;
}

}  // namespace

// Gives the view and the rest of the path a number each, new or known. With the first view "/v",
// the path "/v/u/a.ada" becomes "$1%$33%" and a second file of that view "$1%$34%". A path without
// an enclosing view, or whose full name does not begin with the view's name, comes back as it is.
std::string Code_Path(std::string_view Path, std::string_view Modification_Time) {
  using namespace Directory_Utilities;
  if (Path.empty()) return "";
  Object object = Path_Names::Resolve(Path);
  Object view = Traversal_Utilities::Enclosing_View(object);
  if (Is_Null(view)) return std::string(Path);
  const std::string& view_name = Path_Names::Full_Name(view);
  // A path that does not begin with the view's full name is replaced by the object's full name, so
  // different spellings of one file lead to the same rest and the same number.
  std::string full = std::string(Path).starts_with(view_name) ? std::string(Path)
                                                               : Path_Names::Full_Name(object);
  if (!full.starts_with(view_name)) return std::string(Path);
  std::string rest = full.substr(view_name.size());

  Coding_State& state = Coding();
  std::string view_part;
  if (state.Views.Is_Defined(view_name)) {
    view_part = Code_Of(state.Views.Find(view_name));
  } else if (state.View_Count < Max_View_Codes) {
    ++state.View_Count;
    Record_Name(state.View_Count, view_name);
    state.Views.Define(view_name, state.View_Count, true);
    view_part = Code_Of(state.View_Count);
  } else {
    // With all view numbers used, the name is written in clear and nothing is recorded; the file
    // part may still get a number.
    view_part = view_name;
  }

  // The time is stored with the name but is not part of the map key. A file met again with another
  // time keeps its number and the time first recorded, and equal rests in two views share one file
  // number.
  std::string recorded = std::string(Modification_Time) + "!!" + rest;
  std::string file_part;
  if (state.Units.Is_Defined(rest)) {
    file_part = Code_Of(state.Units.Find(rest));
  } else if (state.File_Count < Current_Settings().Max_Number_Of_Compilation_Units) {
    ++state.File_Count;
    Record_Name(state.File_Count, recorded);
    state.Units.Define(rest, state.File_Count, true);
    file_part = Code_Of(state.File_Count);
  } else {
    file_part = recorded;
  }
  return view_part + file_part;
}

std::string Make_Linkage(std::string_view Unique_Name, std::string_view Modification_Time, int Line,
                         int Column, int Length) {
  std::string result = Code_Path(Unique_Name, Modification_Time) + " " + std::to_string(Line);
  if (Column != 0) result += ":" + std::to_string(Column);
  if (Length != 0) result += "." + std::to_string(Length);
  return result;
}

std::string Linkage_Image(const Report_Sources::Source_Element& E) {
  if (E.Is_Nil()) return "";
  try {
    std::string text = E.Text();
    // Leading blanks move the start to the right and shorten the length, so the linkage covers
    // visible text only: "  abc" at column 1 gives column 3 and length 3.
    int blanks = Leading_Blanks(text);
    return Make_Linkage(E.Unit_Unique_Name(), E.Unit_Modification_Time(), E.First_Line(),
                        E.First_Column() + blanks, static_cast<int>(text.size()) - blanks);
  } catch (...) {
  }
  try {
    // When the element's own text or position cannot be had, the linkage points to the start of
    // its unit instead, with a fixed length. If that fails as well, a fixed text is returned
    // rather than an exception.
    return Make_Linkage(E.Unit_Unique_Name(), E.Unit_Modification_Time(), E.Unit_First_Line(),
                        E.Unit_First_Column(), 5);
  } catch (...) {
  }
  return "LINKAGE IMAGE ERROR";
}

std::string Decode_Linkage(std::string_view Linkage) { return Decode_With(Coding().Names, Linkage); }

// A loaded report must be decoded with the names it brought along, since the same numbers may
// stand for other files in the current state.
std::string Decode_Linkage(const Report_Type& R, std::string_view Linkage) {
  return Decode_With(R.Loaded ? R.Loaded_Names : Coding().Names, Linkage);
}

int View_Code_Count() { return Coding().View_Count; }
int File_Code_Count() { return Coding().File_Count; }

std::string Coded_Name(int N) {
  const std::vector<std::string>& names = Coding().Names;
  return N >= 0 && N < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(N)] : "";
}

// Numbering starts again from the beginning, so linkages coded before the reset may decode to
// other names or not at all. Loaded reports keep their own names.
void Reset_Coding() { Coding() = Coding_State(); }

Table Add_Cell(Table T, std::string_view Text, const Report_Sources::Source_Element* E,
               const Report_Sources::Element_List& Elements) {
  std::string linkage;
  if (Current_Settings().Add_Hypertable_Linkage) {
    bool first = true;
    for (const Report_Sources::Source_Element* each : Elements) {
      if (!first) linkage += "#";
      first = false;
      // A null element leaves an empty part between the separators instead of being skipped.
      if (each != nullptr) linkage += Linkage_Image(*each);
    }
    if (E != nullptr && !E->Is_Nil()) {
      // The linkage of E comes last, after those of the list, although E is the earlier parameter.
      if (!Elements.empty()) linkage += "#";
      linkage += Linkage_Image(*E);
    }
  }
  Internal::Add_Text_Cell(T, Text, linkage);
  return T;
}

Table Add_Cell_With_Linkage(Table T, std::string_view Text, std::string_view Linkage) {
  Internal::Add_Text_Cell(T, Text, Code_Linkage(Linkage));
  return T;
}

Table Add_Unit_Cell(Table T, std::string_view Text, const Report_Sources::Source_Unit* Unit,
                    int Line, int Column, int Length) {
  // A null unit still adds the cell, with an empty linkage. Unlike Add_Cell, this form does not
  // ask the Add_Hypertable_Linkage setting.
  std::string linkage;
  if (Unit != nullptr) {
    linkage = Make_Linkage(Unit->Unique_Name, Unit->Modification_Time, Line, Column, Length);
  }
  Internal::Add_Text_Cell(T, Text, linkage);
  return T;
}

}  // namespace Report
