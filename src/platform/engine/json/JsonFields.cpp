#include "platform/engine/json/JsonFields.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "base/Numbers.h"
#include "base/Text.h"
#include "platform/engine/json/JsonError.h"
#include "platform/engine/log/Debug.h"

namespace quillon::engine {
namespace {

bool HoldsReferences(const TypeInfo& type) {
  if (type.kind == TypeKind::Class) return true;
  if (type.kind == TypeKind::List || type.kind == TypeKind::Array || type.kind == TypeKind::Nullable) {
    return HoldsReferences(type.element());
  }
  return false;
}

/// Kinds this mapper has no JSON form for: any-values and dictionaries.
bool Unmapped(const TypeInfo& type) {
  if (type.kind == TypeKind::Variant || type.kind == TypeKind::Map || type.kind == TypeKind::Void)
    return true;
  if (type.kind == TypeKind::List || type.kind == TypeKind::Array || type.kind == TypeKind::Nullable) {
    return Unmapped(type.element());
  }
  return false;
}

bool Serialized(const FieldInfo& field) {
  if (HasFlag(field.flags, FieldFlags::NonSerialized)) return false;
  return HasFlag(field.flags, FieldFlags::Public) || HasFlag(field.flags, FieldFlags::SerializeField);
}

/// Fields in the order files list them: the root base's first, each class's in declaration order.
std::vector<const FieldInfo*> FieldsInFileOrder(const TypeInfo& type, const TypeInfo* stopAt = nullptr) {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = &type; t != nullptr && t != stopAt; t = t->Base()) chain.push_back(t);
  std::vector<const FieldInfo*> fields;
  for (auto t = chain.rbegin(); t != chain.rend(); ++t) {
    for (const FieldInfo& field : (*t)->fields) {
      if (Serialized(field) && !Unmapped(field.Type())) fields.push_back(&field);
    }
  }
  return fields;
}

std::string Child(const std::string& path, std::string_view name) {
  return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string Element(const std::string& path, size_t index) { return path + "[" + ToText(index) + "]"; }

template <class Int>
void StoreInteger(void* slot, int64_t value) {
  *static_cast<Int*>(slot) = static_cast<Int>(value);
}

struct IntegerRange {
  int64_t min;
  uint64_t max;
};

template <class Int>
constexpr IntegerRange RangeOf() {
  return {static_cast<int64_t>(std::numeric_limits<Int>::min()),
          static_cast<uint64_t>(std::numeric_limits<Int>::max())};
}

IntegerRange RangeOf(TypeKind kind) {
  switch (kind) {
    case TypeKind::Int8:
      return RangeOf<int8_t>();
    case TypeKind::UInt8:
      return RangeOf<uint8_t>();
    case TypeKind::Int16:
      return RangeOf<int16_t>();
    case TypeKind::UInt16:
      return RangeOf<uint16_t>();
    case TypeKind::Int32:
      return RangeOf<int32_t>();
    case TypeKind::UInt32:
      return RangeOf<uint32_t>();
    case TypeKind::Int64:
      return RangeOf<int64_t>();
    default:
      return RangeOf<uint64_t>();
  }
}

/// Reads into values of one type; a value that does not fit throws naming file and path.
class FieldReader {
 public:
  explicit FieldReader(const JsonFieldContext& context) : context_(context) {}

  void Fields(const JsonValue& object, const TypeInfo& type, void* owner, const std::string& path,
              const TypeInfo* stopAt = nullptr) {
    if (!object.IsObject()) Fail(path, "expected an object");
    for (const FieldInfo* field : FieldsInFileOrder(type, stopAt)) {
      if (HasFlag(field->flags, FieldFlags::ReadOnly)) continue;
      if (HoldsReferences(field->Type()) && context_.references == nullptr) continue;
      if (const JsonValue* member = object.Find(field->name)) {
        Value(*member, field->Type(), field->In(owner), Child(path, field->name));
      }
    }
    if (context_.warnUnknownFields) WarnUnknown(object, type, path);
  }

 private:
  [[noreturn]] void Fail(const std::string& path, std::string_view message) const {
    ThrowFieldError(context_.fileName, path, message);
  }

  void WarnUnknown(const JsonValue& object, const TypeInfo& type, const std::string& path) const {
    for (const auto& member : object.AsObject()) {
      if (type.FindField(member.first) != nullptr) continue;
      Debug::LogWarning(
          FieldMessage(context_.fileName, Child(path, member.first),
                       type.fullName + " has no field \"" + member.first + "\"; it is skipped"));
    }
  }

  void Value(const JsonValue& value, const TypeInfo& type, void* slot, const std::string& path) {
    switch (type.kind) {
      case TypeKind::Bool:
        if (!value.IsBool()) Fail(path, "expected true or false");
        *static_cast<bool*>(slot) = value.AsBool();
        return;
      case TypeKind::Int8:
      case TypeKind::UInt8:
      case TypeKind::Int16:
      case TypeKind::UInt16:
      case TypeKind::Int32:
      case TypeKind::UInt32:
      case TypeKind::Int64:
      case TypeKind::UInt64:
        return Integer(value, type.kind, slot, path);
      case TypeKind::Enum:
        if (type.onlyDeclaredValues) DeclaredValue(value, type, path);
        return Integer(value, type.underlying, slot, path);
      case TypeKind::Float:
        *static_cast<float*>(slot) = RoundToFloat(Number(value, path));
        return;
      case TypeKind::Double:
        *static_cast<double*>(slot) = Number(value, path);
        return;
      case TypeKind::String:
        // A null text reads as empty, the form the writer gives a missing text.
        *static_cast<std::string*>(slot) = value.IsNull() ? std::string() : Text(value, path);
        return;
      case TypeKind::NullableString:
        *static_cast<std::optional<std::string>*>(slot) =
            value.IsNull() ? std::nullopt : std::optional<std::string>(Text(value, path));
        return;
      case TypeKind::Struct:
        return Fields(value, type, slot, path);
      case TypeKind::Class:
        context_.references->ReadReference(value, type, slot, path);
        return;
      case TypeKind::List:
        return List(value, type, slot, path);
      case TypeKind::Array:
        return FixedArray(value, type, slot, path);
      case TypeKind::Nullable:
        if (value.IsNull()) {
          type.resize(slot, 0);
        } else {
          Value(value, type.element(), type.insert(slot, nullptr), path);
        }
        return;
      case TypeKind::Void:
      case TypeKind::Variant:
      case TypeKind::Map:
        return;
    }
  }

  void Integer(const JsonValue& value, TypeKind kind, void* slot, const std::string& path) {
    const IntegerRange range = RangeOf(kind);
    if (value.GetKind() == JsonValue::Kind::Unsigned) {
      if (value.AsUInt64() > range.max) Fail(path, "integer out of range");
      *static_cast<uint64_t*>(slot) = value.AsUInt64();  // only a 64-bit unsigned field holds it
      return;
    }
    int64_t integer;
    if (value.GetKind() == JsonValue::Kind::Integer) {
      integer = value.AsInt64();
    } else if (value.GetKind() == JsonValue::Kind::Number &&
               std::trunc(value.AsDouble()) == value.AsDouble() && std::abs(value.AsDouble()) < 0x1p63) {
      integer = static_cast<int64_t>(value.AsDouble());  // "3.0" and "1e3" name whole numbers too
    } else {
      Fail(path, "expected an integer");
    }
    if (integer < range.min || (integer > 0 && static_cast<uint64_t>(integer) > range.max)) {
      Fail(path, "integer out of range");
    }
    switch (kind) {
      case TypeKind::Int8:
        return StoreInteger<int8_t>(slot, integer);
      case TypeKind::UInt8:
        return StoreInteger<uint8_t>(slot, integer);
      case TypeKind::Int16:
        return StoreInteger<int16_t>(slot, integer);
      case TypeKind::UInt16:
        return StoreInteger<uint16_t>(slot, integer);
      case TypeKind::Int32:
        return StoreInteger<int32_t>(slot, integer);
      case TypeKind::UInt32:
        return StoreInteger<uint32_t>(slot, integer);
      case TypeKind::Int64:
        return StoreInteger<int64_t>(slot, integer);
      default:
        return StoreInteger<uint64_t>(slot, integer);
    }
  }

  void DeclaredValue(const JsonValue& value, const TypeInfo& type, const std::string& path) const {
    if (value.GetKind() == JsonValue::Kind::Integer && type.EnumName(value.AsInt64()) != nullptr) return;
    std::string names;
    for (const EnumValue& declared : type.values)
      names += (names.empty() ? "" : ", ") + ToText(declared.value);
    Fail(path, "expected one of " + names);
  }

  double Number(const JsonValue& value, const std::string& path) const {
    if (!value.IsNumber()) Fail(path, "expected a number");
    return value.AsDouble();
  }

  const std::string& Text(const JsonValue& value, const std::string& path) const {
    if (!value.IsString()) Fail(path, "expected a string");
    return value.AsString();
  }

  void List(const JsonValue& value, const TypeInfo& type, void* slot, const std::string& path) {
    if (value.IsNull()) return type.resize(slot, 0);
    if (!value.IsArray()) Fail(path, "expected an array");
    const JsonValue::Array& elements = value.AsArray();
    type.resize(slot, elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
      Value(elements[i], type.element(), type.at(slot, i), Element(path, i));
    }
  }

  void FixedArray(const JsonValue& value, const TypeInfo& type, void* slot, const std::string& path) {
    if (!value.IsArray()) Fail(path, "expected an array");
    const JsonValue::Array& elements = value.AsArray();
    if (elements.size() != type.count(slot)) Fail(path, "expected " + ToText(type.count(slot)) + " elements");
    for (size_t i = 0; i < elements.size(); ++i) {
      Value(elements[i], type.element(), type.at(slot, i), Element(path, i));
    }
  }

  const JsonFieldContext& context_;
};

template <class Int>
Int LoadAs(const void* slot) {
  return *static_cast<const Int*>(slot);
}

void WriteInteger(JsonWriter& writer, TypeKind kind, const void* slot) {
  switch (kind) {
    case TypeKind::Int8:
      return writer.Int(LoadAs<int8_t>(slot));
    case TypeKind::UInt8:
      return writer.Int(LoadAs<uint8_t>(slot));
    case TypeKind::Int16:
      return writer.Int(LoadAs<int16_t>(slot));
    case TypeKind::UInt16:
      return writer.Int(LoadAs<uint16_t>(slot));
    case TypeKind::Int32:
      return writer.Int(LoadAs<int32_t>(slot));
    case TypeKind::UInt32:
      return writer.Int(LoadAs<uint32_t>(slot));
    case TypeKind::Int64:
      return writer.Int(LoadAs<int64_t>(slot));
    default:
      return writer.UInt(LoadAs<uint64_t>(slot));
  }
}

void WriteValue(JsonWriter& writer, const TypeInfo& type, const void* slot) {
  // The registry's container accessors take mutable slots; writing never changes them.
  void* mutableSlot = const_cast<void*>(slot);
  switch (type.kind) {
    case TypeKind::Bool:
      return writer.Bool(LoadAs<bool>(slot));
    case TypeKind::Enum:
      return WriteInteger(writer, type.underlying, slot);
    case TypeKind::Float:
      return writer.Number(LoadAs<float>(slot));
    case TypeKind::Double:
      return writer.Number(LoadAs<double>(slot));
    case TypeKind::String:
      return writer.String(LoadAs<std::string>(slot));
    case TypeKind::NullableString: {
      // A missing text is written as "", as readers of this format expect.
      const auto& text = *static_cast<const std::optional<std::string>*>(slot);
      return writer.String(text ? *text : std::string_view());
    }
    case TypeKind::Struct:
      return WriteJsonFields(writer, type, slot);
    case TypeKind::List:
    case TypeKind::Array:
      writer.BeginArray();
      for (size_t i = 0, n = type.count(slot); i < n; ++i)
        WriteValue(writer, type.element(), type.at(mutableSlot, i));
      return writer.EndArray();
    case TypeKind::Nullable:
      if (type.count(slot) == 0) return writer.Null();
      return WriteValue(writer, type.element(), type.at(mutableSlot, 0));
    case TypeKind::Class:
    case TypeKind::Void:
    case TypeKind::Variant:
    case TypeKind::Map:
      return writer.Null();
    default:
      return WriteInteger(writer, type.kind, slot);
  }
}

}  // namespace

void ReadJsonFields(const JsonValue& object, const TypeInfo& type, void* owner,
                    const JsonFieldContext& context, const std::string& path) {
  FieldReader(context).Fields(object, type, owner, path, context.baseFieldsFrom);
}

void WriteJsonFields(JsonWriter& writer, const TypeInfo& type, const void* owner,
                     const TypeInfo* baseFieldsFrom) {
  void* mutableOwner = const_cast<void*>(owner);
  writer.BeginObject();
  for (const FieldInfo* field : FieldsInFileOrder(type, baseFieldsFrom)) {
    if (HoldsReferences(field->Type())) continue;
    writer.Key(field->name);
    WriteValue(writer, field->Type(), field->In(mutableOwner));
  }
  writer.EndObject();
}

std::string FieldMessage(std::string_view fileName, std::string_view path, std::string_view message) {
  std::string text;
  if (!fileName.empty()) text.append(fileName).append(": ");
  if (!path.empty()) text.append(path).append(": ");
  text.append(message);
  return text;
}

void ThrowFieldError(std::string_view fileName, std::string_view path, std::string_view message) {
  throw JsonError(FieldMessage(fileName, path, message));
}

}  // namespace quillon::engine
