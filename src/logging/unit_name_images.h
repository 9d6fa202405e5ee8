// The text by which log lines and the unit-status rows name a unit: its
// name as the analysis switches choose, optionally followed by the program
// unit around an element, the element's line and the unit's version and
// history. With the built-in switch values it is the capitalised Ada unit
// name with an abbreviated kind attribute ("Pkg.Child'S", "Pkg.Child'B").
#pragma once

#include <string>

#include "environment/directory_utilities.h"

namespace Unit_Name_Images {

// What the image needs to know about the element it names a place by. The
// program model implements it for its elements; the log cannot name them.
class Element_Place {
 public:
  virtual ~Element_Place() = default;
  // The first line of the element's text.
  virtual int First_Line() const = 0;
  // The dotted path, below the unit's own declaration, of the innermost
  // program unit around the element; "" when that is the unit declaration.
  virtual std::string Program_Unit_Path() const = 0;
};

// The image of the unit in the file Object; Element, when given, is an
// element inside that unit (nullptr when only the unit is meant).
std::string Unit_Name_Image(const Directory_Utilities::Object& Object, const Element_Place* Element = nullptr);

}  // namespace Unit_Name_Images
