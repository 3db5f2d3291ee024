#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <unordered_set>
#include <vector>

#include "core/pools/AddressSet.h"
#include "core/pools/HashSetPool.h"
#include "core/pools/ListPool.h"
#include "core/pools/ObjectPool.h"
#include "core/pools/ThreadSafeCache.h"
#include "support/LogCapture.h"

namespace quillon {
namespace {

struct Widget : Object {
  int uses = 0;
};

TEST(AddressSet, AgreesWithAStandardSetThroughGrowthAndClusteredErases) {
  // Page-aligned addresses share their low bits, and 300 of them fill long probe clusters.
  std::vector<const void*> addresses;
  for (uintptr_t i = 1; i <= 300; ++i) addresses.push_back(reinterpret_cast<const void*>(i * 4096));
  detail::AddressSet set;
  std::unordered_set<const void*> expected;
  std::mt19937 random(5);
  for (int step = 0; step < 20'000; ++step) {
    const void* address = addresses[random() % addresses.size()];
    if (random() % 3 == 0) {
      set.erase(address);
      expected.erase(address);
    } else {
      set.insert(address);
      expected.insert(address);
    }
    ASSERT_EQ(set.size(), expected.size()) << "step " << step;
  }
  for (const void* address : addresses) EXPECT_EQ(set.contains(address), expected.contains(address));
  EXPECT_FALSE(set.contains(nullptr));
}

TEST(ObjectPool, CountsAndHandsOutTheLatestReleasedFirst) {
  ObjectPool<Widget> pool;
  auto a = pool.Get();
  EXPECT_EQ(pool.CountAll(), 1);
  EXPECT_EQ(pool.CountActive(), 1);
  EXPECT_EQ(pool.CountInactive(), 0);
  auto b = pool.Get();
  pool.Release(a);
  pool.Release(b);
  EXPECT_EQ(pool.CountActive(), 0);
  EXPECT_EQ(pool.CountInactive(), 2);
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.CountAll(), 2);
}

TEST(ObjectPool, CapacityDropsExtraObjectsAfterTheReleaseAction) {
  int released = 0;
  ObjectPool<Widget> pool(
      nullptr, [&](Widget&) { ++released; }, 2);
  std::vector<Ref<Widget>> taken{pool.Get(), pool.Get(), pool.Get()};
  for (auto& widget : taken) pool.Release(widget);
  EXPECT_EQ(released, 3);
  EXPECT_EQ(pool.CountInactive(), 2);
  EXPECT_EQ(pool.CountActive(), 1);  // the dropped one stays counted
}

TEST(ObjectPool, AnyDoubleReleaseIsReportedAndIgnored) {
  testing::LogCapture log;
  ObjectPool<Widget> pool;
  auto a = pool.Get();
  auto b = pool.Get();
  pool.Release(a);
  pool.Release(b);
  pool.Release(a);  // not on top of the stack: must still be noticed
  pool.Release(nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Error, "already released to pool"), 1);
  EXPECT_EQ(pool.CountInactive(), 2);
  auto first = pool.Get();
  auto second = pool.Get();
  EXPECT_NE(first, second);
}

TEST(ObjectPool, UntypedFaceChecksTheType) {
  ObjectPool<Widget> pool;
  IObjectPool& untyped = pool;
  Ref<Object> object = untyped.GetObject();
  EXPECT_TRUE(object.As<Widget>());
  untyped.ReleaseObject(object);
  EXPECT_EQ(pool.CountInactive(), 1);
  EXPECT_THROW(untyped.ReleaseObject(MakeRef<Object>()), InvalidCastError);
  untyped.ReleaseObject(nullptr);
}

TEST(ListPool, ReleasedCollectionsComeBackEmpty) {
  auto list = ListPool<int>::Get();
  list->assign({1, 2, 3});
  const int* storage = list->data();
  ListPool<int>::Release(std::move(list));
  auto again = ListPool<int>::Get();
  EXPECT_TRUE(again->empty());
  EXPECT_EQ(again->data(), storage);  // the grown storage is kept
  ListPool<int>::Release(std::move(again));

  auto set = HashSetPool<int>::Get();
  set->insert(4);
  HashSetPool<int>::Release(std::move(set));
  EXPECT_TRUE(HashSetPool<int>::Get()->empty());
}

TEST(ThreadSafeCache, ObjectsMoveBetweenThreads) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < kRounds; ++i) {
        auto widget = ThreadSafeCache<Widget>::Get();
        ++widget->uses;
        ThreadSafeCache<Widget>::Release(std::move(widget));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Never more objects than threads holding one at once, and every use landed on some object.
  std::vector<Ref<Widget>> all;
  int uses = 0;
  for (int i = 0; i < kThreads + 1; ++i) {
    all.push_back(ThreadSafeCache<Widget>::Get());
    uses += all.back()->uses;
  }
  EXPECT_EQ(uses, kThreads * kRounds);
}

}  // namespace
}  // namespace quillon
