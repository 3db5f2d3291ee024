#pragma once
/// Short operations on lists and dictionaries that the whole system shares.

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "base/Ref.h"

namespace quillon::ListExtension {

namespace detail {
inline void RequireElements(size_t count, const char* what) {
  if (count == 0) throw InvalidOperationError(what);
}
inline size_t CheckedIndex(size_t size, int64_t index) {
  if (index < 0 || static_cast<uint64_t>(index) >= size) throw IndexError("list index out of range");
  return static_cast<size_t>(index);
}

/// A reference whose object can be made with no arguments.
template <class T>
struct IsDefaultMadeRef : std::false_type {};
template <class T>
struct IsDefaultMadeRef<Ref<T>> : std::bool_constant<std::is_default_constructible_v<T>> {};
}  // namespace detail

template <class T>
bool Empty(const std::vector<T>& list) {
  return list.empty();
}
template <class T>
int32_t Size(const std::vector<T>& list) {
  return static_cast<int32_t>(list.size());
}
template <class T>
int32_t Size(std::span<const T> array) {
  return static_cast<int32_t>(array.size());
}

template <class T>
T& GetBack(std::vector<T>& list) {
  detail::RequireElements(list.size(), "the list is empty");
  return list.back();
}
template <class T>
T& GetFront(std::vector<T>& list) {
  detail::RequireElements(list.size(), "the list is empty");
  return list.front();
}
template <class T>
T PopBack(std::vector<T>& list) {
  detail::RequireElements(list.size(), "the list is empty");
  T value = std::move(list.back());
  list.pop_back();
  return value;
}
template <class T>
T PopFront(std::vector<T>& list) {
  detail::RequireElements(list.size(), "the list is empty");
  T value = std::move(list.front());
  list.erase(list.begin());
  return value;
}

/// Appends the value unless an equal one is there already.
template <class T>
void AddUnique(std::vector<T>& list, const T& value) {
  for (const T& item : list) {
    if (item == value) return;
  }
  list.push_back(value);
}

/// Appends values[start], ..., values[start + count - 1]; elements before a range error are kept.
template <class T>
void AddRangeEx(std::vector<T>& list, std::span<const T> values, int32_t start, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    list.push_back(values[detail::CheckedIndex(values.size(), int64_t{start} + i)]);
  }
}

template <class T>
void Swap(std::vector<T>& list, int32_t i0, int32_t i1) {
  using std::swap;
  swap(list[detail::CheckedIndex(list.size(), i0)], list[detail::CheckedIndex(list.size(), i1)]);
}

/// Takes the element at oldIndex out, then inserts it at newIndex of the shortened list.
template <class T>
void Move(std::vector<T>& list, int32_t oldIndex, int32_t newIndex) {
  const size_t from = detail::CheckedIndex(list.size(), oldIndex);
  if (newIndex < 0 || static_cast<size_t>(newIndex) >= list.size())
    throw IndexError("list index out of range");
  T value = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  list.insert(list.begin() + newIndex, std::move(value));
}

/// Makes the list hold exactly `size` elements, appending copies of `fill` when it grows.
template <class T>
void Resize(std::vector<T>& list, int32_t size, const T& fill) {
  if (size < 0) throw ArgumentError("a list size cannot be negative");
  list.resize(static_cast<size_t>(size), fill);
}
/// As Resize with one default value made for the call. For a list of references that value is one new
/// object, which every new slot refers to.
template <class T>
void Resize(std::vector<T>& list, int32_t size) {
  if constexpr (detail::IsDefaultMadeRef<T>::value) {
    Resize(list, size, size > static_cast<int64_t>(list.size()) ? MakeRef<typename T::element_type>() : T{});
  } else {
    Resize(list, size, T{});
  }
}

/// Removes every element that tests false (null, or a destroyed object), keeping the others' order, in
/// one pass and one range removal.
template <class T>
void RemoveNull(std::vector<T>& list) {
  size_t write = 0;
  for (size_t read = 0; read < list.size(); ++read) {
    if (!static_cast<bool>(list[read])) continue;
    if (read != write) list[write] = std::move(list[read]);
    ++write;
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(write), list.end());
}

/// The value under the key, or `fallback`.
template <class Map, class Key>
typename Map::mapped_type Get(const Map& map, const Key& key,
                              const typename Map::mapped_type& fallback = typename Map::mapped_type{}) {
  auto found = map.find(key);
  return found == map.end() ? fallback : found->second;
}

template <class Map>
std::vector<typename Map::key_type> GetKeys(const Map& map) {
  std::vector<typename Map::key_type> keys;
  keys.reserve(map.size());
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}
template <class Map>
std::vector<typename Map::mapped_type> GetValues(const Map& map) {
  std::vector<typename Map::mapped_type> values;
  values.reserve(map.size());
  for (const auto& entry : map) values.push_back(entry.second);
  return values;
}
template <class Map>
std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>> GetPairs(const Map& map) {
  std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>> pairs;
  pairs.reserve(map.size());
  for (const auto& entry : map) pairs.emplace_back(entry.first, entry.second);
  return pairs;
}

/// Copies the pairs of `other` in: with overrideExist every key is set, else only missing keys are added.
template <class Map>
void Merge(Map& map, const Map& other, bool overrideExist) {
  for (const auto& entry : other) {
    if (overrideExist) {
      map.insert_or_assign(entry.first, entry.second);
    } else {
      map.try_emplace(entry.first, entry.second);
    }
  }
}

}  // namespace quillon::ListExtension
