/*
 * Checks the parser that turns text such as "NAME => value, ..." into entries against a table of
 * options. Most cases go through Render, which parses a text and flattens the resulting list into
 * one line, so a case is just a pair of strings. A small table made for the purpose covers names,
 * ranges, kinds and defaults; a second one is built from the sizing parameters. The last test
 * covers the conversion of numeric literals to floating point.
 */
#include "configuration/option_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "configuration/sizing_parameters.h"
#include "support/exception_utilities.h"

namespace {

using Option_Lists::Option_Kind;
using Option_Lists::Option_Parse_Result;

// The names are picked by position, so they must stand in the order of the Option_Parse_Result
// values; a value added to the enumeration needs its name at the same place here.
const char* Result_Name(Option_Parse_Result R) {
  static const char* const Names[] = {"OK",
                                      "AMBIGUOUS_NAME",
                                      "UNDEFINED_NAME",
                                      "UNDEFINED_ID",
                                      "LITERAL_HAS_VALUE",
                                      "MISSING_NAME",
                                      "HAS_NO_VALUE",
                                      "TILDED_VALUE",
                                      "TILDED_LITERAL",
                                      "MALFORMED_BOOLEAN",
                                      "MALFORMED_INTEGER",
                                      "MALFORMED_FLOAT",
                                      "MALFORMED_ENUMERATION",
                                      "AMBIGUOUS_ENUMERATION",
                                      "UNDEFINED_ENUMERATION",
                                      "MALFORMED_GENERIC_VALUE"};
  return Names[static_cast<int>(R)];
}

// Every entry as NAME=value (value as Value_Text gives it) or NAME!RESULT,
// "-" standing for an option that did not resolve; "#" ends a list that is
// not OK.
std::string Render(const Option_Lists::Option_Table& Table, std::string_view Text) {
  Option_Lists::Option_List List = Option_Lists::Parse(Table, Text);
  std::string Image;
  std::size_t Index = 0;
  // The list has its own cursor, while the parse result is read from Entries() by index. Both must
  // advance together, or a name would be paired with the result of another entry.
  for (List.Reset(); !List.Done(); List.Next(), ++Index) {
    if (!Image.empty()) Image += " ";
    const int O = List.Current_Option();
    // Option numbers start at 1 and 0 means that no option was found, hence the test for 0 before
    // the table is indexed with O - 1.
    Image += O == 0 ? std::string("-") : Table[static_cast<std::size_t>(O - 1)].Name;
    const Option_Lists::Option_Entry& Entry = List.Entries()[Index];
    if (Entry.Result != Option_Parse_Result::OK) {
      Image += "!";
      Image += Result_Name(Entry.Result);
    } else {
      // Option 0 asks for the value of the entry at the cursor; a positive number asks for the
      // option with that number, wherever it stands in the list.
      Image += "=" + List.Value_Text(0, "<none>");
    }
  }
  if (!List.Ok()) Image += " #";
  return Image;
}

// The columns are name, kind, default text and whether the name may be abbreviated. Row order
// matters: "ALPHA .. GAMMA" covers the first four rows, and other tests use the row numbers. ALPHA
// is a prefix of ALPHABET, so "AL" is ambiguous while "ALPHA" is exact. MODE has no Boolean kind,
// but its default "True" lets it be given bare or with a tilde.
Option_Lists::Option_Table Small_Table() {
  return {
      {"ALPHA", Option_Kind::UNSPECIFIED, std::nullopt, true},
      {"ALPHABET", Option_Kind::UNSPECIFIED, std::nullopt, true},
      {"BETA", Option_Kind::UNSPECIFIED, std::nullopt, true},
      {"GAMMA", Option_Kind::UNSPECIFIED, std::nullopt, false},
      {"FLAG", Option_Kind::BOOLEAN_VALUED, std::nullopt, true},
      {"COUNT", Option_Kind::INTEGER_VALUED, std::nullopt, true},
      {"RATIO", Option_Kind::FLOAT_VALUED, std::nullopt, true},
      {"VERBOSE", Option_Kind::LITERAL, std::nullopt, true},
      {"MODE", Option_Kind::UNSPECIFIED, std::string("True"), true},
      {"LEVEL", Option_Kind::UNSPECIFIED, std::string("3"), true},
  };
}

// Expected is in the notation of Render.
struct Case {
  const char* Text;
  const char* Expected;
};

void PrintTo(const Case& C, std::ostream* Out) { *Out << C.Text; }

class OptionListTest : public ::testing::TestWithParam<Case> {};

TEST_P(OptionListTest, ParsesEntries) {
  EXPECT_EQ(Render(Small_Table(), GetParam().Text), GetParam().Expected) << GetParam().Text;
}

// In "(a[b)c], BETA => 1" the bracket depth runs 1, 2, 1, 0, whatever the shape of each bracket,
// so the comma after "]" ends the value. A leading "(" is then dropped, and a last character only
// if it is ")", which leaves "a[b)c]". A range skips options that already have a value: after
// "BETA => 1", "alpha .. gamma => 0" adds only the other three.
INSTANTIATE_TEST_SUITE_P(
    Entries, OptionListTest,
    ::testing::Values(
        // Separators and arrows, names upper-cased.
        Case{"alpha => 1, beta => 2", "ALPHA=1 BETA=2"},
        Case{"alpha=1;beta:=2\ngamma => 3", "ALPHA=1 BETA=2 GAMMA=3"},
        Case{",, alpha => 1 ,;", "ALPHA=1"},
        // Abbreviations: an exact name wins over longer ones; ambiguous and
        // unknown names keep an entry without option; no abbreviation of
        // an option that does not allow it.
        Case{"ALPHA => 1", "ALPHA=1"},
        Case{"ALPHAB => 1", "ALPHABET=1"},
        Case{"AL => 1", "-!AMBIGUOUS_NAME #"},
        Case{"ZETA => 1", "-!UNDEFINED_NAME #"},
        Case{"GAM => 1", "-!UNDEFINED_NAME #"},
        Case{"=> 1", "-!MISSING_NAME #"},
        // The first mention wins, against "others" and ranges too.
        Case{"BETA => 1, BETA => 2", "BETA=1"},
        Case{"ALPHA .. GAMMA => 0", "ALPHA=0 ALPHABET=0 BETA=0 GAMMA=0"},
        Case{"ALPHA | GAMMA => 0", "ALPHA=0 GAMMA=0"},
        Case{"BETA => 1, alpha .. gamma => 0", "BETA=1 ALPHA=0 ALPHABET=0 GAMMA=0"},
        Case{"ALPHA .. ZETA => 0", "-!UNDEFINED_NAME #"},
        // Values: brackets of all kinds balance alike, escapes, blanks.
        Case{"ALPHA => (1, 2)", "ALPHA=1, 2"},
        Case{"ALPHA => [1, 2]", "ALPHA=[1, 2]"},
        Case{"ALPHA => (a]", "ALPHA=a]"},
        Case{"ALPHA => (a[b)c], BETA => 1", "ALPHA=a[b)c] BETA=1"},
        Case{"ALPHA => x\\,y", "ALPHA=x,y"},
        Case{"ALPHA => two words  , BETA => 1", "ALPHA=two words BETA=1"},
        Case{"ALPHA =>, BETA => 1", "ALPHA= BETA=1"},
        // Kinds.
        Case{"FLAG", "FLAG=True"},
        Case{"~FLAG", "FLAG=False"},
        Case{"~~FLAG", "FLAG=True"},
        Case{"FLAG => true", "FLAG=true"},
        Case{"FLAG => yes", "FLAG!MALFORMED_BOOLEAN #"},
        Case{"~FLAG => True", "FLAG!TILDED_VALUE #"},
        Case{"COUNT => 16#FF#", "COUNT=16#FF#"},
        Case{"COUNT => 1.5", "COUNT!MALFORMED_INTEGER #"},
        Case{"RATIO => 1_000.5E-3", "RATIO=1_000.5E-3"},
        Case{"RATIO => inf", "RATIO!MALFORMED_FLOAT #"},
        Case{"VERBOSE", "VERBOSE=VERBOSE"},
        Case{"~VERBOSE", "VERBOSE!TILDED_LITERAL #"},
        Case{"VERBOSE => 1", "VERBOSE!LITERAL_HAS_VALUE #"},
        Case{"MODE", "MODE=True"},
        Case{"~MODE", "MODE=False"},
        Case{"BETA", "BETA!HAS_NO_VALUE #"},
        // "<>" is the default text; without one the entry disappears.
        Case{"LEVEL => <>", "LEVEL=3"},
        Case{"BETA => <>, ALPHA => 1", "ALPHA=1"}));

// These errors leave no point at which the next entry could begin, so they throw instead of
// marking one entry. In "[a(b]" the "]" closes the inner bracket and the outer one stays open.
TEST(OptionLists, UnclosedBracketOrTrailingBackslashFailsTheWholeParse) {
  for (const char* Text : {"ALPHA => (1", "ALPHA => [a(b]", "ALPHA => x\\", "ALPHA => (x\\"}) {
    EXPECT_THROW(Option_Lists::Parse(Small_Table(), Text), Language_Exceptions::Constraint_Error) << Text;
  }
}

// The numbers are table rows, not places in the text: 1 is ALPHA and 3 is BETA, though BETA is
// written first. GAMMA, number 4, has no entry and no default, so the caller's fallback comes
// back.
TEST(OptionLists, ValueTextOfAnOptionIsItsFirstEntryOrTheDefault) {
  const Option_Lists::Option_List List = Option_Lists::Parse(Small_Table(), "BETA => 2, ALPHA => (x)");
  EXPECT_EQ(List.Value_Text(1, "none"), "x");
  EXPECT_EQ(List.Value_Text(3, "none"), "2");
  EXPECT_EQ(List.Value_Text(4, "none"), "none");
}

// The sizing parameters as an option table, as the sizing reader builds it.
Option_Lists::Option_Table Sizing_Table() {
  Option_Lists::Option_Table Table;
  // Starting at 1 makes option number and parameter number the same, which lets a reader of the
  // list cast one to the other.
  for (int P = 1; P <= Sizing_Parameters::Parameter_Count; ++P) {
    Table.push_back({std::string(Sizing_Parameters::Image(static_cast<Sizing_Parameters::Parameter_Name>(P))),
                     Option_Kind::UNSPECIFIED, std::nullopt, true});
  }
  return Table;
}

TEST(OptionLists, SizingParameterNames) {
  const Option_Lists::Option_Table Table = Sizing_Table();
  EXPECT_EQ(Render(Table, "THE_STORAGE => 8"), "THE_STORAGE_UNIT_SIZE=8");
  EXPECT_EQ(Render(Table, "THE_S => 8"), "-!AMBIGUOUS_NAME #");
  EXPECT_EQ(Render(Table, "THE_BYTE_SIZE"), "THE_BYTE_SIZE!HAS_NO_VALUE #");

  // "others" takes the options not mentioned so far. Standing first it gives THE_BYTE_SIZE, option
  // 2, the value 8, and the later 16 is ignored.
  Option_Lists::Option_List Others_First = Option_Lists::Parse(Table, "others => 8, THE_BYTE_SIZE => 16");
  EXPECT_EQ(Others_First.Entries().size(), 52u);
  EXPECT_EQ(Others_First.Value_Text(2, ""), "8");

  Option_Lists::Option_List Others_Last = Option_Lists::Parse(Table, "THE_BYTE_SIZE => 16, others => 8");
  // One named entry and 51 from "others". Adding a sizing parameter changes this count and the one
  // above.
  EXPECT_EQ(Others_Last.Entries().size(), 52u);
  EXPECT_EQ(Others_Last.Value_Text(2, ""), "16");
  EXPECT_EQ(Others_Last.Value_Text(1, ""), "8");
}

TEST(OptionLists, FloatValuesFollowTheLanguageLiterals) {
  struct Float_Case {
    const char* Text;
    double Expected;
  };
  // The exponent of a based literal is a power of its base: 2#1#E3 is 1 * 2^3 = 8. In 16#F.8# the
  // fraction is 8/16, which gives 15.5. A zero mantissa stays zero however large the exponent is.
  for (const Float_Case& C : {Float_Case{"3.40282E+38", 3.40282E+38}, Float_Case{" -1.5 ", -1.5},
                              Float_Case{"8", 8.0}, Float_Case{"1_000.0", 1000.0}, Float_Case{"2.5e2", 250.0},
                              Float_Case{"16#F.8#", 15.5}, Float_Case{"2#1#E3", 8.0}, Float_Case{"16#0#E99999", 0.0},
                              Float_Case{"1.7976931348623157E+308", 1.7976931348623157E+308}}) {
    EXPECT_DOUBLE_EQ(Option_Lists::Float_Value(C.Text), C.Expected) << C.Text;
  }
  // Several of these, such as "inf", "0x1p3", "1." and ".5", are accepted by the C library's
  // strtod, so the text needs a check of its own. Values beyond the range of double are refused
  // with the same exception as malformed ones.
  for (const char* Text : {"", "inf", "nan", "0x1p3", "1.", ".5", "1__0.0", "1.0E", "17#1#", "1.0E400", "16#1#E400", "1.0 x"}) {
    EXPECT_THROW(Option_Lists::Float_Value(Text), Language_Exceptions::Data_Error) << Text;
  }
}

}  // namespace
