// The with clauses that a repair adds and the unit names it writes, through
// whole runs of the command on a compiled view: a with clause goes after the
// configuration pragmas that open a compilation, and a unit that the context
// already names through a library unit renaming is written by that name,
// with nothing to add. Every rewritten view is compiled again.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Files_Case;

const std::vector<std::string> kRenames = {"-Announce_Updates", "-Add_Operator_Renames"};

// Ops declares the type; Alias gives it another name, so that a unit that
// withs only Alias has to with Ops for a renaming of an operator of the type.
const Compiled_Repair_View::Units kLibrary = {
    {"ops.1.ada", "package Ops is\n   type Money is new Integer;\nend Ops;\n"},
    {"alias.1.ada", "with Ops;\npackage Alias is\n   subtype Cash is Ops.Money;\nend Alias;\n"},
};

// The parent of a subunit Wrap.Run whose text is Subunit.
Compiled_Repair_View::Units Wrap(const std::string& Subunit) {
  return {{"wrap.1.ada", "package Wrap is\n   procedure Run;\nend Wrap;\n"},
          {"wrap.2.ada", "with Alias;\npackage body Wrap is\n   procedure Run is separate;\nend Wrap;\n"},
          {"wrap.run.2.ada", Subunit}};
}

// A procedure body that compares two Alias.Cash values through a use type
// clause, after Head (its context clause, or its subunit's opening).
std::string Compare(const std::string& Head, const std::string& Renaming = "") {
  return Head + "procedure Run is\n   use type Alias.Cash;\n" + Renaming +
         "   A, B : Alias.Cash := 0;\nbegin\n   if A = B then\n      null;\n   end if;\nend Run;\n";
}

const std::string kEquals =
    "function \"=\" (Left : in Ops.Money;Right : in Ops.Money) return Boolean renames Ops.\"=\";\n";

TEST(AddedWithClauses, GoAfterTheConfigurationPragmasThatOpenTheCompilation) {
  const Files_Case cases[] = {
      {"a subunit opening with a configuration pragma, its own with clause after it",
       kRenames,
       Wrap(Compare("pragma Normalize_Scalars;\nwith Ada.Calendar;\nseparate (Wrap)\n")),
       {{"wrap.run.2.ada",
         Compare("pragma Normalize_Scalars;\nwith Ops;\nwith Ada.Calendar;\nseparate (Wrap)\n", kEquals)}},
       {"--- Adding rename for operator =, line 8"}},
      {"a subunit whose context clause is a configuration pragma alone",
       kRenames,
       Wrap(Compare("pragma Normalize_Scalars;\nseparate (Wrap)\n")),
       {{"wrap.run.2.ada", Compare("pragma Normalize_Scalars;\nwith Ops;\nseparate (Wrap)\n", kEquals)}},
       {"--- Adding rename for operator =, line 7"}},
      {"a library procedure opening with a comment and several configuration pragmas",
       kRenames,
       {{"run.2.ada", Compare("-- The main program\npragma Ada_95;\npragma Normalize_Scalars;\nwith Alias;\n")}},
       {{"run.2.ada",
         Compare("-- The main program\npragma Ada_95;\npragma Normalize_Scalars;\nwith Ops;\nwith Alias;\n", kEquals)}},
       {"--- Adding rename for operator =, line 9"}},
      {"a pragma of the context clause after its with clause stays after it",
       kRenames,
       {{"run.2.ada", Compare("with Alias;\npragma Elaborate (Alias);\n")}},
       {{"run.2.ada", Compare("with Ops;\nwith Alias;\npragma Elaborate (Alias);\n", kEquals)}},
       {"--- Adding rename for operator =, line 7"}},
  };
  Compiled_Repair_View::Check_Files_Cases(cases, kLibrary);
}

// A library unit renaming is a library unit of its own that the unit's
// context may with: a name written in the unit goes through it rather than
// through the renamed unit, which the unit does not with.
TEST(AddedWithClauses, NamesGoThroughTheLibraryRenamingTheContextWiths) {
  const std::string base = "package Base is\n   type Count is range 0 .. 10;\nend Base;\n";
  const std::string short_unit = "with Base;\npackage Short renames Base;\n";
  const std::string shorter_unit = "with Short;\npackage Shorter renames Short;\n";
  const auto use = [](const std::string& Context, const std::string& Unit, const std::string& Renaming) {
    return Context + "procedure Run is\n   use type " + Unit + ".Count;\n" + Renaming + "   C : " + Unit +
           ".Count := 1;\nbegin\n   C := C + 1;\nend Run;\n";
  };
  const auto plus = [](const std::string& Unit) {
    return "function \"+\"(Left : in " + Unit + ".Count;Right : in " + Unit + ".Count) return " + Unit +
           ".Count renames " + Unit + ".\"+\";\n";
  };
  const Files_Case cases[] = {
      {"a renaming of the program's own package",
       kRenames,
       {{"base.1.ada", base}, {"short.1.ada", short_unit}, {"run.2.ada", use("with Short;\n", "Short", "")}},
       {{"run.2.ada", use("with Short;\n", "Short", plus("Short"))}},
       {"--- Adding rename for operator +, line 6"}},
      {"a renaming of a renaming",
       kRenames,
       {{"base.1.ada", base},
        {"short.1.ada", short_unit},
        {"shorter.1.ada", shorter_unit},
        {"run.2.ada", use("with Shorter;\n", "Shorter", "")}},
       {{"run.2.ada", use("with Shorter;\n", "Shorter", plus("Shorter"))}},
       {"--- Adding rename for operator +, line 6"}},
      {"the renamed package withed as well: its own name",
       kRenames,
       {{"base.1.ada", base}, {"short.1.ada", short_unit}, {"run.2.ada", use("with Base, Short;\n", "Short", "")}},
       {{"run.2.ada", use("with Base, Short;\n", "Short", plus("Base"))}},
       {"--- Adding rename for operator +, line 6"}},
      {"a predefined renaming withed by the parent body of a subunit",
       kRenames,
       {{"wrap.1.ada", "package Wrap is\n   function Same return Boolean;\nend Wrap;\n"},
        {"wrap.2.ada", "with GNAT.Regpat;\npackage body Wrap is\n   function Same return Boolean is separate;\nend Wrap;\n"},
        {"wrap.same.2.ada",
         "pragma Normalize_Scalars;\nseparate (Wrap)\nfunction Same return Boolean is\n"
         "   use type GNAT.Regpat.Match_Location;\n   A, B : GNAT.Regpat.Match_Location := GNAT.Regpat.No_Match;\n"
         "begin\n   return A = B;\nend Same;\n"}},
       {{"wrap.same.2.ada",
         "pragma Normalize_Scalars;\nseparate (Wrap)\nfunction Same return Boolean is\n"
         "   use type GNAT.Regpat.Match_Location;\n"
         "function \"=\" (Left : in GNAT.Regpat.Match_Location;Right : in GNAT.Regpat.Match_Location) return Boolean "
         "renames GNAT.Regpat.\"=\";\n"
         "   A, B : GNAT.Regpat.Match_Location := GNAT.Regpat.No_Match;\n"
         "begin\n   return A = B;\nend Same;\n"}},
       {"--- Adding rename for operator =, line 7"}},
  };
  Compiled_Repair_View::Check_Files_Cases(cases);
}

}  // namespace
