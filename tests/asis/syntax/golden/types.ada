package Types is
   type Color is (Red, Green, 'x');
   type Int is range -10 .. 10;
   type Unsigned is mod 2 ** 8;
   type Real is digits 6 range 0.0 .. 1.0;
   type Fix is delta 0.01 range 0.0 .. 1.0;
   type Dec is delta 0.01 digits 8;
   type Vec is array (Positive range <>) of aliased Integer;
   type Mat is array (1 .. 3, Color) of Real;
   type Rec (D : Boolean := True) is record
      X : Integer;
      case D is
         when True => Y : Float;
         when others => null;
      end case;
   end record;
   type Node;
   type Acc is access all Node;
   type Proc is access protected procedure (X : Integer);
   type Func is not null access function return Integer;
   type Base is abstract tagged limited private;
   type Der is new Base with record Z : Integer; end record;
   type Ext is new Base and Iface with private;
   type Iface is limited interface and Other;
   type Plain is new Integer range 1 .. 5;
   type Tag is tagged;
   subtype Small is Int range 1 .. 5;
   subtype Short is String (1 .. 10);
   subtype Disc is Rec (D => False);
   subtype Guess is Rec (Flag);
private
   type Base is abstract tagged limited null record;
end Types;
