/*
 * Keeps the two process-wide converter tables that the mapper consults before its own handling by
 * kind. The first call of TheConverters fills them with the defaults for numbers, bool, strings
 * and the engine's value types; the Register functions then add or replace entries. FindImporter
 * and FindExporter hand out pointers into the tables, and a null result sends the mapper on to its
 * default route. Nothing here locks, so registration has to be finished before other threads start
 * to map.
 */
#include "data/mapper/MapperConverters.h"

#include <unordered_map>

#include "base/Numbers.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace quillon::JsonMapperExt {

namespace {

// Keyed by the address of the TypeInfo, so an entry serves exactly one type and a derived class
// does not inherit its base's converter.
struct Converters {
  std::unordered_map<const TypeInfo*, ImporterFunc> valueToJsonMap;
  std::unordered_map<const TypeInfo*, std::unordered_map<JsonType, ExporterFunc>> jsonToValueMap;
};

// The cast is unchecked: T must be the type the slot really holds. The lambdas below meet this by
// being registered under the TypeOf<T>() of the same T.
template <class T>
T& Slot(void* value) {
  return *static_cast<T*>(value);
}
template <class T>
const T& Slot(const void* value) {
  return *static_cast<const T*>(value);
}

// A uint32_t goes through int32_t: 4000000000 is saved as -294967296, and the Int reader's cast
// back to uint32_t restores it.
template <class T>
void AddIntegerToJson(Converters& converters) {
  converters.valueToJsonMap[&TypeOf<T>()] = [](const void* value, JsonData& json) {
    if constexpr (sizeof(T) == 8) {
      json.SetLong(static_cast<int64_t>(Slot<T>(value)));  // unsigned keeps its bit pattern
    } else {
      json.SetInt(static_cast<int32_t>(Slot<T>(value)));
    }
  };
}

// Integers from Int and Long take the low bits; from Double they are truncated toward zero, the narrow
// ones then cut to their low bits and the wide ones saturated at their limits.
template <class T>
void AddIntegerFromJson(Converters& converters) {
  auto& from = converters.jsonToValueMap[&TypeOf<T>()];
  from[JsonType::Int] = [](const JsonData& json, void* value) {
    Slot<T>(value) = static_cast<T>(json.GetInt());
  };
  from[JsonType::Long] = [](const JsonData& json, void* value) {
    Slot<T>(value) = static_cast<T>(json.GetLong());
  };
  // For uint8_t, 300.7 becomes 300 and then 44; for int32_t, 1e10 becomes 2147483647.
  from[JsonType::Double] = [](const JsonData& json, void* value) {
    if constexpr (sizeof(T) < 4) {
      Slot<T>(value) = static_cast<T>(SaturatingCast<int64_t>(json.GetDouble()));
    } else {
      Slot<T>(value) = SaturatingCast<T>(json.GetDouble());
    }
  };
}

// The Int and Long readers let a whole number such as 3 fill a real field; without them it would
// find no converter and be reset to 0. A Long beyond 2^53 may lose its lowest digits.
template <class T>
void AddRealConverters(Converters& converters) {
  converters.valueToJsonMap[&TypeOf<T>()] = [](const void* value, JsonData& json) {
    json.SetDouble(static_cast<double>(Slot<T>(value)));
  };
  auto& from = converters.jsonToValueMap[&TypeOf<T>()];
  from[JsonType::Int] = [](const JsonData& json, void* value) {
    Slot<T>(value) = static_cast<T>(json.GetInt());
  };
  from[JsonType::Long] = [](const JsonData& json, void* value) {
    Slot<T>(value) = static_cast<T>(json.GetLong());
  };
  from[JsonType::Double] = [](const JsonData& json, void* value) {
    if constexpr (std::is_same_v<T, float>) {
      Slot<T>(value) = RoundToFloat(json.GetDouble());
    } else {
      Slot<T>(value) = json.GetDouble();
    }
  };
}

template <class T, void (JsonData::*Setter)(T), T (JsonData::*Reader)(T) const>
void AddEngineValueConverters(Converters& converters) {
  converters.valueToJsonMap[&TypeOf<T>()] = [](const void* value, JsonData& json) {
    (json.*Setter)(Slot<T>(value));
  };
  // The reader is given T{} and not the slot's old value, so earlier content has no influence on
  // the result. Registering it for Array as well keeps such JSON from LoadArray, which would warn
  // and reset the value.
  auto read = [](const JsonData& json, void* value) { Slot<T>(value) = (json.*Reader)(T{}); };
  auto& from = converters.jsonToValueMap[&TypeOf<T>()];
  from[JsonType::Array] = read;
  from[JsonType::Object] = read;
}

void AddRectConverters(Converters& converters) {
  using engine::Rect;
  converters.valueToJsonMap[&TypeOf<Rect>()] = [](const void* value, JsonData& json) {
    json.SetRect(Slot<Rect>(value));
  };
  auto read = [](const JsonData& json, void* value) { Slot<Rect>(value) = json.AsRect(Rect{}); };
  auto& from = converters.jsonToValueMap[&TypeOf<Rect>()];
  from[JsonType::Array] = read;
  from[JsonType::Object] = read;
}

Converters MakeDefaultConverters() {
  Converters converters;
  AddIntegerToJson<int8_t>(converters);
  AddIntegerToJson<uint8_t>(converters);
  AddIntegerToJson<int16_t>(converters);
  AddIntegerToJson<uint16_t>(converters);
  AddIntegerToJson<int32_t>(converters);
  AddIntegerToJson<uint32_t>(converters);
  AddIntegerToJson<int64_t>(converters);
  AddIntegerToJson<uint64_t>(converters);
  AddIntegerFromJson<int8_t>(converters);
  AddIntegerFromJson<uint8_t>(converters);
  AddIntegerFromJson<int16_t>(converters);
  AddIntegerFromJson<uint16_t>(converters);
  AddIntegerFromJson<int32_t>(converters);
  AddIntegerFromJson<uint32_t>(converters);
  AddIntegerFromJson<int64_t>(converters);
  AddIntegerFromJson<uint64_t>(converters);
  AddRealConverters<float>(converters);
  AddRealConverters<double>(converters);

  converters.valueToJsonMap[&TypeOf<bool>()] = [](const void* value, JsonData& json) {
    json.SetBoolean(Slot<bool>(value));
  };
  // Boolean is the one kind accepted by default: a JSON 1 finds no converter and leaves false.
  converters.jsonToValueMap[&TypeOf<bool>()][JsonType::Boolean] = [](const JsonData& json, void* value) {
    Slot<bool>(value) = json.GetBoolean();
  };
  converters.valueToJsonMap[&TypeOf<std::string>()] = [](const void* value, JsonData& json) {
    json.SetString(Slot<std::string>(value));
  };
  converters.jsonToValueMap[&TypeOf<std::string>()][JsonType::String] =
      [](const JsonData& json, void* value) { Slot<std::string>(value) = json.GetString(); };
  using OptionalString = std::optional<std::string>;
  // An absent string is saved as None and an empty one as a String, so the two stay apart. Loading
  // needs no None entry, since LoadObjectWithType resets the slot on null before it looks for a
  // converter.
  converters.valueToJsonMap[&TypeOf<OptionalString>()] = [](const void* value, JsonData& json) {
    if (const OptionalString& text = Slot<OptionalString>(value)) {
      json.SetString(*text);
    } else {
      json.SetJsonType(JsonType::None);
    }
  };
  converters.jsonToValueMap[&TypeOf<OptionalString>()][JsonType::String] =
      [](const JsonData& json, void* value) { Slot<OptionalString>(value) = std::string(json.GetString()); };

  AddEngineValueConverters<engine::Vector2, &JsonData::SetVector2, &JsonData::AsVector2>(converters);
  AddEngineValueConverters<engine::Vector3, &JsonData::SetVector3, &JsonData::AsVector3>(converters);
  AddEngineValueConverters<engine::Vector4, &JsonData::SetVector4, &JsonData::AsVector4>(converters);
  AddEngineValueConverters<engine::Color, &JsonData::SetColor, &JsonData::AsColor>(converters);
  AddRectConverters(converters);
  return converters;
}

// Built on the first call, so the defaults are in place before a registration runs, even one made
// during static initialisation, and cannot overwrite it later.
Converters& TheConverters() {
  static Converters converters = MakeDefaultConverters();
  return converters;
}

}  // namespace

void RegisterValueToJson(const TypeInfo& type, ImporterFunc importer) {
  TheConverters().valueToJsonMap[&type] = std::move(importer);
}

// Replaces the reader for one JSON kind and leaves the type's others: a String reader for int32_t
// joins those for Int, Long and Double.
void RegisterJsonToValue(const TypeInfo& tvalue, JsonType tjson, ExporterFunc exporter) {
  TheConverters().jsonToValueMap[&tvalue][tjson] = std::move(exporter);
}

// The pointer survives later additions, as unordered_map does not move its elements on a rehash;
// replacing the converter changes the function behind it.
const ImporterFunc* FindImporter(const TypeInfo& type) {
  const auto& map = TheConverters().valueToJsonMap;
  const auto found = map.find(&type);
  return found == map.end() ? nullptr : &found->second;
}

// Looks up with find because the [] operator would add empty entries and so change a table that
// several threads may be reading.
const ExporterFunc* FindExporter(const TypeInfo& type, JsonType kind) {
  const auto& map = TheConverters().jsonToValueMap;
  const auto byType = map.find(&type);
  if (byType == map.end()) return nullptr;
  const auto found = byType->second.find(kind);
  return found == byType->second.end() ? nullptr : &found->second;
}

}  // namespace quillon::JsonMapperExt
