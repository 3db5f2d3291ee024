#pragma once
/// The fixed-length array carrier, the bool list element, and the type descriptions of them and of the
/// insertion-ordered map, so that fields of those kinds can be read and written through the type registry.

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "base/OrderedMap.h"
#include "base/TypeInfo.h"

namespace quillon {

/// A sequence whose length is fixed when it is made: assigning a new array is the only way to change it.
template <class T>
class Array {
 public:
  Array() = default;
  /// `count` default values.
  explicit Array(size_t count) : items_(count) {}
  Array(std::initializer_list<T> items) : items_(items) {}

  size_t size() const noexcept { return items_.size(); }
  bool empty() const noexcept { return items_.empty(); }
  /// Element i; throws IndexError outside the array.
  T& operator[](size_t index) { return items_[Checked(index)]; }
  const T& operator[](size_t index) const { return items_[Checked(index)]; }
  auto begin() noexcept { return items_.begin(); }
  auto end() noexcept { return items_.end(); }
  auto begin() const noexcept { return items_.begin(); }
  auto end() const noexcept { return items_.end(); }

  bool operator==(const Array& other) const = default;

 private:
  size_t Checked(size_t index) const {
    if (index >= items_.size())
      throw IndexError("index " + std::to_string(index) + " of an array of " + std::to_string(items_.size()));
    return index;
  }

  std::vector<T> items_;
};

template <class T>
const TypeInfo& DescribeType(TypeTag<Array<T>>) {
  static const TypeInfo type = [] {
    TypeInfo info;
    info.kind = TypeKind::Array;
    info.fullName = TypeOf<T>().fullName + "[]";
    info.name = TypeOf<T>().name + "[]";
    info.size = sizeof(Array<T>);
    info.element = &TypeOf<T>;
    info.count = [](const void* array) { return static_cast<const Array<T>*>(array)->size(); };
    // An array is only ever replaced by a new one of the length asked for.
    info.resize = [](void* array, size_t n) { *static_cast<Array<T>*>(array) = Array<T>(n); };
    info.at = [](void* array, size_t i) -> void* { return &(*static_cast<Array<T>*>(array))[i]; };
    return info;
  }();
  return type;
}

/// A bool as an element of a list field: std::vector<bool> packs its elements into bits, which the registry
/// cannot address, so a list of flags is a std::vector<BoolElement>. It reads and writes as a plain bool.
struct BoolElement {
  bool value = false;

  BoolElement() = default;
  BoolElement(bool on) : value(on) {}      // implicit, as it stands in for a bool
  operator bool() const { return value; }  // implicit, as it stands in for a bool
};

// The registry reaches the element through a pointer to its first member, which is the same address.
static_assert(std::is_standard_layout_v<BoolElement> && sizeof(BoolElement) == sizeof(bool));

inline const TypeInfo& DescribeType(TypeTag<BoolElement>) { return detail::PrimitiveType(TypeKind::Bool); }

template <class K, class V>
const TypeInfo& DescribeType(TypeTag<OrderedMap<K, V>>) {
  using Map = OrderedMap<K, V>;
  static const TypeInfo type = [] {
    TypeInfo info;
    info.kind = TypeKind::Map;
    info.fullName = "Dictionary<" + TypeOf<K>().fullName + "," + TypeOf<V>().fullName + ">";
    info.name = info.fullName;
    info.size = sizeof(Map);
    info.key = &TypeOf<K>;
    info.element = &TypeOf<V>;
    info.count = [](const void* map) { return static_cast<const Map*>(map)->size(); };
    info.resize = [](void* map, size_t) { static_cast<Map*>(map)->clear(); };
    info.at = [](void* map, size_t i) -> void* { return &static_cast<Map*>(map)->EntryAt(i).second; };
    info.keyAt = [](const void* map, size_t i) -> const void* {
      return &static_cast<const Map*>(map)->EntryAt(i).first;
    };
    info.insert = [](void* map, const void* key) -> void* {
      return &(*static_cast<Map*>(map))[*static_cast<const K*>(key)];
    };
    return info;
  }();
  return type;
}

}  // namespace quillon
