pragma Style_Checks (Off);
with Ada.Text_IO;
pragma Elaborate_All (Ada.Text_IO);
private package Parent.Child
  with Preelaborate
is
   pragma Pure;
   procedure P (X : Integer)
     with Pre => X > 0, Post'Class => True, Inline;
   pragma Import (Convention => C, Entity => P, External_Name => "p");
   pragma Assert (if X then Y);
   pragma Interface (C, P);
end Parent.Child;
pragma Compile_Time_Warning (False, "x");
