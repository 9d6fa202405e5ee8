// The one map template of the system: a hash table with a fixed number of
// buckets chosen per map.
//
// The bucket of a key is its hash modulo the bucket count; a chain is a list
// with the most recently defined key first. Iteration goes bucket by bucket
// in increasing order and, within a bucket, from the newest key to the
// oldest, so the bucket count and the hash decide the order in which the
// system handles a map's entries. The map never grows or rehashes.
//
// Text keys are hashed exactly as given (String_Utilities::Hash) and compared
// through the upper-case map; a key is thus reliably found only in the
// spelling it was defined with. Maps whose keys must match regardless of
// case are given upper-cased keys by their callers.
//
// Each map has its own exceptions, named after it:
//
//   using Pragma_Mapping = Hash_Maps::Map<"CHECK_AND_UPDATE.PRAGMA_MAPPING", 10, Pragma_Action>;
//   ... catch (const Pragma_Mapping::Undefined&) ...   // "CHECK_AND_UPDATE.PRAGMA_MAPPING.UNDEFINED"
//
// An element-keyed map passes its own Keys type with the members of
// Text_Keys below (Stored, Argument, Store, Hash, Matches).
#pragma once

#include <deque>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/exception_utilities.h"
#include "support/string_utilities.h"
#include "support/texts.h"

namespace Hash_Maps {

struct Text_Keys {
  using Stored = std::string;
  using Argument = Ada_String_View;
  static Stored Store(Argument key) { return std::string(key.Chars()); }
  static int Hash(Argument key) { return String_Utilities::Hash(key); }
  // Equal after the upper-case map.
  static bool Matches(const Stored& stored, Argument key) {
    std::string_view k = key.Chars();
    if (stored.size() != k.size()) return false;
    for (std::size_t i = 0; i < k.size(); ++i) {
      if (String_Utilities::Upper_Char(stored[i]) != String_Utilities::Upper_Char(k[i])) return false;
    }
    return true;
  }
};

template <Exception_Utilities::Fixed_Name Map_Name, int Bucket_Count, typename Value_Type,
          typename Keys = Text_Keys>
class Map {
  static_assert(Bucket_Count > 0);

 public:
  using Key_Type = typename Keys::Stored;
  using Key_Argument = typename Keys::Argument;
  using Multiply_Defined =
      Exception_Utilities::Named<Map_Name + Exception_Utilities::Fixed_Name(".MULTIPLY_DEFINED")>;
  using Undefined = Exception_Utilities::Named<Map_Name + Exception_Utilities::Fixed_Name(".UNDEFINED")>;

  Map() : heads_(Bucket_Count, No_Node) {}

  static constexpr int Buckets() { return Bucket_Count; }

  // Adds the key with the value; when the key is present, raises
  // Multiply_Defined if Trap_Multiples, else replaces the stored value.
  void Define(Key_Argument Key, Value_Type Value, bool Trap_Multiples) {
    int bucket = Bucket_Of(Key);
    int node = Lookup(bucket, Key);
    if (node != No_Node) {
      if (Trap_Multiples) throw Multiply_Defined();
      nodes_[static_cast<std::size_t>(node)].value = std::move(Value);
      return;
    }
    nodes_.push_back(Node{Keys::Store(Key), std::move(Value), heads_[static_cast<std::size_t>(bucket)]});
    heads_[static_cast<std::size_t>(bucket)] = static_cast<int>(nodes_.size()) - 1;
    ++count_;
  }

  // The value stored for the key; raises Undefined when it is absent. The
  // reference stays valid until Clear.
  Value_Type& Find(Key_Argument Key) { return nodes_[Index_Of(Key)].value; }
  const Value_Type& Find(Key_Argument Key) const { return nodes_[Index_Of(Key)].value; }

  bool Is_Defined(Key_Argument Key) const { return Lookup(Bucket_Of(Key), Key) != No_Node; }
  bool Is_Empty() const { return count_ == 0; }
  int Count() const { return count_; }

  void Clear() {
    nodes_.clear();
    heads_.assign(Bucket_Count, No_Node);
    count_ = 0;
  }

  // The iterator of the map's operations: Init, Done, Next, Key, Value.
  class Iterator {
   public:
    Iterator() = default;
    void Init(Map& M) {
      map_ = &M;
      bucket_ = -1;
      node_ = No_Node;
      Advance_Bucket();
    }
    bool Done() const { return map_ == nullptr || node_ == No_Node; }
    void Next() {
      node_ = map_->nodes_[static_cast<std::size_t>(node_)].next;
      if (node_ == No_Node) Advance_Bucket();
    }
    const Key_Type& Key() const { return map_->nodes_[static_cast<std::size_t>(node_)].key; }
    Value_Type& Value() const { return map_->nodes_[static_cast<std::size_t>(node_)].value; }

   private:
    friend class Map;
    void Advance_Bucket() {
      while (++bucket_ < Bucket_Count) {
        node_ = map_->heads_[static_cast<std::size_t>(bucket_)];
        if (node_ != No_Node) return;
      }
      node_ = No_Node;
    }
    Map* map_ = nullptr;
    int bucket_ = 0;
    int node_ = No_Node;
  };

  // Range-for over the entries in iteration order: for (auto [key, value] : map).
  struct Entry {
    const Key_Type& Key;
    Value_Type& Value;
  };
  class Range_Iterator {
   public:
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    Entry operator*() const { return Entry{it_.Key(), it_.Value()}; }
    Range_Iterator& operator++() {
      it_.Next();
      return *this;
    }
    void operator++(int) { it_.Next(); }
    bool operator==(std::default_sentinel_t) const { return it_.Done(); }

   private:
    friend class Map;
    Iterator it_;
  };
  Range_Iterator begin() {
    Range_Iterator r;
    r.it_.Init(*this);
    return r;
  }
  std::default_sentinel_t end() { return {}; }

 private:
  static constexpr int No_Node = -1;

  struct Node {
    Key_Type key;
    Value_Type value;
    int next;
  };

  // The bucket is the hash modulo the bucket count in the mathematical sense,
  // so a key whose hash is negative still lands in a bucket of the map.
  static int Bucket_Of(Key_Argument key) {
    const auto h = Keys::Hash(key) % Bucket_Count;
    return static_cast<int>(h < 0 ? h + Bucket_Count : h);
  }

  int Lookup(int bucket, Key_Argument key) const {
    for (int n = heads_[static_cast<std::size_t>(bucket)]; n != No_Node; n = nodes_[static_cast<std::size_t>(n)].next) {
      if (Keys::Matches(nodes_[static_cast<std::size_t>(n)].key, key)) return n;
    }
    return No_Node;
  }

  std::size_t Index_Of(Key_Argument key) const {
    int node = Lookup(Bucket_Of(key), key);
    if (node == No_Node) throw Undefined();
    return static_cast<std::size_t>(node);
  }

  std::vector<int> heads_;
  std::deque<Node> nodes_;  // stable references: nodes are only ever added
  int count_ = 0;
};

}  // namespace Hash_Maps
