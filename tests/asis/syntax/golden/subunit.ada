separate (Parent.Body_Unit)
procedure Sub (X : Integer) is
   --  a comment
begin
   null;
end Sub;
