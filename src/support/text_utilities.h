// Text tests and rewrites on top of String_Utilities: prefix and suffix
// tests, containment, a wildcard match, blank stripping, replacements,
// comment removal that respects a quoted text, blank tests and removals.
// Sources are never changed; results that keep their source's indices are
// Ada_String (see support/texts.h).
#pragma once

#include <string>

#include "support/texts.h"

namespace Text_Utilities {

// Exact; an empty Prefix (Suffix) or one longer than Source gives False.
bool Starts_With(Ada_String_View Prefix, Ada_String_View Source);
bool Ends_With(Ada_String_View Suffix, Ada_String_View Source);

// Pattern occurs in Source, without regard to case.
bool Contains(Ada_String_View Pattern, Ada_String_View Source);

// '*' matches any sequence of characters, '#' any one character. The match
// makes one pass over Source: a mismatch after a star goes back to just after
// that star without comparing the mismatching character again (so *xy does
// not match xxy), and '#' ends the star's reach (*#b does not match xxb).
// An empty Pattern raises CONSTRAINT_ERROR.
bool Match(Ada_String_View Pattern, Ada_String_View Source, bool Ignore_Case);

// Without leading tabs, then without leading and trailing blanks.
Ada_String Strip_Blanks(Ada_String_View S);

// Every Old (compared through Upper_Char with Ignore_Case) becomes New.
Ada_String Replace_Char(Ada_String_View Source, char Old, char New, bool Ignore_Case);

// Every occurrence of Old, scanning from the start without overlaps, becomes New.
std::string Replace_String(Ada_String_View Source, Ada_String_View Old, Ada_String_View New, bool Ignore_Case);

// Index of the first character that is neither a blank nor a tab, 0 when none.
int First_Non_Blank(Ada_String_View S);

// S without its Ada comment: a "--" that lies before the last quotation mark
// of S does not start a comment there.
Ada_String Strip_Comment(Ada_String_View S);

// Blanks here are spaces and tabs.
bool Only_Blanks(Ada_String_View S);
bool No_Blanks(Ada_String_View S);
bool Has_Outer_Blank(Ada_String_View S);

// S without any C (through Upper_Char with Ignore_Case). The result keeps the
// index its first kept character had in S; when nothing is kept it is empty
// with the bounds S'Last + 1 .. S'Last.
Ada_String Remove_Char(Ada_String_View S, char C, bool Ignore_Case);
Ada_String Delete_Char(char C, Ada_String_View S);
// S without the occurrences of Sub, removed left to right without overlaps;
// text that comes together after a removal is not searched again.
Ada_String Remove_String(Ada_String_View S, Ada_String_View Sub, bool Ignore_Case);

// Every quotation mark doubled, nothing added around; S's first index kept.
Ada_String Double_Quotes(Ada_String_View S);

}  // namespace Text_Utilities
