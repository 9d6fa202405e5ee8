/*
 * Tests and rewrites texts passed as views, leaving trimming, searching and case mapping to
 * String_Utilities. Rewrites build a fresh string and, where the source's numbering matters, give
 * it a first index in the source's bounds. Nothing is kept here between calls.
 */
#include "support/text_utilities.h"

#include "support/exception_utilities.h"
#include "support/string_utilities.h"

namespace Text_Utilities {

namespace SU = String_Utilities;

namespace {

bool Is_Blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool Starts_With(Ada_String_View Prefix, Ada_String_View Source) {
  std::string_view p = Prefix.Chars();
  std::string_view s = Source.Chars();
  return !p.empty() && p.size() <= s.size() && s.substr(0, p.size()) == p;
}

bool Ends_With(Ada_String_View Suffix, Ada_String_View Source) {
  std::string_view p = Suffix.Chars();
  std::string_view s = Source.Chars();
  // The size test must come before substr: with a longer suffix the unsigned difference would wrap
  // round and substr would throw.
  return !p.empty() && p.size() <= s.size() && s.substr(s.size() - p.size()) == p;
}

bool Contains(Ada_String_View Pattern, Ada_String_View Source) { return SU::Index(Pattern, Source, true) > 0; }

bool Match(Ada_String_View Pattern, Ada_String_View Source, bool Ignore_Case) {
  std::string_view pattern = Pattern.Chars();
  if (pattern.empty()) throw Language_Exceptions::Constraint_Error("empty pattern");
  const std::size_t end = pattern.size();
  std::size_t p = 0;
  // Stays set through literal matches, so that a later mismatch can still return to last_star;
  // only a '#' clears it.
  bool star = false;
  std::size_t last_star = 0;
  auto skip_stars = [&] {
    while (p < end && pattern[p] == '*') {
      star = true;
      last_star = p;
      ++p;
    }
  };
  auto advance = [&] {
    ++p;
    skip_stars();
  };
  skip_stars();
  for (char c : Source.Chars()) {
    // Characters are left but the pattern is used up: a final star takes them all, so a* matches
    // abc while ab does not.
    if (p >= end) return pattern.back() == '*';
    char want = pattern[p];
    if (want == '#') {
      // Cleared before advance, which sets it again when a star directly follows the '#'.
      star = false;
      advance();
    } else if (Ignore_Case ? SU::Lower_Char(c) == SU::Lower_Char(want) : c == want) {
      advance();
    } else if (star) {
      p = last_star + 1;
    } else {
      return false;
    }
  }
  return p >= end;
}

Ada_String Strip_Blanks(Ada_String_View S) { return SU::Trim(SU::Trim_Left(S, '\t'), ' '); }

Ada_String Replace_Char(Ada_String_View Source, char Old, char New, bool Ignore_Case) {
  std::string chars(Source.Chars());
  char old_key = Ignore_Case ? SU::Upper_Char(Old) : Old;
  for (char& c : chars) {
    if ((Ignore_Case ? SU::Upper_Char(c) : c) == old_key) c = New;
  }
  return Ada_String(std::move(chars), Source.First());
}

std::string Replace_String(Ada_String_View Source, Ada_String_View Old, Ada_String_View New, bool Ignore_Case) {
  std::string_view s = Source.Chars();
  std::string_view old = Old.Chars();
  std::string result;
  std::size_t i = 0;
  while (i < s.size()) {
    // The length test keeps both sides of the comparison equally long. Text put in is not scanned
    // again: aaa with aa replaced by b gives ba.
    if (!old.empty() && s.size() - i >= old.size() && SU::Equal(s.substr(i, old.size()), old, Ignore_Case)) {
      result += New.Chars();
      i += old.size();
    } else {
      result += s[i];
      ++i;
    }
  }
  return result;
}

int First_Non_Blank(Ada_String_View S) {
  for (int i = S.First(); i <= S.Last(); ++i) {
    if (!Is_Blank(S.At_Unchecked(i))) return i;
  }
  return 0;
}

Ada_String Strip_Comment(Ada_String_View S) {
  int p = SU::Index("--", S, false);
  int q = SU::Reverse_Index_Of_Char('"', S, false);
  // Tested first: with p = 0 and no quotation mark the next line would cut at -1 and lose the
  // whole text.
  if (p == 0) return Ada_String(S);
  if (q == 0 || p > q) return Ada_String(S.Slice(S.First(), p - 1));
  // Everything through the last quotation mark is kept, and the rest, which holds none, is
  // stripped by one further call. In x "--" -- c, p is 4 and q is 6, so x "--" and one space
  // remain.
  std::string chars(S.Slice(S.First(), q).Chars());
  chars += Strip_Comment(S.Slice(q + 1, S.Last())).Chars();
  return Ada_String(std::move(chars), S.First());
}

bool Only_Blanks(Ada_String_View S) {
  for (char c : S.Chars()) {
    if (!Is_Blank(c)) return false;
  }
  return true;
}

bool No_Blanks(Ada_String_View S) {
  for (char c : S.Chars()) {
    if (Is_Blank(c)) return false;
  }
  return true;
}

bool Has_Outer_Blank(Ada_String_View S) {
  return !S.Is_Empty() && (Is_Blank(S.Chars().front()) || Is_Blank(S.Chars().back()));
}

Ada_String Remove_Char(Ada_String_View S, char C, bool Ignore_Case) {
  char key = Ignore_Case ? SU::Upper_Char(C) : C;
  std::string chars;
  // Stands when nothing is kept; otherwise the first kept character sets it. Later characters
  // close up, so axb in 1..3 without x becomes ab in 1..2.
  int first_kept = S.Last() + 1;
  for (int i = S.First(); i <= S.Last(); ++i) {
    char c = S.At_Unchecked(i);
    if ((Ignore_Case ? SU::Upper_Char(c) : c) == key) continue;
    if (chars.empty()) first_kept = i;
    chars += c;
  }
  if (S.Is_Empty()) return Ada_String(S);
  return Ada_String(std::move(chars), first_kept);
}

Ada_String Delete_Char(char C, Ada_String_View S) { return Remove_Char(S, C, false); }

Ada_String Remove_String(Ada_String_View S, Ada_String_View Sub, bool Ignore_Case) {
  std::string_view sub = Sub.Chars();
  if (S.Is_Empty() || sub.empty()) return Ada_String(S);
  std::string_view s = S.Chars();
  std::string chars;
  int first_kept = S.Last() + 1;
  std::size_t i = 0;
  while (i < s.size()) {
    // The scan goes on behind a removed part and does not look back: aabb without ab gives ab.
    if (s.size() - i >= sub.size() && SU::Equal(s.substr(i, sub.size()), sub, Ignore_Case)) {
      i += sub.size();
      continue;
    }
    if (chars.empty()) first_kept = S.First() + static_cast<int>(i);
    chars += s[i];
    ++i;
  }
  return Ada_String(std::move(chars), first_kept);
}

Ada_String Double_Quotes(Ada_String_View S) {
  std::string chars;
  for (char c : S.Chars()) {
    chars += c;
    if (c == '"') chars += '"';
  }
  return Ada_String(std::move(chars), S.First());
}

}  // namespace Text_Utilities
