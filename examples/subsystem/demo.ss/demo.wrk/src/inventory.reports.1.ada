-- Reports over the stock: a child of Inventory.
with Stacks;
package Inventory.Reports is

   package Color_Stacks is new Stacks (Color, 8);

   procedure Print (Stock : Stock_Table; Only_Low : Boolean);

end Inventory.Reports;
