#pragma once
/// A ring of fixed capacity, pushed and popped at both ends, that overwrites its far end when full.

#include <cstdint>
#include <utility>
#include <vector>

#include "base/Error.h"

namespace quillon {

/// Logical index 0 is the front. Slots that hold no element are reset to T{}. One thread at a time: the
/// log handler guards its two rings with its own lock.
template <class T>
class CircleQueue {
 public:
  /// A capacity below 1 is raised to 1.
  explicit CircleQueue(int32_t capacity) : datas_(static_cast<size_t>(capacity > 0 ? capacity : 1)) {}

  int32_t Count() const noexcept { return count_; }
  int32_t Capacity() const noexcept { return static_cast<int32_t>(datas_.size()); }

  /// The element at a logical index; IndexError outside [0, Count).
  T& operator[](int32_t index) { return datas_[SlotOf(index)]; }
  const T& operator[](int32_t index) const { return datas_[SlotOf(index)]; }

  /// Adds before the front; when full, the back element is overwritten.
  void PushFront(T value) {
    startIndex_ = FormatIndex(startIndex_ - 1);
    if (count_ < Capacity()) ++count_;
    datas_[static_cast<size_t>(startIndex_)] = std::move(value);
  }

  /// Adds after the back; when full, the front element is dropped first.
  void PushBack(T value) {
    if (count_ == Capacity()) {
      startIndex_ = FormatIndex(startIndex_ + 1);
    } else {
      ++count_;
    }
    datas_[static_cast<size_t>(EndIndex())] = std::move(value);
  }

  T PopFront() {
    if (count_ == 0) throw IndexError("the ring is empty");
    T value = std::exchange(datas_[static_cast<size_t>(startIndex_)], T{});
    --count_;
    startIndex_ = FormatIndex(startIndex_ + 1);
    return value;
  }

  T PopBack() {
    if (count_ == 0) throw IndexError("the ring is empty");
    T value = std::exchange(datas_[static_cast<size_t>(EndIndex())], T{});
    --count_;
    return value;
  }

  /// Re-lays the ring into `size` slots, front first from slot 0; shrinking keeps the front elements.
  void SetCapacity(int32_t size) {
    if (size < 1) size = 1;
    std::vector<T> relaid(static_cast<size_t>(size));
    const int32_t kept = count_ < size ? count_ : size;
    for (int32_t i = 0; i < kept; ++i) relaid[static_cast<size_t>(i)] = std::move((*this)[i]);
    datas_ = std::move(relaid);
    count_ = kept;
    startIndex_ = 0;
  }

  void Clear() {
    for (int32_t i = 0; i < count_; ++i) (*this)[i] = T{};
    count_ = 0;
    startIndex_ = 0;
  }

  /// The elements front first.
  std::vector<T> ToArray() const {
    std::vector<T> out;
    ToList(out);
    return out;
  }
  /// Appends the elements front first; the list is not cleared.
  void ToList(std::vector<T>& list) const {
    list.reserve(list.size() + static_cast<size_t>(count_));
    for (int32_t i = 0; i < count_; ++i) list.push_back((*this)[i]);
  }

  /// Walks front to back.
  class Iterator {
   public:
    Iterator(const CircleQueue* queue, int32_t index) : queue_(queue), index_(index) {}
    const T& operator*() const { return (*queue_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return index_ != other.index_; }

   private:
    const CircleQueue* queue_;
    int32_t index_;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, count_}; }

 private:
  // Correct for any i from -capacity upward.
  int32_t FormatIndex(int32_t i) const { return (i + Capacity()) % Capacity(); }
  int32_t EndIndex() const { return FormatIndex(count_ + startIndex_ - 1); }
  size_t SlotOf(int32_t index) const {
    if (index < 0 || index >= count_) throw IndexError("index outside the ring");
    return static_cast<size_t>(FormatIndex(startIndex_ + index));
  }

  std::vector<T> datas_;
  int32_t count_ = 0;
  int32_t startIndex_ = 0;
};

}  // namespace quillon
