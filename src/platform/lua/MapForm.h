#pragma once
/// Insertion-ordered maps to and from Lua tables, as copies: a script reads a table of the entries and
/// replaces the whole map by assigning a table.

#include <algorithm>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "platform/lua/Convert.h"

namespace quillon::lua {

/// A table read back becomes a map in ascending key order, since a Lua table keeps none; nil reads as empty.
template <class K, class V>
struct Traits<OrderedMap<K, V>> {
  static bool Test(lua_State* L, int i) {
    ValueType type = TypeAt(L, i);
    return type == ValueType::Table || type == ValueType::Nil;
  }
  static OrderedMap<K, V> Read(lua_State* L, int i) {
    OrderedMap<K, V> map;
    ValueType type = TypeAt(L, i);
    if (type == ValueType::Nil) return map;
    if (type != ValueType::Table) RaiseTypeError(L, i, "table");
    int table = AbsoluteIndex(L, i);
    std::vector<std::pair<K, V>> entries;
    EnsureStack(L, 3);
    PushNil(L);
    while (Next(L, table)) {
      entries.emplace_back(Traits<K>::Read(L, Top(L) - 1), Traits<V>::Read(L, Top(L)));
      Pop(L);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, value] : entries) map.insert_or_assign(key, std::move(value));
    return map;
  }
  static void Push(lua_State* L, const OrderedMap<K, V>& map) {
    EnsureStack(L, 4);
    NewTable(L, 0, static_cast<int>(map.size()));
    int table = Top(L);
    for (const auto& [key, value] : map) {
      Traits<K>::Push(L, key);
      Traits<V>::Push(L, value);
      RawSet(L, table);
    }
  }
};

}  // namespace quillon::lua
