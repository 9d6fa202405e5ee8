// Numeric literals of statements replaced by named numbers, through whole
// runs of the command on a compiled view; every rewritten view is compiled.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"
#include "repairs/local/named_literals.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Lines = std::vector<std::string>;
using Case = Compiled_Repair_View::Files_Case;

const std::string kTwoTens =
    "procedure P is\n"
    "   -- the count\n"
    "   N : Integer := 10;\n"
    "   X : Float := 0.0;\n"
    "begin\n"
    "   N := N + 10;\n"
    "   if N > 10 then\n"
    "      X := X * 2.5;\n"
    "   end if;\n"
    "end P;\n";

// A case holds a description, the command's options, the units to compile, the text expected of
// units afterwards and the messages of the run. An empty expected text means that the unit was not
// rewritten. Successful changes are reported only under -Announce_Updates, so other cases that
// change text expect no messages, while refusals, marked !!!, appear without that option.
TEST(NamedLiterals, Cases) {
  // Declarations follow the order in which their literals first occur, once per name, whereas
  // messages come once per literal: two for 10, but one declaration. 1.0E+3 and 1.0E3 both yield
  // Real_Literal_1_0E3, and declaring that twice would not compile. Where a name already stands
  // for something else, as Integer_Literal_2 does for 3, using it would change the value, so the
  // literal stays and the refusal is reported.
  const Case cases[] = {
      {"one declaration per literal text, above the comment over the first declaration; "
       "initial values untouched",
       {"-Announce_Updates", "-Name_Literals"},
       {{"p.2.ada", kTwoTens}},
       {{"p.2.ada",
         "procedure P is\n"
         "Integer_Literal_10 : constant := 10;\n"
         "Real_Literal_2_5 : constant := 2.5;\n"
         "   -- the count\n"
         "   N : Integer := 10;\n"
         "   X : Float := 0.0;\n"
         "begin\n"
         "   N := N + Integer_Literal_10;\n"
         "   if N > Integer_Literal_10 then\n"
         "      X := X * Real_Literal_2_5;\n"
         "   end if;\n"
         "end P;\n"}},
       {"--- Adding named declaration for literal 10, line 6", "--- Adding named declaration for literal 10, line 7",
        "--- Adding named declaration for literal 2.5, line 8"}},
      {"effort only reports every literal and changes nothing",
       {"-Effort_Only", "-Name_Literals"},
       {{"p.2.ada", kTwoTens}},
       {{"p.2.ada", ""}},
       {"+++ Adding named declaration for literal 10, line 6", "+++ Adding named declaration for literal 10, line 7",
        "+++ Adding named declaration for literal 2.5, line 8"}},
      {"a name the unit declares already (in another letter case) is not declared again",
       {"-Name_Literals"},
       {{"p.2.ada",
         "procedure P is\n   INTEGER_LITERAL_3 : constant := 3;\n   N : Integer := 0;\nbegin\n   N := 3;\nend P;\n"}},
       {{"p.2.ada",
         "procedure P is\n   INTEGER_LITERAL_3 : constant := 3;\n   N : Integer := 0;\nbegin\n"
         "   N := Integer_Literal_3;\nend P;\n"}},
       {}},
      {"each unit declares its own names; a body without declarations gets them before begin",
       {"-Name_Literals"},
       {{"a.2.ada", "procedure A (N : out Integer) is\nbegin\n   N := 7;\nend A;\n"},
        {"b.2.ada", "procedure B (N : out Integer) is\n   M : Integer;\nbegin\n   M := 7;\n   N := M;\nend B;\n"}},
       {{"a.2.ada",
         "procedure A (N : out Integer) is\nInteger_Literal_7 : constant := 7;\nbegin\n   N := Integer_Literal_7;\n"
         "end A;\n"},
        {"b.2.ada",
         "procedure B (N : out Integer) is\nInteger_Literal_7 : constant := 7;\n   M : Integer;\nbegin\n"
         "   M := Integer_Literal_7;\n   N := M;\nend B;\n"}},
       {}},
      {"based literals and exponents give names that compile",
       {"-Name_Literals"},
       {{"p.2.ada",
         "procedure P (N : out Integer; X : out Float) is\nbegin\n   N := 16#FF#;\n   X := 1.0E-3;\nend P;\n"}},
       {{"p.2.ada",
         "procedure P (N : out Integer; X : out Float) is\nInteger_Literal_16_FF : constant := 16#FF#;\n"
         "Real_Literal_1_0E_3 : constant := 1.0E-3;\nbegin\n   N := Integer_Literal_16_FF;\n"
         "   X := Real_Literal_1_0E_3;\nend P;\n"}},
       {}},
      {"a use clause before the first declaration; one declaration for 1.0E+3 and 1.0E3, which share "
       "their name; a named number of the specification is used as it is",
       {"-Name_Literals"},
       {{"d.1.ada", "package D is\n   Integer_Literal_5 : constant := 5;\n   procedure P (N : out Integer);\nend D;\n"},
        {"d.2.ada",
         "package body D is\n   use ASCII;\n   procedure P (N : out Integer) is\n   begin\n      N := 5 + 6;\n"
         "      N := Integer (1.0E+3 + 1.0E3);\n   end P;\nend D;\n"}},
       {{"d.1.ada", ""},
        {"d.2.ada",
         "package body D is\nInteger_Literal_6 : constant := 6;\nReal_Literal_1_0E3 : constant := 1.0E+3;\n"
         "   use ASCII;\n   procedure P (N : out Integer) is\n   begin\n"
         "      N := Integer_Literal_5 + Integer_Literal_6;\n"
         "      N := Integer (Real_Literal_1_0E3 + Real_Literal_1_0E3);\n   end P;\nend D;\n"}},
       {}},
      {"a name the unit declares as anything but that literal's named number, at any depth, is neither "
       "declared again nor used",
       {"-Name_Literals"},
       {{"p.2.ada",
         "procedure P (N : out Integer) is\n   Integer_Literal_2 : constant := 3;\nbegin\n   declare\n"
         "      Integer_Literal_7 : Integer := 8;\n   begin\n      N := Integer_Literal_7;\n   end;\n"
         "   N := 7 + 2;\nend P;\n"}},
       {{"p.2.ada", ""}},
       {"!!! Adding named declaration for literal 7, line 9. Left unchanged: Integer_Literal_7 is declared already",
        "!!! Adding named declaration for literal 2, line 9. Left unchanged: Integer_Literal_2 is declared already"}},
      {"a declarative part that starts on the header's line cannot take a line above it",
       {"-Name_Literals"},
       {{"a.2.ada", "procedure A (N : out Integer) is begin\n   N := 7;\nend A;\n"},
        {"b.2.ada",
         "procedure B (N : out Integer;\n             M : Integer) is K : Integer := M;\nbegin\n   N := 7 + K;\n"
         "end B;\n"}},
       {{"a.2.ada", ""}, {"b.2.ada", ""}},
       {"!!! Adding named declaration for literal 7, line 2. Left unchanged: its declarative part starts on the "
        "line of the unit's header",
        "!!! Adding named declaration for literal 7, line 4. Left unchanged: its declarative part starts on the "
        "line of the unit's header"}},
      {"literals of pragmas and representation clauses are left alone",
       {"-Name_Literals"},
       {{"p.1.ada",
         "package P is\n   type T is range 0 .. 100;\n   for T'Size use 8;\n   pragma Assert (T'Last = 100);\n"
         "end P;\n"}},
       {{"p.1.ada", ""}},
       {}},
  };
  Compiled_Repair_View::Check_Files_Cases(cases);
}

// Calls the name builder directly, without a compiled view. An Ada identifier can hold no point,
// sign or number sign, and no doubled or final underscore. So 16#FF# turns its first # into an
// underscore and loses the last one, giving 16_FF. A plus in the exponent disappears, as E+3 and
// E3 mean the same value, but a minus becomes an underscore, which keeps 1.0E-3 apart from 1.0E3.
TEST(NamedLiterals, GeneratedNames) {
  const struct {
    const char* Text;
    bool Real;
    const char* Name;
  } cases[] = {
      {"10", false, "Integer_Literal_10"},       {"1_000", false, "Integer_Literal_1_000"},
      {"2.5", true, "Real_Literal_2_5"},         {"16#FF#", false, "Integer_Literal_16_FF"},
      {"1.0E+3", true, "Real_Literal_1_0E3"},    {"2#1.1#E-2", true, "Real_Literal_2_1_1_E_2"},
  };
  for (const auto& c : cases) EXPECT_EQ(Named_Literals::Generated_Name(c.Text, c.Real), c.Name) << c.Text;
}

}  // namespace

namespace {

// A literal whose replacement is refused keeps the declaration registered
// before it, and its text stays recorded: the next literal of the same text
// gets the name without a second declaration.
TEST(NamedLiterals, RefusedReplacementKeepsTheDeclaration) {
  Compiled_View view;
  const std::string unit = view.Unit("p.2.ada",
                                     "procedure P is\n"
                                     "   N : Integer := 0;\n"
                                     "   procedure Q (A : Integer) is\n"
                                     "   begin\n"
                                     "      N := A;\n"
                                     "   end Q;\n"
                                     "begin\n"
                                     "   Q (10);\n"
                                     "   N := 10;\n"
                                     "end P;\n");
  // The second option rewrites the call as Q (A => 10), which overlaps the replacement of that 10
  // by a name. Both cannot be applied to the same text, and here the association wins.
  const Lines messages = view.Run({"-Name_Literals", "-Name_Parameter_Associations"});
  // A wrong count ends the test here, because the lines below index both messages.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "!!! Adding named declaration for literal 10, line 8. Update conflicts with other updates");
  // rfind from position 0 can match only at the start, so this checks how the message begins and
  // leaves its rest open.
  EXPECT_EQ(messages[1].rfind("!!! A conflict occured while collecting updates to ", 0), 0u) << messages[1];
  EXPECT_EQ(view.Rewritten(unit),
            "procedure P is\n"
            "Integer_Literal_10 : constant := 10;\n"
            "   N : Integer := 0;\n"
            "   procedure Q (A : Integer) is\n"
            "   begin\n"
            "      N := A;\n"
            "   end Q;\n"
            "begin\n"
            "   Q (A => 10);\n"
            "   N := Integer_Literal_10;\n"
            "end P;\n");
  // A second declaration of Integer_Literal_10 in the same declarative part, or a use of it
  // without one, would fail to compile here.
  EXPECT_TRUE(view.View_Compiles());
}

}  // namespace
