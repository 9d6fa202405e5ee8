// Tokens carry their line, character column and GNAT column; lines and
// comments are kept for the text queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asis/syntax/lexer.h"
#include "asis/syntax/parser.h"

namespace {

using Asis::Syntax::Token_Kind;
using Asis::Syntax::Tree;

// Runs the lexer without the parser, so the text may be a fragment such as "A;" that is no
// compilation unit. The text must be in the tree before Scan, which gets nothing but the tree.
Tree Scanned(std::string text) {
  Tree t;
  t.file_name = "f.ada";
  t.text = std::move(text);
  Asis::Syntax::Scan(t);
  return t;
}

// The token is an index from 0, while lines and columns count from 1. Both column and last_column
// count characters, a tab being one; gnat_column moves a tab on to the next stop, at 9, 17 and so
// on. The end of file is a token as well, with equal first and last columns.
struct Position_Case {
  const char* name;
  std::string text;
  std::size_t token;
  std::uint32_t line, column, last_column, gnat_column;
};

class Token_Position : public ::testing::TestWithParam<Position_Case> {};

TEST_P(Token_Position, LineAndColumns) {
  const auto& c = GetParam();
  Tree t = Scanned(c.text);
  // A scan that yields too few tokens ends the test here, before the index is used. The end of
  // file counts: "A;" has three tokens, so index 2 is valid.
  ASSERT_GT(t.tokens.size(), c.token);
  const auto token = static_cast<std::uint32_t>(c.token);
  EXPECT_EQ(t.line_of(token), c.line);
  EXPECT_EQ(t.column(token), c.column);
  EXPECT_EQ(t.last_column(token), c.last_column);
  EXPECT_EQ(t.gnat_column(token), c.gnat_column);
}

// In "ab\t\tY" the first tab leads to column 9 and the second to 17, yet Y is the fifth character.
// A byte order mark makes the text UTF-8; without one a byte such as \xE9 is a whole Latin-1
// character. In tab_past_16_bits the tab stands at column 65535 and the next stop is 65537, while
// X is character 65536. The mark is split from "Caf" because a hex escape takes in all the hex
// digits that follow it, and C is one.
INSTANTIATE_TEST_SUITE_P(
    Cases, Token_Position,
    ::testing::Values(
        Position_Case{"plain", "X := 1;", 2, 1, 6, 6, 6},
        Position_Case{"tab_counts_one_character", "\tX := 1;", 0, 1, 2, 2, 9},
        Position_Case{"tabs_jump_to_stops", "ab\t\tY", 1, 1, 5, 5, 17},
        Position_Case{"blank_then_tab", "   \tZ", 0, 1, 5, 5, 9},
        Position_Case{"second_line_after_cr_lf", "A;\r\n  B;", 2, 2, 3, 3, 3},
        Position_Case{"lone_cr_ends_a_line", "A;\rB;", 2, 2, 1, 1, 1},
        Position_Case{"latin1_letter_is_one_column", "Caf\xE9 := \"\xE9t\xE9\";", 2, 1, 9, 13, 9},
        Position_Case{"utf8_after_bom_counts_characters", "\xEF\xBB\xBF" "Caf\xC3\xA9 := \"\xC3\xA9t\xC3\xA9\";", 2, 1,
                      9, 13, 9},
        Position_Case{"bom_takes_no_column", "\xEF\xBB\xBFX", 0, 1, 1, 1, 1},
        Position_Case{"comment_is_no_token", "X -- Y\nZ", 1, 2, 1, 1, 1},
        Position_Case{"end_of_file_after_the_last_line", "A;\n", 2, 2, 1, 1, 1},
        Position_Case{"end_of_file_ending_the_last_line", "A;", 2, 1, 3, 3, 3},
        Position_Case{"end_of_file_after_a_lone_cr", "A;\r", 2, 2, 1, 1, 1},
        Position_Case{"end_of_file_after_cr_lf", "A;\r\n", 2, 2, 1, 1, 1},
        Position_Case{"end_of_file_of_an_empty_text", "", 0, 1, 1, 1, 1},
        Position_Case{"end_of_file_after_a_bom_alone", "\xEF\xBB\xBF", 0, 1, 1, 1, 1},
        Position_Case{"after_empty_lines", "\n\r\n\n  X", 0, 4, 3, 3, 3},
        Position_Case{"end_of_file_after_a_tab", "\tA", 1, 1, 3, 3, 10},
        // A tab or a multibyte character on one line moves no column of
        // another line, nor of a token before it.
        Position_Case{"tab_on_a_later_line", "A;\n\tB;", 2, 2, 2, 2, 9},
        Position_Case{"plain_line_after_a_tabbed_line", "\tA;\nBc;", 2, 2, 1, 2, 1},
        Position_Case{"token_before_a_tab", "X\t:= 1;", 0, 1, 1, 1, 1},
        Position_Case{"token_after_a_tab", "X\t:= 1;", 1, 1, 3, 4, 9},
        Position_Case{"utf8_token_after_a_multibyte_string", "\xEF\xBB\xBFS := \"\xC3\xA9\" & X;", 4, 1, 12, 12, 12},
        Position_Case{"utf8_plain_line_after_a_multibyte_line", "\xEF\xBB\xBF\xC3\xA9 := 1;\nAb;", 4, 2, 1, 2, 1},
        Position_Case{"latin1_high_byte_is_one_column", "S := \"\xE9\xE9\" & X;", 4, 1, 13, 13, 13},
        // Columns of long lines.
        Position_Case{"column_past_16_bits", "A;\n" + std::string(70000, ' ') + "Bc;", 2, 2, 70001, 70002, 70001},
        Position_Case{"tab_past_16_bits", std::string(65534, ' ') + "\tX", 0, 1, 65536, 65536, 65537},
        Position_Case{"utf8_past_16_bits", "\xEF\xBB\xBF" + std::string(65533, 'a') + " \xC3\xA9\xC3\xA9 \"\xC3\xA9\"",
                      1, 1, 65535, 65536, 65535},
        Position_Case{"utf8_string_past_16_bits",
                      "\xEF\xBB\xBF" + std::string(65533, 'a') + " \xC3\xA9\xC3\xA9 \"\xC3\xA9\"", 2, 1, 65538,
                      65540, 65538}));

TEST(Lexer, TokenKinds) {
  // Several spots need context or lookahead. In Character'('a') the first apostrophe is a tick,
  // although '(' alone would form a character literal. In 1..2 the first dot must not make 1 a
  // real literal, and the doubled quote stays inside one string.
  Tree t = Scanned("A'Access T'(1) Character'('a') 16#FF# 1.5E-3 1..2 \"a\"\"b\" <> => <<L>>");
  std::vector<Token_Kind> kinds;
  for (const auto& k : t.tokens) kinds.push_back(k.kind);
  std::vector<Token_Kind> expected = {
      Token_Kind::Identifier,       Token_Kind::Apostrophe,      Token_Kind::Access,     Token_Kind::Identifier,
      Token_Kind::Apostrophe,       Token_Kind::Left_Paren,      Token_Kind::Integer_Literal, Token_Kind::Right_Paren,
      Token_Kind::Identifier,       Token_Kind::Apostrophe,      Token_Kind::Left_Paren, Token_Kind::Character_Literal,
      Token_Kind::Right_Paren,      Token_Kind::Integer_Literal, Token_Kind::Real_Literal,
      Token_Kind::Integer_Literal,  Token_Kind::Double_Dot,      Token_Kind::Integer_Literal,
      Token_Kind::String_Literal,   Token_Kind::Box,             Token_Kind::Arrow,      Token_Kind::Left_Label,
      Token_Kind::Identifier,       Token_Kind::Right_Label,     Token_Kind::End_Of_File};
  EXPECT_EQ(kinds, expected);
}

// Protected became reserved in Ada 95, Interface in Ada 2005 and Some in Ada 2012, so in Ada 83
// the three are plain identifiers. The second call passes no options, so the default version must
// reserve at least one of them.
TEST(Lexer, ReservedWordsFollowTheLanguageVersion) {
  const std::string text = "procedure P is Protected, Interface, Some : Integer; begin null; end P;";
  Asis::Syntax::Parse_Options ada83{Asis::Syntax::Language_Version::ADA_83};
  EXPECT_NO_THROW(Asis::Syntax::Parse_Unit("p.adb", text, ada83));
  EXPECT_THROW(Asis::Syntax::Parse_Unit("p.adb", text), Asis::Syntax::Syntax_Error);
}

// A configuration pragma at the head of the file sets the version for the
// file, whatever the view says; a pragma after the context clause does not.
TEST(Lexer, VersionPragmaAtTheHeadOfTheFileSetsTheReservedWords) {
  const Asis::Syntax::Parse_Options ada95{Asis::Syntax::Language_Version::ADA_95};
  // The word overriding is reserved from Ada 2005 on. Under Ada 95 it is an identifier, and one
  // standing before procedure is a syntax error, so whether this text parses shows which version
  // was in force.
  const std::string spec =
      "package P is\n   type T is tagged null record;\n   overriding procedure Q (X : T);\nend P;\n";
  struct Case {
    const char* head;
    bool parses;
  };
  const Case cases[] = {
      {"", false},
      {"pragma Ada_05;\n", true},
      {"pragma Style_Checks (Off);\npragma Ada_2012;\n", true},
      {"pragma ada_2005; pragma Ada_95;\n", false},
      {"with Ada.Text_IO;\npragma Ada_05;\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    if (c.parses) {
      EXPECT_NO_THROW(Asis::Syntax::Parse_Unit("p.ads", c.head + spec, ada95));
    } else {
      EXPECT_THROW(Asis::Syntax::Parse_Unit("p.ads", c.head + spec, ada95), Asis::Syntax::Syntax_Error);
    }
  }
}

TEST(Lexer, Ada83ReplacementCharacters) {
  // Ada 83 allows % for the string quote, : for # and ! for the vertical bar. Between % signs a
  // double quote is an ordinary character, so %a"b% is one string.
  auto t = Asis::Syntax::Parse_Unit(
      "p.adb",
      "procedure P is S : String := %a\"b%; begin X := 16:FF:; case C is when 1 ! 2 => null; end case; end P;",
      Asis::Syntax::Parse_Options{Asis::Syntax::Language_Version::ADA_83});
  int strings = 0, integers = 0, choices = 0;
  for (const auto& n : t->nodes) {
    // The comparison adds 0 or 1, so one pass over the flat node list counts the three kinds.
    strings += n.kind == Asis::Syntax::Node_Kind::A_STRING_LITERAL;
    integers += n.kind == Asis::Syntax::Node_Kind::AN_INTEGER_LITERAL;
    choices += n.kind == Asis::Syntax::Node_Kind::A_SIMPLE_EXPRESSION_CHOICE;
  }
  EXPECT_EQ(strings, 1);
  // The integers are 16:FF: and the choices 1 and 2, which also shows that ! separated the two
  // choices.
  EXPECT_EQ(integers, 3);
  EXPECT_EQ(choices, 2);
}

// A line's text runs up to its terminator, whichever it is; the last line
// ends with the text or before the terminator that ends it.
TEST(Lexer, LineTextStopsAtEachTerminator) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  };
  // A terminator ends a line and does not open another, so "A;\nBc;\n" has two lines, but an empty
  // text still has one. CR LF is a single terminator, while LF followed by CR is two and leaves an
  // empty second line. The byte order mark is no part of the first line's text.
  const Case cases[] = {
      {"line_feeds", "A;\nBc;\n", {"A;", "Bc;"}},
      {"no_terminator_at_the_end", "A;\nBc;", {"A;", "Bc;"}},
      {"cr_lf_is_one_terminator", "A;\r\nB;\r\n", {"A;", "B;"}},
      {"cr_lf_without_a_final_terminator", "A;\r\nB;", {"A;", "B;"}},
      {"lone_cr", "A;\rB;\r", {"A;", "B;"}},
      {"empty_lines", "\n\nA;\n\n", {"", "", "A;", ""}},
      {"lone_cr_then_line_feed_ending", "A;\n\r", {"A;", ""}},
      {"after_a_bom", "\xEF\xBB\xBF" "A;\nB;", {"A;", "B;"}},
      {"empty_text", "", {""}},
  };
  for (const Case& c : cases) {
    Tree t = Scanned(c.text);
    // The sizes must match before the loop, which indexes the expected lines and asks the tree for
    // the same numbers.
    ASSERT_EQ(t.lines.size(), c.lines.size()) << c.name;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(t.line_text(static_cast<std::uint32_t>(i + 1)), c.lines[i]) << c.name << " line " << i + 1;
    }
    // A line number one past the end yields an empty text, not an error.
    EXPECT_EQ(t.line_text(static_cast<std::uint32_t>(c.lines.size() + 1)), "") << c.name;
  }
}

TEST(Lexer, CommentsAreKeptPerLine) {
  Tree t = Scanned("X := 1; -- one\n-- two\nY;\r\nZ; --\r\n");
  ASSERT_EQ(t.lines.size(), 4u);  // no empty line after the last terminator
  // The comment position is an offset from 0 into the whole text, not a column: the first line
  // takes 14 characters and a line feed, so the second line's comment starts at 15. A line without
  // a comment has -1.
  EXPECT_EQ(t.lines[0].comment, 8);
  EXPECT_EQ(t.lines[1].comment, 15);
  EXPECT_EQ(t.lines[2].comment, -1);
  EXPECT_EQ(t.line_text(3), "Y;");  // its CR LF ends it
  Asis::Line l4{&t, 4, 1, 6};
  // Characters ahead of the comment become blanks, so the comment keeps its column: "Z; " turns
  // into three blanks. The non-comment part below keeps its own trailing blank.
  EXPECT_EQ(Asis::Comment_Image(l4), "   --");
  Asis::Line l1{&t, 1, 1, 14};
  EXPECT_EQ(Asis::Comment_Image(l1), "        -- one");
  EXPECT_EQ(Asis::Non_Comment_Image(l1), "X := 1; ");
}

TEST(Lexer, Utf8LinePartsCountCharacters) {
  auto t = Asis::Syntax::Parse_Unit("p.ads", "\xEF\xBB\xBFpackage P is\n   S : String := \"\xC3\xA9\"; -- c\nend P;\n");
  Asis::Element unit{t.get(), t->children(0)[0]};
  Asis::Element decl = Asis::Child(unit, Asis::Syntax::Role::VISIBLE_ITEM);
  // The closing semicolon is character 21; counted in bytes it would be 22, because the accented
  // letter takes two.
  EXPECT_EQ(Asis::Element_Span(decl), (Asis::Span{2, 4, 2, 21}));
  auto lines = Asis::Lines(decl);
  ASSERT_EQ(lines.size(), 1u);
  // The image keeps the indentation before the declaration but stops at its semicolon, leaving out
  // the comment behind it.
  EXPECT_EQ(Asis::Line_Image(lines[0]), "   S : String := \"\xC3\xA9\";");
  auto whole = Asis::Lines(*t, 2, 2);
  // Columns 1 to 22 are blanked, the two-byte letter giving one blank, so the comment stays at
  // column 23.
  EXPECT_EQ(Asis::Comment_Image(whole[0]), std::string(22, ' ') + "-- c");
}

// The message is the complete text of the exception: file name, line, column and reason.
struct Error_Case {
  const char* name;
  const char* text;
  const char* message;
};

class Syntax_Errors : public ::testing::TestWithParam<Error_Case> {};

TEST_P(Syntax_Errors, ReportFileLineColumn) {
  try {
    Asis::Syntax::Parse_Unit("bad.adb", GetParam().text);
    // Reached when the parse succeeds. An exception of another type is not caught below and fails
    // the test as well.
    FAIL() << "no error";
  } catch (const Asis::Syntax::Syntax_Error& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Syntax_Errors,
    ::testing::Values(
        Error_Case{"missing_semicolon", "procedure P is\nbegin\n   null\nend P;",
                   "bad.adb:4:1: \";\" expected, found \"end\""},
        Error_Case{"unterminated_string", "X : String := \"abc;\n", "bad.adb:1:15: missing string quote"},
        Error_Case{"illegal_character", "procedure P is begin ? end;", "bad.adb:1:22: illegal character"},
        Error_Case{"two_units", "procedure P; procedure Q;",
                   "bad.adb:1:14: end of compilation unit expected; one compilation unit per file"},
        Error_Case{"unclosed_based_literal", "X : Integer := 16#FF;", "bad.adb:1:16: missing base delimiter in based literal"},
        Error_Case{"end_of_file", "package P is", "bad.adb:1:13: \"end\" expected, found end of file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lexer, TextLinesAndUnitSpan) {
  auto t = Asis::Syntax::Parse_Unit("p.ads", "--  header\npackage P is\n   X : Integer;  -- x\nend P;\n");
  EXPECT_EQ(Asis::Compilation_Unit_Span(*t), (Asis::Span{2, 1, 4, 6}));
  Asis::Element unit{t.get(), t->children(0)[0]};
  Asis::Element decl = Asis::Child(unit, Asis::Syntax::Role::VISIBLE_ITEM);
  auto lines = Asis::Lines(decl);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Asis::Line_Image(lines[0]), "   X : Integer;");
  // The declaration's line ends at its semicolon, so the comment behind it does not belong to it;
  // whole lines, as taken below, do include it.
  EXPECT_EQ(Asis::Comment_Image(lines[0]), "");
  auto whole = Asis::Lines(*t, 3, 9);
  ASSERT_EQ(whole.size(), 2u);
  EXPECT_EQ(Asis::Comment_Image(whole[0]), "                 -- x");
}

}  // namespace
