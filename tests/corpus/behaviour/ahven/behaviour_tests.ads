--  Test cases for the behaviour check of the real-code check: routines that
--  pass, fail, skip and raise, so that the framework reports each outcome.
with Ahven.Framework;

package Behaviour_Tests is

   type Arithmetic is new Ahven.Framework.Test_Case with record
      Set_Ups : Natural := 0;
   end record;

   procedure Initialize (T : in out Arithmetic);
   procedure Set_Up (T : in out Arithmetic);

   type Outcomes is new Ahven.Framework.Test_Case with null record;

   procedure Initialize (T : in out Outcomes);

end Behaviour_Tests;
