package body Stacks is

   procedure Push (S : in out Stack; X : Item) is
   begin
      if S.Top = Capacity then
         raise Overflow;
      end if;
      S.Top := S.Top + 1;
      S.Items (S.Top) := X;
   end Push;

   procedure Pop (S : in out Stack; X : out Item) is
   begin
      if S.Top = 0 then
         raise Underflow;
      end if;
      X := S.Items (S.Top);
      S.Top := S.Top - 1;
   end Pop;

   function Depth (S : Stack) return Natural is
   begin
      return S.Top;
   end Depth;

end Stacks;
