/*
 * Copies an object's fields by walking its type description. CopyFields goes through the fields of
 * a type and its bases, and CopyValue copies one value by its kind, calling itself for elements
 * and CopyFields for nested structs. The clone map is handed down unchanged, so a reference deep
 * inside a list or struct is remapped like one at the top.
 */
#include "platform/engine/scene/FieldCopy.h"

#include <cstring>
#include <optional>
#include <string>

#include "base/Variant.h"

namespace quillon::engine {
namespace {

void CopyValue(const TypeInfo& type, const void* from, void* to, const CloneMap& clones) {
  // The registry's container accessors take mutable slots; reading through them changes nothing.
  void* source = const_cast<void*>(from);
  switch (type.kind) {
    case TypeKind::Bool:
    case TypeKind::Int8:
    case TypeKind::UInt8:
    case TypeKind::Int16:
    case TypeKind::UInt16:
    case TypeKind::Int32:
    case TypeKind::UInt32:
    case TypeKind::Int64:
    case TypeKind::UInt64:
    case TypeKind::Float:
    case TypeKind::Double:
    case TypeKind::Enum:
      std::memcpy(to, from, type.size);
      return;
    case TypeKind::String:
      *static_cast<std::string*>(to) = *static_cast<const std::string*>(from);
      return;
    case TypeKind::NullableString:
      *static_cast<std::optional<std::string>*>(to) = *static_cast<const std::optional<std::string>*>(from);
      return;
    case TypeKind::Variant:
      *static_cast<Variant*>(to) = *static_cast<const Variant*>(from);
      return;
    case TypeKind::Struct:
      return CopyFields(type, from, to, clones);
    case TypeKind::Class: {
      Ref<Object> target = type.loadRef(from);
      // A reference whose target is not in the map is stored as it is, so original and clone then
      // share that object.
      if (const auto clone = clones.find(target.Get()); clone != clones.end()) target = clone->second;
      type.storeRef(to, target);
      return;
    }
    case TypeKind::List:
      type.resize(to, type.count(from));
      [[fallthrough]];
    case TypeKind::Array:
      // A list has just been given the source's length, while an array keeps its own; the smaller
      // count keeps both indexes in range.
      for (size_t i = 0, n = std::min(type.count(from), type.count(to)); i < n; ++i) {
        CopyValue(type.element(), type.at(source, i), type.at(to, i), clones);
      }
      return;
    case TypeKind::Nullable:
      // Emptied first, so a null source leaves the target null and not with its former value.
      type.resize(to, 0);
      if (type.count(from) > 0)
        CopyValue(type.element(), type.at(source, 0), type.insert(to, nullptr), clones);
      return;
    case TypeKind::Map:
      // Entries the target had before are dropped, so it ends up with the source's keys and no
      // others.
      type.resize(to, 0);
      for (size_t i = 0, n = type.count(from); i < n; ++i) {
        CopyValue(type.element(), type.at(source, i), type.insert(to, type.keyAt(from, i)), clones);
      }
      return;
    case TypeKind::Void:
      return;
  }
}

}  // namespace

void CopyFields(const TypeInfo& type, const void* from, void* to, const CloneMap& clones,
                const TypeInfo* stopAt) {
  void* source = const_cast<void*>(from);
  for (const TypeInfo* owner = &type; owner != nullptr && owner != stopAt; owner = owner->Base()) {
    for (const FieldInfo& field : owner->fields) {
      if (HasFlag(field.flags, FieldFlags::NonSerialized)) continue;
      CopyValue(field.Type(), field.In(source), field.In(to), clones);
    }
  }
}

}  // namespace quillon::engine
