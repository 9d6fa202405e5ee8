package body Decls is
   A, B : aliased constant Integer := 1;
   C : Float;
   D : constant Float;
   Max : constant := 10;
   Pi : constant := 3.14;
   E : exception;
   F : Integer renames A;
   G : exception renames E;
   H : array (1 .. 3) of Boolean := (others => False);
   P : not null access constant Integer := A'Access;
   procedure Q (X : in Integer; Y : out Float; Z : in out Boolean; W : access Integer);
   function R (X : Integer := 0) return not null Ptr;
   procedure V (A : in not null Ptr; B : not null access Integer; C : access constant Integer);
   function Fa return access Integer;
   function Fb return not null access constant Integer;
   type Rec (D1 : not null access Integer; D2 : not null Ptr; D3 : Natural := 0) is null record;
   procedure S renames Q;
   function "+" (L, R : T) return T;
   overriding procedure Op (X : T) is null;
   not overriding function Fn (X : T) return Boolean is abstract;
   function Ex (X : Integer) return Integer is (X + 1) with Inline;
   package P2 renames Ada.Text_IO;
   package body Sub is separate;
   procedure Stub is separate;
   use Ada.Text_IO;
   use type Ada.Calendar.Time;
   use all type T;
   procedure Body_Only is
   begin
      null;
   end Body_Only;
end Decls;
