-- A bounded stack of any private type.
generic
   type Item is private;
   Capacity : Positive;
package Stacks is

   type Stack is limited private;

   Overflow, Underflow : exception;

   procedure Push (S : in out Stack; X : Item);
   procedure Pop (S : in out Stack; X : out Item);
   function Depth (S : Stack) return Natural;

private

   type Item_Array is array (1 .. Capacity) of Item;

   type Stack is record
      Items : Item_Array;
      Top   : Natural := 0;
   end record;

end Stacks;
