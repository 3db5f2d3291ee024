/*
 * Checks that OrderedMap keeps insertion order while lookups by key stay correct through
 * overwriting, erasing and clearing. The tests compare two views of the same entries: positions,
 * through iteration and EntryAt, and keys, through find and at. The last two tests run random
 * edits against a plain vector of pairs and replace the hash and equality.
 */
#include "base/OrderedMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "base/Text.h"

namespace quillon {
namespace {

using Map = OrderedMap<std::string, int>;

std::vector<std::string> KeysOf(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

TEST(OrderedMap, IteratesInInsertionOrder) {
  Map map;
  map["pear"] = 1;
  map.insert_or_assign("apple", 2);
  map.try_emplace("fig", 3);
  map["pear"] = 10;  // an existing key keeps its place
  map.insert_or_assign("apple", 20);
  EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"pear", "apple", "fig"}));
  EXPECT_EQ(map.at("pear"), 10);
  EXPECT_EQ(map.at("apple"), 20);
  EXPECT_EQ(map.EntryAt(2).second, 3);
}

TEST(OrderedMap, EraseKeepsOrderAndReindexes) {
  Map map;
  // Each value is its key's own character, so a lookup that lands on a neighbour after the erase
  // shifts positions gives a visibly wrong value.
  for (const char* key : {"a", "b", "c", "d", "e"}) map[key] = key[0];
  EXPECT_EQ(map.erase("b"), 1u);
  EXPECT_EQ(map.erase("b"), 0u);
  EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"a", "c", "d", "e"}));
  for (const char* key : {"a", "c", "d", "e"}) {
    ASSERT_TRUE(map.contains(key));
    EXPECT_EQ(map.find(key)->first, key);
    EXPECT_EQ(map.at(key), key[0]);
  }
  EXPECT_EQ(map.EntryAt(1).first, "c");
  map["b"] = 0;  // comes back at the end
  EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"a", "c", "d", "e", "b"}));
  // With the order a, c, d, e, b, the key "e" is at position 3, where it was 4 before the erase.
  EXPECT_EQ(map.find("e") - map.begin(), 3);
}

TEST(OrderedMap, TryEmplaceLeavesExistingEntriesAndArgumentsAlone) {
  OrderedMap<int, std::unique_ptr<int>> map;
  EXPECT_TRUE(map.try_emplace(1, std::make_unique<int>(5)).second);
  auto spare = std::make_unique<int>(6);
  // The key exists, so the result points at the old entry and the pointer must not be moved from.
  // The insert_or_assign call below depends on spare still owning the 6.
  const auto [entry, inserted] = map.try_emplace(1, std::move(spare));
  EXPECT_FALSE(inserted);
  EXPECT_EQ(*entry->second, 5);
  EXPECT_NE(spare, nullptr);  // not consumed

  EXPECT_FALSE(map.insert_or_assign(1, std::move(spare)).second);
  EXPECT_EQ(*map.at(1), 6);
}

TEST(OrderedMap, MissingKeysAndPositionsThrow) {
  Map map;
  map["x"] = 1;
  EXPECT_THROW(map.at("y"), IndexError);
  // Covers the const overload of at, which the call above does not select.
  EXPECT_THROW(std::as_const(map).at("y"), IndexError);
  EXPECT_THROW(map.EntryAt(1), IndexError);
  EXPECT_EQ(map.find("y"), map.end());
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_FALSE(map.contains("x"));
  map["z"] = 2;
  // Positions start again from 0 after clear.
  EXPECT_EQ(map.EntryAt(0).first, "z");
}

// With only 40 keys over 5000 steps, inserts, overwrites and erases of present and absent keys all
// recur. The fixed seed makes a failure repeatable.
TEST(OrderedMap, MatchesASimpleModelUnderRandomEdits) {
  OrderedMap<int, int> map;
  std::vector<std::pair<int, int>> model;
  std::mt19937 random(7);
  for (int step = 0; step < 5000; ++step) {
    const int key = static_cast<int>(random() % 40);
    // Looked up before either container is edited, so it describes the state that the map's result
    // must match. Erasing or appending in the model invalidates it, hence one edit per step.
    auto inModel =
        std::find_if(model.begin(), model.end(), [&](const auto& entry) { return entry.first == key; });
    if (random() % 3 == 0) {
      EXPECT_EQ(map.erase(key), inModel == model.end() ? 0u : 1u);
      if (inModel != model.end()) model.erase(inModel);
    } else {
      map.insert_or_assign(key, step);
      if (inModel == model.end()) {
        model.emplace_back(key, step);
      } else {
        inModel->second = step;
      }
    }
    ASSERT_EQ(map.size(), model.size());
    // EntryAt checks the order and at checks the key lookup; an erase that shifts entries without
    // updating their recorded positions would fail one but could pass the other.
    for (size_t i = 0; i < model.size(); ++i) {
      ASSERT_EQ(map.EntryAt(i).first, model[i].first);
      ASSERT_EQ(map.at(model[i].first), model[i].second) << "step " << step;
    }
  }
}

// Keys that compare equal must hash equally, so this lowers ASCII letters to match the equality
// below. Changing how one folds case requires the same change in the other.
struct CaseInsensitiveHash {
  size_t operator()(const std::string& key) const { return std::hash<std::string>{}(ToLowerAscii(key)); }
};
struct CaseInsensitiveEqual {
  bool operator()(const std::string& a, const std::string& b) const { return EqualsIgnoreCase(a, b); }
};

TEST(OrderedMap, UsesTheGivenHashAndEquality) {
  OrderedMap<std::string, int, CaseInsensitiveHash, CaseInsensitiveEqual> map;
  map["Key"] = 1;
  map["KEY"] = 2;
  EXPECT_EQ(map.size(), 1u);
  // The second assignment replaces the value but keeps the first spelling of the key.
  EXPECT_EQ(map.EntryAt(0).first, "Key");
  EXPECT_EQ(map.at("key"), 2);
}

}  // namespace
}  // namespace quillon
