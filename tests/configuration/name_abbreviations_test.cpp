/*
 * Checks the lists of allowed and prohibited names: how a line becomes an entry, how entries with
 * wildcards match, and how the lists are loaded. The fixture points the configuration at an empty
 * policy folder; a test writes its list files first and then asks, since the question itself
 * triggers the load.
 */
#include "configuration/name_abbreviations.h"

#include <gtest/gtest.h>

#include <string>

#include "configuration/configuration.h"
#include "fixtures/environment_builder.h"
#include "fixtures/policy_builder.h"

namespace {

using Fixtures::Scoped_Environment_Variable;

TEST(NameLists, EntryOfALine) {
  struct Case {
    const char* Line;
    const char* Entry;
  };
  // Entries are cut at "--", trimmed and put in mixed case with a capital after each underscore:
  // "max_len" gives "Max_Len".
  for (const Case& C : {Case{"max_len", "Max_Len"}, Case{"  TEXT_IO  ", "Text_Io"}, Case{"", ""},
                        Case{"   ", ""}, Case{"-- a comment", ""}, Case{"Temp   -- not a good name", "Temp"},
                        Case{"id#", "Id#"}, Case{"*", "*"}}) {
    EXPECT_EQ(Name_Abbreviations::Entry_Of_Line(C.Line), C.Entry) << C.Line;
  }
}

class NameListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Policy_Directory_ = Env_.Directory("policy");
    Override_.emplace("OV_CONFIG_POLICY_DIR", Policy_Directory_);
    Configuration::Initialize();
    Name_Abbreviations::Initialize();
  }
  void TearDown() override {
    Name_Abbreviations::Finalize();
    Configuration::Finalize();
  }
  // Has to be called before the first question that needs the file, or that question throws
  // Init_Failure.
  void List_File(std::string_view Name, std::string_view Text) {
    Env_.File(Policy_Directory_ + "/standards_conformance/" + std::string(Name), Text);
  }

  Fixtures::Environment_Builder Env_;
  std::string Policy_Directory_;
  // Optional because its value, the folder, exists only once SetUp runs. It is declared after Env_
  // and so is destroyed before it.
  std::optional<Scoped_Environment_Variable> Override_;
};

TEST_F(NameListTest, AllowedNamesJoinAbbreviationsAndApprovedRenames) {
  List_File("allowed_name_abbreviations", "-- abbreviations\nmax_*\n\nId#\n");
  List_File("approved_renames", "Text_Io   -- the predefined package\n");
  List_File("prohibited_names", "Temp\n");
  struct Case {
    const char* Name;
    bool Allowed;
    bool Prohibited;
  };
  // "max_*" also matches "max_", where the star stands for nothing. "Id#" matches "ID1" but not
  // "ID12", as "#" covers a single character. "Temp" without a wildcard does not match
  // "Temporary".
  for (const Case& C : {Case{"MAX_LENGTH", true, false}, Case{"max_", true, false}, Case{"ID1", true, false},
                        Case{"ID12", false, false}, Case{"text_io", true, false}, Case{"temp", false, true},
                        Case{"Temporary", false, false}, Case{"", false, false}}) {
    EXPECT_EQ(Name_Abbreviations::Is_Allowed_Name(C.Name), C.Allowed) << C.Name;
    EXPECT_EQ(Name_Abbreviations::Is_Prohibited_Name(C.Name), C.Prohibited) << C.Name;
  }
}

TEST_F(NameListTest, StarMatchesEveryNameTheEmptyOneIncluded) {
  List_File("allowed_name_abbreviations", "");
  List_File("approved_renames", "");
  List_File("prohibited_names", "*\n");
  EXPECT_TRUE(Name_Abbreviations::Is_Prohibited_Name(""));
  EXPECT_TRUE(Name_Abbreviations::Is_Prohibited_Name("Anything"));
  // A list without entries matches nothing, not even the empty name.
  EXPECT_FALSE(Name_Abbreviations::Is_Allowed_Name(""));
}

TEST_F(NameListTest, FailedLoadIsTriedAgainLater) {
  List_File("allowed_name_abbreviations", "Max_*\n");
  // approved_renames is absent, so the load fails although the other file would allow the name.
  // The failure must not be remembered: once the file exists, the same question succeeds.
  EXPECT_THROW(Name_Abbreviations::Is_Allowed_Name("Max_Len"), Name_Abbreviations::Init_Failure);
  List_File("approved_renames", "");
  EXPECT_TRUE(Name_Abbreviations::Is_Allowed_Name("Max_Len"));
}

// With false a duplicate is dropped and the first spelling stays, so "alpha" leaves "Alpha" and
// the count at 3; with true it throws. Longest is the length of "Alpha_Two", 9.
TEST(NameListTemplate, KeepsTheLongestEntryAndSortsByCharacterCodes) {
  Name_Abbreviations::Name_List List;
  List.Add("Beta", false);
  List.Add("Alpha_Two", false);
  List.Add("Alpha", false);
  List.Add("alpha", false);  // the same entry in another case
  EXPECT_EQ(List.Count(), 3);
  EXPECT_EQ(List.Longest(), 9);
  EXPECT_EQ(List.Sorted_Items(), (std::vector<std::string>{"Alpha", "Alpha_Two", "Beta"}));
  EXPECT_THROW(List.Add("Beta", true), Name_Abbreviations::Name_List::Multiply_Defined);
  EXPECT_THROW((void)List.Find("Gamma"), Name_Abbreviations::Name_List::String_Map::Undefined);
}

}  // namespace
