#include "platform/engine/json/JsonUtility.h"

#include "base/Error.h"
#include "platform/engine/json/JsonFields.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon::engine::JsonUtility {
namespace {

/// Components keep the state of the engine's own bases (enabled flag, owner) out of JSON: writing it
/// directly would bypass the hooks that changing it runs.
const TypeInfo* EngineBaseOf(const TypeInfo& type) {
  if (type.DerivesFrom(Behaviour::StaticType())) return &Behaviour::StaticType();
  if (type.DerivesFrom(Component::StaticType())) return &Component::StaticType();
  return nullptr;
}

}  // namespace

std::string ToJson(const Object& object, bool pretty) {
  return detail::ToJson(static_cast<const void*>(&object), object.GetType(), pretty);
}

Ref<Object> FromJson(std::string_view text, const TypeInfo& type) {
  if (type.kind != TypeKind::Class || type.create == nullptr) {
    throw ArgumentError("JSON cannot create an object of type " + type.fullName);
  }
  // Parse first, so that bad text creates nothing.
  const JsonValue document = ParseJson(text);
  Ref<Object> object = type.create();
  ReadJsonFields(document, object->GetType(), FieldOwner(*object),
                 JsonFieldContext{{}, nullptr, EngineBaseOf(type)});
  return object;
}

void FromJsonOverwrite(std::string_view text, Object& object) {
  detail::FromJsonOverwrite(text, FieldOwner(object), object.GetType());
}

namespace detail {

std::string ToJson(const void* value, const TypeInfo& type, bool pretty) {
  JsonWriter writer(pretty);
  WriteJsonFields(writer, type, value, EngineBaseOf(type));
  return writer.Text();
}

void FromJsonOverwrite(std::string_view text, void* value, const TypeInfo& type) {
  ReadJsonFields(ParseJson(text), type, value, JsonFieldContext{{}, nullptr, EngineBaseOf(type)});
}

}  // namespace detail

}  // namespace quillon::engine::JsonUtility
