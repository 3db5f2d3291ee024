#pragma once
/// The containers behind JSON arrays and objects. They are counted objects of their own because two values
/// may share one, as CopyFrom and SetArray/SetObject do.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Ref.h"
#include "data/json/JsonKey.h"
#include "data/json/JsonSlot.h"

namespace quillon {

class JsonData;

/// The elements of an Array value, in order; an element may be null (a JSON null).
class JsonList final : public Object {
 public:
  std::vector<JsonSlot> items;
};

/// One field of an Object value; the value may be null (a JSON null).
struct JsonField {
  JsonKey key;
  JsonSlot value;
};

/// The fields of an Object value in the order their keys were first added, with lookup by key. Small
/// objects, the usual case, are searched in place; larger ones keep a hash index beside the list.
class JsonFields final : public Object {
 public:
  JsonFields() = default;
  /// Adopts the pairs; a key that occurs twice throws ArgumentError.
  explicit JsonFields(std::vector<JsonField> pairs);

  size_t Size() const noexcept { return entries_.size(); }
  bool Empty() const noexcept { return entries_.empty(); }
  std::vector<JsonField>::const_iterator begin() const noexcept { return entries_.begin(); }
  std::vector<JsonField>::const_iterator end() const noexcept { return entries_.end(); }
  /// The field at a position in insertion order; throws IndexError past the end.
  const JsonField& At(size_t position) const;

  /// The value slot of the key, or null when absent.
  JsonSlot* Find(const JsonKey& key);
  const JsonSlot* Find(const JsonKey& key) const;
  /// Stores the value: an existing key keeps its position, a new one goes last. True when the key was new.
  bool Set(const JsonKey& key, JsonSlot value);
  bool Set(JsonKey&& key, JsonSlot value);
  /// Appends a field whose key the caller knows is not among the fields yet, as a reader does that has
  /// checked its keys; otherwise as Set.
  void AppendNew(JsonKey&& key, JsonSlot&& value) {
    entries_.push_back(JsonField{std::move(key), std::move(value)});
    IndexAppended();
  }
  /// Inserts a new key at a position; throws ArgumentError when the key exists, IndexError past the end.
  void InsertAt(size_t position, JsonKey key, JsonSlot value);
  /// Removes the key's field; true when there was one.
  bool Remove(const JsonKey& key);
  /// Removes the field at a position; throws IndexError past the end.
  void RemoveAt(size_t position);
  void Clear();
  /// Makes room for `count` fields.
  void Reserve(size_t count) { entries_.reserve(count); }
  /// Reorders the fields stably by `less` on their keys.
  void SortStable(const std::function<bool(const JsonKey&, const JsonKey&)>& less);

 private:
  static constexpr size_t kIndexFrom = 17;  // below this many fields a scan beats hashing and saves memory
  static constexpr uint32_t kEmpty = UINT32_MAX;

  size_t PositionOf(const JsonKey& key) const;  // Size() when absent
  void RebuildIndex();
  void IndexAppended();

  std::vector<JsonField> entries_;
  std::vector<uint32_t> index_;  // open addressing over positions; empty while the object is small
};

}  // namespace quillon
