with Ada.Text_IO;
package body Inventory.Reports is

   procedure Print_Line (Name : String; Amount : Level) is
   begin
      Ada.Text_IO.Put_Line (Name & Level'Image (Amount));
   end Print_Line;

   procedure Print (Stock : Stock_Table; Only_Low : Boolean) is
      Pending : Color_Stacks.Stack;
      C       : Color;
   begin
      for Each in Color loop
         if not Only_Low or Is_Low (Stock, Each) then
            Color_Stacks.Push (Pending, Each);
         end if;
      end loop;
      while Color_Stacks.Depth (Pending) > 0 loop
         Color_Stacks.Pop (Pending, C);
         Print_Line (Describe (C), Stock (C));
      end loop;
   end Print;

end Inventory.Reports;
