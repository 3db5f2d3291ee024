/*
 * Answers run-time questions about described types and keeps the process-wide index of them.
 * Lookups on a TypeInfo walk from the type itself along Base() until it returns null, while the
 * registry functions share one mutex-guarded Registry. Types are compared by address and handed
 * out as pointers or references, so a description must stay in place once it is in use.
 */
#include "base/TypeInfo.h"

#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace quillon {

namespace detail {

const TypeInfo& PrimitiveType(TypeKind kind) {
  struct Entry {
    TypeKind kind;
    const char* name;
    size_t size;
  };
  static const std::array<Entry, 16> entries{{
      {TypeKind::Void, "Void", 0},
      {TypeKind::Bool, "Boolean", sizeof(bool)},
      {TypeKind::Int8, "SByte", 1},
      {TypeKind::UInt8, "Byte", 1},
      {TypeKind::Int16, "Int16", 2},
      {TypeKind::UInt16, "UInt16", 2},
      {TypeKind::Int32, "Int32", 4},
      {TypeKind::UInt32, "UInt32", 4},
      {TypeKind::Int64, "Int64", 8},
      {TypeKind::UInt64, "UInt64", 8},
      {TypeKind::Float, "Single", 4},
      {TypeKind::Double, "Double", 8},
      {TypeKind::String, "String", sizeof(std::string)},
      {TypeKind::NullableString, "String", sizeof(std::optional<std::string>)},
      {TypeKind::Variant, "Object", sizeof(Variant)},
      {TypeKind::Void, "Void", 0},
  }};
  // Built once, on the first call, with the same indexes as `entries`, which the search below
  // relies on. Static storage gives a primitive kind the same address on every call.
  static const std::array<TypeInfo, 16> types = [] {
    std::array<TypeInfo, 16> all;
    for (size_t i = 0; i < entries.size(); ++i) {
      all[i].kind = entries[i].kind;
      all[i].fullName = std::string("System.") + entries[i].name;
      all[i].name = entries[i].name;
      all[i].size = entries[i].size;
    }
    return all;
  }();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].kind == kind) return types[i];
  }
  // Reached for kinds outside the table, such as Enum, List or Class, whose descriptions are built
  // elsewhere.
  throw ArgumentError("no primitive type of that kind");
}

}  // namespace detail

bool TypeInfo::DerivesFrom(const TypeInfo& other) const {
  for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
    if (type == &other) return true;
  }
  return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> all;
  for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
    // The pointers lead into the descriptions' own vectors. A field that shares its name with a
    // base's field is listed along with it, whereas FindField stops at the nearer one.
    for (const FieldInfo& field : type->fields) all.push_back(&field);
  }
  return all;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
    for (const FieldInfo& field : type->fields) {
      if (field.name == fieldName) return &field;
    }
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName, int arity) const {
  for (const TypeInfo* type = this; type != nullptr; type = type->Base()) {
    for (const MethodInfo& method : type->methods) {
      // A method with the right name but another arity does not end the search, so a base's
      // overload can still be found.
      if (method.name == methodName && (arity < 0 || method.arity == arity)) return &method;
    }
  }
  return nullptr;
}

const std::string* TypeInfo::EnumName(int64_t value) const {
  for (const EnumValue& entry : values) {
    // When two names share a value, the one declared first wins.
    if (entry.value == value) return &entry.name;
  }
  return nullptr;
}

std::optional<int64_t> TypeInfo::EnumValueOf(std::string_view valueName) const {
  for (const EnumValue& entry : values) {
    if (entry.name == valueName) return entry.value;
  }
  return std::nullopt;
}

namespace {

struct Registry {
  std::mutex mutex;
  std::vector<const TypeInfo*> order;
  // The keys are views of each type's own fullName, so an added TypeInfo must neither move nor
  // change its name.
  std::unordered_map<std::string_view, const TypeInfo*> byFullName;
};

// Being created on first use, the registry is ready even for types added during static
// initialisation.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void TypeRegistry::Add(const TypeInfo& type) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // emplace leaves an existing entry alone, so adding the same object twice does nothing, and a
  // clash of names throws with both containers unchanged.
  auto [it, added] = registry.byFullName.emplace(type.fullName, &type);
  if (added) {
    registry.order.push_back(&type);
  } else if (it->second != &type) {
    throw ArgumentError("two types are named " + type.fullName);
  }
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto it = registry.byFullName.find(fullName);
  return it == registry.byFullName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::FindByName(std::string_view name) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  std::vector<const TypeInfo*> found;
  for (const TypeInfo* type : registry.order) {
    if (type->name == name) found.push_back(type);
  }
  return found;
}

std::span<const TypeInfo* const> TypeRegistry::All() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  return registry.order;
}

const TypeInfo& Object::StaticType() {
  // Naming Object as its own base makes ClassBuilder leave `base` null, which is what ends the
  // walks up the chain.
  static const TypeInfo type = ClassBuilder<Object, Object>("System.Object").Build();
  return type;
}

const TypeInfo& Object::GetType() const { return StaticType(); }

// GetType is virtual, so the check starts from the object's run-time type when its class overrides
// it, as Extends does.
bool Object::IsA(const TypeInfo& type) const { return GetType().DerivesFrom(type); }

std::string Object::ToString() const { return GetType().fullName; }

}  // namespace quillon
