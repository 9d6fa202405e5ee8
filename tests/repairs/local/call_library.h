// The library package that the calls and aggregates of the association
// repair tests use: subprograms, an entry and a generic with defaulted
// formals, and array and record types.
#pragma once

#include "repairs/local/compiled_repair_view.h"

namespace Call_Library {

// Supplies an Ada package specification and its body as source texts that a test can compile
// together with its own units. Trailing parameters have defaults, so a call may leave them out: F
// (1) returns 1 + 5 = 6. Table is indexed by the whole of Color but Warm only by Green .. Blue,
// which gives aggregates index ranges of different lengths. Profiles and defaults are repeated in
// the body and must change in both texts. Being inline, the constant is one object however many
// sources include it.
inline const Compiled_Repair_View::Units kUnits = {
    {"lib.1.ada",
     "package Lib is\n"
     "   procedure P (A : Integer; B : Integer := 2; C : Integer := 3);\n"
     "   procedure Q (X : Integer := 0);\n"
     "   function F (X : Integer; Y : Integer := 5) return Integer;\n"
     "   type Color is (Red, Green, Blue);\n"
     "   type Table is array (Color) of Integer;\n"
     "   type Warm is array (Color range Green .. Blue) of Integer;\n"
     "   type Vector is array (1 .. 2) of Integer;\n"
     "   type Rec (D : Integer) is record\n"
     "      A, B : Integer;\n"
     "   end record;\n"
     "   generic\n"
     "      type T is private;\n"
     "      N : Integer := 4;\n"
     "   package G is\n"
     "      Size : constant Integer := N;\n"
     "   end G;\n"
     "   task Server is\n"
     "      entry E (V : Integer; W : Boolean := False);\n"
     "   end Server;\n"
     "end Lib;\n"},
    {"lib.2.ada",
     "package body Lib is\n"
     "   procedure P (A : Integer; B : Integer := 2; C : Integer := 3) is\n"
     "   begin\n"
     "      null;\n"
     "   end P;\n"
     "   procedure Q (X : Integer := 0) is\n"
     "   begin\n"
     "      null;\n"
     "   end Q;\n"
     "   function F (X : Integer; Y : Integer := 5) return Integer is\n"
     "   begin\n"
     "      return X + Y;\n"
     "   end F;\n"
     "   task body Server is\n"
     "   begin\n"
     "      accept E (V : Integer; W : Boolean := False);\n"
     "   end Server;\n"
     "end Lib;\n"},
};

}  // namespace Call_Library
