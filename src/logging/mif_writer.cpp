/*
 * Writes a FrameMaker MIF document as indented statements, one to a line, in a fixed order:
 * template, table catalogue, text flow. Tables go straight to the file while the catalogue is
 * open, whereas flow paragraphs wait in a queue until Close, because the two sections cannot be
 * interleaved. A table's number ties its catalogue entry to its anchor in the flow. The output
 * file, the depth and the queue are shared by the whole module, so one document is open at a time
 * and the calls must run Open_Output, the Put functions, Close.
 */
#include "logging/mif_writer.h"

#include <vector>

#include "support/ada_attributes.h"

namespace Mif_Writer {

namespace {

Document_Files::Output_File Output;
// Levels now open, which is also the number of blanks before the next line; Statement raises it
// and End lowers it.
int Depth = 0;

struct Flow_Item {
  enum class Kind { TABLE_ANCHOR, SEPARATOR, HEADING, CODE } Item_Kind;
  std::string Text;
  // The table number for an anchor and the level for a heading; the other kinds store 0 and never
  // read it.
  int Number = 0;
  Font_Style Style = Font_Style::NORMAL;
};
std::vector<Flow_Item> Flow;

// One statement on its own line, indented by the depth; a statement that
// does not end with ">" opens a level.
void Statement(std::string_view Text) {
  Output.Put_Line(std::string(static_cast<std::size_t>(Depth), ' ') + std::string(Text));
  // The last character alone decides: "<Para" opens a level that needs its own End, while
  // "<TextRectID 4>" is complete.
  if (Text.empty() || Text.back() != '>') ++Depth;
}

// Closes a level: "> # " and the comment, or ">" alone.
void End(std::string_view Comment) {
  // The depth drops before the line is built, so the closing bracket stands under the statement
  // that opened the level.
  if (Depth > 0) --Depth;
  std::string line(static_cast<std::size_t>(Depth), ' ');
  line += Comment.empty() ? std::string(">") : "> # " + std::string(Comment);
  Output.Put_Line(line);
}

// Escapes here, so callers pass raw text; text escaped beforehand would get its backslashes
// doubled.
void String_Statement(std::string_view Text) { Statement("<String `" + Escape(Text) + "'>"); }

void Cell(std::string_view Tag, std::string_view Alignment, std::string_view Text) {
  Statement("<Cell");
  Statement("<CellContent");
  Statement("<Para");
  Statement("<PgfTag `" + std::string(Tag) + "'>");
  Statement("<Pgf");
  Statement("<PgfAlignment " + std::string(Alignment) + ">");
  End("end Pgf");
  Statement("<ParaLine");
  String_Statement(Text);
  End("end ParaLine");
  End("end Para");
  End("end CellContent");
  End("end Cell");
}

std::string_view Alignment_Name(Document_Files::Alignment A) {
  switch (A) {
    case Document_Files::Alignment::LEFT: return "Left";
    case Document_Files::Alignment::RIGHT: return "Right";
    case Document_Files::Alignment::CENTERED: return "Center";
  }
  return "Left";
}

// Leaves the Para level open: the caller adds the content and must close it with End.
void Body_Paragraph_Start() {
  Statement("<Para");
  Statement("<TextRectID 4>");
  Statement("<PgfTag `Body'>");
}

void Write_Flow_Item(const Flow_Item& Item) {
  switch (Item.Item_Kind) {
    case Flow_Item::Kind::TABLE_ANCHOR:
      Body_Paragraph_Start();
      Statement("<ParaLine");
      // Nothing separates the tag from the number here, so the blank has to come from Image, as
      // Ada's 'Image gives one before a non-negative number.
      Statement("<ATbl" + Ada_Attributes::Image(Item.Number) + ">");
      End("end ParaLine");
      End("end Para");
      break;
    case Flow_Item::Kind::SEPARATOR: {
      Body_Paragraph_Start();
      Statement("<Pgf");
      Statement("<PgfAlignment Center>");
      End("end Pgf");
      bool first = true;
      for (const std::string& line : Document_Files::Lines_Of(Item.Text)) {
        Statement("<ParaLine");
        if (first) {
          Statement("<Font");
          Statement("<FTag `'>");
          Statement("<FWeight `Bold'>");
          Statement("<FPostScriptName `Times-Bold'>");
          End("end Font");
          first = false;
        }
        String_Statement(line);
        End("end ParaLine");
      }
      End(" end Para");
      break;
    }
    case Flow_Item::Kind::HEADING:
      Statement("<Para");
      // Any level other than 0 becomes Head1.
      Statement(Item.Number == 0 ? "<PgfTag `Head0'>" : "<PgfTag `Head1'>");
      Statement("<ParaLine");
      String_Statement(Item.Text);
      End("end ParaLine");
      End("end Para");
      break;
    case Flow_Item::Kind::CODE:
      Statement("<Para");
      Statement("<PgfTag `Code'>");
      Statement("<ParaLine");
      Statement("<Font");
      Statement("<FTag `'>");
      if (Item.Style == Font_Style::BOLD) {
        Statement("<FWeight `Bold'>");
        Statement("<FPostScriptName `Courier-Bold'>");
      } else if (Item.Style == Font_Style::ITALIC) {
        Statement("<FAngle `Oblique'>");
        Statement("<FPostScriptName `Courier-Oblique'>");
      }
      End("end Font");
      String_Statement(Item.Text);
      End("end ParaLine");
      End("end Para");
      break;
  }
}

}  // namespace

// Works in one pass over the source, so a backslash added here is not escaped again. The quotes
// that delimit a MIF string get letter codes: a<b's becomes a\<b\qs.
std::string Escape(std::string_view Text) {
  std::string result;
  for (char c : Text) {
    switch (c) {
      case '>': result += "\\>"; break;
      case '<': result += "\\<"; break;
      case '\\': result += "\\\\"; break;
      case '`': result += "\\Q"; break;
      case '\'': result += "\\q"; break;
      case '\t': result += "\\t"; break;
      default: result += c;
    }
  }
  return result;
}

void Create(const std::string& Name) {
  Output.Create(Name);
  Depth = 0;
  Flow.clear();
}

void Open_Output(const std::string& Name, const std::string& Template) {
  Create(Name);
  // MIF requires this as the first statement of a file, so it goes out before the template.
  Statement("<MIFFile 4.0>");
  Output.Copy_Template(Template);
  // This level stays open across the Put_Table calls until Close ends it.
  Statement("<Tbls");
}

void Close() {
  End("end Tbls");
  Statement("<TextFlow");
  Statement("<TFTag `A'>");
  Statement("<TFAutoConnect Yes>");
  for (const Flow_Item& item : Flow) Write_Flow_Item(item);
  End("end TextFlow");
  Flow.clear();
  Depth = 0;
  Output.Close();
}

void Put_Table(const Document_Files::Document_Table& Table) {
  Statement("<Tbl");
  // The anchor queued at the end repeats this number, so it must be unique within the document.
  Statement("<TblID" + Ada_Attributes::Image(Table.Number) + ">");
  Statement("<TblTag `OV Report Table'>");
  Statement("<TblNumColumns " + Ada_Attributes::Image(static_cast<int>(Table.Headings.size())) + ">");
  for (double inches : Document_Files::Widths_In_Inches(Table.Widths)) {
    Statement("<TblColumnWidth " + Document_Files::Inches_Image(inches) + "\">");
  }
  Statement("<TblTitleContent");
  Statement("<Para");
  Statement("<PgfTag `TableTitle'>");
  Statement("<ParaLine");
  String_Statement(Table.Title);
  End("end ParaLine");
  End("end Para");
  End("end TblTitleContent");
  Statement("<TblH");
  Statement("<Row");
  for (const std::string& heading : Table.Headings) Cell("CellHeading", "Left", heading);
  End("end Row");
  End("end TbH");
  Statement("<TblBody");
  for (const std::vector<std::string>& row : Table.Rows) {
    Statement("<Row");
    for (std::size_t c = 0; c < row.size(); ++c) {
      // A row may have more cells than there are alignments; the extra ones are set left.
      Document_Files::Alignment a =
          c < Table.Alignments.size() ? Table.Alignments[c] : Document_Files::Alignment::LEFT;
      Cell("CellBody", Alignment_Name(a), row[c]);
    }
    End("end Row");
  }
  End("end TblBody");
  End("end Tbl");
  // Queuing the anchor now fixes the table's place among the separators, headings and code put
  // before and after it.
  Flow.push_back(Flow_Item{Flow_Item::Kind::TABLE_ANCHOR, "", Table.Number, Font_Style::NORMAL});
}

void Put_Separator_Text(std::string_view Text) {
  Flow.push_back(Flow_Item{Flow_Item::Kind::SEPARATOR, std::string(Text), 0, Font_Style::NORMAL});
}

void Put_Heading(std::string_view Text, int Level) {
  Flow.push_back(Flow_Item{Flow_Item::Kind::HEADING, std::string(Text), Level, Font_Style::NORMAL});
}

void Put_Code_Text(std::string_view Text, Font_Style Style) {
  Flow.push_back(Flow_Item{Flow_Item::Kind::CODE, std::string(Text), 0, Style});
}

}  // namespace Mif_Writer
