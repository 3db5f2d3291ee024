#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "base/OrderedSet.h"
#include "base/Ref.h"
#include "core/containers/CircleQueue.h"
#include "core/containers/HashSetExtension.h"
#include "core/containers/ListExtension.h"
#include "core/containers/PriorityQueue.h"

namespace quillon {
namespace {

TEST(PriorityQueue, PopsGreatestFirstAndGrowsByDoubling) {
  PriorityQueue<int> queue;
  for (int value : {5, 1, 9, 3}) queue.Push(value);
  std::vector<int> popped;
  while (queue.Count() > 0) popped.push_back(queue.Pop());
  EXPECT_EQ(popped, (std::vector<int>{9, 5, 3, 1}));

  for (int i = 0; i < 16; ++i) queue.Push(i);
  EXPECT_EQ(queue.Capacity(), 16);
  queue.Push(16);
  EXPECT_EQ(queue.Capacity(), 32);

  queue.Clear();
  EXPECT_EQ(queue.Count(), 0);
  queue.Push(42);
  EXPECT_EQ(queue.GetElement(0), 42);
  EXPECT_EQ(queue.Capacity(), 32);
}

TEST(PriorityQueue, KeepsHeapOrderOverManyRandomOperations) {
  PriorityQueue<int> queue(1);
  std::vector<int> reference;
  uint32_t seed = 12345;
  for (int step = 0; step < 2000; ++step) {
    seed = seed * 1103515245u + 12345u;
    if (seed % 3 != 0 || reference.empty()) {
      const int value = static_cast<int>(seed >> 16) % 100;  // many equal values
      queue.Push(value);
      reference.push_back(value);
    } else {
      auto top = std::max_element(reference.begin(), reference.end());
      EXPECT_EQ(queue.Pop(), *top);
      reference.erase(top);
    }
  }
  EXPECT_EQ(queue.Count(), static_cast<int32_t>(reference.size()));
}

TEST(PriorityQueue, EmptyQueueThrowsAndStaysUsable) {
  PriorityQueue<int> queue;
  for (auto call : {+[](PriorityQueue<int>& q) { q.Top(); }, +[](PriorityQueue<int>& q) { q.Pop(); }}) {
    try {
      call(queue);
      FAIL() << "expected a throw";
    } catch (const InvalidOperationError& error) {
      EXPECT_STREQ(error.what(), "queue is empty");
    }
  }
  EXPECT_EQ(queue.Count(), 0);
  EXPECT_THROW(queue.GetElement(16), IndexError);
}

TEST(PriorityQueue, CapacityZeroStillGrows) {
  PriorityQueue<int> queue(0);
  queue.Push(1);
  queue.Push(2);
  EXPECT_EQ(queue.Pop(), 2);
}

TEST(PriorityQueue, ComparerWithTieBreakGivesFirstInFirstOut) {
  struct Item {
    int priority;
    int order;
  };
  auto comparer = [](const Item& a, const Item& b) {
    if (a.priority != b.priority) return a.priority > b.priority ? 1 : -1;
    return a.order < b.order ? 1 : (a.order > b.order ? -1 : 0);
  };
  PriorityQueue<Item, decltype(comparer)> queue(comparer);
  for (int i = 0; i < 6; ++i) queue.Push({i % 2, i});
  std::vector<int> order;
  while (queue.Count() > 0) order.push_back(queue.Pop().order);
  EXPECT_EQ(order, (std::vector<int>{1, 3, 5, 0, 2, 4}));
}

std::vector<std::string> Contents(const CircleQueue<std::string>& ring) {
  std::vector<std::string> out;
  for (const auto& item : ring) out.push_back(item);
  return out;
}

TEST(CircleQueue, OverwritesTheFarEndWhenFull) {
  CircleQueue<std::string> ring(3);
  for (const char* item : {"a", "b", "c", "d"}) ring.PushBack(item);
  EXPECT_EQ(Contents(ring), (std::vector<std::string>{"b", "c", "d"}));
  EXPECT_EQ(ring.PopFront(), "b");
  EXPECT_EQ(ring.PopBack(), "d");
  EXPECT_EQ(Contents(ring), (std::vector<std::string>{"c"}));

  CircleQueue<std::string> front(3);
  for (const char* item : {"a", "b", "c"}) front.PushBack(item);
  front.PushFront("x");
  EXPECT_EQ(Contents(front), (std::vector<std::string>{"x", "a", "b"}));
}

TEST(CircleQueue, SetCapacityKeepsTheFrontElements) {
  CircleQueue<std::string> ring(3);
  for (const char* item : {"z", "a", "b", "c"}) ring.PushBack(item);  // wrapped: front "a" is not slot 0
  ring.SetCapacity(2);
  EXPECT_EQ(Contents(ring), (std::vector<std::string>{"a", "b"}));
  ring.SetCapacity(5);
  for (const char* item : {"c", "d", "e"}) ring.PushBack(item);
  EXPECT_EQ(Contents(ring), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(CircleQueue, BoundsAndCopies) {
  CircleQueue<std::string> ring(2);
  EXPECT_TRUE(Contents(ring).empty());
  EXPECT_THROW(ring.PopFront(), IndexError);
  EXPECT_THROW(ring.PopBack(), IndexError);
  ring.PushBack("a");
  EXPECT_THROW(ring[1], IndexError);
  EXPECT_THROW(ring[-1], IndexError);
  std::vector<std::string> list{"kept"};
  ring.ToList(list);
  EXPECT_EQ(list, (std::vector<std::string>{"kept", "a"}));
  ring.Clear();
  EXPECT_EQ(ring.Count(), 0);
  EXPECT_TRUE(ring.ToArray().empty());
}

TEST(ListExtension, ReordersAndResizes) {
  using namespace ListExtension;
  std::vector<std::string> list{"a", "b", "c"};
  Swap(list, 0, 2);
  EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
  Swap(list, 1, 1);
  EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));

  std::vector<std::string> moved{"a", "b", "c", "d"};
  Move(moved, 0, 2);
  EXPECT_EQ(moved, (std::vector<std::string>{"b", "c", "a", "d"}));

  std::vector<std::string> sized{"a"};
  Resize(sized, 3, std::string("c"));
  EXPECT_EQ(sized, (std::vector<std::string>{"a", "c", "c"}));
  Resize(sized, 0);
  EXPECT_TRUE(sized.empty());
  EXPECT_THROW(Resize(sized, -1), ArgumentError);

  // New slots of a list of references refer to one new default object, made for the call.
  struct Slot : Object {
    int value = 7;
  };
  std::vector<Ref<Slot>> slots{MakeRef<Slot>()};
  const Slot* first = slots[0].Get();
  Resize(slots, 3);
  ASSERT_EQ(slots.size(), 3u);
  ASSERT_NE(slots[1].Get(), nullptr);
  EXPECT_EQ(slots[1].Get(), slots[2].Get());
  EXPECT_NE(slots[1].Get(), first);
  EXPECT_EQ(slots[2]->value, 7);
  Resize(slots, 1);
  EXPECT_EQ(slots[0].Get(), first);

  std::vector<std::string> pop{"a", "b"};
  EXPECT_EQ(PopFront(pop), "a");
  EXPECT_EQ(pop, (std::vector<std::string>{"b"}));
  EXPECT_EQ(PopBack(pop), "b");
  EXPECT_THROW(PopBack(pop), InvalidOperationError);
  EXPECT_THROW(Swap(list, 0, 3), IndexError);

  AddUnique(pop, std::string("x"));
  AddUnique(pop, std::string("x"));
  EXPECT_EQ(pop.size(), 1u);

  const std::vector<int> values{1, 2, 3};
  std::vector<int> appended;
  EXPECT_THROW(AddRangeEx(appended, std::span<const int>(values), 1, 5), IndexError);
  EXPECT_EQ(appended, (std::vector<int>{2, 3}));  // what came before the error stays
}

TEST(ListExtension, RemoveNullKeepsOrder) {
  auto a = MakeRef<Object>();
  auto b = MakeRef<Object>();
  std::vector<Ref<Object>> list{nullptr, a, nullptr, b, nullptr};
  ListExtension::RemoveNull(list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], a);
  EXPECT_EQ(list[1], b);
  std::vector<Ref<Object>> empty;
  ListExtension::RemoveNull(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(ListExtension, DictionaryHelpersFollowInsertionOrder) {
  using Map = OrderedMap<std::string, int>;
  for (bool overrideExist : {true, false}) {
    Map map;
    map["k"] = 0;
    map["j"] = 2;
    Map other;
    other["k"] = 1;
    other["n"] = 3;
    ListExtension::Merge(map, other, overrideExist);
    EXPECT_EQ(map.at("k"), overrideExist ? 1 : 0);
    EXPECT_EQ(ListExtension::GetKeys(map), (std::vector<std::string>{"k", "j", "n"}));
    EXPECT_EQ(ListExtension::GetValues(map), (std::vector<int>{overrideExist ? 1 : 0, 2, 3}));
    EXPECT_EQ(ListExtension::Get(map, std::string("missing")), 0);
    EXPECT_EQ(ListExtension::Get(map, std::string("missing"), 7), 7);
  }
}

TEST(HashSetExtension, CopiesAndAdds) {
  OrderedSet<int> set;
  HashSetExtension::AddRange(set, std::vector<int>{3, 1, 3, 2});
  EXPECT_EQ(HashSetExtension::ToList(set), (std::vector<int>{3, 1, 2}));
  std::vector<int> list{9};
  HashSetExtension::ToList(set, list);
  EXPECT_EQ(list, (std::vector<int>{9, 3, 1, 2}));
  EXPECT_FALSE(HashSetExtension::Empty(set));
}

}  // namespace
}  // namespace quillon
