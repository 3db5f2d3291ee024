#pragma once
/// A binary heap with the greatest element on top, ordered by a three-way comparer.

#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/Error.h"

namespace quillon {

/// The natural order of T as a three-way comparison: negative, zero or positive.
template <class T>
struct DefaultComparer {
  int operator()(const T& a, const T& b) const {
    const auto order = a <=> b;
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
  }
};

/// Slot 0 is the top; for a slot n of 1 or more, the parent is n / 2 and the children are 2n and 2n + 1,
/// so slots 1, 2, 3, ... form a one-based heap hung under slot 0. Equal elements leave in no promised
/// order: users that need first-in-first-out put a tie-break into the comparer. Slots past Count keep
/// whatever stood there, as scripts can read them through GetElement. One thread at a time.
template <class T, class Comparer = DefaultComparer<T>>
class PriorityQueue {
 public:
  static constexpr int32_t kDefaultCapacity = 16;

  explicit PriorityQueue(int32_t capacity = kDefaultCapacity, Comparer comparer = Comparer())
      : comparer_(std::move(comparer)), heap_(static_cast<size_t>(capacity > 0 ? capacity : 1)) {}
  explicit PriorityQueue(Comparer comparer) : PriorityQueue(kDefaultCapacity, std::move(comparer)) {}

  int32_t Count() const noexcept { return count_; }
  /// Slots in the array now: the capacity before the next growth.
  int32_t Capacity() const noexcept { return static_cast<int32_t>(heap_.size()); }

  void Push(T value) {
    // A capacity of 0 would never grow, as growth doubles the count: grow to at least 1.
    if (count_ >= Capacity()) heap_.resize(static_cast<size_t>(count_ > 0 ? count_ * 2 : 1));
    heap_[static_cast<size_t>(count_)] = std::move(value);
    SiftUp(count_++);
  }

  /// Removes and returns the top element; throws InvalidOperationError "queue is empty" when empty.
  T Pop() {
    T top = std::move(Top());
    if (--count_ > 0) {
      heap_[0] = std::move(heap_[static_cast<size_t>(count_)]);
      SiftDown(0);
    }
    return top;
  }

  /// The top element; throws InvalidOperationError "queue is empty" when empty.
  T& Top() {
    if (count_ == 0) throw InvalidOperationError("queue is empty");
    return heap_[0];
  }

  /// Forgets the elements; the array and its contents stay.
  void Clear() noexcept { count_ = 0; }

  /// Heap slot i in raw heap order; tested against the array's length only, not against Count.
  const T& GetElement(int32_t index) const {
    if (index < 0 || index >= Capacity()) throw IndexError("heap slot out of range");
    return heap_[static_cast<size_t>(index)];
  }
  T& GetElement(int32_t index) {
    return const_cast<T&>(static_cast<const PriorityQueue&>(*this).GetElement(index));
  }

 private:
  bool Greater(const T& a, const T& b) const { return comparer_(a, b) > 0; }
  T& Slot(int32_t n) { return heap_[static_cast<size_t>(n)]; }

  void SiftUp(int32_t n) {
    T moving = std::move(Slot(n));
    while (n > 0) {
      const int32_t parent = n / 2;
      if (!Greater(moving, Slot(parent))) break;
      Slot(n) = std::move(Slot(parent));
      n = parent;
    }
    Slot(n) = std::move(moving);
  }

  void SiftDown(int32_t n) {
    T moving = std::move(Slot(n));
    // Slot 0 has the single child 1; from there on the children of n are 2n and 2n + 1.
    for (int32_t child = n == 0 ? 1 : 2 * n; child < count_; child = 2 * n) {
      if (child != 1 && child + 1 < count_ && Greater(Slot(child + 1), Slot(child))) ++child;
      if (comparer_(moving, Slot(child)) >= 0) break;
      Slot(n) = std::move(Slot(child));
      n = child;
    }
    Slot(n) = std::move(moving);
  }

  Comparer comparer_;
  std::vector<T> heap_;
  int32_t count_ = 0;
};

}  // namespace quillon
