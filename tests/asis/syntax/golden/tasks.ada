package body Tasks is
   task type Worker (Id : Natural) is
      entry Start (X : Integer);
      entry Family (1 .. 3);
   private
      entry Hidden;
   end Worker;
   task Single;
   protected type Lock is new Iface with
      procedure Seize;
      function Held return Boolean;
      entry Wait (X : Integer);
   private
      Flag : Boolean := False;
   end Lock;
   task body Worker is
   begin
      accept Start (X : Integer) do null; end Start;
      select
         when Ready => accept Family (2);
      or
         delay 1.0; null;
      or
         terminate;
      end select;
      select T.E; else null; end select;
      select T.E; or delay 2.0; end select;
      select delay 3.0; then abort Long; end select;
   end Worker;
   protected body Lock is
      procedure Seize is begin null; end Seize;
      function Held return Boolean is (Flag);
      entry Wait (X : Integer) when Flag is begin null; end Wait;
   end Lock;
   task body Single is separate;
end Tasks;
