/*
 * Gives the source text of an element by handing the work to the functions of the Asis namespace.
 * What it adds is the handling of nil elements, of elements without text, and of line ranges
 * outside the unit.
 */
#include "asis/asis_text.h"

#include "asis/asis_exceptions.h"

namespace Asis_Text {

bool Is_Text_Available(Element e) noexcept { return Asis::Is_Text_Available(e); }

Span Element_Span(Element e) { return Asis::Element_Span(e); }

// The nil test guards the dereference of e.unit.
Span Compilation_Unit_Span(Element e) {
  if (e.Is_Nil()) return Nil_Span;
  return Asis::Compilation_Unit_Span(*e.unit);
}

int First_Line_Number(Element e) {
  return Asis_Text::Is_Text_Available(e) ? Asis_Text::Element_Span(e).First_Line : 0;
}

int Last_Line_Number(Element e) {
  return Asis_Text::Is_Text_Available(e) ? Asis_Text::Element_Span(e).Last_Line : 0;
}

std::vector<Line> Lines(Element e) {
  if (!Asis_Text::Is_Text_Available(e)) return {};
  return Asis::Lines(e);
}

std::vector<Line> Lines(Element e, int first_line, int last_line) {
  if (e.Is_Nil()) throw Asis::Asis_Inappropriate_Element("Asis_Text.Lines");
  // Empty ranges are settled before the bounds: in a unit of 10 lines, 12 .. 11 gives nothing,
  // while 8 .. 11 raises.
  if (first_line > last_line) return {};
  if (first_line < 1 || last_line > e.unit->line_count()) {
    throw Asis::Asis_Inappropriate_Line_Number("Asis_Text.Lines: lines " + std::to_string(first_line) +
                                               " .. " + std::to_string(last_line) + " of " +
                                               std::to_string(e.unit->line_count()));
  }
  return Asis::Lines(*e.unit, first_line, last_line);
}

std::string Image(Element e) { return Asis::Element_Image(e); }

std::string Image(const Line& line) { return Asis::Line_Image(line); }

std::string Comment_Image(const Line& line) { return Asis::Comment_Image(line); }

std::string Non_Comment_Image(const Line& line) { return Asis::Non_Comment_Image(line); }

}  // namespace Asis_Text
