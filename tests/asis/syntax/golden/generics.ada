generic
   type Item is private;
   type Index is (<>);
   type Num is range <>;
   type Arr is array (Index range <>) of Item;
   type Acc is access all Item;
   type Der is new Parent with private;
   type Lim (<>) is limited private;
   type Inc;
   Size : in Natural := 10;
   Obj : in out Item;
   Nn : in not null Ptr;
   Ac : access Item;
   with procedure Put (X : Item) is <>;
   with function "=" (L, R : Item) return Boolean is Equal;
   with package P is new G (<>);
   with package Q is new G (Item => Item, others => <>);
package Gen is
   procedure Inst is new Proc (Integer, Name => "x");
   package Pk is new Gen2 (T => Integer);
   generic package Ren renames Gen3;
end Gen;
