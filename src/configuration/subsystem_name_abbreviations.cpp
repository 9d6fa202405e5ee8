/*
 * Collects subsystem names in one module-wide state and derives a short form for each, held in a
 * map that Abbreviation_Of reads. Compute adds the names of a configuration's subsystems and then
 * runs the chosen style over all names held, including those added earlier, so Initialize has to
 * come first when a fresh set is wanted. The differentiating styles rely on the name list holding
 * no two names that are equal without regard to case. Load_Pairs and Save_Pairs work on a caller's
 * Pair_Set and do not touch that state.
 */
#include "configuration/subsystem_name_abbreviations.h"

#include <algorithm>

#include "environment/configuration_utilities.h"
#include "environment/path_names.h"
#include "logging/logging.h"
#include "support/string_utilities.h"
#include "support/text_files.h"

namespace Subsystem_Name_Abbreviations {

namespace {

using Directory_Utilities::Object;
using Logging::Message_Kind;

struct Abbreviation_State {
  String_List Names;
  int Longest_Name = 0;
  int Longest_Segment = 0;
  String_Map Abbreviations;
  String_List Seen;  // the abbreviations of one pass of a differentiating style
};

Abbreviation_State& State() {
  static Abbreviation_State S;
  return S;
}

std::string Abbreviation(std::string_view Name, int K, bool Segments) {
  return Segments ? Each_Segment(Name, K) : First_N(Name, K);
}

// One abbreviation per name, K = N.
void Abbreviate_All(int N, bool Segments) {
  Abbreviation_State& S = State();
  S.Abbreviations.Clear();
  for (const std::string& Name : S.Names.Items()) S.Abbreviations.Define(Name, Abbreviation(Name, N, Segments), false);
}

// Passes K = N .. Upper; a pass ends at the first abbreviation met twice.
// The first pass without such a collision stays.
void Differentiate(int N, int Upper, bool Segments) {
  Abbreviation_State& S = State();
  // Both callers pass an Upper at which every abbreviation is the whole name, and the names are
  // distinct, so the pass K = Upper cannot collide. For Report_Writer and Report_Reader with N =
  // 1, plain prefixes first differ at K = 8 (Report_W, Report_R), while per-segment ones differ at
  // once (R_W, R_R).
  for (int K = N; K <= Upper; ++K) {
    // Both are emptied for each pass: abbreviations of a smaller K left in Seen would be taken for
    // collisions.
    S.Abbreviations.Clear();
    S.Seen.Clear();
    bool Collision = false;
    for (const std::string& Name : S.Names.Items()) {
      const std::string A = Abbreviation(Name, K, Segments);
      try {
        S.Seen.Add(A, true);
      } catch (const String_List::Multiply_Defined&) {
        Collision = true;
        break;
      }
      S.Abbreviations.Define(Name, A, false);
    }
    if (!Collision) return;
  }
}

void Compute_Style(Abbreviation_Style Style, int N) {
  Abbreviation_State& S = State();
  switch (Style) {
    case Abbreviation_Style::FIRST_N_CHARACTERS:
      Abbreviate_All(N, false);
      break;
    case Abbreviation_Style::FIRST_N_OF_EACH_SEGMENT:
      Abbreviate_All(N, true);
      break;
    case Abbreviation_Style::FIRST_N_THAT_DIFFERENTIATE:
      Differentiate(N, S.Longest_Name, false);
      break;
    case Abbreviation_Style::FIRST_N_OF_EACH_SEGMENT_THAT_DIFFERENTIATE:
      // Add_Name keeps only Longest_Name current, so the longest segment is measured here before
      // it serves as the upper bound.
      S.Longest_Segment = 0;
      for (const std::string& Name : S.Names.Items()) {
        S.Longest_Segment = std::max(S.Longest_Segment, Longest_Segment_Of(Name));
      }
      Differentiate(N, S.Longest_Segment, true);
      break;
  }
}

}  // namespace

void Compute(const Object& Configuration, Abbreviation_Style Style, int Minimum_Length) {
  using Open_Failure = Directory_Utilities::Configuration_Utilities::Configuration_Open_Failure;
  try {
    const Directory_Utilities::Object_List Subsystems =
        Directory_Utilities::Configuration_Utilities::Subsystems(Configuration);
    for (const Object& Subsystem : Directory_Utilities::To_Vector(Subsystems)) {
      try {
        Add_Name(Directory_Utilities::Path_Names::Simple_Name(Subsystem));
      } catch (const Multiply_Defined&) {
        // A subsystem with several views in the configuration counts once.
      }
    }
    Compute_Style(Style, Minimum_Length);
  } catch (const Open_Failure&) {
    return;
  } catch (...) {
    Logging::Report_Exception(Exception_Utilities::Current_Exception_Image(), "",
                              "Computation of subsystem abbreviations.");
  }
}

void Add_Name(std::string_view Name) {
  Abbreviation_State& S = State();
  try {
    S.Names.Add(Name, true);
  } catch (const String_List::Multiply_Defined&) {
    // Turned into the module's own exception, which is the one Compute catches for a repeated
    // name.
    throw Multiply_Defined(std::string(Name));
  }
  S.Longest_Name = std::max(S.Longest_Name, static_cast<int>(Name.size()));
}

std::string Abbreviation_Of(std::string_view Name) { return State().Abbreviations.Find(Name); }

std::string Abbreviation_Of(const Object& Subsystem) {
  return Abbreviation_Of(Directory_Utilities::Path_Names::Simple_Name(Subsystem));
}

std::string First_N(std::string_view Name, int K) {
  // A negative K cast to std::size_t would become a huge count and return the whole name.
  if (K <= 0) return "";
  return std::string(Name.substr(0, static_cast<std::size_t>(K)));
}

// Shortens the part before the first '_' and recurses on the rest: Report_Writer_Support with K =
// 3 gives Rep_Wri_Sup. An empty segment stays empty, so A__B keeps both separators.
std::string Each_Segment(std::string_view Name, int K) {
  const std::size_t Underscore = Name.find('_');
  if (Underscore == std::string_view::npos) return First_N(Name, K);
  return First_N(Name.substr(0, Underscore), K) + "_" + Each_Segment(Name.substr(Underscore + 1), K);
}

int Longest_Segment_Of(std::string_view Name) {
  int Longest = 0;
  std::size_t Start = 0;
  for (;;) {
    const std::size_t Underscore = Name.find('_', Start);
    const std::size_t End = Underscore == std::string_view::npos ? Name.size() : Underscore;
    Longest = std::max(Longest, static_cast<int>(End - Start));
    if (Underscore == std::string_view::npos) return Longest;
    Start = Underscore + 1;
  }
}

void Load_Pairs(std::string_view File_Name, Pair_Set& Pairs, bool Trap_Duplicates) {
  Pairs.Map.Clear();
  Pairs.File_Name = std::string(File_Name);
  Text_Files::File_Type Input;
  Text_Files::Open(Input, File_Name);
  while (!Text_Files::End_Of_File(Input)) {
    const std::string Line = String_Utilities::Trim(Text_Files::Get_Line(Input), ' ');
    // Only a line that begins with -- is a comment; after a pair the dashes stay part of the
    // value.
    if (Line.empty() || Line.starts_with("--")) continue;
    // The first => splits the line, so A => B => C gives key A and value B => C.
    const std::size_t Arrow = Line.find("=>");
    if (Arrow == std::string::npos) {
      Logging::Put_Message("Line " + Line + " has no separator", Message_Kind::ERROR_MSG);
      continue;
    }
    const std::string Key = String_Utilities::Trim(std::string_view(Line).substr(0, Arrow), ' ');
    const std::string Value = String_Utilities::Trim(std::string_view(Line).substr(Arrow + 2), ' ');
    try {
      // Without Trap_Duplicates a later line replaces the earlier value; with it the first value
      // stays.
      Pairs.Map.Define(Key, Value, Trap_Duplicates);
    } catch (const String_Map::Multiply_Defined&) {
      Logging::Put_Message("String " + Key + " is already defined", Message_Kind::ERROR_MSG);
    }
  }
  Text_Files::Close(Input);
}

void Save_Pairs(Pair_Set& Pairs, std::string_view File_Name) {
  const std::string Target = File_Name == Same_File ? Pairs.File_Name : std::string(File_Name);
  Text_Files::File_Type Output;
  Text_Files::Create(Output, Target);
  // Comments and blank lines were dropped on loading, so writing back over the loaded file leaves
  // only the pairs, in the map's iteration order.
  for (auto Entry : Pairs.Map) Text_Files::Put_Line(Output, Entry.Key + " => " + Entry.Value);
  Text_Files::Close(Output);
}

void Initialize() {
  Abbreviation_State& S = State();
  S.Names.Clear();
  S.Longest_Name = 0;
  S.Longest_Segment = 0;
  S.Abbreviations.Clear();
  S.Seen.Clear();
}

void Finalize() { Initialize(); }

}  // namespace Subsystem_Name_Abbreviations
