#include "base/InsertionSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace quillon {
namespace {

// Against the standard stable sort on lists with many equal keys: the same order, ties included.
TEST(InsertionSort, OrdersLikeTheStandardStableSort) {
  std::mt19937 random(7);
  for (size_t size : {0u, 1u, 2u, 3u, 17u, 64u}) {
    std::vector<std::pair<int, int>> items;  // key, original position
    for (size_t i = 0; i < size; ++i) items.emplace_back(static_cast<int>(random() % 4), static_cast<int>(i));
    auto expected = items;
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(expected.begin(), expected.end(), byKey);
    InsertionSort(items.begin(), items.end(), byKey);
    EXPECT_EQ(items, expected) << "size " << size;
  }
}

}  // namespace
}  // namespace quillon
