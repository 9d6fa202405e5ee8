/*
 * Holds the target's sizing parameters as global variables and computes type sizes from their
 * present values. One .def list is expanded several times, giving the variables, their reset and a
 * table of pointers to them, so names, order and types stay in step. Initialize parses the sizing
 * file over that table, stores each resolved entry through its pointer, and then loads the
 * separate type-name map. The size rules read the globals at each call, so sizes computed before
 * Initialize rest on the values held until then.
 */
#include "configuration/sizing_parameters.h"

#include <array>
#include <cstdint>
#include <limits>

#include "configuration/option_lists.h"
#include "logging/logging.h"
#include "support/ada_attributes.h"
#include "support/string_utilities.h"
#include "support/text_files.h"

namespace Sizing_Parameters {

#define SIZING_PARAMETER(Name, Type, Built_In) Parameter_Types::Type Name = Built_In;
#include "configuration/sizing_parameters.def"
#undef SIZING_PARAMETER

namespace {

using Logging::Message_Kind;

// The enumerator names must equal the Type column of the .def list, because the table macro pastes
// them after Value_Type::.
enum class Value_Type { NATURAL, INTEGER, BOOLEAN, LONG_FLOAT };

// Info_Of sets exactly one of the three pointers, chosen by overload from the variable's C++ type.
// Type is still needed, as NATURAL and INTEGER are both int and differ only in the range Store
// accepts.
struct Parameter_Info {
  std::string_view Name;
  Value_Type Type;
  int* Integer = nullptr;
  bool* Boolean = nullptr;
  double* Long_Float = nullptr;
};

Parameter_Info Info_Of(std::string_view Name, Value_Type Type, int& Value) {
  return {Name, Type, &Value, nullptr, nullptr};
}
Parameter_Info Info_Of(std::string_view Name, Value_Type Type, bool& Value) {
  return {Name, Type, nullptr, &Value, nullptr};
}
Parameter_Info Info_Of(std::string_view Name, Value_Type Type, double& Value) {
  return {Name, Type, nullptr, nullptr, &Value};
}

// Index I + 1 is the parameter of Parameter_Name position I + 1.
const std::array<Parameter_Info, Parameter_Count>& Parameters() {
  // Parameter_Count must match the .def list: one entry too many does not compile, while one too
  // few leaves a last row with an empty name and null pointers.
  static const std::array<Parameter_Info, Parameter_Count> Table = {{
#define SIZING_PARAMETER(Name, Type, Built_In) Info_Of(#Name, Value_Type::Type, Name),
#include "configuration/sizing_parameters.def"
#undef SIZING_PARAMETER
  }};
  return Table;
}

// The option table of the sizing file: every parameter name, values
// unchecked, no default, abbreviations allowed.
const Option_Lists::Option_Table& Options() {
  // Built once, in the order of Parameters(), so an option number from Parse, less one, is the
  // index of its parameter.
  static const Option_Lists::Option_Table Table = [] {
    Option_Lists::Option_Table T;
    for (const Parameter_Info& P : Parameters()) {
      T.push_back({std::string(P.Name), Option_Lists::Option_Kind::UNSPECIFIED, std::nullopt, true});
    }
    return T;
  }();
  return Table;
}

Size_Map& Type_Sizes() {
  static Size_Map Map;
  return Map;
}

// Stores Text as the value of P; False (and P unchanged) when Text does not
// read as a value of P's type.
bool Store(const Parameter_Info& P, std::string_view Text) {
  // Each conversion finishes before its assignment, so an exception from it leaves the parameter
  // as it was and falls through to the final return false.
  try {
    switch (P.Type) {
      case Value_Type::BOOLEAN: {
        const std::string Word = String_Utilities::Trim(Text, ' ');
        if (String_Utilities::Equal(Word, "TRUE", true)) {
          *P.Boolean = true;
        } else if (String_Utilities::Equal(Word, "FALSE", true)) {
          *P.Boolean = false;
        } else {
          return false;
        }
        return true;
      }
      case Value_Type::NATURAL:
      case Value_Type::INTEGER: {
        const int Value = Ada_Attributes::Integer_Value(Text);
        // Both integer types share the conversion; -1 is stored for an INTEGER but refused for a
        // NATURAL.
        if (P.Type == Value_Type::NATURAL && Value < 0) return false;
        *P.Integer = Value;
        return true;
      }
      case Value_Type::LONG_FLOAT:
        *P.Long_Float = Option_Lists::Float_Value(Text);
        return true;
    }
  } catch (const Exception_Utilities::Ada_Exception&) {
  }
  return false;
}

std::string Upper(std::string_view Text) {
  std::string Result(Text);
  String_Utilities::Upper_Case_In_Place(Result);
  return Result;
}

}  // namespace

std::string_view Image(Parameter_Name Parameter) {
  const int Position = static_cast<int>(Parameter);
  // NIL has position 0 and would index before the table, so the range test must come first.
  if (Position < 1 || Position > Parameter_Count) return "NIL";
  return Parameters()[static_cast<std::size_t>(Position - 1)].Name;
}

void Set_Built_In_Values() {
#define SIZING_PARAMETER(Name, Type, Built_In) Name = Built_In;
#include "configuration/sizing_parameters.def"
#undef SIZING_PARAMETER
  Type_Sizes().Clear();
}

bool Initialize(std::string_view Sizing_File, std::string_view Type_Map_File) {
  // One slot more than there are parameters, so that option numbers from 1 index it directly; slot
  // 0 stays unused.
  std::array<bool, Parameter_Count + 1> Seen{};
  bool Entry_Failed = false;
  try {
    std::string Text;
    bool Exists = true;
    // The inner try makes a missing sizing file a mere warning: the type-name map is still loaded
    // and the result can still be true.
    try {
      Text = Text_Files::Read_File(Sizing_File, true, true, ',');
    } catch (const Language_Exceptions::Name_Error&) {
      Logging::Put_Message(std::string(Sizing_File) + " does not exist. Using defaults.",
                           Message_Kind::WARNING_MSG);
      Exists = false;
    }
    if (Exists) {
      Option_Lists::Option_List List = Option_Lists::Parse(Options(), Text);
      for (List.Reset(); !List.Done(); List.Next()) {
        const int Option = List.Current_Option();
        // An unresolved name has no table row, and Option - 1 would be out of range below.
        if (Option == 0) continue;
        // Marked before the value is tested, so a bad value gives the error message alone, without
        // the "Did not see" warning as well.
        Seen[static_cast<std::size_t>(Option)] = true;
        const Parameter_Info& P = Parameters()[static_cast<std::size_t>(Option - 1)];
        const std::string Value = List.Value_Text(0, "");
        if (!Store(P, Value)) {
          Logging::Put_Message("Initializing Sizing_Parameters - Had problem interpreting entry: " +
                                   std::string(P.Name) + " => " + Value,
                               Message_Kind::ERROR_MSG);
          Entry_Failed = true;
        }
      }
      for (int Option = 1; Option <= Parameter_Count; ++Option) {
        if (Seen[static_cast<std::size_t>(Option)]) continue;
        Logging::Put_Message("Did not see sizing parameter " +
                                 std::string(Parameters()[static_cast<std::size_t>(Option - 1)].Name) +
                                 ". Using default",
                             Message_Kind::WARNING_MSG);
      }
    }
  } catch (const Language_Exceptions::Constraint_Error&) {
    // Parse reads the whole text before the loop stores anything, so an unclosed bracket leaves
    // the parameters untouched. This return also comes before the type-name map is loaded.
    Logging::Put_Message("Initializing Sizing_Parameters - Had Problem parsing " + std::string(Sizing_File),
                         Message_Kind::ERROR_MSG);
    return false;
  } catch (...) {
    Logging::Put_Message("EXCEPTION: " + Exception_Utilities::Current_Exception_Image() + " raised.",
                         Message_Kind::EXCEPTION_MSG);
    return false;
  }
  const bool Map_Loaded = Load_Type_Map(Type_Map_File);
  // Must follow the sizing file, which may set all three parameters. With the option on, a
  // THE_BOOLEAN_SIZE given in the file is overwritten.
  if (ALWAYS_PACK_BOOLEANS_OPTION) THE_BOOLEAN_SIZE = THE_MINIMUM_PACKED_BOOLEAN_SIZE;
  return !Entry_Failed && Map_Loaded;
}

bool Load_Type_Map(std::string_view File) {
  bool Success = true;
  Size_Map& Map = Type_Sizes();
  // Cleared before the file is opened, so a missing file leaves an empty map, not the former one;
  // that case is a warning and still returns true.
  Map.Clear();
  try {
    Text_Files::File_Type Input;
    Text_Files::Open(Input, File);
    while (!Text_Files::End_Of_File(Input)) {
      const std::string Line = String_Utilities::Trim(Text_Files::Get_Line(Input), ' ');
      if (Line.empty() || Line.starts_with("--")) continue;
      const std::size_t Arrow = Line.find("=>");
      if (Arrow == std::string::npos) continue;
      const std::string Name = Upper(String_Utilities::Trim(std::string_view(Line).substr(0, Arrow), ' ').Chars());
      const std::string Size = String_Utilities::Trim(std::string_view(Line).substr(Arrow + 2), ' ');
      // Caught line by line, so one unreadable size makes the result False but the remaining
      // mappings are still read.
      try {
        Map.Define(Name, Ada_Attributes::Integer_Value(Size), false);
      } catch (const Exception_Utilities::Ada_Exception&) {
        Logging::Put_Message("Error while parsing " + Line + " from " + std::string(File),
                             Message_Kind::ERROR_MSG);
        Success = false;
      }
    }
    Text_Files::Close(Input);
  } catch (const Language_Exceptions::Name_Error&) {
    Logging::Put_Message(std::string(File) + " does not exist. No type mapping registered.",
                         Message_Kind::WARNING_MSG);
  } catch (...) {
    Logging::Put_Message("While opening " + std::string(File) + " the exception " +
                             Exception_Utilities::Current_Exception_Image() + " was raised.",
                         Message_Kind::ERROR_MSG);
    Success = false;
  }
  return Success;
}

int Size_Map_Lookup(std::string_view Type_Name) {
  try {
    // Keys were upper-cased on loading, so "Pkg.Kind" finds an entry written as PKG.KIND. The
    // exception raised below carries the name as the caller wrote it.
    return Type_Sizes().Find(Upper(Type_Name));
  } catch (const Size_Map::Undefined&) {
    throw Name_Not_Found(std::string(Type_Name));
  }
}

// ---- Size rules ------------------------------------------------------------

int Bits_Needed(int N) {
  // N is a count of values, not the highest value: 256 values need 8 bits, 257 need 9. Counts of 2
  // or fewer, zero included, give 1.
  for (int B = 1; B <= 30; ++B) {
    if (static_cast<std::int64_t>(N) <= (std::int64_t{1} << B)) return B;
  }
  return 31;
}

int Round_Up_To_Unit(int Bits, int Unit) {
  for (std::int64_t K = 1; K <= 32; ++K) {
    // Computed in 64 bits so that an overflow can be seen. For 9 bits and a unit of 8, the
    // products 8 and 16 are tried and 16 is returned; a unit of 0 never reaches a positive Bits
    // and ends at THE_LONG_WORD_SIZE.
    const std::int64_t Multiple = Unit * K;
    if (Multiple > std::numeric_limits<int>::max() || Multiple < std::numeric_limits<int>::min()) {
      return THE_LONG_WORD_SIZE;
    }
    if (Multiple >= Bits) return static_cast<int>(Multiple);
  }
  return THE_LONG_WORD_SIZE;
}

int Larger_Of(int A, int B) { return A > B ? A : B; }

namespace {

int Long_Integer_Size() { return THE_LONG_INTEGER_SIZE != 0 ? THE_LONG_INTEGER_SIZE : THE_INTEGER_SIZE; }

// High - Low + 1 when it is a natural number; nothing when it overflows or
// is negative (the range check of the computation fails).
bool Value_Count(int Low, int High, int& Count) {
  // -128 .. 127 gives 256 and the empty range 1 .. 0 gives 0, both accepted. The full 32-bit range
  // gives 2**32, which does not fit, and Count is left unset.
  const std::int64_t N = static_cast<std::int64_t>(High) - Low + 1;
  if (N < 0 || N > std::numeric_limits<int>::max()) return false;
  Count = static_cast<int>(N);
  return true;
}

}  // namespace

// A predefined type whose size parameter is 0 stands for a type that the
// target does not have (the built-in SHORT_SHORT_INTEGER and SHORT_FLOAT), so
// it is never the answer: a range within its zero bounds takes the next type.
int Integer_Type_Size(int Low, int High, bool Unsigned) {
  if (ALWAYS_PACK_INTEGER_TYPES_OPTION) {
    int Count = 0;
    if (!Value_Count(Low, High, Count)) return Long_Integer_Size();
    // With a minimum of 8, the range 0 .. 9 has 10 values, needs 4 bits and takes 8. Unsigned
    // plays no part in packed mode.
    return Round_Up_To_Unit(Bits_Needed(Count), THE_MINIMUM_PACKED_INTEGER_SIZE);
  }
  struct Candidate {
    int Lower_Bound, Upper_Bound, Size;
  };
  // Ordered from the shortest type to the longest, since the first fit is returned. Filled at each
  // call, so it follows changes to the parameters.
  const Candidate Candidates[] = {
      {THE_SHORT_SHORT_INTEGER_LOWER_BOUND, THE_SHORT_SHORT_INTEGER_UPPER_BOUND, THE_SHORT_SHORT_INTEGER_SIZE},
      {THE_SHORT_INTEGER_LOWER_BOUND, THE_SHORT_INTEGER_UPPER_BOUND, THE_SHORT_INTEGER_SIZE},
      {THE_INTEGER_LOWER_BOUND, THE_INTEGER_UPPER_BOUND, THE_INTEGER_SIZE},
  };
  for (const Candidate& C : Candidates) {
    if (C.Size == 0) continue;
    // A modular type can use the sign bit too, so High is halved before the comparison: with an
    // upper bound of 127, 255 / 2 is 127 and fits, while 256 / 2 is 128 and does not. Low is not
    // looked at then.
    const bool Fits = Unsigned ? High / 2 <= C.Upper_Bound : Low >= C.Lower_Bound && High <= C.Upper_Bound;
    if (Fits) return C.Size;
  }
  return Long_Integer_Size();
}

int Float_Type_Size(double Low, double High, int Digits) {
  if (THE_SHORT_FLOAT_SIZE != 0 && Low >= THE_SHORT_FLOAT_LOWER_BOUND && High <= THE_SHORT_FLOAT_UPPER_BOUND &&
      Digits <= THE_SHORT_FLOAT_DIGITS) {
    return THE_SHORT_FLOAT_SIZE;
  }
  if (THE_FLOAT_SIZE != 0 && Low >= THE_FLOAT_LOWER_BOUND && High <= THE_FLOAT_UPPER_BOUND &&
      Digits <= THE_FLOAT_DIGITS) {
    return THE_FLOAT_SIZE;
  }
  // No range or digits test here: whatever the shorter types cannot hold gets the long size, or
  // THE_FLOAT_SIZE when the long size is 0.
  return THE_LONG_FLOAT_SIZE != 0 ? THE_LONG_FLOAT_SIZE : THE_FLOAT_SIZE;
}

int Enumeration_Type_Size(int First_Position, int Last_Position) {
  const std::int64_t N = static_cast<std::int64_t>(Last_Position) - First_Position + 1;
  // Tested before the cast to int below, which could not hold such a count.
  if (N > std::numeric_limits<int>::max()) return Long_Integer_Size();
  if (ALWAYS_PACK_ENUMERATION_TYPES_OPTION) {
    if (N < 0) return Long_Integer_Size();
    // The minimum is a floor, not a unit to round to as for integers: with a minimum of 4, 5
    // literals need 3 bits and take 4, but 17 literals take 5.
    return Larger_Of(Bits_Needed(static_cast<int>(N)), THE_MINIMUM_PACKED_ENUMERATION_SIZE);
  }
  // The limits are compared with the number of literals, so positions 0 .. 255 count as 256.
  if (N <= THE_SHORT_ENUMERATION_LENGTH) return THE_SHORT_ENUMERATION_SIZE;
  if (N <= THE_ENUMERATION_LENGTH) return THE_ENUMERATION_SIZE;
  return THE_LONG_ENUMERATION_SIZE;
}

}  // namespace Sizing_Parameters
