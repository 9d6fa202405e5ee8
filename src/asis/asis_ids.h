// Persistent identifiers of elements and the element hash.
//
// An Id names an element by values that do not depend on where the element
// lives in memory: the unit's source file (as a hash of its name without
// the folders, so that a view gives the same Ids wherever it lies), the node's
// index in the unit's tree, its node kind and its span. Two Ids of the same
// element are equal; element-keyed maps use Ids as keys, compared as whole
// values, and bucket them by Hash.
#pragma once

#include <cstdint>
#include <type_traits>

#include "asis/syntax/tree.h"

namespace Asis_Ids {

// The fixed part (four words) followed by one segment of four words, the
// element's span. Nil_Id (all zero) is the Id of Nil_Element.
struct Id {
  std::uint32_t Unit = 0;  // FNV-1a hash of the unit's source file name, folders left out
  std::uint32_t Node = 0;  // index of the node in the unit's tree
  std::uint32_t Kind = 0;  // the node's flat kind
  std::uint32_t Reserved = 0;
  std::uint32_t First_Line = 0;
  std::uint32_t First_Column = 0;
  std::uint32_t Last_Line = 0;
  std::uint32_t Last_Column = 0;

  friend bool operator==(const Id&, const Id&) = default;
};
static_assert(std::is_trivially_copyable_v<Id>);
static_assert(sizeof(Id) == 32);

inline constexpr Id Nil_Id{};

Id Create_Id(Asis::Element e) noexcept;

bool Is_Nil(const Id& id) noexcept;

// The element hash of an Id: the exclusive or of its eight words, taken as a
// signed 32-bit integer (any bit pattern can come out, negative ones too).
std::int32_t Hash(const Id& id) noexcept;

}  // namespace Asis_Ids
