// Pieces of the report engine shared by its source files.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "logging/report.h"

namespace Report::Internal {

// Adds the next cell of T with text and linkage as given (the common end of
// the Add_Cell forms).
void Add_Text_Cell(Table& T, std::string_view Text, std::string_view Linkage);

// A heading that marks the unit column ("Unit" or ">Unit").
bool Is_Unit_Heading(std::string_view Heading);

// Number of the columns with data of T; the column number of the K-th one
// (0 when there is none).
int Data_Column_Number(const Table_Data& T, int K);

// The row key of Mark_Accepted_Rows.
std::string Row_Key(const Table_Data& T, const Row& R);

// The table of Table_Position.Table_Number (null when the report holds no such
// table), and the element that holds it (0 when none).
int Table_Element_Index(const Report_Type& R, int Table_Number);

// Output of the text layouts: the current output and its line count.
void Put_Text(std::string_view Text);       // no line end
void New_Line();                             // one line end
void Put_Line(std::string_view Text);        // text and line end
void Put_Lines(std::string_view Text);       // split at line feeds, each line ended
// A logical line of a saved table or a row line: pieces of at most 4000
// characters, each but the last followed by "///".
void Put_Split_Line(std::string_view Text);

// The lines of a table in a plain or hypertext text layout, before the
// splitting of long lines, with the row number of each row line (0 for the
// other lines).
struct Layout_Lines {
  std::vector<std::string> Lines;
  std::vector<int> Rows;
};
Layout_Lines Table_Lines(const Report_Type& R, const Table_Data& T, int Number,
                         Report_Format Format, char Delimiter);

// The saved-table form of a report (header, name coding, elements).
void Write_Saved_Header(const Report_Type& R);
void Write_Saved_Separator(std::string_view Text, std::string_view Explanation,
                           std::string_view Linkage);
void Write_Saved_Table(const Table_Data& T, int Number, Report_Format Format);

// The physical-line length limit of saved tables and row lines.
constexpr std::size_t Max_Physical_Line = 4000;

}  // namespace Report::Internal
