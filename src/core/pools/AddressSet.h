#pragma once
/// A set of object addresses that allocates only when it grows: the idle objects of a pool, added and
/// taken on every release and get.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillon::detail {

/// Open addressing over a power-of-two table with linear probing; an erase shifts the rest of its cluster
/// back, so no slot is ever marked deleted. At most half the slots are used. Null marks a free slot and is
/// never a member. One thread.
class AddressSet {
 public:
  bool contains(const void* address) const noexcept {
    if (address == nullptr || slots_.empty()) return false;
    for (size_t at = Home(address);; at = Next(at)) {
      if (slots_[at] == address) return true;
      if (slots_[at] == nullptr) return false;
    }
  }

  void insert(const void* address) {
    if (address == nullptr) return;
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    size_t at = Home(address);
    for (; slots_[at] != nullptr; at = Next(at)) {
      if (slots_[at] == address) return;
    }
    slots_[at] = address;
    ++size_;
  }

  void erase(const void* address) noexcept {
    if (address == nullptr || slots_.empty()) return;
    size_t hole = Home(address);
    for (; slots_[hole] != address; hole = Next(hole)) {
      if (slots_[hole] == nullptr) return;
    }
    // A later member of the cluster fills the hole when the hole lies between its home and its slot.
    for (size_t at = Next(hole); slots_[at] != nullptr; at = Next(at)) {
      const size_t mask = slots_.size() - 1;
      if (((at - Home(slots_[at])) & mask) >= ((at - hole) & mask)) {
        slots_[hole] = slots_[at];
        hole = at;
      }
    }
    slots_[hole] = nullptr;
    --size_;
  }

  size_t size() const noexcept { return size_; }

 private:
  size_t Home(const void* address) const noexcept {
    // Fibonacci hashing: the high bits of the product mix every bit of the address.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(address) * 0x9E3779B97F4A7C15ull) >>
                               (64 - bits_));
  }
  size_t Next(size_t at) const noexcept { return (at + 1) & (slots_.size() - 1); }

  void Grow() {
    std::vector<const void*> old = std::move(slots_);
    bits_ = old.empty() ? 4 : bits_ + 1;
    slots_.assign(size_t{1} << bits_, nullptr);
    size_ = 0;
    for (const void* address : old) {
      if (address != nullptr) insert(address);
    }
  }

  std::vector<const void*> slots_;
  size_t size_ = 0;
  unsigned bits_ = 0;
};

}  // namespace quillon::detail
