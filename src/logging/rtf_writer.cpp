/*
 * Builds an RTF document piece by piece through one output file shared by all the functions. The
 * caller opens it with Create or Open_Output, puts titles, tables and code text in reading order
 * and ends with Close. Open_Output writes the document's opening brace and Close the matching one,
 * while Create alone writes none. Report text goes through Escape before it is joined with control
 * words.
 */
#include "logging/rtf_writer.h"

#include <algorithm>
#include <cstdio>

namespace Rtf_Writer {

namespace {

Document_Files::Output_File Output;

constexpr std::string_view kRowDefinition =
    "\\tgraph108\\trbrdrt\\brdrs\\brdrw30 \\trbrdrl\\brdrs\\brdrw30 \\trbrdrb\\brdrs\\brdrw30 "
    "\\trbrdrr\\brdrs\\brdrw30 \\trbrdrh\\brdrs\\brdrw30 \\trbrdrv\\brdrs\\brdrw30 ";
constexpr std::string_view kCellBorders =
    "\\clbrdrt\\brdrs\\brdrw15 \\clbrdrl\\brdrs\\brdrw15 \\clbrdrb\\brdrs\\brdrw15 "
    "\\clbrdrr\\brdrs\\brdrw15 ";

// The text's lines, each further line starting with a line feed and "\par ".
std::string Lines(std::string_view Text) { return Document_Files::Joined_Lines(Text, "\n\\par ", Escape); }

// RTF keeps cell properties per row, so every row repeats the definition. \cellx ends the
// properties of one cell, so the borders must come before it.
void Put_Row_Definition(const std::vector<int>& Edges) {
  Output.Put_Line(kRowDefinition);
  for (int edge : Edges) Output.Put_Line(std::string(kCellBorders) + "\\cellx" + std::to_string(edge));
  Output.Put_Line("\\pard \\intbl ");
}

}  // namespace

std::string Escape(std::string_view Text) {
  std::string result;
  for (char c : Text) {
    // Plain char may be signed; the cast makes the test against 127 work and keeps %02x to two
    // digits, so byte 0xE9 becomes \'e9.
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '{' || c == '}') {
      result += '\\';
      result += c;
    } else if (u > 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\'%02x", u);
      result += hex;
    } else {
      result += c;
    }
  }
  return result;
}

void Create(const std::string& Name) { Output.Create(Name); }

void Open_Output(const std::string& Name, const std::string& Template) {
  Output.Create(Name);
  Output.Put("{");
  Output.Copy_Template(Template);
}

void Close() {
  Output.Put_Line(" \\par }");
  Output.Close();
}

void Put_Title(std::string_view Text) { Output.Put_Line("\\qc \\b " + Lines(Text) + "\\b0\\pard "); }

void Put_Heading_Line(std::string_view Text) { Output.Put_Line("\\par \\b " + Lines(Text) + "\\b0 "); }

void Put_Separator_Text(std::string_view Text) {
  Output.Put_Line("\\qc \\b " + Lines(Text) + "\\b0 \\pard ");
}

std::vector<int> Column_Edges(const std::vector<int>& Widths) {
  std::vector<int> edges;
  int start = 0;
  for (int width : Widths) {
    // Widths {2, 10} give the edges 400 (300 is below the minimum) and 300 + 1500 = 1800. The
    // start adds up plain widths, so a widened column takes its extra room from the next one.
    edges.push_back(start * 150 + std::max(width * 150, 400));
    start += width;
  }
  return edges;
}

void Put_Table(const Document_Files::Document_Table& Table) {
  std::vector<int> edges = Column_Edges(Table.Widths);
  Put_Heading_Line(Table.Title);
  // \trhdr marks the row as a heading that is repeated on each page the table reaches.
  Output.Put_Line("\\par \\trowd\\trhdr ");
  Put_Row_Definition(edges);
  for (const std::string& heading : Table.Headings) {
    Output.Put_Line("\\intbl  {\\b " + Escape(heading) + "}\\cell ");
  }
  Output.Put_Line("\\row ");
  for (const std::vector<std::string>& row : Table.Rows) {
    Output.Put_Line("\\pard \\trowd ");
    Put_Row_Definition(edges);
    for (const std::string& text : row) Output.Put_Line(Escape(text) + "\\cell ");
    Output.Put_Line("\\row ");
  }
  Output.Put_Line("\\pard \\par \\par ");
}

void Put_Code_Text(std::string_view Text, Font_Style Style) {
  switch (Style) {
    case Font_Style::NORMAL: Output.Put(Escape(Text)); break;
    // The braces form a group, so the style ends with the text and needs no switch-off word.
    case Font_Style::ITALIC: Output.Put("{\\i " + Escape(Text) + "}"); break;
    case Font_Style::BOLD: Output.Put("{\\b " + Escape(Text) + "}"); break;
  }
}


}  // namespace Rtf_Writer
