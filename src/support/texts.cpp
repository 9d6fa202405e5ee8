/*
 * Checks indices in a text's own bounds and turns them into offsets in its characters. An empty
 * text has Last() below First(), so element access on it always fails.
 */
#include "support/texts.h"

#include "support/exception_utilities.h"

char Ada_String_View::operator[](int i) const {
  if (i < first_ || i > Last()) {
    throw Language_Exceptions::Constraint_Error("index check failed");
  }
  return chars_[static_cast<std::size_t>(i - first_)];
}

Ada_String_View Ada_String_View::Slice(int low, int high) const {
  if (low > high) {
    return Ada_String_View(std::string_view(), low);
  }
  if (low < first_ || high > Last()) {
    throw Language_Exceptions::Constraint_Error("range check failed");
  }
  // Shares the characters without copying: from a text 3..6, Slice(4, 5) shows two characters from
  // offset 1.
  return Ada_String_View(chars_.substr(static_cast<std::size_t>(low - first_),
                                       static_cast<std::size_t>(high - low + 1)),
                         low);
}

char& Ada_String::operator[](int i) {
  if (i < first_ || i > Last()) {
    throw Language_Exceptions::Constraint_Error("index check failed");
  }
  return chars_[static_cast<std::size_t>(i - first_)];
}
