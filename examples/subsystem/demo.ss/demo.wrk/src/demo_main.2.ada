with Inventory, Inventory.Reports;
procedure Demo_Main is
   Stock : Inventory.Stock_Table := (5, 20, 0, 12);
   Total : Natural;
begin
   Inventory.Add (Stock, Inventory.Blue, 3);
   Inventory.Count_Items (Stock, Total);
   Inventory.Reports.Print (Stock, True);
end Demo_Main;
