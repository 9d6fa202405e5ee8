-- Stock levels of a small shop, by colour of the article.
package Inventory is

   type Color is (Red, Green, Blue, Yellow);

   type Level is range 0 .. 1_000;

   type Stock_Table is array (Color) of Level;

   Low_Mark, High_Mark : constant Level := 10;

   procedure Add (Stock : in out Stock_Table; C : Color; Amount : Level);

   function Describe (C : Color) return String;

   function Is_Low (Stock : Stock_Table; C : Color) return Boolean;

   procedure Count_Items (Stock : Stock_Table; Total : out Natural);

end Inventory;
