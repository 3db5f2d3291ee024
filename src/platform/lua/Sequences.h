#pragma once
/// Host arrays and lists in Lua: live userdata, not copies. `seq[i]` reads and writes the host element in
/// place, counting from 0 as the host does, and `#seq` gives the length. Every array shares one metatable
/// (class System.Array, with `Length`) and every list another (System.Collections.Generic.List, with
/// `Count`, `Add`, `Insert`, `RemoveAt`, `Clear`), whatever the element type.

#include <cstdint>
#include <utility>
#include <vector>

#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "platform/lua/Convert.h"

namespace quillon::lua {

class State;

/// What arrays and lists share: a length and element access through the element type's traits. Main
/// thread.
class Sequence : public Extends<Sequence, Object> {
 public:
  static const TypeInfo& StaticType();

  virtual int64_t Count() const = 0;
  /// Pushes the element at `index`, which the caller has checked against Count.
  virtual void PushElement(lua_State* L, int64_t index) const = 0;
  /// Replaces the element at `index` with the Lua value at `value`, converted by the element's traits.
  virtual void StoreElement(lua_State* L, int64_t index, int value) = 0;
};

/// A fixed-length host array.
class ArrayBase : public Extends<ArrayBase, Sequence> {
 public:
  static const TypeInfo& StaticType();
};

/// A host list: an array that can grow and shrink.
class ListBase : public Extends<ListBase, Sequence> {
 public:
  static const TypeInfo& StaticType();

  /// Inserts the Lua value at `value` before `index` (Count appends), converted by the element's traits.
  virtual void InsertElement(lua_State* L, int64_t index, int value) = 0;
  virtual void RemoveAt(int64_t index) = 0;
  virtual void Clear() = 0;
};

/// An array of T shared between host and scripts: what either side writes, the other reads.
template <class T>
class HostArray final : public ArrayBase {
 public:
  HostArray() = default;
  explicit HostArray(std::vector<T> initial) : values(std::move(initial)) {}

  int64_t Count() const override { return static_cast<int64_t>(values.size()); }
  void PushElement(lua_State* L, int64_t index) const override {
    Push(L, values[static_cast<size_t>(index)]);
  }
  void StoreElement(lua_State* L, int64_t index, int value) override {
    values[static_cast<size_t>(index)] = Read<T>(L, value);
  }

  /// The elements; its length is the host's to change, never a script's.
  std::vector<T> values;
};

/// A list of T shared between host and scripts.
template <class T>
class HostList final : public ListBase {
 public:
  HostList() = default;
  explicit HostList(std::vector<T> initial) : values(std::move(initial)) {}

  int64_t Count() const override { return static_cast<int64_t>(values.size()); }
  void PushElement(lua_State* L, int64_t index) const override {
    Push(L, values[static_cast<size_t>(index)]);
  }
  void StoreElement(lua_State* L, int64_t index, int value) override {
    values[static_cast<size_t>(index)] = Read<T>(L, value);
  }
  void InsertElement(lua_State* L, int64_t index, int value) override {
    T element = Read<T>(L, value);
    values.insert(values.begin() + static_cast<std::ptrdiff_t>(index), std::move(element));
  }
  void RemoveAt(int64_t index) override { values.erase(values.begin() + static_cast<std::ptrdiff_t>(index)); }
  void Clear() override { values.clear(); }

  std::vector<T> values;
};

/// Registers System.Array and System.Collections.Generic.List into a new state; State does this.
void RegisterSequences(State& state);

}  // namespace quillon::lua
