// Short texts of program constructs and values for messages, update texts
// and report cells: the normalised source text of an element, padded texts,
// real numbers and durations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "asis/syntax/tree.h"
#include "support/date_time.h"

namespace Value_Images {

using Asis::Element;

enum class Justification { LEFT_JUSTIFIED, RIGHT_JUSTIFIED, CENTERED };

// The element's source text. With the usual arguments (no line limit,
// Strip_Blanks False, Join_Lines True, Remove_Comments True) the construct on
// one line: comments removed, lines stripped and joined by one blank, no
// blank around a '.'. Without Join_Lines every line is kept and ends with a
// line feed (indentation halved with Strip_Blanks). Max_Lines <= 0 means no
// limit. "[NO IMAGE AVAILABLE]" when the element's text cannot be asked for.
std::string Element_Text(Element E, int Max_Lines, bool Strip_Blanks, bool Join_Lines, bool Remove_Comments);

// Text padded with blanks to Width; a longer Text comes back unchanged.
std::string Justify(std::string_view Text, int Width, Justification Mode);

// X as the real-number text output writes it, right-justified in a field of
// Width characters (0: a width from Aft, Exp and X's integer digits). Raises
// LAYOUT_ERROR when it does not fit.
std::string Real_Image(double X, int Aft, int Exp, int Width);
// The number of digits before the point of X written without exponent.
int Integer_Digits(double X);

// A split duration as "2 days, 3 hours" (long form, leading blank kept) or as
// a clock "  2:05.042" (short form).
std::string Duration_Image(const Date_Time::Duration_Record& D, bool Long_Form);
std::string Duration_Image(Date_Time::Duration D, bool Long_Form);
// Milliseconds to as many digits as the host's clock resolution shows (one
// at 10 ticks per second, two at 100, three otherwise).
std::string Fraction_Image(int Milliseconds);

// The clock-tick rate the fraction images follow; 0 restores the host's.
void Set_Ticks_Per_Second(std::int64_t Ticks);

}  // namespace Value_Images
