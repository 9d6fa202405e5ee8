procedure Exprs is
begin
   X := -A * B + C ** 2 - abs D & "s";
   X := A and then B or else not C;
   X := A in 1 .. 10 and B not in T | 3;
   X := F (A) (1 .. 2);
   X := R.C'First (1) + T'Image (V);
   X := T'(1, 2) & T'(others => 0) & (X => 1, Y => <>) & (B with C => 1);
   X := new T'(0);
   X := new T (5);
   X := P.all;
   X := (if A then B elsif C then D else E);
   X := (case K is when 1 => A, when others => B);
   X := (for all I in S'Range => I > 0);
   X := (declare Y : constant Integer := 1; begin Y + 1);
   X := (Base with delta C => 1);
   X := [1, 2, 3];
   X := [for I in 1 .. 3 => I];
   X := @ + 1;
   X := "+" (A, B);
   X := Integer'Base (3) + Pkg."-" (A);
end Exprs;
