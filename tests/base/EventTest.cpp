/*
 * Exercises Delegate and Event together: which delegates count as equal, how long a bound object
 * lives, and what a raise does when listeners change the list while it runs. Recorder provides
 * bound methods that log their arguments, while lambdas capturing the event or its owner by
 * reference act on them from inside Invoke. The expected results fix the rule for a running raise:
 * a removal takes effect at once, but an addition waits for the next raise.
 */
#include "base/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Error.h"

namespace quillon {
namespace {

struct Recorder : Object {
  void Note(int value) { seen.push_back(value); }
  void Twice(int value) { seen.push_back(value * 2); }
  std::vector<int> seen;
};

TEST(Delegate, ComparesByObjectAndMethod) {
  auto a = MakeRef<Recorder>();
  auto b = MakeRef<Recorder>();
  using D = Delegate<void(int)>;
  EXPECT_EQ(D::Bind(a, &Recorder::Note), D::Bind(a, &Recorder::Note));
  EXPECT_NE(D::Bind(a, &Recorder::Note), D::Bind(b, &Recorder::Note));
  EXPECT_NE(D::Bind(a, &Recorder::Note), D::Bind(a, &Recorder::Twice));
  auto lambda = D::FromCallable([](int) {});
  EXPECT_EQ(lambda, lambda);
  // Two separately created callables differ even when their source text is the same, so removing a
  // lambda later needs a kept copy of its delegate.
  EXPECT_NE(lambda, D::FromCallable([](int) {}));
  EXPECT_THROW(D()(1), NullReferenceError);
}

TEST(Delegate, CallKeepsItsTargetAliveWhenTheDelegateIsReplaced) {
  struct Self : Object {
    Delegate<void()> slot;
    bool* died;
    explicit Self(bool* died) : died(died) {}
    ~Self() override { *died = true; }
    void Fire() {
      slot = nullptr;  // drops the delegate that is running and the last hold on this object
      *died = *died;   // this must still be a live object
      touched = true;
    }
    bool touched = false;
  };
  bool died = false;
  Delegate<void()> outer;
  {
    auto self = MakeRef<Self>(&died);
    // This makes a cycle: the object owns slot, and slot holds the object. Fire breaks it by
    // clearing slot; otherwise the object would outlive the test.
    self->slot = Delegate<void()>::Bind(self, &Self::Fire);
    outer = self->slot;
  }
  // The object now lives only through the delegates; the call keeps it alive until it returns.
  outer();
  // Fire has cleared slot, but outer still holds the target, so the destructor runs only at the
  // next assignment.
  EXPECT_FALSE(died);
  outer = nullptr;
  EXPECT_TRUE(died);
}

TEST(Event, ListenersMayRemoveThemselvesAndOthersDuringARaise) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared before first, whose lambda captures it by reference and reads it only when raised,
  // after it has been assigned.
  Delegate<void(int)> second;
  auto first = Delegate<void(int)>::FromCallable([&](int) {
    calls.push_back("first");
    event.Remove(second);
  });
  second = Delegate<void(int)>::FromCallable([&](int) { calls.push_back("second"); });
  Delegate<void(int)> adder = Delegate<void(int)>::FromCallable([&](int) {
    calls.push_back("adder");
    event.Add(Delegate<void(int)>::FromCallable([&](int) { calls.push_back("late"); }));
  });
  event += first;
  event += second;
  event += adder;
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "adder"}));
  calls.clear();
  event.Invoke(2);
  // The late listener added by the first raise runs now. The one adder adds during this raise does
  // not, so "late" appears once.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "adder", "late"}));
}

TEST(Event, ClearFromInsideAndDuplicates) {
  auto recorder = MakeRef<Recorder>();
  auto note = Delegate<void(int)>::Bind(recorder, &Recorder::Note);
  Event<int> event;
  event += note;
  event += note;
  event.Invoke(3);
  EXPECT_EQ(recorder->seen, (std::vector<int>{3, 3}));
  // Removes one of the two equal entries, not both.
  event -= note;
  EXPECT_EQ(event.Count(), 1u);
  event += Delegate<void(int)>::FromCallable([&](int) { event.Clear(); });
  event += note;
  recorder->seen.clear();
  event.Invoke(4);
  // The list is note, clear, note: the first records 4, then Clear keeps the trailing one from
  // running.
  EXPECT_EQ(recorder->seen, (std::vector<int>{4}));
  EXPECT_TRUE(event.Empty());
}

TEST(Event, OwnerDestroyedFromInsideARaise) {
  struct Owner : Object {
    Event<> changed;
  };
  auto owner = MakeRef<Owner>();
  int after = 0;
  owner->changed += Delegate<void()>::FromCallable([&] { owner = nullptr; });
  owner->changed += Delegate<void()>::FromCallable([&] { ++after; });
  Ref<Owner> raiser = owner;
  Owner* raw = raiser.Get();
  // Leaves owner as the single strong reference, so the first listener's assignment really
  // destroys the object in the middle of the raise.
  raiser = nullptr;
  raw->changed.Invoke();  // the first listener drops the owner; the list lives on until the raise ends
  // Destroying the event does not act like Clear: the remaining listener still runs.
  EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace quillon
