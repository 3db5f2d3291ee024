/*
 * Runs one OrderedSet through inserts, erases and a clear, checking after the edits that iteration
 * order, find and EntryAt agree.
 */
#include "base/OrderedSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Error.h"

namespace quillon {
namespace {

std::vector<std::string> KeysOf(const OrderedSet<std::string>& set) { return {set.begin(), set.end()}; }

TEST(OrderedSet, KeepsInsertionOrderThroughInsertAndErase) {
  OrderedSet<std::string> set;
  for (const char* key : {"m", "z", "a", "q"}) EXPECT_TRUE(set.insert(key).second);
  // A duplicate adds nothing and returns the place of the existing entry, here position 1.
  const auto [place, inserted] = set.insert("z");
  EXPECT_FALSE(inserted);
  EXPECT_EQ(place - set.begin(), 1);
  EXPECT_EQ(KeysOf(set), (std::vector<std::string>{"m", "z", "a", "q"}));

  EXPECT_EQ(set.erase("z"), 1u);
  EXPECT_EQ(set.erase("z"), 0u);
  EXPECT_EQ(KeysOf(set), (std::vector<std::string>{"m", "a", "q"}));
  EXPECT_EQ(set.find("q") - set.begin(), 2);  // reindexed after the erase
  EXPECT_EQ(set.EntryAt(1), "a");
  // An erased key has lost its old place and returns at the end.
  set.insert("z");
  EXPECT_EQ(KeysOf(set), (std::vector<std::string>{"m", "a", "q", "z"}));
  EXPECT_EQ(set.find("missing"), set.end());
  // Four entries occupy positions 0 to 3, so 4 is the first one out of range.
  EXPECT_THROW(set.EntryAt(4), IndexError);

  set.clear();
  EXPECT_TRUE(set.empty());
  EXPECT_FALSE(set.contains("m"));
}

}  // namespace
}  // namespace quillon
