#include "support/hash_maps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Small_Map = Hash_Maps::Map<"TEST_MODULE.SMALL_MAP", 10, int>;

std::vector<std::string> Keys_In_Order(Small_Map& map) {
  std::vector<std::string> keys;
  Small_Map::Iterator it;
  for (it.Init(map); !it.Done(); it.Next()) keys.push_back(it.Key());
  return keys;
}

TEST(HashMap, IteratesBucketByBucketNewestFirst) {
  Small_Map map;
  // a, k and u fall into bucket 7; "b" (98) into 8; "AB" (16706) into 6.
  for (const char* key : {"a", "b", "k", "AB", "u"}) map.Define(key, 1, true);
  EXPECT_EQ(Keys_In_Order(map), (std::vector<std::string>{"AB", "u", "k", "a", "b"}));
  std::vector<std::string> ranged;
  for (auto [key, value] : map) ranged.push_back(key);
  EXPECT_EQ(ranged, Keys_In_Order(map));
  EXPECT_EQ(map.Count(), 5);
}

TEST(HashMap, DefineFindAndTheirExceptions) {
  Small_Map map;
  map.Define("foo", 1, true);
  map.Define("foo", 2, false);
  EXPECT_EQ(map.Count(), 1);
  EXPECT_EQ(map.Find("foo"), 2);
  EXPECT_THROW(map.Define("foo", 3, true), Small_Map::Multiply_Defined);
  EXPECT_EQ(map.Find("foo"), 2);
  // Same bucket, other case: found; other bucket: not found.
  EXPECT_TRUE(map.Is_Defined("foo"));
  EXPECT_FALSE(map.Is_Defined("FOO"));  // 6713199 mod 10 = 9; foo is in bucket 5
  EXPECT_THROW(map.Find("FOO"), Small_Map::Undefined);
  try {
    map.Find("bar");
  } catch (...) {
    EXPECT_EQ(Exception_Utilities::Current_Exception_Image(), "TEST_MODULE.SMALL_MAP.UNDEFINED");
  }
  try {
    map.Define("foo", 0, true);
  } catch (...) {
    EXPECT_EQ(Exception_Utilities::Current_Exception_Image(), "TEST_MODULE.SMALL_MAP.MULTIPLY_DEFINED");
  }
  map.Find("foo") = 7;
  EXPECT_EQ(map.Find("foo"), 7);
}

TEST(HashMap, KeysCompareThroughTheUpperMapWithinABucket) {
  using One_Bucket = Hash_Maps::Map<"TEST_MODULE.ONE_BUCKET", 1, int>;
  One_Bucket map;
  map.Define("Foo", 1, true);
  EXPECT_EQ(map.Find("FOO"), 1);
  EXPECT_THROW(map.Define("fOO", 2, true), One_Bucket::Multiply_Defined);
  map.Define("\xF7", 3, true);
  EXPECT_TRUE(map.Is_Defined("\xD7"));  // the upper map sends 16#F7# to 16#D7#
}

TEST(HashMap, EmptyAndClear) {
  Small_Map map;
  EXPECT_TRUE(map.Is_Empty());
  EXPECT_TRUE(Keys_In_Order(map).empty());
  Small_Map::Iterator never_started;
  EXPECT_TRUE(never_started.Done());
  map.Define("x", 1, true);
  EXPECT_FALSE(map.Is_Empty());
  map.Clear();
  EXPECT_TRUE(map.Is_Empty());
  EXPECT_EQ(map.Count(), 0);
  EXPECT_FALSE(map.Is_Defined("x"));
  EXPECT_TRUE(Keys_In_Order(map).empty());
}

// A map over keys of another kind, as element-keyed maps are built.
struct Id_Keys {
  using Stored = int;
  using Argument = int;
  static int Store(int key) { return key; }
  static int Hash(int key) { return key; }
  static bool Matches(int stored, int key) { return stored == key; }
};

TEST(HashMap, OtherKeysAndStableValues) {
  using Id_Map = Hash_Maps::Map<"TEST_MODULE.ID_MAP", 4, std::string, Id_Keys>;
  Id_Map map;
  map.Define(1, "one", true);
  std::string& one = map.Find(1);
  for (int id = 2; id < 2000; ++id) map.Define(id, "n", true);
  EXPECT_EQ(one, "one");  // references stay valid while the map grows
  Id_Map::Iterator it;
  it.Init(map);
  EXPECT_EQ(it.Key(), 1996);  // bucket 0, newest first
  EXPECT_THROW(map.Find(5000), Id_Map::Undefined);
}

// Element hashes can be negative; such keys must land in the bucket the
// mathematical modulo names (-1 mod 4 = 3), not outside the map.
TEST(HashMap, NegativeHashesLandInTheirBucket) {
  using Id_Map = Hash_Maps::Map<"TEST_MODULE.ID_MAP", 4, std::string, Id_Keys>;
  Id_Map map;
  map.Define(3, "three", true);
  map.Define(-1, "minus one", true);
  map.Define(-4, "minus four", true);
  EXPECT_EQ(map.Find(-1), "minus one");
  EXPECT_EQ(map.Find(-4), "minus four");
  Id_Map::Iterator it;
  it.Init(map);
  EXPECT_EQ(it.Key(), -4);  // bucket 0
  it.Next();
  EXPECT_EQ(it.Key(), -1);  // bucket 3, newest first
  it.Next();
  EXPECT_EQ(it.Key(), 3);
}

}  // namespace
