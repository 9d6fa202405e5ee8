// The source text of elements: spans, lines, images and comments.
//
// Columns are character columns (a tab counts as one character), the columns
// that element spans and text updates use.
#pragma once

#include <string>
#include <vector>

#include "asis/syntax/tree.h"

namespace Asis_Text {

using Asis::Element;
using Asis::Line;
using Asis::Span;
using Asis::Nil_Span;

// True when the element has source text of its own (False for Nil_Element
// and for implicit elements).
bool Is_Text_Available(Element e) noexcept;

// First line and column, last line and column of the element's text;
// Nil_Span (1, 1, 0, 0) when it has none.
Span Element_Span(Element e);

// The span of the whole text of the element's compilation unit.
Span Compilation_Unit_Span(Element e);

// First and last line of the element's text; 0 when it has none.
int First_Line_Number(Element e);
int Last_Line_Number(Element e);

// The lines of the element's text: the first one starts at the element's
// first column (the columns before it image as blanks), the last one ends at
// its last column. Empty when the element has no text.
std::vector<Line> Lines(Element e);

// Whole lines First_Line .. Last_Line of the text of the element's unit; none
// when First_Line > Last_Line. Raises ASIS_INAPPROPRIATE_ELEMENT for
// Nil_Element and ASIS_INAPPROPRIATE_LINE_NUMBER when a line number of a
// non-empty range lies outside the text.
std::vector<Line> Lines(Element e, int first_line, int last_line);

// The element's text as written, lines separated as in the source; "" for
// an element without text.
std::string Image(Element e);

// The text of a line (or of the part of it that the line value covers).
std::string Image(const Line& line);

// The comment of a line from its "--" to the line's end, preceded by blanks
// in place of the characters before it; "" when the line holds no comment.
std::string Comment_Image(const Line& line);

// The line without its comment.
std::string Non_Comment_Image(const Line& line);

}  // namespace Asis_Text
