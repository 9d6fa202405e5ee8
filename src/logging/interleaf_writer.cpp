/*
 * Writes report text as Interleaf markup through one file-level output, so a single document is
 * open at a time. Create opens the file, the other functions append in call order, and Close ends
 * it. The font in force is remembered between calls of Put_Code_Text, so a font tag goes out only
 * on a change.
 */
#include "logging/interleaf_writer.h"

namespace Interleaf_Writer {

namespace {

Document_Files::Output_File Output;
Font_Style Current_Style = Font_Style::NORMAL;

void Put_Lines(std::string_view Text) {
  for (const std::string& line : Document_Files::Lines_Of(Text)) Output.Put_Line(Escape(line));
}

}  // namespace

std::string Escape(std::string_view Text) {
  std::string result;
  for (char c : Text) {
    if (c == '>') {
      result += ">>";
    } else {
      result += c;
    }
  }
  return result;
}

void Create(const std::string& Name) {
  Output.Create(Name);
  // A new file holds no font tag yet. If bold were carried over from the last document, the first
  // bold text here would go out without its tag.
  Current_Style = Font_Style::NORMAL;
}

void Open_Output(const std::string& Name, const std::string& Template) {
  Create(Name);
  Output.Copy_Template(Template);
}

void Close() { Output.Close(); }

void Put_Title(std::string_view Title) {
  Output.Put_Line("<\"title\">");
  Output.Put_Line("<|, \"1\">");
  Put_Lines(Title);
}

void Put_Heading(std::string_view Text) {
  Output.Put_Line("<\"head\">");
  Put_Lines(Text);
}

void Put_Separator_Text(std::string_view Text) {
  Output.Put_Line("<para>");
  Put_Lines(Text);
}

void Put_Rule() { Output.Put_Line("<HR>"); }

// Table.Widths needs an entry for each heading, because the inches are indexed by heading
// position. Table.Links is not used.
void Put_Table(std::string_view Name, const Document_Files::Document_Table& Table) {
  std::string tag(Name);
  std::size_t count = Table.Headings.size();
  Output.Put_Line("<Table, \"" + tag + "\", ");
  Output.Put_Line("  Columns =  " + std::to_string(count) + ",");
  std::vector<double> inches = Document_Files::Widths_In_Inches(Table.Widths);
  for (std::size_t c = 0; c < count; ++c) {
    // The table tag opened above runs on through these lines: a comma follows each column but the
    // last, which closes the tag.
    Output.Put_Line("   Column " + std::to_string(c + 1) + " Width =  " +
                    Document_Files::Inches_Image(inches[c]) + " inches" + (c + 1 == count ? ">" : ","));
  }
  Output.New_Line();
  Output.Put_Line("<Master Row, \"row\">");
  for (std::size_t c = 0; c < count; ++c) {
    Output.Put_Line("<Cell><\"" + tag + ":cell\",");
    Output.Put_Line("     Hidden =    yes>");
  }
  Output.Put_Line("<Row, \"row\">");
  for (const std::string& heading : Table.Headings) {
    Output.Put_Line("<Cell><\"" + tag + ":headcell\">" + Escape(heading));
  }
  for (const std::vector<std::string>& row : Table.Rows) {
    Output.Put_Line("<Row, \"row\">");
    for (const std::string& text : row) Output.Put_Line("<Cell><\"" + tag + ":cell\">" + Escape(text));
  }
  Output.Put_Line("<End Table>");
}

void Put_Code_Text(std::string_view Text, Font_Style Style) {
  if (Text.empty()) return;
  // Blanks leave the font alone, so bold text, blanks and more bold text need just one bold tag.
  if (Text.find_first_not_of(' ') == std::string_view::npos) {
    Output.Put(Text);
    return;
  }
  if (Style != Current_Style) {
    switch (Style) {
      case Font_Style::NORMAL: Output.Put("<F30>"); break;
      case Font_Style::BOLD: Output.Put("<F31>"); break;
      case Font_Style::ITALIC: Output.Put("<F32>"); break;
    }
    Current_Style = Style;
  }
  Output.Put(Escape(Text));
}

}  // namespace Interleaf_Writer
