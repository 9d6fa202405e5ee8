// The sendrel command run as a program: what the log shows and which exit
// status the run ends with, for argument lists of every kind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "driver/run_sendrel.h"
#include "driver/sendrel.h"

namespace {

using Test_Support::Run_Sendrel;

// The header of a run with no designator, no configuration and every option off.
const std::string kHeaderAllOff =
    "::: [Version Kestrix OV LINUX.5.0.2 Version A.2, ASIS sendrel ASIS 1.0 over GNAT 12, Sendrel ("
    "In_Units => \"\", Use_Configuration => \"\", Effort_Only => FALSE, "
    "Announce_Updates => FALSE, Save_Old_files => FALSE, Replace_Existing_Units => FALSE, "
    "Allow_Check_Out => FALSE, Compile_After_Update => FALSE, Checkin_After_Update => FALSE, "
    "Rename_Declarations => FALSE, Remove_Renamed_Declarations => FALSE, "
    "Comment_Out_Renamed_Declarations => FALSE, Copy_Preceeding_Attached_Comments => FALSE, "
    "Copy_Succeeding_Attached_Comments => FALSE, Replace_References_Only => FALSE, "
    "Adjust_In_Out_Parameters => FALSE, Reorder_Aggregate_Associations => FALSE, "
    "Expand_Multi_Name_Declarations => FALSE, Expand_Multi_Name_Withs => FALSE, "
    "Move_Representation_Clauses => FALSE, Modify_Renaming => FALSE, Name_Literals => FALSE, "
    "Name_Nested_Loops => FALSE, Name_Nested_Blocks => FALSE, "
    "Name_Parameter_Associations => FALSE, Name_Aggregate_Associations => FALSE, "
    "Name_Instance_Associations => FALSE, Add_Default_Parameters => FALSE, "
    "Add_Parameter_Modes => FALSE, Add_Short_Circuits => FALSE, Replace_Case_Others => FALSE, "
    "Replace_Case_Ranges => FALSE, Replace_Aggregate_Others => FALSE, "
    "Convert_To_Exit_When => FALSE, Add_Loop_Name_To_Exit => FALSE, "
    "Add_Operator_Renames => FALSE, Qualify_References => FALSE, "
    "Add_Explicit_Index_Types => FALSE, Make_Anonymous_Array_Types_Explicit => FALSE, "
    "Make_Raises_Explicit => FALSE, Replace_Rename_Aliases => FALSE, "
    "Repair_With_Clauses => FALSE, Alphabetize_Context_Clauses => FALSE, "
    "Alphabetize_Rename_Declarations => FALSE, Remove_Use_Clauses => FALSE, "
    "Remove_Use_Type_Clauses => FALSE, Remove_Unwanted_Pragmas => FALSE);]";

// The clean cases below carry this whole line, but the loop compares only its opening with the
// log, since the counts depend on what the driver makes of the designators.
const std::string kClosingClean = "::: [end of Sendrel operation -- No errors No warnings detected]";
// Follows the line that names the offending word. The cases for retired options do not expect it,
// because their words are accepted by the parser.
const std::string kBadList = "*** Command terminating. Bad argument list.";

// Changes the first occurrence only. ASSERT_NE needs a function that returns void: when the text
// is not found it records a failure and leaves here, and the caller carries on with its string
// unchanged.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// The header line for a run with these designators, configuration and
// options switched on (named by their header labels).
std::string Header(const std::string& in_units, const std::string& configuration,
                   const std::vector<std::string>& on = {}) {
  // Works on a copy, so one case's designators and options do not leak into the next header.
  std::string header = kHeaderAllOff;
  // The designators are passed as the log shows them, with a blank after each word: the words
  // a.2.ada and b.1.ada are expected as "a.2.ada b.1.ada ".
  Replace(header, "In_Units => \"\"", "In_Units => \"" + in_units + "\"");
  Replace(header, "Use_Configuration => \"\"", "Use_Configuration => \"" + configuration + "\"");
  // A label must be spelled as in the header text, or Replace fails the test. The first match
  // matters for Rename_Declarations, whose text also ends the later label
  // Alphabetize_Rename_Declarations.
  for (const std::string& label : on) Replace(header, label + " => FALSE", label + " => TRUE");
  return header;
}

// Ends the last line with a newline too, as the log does, so the result can be compared with the
// complete output. An empty list gives an empty string.
std::string Log(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Exit_Status also chooses how strictly a case is checked. Nonzero means that the whole output and
// the status must match; zero means that the first line must match and the last line must begin
// like a closing line.
struct Case {
  const char* Name;
  std::vector<std::string> Words;
  std::vector<std::string> Lines;
  int Exit_Status;
};

// Runs the command once for each argument list and compares the log and the exit status with what
// the table expects.
TEST(Command, WritesTheLogOfEachArgumentList) {
  // The expected logs fix the precedence of the messages. A retired option followed by -bogus
  // reports the bad word, so retired options are refused only once the whole list has been parsed.
  // In the blank word case, three blanks plus the separating blank give the four blanks before "x
  // ".
  const std::vector<Case> cases = {
      {"no words", {}, {Header("", ""), kClosingClean}, 0},
      {"option names ignore case",
       {"-effort_only", "a.2.ada", "b.1.ada"},
       {Header("a.2.ada b.1.ada ", "", {"Effort_Only"}), kClosingClean},
       0},
      {"option given twice", {"-EFFORT_ONLY", "-Effort_Only"}, {Header("", "", {"Effort_Only"}), kClosingClean}, 0},
      {"blanks around the option word", {" -Name_Literals ", "- Qualify_References"},
       {Header("", "", {"Name_Literals", "Qualify_References"}), kClosingClean}, 0},
      {"configuration value is not classified",
       {"-Use_Configuration", "-Effort_Only", "x.1.ada"},
       {Header("x.1.ada ", "-Effort_Only"), kClosingClean},
       0},
      {"options may follow the configuration value",
       {"-Use_Configuration", "a.cfg", "-Announce_Updates"},
       {Header("", "a.cfg", {"Announce_Updates"}), kClosingClean},
       0},
      {"last configuration wins",
       {"-Use_Configuration", "a.cfg", "-Use_Configuration", "b.cfg"},
       {Header("", "b.cfg"), kClosingClean},
       0},
      {"blank word is a designator", {"   ", "x"}, {Header("    x ", ""), kClosingClean}, 0},
      // A word that starts with "-" and names no file is a mistyped option,
      // the names of the parser's own classifications included.
      {"the first literal is no option", {"-Not_An_Option"}, {"*** -Not_An_Option is not a known option", kBadList}, 2},
      {"the first literal after a designator",
       {"a.2.ada", "-Not_An_Option"},
       {"*** -Not_An_Option is not a known option", kBadList},
       2},
      {"double dash", {"--Effort_Only"}, {"*** --Effort_Only is not a known option", kBadList}, 2},
      {"lone dash", {"-"}, {"*** - is not a known option", kBadList}, 2},
      {"unknown literal", {"-Unknown_Option"}, {"*** -Unknown_Option is not a known option", kBadList}, 2},
      {"option after designator",
       {"a.2.ada", "-Effort_Only"},
       {"*** Additional options -Effort_Only may not follow file designators", kBadList},
       2},
      {"option after blank designator",
       {" ", "-Effort_Only"},
       {"*** Additional options -Effort_Only may not follow file designators", kBadList},
       2},
      {"unknown option after designator",
       {"a.2.ada", "-Bogus"},
       {"*** -Bogus is not a known option", kBadList},
       2},
      {"first bad word stops the parse",
       {"-Bogus", "-Use_Configuration"},
       {"*** -Bogus is not a known option", kBadList},
       2},
      {"configuration name missing",
       {"-Use_Configuration"},
       {"*** -Use_Configuration must be followed by the name of a configuration", kBadList},
       2},
      {"configuration name missing after options",
       {"-Effort_Only", "-Use_Configuration"},
       {"*** -Use_Configuration must be followed by the name of a configuration", kBadList},
       2},
      {"configuration option after designator",
       {"a.2.ada", "-Use_Configuration"},
       {"*** Additional options -Use_Configuration may not follow file designators", kBadList},
       2},
      {"retired rename aliases",
       {"-Replace_Rename_Aliases"},
       {"*** The Replace_Rename_Aliases option is no longer supported. The transformation can "
        "result in code that will not compile."},
       2},
      {"retired save old files",
       {"-Save_Old_Files"},
       {"*** The Save_Old_Files option is no longer supported. Controlled object provide the "
        "same capability."},
       2},
      {"rename aliases message wins",
       {"-Save_Old_Files", "-Replace_Rename_Aliases"},
       {"*** The Replace_Rename_Aliases option is no longer supported. The transformation can "
        "result in code that will not compile."},
       2},
      {"bad word after a retired option",
       {"-Save_Old_Files", "-bogus"},
       {"*** -bogus is not a known option", kBadList},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The "symbols" layout leaves the clock out of the prefix, so lines can be compared character
    // by character.
    const auto result = Run_Sendrel(c.Words, {{"ZUVE_PREFIX_LAYOUT", "symbols"}});
    EXPECT_EQ(result.Err, "");
    if (c.Exit_Status != 0) {
      // A refused argument list produces no header, so the error lines are the complete output.
      EXPECT_EQ(result.Out, Log(c.Lines));
      EXPECT_EQ(result.Exit_Status, c.Exit_Status);
      continue;
    }
    // The arguments reached the driver: the run is logged between the header
    // and the closing line (what it resolves is the driver's own business).
    const std::size_t first_end = result.Out.find('\n');
    // A failed assertion ends the whole test here, not just this case, because the positions used
    // below would be meaningless without a first newline.
    ASSERT_NE(first_end, std::string::npos) << result.Out;
    EXPECT_EQ(result.Out.substr(0, first_end), c.Lines.front());
    // Starting at size minus 2 skips the newline that ends the log and finds the one before the
    // last line. For "a\nb\n" the search starts at 2, finds 1, and the last line begins at 2. With
    // a single line rfind gives npos, and adding 1 wraps to 0, the start of the text.
    const std::size_t last_start = result.Out.rfind('\n', result.Out.size() - 2);
    // The number 31 is the length of the literal, so the error and warning counts after it are
    // left out of the comparison.
    EXPECT_EQ(result.Out.compare(last_start + 1, 31, "::: [end of Sendrel operation -"), 0) << result.Out;
    // The driver may still end with another nonzero status; what matters is that the argument list
    // was not the reason.
    EXPECT_NE(result.Exit_Status, Sendrel::Bad_Arguments);
  }
}

// A word that starts with "-" but names an existing file is a designator.
TEST(Command, AWordStartingWithADashThatNamesAFileIsADesignator) {
  // The process id keeps test processes that run at the same time from sharing a file. The name
  // has no folder, because the word has to begin with the dash itself.
  const std::string name = "-Not_An_Option_" + std::to_string(::getpid()) + ".2.ada";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the command looks for it.
  std::ofstream(name) << "procedure P is begin null; end P;\n";
  const auto result = Run_Sendrel({"-Effort_Only", name}, {{"ZUVE_PREFIX_LAYOUT", "symbols"}});
  std::remove(name.c_str());
  // Searching backwards from position 0 can only match at the start, so this tests that the log
  // begins with the header. The name appears under In_Units and -Effort_Only is still taken as an
  // option before it.
  EXPECT_EQ(result.Out.rfind(Header(name + " ", "", {"Effort_Only"}), 0), 0u) << result.Out;
  EXPECT_NE(result.Exit_Status, Sendrel::Bad_Arguments);
}

// The prefix variables reach every line; the clock part is matched by form.
TEST(Command, PrefixesFollowTheLayoutVariables) {
  // Environment holds the variables set for the run, and Line_Pattern must match the complete
  // first line of its log.
  struct Layout_Case {
    std::map<std::string, std::string> Environment;
    std::string Line_Pattern;
  };
  // An empty environment shows the default prefix, time and then symbol. Layout words are accepted
  // in any case, and the parts come out as date, time, symbol even when listed the other way
  // round. The dash before "is not a known option" is the rejected word, not part of the prefix.
  const std::vector<Layout_Case> cases = {
      {{}, R"(\d\d:\d\d:\d\d \*\*\* - is not a known option)"},
      {{{"ZUVE_PREFIX_LAYOUT", "none"}}, R"(- is not a known option)"},
      {{{"ZUVE_PREFIX_LAYOUT", "SYMBOLS,Time,date"}},
       R"([ 1]\d/\d\d/\d\d \d\d:\d\d:\d\d \*\*\* - is not a known option)"},
      {{{"ZUVE_PREFIX_LAYOUT", "date"}, {"ZUVE_PREFIX_DATE_FORMAT", " ada "}},
       R"(\d\d_\d\d_\d\d - is not a known option)"},
      {{{"ZUVE_PREFIX_LAYOUT", "time"}, {"ZUVE_PREFIX_TIME_FORMAT", "expanded"}},
       R"(1?\d:\d\d:\d\d [AP]M - is not a known option)"},
  };
  for (const Layout_Case& c : cases) {
    // A lone dash is refused by the parser, which gives a short and predictable first line without
    // any units.
    const auto result = Run_Sendrel({"-"}, c.Environment);
    const std::size_t end = result.Out.find('\n');
    ASSERT_NE(end, std::string::npos) << result.Out;
    // regex_match has to consume the entire line, so an unexpected extra prefix part fails the
    // case just as a missing one does.
    EXPECT_TRUE(std::regex_match(result.Out.substr(0, end), std::regex(c.Line_Pattern)))
        << result.Out.substr(0, end) << " vs " << c.Line_Pattern;
  }
}

}  // namespace
