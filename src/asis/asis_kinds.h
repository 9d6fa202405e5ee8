// The kind enumerations of the ASIS interface and their literal images.
//
// Every element of the ASIS element tree carries one flat kind from these
// enumerations.  The literals and their order are the program's own (the
// lists live in asis_kinds.def); the image of a literal is its name in upper
// case, as the log and the kind-name tables print it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace Asis {

// First and last literal of each kind enumeration.
template <typename Kind>
struct Kind_Range;

#define ASIS_ENUM_BEGIN(Type) enum class Type : std::uint8_t {
#define ASIS_LITERAL(Type, Literal) Literal,
#define ASIS_ENUM_END(Type, Last_Literal)                               \
  }                                                                     \
  ;                                                                     \
  template <>                                                           \
  struct Kind_Range<Type> {                                             \
    static constexpr Type first = static_cast<Type>(0);                 \
    static constexpr Type last = Type::Last_Literal;                    \
    static constexpr std::size_t count =                                \
        static_cast<std::size_t>(Type::Last_Literal) + 1;               \
  };                                                                    \
  std::string_view Image(Type kind) noexcept;
#include "asis/asis_kinds.def"
#undef ASIS_ENUM_BEGIN
#undef ASIS_LITERAL
#undef ASIS_ENUM_END

// Number of literals of a kind enumeration.
template <typename Kind>
inline constexpr std::size_t Literal_Count = Kind_Range<Kind>::count;

// True when First <= Kind <= Last in the enumeration order.
template <typename Kind>
constexpr bool In_Range(Kind kind, Kind first, Kind last) noexcept {
  return first <= kind && kind <= last;
}

// Kind is one of Kinds.
template <typename Kind>
constexpr bool Is_One_Of(Kind kind, std::initializer_list<Kind> kinds) noexcept {
  for (const Kind k : kinds) {
    if (k == kind) return true;
  }
  return false;
}

// The literal whose image equals Image, compared without regard to case;
// nothing when no literal has that image.
template <typename Kind>
std::optional<Kind> Value(std::string_view image) noexcept {
  auto upper = [](char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  };
  for (std::size_t i = 0; i < Literal_Count<Kind>; ++i) {
    const Kind kind = static_cast<Kind>(i);
    const std::string_view literal = Image(kind);
    if (literal.size() != image.size()) continue;
    bool same = true;
    for (std::size_t j = 0; same && j < literal.size(); ++j) {
      same = upper(image[j]) == literal[j];
    }
    if (same) return kind;
  }
  return std::nullopt;
}

// The kind of a pragma from its name as written (any case): a language-defined
// pragma gets its own kind, every other name AN_IMPLEMENTATION_DEFINED_PRAGMA.
Pragma_Kinds Pragma_Kind_Of(std::string_view pragma_name) noexcept;

// The kind of an attribute reference from its designator as written (any
// case): a language-defined attribute gets its own kind, every other
// designator AN_IMPLEMENTATION_DEFINED_ATTRIBUTE.
Attribute_Kinds Attribute_Kind_Of(std::string_view designator) noexcept;

// The attribute that an attribute definition clause specifies, from its
// designator as written; AN_IMPLEMENTATION_DEFINED_ATTRIBUTE for a designator
// that no language-defined clause attribute has.
Attribute_Clause_Attribute_Kinds Attribute_Clause_Attribute_Kind_Of(
    std::string_view designator) noexcept;

}  // namespace Asis
