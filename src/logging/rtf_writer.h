// RTF documents of reports. Every text that comes from a report is escaped:
// "\", "{" and "}" get a backslash, characters above 127 are written as
// \'hh.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logging/document_files.h"

namespace Rtf_Writer {

using Document_Files::Font_Style;

std::string Escape(std::string_view Text);

void Create(const std::string& Name);
// Creates Name, writes "{" and copies the template.
void Open_Output(const std::string& Name, const std::string& Template);
void Close();  // " \par }"

void Put_Title(std::string_view Text);
void Put_Heading_Line(std::string_view Text);
void Put_Separator_Text(std::string_view Text);
void Put_Table(const Document_Files::Document_Table& Table);
void Put_Code_Text(std::string_view Text, Font_Style Style);

// Right edges of the columns in twips: Start * 150 + max(Width * 150, 400),
// Start being the sum of the widths before the column.
std::vector<int> Column_Edges(const std::vector<int>& Widths);

}  // namespace Rtf_Writer
