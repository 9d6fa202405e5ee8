// FrameMaker MIF documents of reports. The tables go into the table
// catalogue as they come; the text flow (table anchors, separators,
// headings, code paragraphs) is kept and written when the document closes.
#pragma once

#include <string>
#include <string_view>

#include "logging/document_files.h"

namespace Mif_Writer {

using Document_Files::Font_Style;

// The text of a "<String `...'>" statement.
std::string Escape(std::string_view Text);

void Create(const std::string& Name);
// Creates Name, writes "<MIFFile 4.0>" and copies the template; opens the
// table catalogue.
void Open_Output(const std::string& Name, const std::string& Template);
// Ends the table catalogue, writes the text flow and closes the file.
void Close();

void Put_Table(const Document_Files::Document_Table& Table);  // catalogue and anchor
void Put_Separator_Text(std::string_view Text);
void Put_Heading(std::string_view Text, int Level);  // Head0 or Head1
void Put_Code_Text(std::string_view Text, Font_Style Style);

}  // namespace Mif_Writer
