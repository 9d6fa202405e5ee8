// What the report engine needs of the program model: the source position and
// text of an element (for cell linkages), the unit and source file of a
// compilation unit, and the value images that tables and documents print.
//
// The report engine sits below the program model, so it sees elements only
// through Source_Element; the program model implements it for its elements.
#pragma once

#include <string>
#include <vector>

#include "support/date_time.h"

namespace Report_Sources {

// An element of the program as a cell linkage sees it. Every query may raise
// when the program library cannot answer; the linkage image then falls back
// to the unit's first position.
class Source_Element {
 public:
  virtual ~Source_Element() = default;
  virtual bool Is_Nil() const = 0;
  // Unique name of the element's enclosing compilation unit: the full path of
  // its source file.
  virtual std::string Unit_Unique_Name() const = 0;
  // Modification time of that source file as a decimal image with its leading
  // blank (" 0" when the file cannot be examined).
  virtual std::string Unit_Modification_Time() const = 0;
  // First line and column of the element's text.
  virtual int First_Line() const = 0;
  virtual int First_Column() const = 0;
  // The element's source text as one line, without a length limit.
  virtual std::string Text() const = 0;
  // First line and column of the enclosing unit's whole text span.
  virtual int Unit_First_Line() const = 0;
  virtual int Unit_First_Column() const = 0;
};

// A list of elements in list order; null pointers and nil elements count as
// nil elements.
using Element_List = std::vector<const Source_Element*>;

// A compilation unit: its unique name and the modification-time image of its
// source file. A null pointer stands for the nil unit.
struct Source_Unit {
  std::string Unique_Name;
  std::string Modification_Time;
};

// Image of a split duration. Long form: the non-zero parts in words
// (" 2 days, 3 hours"); clock form: fixed fields ("    1:00:00.000"). The
// fraction has as many digits as the host's clock-tick rate gives.
std::string Duration_Image(const Date_Time::Duration_Record& D, bool Long_Form);

// The real-number text output of the language: a fore part, ".", Aft digits
// and, when Exp > 0, an exponent filling Exp characters, right-justified in a
// field of Width characters (Width 0: just wide enough for the sign, the
// integer digits, the point and the decimals).
std::string Real_Image(double X, int Aft, int Exp, int Width);

}  // namespace Report_Sources
