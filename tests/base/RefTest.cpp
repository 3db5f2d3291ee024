/*
 * Tests the lifetime rules of Ref and WeakRef on reference-counted objects, first on one thread
 * and then on several. Counted reports its destructor through an outside counter, so a test can
 * still tell how often an object died once it is gone. Destroy marks an object destroyed without
 * freeing it, which is a separate state from the last release.
 */
#include "base/Ref.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/Error.h"
#include "base/TypeInfo.h"

namespace quillon {
namespace {

struct Counted : Object {
  explicit Counted(int* deaths = nullptr) : deaths(deaths) {}
  ~Counted() override {
    if (deaths) ++*deaths;
  }
  void Destroy() { MarkDestroyed(); }
  int* deaths;
};

struct Derived : Counted {
  using Counted::Counted;
};

TEST(Ref, LastStrongReferenceDeletesAndWeakOnesForget) {
  int deaths = 0;
  WeakRef<Counted> weak;
  {
    Ref<Counted> a = MakeRef<Counted>(&deaths);
    Ref<Counted> b = a;
    weak = a;
    // Two strong references are counted; the weak one adds nothing.
    EXPECT_EQ(a->RefCount(), 2u);
    a = nullptr;
    EXPECT_EQ(deaths, 0);
    // The temporary strong reference from Lock ends with this statement, so it does not delay the
    // deletion expected after the block.
    EXPECT_TRUE(weak.Lock());
  }
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(weak.Lock());
  EXPECT_TRUE(weak.Expired());
}

TEST(Ref, DestroyedObjectTestsAsNullAndThrowsOnUse) {
  Ref<Counted> object = MakeRef<Counted>();
  Ref<Counted> other = object;
  object->Destroy();
  EXPECT_FALSE(object);
  EXPECT_TRUE(object == nullptr);
  EXPECT_TRUE(object == other);  // both are null now
  // Get skips the destroyed check and still returns the address, whereas the arrow operator
  // throws.
  EXPECT_NE(object.Get(), nullptr);
  EXPECT_THROW(object->RefCount(), NullReferenceError);
  Ref<Counted> empty;
  EXPECT_THROW(*empty, NullReferenceError);
}

TEST(Ref, CastsCheckTheType) {
  Ref<Object> base = MakeRef<Counted>();
  EXPECT_FALSE(base.As<Derived>());
  EXPECT_TRUE(base.As<Counted>());
  Ref<Object> derived = MakeRef<Derived>();
  EXPECT_TRUE(derived.As<Counted>());
  // Casting an empty reference gives an empty one instead of throwing.
  EXPECT_FALSE(Ref<Object>().Cast<Counted>());
}

TEST(Ref, CountsSurviveManyThreads) {
  int deaths = 0;
  Ref<Counted> shared = MakeRef<Counted>(&deaths);
  WeakRef<Counted> weak = shared;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        Ref<Counted> copy = shared;
        Ref<Counted> locked = weak.Lock();
        EXPECT_TRUE(locked);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Read after the joins, when the threads' copies are gone. A lost increment or decrement would
  // leave a count other than 1.
  EXPECT_EQ(shared->RefCount(), 1u);
  shared = nullptr;
  EXPECT_EQ(deaths, 1);
}

TEST(Ref, WeakLockRacesTheLastRelease) {
  for (int round = 0; round < 200; ++round) {
    int deaths = 0;
    Ref<Counted> strong = MakeRef<Counted>(&deaths);
    WeakRef<Counted> weak = strong;
    std::thread locker([&] {
      for (int i = 0; i < 50; ++i) {
        Ref<Counted> locked = weak.Lock();
        if (!locked) break;
      }
    });
    // Either thread may perform the last release: this one, or the locker if it holds a locked
    // reference at that moment. The join must come before deaths is read.
    strong = nullptr;
    locker.join();
    // A lock that revived a dying object could delete it twice, and a lost release would never
    // delete it.
    EXPECT_EQ(deaths, 1);
  }
}

}  // namespace
}  // namespace quillon
