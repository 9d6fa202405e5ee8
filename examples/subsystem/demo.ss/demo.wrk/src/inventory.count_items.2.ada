separate (Inventory)
procedure Count_Items (Stock : Stock_Table; Total : out Natural) is
begin
   Total := 0;
   for C in Color loop
      for Unit in 1 .. Natural (Stock (C)) loop
         if Total = Natural'Last then
            exit;
         end if;
         Total := Total + 1;
      end loop;
   end loop;
end Count_Items;
