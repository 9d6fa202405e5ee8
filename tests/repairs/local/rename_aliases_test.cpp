// References to a renamed entity replaced by the renaming's name, through
// whole runs of the command on a compiled view; the rewritten view is
// compiled. The command line refuses the repair's option, so the repair is
// run in the place of the nested-loops repair.
#include <gtest/gtest.h>

#include "driver/check_and_update.h"
#include "repairs/local/compiled_repair_view.h"
#include "repairs/local/rename_aliases.h"

namespace {

using Check_And_Update::Repair_Kind;

// Each declaration serves one kind of renaming in the cases: Show for a procedure, Failure for an
// exception, Count for an object, Red for an enumeration literal, and Lib itself for a package.
// The clients name them literally, so a change here has to be made there too.
const char* const kLib =
    "package Lib is\n"
    "   procedure Show (S : String);\n"
    "   Failure : exception;\n"
    "   Count : Integer := 0;\n"
    "   type Color is (Red, Green);\n"
    "end Lib;\n";

// Ada demands this body because the specification declares a procedure.
const char* const kLibBody =
    "package body Lib is\n"
    "   procedure Show (S : String) is\n"
    "   begin\n"
    "      Count := Count + S'Length;\n"
    "   end Show;\n"
    "end Lib;\n";

using Case = Compiled_Repair_View::Unit_Case;

std::string Client(const std::string& Renaming, const std::string& Statements) {
  return "with Lib;\n"
         "package body Client is\n"
         "   procedure Early is\n"
         "   begin\n"
         "      Lib.Show (\"early\");\n"
         "   end Early;\n" +
         Renaming +
         "   procedure Late is\n"
         "   begin\n" +
         Statements +
         "   end Late;\n"
         "end Client;\n";
}

// In each expected text the call in Early and the renaming declaration itself keep the old name;
// replacing it in the declaration would make the renaming refer to itself.
TEST(RenameAliases, Cases) {
  // In the package case only the prefix is replaced: Lib.Show becomes L.Show, and the message
  // names Lib alone. Paint follows the renaming, yet its parameter keeps Lib.Color and Lib.Red.
  // The exception case puts a handler into Statements, so that a raise and a choice are both
  // covered by one renaming.
  const Case cases[] = {
      {"a later call of the renamed procedure uses the renaming; an earlier one and the renaming stay",
       {"-Announce_Updates", "-Name_Nested_Loops"},
       Client("   procedure Display (S : String) renames Lib.Show;\n", "      Lib.Show (\"late\");\n"),
       Client("   procedure Display (S : String) renames Lib.Show;\n", "      Display (\"late\");\n"),
       {"--- Replacing rename alias Lib.Show, line 10"}},
      {"an exception renaming replaces raises and handlers",
       {"-Name_Nested_Loops"},
       Client("   Oops : exception renames Lib.Failure;\n",
              "      raise Lib.Failure;\n   exception\n      when Lib.Failure => null;\n"),
       Client("   Oops : exception renames Lib.Failure;\n",
              "      raise Oops;\n   exception\n      when Oops => null;\n"),
       {}},
      {"a package renaming replaces the prefix of later names, but not in parameter specifications",
       {"-Announce_Updates", "-Name_Nested_Loops"},
       Client("   package L renames Lib;\n   procedure Paint (C : Lib.Color := Lib.Red) is begin null; end Paint;\n",
              "      Lib.Show (\"late\");\n"),
       Client("   package L renames Lib;\n   procedure Paint (C : Lib.Color := Lib.Red) is begin null; end Paint;\n",
              "      L.Show (\"late\");\n"),
       {"--- Replacing rename alias Lib, line 11"}},
      {"object renamings and renamings of enumeration literals are never treated",
       {"-Announce_Updates", "-Name_Nested_Loops"},
       Client("   N : Integer renames Lib.Count;\n   function First return Lib.Color renames Lib.Red;\n",
              "      Lib.Count := 1;\n      Lib.Show (Lib.Color'Image (Lib.Red));\n"),
       "",
       {}},
      {"effort only reports each reference and changes nothing",
       {"-Effort_Only", "-Name_Nested_Loops"},
       Client("   procedure Display (S : String) renames Lib.Show;\n",
              "      Lib.Show (\"late\");\n      Lib.Show (\"later\");\n"),
       "",
       {"+++ Replacing rename alias Lib.Show, line 10", "+++ Replacing rename alias Lib.Show, line 11"}},
  };
  // From here on the option -Name_Nested_Loops runs Replace_Rename_Aliases. The object needs a
  // name and has to be declared before the runs: an unnamed temporary would be destroyed at the
  // end of its own statement, before the first case.
  const Check_And_Update::Testing::Scoped_Repair in_place(Repair_Kind::DO_NAME_NESTED_LOOPS,
                                                          Check_And_Update::Replace_Rename_Aliases);
  // The specification of Client declares Late because Ada allows a package body only where
  // something requires one. Early is local to the body and needs no declaration.
  Compiled_Repair_View::Check_Unit_Cases(
      cases, "client.2.ada",
      {{"lib.1.ada", kLib},
       {"lib.2.ada", kLibBody},
       {"client.1.ada", "package Client is\n   procedure Late;\nend Client;\n"}});
}

}  // namespace
