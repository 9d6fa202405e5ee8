with Ada.Text_IO;
with Ahven;

package body Behaviour_Tests is

   procedure Assert_Natural_Equal is new Ahven.Assert_Equal
     (Data_Type => Natural, Image => Natural'Image);

   procedure Sums (T : in out Ahven.Framework.Test_Case'Class);
   procedure Products;
   procedure Set_Up_Count (T : in out Ahven.Framework.Test_Case'Class);
   procedure Passes;
   procedure Fails;
   procedure Skips;
   procedure Raises;
   procedure Wrong_Count;

   procedure Initialize (T : in out Arithmetic) is
   begin
      Set_Name (T, "Arithmetic");
      Ahven.Framework.Add_Test_Routine (T, Sums'Access, "sums");
      Ahven.Framework.Add_Test_Routine (T, Products'Access, "products");
      Ahven.Framework.Add_Test_Routine (T, Set_Up_Count'Access, "set up count");
   end Initialize;

   procedure Set_Up (T : in out Arithmetic) is
   begin
      T.Set_Ups := T.Set_Ups + 1;
   end Set_Up;

   procedure Initialize (T : in out Outcomes) is
   begin
      Set_Name (T, "Outcomes");
      Ahven.Framework.Add_Test_Routine (T, Passes'Access, "passes");
      Ahven.Framework.Add_Test_Routine (T, Fails'Access, "fails");
      Ahven.Framework.Add_Test_Routine (T, Skips'Access, "skips");
      Ahven.Framework.Add_Test_Routine (T, Raises'Access, "raises");
      Ahven.Framework.Add_Test_Routine (T, Wrong_Count'Access, "wrong count");
   end Initialize;

   procedure Sums (T : in out Ahven.Framework.Test_Case'Class) is
      pragma Unreferenced (T);
      Total : Natural := 0;
   begin
      for I in 1 .. 10 loop
         Total := Total + I;
      end loop;
      Assert_Natural_Equal (Total, 55, "sum of 1 .. 10");
   end Sums;

   procedure Products is
      Product : Natural := 1;
   begin
      for I in 1 .. 5 loop
         Product := Product * I;
      end loop;
      Ahven.Assert (Product = 120, "5! is 120");
   end Products;

   procedure Set_Up_Count (T : in out Ahven.Framework.Test_Case'Class) is
   begin
      Ahven.Assert (Arithmetic (T).Set_Ups > 0, "Set_Up ran first");
   end Set_Up_Count;

   procedure Passes is
   begin
      Ada.Text_IO.Put_Line ("output of a passing routine");
      Ahven.Assert (True, "true holds");
   end Passes;

   procedure Fails is
   begin
      Ahven.Fail ("this routine fails");
   end Fails;

   procedure Skips is
   begin
      Ahven.Skip ("not this time");
   end Skips;

   procedure Raises is
   begin
      raise Constraint_Error;
   end Raises;

   procedure Wrong_Count is
   begin
      Assert_Natural_Equal (2 + 2, 5, "two and two");
   end Wrong_Count;

end Behaviour_Tests;
