#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Error.h"

namespace quillon {

/// One key and its value in an OrderedMap. `second` may be changed freely; `first` must stay as it was
/// inserted, since the map's index finds the entry by it.
template <class Key, class Value>
struct OrderedMapEntry {
  Key first;
  Value second;
};

/// A hash map that iterates in insertion order, so that anything that walks it repeats exactly from run to
/// run. Lookups are constant time; erase is linear because it keeps the others in order. Inserting or
/// erasing invalidates iterators and references, as with std::vector.
template <class Key, class Value, class Hash = std::hash<Key>, class KeyEqual = std::equal_to<Key>>
class OrderedMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = OrderedMapEntry<Key, Value>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  /// The number of entries.
  std::size_t size() const noexcept { return entries_.size(); }
  /// Whether there are no entries.
  bool empty() const noexcept { return entries_.empty(); }

  /// Iteration in insertion order.
  iterator begin() noexcept { return entries_.begin(); }
  iterator end() noexcept { return entries_.end(); }
  const_iterator begin() const noexcept { return entries_.begin(); }
  const_iterator end() const noexcept { return entries_.end(); }

  /// The entry with the key, or end().
  iterator find(const Key& key) {
    const auto found = index_.find(key);
    return found == index_.end() ? entries_.end() : entries_.begin() + found->second;
  }
  const_iterator find(const Key& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? entries_.end() : entries_.begin() + found->second;
  }

  /// Whether an entry has the key.
  bool contains(const Key& key) const { return index_.contains(key); }

  /// The value for the key; throws IndexError when there is none.
  Value& at(const Key& key) { return ExistingEntry(find(key))->second; }
  const Value& at(const Key& key) const { return ExistingEntry(find(key))->second; }

  /// The value for the key, appending a default-constructed one when there is none.
  Value& operator[](const Key& key) { return try_emplace(key).first->second; }

  /// Sets the value for the key; a new key goes to the end, an existing one keeps its place. The bool
  /// says whether the key was new.
  template <class V>
  std::pair<iterator, bool> insert_or_assign(const Key& key, V&& value) {
    if (const auto found = find(key); found != end()) {
      found->second = std::forward<V>(value);
      return {found, false};
    }
    return {Append(key, std::forward<V>(value)), true};
  }

  /// Appends an entry built from `args` unless the key is present, in which case nothing changes and the
  /// arguments are not used. The bool says whether the key was new.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
    if (const auto found = find(key); found != end()) return {found, false};
    return {Append(key, std::forward<Args>(args)...), true};
  }

  /// Removes the key's entry, keeping the others in order; returns how many were removed (0 or 1).
  std::size_t erase(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return 0;
    const std::size_t position = found->second;
    index_.erase(found);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    for (std::size_t i = position; i < entries_.size(); ++i) index_.find(entries_[i].first)->second = i;
    return 1;
  }

  /// Removes every entry.
  void clear() noexcept {
    entries_.clear();
    index_.clear();
  }

  /// Makes room for `count` entries without reallocating.
  void reserve(std::size_t count) {
    entries_.reserve(count);
    index_.reserve(count);
  }

  /// The entry at a position in insertion order; throws IndexError past the end.
  value_type& EntryAt(std::size_t position) { return entries_[CheckedPosition(position)]; }
  const value_type& EntryAt(std::size_t position) const { return entries_[CheckedPosition(position)]; }

 private:
  template <class... Args>
  iterator Append(const Key& key, Args&&... args) {
    entries_.push_back(value_type{key, Value(std::forward<Args>(args)...)});
    try {
      index_.emplace(key, entries_.size() - 1);
    } catch (...) {
      entries_.pop_back();
      throw;
    }
    return entries_.end() - 1;
  }

  template <class Iterator>
  Iterator ExistingEntry(Iterator found) const {
    if (found == entries_.end()) throw IndexError("key not found");
    return found;
  }

  std::size_t CheckedPosition(std::size_t position) const {
    if (position >= entries_.size()) {
      throw IndexError("entry " + std::to_string(position) + " of " + std::to_string(entries_.size()));
    }
    return position;
  }

  std::vector<value_type> entries_;
  std::unordered_map<Key, std::size_t, Hash, KeyEqual> index_;
};

}  // namespace quillon
