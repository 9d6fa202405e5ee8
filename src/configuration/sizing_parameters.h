// The target description: 52 type sizing parameters with built-in values,
// read from the configuration policy's type sizing file, the map from type
// names to sizes read from its type-name map file, and the size rules that
// the static semantics apply to integer, floating-point and enumeration
// types.
//
// The type sizing file is an option list (configuration/option_lists.h) over
// the parameter names, one or more entries a line, "--" comments allowed:
//
//   THE_WORD_SIZE => 32, THE_LONG_WORD_SIZE => 64
//   ALWAYS_PACK_BOOLEANS_OPTION => True     -- packed Booleans
//   THE_FLOAT_UPPER_BOUND => 3.40282E+38
//
// The type-name map file holds one "TYPE.NAME => size" a line.
#pragma once

#include <string>
#include <string_view>

#include "support/exception_utilities.h"
#include "support/hash_maps.h"

namespace Sizing_Parameters {

enum class Parameter_Name {
  NIL,
#define SIZING_PARAMETER(Name, Type, Built_In) Name,
#include "configuration/sizing_parameters.def"
#undef SIZING_PARAMETER
};

inline constexpr int Parameter_Count = 52;

// The value types of the parameters: natural is 0 .. 2**31 - 1, integer any
// 32-bit value, long float a 64-bit floating-point number.
namespace Parameter_Types {
using NATURAL = int;
using INTEGER = int;
using BOOLEAN = bool;
using LONG_FLOAT = double;
}  // namespace Parameter_Types

// The parameters' present values, read directly by the size computations.
#define SIZING_PARAMETER(Name, Type, Built_In) extern Parameter_Types::Type Name;
#include "configuration/sizing_parameters.def"
#undef SIZING_PARAMETER

// "THE_BYTE_SIZE"; "NIL" for NIL.
std::string_view Image(Parameter_Name Parameter);

// The size of a type name, upper-cased, as the type-name map file gives it.
using Size_Map = Hash_Maps::Map<"SIZING_PARAMETERS.SIZE_MAP", 512, int>;
using Name_Not_Found = Exception_Utilities::Named<"SIZING_PARAMETERS.NAME_NOT_FOUND">;

// Start-up: every parameter to its built-in value, the type-name map empty.
void Set_Built_In_Values();

// Loads the type sizing file and the type-name map file and answers whether
// both were read without a problem; every problem is written to the log and
// the parameters not read keep their values.
bool Initialize(std::string_view Sizing_File, std::string_view Type_Map_File);

// Replaces the type-name map by the mappings of File; False when a line's
// size could not be read or the file could not be read.
bool Load_Type_Map(std::string_view File);

// The size mapped to the upper-cased Type_Name; raises NAME_NOT_FOUND.
int Size_Map_Lookup(std::string_view Type_Name);

// ---- Size rules, on the present parameter values --------------------------

// The smallest b in 1 .. 30 with N <= 2**b; 31 when N is above 2**30.
int Bits_Needed(int N);
// The first multiple Unit * k, k in 1 .. 32, not below Bits; THE_LONG_WORD_SIZE
// when none is or a product overflows.
int Round_Up_To_Unit(int Bits, int Unit);
// The size of an integer type with the range Low .. High (modular when
// Unsigned).
int Integer_Type_Size(int Low, int High, bool Unsigned);
// The size of a floating-point type with the range Low .. High and Digits.
int Float_Type_Size(double Low, double High, int Digits);
// The size of an enumeration type with the positions First .. Last.
int Enumeration_Type_Size(int First_Position, int Last_Position);
int Larger_Of(int A, int B);

}  // namespace Sizing_Parameters
