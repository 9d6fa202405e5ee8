/*
 * Builds the Ada text of package STANDARD once and hands out a reference to that one string. Build
 * joins fixed declarations with two generated parts: the 256 character literals, repeated in three
 * enumeration types, and the nested package ASCII. The names of positions 0 to 31 come from one
 * table for both parts, so an edit there changes the literals and the ASCII constants together.
 */
#include "asis/library/standard_source.h"

#include <array>
#include <string_view>

namespace Standard_Source {

namespace {

// The names of the control positions of CHARACTER (0 .. 31, 127 .. 159);
// the reference manual prints them in italics since they are no
// identifiers a program can write; here they are written as identifiers.
constexpr std::array<std::string_view, 32> Low_Controls = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
// Index 0 stands for position 127, so entry i names position 127 + i: NEL at index 6 is position
// 133, and APC at index 32 is 159. The order therefore carries the meaning. An entry left out
// would shift those after it and leave an empty name at the end, without a compile error.
constexpr std::array<std::string_view, 33> High_Controls = {
    "DEL",  "RESERVED_128", "RESERVED_129", "BPH", "NBH", "RESERVED_132", "NEL",
    "SSA",  "ESA",          "HTS",          "HTJ", "VTS", "PLD",          "PLU",
    "RI",   "SS2",          "SS3",          "DCS", "PU1", "PU2",          "STS",
    "CCH",  "MW",           "SPA",          "EPA", "SOS", "RESERVED_153", "SCI",
    "CSI",  "ST",           "OSC",          "PM",  "APC"};

// The 256 literals of a character type, eight to a line.
std::string Character_Literals() {
  // Literals are written in position order, because an Ada enumeration literal takes its position
  // from its place in the list.
  std::string out;
  for (int pos = 0; pos < 256; ++pos) {
    if (pos % 8 == 0) out += "      ";
    if (pos < 32) {
      out += Low_Controls[static_cast<std::size_t>(pos)];
    } else if (pos >= 127 && pos < 160) {
      out += High_Controls[static_cast<std::size_t>(pos - 127)];
    } else {
      out += '\'';
      // Each graphic character is one byte, so positions 160 to 255 come out as Latin-1 and not as
      // UTF-8. A reader of the text has to take it byte by byte.
      out += static_cast<char>(pos);
      out += '\'';
    }
    if (pos != 255) out += ",";
    // Position 255 also ends a line (255 % 8 is 7), so the closing parenthesis that Build adds
    // starts on a line of its own.
    out += (pos % 8 == 7) ? "\n" : " ";
  }
  return out;
}

// The constants of package ASCII: control characters and the names of some
// graphic ones.
std::string Ascii_Package() {
  std::string out = "   package ASCII is\n";
  // Writes one declaration, by position and not by literal: for ("NUL", 0) it is NUL : constant
  // CHARACTER := CHARACTER'VAL (0);
  auto constant = [&out](std::string_view name, int pos) {
    out += "      ";
    out += name;
    out += " : constant CHARACTER := CHARACTER'VAL (" + std::to_string(pos) + ");\n";
  };
  for (int pos = 0; pos < 32; ++pos) constant(Low_Controls[static_cast<std::size_t>(pos)], pos);
  constant("DEL", 127);
  // The C++ character itself gives the position, so '!' becomes 33. LC_A closes this table and the
  // loop below goes on from 'b'.
  constexpr std::array<std::pair<std::string_view, int>, 21> Graphics = {{
      {"EXCLAM", '!'},   {"QUOTATION", '"'}, {"SHARP", '#'},     {"DOLLAR", '$'},
      {"PERCENT", '%'},  {"AMPERSAND", '&'}, {"COLON", ':'},     {"SEMICOLON", ';'},
      {"QUERY", '?'},    {"AT_SIGN", '@'},   {"L_BRACKET", '['}, {"BACK_SLASH", '\\'},
      {"R_BRACKET", ']'}, {"CIRCUMFLEX", '^'}, {"UNDERLINE", '_'}, {"GRAVE", '`'},
      {"L_BRACE", '{'},  {"BAR", '|'},       {"R_BRACE", '}'},   {"TILDE", '~'},
      {"LC_A", 'a'},
  }};
  for (const auto& [name, pos] : Graphics) constant(name, pos);
  // Letters are taken as contiguous codes: 'c' gives the name LC_C and the position 99.
  for (char c = 'b'; c <= 'z'; ++c) {
    std::string name = "LC_";
    name += static_cast<char>(c - 'a' + 'A');
    constant(name, c);
  }
  out += "   end ASCII;\n";
  return out;
}

// The order of the parts follows Ada's rule that a name is declared before its use: ASCII comes
// after CHARACTER, and the string types come after POSITIVE and the character types they are built
// on.
std::string Build() {
  std::string t;
  t += "package STANDARD is\n"
       "   pragma PURE (STANDARD);\n"
       "\n"
       "   type BOOLEAN is (FALSE, TRUE);\n"
       "\n"
       "   type SHORT_SHORT_INTEGER is range -2 ** 7 .. 2 ** 7 - 1;\n"
       "   type SHORT_INTEGER is range -2 ** 15 .. 2 ** 15 - 1;\n"
       "   type INTEGER is range -2 ** 31 .. 2 ** 31 - 1;\n"
       "   type LONG_INTEGER is range -2 ** 31 .. 2 ** 31 - 1;\n"
       "   type LONG_LONG_INTEGER is range -2 ** 63 .. 2 ** 63 - 1;\n"
       "\n"
       "   subtype NATURAL is INTEGER range 0 .. INTEGER'LAST;\n"
       "   subtype POSITIVE is INTEGER range 1 .. INTEGER'LAST;\n"
       "\n"
       "   type SHORT_FLOAT is digits 6\n"
       "     range -16#0.FFFF_FF#E+32 .. 16#0.FFFF_FF#E+32;\n"
       "   type FLOAT is digits 6\n"
       "     range -16#0.FFFF_FF#E+32 .. 16#0.FFFF_FF#E+32;\n"
       "   type LONG_FLOAT is digits 15\n"
       "     range -16#0.FFFF_FFFF_FFFF_F8#E+256 .. 16#0.FFFF_FFFF_FFFF_F8#E+256;\n"
       "   type LONG_LONG_FLOAT is digits 18\n"
       "     range -16#0.FFFF_FFFF_FFFF_FFFF#E+4096 .. 16#0.FFFF_FFFF_FFFF_FFFF#E+4096;\n"
       "\n"
       "   type CHARACTER is\n"
       "     (\n";
  // Worked out once and inserted three times, so the three character types list the same 256
  // literals.
  const std::string literals = Character_Literals();
  t += literals;
  t += "     );\n"
       "\n"
       "   --  Positions 256 and above of the wide character types are not listed.\n"
       "   type WIDE_CHARACTER is\n"
       "     (\n";
  t += literals;
  t += "     );\n"
       "\n"
       "   type WIDE_WIDE_CHARACTER is\n"
       "     (\n";
  t += literals;
  t += "     );\n"
       "\n";
  t += Ascii_Package();
  t += "\n"
       "   type STRING is array (POSITIVE range <>) of CHARACTER;\n"
       "   type WIDE_STRING is array (POSITIVE range <>) of WIDE_CHARACTER;\n"
       "   type WIDE_WIDE_STRING is array (POSITIVE range <>) of WIDE_WIDE_CHARACTER;\n"
       "\n"
       "   type DURATION is delta 0.000000001\n"
       "     range -((2 ** 63 - 1) * 0.000000001) .. +((2 ** 63 - 1) * 0.000000001);\n"
       "\n"
       "   CONSTRAINT_ERROR : exception;\n"
       "   PROGRAM_ERROR : exception;\n"
       "   STORAGE_ERROR : exception;\n"
       "   TASKING_ERROR : exception;\n"
       "   NUMERIC_ERROR : exception renames CONSTRAINT_ERROR;\n"
       "\n"
       "end STANDARD;\n";
  return t;
}

}  // namespace

// The first call builds the text; C++ makes that initialization happen once even with concurrent
// callers. The reference stays valid until the program's static objects are destroyed.
const std::string& Text() {
  static const std::string text = Build();
  return text;
}

}  // namespace Standard_Source
