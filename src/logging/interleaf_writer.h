// Interleaf ASCII markup documents of reports; ">" in report texts is
// written ">>".
#pragma once

#include <string>
#include <string_view>

#include "logging/document_files.h"

namespace Interleaf_Writer {

using Document_Files::Font_Style;

std::string Escape(std::string_view Text);

void Create(const std::string& Name);
// Creates Name and copies the template; the font style starts NORMAL.
void Open_Output(const std::string& Name, const std::string& Template);
void Close();

void Put_Title(std::string_view Title);
void Put_Heading(std::string_view Text);
void Put_Separator_Text(std::string_view Text);
void Put_Rule();
// A table named Name (the tag of its cells).
void Put_Table(std::string_view Name, const Document_Files::Document_Table& Table);
// Writes Text in Style, switching the font first when the style changes; an
// empty text writes nothing, a text of blanks is written as it is.
void Put_Code_Text(std::string_view Text, Font_Style Style);

}  // namespace Interleaf_Writer
