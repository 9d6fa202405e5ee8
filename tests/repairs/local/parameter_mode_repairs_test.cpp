// Parameter modes made explicit, through whole runs of the command; every
// rewritten view is compiled.
#include <gtest/gtest.h>

#include "repairs/local/compiled_repair_view.h"
#include "repairs/local/local_repair_fixture.h"

namespace {

using Local_Repair_Fixture::Repair_View;
using Lines = std::vector<std::string>;

// Runs over the fake program library.
TEST(ParameterModeRepairs, MissingModes) {
  // The two cases differ in their options: "-Announce_Updates" brings the "---" lines, so the
  // second case, which leaves it out, expects an empty message list although both of its files
  // change. In the first case B, C and D already state a mode and stay untouched. E is an access
  // parameter, which in Ada takes no mode word, so it gets none. X and Y share one specification,
  // so they give one insertion and one message. "in" goes in after the colon with a space of its
  // own and the old space stays, hence the two spaces in "A :  in Integer".
  const Compiled_Repair_View::Files_Case cases[] = {
      {"missing modes become in",
       {"-Announce_Updates", "-Add_Parameter_Modes"},
       {{"p.1.ada",
         "package P is\n"
         "   procedure Q (A : Integer; B : in Integer; C : out Integer;\n"
         "                D : in out Integer; E : access Integer);\n"
         "   function F (X, Y : Float := 0.0) return Float;\n"
         "   type Action is access procedure (Code : Natural);\n"
         "   generic\n"
         "      with function Less (L : Integer; R : in Integer) return Boolean;\n"
         "   procedure G;\n"
         "   task T is\n"
         "      entry Start (Count : Positive);\n"
         "   end T;\n"
         "end P;\n"}},
       {{"p.1.ada",
         "package P is\n"
         "   procedure Q (A :  in Integer; B : in Integer; C : out Integer;\n"
         "                D : in out Integer; E : access Integer);\n"
         "   function F (X, Y :  in Float := 0.0) return Float;\n"
         "   type Action is access procedure (Code :  in Natural);\n"
         "   generic\n"
         "      with function Less (L :  in Integer; R : in Integer) return Boolean;\n"
         "   procedure G;\n"
         "   task T is\n"
         "      entry Start (Count :  in Positive);\n"
         "   end T;\n"
         "end P;\n"}},
       {"--- Parameter A : Integer has mode missing, line 2",
        "--- Parameter X, Y : Float := 0.0 has mode missing, line 4",
        "--- Parameter Code : Natural has mode missing, line 5", "--- Parameter L : Integer has mode missing, line 7",
        "--- Parameter Count : Positive has mode missing, line 10"}},
      {"body and specification stay conformant",
       {"-Add_Parameter_Modes"},
       {{"p.1.ada", "package P is\n   procedure Q (A : Integer);\nend P;\n"},
        {"p.2.ada",
         "package body P is\n"
         "   procedure Q (A : Integer) is\n"
         "   begin\n"
         "      null;\n"
         "   end Q;\n"
         "end P;\n"}},
       {{"p.1.ada", "package P is\n   procedure Q (A :  in Integer);\nend P;\n"},
        {"p.2.ada",
         "package body P is\n"
         "   procedure Q (A :  in Integer) is\n"
         "   begin\n"
         "      null;\n"
         "   end Q;\n"
         "end P;\n"}},
       {}},
  };
  // Repair_View from the fixture is named here as the view to run on. The next test leaves this
  // template argument out.
  Compiled_Repair_View::Check_Files_Cases<Repair_View>(cases);
}

// Every "in out" parameter of the second case is only read or only set by
// its body, but the mode is fixed by something outside the body: a
// conformance rule, a convention, or a place that may take the subprogram in
// place of another one of the same profile. Each stays as it is, with a
// warning.
TEST(ParameterModeRepairs, InOutParametersOnlyReadOrOnlySet) {
  // In the first case B of Pair is passed to Local and read in A + B, so it stays "in out" while A
  // becomes "in". The specification declares them together as "A, B : in out Integer", and one
  // specification can hold one mode, so it is split in two there. The body declares them apart, so
  // B's text there keeps its single space. Passed_On keeps its mode because Both takes N as "in
  // out", and Unused, neither read nor set, is left without a message. The line numbers in the
  // messages are those of the body.
  const Compiled_Repair_View::Files_Case cases[] = {
      {"parameters only read become in, only set become out",
       {"-Announce_Updates", "-Adjust_In_Out_Parameters"},
       {{"p.1.ada",
         "package P is\n"
         "   procedure Read_Only (N : in out Integer; M : out Integer);\n"
         "   procedure Write_Only (N : in out Integer);\n"
         "   procedure Both (N : in out Integer);\n"
         "   procedure Passed_On (N : in out Integer);\n"
         "   procedure Unused (N : in out Integer);\n"
         "   procedure Pair (A, B : in out Integer);\n"
         "end P;\n"},
        {"p.2.ada",
         "package body P is\n"
         "   procedure Read_Only (N : in out Integer; M : out Integer) is\n"
         "   begin\n"
         "      M := N;\n"
         "   end Read_Only;\n"
         "   procedure Write_Only (N : in out Integer) is\n"
         "   begin\n"
         "      N := 0;\n"
         "   end Write_Only;\n"
         "   procedure Both (N : in out Integer) is\n"
         "   begin\n"
         "      N := N + 1;\n"
         "   end Both;\n"
         "   procedure Passed_On (N : in out Integer) is\n"
         "   begin\n"
         "      Both (N);\n"
         "   end Passed_On;\n"
         "   procedure Unused (N : in out Integer) is\n"
         "   begin\n"
         "      null;\n"
         "   end Unused;\n"
         "   procedure Pair (A : in out Integer; B : in out Integer) is\n"
         "      procedure Local (X : in out Integer) is\n"
         "      begin\n"
         "         X := 1;\n"
         "      end Local;\n"
         "   begin\n"
         "      Local (B);\n"
         "      B := A + B;\n"
         "   end Pair;\n"
         "end P;\n"}},
       {{"p.1.ada",
         "package P is\n"
         "   procedure Read_Only (N :  in Integer; M : out Integer);\n"
         "   procedure Write_Only (N :  out Integer);\n"
         "   procedure Both (N : in out Integer);\n"
         "   procedure Passed_On (N : in out Integer);\n"
         "   procedure Unused (N : in out Integer);\n"
         "   procedure Pair (A :  in Integer; B :  in out Integer);\n"
         "end P;\n"},
        {"p.2.ada",
         "package body P is\n"
         "   procedure Read_Only (N :  in Integer; M : out Integer) is\n"
         "   begin\n"
         "      M := N;\n"
         "   end Read_Only;\n"
         "   procedure Write_Only (N :  out Integer) is\n"
         "   begin\n"
         "      N := 0;\n"
         "   end Write_Only;\n"
         "   procedure Both (N : in out Integer) is\n"
         "   begin\n"
         "      N := N + 1;\n"
         "   end Both;\n"
         "   procedure Passed_On (N : in out Integer) is\n"
         "   begin\n"
         "      Both (N);\n"
         "   end Passed_On;\n"
         "   procedure Unused (N : in out Integer) is\n"
         "   begin\n"
         "      null;\n"
         "   end Unused;\n"
         "   procedure Pair (A :  in Integer; B : in out Integer) is\n"
         "      procedure Local (X :  out Integer) is\n"
         "      begin\n"
         "         X := 1;\n"
         "      end Local;\n"
         "   begin\n"
         "      Local (B);\n"
         "      B := A + B;\n"
         "   end Pair;\n"
         "end P;\n"}},
       {"--- In out parameter P.Read_Only.N, line 2 need only be an in mode parameter",
        "--- In out parameter P.Write_Only.N, line 6 need only be an out mode parameter",
        "--- In out parameter P.Pair.A, line 22 need only be an in mode parameter",
        "--- In out parameter P.Pair.Local.X, line 23 need only be an out mode parameter"}},
      {"modes that conformance rules fix",
       {"-Adjust_In_Out_Parameters"},
       {{"p.1.ada",
         "package P is\n"
         "   type T is tagged record\n"
         "      X : Integer := 0;\n"
         "   end record;\n"
         "   procedure Prim (A : in out T);\n"
         "   procedure Exported (N : in out Integer);\n"
         "   pragma Export (C, Exported, \"exported\");\n"
         "   procedure Target (N : in out Integer);\n"
         "   procedure Renamed_Body (N : in out Integer);\n"
         "   procedure Acc (N : in out Integer);\n"
         "   procedure Ren (N : in out Integer);\n"
         "   procedure Act (N : in out Integer);\n"
         "   procedure Boxed (N : in out Integer);\n"
         "   generic\n"
         "      with procedure Boxed (N : in out Integer) is <>;\n"
         "   procedure G;\n"
         "   type Action is access procedure (N : in out Integer);\n"
         "end P;\n"},
        {"p.2.ada",
         "package body P is\n"
         "   procedure Prim (A : in out T) is\n"
         "      Y : Integer := A.X;\n"
         "   begin\n"
         "      Y := Y + 1;\n"
         "   end Prim;\n"
         "   procedure Exported (N : in out Integer) is\n"
         "   begin\n"
         "      N := 1;\n"
         "   end Exported;\n"
         "   procedure Target (N : in out Integer) is\n"
         "   begin\n"
         "      N := 2;\n"
         "   end Target;\n"
         "   procedure Renamed_Body (N : in out Integer) renames Target;\n"
         "   procedure Acc (N : in out Integer) is\n"
         "   begin\n"
         "      N := 1;\n"
         "   end Acc;\n"
         "   procedure Ren (N : in out Integer) is\n"
         "   begin\n"
         "      N := 1;\n"
         "   end Ren;\n"
         "   procedure Act (N : in out Integer) is\n"
         "   begin\n"
         "      N := 1;\n"
         "   end Act;\n"
         "   procedure Boxed (N : in out Integer) is\n"
         "   begin\n"
         "      N := 1;\n"
         "   end Boxed;\n"
         "   procedure G is\n"
         "      V : Integer := 0;\n"
         "   begin\n"
         "      Boxed (V);\n"
         "   end G;\n"
         "end P;\n"},
        // An overriding operation of a derived tagged type.
        {"d.1.ada",
         "with P;\n"
         "package D is\n"
         "   type T2 is new P.T with null record;\n"
         "   procedure Prim (A : in out T2);\n"
         "end D;\n"},
        {"d.2.ada",
         "package body D is\n"
         "   procedure Prim (A : in out T2) is\n"
         "      Y : Integer := A.X;\n"
         "   begin\n"
         "      Y := Y + 1;\n"
         "   end Prim;\n"
         "end D;\n"},
        // The places in another unit that take the subprograms as they are.
        {"q.2.ada",
         "with P; use P;\n"
         "procedure Q is\n"
         "   Ptr : Action := Acc'Access;\n"
         "   procedure R (N : in out Integer) renames Ren;\n"
         "   procedure I1 is new G (Act);\n"
         "   procedure I2 is new G;\n"
         "   V : Integer := 0;\n"
         "begin\n"
         "   Ptr (V);\n"
         "   R (V);\n"
         "   I1;\n"
         "   I2;\n"
         "end Q;\n"}},
       {{"p.1.ada", ""}, {"p.2.ada", ""}, {"d.1.ada", ""}, {"d.2.ada", ""}, {"q.2.ada", ""}},
       {"!!! In out parameter D.Prim.A, line 2 need only be an in mode parameter. Left unchanged: it is a "
        "primitive operation of the tagged type T2",
        "!!! In out parameter P.Prim.A, line 2 need only be an in mode parameter. Left unchanged: it is a "
        "primitive operation of the tagged type T",
        "!!! In out parameter P.Exported.N, line 7 need only be an out mode parameter. Left unchanged: "
        "pragma Export, line 7 of P gives it a convention",
        "!!! In out parameter P.Target.N, line 11 need only be an out mode parameter. Left unchanged: it "
        "is renamed, line 15 of P",
        "!!! In out parameter P.Acc.N, line 16 need only be an out mode parameter. Left unchanged: it is "
        "the prefix of 'Access, line 3 of Q",
        "!!! In out parameter P.Ren.N, line 20 need only be an out mode parameter. Left unchanged: it is "
        "renamed, line 4 of Q",
        "!!! In out parameter P.Act.N, line 24 need only be an out mode parameter. Left unchanged: it is "
        "a generic actual, line 5 of Q",
        "!!! In out parameter P.Boxed.N, line 28 need only be an out mode parameter. Left unchanged: the "
        "instantiation, line 6 of Q may take it as the default of a generic formal"}},
  };
  Compiled_Repair_View::Check_Files_Cases(cases);
}

}  // namespace

namespace {

using Compiled_Repair_View::Compiled_View;

// Writes that do not show as an assignment to the parameter: through an
// object renaming, an instance's "in out" formal object, an access value, a
// protected operation, a subprogram of a generic formal package, or to a
// part of it. Each keeps "in out". A parameter wholly assigned becomes
// "out" and one only dereferenced becomes "in"; the specification, the body
// stub and the subunit's body change together.
TEST(ParameterModeRepairs, HiddenWritesKeepInOut) {
  // The order of calls matters: the units are written first, then Run applies the option, and
  // after that Rewritten and View_Compiles look at the result. The string that Unit returns is
  // what Rewritten takes to find the unit again, so it is kept for the units whose text is
  // checked.
  Compiled_View view;
  // The declarations pair each hidden write with the thing that needs a variable: Obj of Holder is
  // an "in out" formal object, Add is a protected procedure that changes Count, and Take has an
  // access parameter through which its body writes. R has two components, so that setting one of
  // them can be told from setting the whole record.
  const std::string spec = view.Unit("p.1.ada",
            "package P is\n"
            "   type T is tagged record\n"
            "      X : Integer := 0;\n"
            "   end record;\n"
            "   type R is record\n"
            "      A, B : Integer;\n"
            "   end record;\n"
            "   type R_Access is access all R;\n"
            "   procedure Part (V : in out R);\n"
            "   procedure Whole (V : in out R);\n"
            "   procedure Through (Ptr : in out R_Access);\n"
            "   protected type Counter is\n"
            "      procedure Add (N : Integer);\n"
            "   private\n"
            "      Count : Integer := 0;\n"
            "   end Counter;\n"
            "   procedure Use_Counter (C : in out Counter);\n"
            "   generic\n"
            "      Obj : in out Integer;\n"
            "   package Holder is\n"
            "   end Holder;\n"
            "   procedure Renames_It (N : in out Integer);\n"
            "   procedure Instantiates (N : in out Integer);\n"
            "   procedure Take (P : access T);\n"
            "   procedure Passes_Access (A : in out T'Class);\n"
            "   procedure Stubbed (N : in out Integer);\n"
            "end P;\n");
  // Instantiates has an empty statement part and Holder never uses Obj, so the instantiation alone
  // must hold N at "in out": an "in" parameter is a constant and may not be the actual of an "in
  // out" formal object. The same limit applies to C.Add, which needs a variable protected object,
  // and to A'Access, which must give access to a variable. In Renames_It both the read and the
  // write go through M, and N shows up just in the renaming.
  const std::string body = view.Unit("p.2.ada",
            "package body P is\n"
            "   procedure Part (V : in out R) is\n"
            "   begin\n"
            "      V.A := 1;\n"
            "   end Part;\n"
            "   procedure Whole (V : in out R) is\n"
            "   begin\n"
            "      V := (1, 2);\n"
            "   end Whole;\n"
            "   procedure Through (Ptr : in out R_Access) is\n"
            "   begin\n"
            "      Ptr.A := 1;\n"
            "   end Through;\n"
            "   protected body Counter is\n"
            "      procedure Add (N : Integer) is\n"
            "      begin\n"
            "         Count := Count + N;\n"
            "      end Add;\n"
            "   end Counter;\n"
            "   procedure Use_Counter (C : in out Counter) is\n"
            "   begin\n"
            "      C.Add (1);\n"
            "   end Use_Counter;\n"
            "   procedure Renames_It (N : in out Integer) is\n"
            "      M : Integer renames N;\n"
            "   begin\n"
            "      M := M + 1;\n"
            "   end Renames_It;\n"
            "   procedure Instantiates (N : in out Integer) is\n"
            "      package H is new Holder (N);\n"
            "   begin\n"
            "      null;\n"
            "   end Instantiates;\n"
            "   procedure Take (P : access T) is\n"
            "   begin\n"
            "      P.X := 2;\n"
            "   end Take;\n"
            "   procedure Passes_Access (A : in out T'Class) is\n"
            "   begin\n"
            "      Take (A'Access);\n"
            "   end Passes_Access;\n"
            "   procedure Stubbed (N : in out Integer) is separate;\n"
            "end P;\n");
  // The statement that decides the mode of Stubbed is here, while the parameter is declared three
  // times: in the specification, in the stub and in this subunit. Ada requires the three to
  // conform, so changing fewer than all three would stop the view from compiling.
  const std::string subunit = view.Unit("p.stubbed.2.ada",
            "separate (P)\n"
            "procedure Stubbed (N : in out Integer) is\n"
            "begin\n"
            "   N := 3;\n"
            "end Stubbed;\n");
  // The results for G are not kept, as its text is not checked. It is here to give H an Op with an
  // "in out" formal.
  view.Unit("g.1.ada",
            "generic\n"
            "   type Item is private;\n"
            "package G is\n"
            "   procedure Op (N : in out Item);\n"
            "end G;\n");
  // Op reads N into Copy and then assigns it back, so its own mode is rightly "in out" and the
  // call FP.Op (N) in H keeps its meaning.
  view.Unit("g.2.ada",
            "package body G is\n"
            "   procedure Op (N : in out Item) is\n"
            "      Copy : Item := N;\n"
            "   begin\n"
            "      N := Copy;\n"
            "   end Op;\n"
            "end G;\n");
  // FP stands for any instance of G, since its actual part is (<>). Op therefore has to be looked
  // up through the formal package, not through a particular instance.
  const std::string formal_spec = view.Unit("h.1.ada",
            "with G;\n"
            "generic\n"
            "   with package FP is new G (<>);\n"
            "package H is\n"
            "   procedure Run (N : in out FP.Item; M : in out FP.Item);\n"
            "end H;\n");
  // Apart from the call of FP.Op, N is just read, into Copy. If that call were not counted as a
  // possible write, N would become "in" and could no longer be passed to Op. M gets one whole
  // assignment and is never read, so it can become "out".
  const std::string formal_body = view.Unit("h.2.ada",
            "package body H is\n"
            "   procedure Run (N : in out FP.Item; M : in out FP.Item) is\n"
            "      Copy : FP.Item := N;\n"
            "   begin\n"
            "      FP.Op (N);\n"
            "      M := Copy;\n"
            "   end Run;\n"
            "end H;\n");
  // No announcements were asked for, so no "---" lines come. The empty list also shows that the
  // parameters kept at "in out" draw no "!!!" warning: they count as really needing the mode, not
  // as candidates held back by an outside rule.
  EXPECT_EQ(view.Run({"-Adjust_In_Out_Parameters"}), Lines{});
  // The checks below look for single declarations in the specification and print its whole text
  // when one is not found.
  const std::string text = view.Rewritten(spec);
  // V.A := 1 leaves V.B as the caller had it. As an "out" parameter, V might come back with B
  // undefined.
  EXPECT_NE(text.find("   procedure Part (V : in out R);\n"), std::string::npos) << text;
  // The aggregate (1, 2) gives both components a value, so nothing of the caller's V is needed.
  EXPECT_NE(text.find("   procedure Whole (V :  out R);\n"), std::string::npos) << text;
  // Ptr.A := 1 changes the record that Ptr designates, while Ptr itself is read. An "in" access
  // value still allows that write.
  EXPECT_NE(text.find("   procedure Through (Ptr :  in R_Access);\n"), std::string::npos) << text;
  // C never stands on the left of an assignment; the call C.Add (1) is what changes it.
  EXPECT_NE(text.find("   procedure Use_Counter (C : in out Counter);\n"), std::string::npos) << text;
  // M := M + 1 reads and writes N under its other name.
  EXPECT_NE(text.find("   procedure Renames_It (N : in out Integer);\n"), std::string::npos) << text;
  // Here the mode rests on the instantiation of Holder alone.
  EXPECT_NE(text.find("   procedure Instantiates (N : in out Integer);\n"), std::string::npos) << text;
  // Take sets P.X through the access value made from A, so the write happens in another body.
  EXPECT_NE(text.find("   procedure Passes_Access (A : in out T'Class);\n"), std::string::npos) << text;
  // The body that sets N is in the subunit, so this change shows that the subunit was looked at as
  // well.
  EXPECT_NE(text.find("   procedure Stubbed (N :  out Integer);\n"), std::string::npos) << text;
  // The stub has to follow the specification, or the two would no longer conform.
  EXPECT_NE(view.Rewritten(body).find("   procedure Stubbed (N :  out Integer) is separate;\n"), std::string::npos);
  // The subunit is compared whole, which also shows that nothing but the mode has changed in it.
  EXPECT_EQ(view.Rewritten(subunit), "separate (P)\nprocedure Stubbed (N :  out Integer) is\nbegin\n   N := 3;\nend Stubbed;\n");
  // N and M have the same type and the same old mode but part ways here. The closing semicolon
  // matches the specification's form of the list.
  EXPECT_NE(view.Rewritten(formal_spec).find("(N : in out FP.Item; M :  out FP.Item);"), std::string::npos);
  // The trailing "is" matches the body's form of the same list, which must agree with the
  // specification.
  EXPECT_NE(view.Rewritten(formal_body).find("(N : in out FP.Item; M :  out FP.Item) is"), std::string::npos);
  // Compiling the rewritten view tests the modes that the searches cannot prove right: a parameter
  // wrongly turned into "in" and still written to would be refused by the compiler.
  EXPECT_TRUE(view.View_Compiles());
}

// An "in out" parameter that the body only sets becomes "out" only where
// the body sets it before every way out: a scalar "out" parameter that is
// not set gives back an undefined value where "in out" gave back the
// caller's own.
TEST(ParameterModeRepairs, OutOnlyWhereSetOnEveryReturn) {
  // Each Compiled_View is set up anew, so the units of the test before play no part here.
  Compiled_View view;
  // The procedures are nested in one unit and have no separate specifications, so each has a
  // single declaration to change. Flag decides the paths: when it is False, Maybe_Set ends without
  // touching X, and when it is True, Early returns before X := 1. Late assigns first, so both of
  // its ways out come after the assignment. By_Call has no assignment of its own, but Set_Out has
  // an "out" formal and so sets X.
  const std::string unit = view.Unit("p.2.ada",
                                     "procedure P (Flag : Boolean) is\n"
                                     "   procedure Set_Out (Y : out Integer) is\n"
                                     "   begin\n"
                                     "      Y := 2;\n"
                                     "   end Set_Out;\n"
                                     "   procedure Maybe_Set (X : in out Integer) is\n"
                                     "   begin\n"
                                     "      if Flag then\n"
                                     "         X := 0;\n"
                                     "      end if;\n"
                                     "   end Maybe_Set;\n"
                                     "   procedure Early (X : in out Integer) is\n"
                                     "   begin\n"
                                     "      if Flag then\n"
                                     "         return;\n"
                                     "      end if;\n"
                                     "      X := 1;\n"
                                     "   end Early;\n"
                                     "   procedure Late (X : in out Integer) is\n"
                                     "   begin\n"
                                     "      X := 1;\n"
                                     "      if Flag then\n"
                                     "         return;\n"
                                     "      end if;\n"
                                     "   end Late;\n"
                                     "   procedure By_Call (X : in out Integer) is\n"
                                     "   begin\n"
                                     "      Set_Out (X);\n"
                                     "   end By_Call;\n"
                                     "   V : Integer := 0;\n"
                                     "begin\n"
                                     "   Maybe_Set (V);\n"
                                     "   Early (V);\n"
                                     "   Late (V);\n"
                                     "   By_Call (V);\n"
                                     "end P;\n");
  // The messages follow the order of the source and mix both kinds. The first two candidates are
  // held back with a reason and the last two are announced as changed. Set_Out is not listed,
  // since its Y is "out" from the start.
  EXPECT_EQ(view.Run({"-Announce_Updates", "-Adjust_In_Out_Parameters"}),
            (Lines{"!!! In out parameter P.Maybe_Set.X, line 6 need only be an out mode parameter. Left unchanged: "
                   "the body may return without setting it, and as an out parameter it would then give back no "
                   "defined value",
                   "!!! In out parameter P.Early.X, line 12 need only be an out mode parameter. Left unchanged: the "
                   "body may return without setting it, and as an out parameter it would then give back no defined "
                   "value",
                   "--- In out parameter P.Late.X, line 19 need only be an out mode parameter",
                   "--- In out parameter P.By_Call.X, line 26 need only be an out mode parameter"}));
  // The messages alone do not show what was written, so the four declarations are looked up in the
  // new text as well.
  const std::string text = view.Rewritten(unit);
  // With Flag False and V at 0, the caller must still find 0 after Maybe_Set (V), which "out"
  // would not promise.
  EXPECT_NE(text.find("   procedure Maybe_Set (X : in out Integer) is\n"), std::string::npos) << text;
  // One early return is enough to keep the mode, even though the last statement assigns X.
  EXPECT_NE(text.find("   procedure Early (X : in out Integer) is\n"), std::string::npos) << text;
  // The return inside Late does no harm, because X is already 1 when it is reached.
  EXPECT_NE(text.find("   procedure Late (X :  out Integer) is\n"), std::string::npos) << text;
  // Passing X to an "out" formal counts as setting it, and it happens on the one path through
  // By_Call.
  EXPECT_NE(text.find("   procedure By_Call (X :  out Integer) is\n"), std::string::npos) << text;
  // A missing assignment to an "out" parameter is not a compile error in Ada, so this check could
  // not catch a wrong change to Maybe_Set or Early; the searches above do that.
  EXPECT_TRUE(view.View_Compiles());
}

}  // namespace
