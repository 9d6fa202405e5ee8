/*
 * Writes report text as HTML through one file-level output, so a single document is open at a
 * time. Create or Open_Output must come first, because Output_File raises Status_Error for a write
 * without an open file. The other functions append in call order and do not check nesting, so
 * table, row and cell calls must be paired as Put_Table pairs them.
 */
#include "logging/html_writer.h"

namespace Html_Writer {

namespace {

Document_Files::Output_File Output;

// The text's lines joined by "<br>" and a line end.
std::string With_Breaks(std::string_view Text) { return Document_Files::Joined_Lines(Text, "<br>\n", Escape); }

}  // namespace

std::string Escape(std::string_view Text) {
  std::string result;
  result.reserve(Text.size());
  for (char c : Text) {
    // Each input character is looked at once, so the ampersand that begins an inserted entity is
    // not escaped again.
    switch (c) {
      case '<': result += "&lt;"; break;
      case '>': result += "&gt;"; break;
      case '&': result += "&amp;"; break;
      default: result += c;
    }
  }
  return result;
}

std::string Escape_Attribute(std::string_view Text) {
  std::string result;
  // Quotes are replaced after Escape has run; the other way round, Escape would alter the
  // ampersand of the quote entity.
  for (char c : Escape(Text)) {
    if (c == '"') {
      result += "&quot;";
    } else {
      result += c;
    }
  }
  return result;
}

void Create(const std::string& Name) { Output.Create(Name); }

void Open_Output(const std::string& Name, const std::string& Template) {
  Output.Create(Name);
  Output.Copy_Template(Template);
}

// Raises Status_Error when no document is open, since the end tags are written first;
// Output_File::Close alone would just return.
void Close() {
  Output.Put_Line("</BODY>");
  Output.Put_Line("</HTML>");
  Output.Close();
}

void Put_Title_Page(std::string_view Title) {
  Output.Put_Line("<HEAD>");
  Output.Put_Line("<TITLE>" + Escape(Title) + "</TITLE>");
  Output.Put_Line("</HEAD>");
  Output.Put_Line("<BODY>");
  Output.New_Line();
  Output.Put_Line("<H3><CENTER>");
  // The visible heading shows the title's line feeds as breaks, while the head element above takes
  // the title without break tags.
  Output.Put_Line(With_Breaks(Title));
  Output.Put_Line("</CENTER></H3>");
  Output.Put_Line("<hr>");
}

void Put_Separator_Text(std::string_view Text) {
  Output.Put_Line("<P>");
  Output.Put_Line("<CENTER><b>" + With_Breaks(Text) + "</b></CENTER>");
}

void Start_Table(std::string_view Title) {
  Output.Put_Line("<br><br>");
  Output.Put_Line("<TABLE border bordercolor=black>");
  Output.Put_Line("<caption>" + Escape(Title) + "</caption>");
}

void Start_Row() { Output.Put_Line("<tr>"); }
void End_Row() { Output.Put_Line("</tr>"); }

void Put_Heading_Cell(std::string_view Heading) {
  Output.Put_Line("<th align=left>" + Escape(Heading) + "</th>");
}

void Put_Cell(std::string_view Text) { Output.Put_Line("<td>" + Escape(Text) + "</td>"); }

void Put_Cell_With_Link(std::string_view Text, std::string_view Target) {
  Output.Put_Line("<td><a href=\"" + Escape_Attribute(Target) + "\">" + Escape(Text) + "</a></td>");
}

void End_Table() {
  Output.Put_Line("</TABLE>");
  Output.New_Line();
}

void Put_Table(const Document_Files::Document_Table& Table) {
  Start_Table(Table.Title);
  Start_Row();
  for (const std::string& heading : Table.Headings) Put_Heading_Cell(heading);
  End_Row();
  for (std::size_t r = 0; r < Table.Rows.size(); ++r) {
    Start_Row();
    for (std::size_t c = 0; c < Table.Rows[r].size(); ++c) {
      std::string_view target;
      // Links may be empty or shorter than Rows, and a missing entry counts as no link. The view
      // points into Table, so nothing is copied.
      if (r < Table.Links.size() && c < Table.Links[r].size()) target = Table.Links[r][c];
      if (target.empty()) {
        Put_Cell(Table.Rows[r][c]);
      } else {
        Put_Cell_With_Link(Table.Rows[r][c], target);
      }
    }
    End_Row();
  }
  End_Table();
}

void Put_Rule() { Output.Put_Line("<hr>"); }

void Put_Heading(std::string_view Text) { Output.Put_Line("<h3>" + Escape(Text) + "</h3>"); }

// Adds no line end, so pieces in different styles can share a line and the caller must write the
// line feeds.
void Put_Code_Text(std::string_view Text, Font_Style Style) {
  switch (Style) {
    case Font_Style::NORMAL: Output.Put(Escape(Text)); break;
    case Font_Style::ITALIC: Output.Put("<i>" + Escape(Text) + "</i>"); break;
    case Font_Style::BOLD: Output.Put("<b>" + Escape(Text) + "</b>"); break;
  }
}

}  // namespace Html_Writer
