/*
 * Converts typed memory to JsonData trees and back by walking TypeInfo descriptions. Saving enters
 * at SaveObject, which unwraps references, variants and nullables, tries a registered converter
 * and otherwise hands the value to SaveComposite; that comes back to SaveObject for the children,
 * one depth level further down. Loading enters at LoadObjectWithType, which picks a route from the
 * target type and the JSON kind, or at LoadObjectByRef, which fills a value that already exists.
 * Both directions share the per-type field lists that AddObjectMetadata builds once under a lock
 * and keeps.
 */
#include "data/mapper/JsonMapperExt.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "base/Error.h"
#include "base/Numbers.h"
#include "data/json/JsonWriter.h"
#include "data/mapper/MapperConverters.h"
#include "data/mapper/MapperSlots.h"
#include "platform/engine/log/Debug.h"

namespace quillon::JsonMapperExt {

namespace {

// Records sit behind unique_ptr and are not rewritten once built, so a reference handed out by
// AddObjectMetadata stays good after the lock is released, even while other types are being added.
struct Metadata {
  std::mutex lock;
  std::unordered_map<const TypeInfo*, std::unique_ptr<ObjectMetadata>> byType;
};

Metadata& TheMetadata() {
  static Metadata metadata;
  return metadata;
}

// Leans on the order of the TypeKind enumerators: a kind inserted between Bool and Double would
// count as a value type and draw the null warning in LoadObjectWithType.
bool IsValueType(const TypeInfo& type) {
  return (type.kind >= TypeKind::Bool && type.kind <= TypeKind::Double) || type.kind == TypeKind::Enum ||
         type.kind == TypeKind::Struct;
}

// Underlying kinds whose values may lie outside int32_t. UInt32 is among them because 4294967295
// would turn into -1 if it were written as an Int.
bool IsLongEnum(TypeKind underlying) {
  return underlying == TypeKind::Int64 || underlying == TypeKind::UInt32 || underlying == TypeKind::UInt64;
}

JsonKey KeyOf(const void* key, const TypeInfo& type) {
  switch (type.kind) {
    case TypeKind::String:
      return JsonKey(*static_cast<const std::string*>(key));
    case TypeKind::Bool:
      return JsonKey(*static_cast<const bool*>(key));
    case TypeKind::Int8:
      return JsonKey(*static_cast<const int8_t*>(key));
    case TypeKind::UInt8:
      return JsonKey(*static_cast<const uint8_t*>(key));
    case TypeKind::Int16:
      return JsonKey(*static_cast<const int16_t*>(key));
    case TypeKind::UInt16:
      return JsonKey(*static_cast<const uint16_t*>(key));
    case TypeKind::Int32:
      return JsonKey(*static_cast<const int32_t*>(key));
    case TypeKind::UInt32:
      return JsonKey(*static_cast<const uint32_t*>(key));
    case TypeKind::Int64:
      return JsonKey(*static_cast<const int64_t*>(key));
    case TypeKind::UInt64:
      return JsonKey(*static_cast<const uint64_t*>(key));
    case TypeKind::Float:
      return JsonKey(*static_cast<const float*>(key));
    case TypeKind::Double:
      return JsonKey(*static_cast<const double*>(key));
    case TypeKind::Enum: {
      // The numeric value, as the enum's own values are saved.
      const int64_t value = ReadInteger(key, type.underlying);
      return IsLongEnum(type.underlying) ? JsonKey(value) : JsonKey(static_cast<int32_t>(value));
    }
    default:
      throw ArgumentError("a dictionary key of type " + type.fullName + " cannot be saved");
  }
}

/// A dictionary key read from JSON, held in the storage of the dictionary's key type.
class KeySlot {
 public:
  // Tries text, bool, integer and then real storage, and points pointer_ at the member it filled.
  // A Double dictionary gets past the integer step because FitsInteger refuses real kinds. Text
  // and numbers are not converted into each other: the text key "12" throws for Int32 keys, as
  // does the number 300 for UInt8 keys, whose range ends at 255.
  KeySlot(const JsonKey& key, const TypeInfo& type) {
    if (type.kind == TypeKind::String && key.IsString()) {
      text_ = *key.AsString();
      pointer_ = &text_;
      return;
    }
    if (type.kind == TypeKind::Bool && key.As<bool>()) {
      boolean_ = *key.As<bool>();
      pointer_ = &boolean_;
      return;
    }
    const TypeKind kind = type.kind == TypeKind::Enum ? type.underlying : type.kind;
    if (const auto number = IntegerOf(key); number && FitsInteger(kind, *number)) {
      WriteInteger(bytes_, kind, *number);
      pointer_ = bytes_;
      return;
    }
    if ((kind == TypeKind::Double || kind == TypeKind::Float) && key.IsNumber()) {
      WriteReal(bytes_, kind, key.NumberValue());
      pointer_ = bytes_;
      return;
    }
    throw ArgumentError("the key " + key.ToString() + " does not fit a dictionary of " + type.fullName +
                        " keys");
  }
  // pointer_ points into this very object, so a copy would hold the address of the other slot's
  // storage.
  KeySlot(const KeySlot&) = delete;
  KeySlot& operator=(const KeySlot&) = delete;

  const void* Pointer() const { return pointer_; }

 private:
  std::string text_;
  bool boolean_ = false;
  alignas(8) unsigned char bytes_[8] = {};
  const void* pointer_ = nullptr;
};

void WarnNull(const TypeInfo& type) {
  engine::Debug::LogWarning("Can't assign null to an instance of type " + type.fullName);
}

void SaveInstance(const Ref<Object>& object, JsonData& json, int32_t depth);
void SaveComposite(const void* value, const TypeInfo& type, JsonData& json, int32_t depth);

// The depth is passed on unchanged, as a variant adds no JSON level of its own.
void SaveVariant(const Variant& value, JsonData& json, int32_t depth) {
  switch (value.GetKind()) {
    case Variant::Kind::Null:
      json.SetJsonType(JsonType::None);
      return;
    case Variant::Kind::Bool:
      json.SetBoolean(value.AsBool());
      return;
    case Variant::Kind::Integer:
      json.SetLong(value.AsInteger());
      return;
    case Variant::Kind::Number:
      json.SetDouble(value.AsNumber());
      return;
    case Variant::Kind::String:
      json.SetString(value.AsString());
      return;
    case Variant::Kind::Object:
      SaveInstance(value.AsObject(), json, depth);
      return;
  }
}

// Works from the run-time type, so an object held through a base reference is saved with the
// derived class's fields too. A converter found here receives the address of the object, whereas
// one called from SaveObject receives the slot.
void SaveInstance(const Ref<Object>& object, JsonData& json, int32_t depth) {
  if (!object) {
    json.SetJsonType(JsonType::None);
    return;
  }
  const TypeInfo& type = object->GetType();
  if (const ImporterFunc* importer = FindImporter(type)) {
    (*importer)(object.Get(), json);
  } else if (Ref<JsonData> data = object.As<JsonData>()) {
    json.CopyFrom(*data);  // the two share containers
  } else {
    SaveComposite(static_cast<const void*>(object.Get()), type, json, depth);
  }
}

void SaveChild(void* value, const TypeInfo& type, Ref<JsonData>& child, int32_t depth) {
  child = MakeRef<JsonData>();
  SaveObject(value, type, *child, depth);
}

void SaveComposite(const void* value, const TypeInfo& type, JsonData& json, int32_t depth) {
  const int32_t childDepth = depth + 1;
  // The root has depth 0, so a composite at depth 98 still passes with childDepth 99 and one at
  // depth 99 throws. A reference cycle ends here too, instead of recursing until the stack runs
  // out.
  if (childDepth > max_depth) {
    throw JsonException("the object is nested deeper than " + ToText(max_depth) + " levels");
  }
  void* slot = const_cast<void*>(value);
  switch (type.kind) {
    case TypeKind::Array:
    case TypeKind::List: {
      // Set before the loop so that an empty list still gets the Array kind.
      json.SetJsonType(JsonType::Array);
      const size_t count = type.count(value);
      for (size_t i = 0; i < count; ++i) {
        Ref<JsonData> child;
        SaveChild(type.at(slot, i), type.element(), child, childDepth);
        json.Append(std::move(child));
      }
      return;
    }
    case TypeKind::Map: {
      json.SetJsonType(JsonType::Object);
      const size_t count = type.count(value);
      for (size_t i = 0; i < count; ++i) {
        Ref<JsonData> child;
        SaveChild(type.at(slot, i), type.element(), child, childDepth);
        json.Add2(KeyOf(type.keyAt(value, i), type.key()), std::move(child));
      }
      return;
    }
    case TypeKind::Enum: {
      const int64_t number = ReadInteger(value, type.underlying);
      if (IsLongEnum(type.underlying)) {
        json.SetLong(number);
      } else {
        json.SetInt(static_cast<int32_t>(number));
      }
      return;
    }
    case TypeKind::Struct:
    case TypeKind::Class: {
      json.SetJsonType(JsonType::Object);
      // For a class, slot is the object itself, as SaveInstance has already followed the
      // reference, so In can find the fields in it. The metadata lock is free again by the time
      // the children ask for the metadata of their own types.
      for (const auto& [name, property] : AddObjectMetadata(type).Properties) {
        Ref<JsonData> child;
        SaveChild(property.Info->In(slot), *property.Type, child, childDepth);
        json.Add2(JsonKey(name), std::move(child));
      }
      return;
    }
    default:
      return;  // a kind with no content of its own
  }
}

// A name that is unknown, is no class or lies outside the declared class's descendants is ignored
// without an error, and the declared type is used.
const TypeInfo& ConcreteType(const TypeInfo& declared, const JsonData& json) {
  const std::string name = json.StringField("__class__", "");
  if (name.empty()) return declared;
  // Only a registered subtype of the declared class: a file must not choose what gets made.
  const TypeInfo* named = TypeRegistry::Find(name);
  return named != nullptr && named->IsClass() && named->DerivesFrom(declared) ? *named : declared;
}

void LoadNewInstance(const TypeInfo& type, const JsonData& json, void* value) {
  if (type.kind != TypeKind::Class) {
    // LoadObjectByRef keeps what the JSON does not name and throws on a key already present, so
    // the old content must go first: a map still holding "a" would reject a JSON object with "a".
    ResetValue(type, value);
    LoadObjectByRef(value, type, json);
    return;
  }
  const TypeInfo& concrete = ConcreteType(type, json);
  if (concrete.create == nullptr) {
    throw InvalidOperationError("No parameterless constructor defined for type " + concrete.fullName);
  }
  // The slot gets the new object after it has been filled, so a throw while loading leaves the old
  // reference in place.
  Ref<Object> instance = concrete.create();
  LoadObjectByRef(static_cast<void*>(instance.Get()), concrete, json);
  type.storeRef(value, instance);
}

// Numbers are not compared with the declared values, and WriteInteger keeps the low bits: 300 for
// an enum stored as UInt8 becomes 44. Booleans, doubles and containers give 0.
void LoadEnum(const TypeInfo& type, const JsonData& json, void* value) {
  switch (json.GetJsonType()) {
    case JsonType::Int:
      WriteInteger(value, type.underlying, json.GetInt());
      return;
    case JsonType::Long:
      WriteInteger(value, type.underlying, json.GetLong());
      return;
    case JsonType::String: {
      const std::string_view name = json.GetString();
      const std::optional<int64_t> number = type.EnumValueOf(name);
      if (!number) throw ArgumentError("Requested value '" + std::string(name) + "' was not found.");
      WriteInteger(value, type.underlying, *number);
      return;
    }
    default:
      ResetValue(type, value);
      return;
  }
}

void LoadVariant(const JsonData& json, Variant& value) {
  switch (json.GetJsonType()) {
    case JsonType::Boolean:
      value = json.GetBoolean();
      return;
    case JsonType::Int:
      value = json.GetInt();
      return;
    case JsonType::Long:
      value = json.GetLong();
      return;
    case JsonType::Double:
      value = json.GetDouble();
      return;
    case JsonType::String:
      value = json.GetString();
      return;
    default:
      // The variant shares this node with the tree it came from, so a change made through one
      // shows in the other.
      value = Variant(RefTo(const_cast<JsonData*>(&json)));  // a container stays the JSON value
      return;
  }
}

// The caller has checked that the JSON is an array, which GetInnerArray relies on here. A target
// that is neither array nor list, such as a map or an Int32, ends up empty or zero.
void LoadArray(const TypeInfo& type, const JsonData& json, void* value) {
  const ObjectMetadata& metadata = AddObjectMetadata(type);
  if (!metadata.IsArray && !metadata.IsList) {
    engine::Debug::LogWarning("Type " + type.fullName + " can't act as an array");
    ResetValue(type, value);
    return;
  }
  const auto& items = json.GetInnerArray()->items;
  type.resize(value, 0);  // a new list, not the old one refilled
  // Growing to the full size before any element address is taken keeps the slots from moving while
  // they are filled.
  type.resize(value, items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    LoadObjectWithType(*metadata.ElementType, items[i].Get(), type.at(value, i));
  }
}

// Runs with the metadata lock held, so it must not call AddObjectMetadata, which would lock the
// same mutex again. It stores just pointers to the element, key and field types, so a type that
// contains itself can be described without recursion.
std::unique_ptr<ObjectMetadata> BuildMetadata(const TypeInfo& type) {
  auto metadata = std::make_unique<ObjectMetadata>();
  metadata->IsArray = type.kind == TypeKind::Array;
  metadata->IsList = type.kind == TypeKind::List;
  metadata->IsDictionary = type.kind == TypeKind::Map;
  if (type.element) metadata->ElementType = &type.element();
  if (type.key) metadata->KeyType = &type.key();
  for (const FieldInfo* field : type.AllFields()) {
    // NonSerialized outweighs the other two flags. A hidden field does not claim its name, so a
    // visible base field of the same name can still be mapped.
    const bool hidden =
        HasFlag(field->flags, FieldFlags::NonSerialized) ||
        !(HasFlag(field->flags, FieldFlags::Public) || HasFlag(field->flags, FieldFlags::SerializeField));
    // A derived field hides a base field of the same name, as the nearer one is listed first.
    if (!hidden) metadata->Properties.try_emplace(field->name, PropertyMetadata{field, true, &field->Type()});
  }
  return metadata;
}

}  // namespace

const ObjectMetadata& AddObjectMetadata(const TypeInfo& type) {
  Metadata& metadata = TheMetadata();
  std::lock_guard lock(metadata.lock);
  std::unique_ptr<ObjectMetadata>& record = metadata.byType[&type];
  if (!record) record = BuildMetadata(type);
  return *record;
}

Ref<JsonData> SaveObject(const void* value, const TypeInfo& type) {
  auto json = MakeRef<JsonData>();
  SaveObject(value, type, *json, 0);
  return json;
}

// The converter lookup comes after nullables are unwrapped and so sees the inner type; for classes
// it is left to SaveInstance. A converter goes before SaveComposite, so one registered for an enum
// or list type replaces the default form.
void SaveObject(const void* value, const TypeInfo& type, JsonData& json, int32_t depth) {
  switch (type.kind) {
    case TypeKind::Class:
      SaveInstance(type.loadRef(value), json, depth);
      return;
    case TypeKind::Variant:
      SaveVariant(*static_cast<const Variant*>(value), json, depth);
      return;
    case TypeKind::Nullable:
      if (type.count(value) == 0) {
        json.SetJsonType(JsonType::None);
      } else {
        SaveObject(type.at(const_cast<void*>(value), 0), type.element(), json, depth);
      }
      return;
    default:
      break;
  }
  if (const ImporterFunc* importer = FindImporter(type)) {
    (*importer)(value, json);
    return;
  }
  SaveComposite(value, type, json, depth);
}

void LoadObject(Object& instance, const JsonData& json) {
  LoadObjectByRef(static_cast<void*>(&instance), instance.GetType(), json);
}

// For a class, value is the address of the object and not of the Ref that holds it.
void LoadObjectByRef(void* value, const TypeInfo& type, const JsonData& json) {
  if (!json.IsObject()) return;
  const ObjectMetadata& metadata = AddObjectMetadata(type);
  for (const JsonField& field : *json.GetInnerDict()) {
    if (metadata.IsDictionary) {
      KeySlot key(field.key, *metadata.KeyType);
      const size_t before = type.count(value);
      void* slot = type.insert(value, key.Pointer());
      // An unchanged count shows that the key was already there. Different JSON numbers can meet
      // this way: 16777216.0 and 16777217.0 round to the same float key.
      if (type.count(value) == before) {
        throw ArgumentError("An item with the same key has already been added. Key: " + field.key.ToString());
      }
      LoadObjectWithType(*metadata.ElementType, field.value.Get(), slot);
      continue;
    }
    if (!field.key.IsString()) continue;
    const auto property = metadata.Properties.find(*field.key.AsString());
    if (property == metadata.Properties.end()) continue;  // "__class__" among them
    LoadObjectWithType(*property->second.Type, field.value.Get(), property->second.Info->In(value));
  }
}

// The order of the checks matters. Null is settled first, so converters and the loaders below need
// not handle it. Variants, enums and nullables come before the container test, which would
// otherwise send their arrays and objects to LoadArray and LoadNewInstance.
void LoadObjectWithType(const TypeInfo& type, const JsonData* json, void* value) {
  if (json == nullptr || json->IsNull()) {
    if (IsValueType(type)) WarnNull(type);
    ResetValue(type, value);
    return;
  }
  // The slot shares this node instead of copying it. Further down, a JSON object would be read as
  // the fields of a new JsonData.
  if (&type == &JsonData::StaticType()) {
    type.storeRef(value, RefTo(const_cast<JsonData*>(json)));
    return;
  }
  if (const ExporterFunc* exporter = FindExporter(type, json->GetJsonType())) {
    (*exporter)(*json, value);
    return;
  }
  if (type.kind == TypeKind::Variant) {
    LoadVariant(*json, *static_cast<Variant*>(value));
    return;
  }
  if (type.kind == TypeKind::Enum) {
    LoadEnum(type, *json, value);
    return;
  }
  if (type.kind == TypeKind::Nullable) {
    // LoadEnum would turn such JSON into 0; a nullable enum becomes empty instead.
    const bool enumOfNoNumber =
        type.element().kind == TypeKind::Enum && !json->IsInt() && !json->IsLong() && !json->IsString();
    if (enumOfNoNumber) {
      ResetValue(type, value);
    } else {
      LoadObjectWithType(type.element(), json, type.insert(value, nullptr));
    }
    return;
  }
  if (json->IsArray()) {
    LoadArray(type, *json, value);
  } else if (json->IsObject()) {
    LoadNewInstance(type, *json, value);
  } else {
    // A scalar without a matching converter lands here: with the default converters, the string
    // "12" leaves 0 in an Int32 slot.
    ResetValue(type, value);
  }
}

}  // namespace quillon::JsonMapperExt
