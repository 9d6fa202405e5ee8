with Ada.Text_IO;
use Ada.Text_IO;

package body Inventory is

   pragma Suppress (Range_Check);

   procedure Add (Stock : in out Stock_Table; C : Color; Amount : Level) is
   begin
      Stock (C) := Stock (C) + Amount;
   end Add;

   function Describe (C : Color) return String is
   begin
      case C is
         when Red =>
            return "red";
         when Green =>
            return "green";
         when others =>
            return "another colour";
      end case;
   end Describe;

   function Is_Low (Stock : Stock_Table; C : Color) return Boolean is
   begin
      return Stock (C) < Low_Mark and Stock (C) /= 0;
   end Is_Low;

   procedure Count_Items (Stock : Stock_Table; Total : out Natural) is separate;

begin
   Put_Line ("inventory ready");
end Inventory;
