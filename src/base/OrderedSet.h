#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Error.h"

namespace quillon {

/// A hash set that iterates in insertion order, so that anything that walks it repeats exactly from run to
/// run. Lookups are constant time; erase is linear because it keeps the others in order. Inserting or
/// erasing invalidates iterators and references, as with std::vector.
template <class Key, class Hash = std::hash<Key>, class KeyEqual = std::equal_to<Key>>
class OrderedSet {
 public:
  using key_type = Key;
  using value_type = Key;
  // Keys are read-only: changing one in place would leave the index pointing at the old one.
  using iterator = typename std::vector<Key>::const_iterator;
  using const_iterator = iterator;

  /// The number of keys.
  std::size_t size() const noexcept { return keys_.size(); }
  /// Whether there are no keys.
  bool empty() const noexcept { return keys_.empty(); }

  /// Iteration in insertion order.
  const_iterator begin() const noexcept { return keys_.begin(); }
  const_iterator end() const noexcept { return keys_.end(); }

  /// The key's place, or end().
  const_iterator find(const Key& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? keys_.end() : keys_.begin() + found->second;
  }

  /// Whether the key is present.
  bool contains(const Key& key) const { return index_.contains(key); }

  /// Appends the key unless it is present, in which case it keeps its place. The bool says whether the
  /// key was new.
  std::pair<const_iterator, bool> insert(const Key& key) {
    if (const auto found = find(key); found != end()) return {found, false};
    keys_.push_back(key);
    try {
      index_.emplace(key, keys_.size() - 1);
    } catch (...) {
      keys_.pop_back();
      throw;
    }
    return {keys_.end() - 1, true};
  }

  /// Removes the key, keeping the others in order; returns how many were removed (0 or 1).
  std::size_t erase(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return 0;
    const std::size_t position = found->second;
    index_.erase(found);
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(position));
    for (std::size_t i = position; i < keys_.size(); ++i) index_.find(keys_[i])->second = i;
    return 1;
  }

  /// Removes every key.
  void clear() noexcept {
    keys_.clear();
    index_.clear();
  }

  /// Makes room for `count` keys without reallocating.
  void reserve(std::size_t count) {
    keys_.reserve(count);
    index_.reserve(count);
  }

  /// The key at a position in insertion order; throws IndexError past the end.
  const Key& EntryAt(std::size_t position) const {
    if (position >= keys_.size()) {
      throw IndexError("entry " + std::to_string(position) + " of " + std::to_string(keys_.size()));
    }
    return keys_[position];
  }

 private:
  std::vector<Key> keys_;
  std::unordered_map<Key, std::size_t, Hash, KeyEqual> index_;
};

}  // namespace quillon
