--  A program of the behaviour check of the real-code check: calls of the
--  library whose results do not depend on the machine's state.
with Ada.Text_IO;
with POSIX;
with POSIX.Files;
with POSIX.Process_Environment;
procedure Florist_Behaviour is
   use POSIX;
   function P (S : String) return POSIX_String is
   begin
      return To_POSIX_String (S);
   end P;
begin
   Ada.Text_IO.Put_Line (To_String (P ("posix string")));
   Ada.Text_IO.Put_Line (Boolean'Image (POSIX.Files.Is_Directory (P ("/"))));
   Ada.Text_IO.Put_Line (Boolean'Image (POSIX.Files.Is_File (P ("/"))));
   POSIX.Process_Environment.Set_Environment_Variable (P ("BEHAVIOUR_X"), P ("42"));
   Ada.Text_IO.Put_Line (To_String (POSIX.Process_Environment.Environment_Value_Of (P ("BEHAVIOUR_X"))));
   Ada.Text_IO.Put_Line (POSIX.Image (POSIX.No_Such_File_Or_Directory));
   begin
      POSIX.Files.Unlink (P ("/nonexistent/behaviour"));
   exception
      when POSIX_Error =>
         Ada.Text_IO.Put_Line ("error: " & POSIX.Image (POSIX.Get_Error_Code));
   end;
end Florist_Behaviour;
