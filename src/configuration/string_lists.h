// The name-list template: a set of texts kept as the keys of a text-keyed
// map (support/hash_maps.h), compared without regard to case, together with
// the length of the longest text added.
//
//   using Name_List = String_Lists::String_List<"NAME_ABBREVIATIONS.NAME_LIST", 512>;
//
// gives the exceptions NAME_ABBREVIATIONS.NAME_LIST.MULTIPLY_DEFINED (Add
// with trapping) and NAME_ABBREVIATIONS.NAME_LIST.STRING_MAP.MULTIPLY_DEFINED
// and .UNDEFINED (of the map inside).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "support/exception_utilities.h"
#include "support/hash_maps.h"
#include "support/texts.h"

namespace String_Lists {

template <Exception_Utilities::Fixed_Name List_Name, int Bucket_Count>
class String_List {
 public:
  using String_Map =
      Hash_Maps::Map<List_Name + Exception_Utilities::Fixed_Name(".STRING_MAP"), Bucket_Count, bool>;
  using Multiply_Defined =
      Exception_Utilities::Named<List_Name + Exception_Utilities::Fixed_Name(".MULTIPLY_DEFINED")>;

  // Adds Item. When it is present already: raises MULTIPLY_DEFINED when
  // Trap_Multiples, else the entry is replaced.
  void Add(Ada_String_View Item, bool Trap_Multiples) {
    if (Trap_Multiples && Map_.Is_Defined(Item)) throw Multiply_Defined(std::string(Item.Chars()));
    Map_.Define(Item, true, false);
    Longest_ = std::max(Longest_, Item.Length());
  }
  bool Is_Member(Ada_String_View Item) const { return Map_.Is_Defined(Item); }
  // The flag stored with Item; raises the map's UNDEFINED when absent.
  bool Find(Ada_String_View Item) const { return Map_.Find(Item); }

  int Count() const { return Map_.Count(); }
  bool Is_Empty() const { return Map_.Is_Empty(); }
  // Length of the longest text added since the list was made or cleared.
  int Longest() const { return Longest_; }
  void Clear() {
    Map_.Clear();
    Longest_ = 0;
  }

  // The texts in the map's iteration order.
  std::vector<std::string> Items() {
    std::vector<std::string> Result;
    for (auto Entry : Map_) Result.push_back(Entry.Key);
    return Result;
  }
  // The texts in ascending order of their character codes, a text before
  // the longer texts it begins.
  std::vector<std::string> Sorted_Items() {
    std::vector<std::string> Result = Items();
    std::sort(Result.begin(), Result.end(), [](const std::string& L, const std::string& R) {
      return std::lexicographical_compare(L.begin(), L.end(), R.begin(), R.end(), [](char A, char B) {
        return static_cast<unsigned char>(A) < static_cast<unsigned char>(B);
      });
    });
    return Result;
  }

 private:
  String_Map Map_;
  int Longest_ = 0;
};

// A text-keyed map from a text to a text, with its own exceptions:
// <name>.MULTIPLY_DEFINED (Define with trapping), <name>.NOT_FOUND, and those
// of the map inside, <name>.STRING_MAP.MULTIPLY_DEFINED and .UNDEFINED.
template <Exception_Utilities::Fixed_Name Map_Name, int Bucket_Count>
class String_Map {
 public:
  using Inner_Map =
      Hash_Maps::Map<Map_Name + Exception_Utilities::Fixed_Name(".STRING_MAP"), Bucket_Count, std::string>;
  using Multiply_Defined =
      Exception_Utilities::Named<Map_Name + Exception_Utilities::Fixed_Name(".MULTIPLY_DEFINED")>;
  using Not_Found = Exception_Utilities::Named<Map_Name + Exception_Utilities::Fixed_Name(".NOT_FOUND")>;
  using Undefined = typename Inner_Map::Undefined;

  // Adds Key with Value. When Key is present: raises MULTIPLY_DEFINED when
  // Trap_Multiples (the first value stays), else Value replaces it.
  void Define(Ada_String_View Key, Ada_String_View Value, bool Trap_Multiples) {
    if (Trap_Multiples && Map_.Is_Defined(Key)) throw Multiply_Defined(std::string(Key.Chars()));
    Map_.Define(Key, std::string(Value.Chars()), false);
  }
  // The value of Key; raises the inner map's UNDEFINED when absent.
  const std::string& Find(Ada_String_View Key) const { return Map_.Find(Key); }
  bool Is_Defined(Ada_String_View Key) const { return Map_.Is_Defined(Key); }
  int Count() const { return Map_.Count(); }
  void Clear() { Map_.Clear(); }

  auto begin() { return Map_.begin(); }
  auto end() { return Map_.end(); }

 private:
  Inner_Map Map_;
};

}  // namespace String_Lists
