// Answers kept per element, for questions that are asked of the same
// elements again and again within a run (the same name from several
// repairs, the same region for every name placed in it). Only elements of
// the trees of an open library's units are kept, and the answers are
// dropped whenever a library opens or closes, since an element is a tree
// address and a node number, and a closed library's trees are freed.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "asis/library/asis_compilation_units.h"
#include "asis/syntax/tree.h"

namespace Asis {

template <class Value>
class Element_Memo {
 public:
  // Keeps every answer until a library opens or closes, or, with a Limit,
  // at most that many: when full it starts again from none. The repairs ask
  // again soon after they asked first (the same name from the repairs of one
  // unit), so a bounded memo answers nearly as often as one that keeps all.
  Element_Memo() = default;
  explicit Element_Memo(std::size_t limit) : limit_(limit) {}

  // The answer kept for E; nullptr when there is none.
  Value* Find(Element E) {
    Refresh();
    auto found = values_.find(Key{E.unit, E.node});
    return found == values_.end() ? nullptr : &found->second;
  }

  // Keeps V as the answer for E, when E is an element that can be kept.
  void Keep(Element E, Value V) {
    Refresh();
    if (!Asis_Libraries::Is_Library_Tree(E.unit)) return;
    if (values_.size() >= limit_) values_.clear();
    values_.insert_or_assign(Key{E.unit, E.node}, std::move(V));
  }

 private:
  struct Key {
    const Syntax::Tree* Tree;
    std::uint32_t Node;
    bool operator==(const Key&) const = default;
  };
  struct Key_Hash {
    std::size_t operator()(const Key& K) const noexcept {
      return std::hash<const void*>()(K.Tree) ^ (static_cast<std::size_t>(K.Node) * 0x9E3779B97F4A7C15ULL);
    }
  };

  void Refresh() {
    const std::uint64_t now = Asis_Libraries::Generation();
    if (now != generation_) {
      values_.clear();
      generation_ = now;
    }
  }

  std::size_t limit_ = static_cast<std::size_t>(-1);
  std::uint64_t generation_ = 0;
  std::unordered_map<Key, Value, Key_Hash> values_;
};

}  // namespace Asis
