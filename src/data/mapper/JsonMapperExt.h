#pragma once
/// Maps objects and value records to and from JsonData by their registered fields: numbers, strings,
/// booleans and the engine's value types through a converter table, enums as numbers (read from numbers or
/// names), arrays and lists as JSON arrays, dictionaries as objects keyed by their own keys, anything else
/// as an object of its mapped fields. A JSON object may name a registered subtype of the declared class
/// in "__class__"; that field is never written.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/OrderedMap.h"
#include "base/TypeInfo.h"
#include "data/json/JsonData.h"

namespace quillon {

/// Writes the value held in a slot of the converter's type into `json`.
using ImporterFunc = std::function<void(const void* value, JsonData& json)>;
/// Reads `data` into a slot of the converter's type.
using ExporterFunc = std::function<void(const JsonData& data, void* value)>;

/// One mapped field of a type.
struct PropertyMetadata {
  const FieldInfo* Info = nullptr;
  bool IsField = true;
  const TypeInfo* Type = nullptr;
};

/// What the mapper knows of one type.
struct ObjectMetadata {
  bool IsArray = false;
  bool IsList = false;
  bool IsDictionary = false;
  const TypeInfo* KeyType = nullptr;
  /// The element of an array or list, the value of a dictionary.
  const TypeInfo* ElementType = nullptr;
  /// Public or serialize-field fields that are not marked non-serialized: own fields first, then the
  /// base's.
  OrderedMap<std::string, PropertyMetadata> Properties;
};

/// The mapper. Converters are registered at start-up, before any mapping; mapping itself is safe from
/// any thread for values that thread owns.
namespace JsonMapperExt {

/// The nesting at which saving gives up: deeper structures, cycles among them, throw JsonException.
inline constexpr int32_t max_depth = 99;

/// Sets the converter for values of exactly `type`, replacing an earlier one.
void RegisterValueToJson(const TypeInfo& type, ImporterFunc importer);
/// Sets the converter to `tvalue` from JSON of kind `tjson`, replacing an earlier one.
void RegisterJsonToValue(const TypeInfo& tvalue, JsonType tjson, ExporterFunc exporter);

/// The metadata of a type, built on first use and kept.
const ObjectMetadata& AddObjectMetadata(const TypeInfo& type);

/// A new JsonData holding the value in a slot of `type`: for classes a Ref slot.
Ref<JsonData> SaveObject(const void* value, const TypeInfo& type);
/// Fills `json` from the value; a null reference leaves it None.
void SaveObject(const void* value, const TypeInfo& type, JsonData& json, int32_t depth);
template <class T>
Ref<JsonData> SaveObject(const T& value) {
  return SaveObject(&value, TypeOf<T>());
}

/// Fills the mapped fields (or, for a dictionary, the entries) of an existing value in a slot of `type`
/// from an Object; fields the JSON does not name keep their values, and JSON of another kind fills nothing.
void LoadObjectByRef(void* value, const TypeInfo& type, const JsonData& json);
/// Fills an object by its run-time type.
void LoadObject(Object& instance, const JsonData& json);
template <class T>
void LoadObject(T& instance, const JsonData& json) {
  if constexpr (std::is_base_of_v<Object, T>) {
    LoadObject(static_cast<Object&>(instance), json);
  } else {
    LoadObjectByRef(&instance, TypeOf<T>(), json);
  }
}

/// Replaces the value in a slot of `type` with one read from `json`. What cannot be read is null: a null
/// reference, no value, an empty string, or zero for a value type (with a warning). Throws ArgumentError
/// for an enum name that is not declared and for a dictionary key that does not fit the key type.
void LoadObjectWithType(const TypeInfo& type, const JsonData* json, void* value);
template <class T>
T LoadObjectWithType(const Ref<JsonData>& json) {
  T value{};
  LoadObjectWithType(TypeOf<T>(), json.Get(), &value);
  return value;
}

}  // namespace JsonMapperExt

template <class T, class>
Ref<JsonData> JsonData::SetField(const JsonKey& key, const T& value) {
  Ref<JsonData> saved = JsonMapperExt::SaveObject(value);
  Add2(key, saved);
  return saved;
}

}  // namespace quillon
