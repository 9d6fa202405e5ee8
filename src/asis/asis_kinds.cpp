#include "asis/asis_kinds.h"

#include <array>

namespace Asis {

namespace {

// One table of literal images per enumeration, indexed by the literal's
// position.
#define ASIS_ENUM_BEGIN(Type) \
  constexpr std::array<std::string_view, Literal_Count<Type>> Type##_Images = {{
#define ASIS_LITERAL(Type, Literal) #Literal,
#define ASIS_ENUM_END(Type, Last_Literal) \
  }};                                     \
  static_assert(Type##_Images.back() == #Last_Literal);
#include "asis/asis_kinds.def"
#undef ASIS_ENUM_BEGIN
#undef ASIS_LITERAL
#undef ASIS_ENUM_END

// The name part of a literal such as AN_ELABORATE_ALL_PRAGMA: the text between
// the first and the last underscore ("ELABORATE_ALL").
std::string_view Name_Part(std::string_view literal) noexcept {
  const auto first = literal.find('_');
  const auto last = literal.rfind('_');
  if (first == std::string_view::npos || first == last) return {};
  return literal.substr(first + 1, last - first - 1);
}

bool Equal_Ignoring_Case(std::string_view name, std::string_view upper_name) noexcept {
  if (name.size() != upper_name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upper_name[i]) return false;
  }
  return true;
}

// The literal before Fallback whose name part is Name; Fallback otherwise.
// The literals from Fallback on (implementation-defined, unknown, not-a) are
// never matched by name.
template <typename Kind>
Kind Kind_By_Name(std::string_view name, Kind fallback) noexcept {
  for (std::size_t i = 0; i < static_cast<std::size_t>(fallback); ++i) {
    const Kind kind = static_cast<Kind>(i);
    if (Equal_Ignoring_Case(name, Name_Part(Image(kind)))) return kind;
  }
  return fallback;
}

}  // namespace

#define ASIS_ENUM_BEGIN(Type)
#define ASIS_LITERAL(Type, Literal)
#define ASIS_ENUM_END(Type, Last_Literal)                        \
  std::string_view Image(Type kind) noexcept {                   \
    const auto index = static_cast<std::size_t>(kind);           \
    return index < Type##_Images.size() ? Type##_Images[index]   \
                                        : std::string_view{};    \
  }
#include "asis/asis_kinds.def"
#undef ASIS_ENUM_BEGIN
#undef ASIS_LITERAL
#undef ASIS_ENUM_END

Pragma_Kinds Pragma_Kind_Of(std::string_view pragma_name) noexcept {
  return Kind_By_Name(pragma_name, Pragma_Kinds::AN_IMPLEMENTATION_DEFINED_PRAGMA);
}

Attribute_Kinds Attribute_Kind_Of(std::string_view designator) noexcept {
  return Kind_By_Name(designator, Attribute_Kinds::AN_IMPLEMENTATION_DEFINED_ATTRIBUTE);
}

Attribute_Clause_Attribute_Kinds Attribute_Clause_Attribute_Kind_Of(
    std::string_view designator) noexcept {
  return Kind_By_Name(designator,
                      Attribute_Clause_Attribute_Kinds::AN_IMPLEMENTATION_DEFINED_ATTRIBUTE);
}

}  // namespace Asis
