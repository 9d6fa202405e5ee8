procedure Stmts is
begin
   X := Y;
   P;
   P (1, B => 2);
   <<L1>> <<L2>> null;
   if A then null; elsif B then null; else null; end if;
   case V is
      when 1 | 3 .. 5 => null;
      when Sub => null;
      when others => null;
   end case;
   Outer : loop exit Outer when Done; end loop Outer;
   while C loop null; end loop;
   for I in reverse 1 .. N loop null; end loop;
   for E of Arr loop null; end loop;
   Blk : declare Z : Integer; begin null; exception when others => raise; end Blk;
   return;
   goto L1;
   raise E with "message";
   delay 1.0;
   delay until T;
   abort T1, T2;
   T.E (1);
   requeue E with abort;
   return R : Integer := 0 do R := 1; end return;
end Stmts;
