--  Runs the test cases of Behaviour_Tests through the framework's TAP
--  runner; the report is the program's output.
with Ahven.Framework;
with Ahven.Tap_Runner;
with Behaviour_Tests;

procedure Ahven_Behaviour is
   Suite : Ahven.Framework.Test_Suite := Ahven.Framework.Create_Suite ("Behaviour");
   Arithmetic : Behaviour_Tests.Arithmetic;
   Outcomes : Behaviour_Tests.Outcomes;
begin
   Ahven.Framework.Add_Static_Test (Suite, Arithmetic);
   Ahven.Framework.Add_Static_Test (Suite, Outcomes);
   Ahven.Tap_Runner.Run (Suite);
end Ahven_Behaviour;
