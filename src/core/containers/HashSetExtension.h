#pragma once
/// Short operations on sets that the whole system shares.

#include <vector>

namespace quillon::HashSetExtension {

template <class Set>
bool Empty(const Set& set) {
  return set.empty();
}

/// Appends the set's elements, in its order, to the list.
template <class Set>
void ToList(const Set& set, std::vector<typename Set::key_type>& list) {
  list.reserve(list.size() + set.size());
  for (const auto& value : set) list.push_back(value);
}
/// A new list of the set's elements, made with its final capacity.
template <class Set>
std::vector<typename Set::key_type> ToList(const Set& set) {
  std::vector<typename Set::key_type> list;
  ToList(set, list);
  return list;
}
template <class Set>
std::vector<typename Set::key_type> ToArray(const Set& set) {
  return ToList(set);
}

/// Adds each value; those already there are ignored.
template <class Set, class Values>
void AddRange(Set& set, const Values& values) {
  for (const auto& value : values) set.insert(value);
}

}  // namespace quillon::HashSetExtension
