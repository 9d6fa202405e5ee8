/*
 * Checks the sizing parameters, from reading their files to the type sizes worked out from them.
 * SP::Initialize takes a sizing file and a map of type names, logs what it finds wrong and answers
 * whether it succeeded; the parameters themselves are globals that the size rules read. The first
 * group of tests compares log and answer, the second the values stored, the third the rules under
 * built-in or changed parameters. Because the values are shared, each test that changes them
 * starts from the built-in ones and restores them at its end.
 */
#include "configuration/sizing_parameters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixtures/captured_log.h"
#include "fixtures/environment_builder.h"
#include "fixtures/policy_builder.h"

namespace {

namespace SP = Sizing_Parameters;
using Fixtures::Policy_Builder;

// "{sizing}" and "{map}" in an expected line stand for the two file names.
std::string Expand(std::string Line, const std::string& Sizing, const std::string& Map) {
  // Replaces the first occurrence of each key only, which is enough as no expected line names a
  // file twice.
  for (auto [Key, Value] : {std::pair<std::string, std::string>{"{sizing}", Sizing}, {"{map}", Map}}) {
    const std::size_t At = Line.find(Key);
    if (At != std::string::npos) Line.replace(At, Key.size(), Value);
  }
  return Line;
}

struct Load_Case {
  const char* Title;
  std::optional<std::string> Sizing_Text;  // nothing: the file does not exist
  std::optional<std::string> Map_Text;
  // False only when something present could not be read. A missing file or an unmentioned
  // parameter is logged and defaults are used.
  bool Success;
  std::vector<std::string> Log;
};

void PrintTo(const Load_Case& C, std::ostream* Out) { *Out << C.Title; }

// The last line has no arrow and is passed over without a message, as the case "every parameter
// named" with its empty log requires.
const std::string Map_Text = "-- sizes of predefined types\nSTANDARD.INTEGER => 32\n\nnot a mapping\n";

// The sizing texts leave out a parameter and then add it again with the value under test. A
// refused entry is logged as name, arrow and value, so one without a value ends in "=> " with a
// trailing space. Unknown and ambiguous names are dropped silently. The map is still read when the
// sizing file is missing, so both can add a line; it has no comments at line ends, which is why
// "32 -- bits" is refused.
std::vector<Load_Case> Load_Cases() {
  return {
      {"every parameter named", Policy_Builder::Sizing_File_Text(), Map_Text, true, {}},
      {"one parameter missing",
       Policy_Builder::Sizing_File_Text({"THE_WORD_SIZE"}),
       Map_Text,
       true,
       {"!!! Did not see sizing parameter THE_WORD_SIZE. Using default"}},
      {"natural below zero",
       Policy_Builder::Sizing_File_Text({"THE_BYTE_SIZE"}, "THE_BYTE_SIZE => -8\n"),
       Map_Text,
       false,
       {"*** Initializing Sizing_Parameters - Had problem interpreting entry: THE_BYTE_SIZE => -8"}},
      {"Boolean that is not one",
       Policy_Builder::Sizing_File_Text({"ACCEPT_STANDARD_NAMED_NUMERIC_SIZES"},
                                        "ACCEPT_STANDARD_NAMED_NUMERIC_SIZES => yes\n"),
       Map_Text,
       false,
       {"*** Initializing Sizing_Parameters - Had problem interpreting entry: ACCEPT_STANDARD_NAMED_NUMERIC_SIZES "
        "=> yes"}},
      {"parameter without value",
       Policy_Builder::Sizing_File_Text({"THE_WORD_SIZE"}, "THE_WORD_SIZE\n"),
       Map_Text,
       false,
       {"*** Initializing Sizing_Parameters - Had problem interpreting entry: THE_WORD_SIZE => "}},
      {"unknown and ambiguous names are skipped",
       Policy_Builder::Sizing_File_Text({}, "THE_S => 8, NO_SUCH_PARAMETER => 1\n"),
       Map_Text,
       true,
       {}},
      {"missing sizing file",
       std::nullopt,
       Map_Text,
       true,
       {"!!! {sizing} does not exist. Using defaults."}},
      {"missing sizing file and bad map",
       std::nullopt,
       "STANDARD.INTEGER => 32 -- bits\n",
       false,
       {"!!! {sizing} does not exist. Using defaults.",
        "*** Error while parsing STANDARD.INTEGER => 32 -- bits from {map}"}},
      {"missing type-name map",
       Policy_Builder::Sizing_File_Text(),
       std::nullopt,
       true,
       {"!!! {map} does not exist. No type mapping registered."}},
      {"unclosed bracket",
       Policy_Builder::Sizing_File_Text({"THE_WORD_SIZE"}, "THE_WORD_SIZE => (32\n"),
       Map_Text,
       false,
       {"*** Initializing Sizing_Parameters - Had Problem parsing {sizing}"}},
  };
}

class SizingLoadTest : public ::testing::TestWithParam<Load_Case> {
 protected:
  void SetUp() override { SP::Set_Built_In_Values(); }
  void TearDown() override { SP::Set_Built_In_Values(); }
};

TEST_P(SizingLoadTest, LogsEachProblemAndAnswersSuccess) {
  const Load_Case& C = GetParam();
  Fixtures::Environment_Builder Env;
  // File writes the text and returns its path, while Path only names the place, so a case without
  // a text meets a file that does not exist.
  const std::string Sizing = C.Sizing_Text ? Env.File("policy/type_sizing_file", *C.Sizing_Text)
                                           : Env.Path("policy/type_sizing_file");
  const std::string Map =
      C.Map_Text ? Env.File("policy/type_sizing_name_map", *C.Map_Text) : Env.Path("policy/type_sizing_name_map");
  Fixtures::Captured_Log Log;
  EXPECT_EQ(SP::Initialize(Sizing, Map), C.Success);
  std::vector<std::string> Expected;
  for (const std::string& Line : C.Log) Expected.push_back(Expand(Line, Sizing, Map));
  // Compares the order as well: messages about the sizing file come before those about the map.
  EXPECT_EQ(Log.Lines(), Expected);
}

INSTANTIATE_TEST_SUITE_P(Files, SizingLoadTest, ::testing::ValuesIn(Load_Cases()),
                         [](const auto& Info) {
                           std::string Name = Info.param.Title;
                           for (char& C : Name) {
                             // Spaces are not allowed in GoogleTest names: "natural below zero"
                             // turns into "natural_below_zero".
                             if (!std::isalnum(static_cast<unsigned char>(C))) C = '_';
                           }
                           return Name;
                         });

class SizingValuesTest : public ::testing::Test {
 protected:
  void SetUp() override { SP::Set_Built_In_Values(); }
  void TearDown() override { SP::Set_Built_In_Values(); }

  // Loads a sizing file of every parameter with the given replacements.
  bool Load(const std::vector<std::string>& Omitted, std::string_view Extra, std::string_view Map = Map_Text) {
    // The capture lives only during this call, so its lines are kept in Lines_ for the test to
    // look at. Parameters set in Extra are also listed in Omitted, because of two mentions of a
    // name the first would win.
    Fixtures::Captured_Log Log;
    const bool Success = SP::Initialize(Env_.File("p/type_sizing_file", Policy_Builder::Sizing_File_Text(Omitted, Extra)),
                                        Env_.File("p/type_sizing_name_map", Map));
    Lines_ = Log.Lines();
    return Success;
  }

  Fixtures::Environment_Builder Env_;
  std::vector<std::string> Lines_;
};

// Values follow the notation of the language: 16#40# is 4 * 16 = 64, underscores may group digits,
// "--" begins a comment and case does not matter in Booleans.
TEST_F(SizingValuesTest, ValuesReadInTheLanguageNotation) {
  EXPECT_TRUE(Load({"THE_WORD_SIZE", "THE_LONG_WORD_SIZE", "THE_FLOAT_UPPER_BOUND", "ACCEPT_STANDARD_NAMED_NUMERIC_SIZES",
                    "DONT_STRADDLE_WORD_BOUNDARIES_OPTION", "THE_INTEGER_LOWER_BOUND"},
                   "THE_WORD_SIZE => 32, THE_LONG_WORD_SIZE => 16#40#\n"
                   "THE_FLOAT_UPPER_BOUND => 3.40282E+38 -- single precision\n"
                   "ACCEPT_STANDARD_NAMED_NUMERIC_SIZES => false\n"
                   "DONT_STRADDLE_WORD_BOUNDARIES_OPTION =>  FALSE  \n"
                   "THE_INTEGER_LOWER_BOUND => -2_147_483_648\n"));
  EXPECT_TRUE(Lines_.empty());
  EXPECT_EQ(SP::THE_WORD_SIZE, 32);
  EXPECT_EQ(SP::THE_LONG_WORD_SIZE, 64);
  EXPECT_DOUBLE_EQ(SP::THE_FLOAT_UPPER_BOUND, 3.40282E+38);
  EXPECT_FALSE(SP::ACCEPT_STANDARD_NAMED_NUMERIC_SIZES);
  EXPECT_FALSE(SP::DONT_STRADDLE_WORD_BOUNDARIES_OPTION);
  // Written as a subtraction because 2147483648 does not fit in an int, so negating it would give
  // a wider type.
  EXPECT_EQ(SP::THE_INTEGER_LOWER_BOUND, -2147483647 - 1);
}

// -8 is below the range of a size and 3.5 is not an integer. Both parameters keep their built-in
// values instead of being set to 0 or rounded.
TEST_F(SizingValuesTest, RefusedValueKeepsTheParameter) {
  EXPECT_FALSE(Load({"THE_BYTE_SIZE", "THE_FLOAT_SIZE"}, "THE_BYTE_SIZE => -8\nTHE_FLOAT_SIZE => 3.5\n"));
  EXPECT_EQ(SP::THE_BYTE_SIZE, 8);
  EXPECT_EQ(SP::THE_FLOAT_SIZE, 32);
}

// The file asks for 8, but with packing switched on the minimum packed size replaces it, so the
// result is 1.
TEST_F(SizingValuesTest, PackedBooleansTakeTheMinimumPackedSize) {
  EXPECT_TRUE(Load({"ALWAYS_PACK_BOOLEANS_OPTION", "THE_MINIMUM_PACKED_BOOLEAN_SIZE", "THE_BOOLEAN_SIZE"},
                   "ALWAYS_PACK_BOOLEANS_OPTION => True\nTHE_MINIMUM_PACKED_BOOLEAN_SIZE => 1\nTHE_BOOLEAN_SIZE => 8\n"));
  EXPECT_EQ(SP::THE_BOOLEAN_SIZE, 1);
}

// Here the last line for a name wins, 64 over 32, the reverse of the sizing file, where the first
// mention counts. A name without a mapping throws rather than giving a size of 0.
TEST_F(SizingValuesTest, TypeNameMapIsLookedUpWithoutRegardToCase) {
  EXPECT_TRUE(Load({}, "", "STANDARD.INTEGER => 32\n  my_pkg.Word => 16\nSTANDARD.INTEGER => 64\n"));
  EXPECT_EQ(SP::Size_Map_Lookup("standard.integer"), 64);
  EXPECT_EQ(SP::Size_Map_Lookup("My_Pkg.Word"), 16);
  EXPECT_THROW(SP::Size_Map_Lookup("Standard.Float"), SP::Name_Not_Found);
}

// An unclosed bracket ends the load before the map is opened, unlike a missing sizing file, after
// which the map is still read. The lookup also relies on SetUp having dropped mappings from
// earlier tests.
TEST_F(SizingValuesTest, ParseFailureLeavesTheTypeNameMapUnread) {
  EXPECT_FALSE(Load({"THE_WORD_SIZE"}, "THE_WORD_SIZE => (32\n", "STANDARD.INTEGER => 32\n"));
  EXPECT_THROW(SP::Size_Map_Lookup("STANDARD.INTEGER"), SP::Name_Not_Found);
}

// The images have to match the spelling used in the sizing files, since the option table is built
// from them.
TEST(SizingParameters, ImagesNameEveryParameter) {
  EXPECT_EQ(SP::Image(SP::Parameter_Name::NIL), "NIL");
  EXPECT_EQ(SP::Image(SP::Parameter_Name::THE_STORAGE_UNIT_SIZE), "THE_STORAGE_UNIT_SIZE");
  EXPECT_EQ(SP::Image(SP::Parameter_Name::DONT_STRADDLE_WORD_BOUNDARIES_OPTION), "DONT_STRADDLE_WORD_BOUNDARIES_OPTION");
}

// ---- Size rules ------------------------------------------------------------

struct Rule_Case {
  const char* Rule;
  // Their meaning depends on the rule: a count of values for "bits", a size and a unit for
  // "round", the bounds for "integer" and "enum". C is used by "integer" alone, where non-zero
  // means unsigned. They are long long so that a case can be written with -2147483648LL; Apply
  // narrows them to int.
  long long A, B, C;
  int Expected;
};

void PrintTo(const Rule_Case& R, std::ostream* Out) { *Out << R.Rule << " " << R.A << " " << R.B << " " << R.C; }

int Apply(const Rule_Case& R) {
  const std::string Rule = R.Rule;
  if (Rule == "bits") return SP::Bits_Needed(static_cast<int>(R.A));
  if (Rule == "round") return SP::Round_Up_To_Unit(static_cast<int>(R.A), static_cast<int>(R.B));
  if (Rule == "integer") return SP::Integer_Type_Size(static_cast<int>(R.A), static_cast<int>(R.B), R.C != 0);
  if (Rule == "enum") return SP::Enumeration_Type_Size(static_cast<int>(R.A), static_cast<int>(R.B));
  // A mistyped rule name has to fail the test by itself, as the -1 returned below is only a
  // filler.
  ADD_FAILURE() << "unknown rule " << Rule;
  return -1;
}

class SizeRuleTest : public ::testing::TestWithParam<Rule_Case> {
 protected:
  void SetUp() override { SP::Set_Built_In_Values(); }
  void TearDown() override { SP::Set_Built_In_Values(); }
};

TEST_P(SizeRuleTest, WithBuiltInValues) {
  const Rule_Case& R = GetParam();
  EXPECT_EQ(Apply(R), R.Expected) << R.Rule << " " << R.A << " " << R.B << " " << R.C;
}

// "bits" is the width needed for a count of values, at least 1: 256 values fit in 8 bits, so 257
// need 9. "round" goes up to whole units: 9 in units of 8 is 2 units, 16. The signed range 0 ..
// 255 exceeds 127 and takes 16 bits, while unsigned it fits in 8. For "enum", 0 .. 256 is 257
// values, one too many for 8 bits.
INSTANTIATE_TEST_SUITE_P(
    Rules, SizeRuleTest,
    ::testing::Values(Rule_Case{"bits", 0, 0, 0, 1}, Rule_Case{"bits", 2, 0, 0, 1}, Rule_Case{"bits", 3, 0, 0, 2},
                      Rule_Case{"bits", 257, 0, 0, 9}, Rule_Case{"bits", 1024, 0, 0, 10},
                      Rule_Case{"bits", 1025, 0, 0, 11}, Rule_Case{"bits", (1 << 30) + 1, 0, 0, 31},
                      Rule_Case{"round", 9, 8, 0, 16}, Rule_Case{"round", 8, 8, 0, 8},
                      Rule_Case{"round", 300, 8, 0, 32},          // beyond 32 units: the long word
                      Rule_Case{"round", 5, 2000000000, 0, 2000000000},
                      Rule_Case{"round", 2100000000, 2000000000, 0, 32},  // the product overflows
                      Rule_Case{"integer", -128, 127, 0, 8}, Rule_Case{"integer", 0, 255, 0, 16},
                      Rule_Case{"integer", 0, 255, 1, 8}, Rule_Case{"integer", -32768, 32767, 0, 16},
                      Rule_Case{"integer", -2147483648LL, 2147483647, 0, 32},
                      Rule_Case{"integer", 0, 2147483647, 1, 32},
                      // The built-in SHORT_SHORT_INTEGER (bounds and size 0) is a type the target lacks.
                      Rule_Case{"integer", 0, 0, 0, 8}, Rule_Case{"integer", 0, 1, 1, 8},
                      Rule_Case{"enum", 0, 255, 0, 8},
                      Rule_Case{"enum", 0, 256, 0, 16}, Rule_Case{"enum", 0, 65536, 0, 32}));

// The smallest type that covers both the bounds and the digits is chosen: 7 digits are too many
// for the 32-bit type, and -1.0E39 lies below its lower bound. Either one alone leads to 64.
TEST(SizeRules, FloatSizes) {
  SP::Set_Built_In_Values();
  EXPECT_EQ(SP::Float_Type_Size(-1.0E10, 1.0E10, 6), 32);
  EXPECT_EQ(SP::Float_Type_Size(-1.0E10, 1.0E10, 7), 64);
  EXPECT_EQ(SP::Float_Type_Size(-1.0E39, 1.0, 6), 64);
  EXPECT_EQ(SP::Float_Type_Size(0.0, 0.0, 0), 32);  // no SHORT_FLOAT on the built-in target
  // Gives the target a 16-bit type of 3 digits. The same bounds then take 16 bits with 3 digits
  // and 32 with 4.
  SP::THE_SHORT_FLOAT_LOWER_BOUND = -1.0E4;
  SP::THE_SHORT_FLOAT_UPPER_BOUND = 1.0E4;
  SP::THE_SHORT_FLOAT_DIGITS = 3;
  SP::THE_SHORT_FLOAT_SIZE = 16;
  EXPECT_EQ(SP::Float_Type_Size(-1.0, 1.0, 3), 16);
  EXPECT_EQ(SP::Float_Type_Size(-1.0, 1.0, 4), 32);
  // A size of 0 marks a type the target lacks. The 7 digits that took 64 bits above now fall back
  // to 32.
  SP::THE_LONG_FLOAT_SIZE = 0;
  EXPECT_EQ(SP::Float_Type_Size(-1.0E10, 1.0E10, 7), 32);
  SP::Set_Built_In_Values();
}

// The settings build on each other, so the order of the steps matters: the long size set to 0
// halfway through still applies to the checks after it.
TEST(SizeRules, PackedRangesAndTheLongSizeFallback) {
  SP::Set_Built_In_Values();
  SP::ALWAYS_PACK_INTEGER_TYPES_OPTION = true;
  EXPECT_EQ(SP::Integer_Type_Size(0, 3, false), 8);       // 2 bits, one packed unit of 8
  // 0 .. 1000 holds 1001 values, which need 10 bits and so two packed units of 8.
  EXPECT_EQ(SP::Integer_Type_Size(0, 1000, false), 16);   // 10 bits
  EXPECT_EQ(SP::Integer_Type_Size(-2147483647 - 1, 2147483647, false), 32);  // the count overflows
  // Without a long type even the full int range gets the 16 bits of the ordinary type, packed or
  // not; the result is then smaller than the range needs.
  SP::THE_LONG_INTEGER_SIZE = 0;
  EXPECT_EQ(SP::Integer_Type_Size(-2147483647 - 1, 2147483647, false), 16);
  SP::ALWAYS_PACK_INTEGER_TYPES_OPTION = false;
  EXPECT_EQ(SP::Integer_Type_Size(-100000, 100000, false), 16);
  // Adds a 4-bit type. Its signed range -8 .. 7 has 16 values, so unsigned it covers 0 .. 15, and
  // 16 moves on to the 8-bit type.
  SP::THE_SHORT_SHORT_INTEGER_LOWER_BOUND = -8;
  SP::THE_SHORT_SHORT_INTEGER_UPPER_BOUND = 7;
  SP::THE_SHORT_SHORT_INTEGER_SIZE = 4;
  EXPECT_EQ(SP::Integer_Type_Size(-8, 7, false), 4);
  EXPECT_EQ(SP::Integer_Type_Size(0, 15, true), 4);
  EXPECT_EQ(SP::Integer_Type_Size(0, 16, true), 8);
  SP::ALWAYS_PACK_ENUMERATION_TYPES_OPTION = true;
  // With a minimum of 1 the packed size is the bare bit count: three values need 2 bits, and a
  // single value still takes 1.
  SP::THE_MINIMUM_PACKED_ENUMERATION_SIZE = 1;
  EXPECT_EQ(SP::Enumeration_Type_Size(0, 2), 2);
  EXPECT_EQ(SP::Enumeration_Type_Size(0, 0), 1);
  SP::Set_Built_In_Values();
}

}  // namespace
