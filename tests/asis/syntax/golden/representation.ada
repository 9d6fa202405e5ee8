package Reps is
   type E is (A, B);
   for E use (A => 1, B => 2);
   for E'Size use 8;
   type R is record X : Integer; Y : Boolean; end record;
   for R use record
      at mod 4;
      X at 0 range 0 .. 31;
      pragma Comment;
      Y at 4 range 0 .. 0;
   end record;
   V : Integer;
   for V use at 16#100#;
   for V'Address use System'To_Address (0);
end Reps;
