#include "asis/asis_ids.h"

#include <bit>
#include <string_view>

namespace Asis_Ids {

namespace {

std::uint32_t Fnv1a(std::string_view text) noexcept {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

}  // namespace

Id Create_Id(Asis::Element e) noexcept {
  if (e.Is_Nil()) return Nil_Id;
  const Asis::Span span = e.unit->span(e.node);
  Id id;
  // The file's own name, not its folder: the same sources give the same
  // Ids, hashes and so the same map orders wherever the view lies.
  const std::string_view file = e.unit->file_name;
  const std::size_t slash = file.find_last_of('/');
  id.Unit = Fnv1a(slash == std::string_view::npos ? file : file.substr(slash + 1));
  id.Node = e.node;
  id.Kind = static_cast<std::uint32_t>(e.data().kind);
  id.First_Line = static_cast<std::uint32_t>(span.First_Line);
  id.First_Column = static_cast<std::uint32_t>(span.First_Column);
  id.Last_Line = static_cast<std::uint32_t>(span.Last_Line);
  id.Last_Column = static_cast<std::uint32_t>(span.Last_Column);
  return id;
}

bool Is_Nil(const Id& id) noexcept { return id == Nil_Id; }

std::int32_t Hash(const Id& id) noexcept {
  const std::uint32_t h = id.Unit ^ id.Node ^ id.Kind ^ id.Reserved ^ id.First_Line ^
                          id.First_Column ^ id.Last_Line ^ id.Last_Column;
  return std::bit_cast<std::int32_t>(h);
}

}  // namespace Asis_Ids
