// HTML documents of reports. Every text that comes from a report is escaped
// ("<", ">", "&" and, in attribute values, the double quote).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logging/document_files.h"

namespace Html_Writer {

using Document_Files::Font_Style;

std::string Escape(std::string_view Text);
std::string Escape_Attribute(std::string_view Text);

void Create(const std::string& Name);
// Creates Name and copies the template into it.
void Open_Output(const std::string& Name, const std::string& Template);
void Close();  // "</BODY>", "</HTML>"

void Put_Title_Page(std::string_view Title);
void Put_Separator_Text(std::string_view Text);
void Put_Table(const Document_Files::Document_Table& Table);

void Start_Table(std::string_view Title);
void Start_Row();
void Put_Heading_Cell(std::string_view Heading);
void Put_Cell(std::string_view Text);
void Put_Cell_With_Link(std::string_view Text, std::string_view Target);
void End_Row();
void End_Table();

void Put_Rule();
void Put_Heading(std::string_view Text);
void Put_Code_Text(std::string_view Text, Font_Style Style);

}  // namespace Html_Writer
