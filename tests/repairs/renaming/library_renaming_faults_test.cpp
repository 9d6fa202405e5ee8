// The rename mode on shapes that random mappings over real libraries found
// wrong: each accepted case is compiled before and after the run, each
// refused case must change no file and say why.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "repairs/local/compiled_repair_view.h"

namespace {

using Compiled_Repair_View::Compiled_View;
using Files = std::vector<std::pair<std::string, std::string>>;

// Passed together with -Rename_Declarations in each run below, so the expected texts and messages
// hold for that pair of options and not for the renaming option alone.
const std::string Remove = "-Remove_Renamed_Declarations";

// One mapping the run must carry out. The cases of a test share nothing at run time, since
// Check_Accepted builds a new view for each, so a case has to bring along whatever units its Ada
// text depends on.
struct Accepted {
  const char* Name;
  // Pairs of file name and Ada text. In these tests a name ending in .1.ada holds a specification
  // and one ending in .2.ada a body or subunit; a child unit's file carries the parent's name
  // first, as in shapes.boxes.1.ada.
  Files Units;
  // Text of the mapping, one "old full name => new full name" per line. An unchanged package
  // prefix makes it a rename in place, as in Shapes.Label => Shapes.Name; a different prefix makes
  // it a move, as in Addrs.Ntoa => Nets.Ntoa.
  std::string Policy;
  Files Expected;  // rewritten texts; "" for a file the run must not write
};

// Runs each case in a view of its own and checks three things: no line of output reports a fault,
// the listed files have exactly the expected text, and the program still compiles. The checks are
// EXPECTs, so a failing case does not stop the ones after it.
void Check_Accepted(const std::vector<Accepted>& Cases) {
  for (const Accepted& c : Cases) {
    // The helpers loop over many cases from one place in the code, so without this trace a failure
    // would not tell which case it belongs to.
    SCOPED_TRACE(c.Name);
    Compiled_View view;
    view.Env.File("policy/Kestrix/declaration_mapping", c.Policy);
    // The folder is kept because Expected may name files that no call of Unit returned: renaming
    // the library unit Upcase, for instance, yields to_upper_case.1.ada, whose path has to be put
    // together here.
    std::string folder;
    for (const auto& [file, text] : c.Units) {
      const std::string path = view.Unit(file, text);
      // Keeps the path up to and including its last slash, so "/x/y/a.1.ada" gives "/x/y/". The
      // value of the last unit wins, which relies on the units of a view lying in one folder. With
      // no units the folder stays empty and the expected names are looked up as they stand.
      folder = path.substr(0, path.rfind('/') + 1);
    }
    for (const std::string& line : view.Run({"-Rename_Declarations", Remove})) {
      // A line that starts with "***" or "%%%" counts as a fault. Other output is let through, so
      // an accepted run may print what it likes besides. The offending line is printed with the
      // failure.
      EXPECT_FALSE(line.starts_with("***") || line.starts_with("%%%")) << line;
    }
    // Files left out of Expected are not compared, so a case lists just the texts whose exact form
    // matters. A mistake in another file can still show up in the compilation that follows.
    for (const auto& [file, text] : c.Expected) EXPECT_EQ(view.Rewritten(folder + file), text) << file;
    // This is what covers the rewritten bodies and callers that a case does not list, such as
    // nets.2.ada, which has to receive the body of the moved function Ntoa.
    EXPECT_TRUE(view.View_Compiles());
  }
}

// One mapping the run must turn down. It has to provoke exactly one message, because Check_Refused
// accepts no more than that message and the closing line after it.
struct Refused {
  const char* Name;
  Files Units;
  std::string Policy;
  // The full text of the first output line. Where the line quotes a file, "<dir>/" is written in
  // place of the folder, which is known only once the view exists; one such mark per message is
  // handled.
  std::string Message;
};

// Counterpart of Check_Accepted for mappings that must fail. It pins the whole message, not just
// the fact of a refusal, so that a case cannot pass because the mapping was turned down for some
// other reason.
void Check_Refused(const std::vector<Refused>& Cases) {
  for (const Refused& r : Cases) {
    SCOPED_TRACE(r.Name);
    Compiled_View view;
    view.Env.File("policy/Kestrix/declaration_mapping", r.Policy);
    // The paths are collected before the run so that afterwards each unit of the case can be
    // checked for not having been written.
    std::vector<std::string> paths;
    for (const auto& [file, text] : r.Units) paths.push_back(view.Unit(file, text));
    const auto lines = view.Run({"-Rename_Declarations", Remove});
    // Must be an ASSERT: the lines are indexed below, and with fewer than two of them that would
    // read past the end. A failure here leaves the function, so the later cases of the same call
    // are not run. The output is printed to show what came instead.
    ASSERT_EQ(lines.size(), 2U) << ::testing::PrintToString(lines);
    // "<dir>/" stands for the folder of the view's files.
    const std::size_t cut = r.Message.find("<dir>/");
    if (cut == std::string::npos) {
      EXPECT_EQ(lines[0], r.Message);
    } else {
      EXPECT_TRUE(lines[0].starts_with(r.Message.substr(0, cut)) && lines[0].ends_with(r.Message.substr(cut + 6)))
          << lines[0];
    }
    // The closing line names the mapping file by its full path, so only the end that does not
    // depend on the view's folder is compared.
    EXPECT_TRUE(lines[1].ends_with("/Kestrix/declaration_mapping is not consistent.")) << lines[1];
    // An empty text means the run wrote nothing for that file. It is checked for each unit, as a
    // mapping refused halfway through the rewriting would leave the program in a mixed state.
    for (const std::string& path : paths) EXPECT_EQ(view.Rewritten(path), "") << path;
  }
}

// A family of primitive operations of tagged types: the operation of a
// type and those that override it in its descendants. Renaming or moving
// one of them alone would change which body a dispatching call runs.
const Files Shapes = {
    {"shapes.1.ada",
     "package Shapes is\n"
     "   type Shape is abstract tagged null record;\n"
     "   function Area (S : Shape) return Integer is abstract;\n"
     "   procedure Draw (S : Shape; Times : Integer);\n"
     "   procedure Label (S : Shape);\n"
     "end Shapes;\n"},
    {"shapes.2.ada",
     "package body Shapes is\n"
     "   procedure Draw (S : Shape; Times : Integer) is\n   begin\n      null;\n   end Draw;\n"
     "   procedure Label (S : Shape) is\n   begin\n      null;\n   end Label;\n"
     "end Shapes;\n"},
    {"shapes.boxes.1.ada",
     "package Shapes.Boxes is\n"
     "   type Box is new Shape with null record;\n"
     "   function Area (S : Box) return Integer;\n"
     "end Shapes.Boxes;\n"},
    {"shapes.boxes.2.ada",
     "package body Shapes.Boxes is\n"
     "   function Area (S : Box) return Integer is\n   begin\n      return 1;\n   end Area;\n"
     "end Shapes.Boxes;\n"},
    // Cube inherits Draw through Box; of its two Draws only the first
    // overrides (the second has another profile).
    {"cubes.1.ada",
     "with Shapes.Boxes;\n"
     "package Cubes is\n"
     "   type Cube is new Shapes.Boxes.Box with null record;\n"
     "   procedure Draw (S : Cube; Times : Integer);\n"
     "   procedure Draw (S : Cube; Times : Integer; Fill : Boolean);\n"
     "end Cubes;\n"},
    {"cubes.2.ada",
     "package body Cubes is\n"
     "   procedure Draw (S : Cube; Times : Integer) is\n   begin\n      null;\n   end Draw;\n"
     "   procedure Draw (S : Cube; Times : Integer; Fill : Boolean) is\n   begin\n      null;\n   end Draw;\n"
     "end Cubes;\n"},
    {"other.1.ada", "package Other is\n   procedure Run;\nend Other;\n"},
    {"other.2.ada", "package body Other is\n   procedure Run is\n   begin\n      null;\n   end Run;\nend Other;\n"},
};

TEST(LibraryRenamingFaults, OverridingFamiliesAreRefused) {
  // Label is not overridden anywhere, so its move is refused on another ground: Box and Cube
  // inherit it, and an operation declared outside the package of its type is no longer primitive
  // and so not inherited. In the last case the family reaches into the predefined library, where
  // the names cannot be changed; a Finalize called Release would no longer be run when a Handle
  // goes away.
  Check_Refused({
      {"an operation that overrides an abstract one",
       Shapes,
       "Shapes.Boxes.Area => Shapes.Boxes.Box_Area\n",
       "*** Source declaration Shapes.Boxes.Area is specified to move into Shapes.Boxes but it is a primitive "
       "operation that overrides or is overridden by Shapes.Area: renaming or moving one operation of the "
       "family alone would change the program."},
      {"an operation that a grandchild overrides through a type that inherits it",
       Shapes,
       "Shapes.Draw => Shapes.Paint\n",
       "*** Source declaration Shapes.Draw is specified to move into Shapes but it is a primitive "
       "operation that overrides or is overridden by Cubes.Draw: renaming or moving one operation of the "
       "family alone would change the program."},
      {"a move of an overriding operation",
       Shapes,
       "Shapes.Boxes.Area => Other.Area\n",
       "*** Source declaration Shapes.Boxes.Area is specified to move into Other but it is a primitive "
       "operation that overrides or is overridden by Shapes.Area: renaming or moving one operation of the "
       "family alone would change the program."},
      {"a move of an operation that derived types inherit",
       Shapes,
       "Shapes.Label => Other.Label\n",
       "*** Source declaration Shapes.Label is specified to move into Other but it is a primitive operation of "
       "Shapes.Shape, which the derived types Cubes.Cube, Shapes.Boxes.Box inherit: moved, it would no longer be an "
       "operation of the type."},
      {"an operation of a controlled type that overrides the finalization",
       {{"handles.1.ada",
         "with Ada.Finalization;\npackage Handles is\n"
         "   type Handle is new Ada.Finalization.Controlled with null record;\n"
         "   procedure Finalize (H : in out Handle);\nend Handles;\n"},
        {"handles.2.ada",
         "package body Handles is\n   procedure Finalize (H : in out Handle) is\n   begin\n      null;\n"
         "   end Finalize;\nend Handles;\n"}},
       "Handles.Finalize => Handles.Release\n",
       "*** Source declaration Handles.Finalize is specified to move into Handles but it is a primitive "
       "operation that overrides or is overridden by Ada.Finalization.Finalize, "
       "System.Finalization_Root.Finalize: renaming or moving one "
       "operation of the family alone would change the program."},
  });
}

// The other side of the refusals above: Label may get a new name as long as it stays in Shapes.
// Main calls it as Cubes.Label, though the text of Cubes never mentions Label; the call has to be
// traced through Cube and Box back to Shapes.Label, and only its last part changes, to Cubes.Name.
TEST(LibraryRenamingFaults, OperationsOutsideAFamilyAreRenamed) {
  // Works on a copy because Shapes is shared with the test of the refused families, which needs it
  // without Main.
  Files units = Shapes;
  units.push_back({"main.2.ada",
                   "with Cubes;\nprocedure Main is\n   C : Cubes.Cube;\nbegin\n   Cubes.Label (C);\nend Main;\n"});
  Check_Accepted({
      {"an operation that no descendant overrides, called through an inheriting type",
       units,
       "Shapes.Label => Shapes.Name\n",
       {{"main.2.ada",
         "with Cubes;\nprocedure Main is\n   C : Cubes.Cube;\nbegin\n   Cubes.Name (C);\nend Main;\n"}}},
  });
}

// In Addrs, the name Strings is a local renaming of Interfaces.C.Strings, and Nets has no such
// renaming. The moved text must therefore name the renamed package itself, as
// Interfaces.C.Strings.chars_ptr, and Nets gets a with for that package rather than for Addrs. The
// body of Ntoa uses the same short name in Strings.Null_Ptr, which the compilation afterwards
// checks.
TEST(LibraryRenamingFaults, MovedTextNamesThroughRenamingsOfItsPackage) {
  Check_Accepted({
      {"a package renaming of the source package in the moved text",
       {{"addrs.1.ada",
         "with Interfaces.C.Strings;\npackage Addrs is\n"
         "   package Strings renames Interfaces.C.Strings;\n"
         "   type Addr is new Integer;\n"
         "   function Ntoa (I : Integer) return Strings.chars_ptr;\n"
         "end Addrs;\n"},
        {"addrs.2.ada",
         "package body Addrs is\n"
         "   function Ntoa (I : Integer) return Strings.chars_ptr is\n   begin\n"
         "      return Strings.Null_Ptr;\n   end Ntoa;\nend Addrs;\n"},
        {"nets.1.ada", "package Nets is\n   procedure Reset;\nend Nets;\n"},
        {"nets.2.ada", "package body Nets is\n   procedure Reset is\n   begin\n      null;\n   end Reset;\nend Nets;\n"}},
       "Addrs.Ntoa => Nets.Ntoa\n",
       {{"nets.1.ada",
         "with Interfaces.C.Strings;\npackage Nets is\n   procedure Reset;\n"
         "   function Ntoa (I : Integer) return Interfaces.C.Strings.chars_ptr;\nend Nets;\n"}}},
  });
}

// Inside T.Keys, a child of T, the sibling can be called Consts because the declarations of T are
// directly visible there. Demo lies outside T, so the same name means nothing in it: the initial
// value becomes T.Consts.Key_Exit and Demo gets "with T.Consts".
TEST(LibraryRenamingFaults, MovedTextNamesSiblingUnitsByTheirFullNames) {
  Check_Accepted({
      {"a sibling unit named by its simple name in the moved text",
       {{"t.1.ada", "package T is\nend T;\n"},
        {"t.consts.1.ada", "package T.Consts is\n   Key_Exit : constant := 27;\nend T.Consts;\n"},
        {"t.keys.1.ada", "with T.Consts;\npackage T.Keys is\n   Exit_Key : constant Integer := Consts.Key_Exit;\n"
         "end T.Keys;\n"},
        {"demo.1.ada", "package Demo is\n   Count : Integer := 0;\nend Demo;\n"}},
       "T.Keys.Exit_Key => Demo.Exit_Key\n",
       {{"demo.1.ada",
         "with T.Consts;\npackage Demo is\n   Count : Integer := 0;\n"
         "   Exit_Key : constant Integer := T.Consts.Key_Exit;\nend Demo;\n"}}},
  });
}

// Moved text gets the source package's name in front of what that package declares, but the name
// left of an arrow belongs to the record or the profile and may not carry a prefix. In "(Size =>
// 0, Field => Val)" the choices Size and Field stay as they are while Val becomes Recs.Val;
// "Recs.Field => ..." would not be legal Ada.
TEST(LibraryRenamingFaults, ChoicesAndFormalsAreNotQualified) {
  // The three moves go to one destination and are expected there in the order of their
  // declarations in Recs. The cases differ in what the arrow means: a component of an aggregate, a
  // discriminant in a constraint, and a formal parameter in the call of Make. Dest already has
  // "with Recs", which must not be added a second time.
  Check_Accepted({
      {"component choices, discriminant choices and formal names in moved text",
       {{"recs.1.ada",
         "package Recs is\n"
         "   type Rec (Size : Natural) is record\n      Field : Integer;\n   end record;\n"
         "   Val : constant Integer := 3;\n"
         "   function Make (Size : Natural; Field : Integer) return Rec;\n"
         "   Obj : Rec := (Size => 0, Field => Val);\n"
         "   Other : Rec (Size => 1);\n"
         "   Made : Rec := Make (Size => 2, Field => Val);\n"
         "end Recs;\n"},
        {"recs.2.ada",
         "package body Recs is\n"
         "   function Make (Size : Natural; Field : Integer) return Rec is\n   begin\n"
         "      return (Size => Size, Field => Field);\n   end Make;\nend Recs;\n"},
        {"dest.1.ada", "with Recs;\npackage Dest is\n   Count : Integer := Recs.Val;\nend Dest;\n"}},
       "Recs.Obj => Dest.Obj\nRecs.Other => Dest.Other\nRecs.Made => Dest.Made\n",
       {{"dest.1.ada",
         "with Recs;\npackage Dest is\n   Count : Integer := Recs.Val;\n"
         "   Obj : Recs.Rec := (Size => 0, Field => Recs.Val);\n"
         "   Other : Recs.Rec (Size => 1);\n"
         "   Made : Recs.Rec := Recs.Make (Size => 2, Field => Recs.Val);\nend Dest;\n"}}},
  });
}

TEST(LibraryRenamingFaults, PragmasOfARenamedLibraryUnitFollowIt) {
  Check_Accepted({
      {"a library function and a child function with their categorization pragmas",
       {{"upcase.1.ada", "function Upcase (S : String) return String;\npragma Pure (Upcase);\n"},
        {"upcase.2.ada", "function Upcase (S : String) return String is\nbegin\n   return S;\nend Upcase;\n"},
        {"texts.1.ada", "package Texts is\n   pragma Preelaborate;\nend Texts;\n"},
        {"texts.trim.1.ada",
         "function Texts.Trim (S : String) return String;\npragma Preelaborate (Texts.Trim);\n"},
        {"texts.trim.2.ada",
         "function Texts.Trim (S : String) return String is\nbegin\n   return S;\nend Texts.Trim;\n"},
        {"main.2.ada",
         "with Upcase;\nwith Texts.Trim;\nprocedure Main is\n   S : constant String := Upcase (Texts.Trim (\"a\"));\n"
         "begin\n   null;\nend Main;\n"}},
       "Upcase => To_Upper_Case\nTexts.Trim => Texts.Strip\n",
       {{"to_upper_case.1.ada", "function To_Upper_Case (S : String) return String;\npragma Pure (To_Upper_Case);\n"},
        {"texts.strip.1.ada",
         "function Texts.Strip (S : String) return String;\npragma Preelaborate (Texts.Strip);\n"}}},
  });
}

// The moved subtype uses P.Maximum, so the destination needs P and nothing from P.Ids. A with for
// the source would be wrong here: P.Ids depends on P.Perms for Bits, and for Index after the move,
// so "with P.Ids" in P.Perms would close a circle between two specifications.
TEST(LibraryRenamingFaults, MovedTextNeedsTheUnitsThatDeclareWhatItNames) {
  Check_Accepted({
      {"a name of the source's parent: the destination withs the parent, not the source",
       {{"p.1.ada", "package P is\n   Maximum : constant := 10;\nend P;\n"},
        {"p.ids.1.ada", "with P.Perms;\npackage P.Ids is\n   subtype Index is Positive range 1 .. P.Maximum;\n"
         "   type List is array (Index range <>) of Integer;\n   Mask : Integer := P.Perms.Bits;\nend P.Ids;\n"},
        {"p.perms.1.ada", "package P.Perms is\n   Bits : Integer := 0;\nend P.Perms;\n"}},
       "P.Ids.Index => P.Perms.Index\n",
       {{"p.perms.1.ada",
         "with P;\npackage P.Perms is\n   Bits : Integer := 0;\n   subtype Index is Positive range 1 .. P.Maximum;\n"
         "end P.Perms;\n"}}},
  });
}

// Three of these cases end in a circle of specifications. P.Ids still needs Index for List, while
// P.Perms already withs P.Ids. Userio renames Framed, so it would need English, while the moved
// profile needs Userio for Colour. S would need its own child S.Thin for Key and Default, although
// a child depends on its parent.
TEST(LibraryRenamingFaults, MovesThatWouldMakeIllegalDependencesAreRefused) {
  Check_Refused({
      {"the source specification names it and the destination withs the source",
       {{"p.1.ada", "package P is\nend P;\n"},
        {"p.ids.1.ada",
         "package P.Ids is\n   subtype Index is Positive range 1 .. 10;\n"
         "   type List is array (Index range <>) of Integer;\nend P.Ids;\n"},
        {"p.perms.1.ada", "with P.Ids;\npackage P.Perms is\n   Empty : P.Ids.List (1 .. 0);\nend P.Perms;\n"}},
       "P.Ids.Index => P.Perms.Index\n",
       "*** Source declaration P.Ids.Index is specified to move into P.Perms but this move would create a cross with."},
      {"a preelaborated unit names it and the destination has no categorization",
       {{"keys.1.ada", "package Keys is\n   pragma Preelaborate;\n   Key_Up : constant := 1;\nend Keys;\n"},
        {"pads.1.ada", "with Keys;\npackage Pads is\n   pragma Preelaborate;\n   Up : constant := Keys.Key_Up;\nend Pads;\n"},
        {"demo.1.ada", "package Demo is\n   Count : Integer := 0;\nend Demo;\n"}},
       "Keys.Key_Up => Demo.Key_Up\n",
       "*** Source declaration Keys.Key_Up is specified to move into Demo but Pads names it and has pragma "
       "Preelaborate, which Demo has not."},
      {"a destination of a stricter categorization",
       {{"keys.1.ada", "package Keys is\n   Key_Up : Integer := 1;\nend Keys;\n"},
        {"pure_keys.1.ada", "package Pure_Keys is\n   pragma Pure;\n   Key_Down : constant := 2;\nend Pure_Keys;\n"}},
       "Keys.Key_Up => Pure_Keys.Key_Up\n",
       "*** Source declaration Keys.Key_Up is specified to move into Pure_Keys but Pure_Keys has pragma Pure and "
       "Keys has not."},
      {"moved text that names its private unit, into a public sibling",
       {{"s.1.ada", "package S is\n   type Port is new Integer;\nend S;\n"},
        {"s.utils.1.ada", "private package S.Utils is\n   type Raw is new Integer;\n"
         "   function To_Port (R : Raw) return Port;\nend S.Utils;\n"},
        {"s.utils.2.ada", "package body S.Utils is\n   function To_Port (R : Raw) return Port is\n   begin\n"
         "      return Port (R);\n   end To_Port;\nend S.Utils;\n"},
        {"s.consts.1.ada", "package S.Consts is\n   function Zero return Port;\nend S.Consts;\n"},
        {"s.consts.2.ada", "package body S.Consts is\n   function Zero return Port is\n   begin\n      return 0;\n"
         "   end Zero;\nend S.Consts;\n"}},
       "S.Utils.To_Port => S.Consts.To_Port\n",
       "*** Source declaration S.Utils.To_Port is specified to move into S.Consts but S.Consts may not name the "
       "private unit S.Utils."},
      {"the source specification names it, and the moved text needs the source",
       {{"userio.1.ada",
         "package Userio is\n   type Colour is (Black, White);\n   procedure Framed (C : Colour);\n"
         "   procedure Frame (C : Colour) renames Framed;\nend Userio;\n"},
        {"userio.2.ada", "package body Userio is\n   procedure Framed (C : Colour) is\n   begin\n      null;\n"
         "   end Framed;\nend Userio;\n"},
        {"english.1.ada", "package English is\n   procedure Say;\nend English;\n"},
        {"english.2.ada", "package body English is\n   procedure Say is\n   begin\n      null;\n   end Say;\n"
         "end English;\n"}},
       "Userio.Framed => English.Framed\n",
       "*** Source declaration Userio.Framed is specified to move into English but this move would create a cross "
       "with."},
      {"moved text that names its child unit, into the parent",
       {{"s.1.ada", "package S is\n   type Port is new Integer;\n   procedure Reset;\nend S;\n"},
        {"s.2.ada", "package body S is\n   procedure Reset is\n   begin\n      null;\n   end Reset;\nend S;\n"},
        {"s.thin.1.ada", "package S.Thin is\n   type Key is new Integer;\n   Default : constant Key := 0;\n"
         "   Copy : constant Key := Default;\nend S.Thin;\n"}},
       "S.Thin.Copy => S.Copy\n",
       "*** Source declaration S.Thin.Copy is specified to move into S but this move would create a cross with."},
      {"a private child as destination, named by a unit outside its parent's family",
       {{"t.1.ada", "package T is\nend T;\n"},
        {"t.forms.1.ada", "package T.Forms is\n   function Window return Integer;\nend T.Forms;\n"},
        {"t.forms.2.ada", "package body T.Forms is\n   function Window return Integer is\n   begin\n      return 0;\n"
         "   end Window;\nend T.Forms;\n"},
        {"t.aux.1.ada", "private package T.Aux is\n   procedure Run;\nend T.Aux;\n"},
        {"t.aux.2.ada", "package body T.Aux is\n   procedure Run is\n   begin\n      null;\n   end Run;\nend T.Aux;\n"},
        {"main.2.ada", "with T.Forms;\nprocedure Main is\n   W : Integer := T.Forms.Window;\nbegin\n   null;\nend Main;\n"}},
       "T.Forms.Window => T.Aux.Window\n",
       "*** Source declaration T.Forms.Window is specified to move into T.Aux but Main names it and may not name the "
       "private unit T.Aux."},
  });
}

// The use clause for Kinds stays, since Put and the record type still come from there, and no use
// clause for Outs is added. The choice K keeps its bare form and only the literal gets a prefix.
// Kind itself can move because it has no primitive operation: Put takes an Info, not a Kind.
TEST(LibraryRenamingFaults, LiteralsOfAMovedTypeNeedTheDestinationsWith) {
  // The literal is named through a use clause of the source package: it is
  // written with the destination's name, and the unit gets the with.
  Check_Accepted({
      {"a literal of a moved enumeration type, use-visible in a body",
       {{"kinds.1.ada",
         "package Kinds is\n   type Kind is (Container, Routine);\n   type Info is record\n      K : Kind;\n"
         "   end record;\n   procedure Put (I : Info);\nend Kinds;\n"},
        {"kinds.2.ada", "package body Kinds is\n   procedure Put (I : Info) is\n   begin\n      null;\n   end Put;\n"
         "end Kinds;\n"},
        {"outs.1.ada", "package Outs is\n   Width : Integer := 0;\nend Outs;\n"},
        {"tests.1.ada", "package Tests is\n   procedure Run;\nend Tests;\n"},
        {"tests.2.ada",
         "with Kinds;\npackage body Tests is\n   procedure Run is\n      use Kinds;\n   begin\n"
         "      Put ((K => Container));\n   end Run;\nend Tests;\n"}},
       "Kinds.Kind => Outs.Kind\n",
       {{"tests.2.ada",
         "with Kinds;\nwith Outs;\npackage body Tests is\n   procedure Run is\n      use Kinds;\n   begin\n"
         "      Put ((K => Outs.Container));\n   end Run;\nend Tests;\n"}}},
  });
}

// An operation is primitive when it is declared in the same package as its type and has a
// parameter or result of it. Moving just the type would separate the two, so derived types would
// no longer inherit the operations and calls would no longer dispatch.
TEST(LibraryRenamingFaults, MovesOfTypesWhoseOperationsStayBehindAreRefused) {
  // Shared by the refused and the accepted cases, which shows that the decision depends on the
  // moved type and not on its package. Notify takes Listener'Class, which does not make it
  // primitive, so it must be missing from the message about Listener.
  const Files units = {
      {"lists.1.ada",
       "package Lists is\n   type Listener is abstract tagged null record;\n"
       "   procedure Start (L : in out Listener) is abstract;\n"
       "   function Name (L : access Listener) return String;\n"
       "   procedure Notify (L : Listener'Class);\n"
       "   type Count is range 0 .. 10;\n   function Next (C : Count) return Count;\n"
       "   subtype Small is Count range 0 .. 5;\n   procedure Show (S : Small);\n"
       "   type Level is range 0 .. 3;\nend Lists;\n"},
      {"lists.2.ada",
       "package body Lists is\n"
       "   function Name (L : access Listener) return String is\n   begin\n      return \"\";\n   end Name;\n"
       "   procedure Notify (L : Listener'Class) is\n   begin\n      null;\n   end Notify;\n"
       "   function Next (C : Count) return Count is\n   begin\n      return C + 1;\n   end Next;\n"
       "   procedure Show (S : Small) is\n   begin\n      null;\n   end Show;\nend Lists;\n"},
      {"results.1.ada", "package Results is\n   Total : Integer := 0;\nend Results;\n"},
  };
  // The operations are named in the order of their declaration. Name counts though its parameter
  // is an access parameter, Show counts for Count because Small is merely a subtype of it, and
  // Push counts although it stands in the private part. With a single operation the message
  // changes to the singular, "operation" and "lose it".
  Check_Refused({
      {"an abstract tagged type with abstract operations and one of an access parameter",
       units,
       "Lists.Listener => Results.Listener\n",
       "*** Source declaration Lists.Listener is specified to move into Results but its primitive operations "
       "Lists.Start, Lists.Name would stay in Lists: moved, the type would lose them."},
      {"an untagged type, an operation of a subtype of it included",
       units,
       "Lists.Count => Results.Count\n",
       "*** Source declaration Lists.Count is specified to move into Results but its primitive operations "
       "Lists.Next, Lists.Show would stay in Lists: moved, the type would lose them."},
      {"a record type, its operation in the private part",
       {{"stacks.1.ada",
         "package Stacks is\n   type Stack is record\n      N : Integer := 0;\n   end record;\n"
         "   procedure Reset;\nprivate\n   procedure Push (S : in out Stack);\nend Stacks;\n"},
        {"stacks.2.ada", "package body Stacks is\n   procedure Push (S : in out Stack) is\n   begin\n      S.N := 1;\n"
         "   end Push;\n   procedure Reset is\n   begin\n      null;\n   end Reset;\nend Stacks;\n"},
        {"results.1.ada", "package Results is\n   Total : Integer := 0;\nend Results;\n"}},
       "Stacks.Stack => Results.Stack\n",
       "*** Source declaration Stacks.Stack is specified to move into Results but its primitive operation "
       "Stacks.Push would stay in Stacks: moved, the type would lose it."},
  });
  // No operation in Lists has a parameter or result of type Level, so it leaves nothing behind and
  // goes to the end of the visible part of Results.
  Check_Accepted({
      {"a type without primitive operations", units, "Lists.Level => Results.Level\n",
       {{"results.1.ada", "package Results is\n   Total : Integer := 0;\n   type Level is range 0 .. 3;\nend Results;\n"}}},
  });
}

TEST(LibraryRenamingFaults, NewNamesThatCancelAUseVisibleDeclarationAreRefused) {
  // Both packages are used where the client names the other package's
  // declaration: two use-visible declarations of one name that are not both
  // overloadable hide each other, and the name would no longer resolve.
  const Files curses = {
      {"curses.1.ada", "package Curses is\n   procedure Clear_To_End;\nend Curses;\n"},
      {"curses.2.ada", "package body Curses is\n   procedure Clear_To_End is\n   begin\n      null;\n"
       "   end Clear_To_End;\nend Curses;\n"},
      {"curses.menus.1.ada", "package Curses.Menus is\n   type Driver_Result is (Ok, Failed);\nend Curses.Menus;\n"},
  };
  // Both cases share the curses units and the mapping and differ in the client, that is, in where
  // the use clauses stand in relation to the name. A clause on a specification also reaches its
  // body, which is why the second body needs no context clause of its own.
  struct Case {
    const char* Name;
    Files Client;
    // Starts with the slash so that the whole file name is compared and not just the end of a
    // longer one.
    std::string Place;  // the end of the file name and the line
  };
  const std::vector<Case> cases = {
      {"use clauses of the body",
       {{"demo.1.ada", "package Demo is\n   procedure Run;\nend Demo;\n"},
        {"demo.2.ada",
         "with Curses; use Curses;\nwith Curses.Menus; use Curses.Menus;\npackage body Demo is\n"
         "   procedure Run is\n      R : Driver_Result := Ok;\n   begin\n      Clear_To_End;\n   end Run;\nend Demo;\n"}},
       "/demo.2.ada, line 5"},
      {"use clauses of the specification, the name in the body of a child",
       {{"demo.1.ada", "package Demo is\nend Demo;\n"},
        {"demo.handler.1.ada",
         "with Curses; use Curses;\nwith Curses.Menus; use Curses.Menus;\npackage Demo.Handler is\n"
         "   procedure Run;\nend Demo.Handler;\n"},
        {"demo.handler.2.ada",
         "package body Demo.Handler is\n   procedure Run is\n   begin\n      declare\n"
         "         R : constant Driver_Result := Ok;\n      begin\n         Clear_To_End;\n      end;\n"
         "   end Run;\nend Demo.Handler;\n"}},
       "/demo.handler.2.ada, line 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Compiled_View view;
    // The new name is free in Curses itself. The clash exists only for a client that uses both
    // packages, so looking at the package of the renamed procedure would not find it.
    view.Env.File("policy/Kestrix/declaration_mapping", "Curses.Clear_To_End => Curses.Driver_Result\n");
    std::vector<std::string> paths;
    // Writes the shared units first and the client after them, and keeps the paths of both groups,
    // since a refused run may touch neither.
    for (const Files& files : {curses, c.Client}) {
      for (const auto& [file, text] : files) paths.push_back(view.Unit(file, text));
    }
    const auto lines = view.Run({"-Rename_Declarations", Remove});
    // Has to stop the test, because lines[0] is read below.
    ASSERT_EQ(lines.size(), 2U) << ::testing::PrintToString(lines);
    const std::string head =
        "*** Source declaration Curses.Clear_To_End is specified to be renamed to Driver_Result but at ";
    // Together with the head this covers the message except for the folder of the client's file,
    // which lies between "but at " and the start of Place.
    const std::string tail = c.Place + " the name Driver_Result, which denotes Curses.Menus'S.Driver_Result, would "
                             "be ambiguous with the renamed declaration.";
    EXPECT_TRUE(lines[0].starts_with(head) && lines[0].ends_with(tail)) << lines[0];
    for (const std::string& path : paths) EXPECT_EQ(view.Rewritten(path), "") << path;
  }
}

}  // namespace

namespace {

// Ada does not distinguish upper and lower case in identifiers, so E_OK, E_Ok and e_ok are one
// name, and comparing the spellings would miss the clash. An enumeration literal counts as
// declared directly in its package: Aux.E_Ok is taken although it is written inside the type
// Eti_Error.
TEST(LibraryRenamingFaults, DestinationsThatDeclareTheNameInAnotherCaseAreRefused) {
  // "Line number 1" is the line of the mapping, not of an Ada file. The second mapping of each
  // policy has no clash and must draw no message of its own, since more than one message would
  // fail the check. The last case shows that a rename within one package meets the same rule as a
  // move.
  Check_Refused({
      {"an enumeration literal of the destination spelt in another case",
       {{"consts.1.ada", "package Consts is\n   E_OK : constant := 0;\n   OK : constant := 1;\nend Consts;\n"},
        {"aux.1.ada", "package Aux is\n   type Eti_Error is (E_Current, E_Ok);\nend Aux;\n"}},
       "Consts.E_OK => Aux.E_OK\nConsts.OK => Consts.Okay\n",
       "*** On Line number 1 Destination declaration Aux.E_OK already exists."},
      {"an object of the destination spelt in another case",
       {{"consts.1.ada", "package Consts is\n   E_OK : constant := 0;\n   OK : constant := 1;\nend Consts;\n"},
        {"aux.1.ada", "package Aux is\n   e_ok : constant := 2;\nend Aux;\n"}},
       "Consts.E_OK => Aux.E_OK\nConsts.OK => Consts.Okay\n",
       "*** On Line number 1 Destination declaration Aux.E_OK already exists."},
      {"a rename in place to a literal spelt in another case",
       {{"aux.1.ada", "package Aux is\n   type Eti_Error is (E_Current, E_Ok);\n   Code : constant := 0;\n   Max : constant := 1;\nend Aux;\n"}},
       "Aux.Code => Aux.E_OK\nAux.Max => Aux.Most\n",
       "*** On Line number 1 Destination declaration Aux.E_OK already exists."},
  });
}

// The destination's specification names the moved declaration before the
// end of its visible part, where the moved text goes by default: it goes
// before the first item that names it, or the move is refused.
TEST(LibraryRenamingFaults, MovesIntoADestinationThatUsesTheDeclarationEarlier) {
  // The body of Limits, kept apart because three of the unit sets below combine it with different
  // specifications. It has to be there since Supported is a function that needs a body.
  const Files limits = {
      {"limits.2.ada",
       "package body Limits is\n   function Supported return Options.Support is\n   begin\n      return True;\n"
       "   end Supported;\nend Limits;\n"}};
  // The order in which the units are added matters: the specification of Limits becomes used[2],
  // and is taken from there again further down.
  Files used = limits;
  used.push_back({"options.1.ada",
                  "package Options is\n   subtype Support is Boolean range False .. True;\n   Max : constant := 1;\n"
                  "end Options;\n"});
  used.push_back({"limits.1.ada",
                  "with Options;\npackage Limits is\n   Count : constant := 2;\n   -- Whether it is supported.\n"
                  "   function Supported return Options.Support;\n   Max : constant := 3;\nend Limits;\n"});
  // In the first case the text goes in above the comment of Supported, not between the two, so
  // that the comment still belongs to the function. In the second case the only use is in the
  // private part, which comes after the default place, so nothing special is needed. Both uses
  // become Limits.Support, and the with for Options is kept.
  Check_Accepted({
      {"a subtype named by a function of the destination goes before the function and its comment",
       used,
       "Options.Support => Limits.Support\n",
       {{"limits.1.ada",
         "with Options;\npackage Limits is\n   Count : constant := 2;\n"
         "   subtype Support is Boolean range False .. True;\n   -- Whether it is supported.\n"
         "   function Supported return Limits.Support;\n   Max : constant := 3;\nend Limits;\n"}}},
      {"names in the destination's private part follow the moved text",
       {{"options.1.ada", "package Options is\n   subtype Support is Boolean range False .. True;\nend Options;\n"},
        {"limits.1.ada",
         "with Options;\npackage Limits is\n   Max : constant := 3;\nprivate\n"
         "   Kept : constant Options.Support := True;\nend Limits;\n"}},
       "Options.Support => Limits.Support\n",
       {{"limits.1.ada",
         "with Options;\npackage Limits is\n   Max : constant := 3;\n   subtype Support is Boolean range False .. True;\n"
         "private\n   Kept : constant Limits.Support := True;\nend Limits;\n"}}},
  });
  Files shared = limits;
  shared.push_back({"options.1.ada",
                    "package Options is\n   subtype Support is Boolean range False .. True;\nend Options;\n"});
  // The function starts on the same line as "package Limits is", so there is no line of its own
  // before which the subtype could go. The mapping is refused rather than the line split.
  shared.push_back({"limits.1.ada",
                    "with Options;\npackage Limits is function Supported return Options.Support;\n"
                    "   Max : constant := 3;\nend Limits;\n"});
  // Support now depends on Last, and both are to move. Support would have to go before Supported
  // while Last goes to the end, so Support would name a constant that is declared after it.
  Files ordered = limits;
  ordered.push_back({"options.1.ada",
                     "package Options is\n   Last : constant Boolean := True;\n"
                     "   subtype Support is Boolean range False .. Last;\nend Options;\n"});
  ordered.push_back(used[2]);
  {
    // The moved text names another declaration that moves to the end of
    // the destination (which the check of its own refuses too).
    Compiled_View view;
    view.Env.File("policy/Kestrix/declaration_mapping", "Options.Support => Limits.Support\nOptions.Last => Limits.Last\n");
    std::vector<std::string> paths;
    for (const auto& [file, text] : ordered) paths.push_back(view.Unit(file, text));
    const auto lines = view.Run({"-Rename_Declarations", Remove});
    // Searches the output for the message instead of calling Check_Refused, because this mapping
    // draws more than one message and Check_Refused insists on exactly one. The folder between "at
    // " and "/limits.1.ada" is left out of the comparison.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& L) {
      return L.starts_with("*** Source declaration Options.Support is specified to move into Limits but Limits names it "
                           "before the place the moved declaration would go, at ") &&
             L.ends_with("/limits.1.ada, line 5.");
    })) << ::testing::PrintToString(lines);
    // The extra messages do not loosen the main rule: a refused mapping leaves the files alone,
    // whatever the number of reasons.
    for (const std::string& path : paths) EXPECT_EQ(view.Rewritten(path), "") << path;
  }
  Check_Refused({
      {"the first item that names it shares its line with the package's head",
       shared,
       "Options.Support => Limits.Support\n",
       "*** Source declaration Options.Support is specified to move into Limits but Limits names it before the "
       "place the moved declaration would go, at <dir>/limits.1.ada, line 2."},
  });
}

// A moved declaration hides, where its new place is seen (the destination's
// body, its subunits and child units), a declaration of the same name that
// a name there denotes today.
TEST(LibraryRenamingFaults, MovesThatHideADeclarationAtTheDestinationAreRefused) {
  // There are two things called Multicast_Loop: a literal of Option in the parent Socks and a
  // number in Socks.Constants. Within Socks.Multicast the bare name means the literal, because a
  // child sees its parent's declarations directly. Once the number is declared in Socks.Multicast
  // itself, the nearer declaration wins, and "Set (Multicast_Loop)" would pass a number where an
  // Option is wanted.
  const Files units = {
      {"socks.1.ada", "package Socks is\n   type Option is (Reuse_Addr, Multicast_Loop);\nend Socks;\n"},
      {"socks.constants.1.ada", "package Socks.Constants is\n   Multicast_Loop : constant := 16#22#;\nend Socks.Constants;\n"},
      {"socks.multicast.1.ada", "package Socks.Multicast is\n   procedure Join;\nend Socks.Multicast;\n"},
      {"socks.multicast.2.ada",
       "package body Socks.Multicast is\n   procedure Set (O : Option) is\n   begin\n      null;\n   end Set;\n"
       "   procedure Join is\n   begin\n      Set (Multicast_Loop);\n   end Join;\nend Socks.Multicast;\n"},
  };
  // The three cases cover the places that see the destination's declarations without a use clause:
  // its body, a subunit of the body, and a child unit. None of these names is part of the mapping,
  // so they have to be searched for separately. The last case gives the destination a
  // specification without a procedure, so that it needs no body.
  Check_Refused({
      {"an enumeration literal of the parent named in the destination's body",
       units,
       "Socks.Constants.Multicast_Loop => Socks.Multicast.Multicast_Loop\n",
       "*** Source declaration Socks.Constants.Multicast_Loop is specified to move into Socks.Multicast but at "
       "<dir>/socks.multicast.2.ada, line 8 the name Multicast_Loop, which denotes Socks'S.Option.Multicast_Loop, would denote the "
       "renamed declaration instead."},
      {"the literal named in a subunit of the destination's body",
       {units[0], units[1], units[2],
        {"socks.multicast.2.ada",
         "package body Socks.Multicast is\n   procedure Join is separate;\nend Socks.Multicast;\n"},
        {"socks.multicast.join.2.ada",
         "separate (Socks.Multicast)\nprocedure Join is\n   O : Option := Multicast_Loop;\nbegin\n   null;\nend Join;\n"}},
       "Socks.Constants.Multicast_Loop => Socks.Multicast.Multicast_Loop\n",
       "*** Source declaration Socks.Constants.Multicast_Loop is specified to move into Socks.Multicast but at "
       "<dir>/socks.multicast.join.2.ada, line 3 the name Multicast_Loop, which denotes Socks'S.Option.Multicast_Loop, "
       "would denote the renamed declaration instead."},
      {"the literal named in a child unit of the destination",
       {units[0], units[1], {"socks.multicast.1.ada", "package Socks.Multicast is\n   Count : Integer := 0;\nend Socks.Multicast;\n"},
        {"socks.multicast.loops.1.ada",
         "package Socks.Multicast.Loops is\n   Default : constant Option := Multicast_Loop;\nend Socks.Multicast.Loops;\n"}},
       "Socks.Constants.Multicast_Loop => Socks.Multicast.Multicast_Loop\n",
       "*** Source declaration Socks.Constants.Multicast_Loop is specified to move into Socks.Multicast but at "
       "<dir>/socks.multicast.loops.1.ada, line 2 the name Multicast_Loop, which denotes Socks'S.Option.Multicast_Loop, "
       "would denote the renamed declaration instead."},
  });
}

// Two packages made use-visible by use clauses with expanded names: a new
// name that one declares makes the other's declaration of it no longer
// use-visible.
TEST(LibraryRenamingFaults, NewNamesAmbiguousThroughExpandedUseClausesAreRefused) {
  Check_Refused({
      {"a constant of a sibling named where both siblings are used by their expanded names",
       {{"top.1.ada", "package Top is\nend Top;\n"},
        {"top.curses.1.ada", "package Top.Curses is\n   procedure Clear;\n   procedure Beep;\nend Top.Curses;\n"},
        {"top.curses.2.ada",
         "package body Top.Curses is\n   procedure Clear is\n   begin\n      null;\n   end Clear;\n"
         "   procedure Beep is\n   begin\n      null;\n   end Beep;\nend Top.Curses;\n"},
        {"top.menus.1.ada", "package Top.Menus is\n   Null_Menu : constant Integer := 0;\nend Top.Menus;\n"},
        {"main.2.ada",
         "with Top.Curses; use Top.Curses;\nwith Top.Menus; use Top.Menus;\nprocedure Main is\n"
         "   M : Integer := 1;\nbegin\n   if M = Null_Menu then\n      Clear;\n   end if;\nend Main;\n"}},
       "Top.Curses.Clear => Top.Curses.Null_Menu\nTop.Curses.Beep => Top.Curses.Ring\n",
       "*** Source declaration Top.Curses.Clear is specified to be renamed to Null_Menu but at <dir>/main.2.ada, line 6 "
       "the name Null_Menu, which denotes Top.Menus'S.Null_Menu, would be ambiguous with the renamed declaration."},
  });
}

}  // namespace
