#pragma once
/// The type registry: each class declares its name, base, fields and by-name methods once, and scenes,
/// templates, cloning, the JSON mapper, form binding and timed calls all read that description.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Ref.h"
#include "base/Variant.h"

namespace quillon {

/// What a described type is, and so which of TypeInfo's operations apply.
enum class TypeKind : uint8_t {
  Void,
  Bool,
  Int8,
  UInt8,
  Int16,
  UInt16,
  Int32,
  UInt32,
  Int64,
  UInt64,
  Float,
  Double,
  String,          ///< std::string
  NullableString,  ///< std::optional<std::string>: null and empty differ
  Variant,         ///< any value
  Enum,            ///< named integer values; undeclared numbers allowed
  Struct,          ///< a value record with fields, copied by value
  Class,           ///< a counted class, held in Ref slots
  Array,           ///< a fixed-length sequence
  List,            ///< std::vector
  Map,             ///< an insertion-ordered dictionary
  Nullable,        ///< std::optional of a value type
};

/// How a field may be read and written by the mapper and the serialisers.
enum class FieldFlags : uint32_t {
  None = 0,
  Public = 1,          ///< visible to the mapper without further marking
  SerializeField = 2,  ///< private but saved in scenes and templates
  NonSerialized = 4,   ///< never saved
  ReadOnly = 8,        ///< written only by the owner
};
constexpr FieldFlags operator|(FieldFlags a, FieldFlags b) {
  return static_cast<FieldFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(FieldFlags set, FieldFlags flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

class TypeInfo;
using TypeGetter = const TypeInfo& (*)();

/// One field of a class or struct. Types resolve when first asked, so a class may hold its own kind.
struct FieldInfo {
  std::string name;
  TypeGetter type;
  FieldFlags flags = FieldFlags::Public;
  /// The field's storage inside an owner: for classes the owner is the Object*, for structs the struct.
  std::function<void*(void* owner)> address;

  const TypeInfo& Type() const { return type(); }
  void* In(void* owner) const { return address(owner); }
  void* In(Object& owner) const { return address(static_cast<void*>(&owner)); }
};

/// A method that timed calls, messages and tools reach by name.
struct MethodInfo {
  std::string name;
  int arity = 0;
  std::function<Variant(Object& self, std::span<const Variant> arguments)> invoke;
};

/// One declared value of an enum.
struct EnumValue {
  std::string name;
  int64_t value;
};

/// The description of one type. Made once per type and never freed.
class TypeInfo {
 public:
  TypeKind kind = TypeKind::Void;
  std::string fullName;  ///< namespaces joined by dots, as scripts and files name it: "Quillon.GameLoop"
  std::string name;      ///< the last part of the full name
  size_t size = 0;       ///< bytes of one value in a slot

  // Classes and structs.
  TypeGetter base = nullptr;
  std::vector<FieldInfo> fields;  ///< own fields in declaration order, base's not included
  std::vector<MethodInfo> methods;
  /// A new instance of a class that has a parameterless constructor, else null.
  Ref<Object> (*create)() = nullptr;
  /// Reads and writes a Ref slot of this class; a store of an object of another type throws.
  Ref<Object> (*loadRef)(const void* slot) = nullptr;
  void (*storeRef)(void* slot, const Ref<Object>& value) = nullptr;
  bool isAbstract = false;

  // Enums: values in declaration order, read and written through the underlying integer.
  std::vector<EnumValue> values;
  TypeKind underlying = TypeKind::Int32;
  /// Files may give only the declared values (an enum that sizes something); others take any number.
  bool onlyDeclaredValues = false;

  // Lists, arrays, maps and nullables.
  TypeGetter element = nullptr;  ///< element, value of a map, or the wrapped type of a nullable
  TypeGetter key = nullptr;      ///< maps only
  size_t (*count)(const void* container) = nullptr;
  void (*resize)(void* container, size_t count) = nullptr;  ///< lists; maps and nullables: clear
  void* (*at)(void* container, size_t index) = nullptr;     ///< element slot; map: value slot
  const void* (*keyAt)(const void* container, size_t index) = nullptr;
  void* (*insert)(void* container,
                  const void* key) = nullptr;  ///< map: value slot for key; nullable: emplace

  const TypeInfo* Base() const { return base ? &base() : nullptr; }
  bool IsClass() const { return kind == TypeKind::Class; }
  /// Whether this type is `other` or derives from it.
  bool DerivesFrom(const TypeInfo& other) const;
  /// Own fields, then the base's, then its base's: the order the mapper lists them in.
  std::vector<const FieldInfo*> AllFields() const;
  /// A field of this type or a base, nearest first; null when none has it.
  const FieldInfo* FindField(std::string_view fieldName) const;
  /// A by-name method of this type or a base, nearest first, with the given arity (-1: any).
  const MethodInfo* FindMethod(std::string_view methodName, int arity = -1) const;
  /// An enum value's name, or null for an undeclared number.
  const std::string* EnumName(int64_t value) const;
  std::optional<int64_t> EnumValueOf(std::string_view valueName) const;
};

/// The process-wide index of described types by full name, in the order they were added.
namespace TypeRegistry {
/// Adds a type; a second type of the same full name is refused with an error.
void Add(const TypeInfo& type);
/// Adds the classes given, in order.
template <class... T>
void Register() {
  (Add(T::StaticType()), ...);
}
const TypeInfo* Find(std::string_view fullName);
/// Every added type whose short name is `name`, in the order added.
std::vector<const TypeInfo*> FindByName(std::string_view name);
std::span<const TypeInfo* const> All();
}  // namespace TypeRegistry

/// Tag that finds a value type's description by argument-dependent lookup: a struct or enum S declares
/// `const TypeInfo& DescribeType(TypeTag<S>)` in its own namespace.
template <class T>
struct TypeTag {};

template <class T>
const TypeInfo& TypeOf();

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

const TypeInfo& PrimitiveType(TypeKind kind);

template <class T>
const TypeInfo& ListTypeOf() {
  using Element = typename T::value_type;
  static const TypeInfo type = [] {
    TypeInfo info;
    info.kind = TypeKind::List;
    info.fullName = "List<" + TypeOf<Element>().fullName + ">";
    info.name = info.fullName;
    info.size = sizeof(T);
    info.element = &TypeOf<Element>;
    info.count = [](const void* list) { return static_cast<const T*>(list)->size(); };
    info.resize = [](void* list, size_t n) { static_cast<T*>(list)->resize(n); };
    info.at = [](void* list, size_t i) -> void* { return &static_cast<T*>(list)->at(i); };
    return info;
  }();
  return type;
}

template <class T>
const TypeInfo& NullableTypeOf() {
  using Element = typename T::value_type;
  static const TypeInfo type = [] {
    TypeInfo info;
    info.kind = TypeKind::Nullable;
    info.fullName = "Nullable<" + TypeOf<Element>().fullName + ">";
    info.name = info.fullName;
    info.size = sizeof(T);
    info.element = &TypeOf<Element>;
    info.count = [](const void* value) -> size_t {
      return static_cast<const T*>(value)->has_value() ? 1 : 0;
    };
    info.resize = [](void* value, size_t) { static_cast<T*>(value)->reset(); };
    info.at = [](void* value, size_t) -> void* { return &static_cast<T*>(value)->value(); };
    info.insert = [](void* value, const void*) -> void* { return &static_cast<T*>(value)->emplace(); };
    return info;
  }();
  return type;
}
}  // namespace detail

template <class T>
const TypeInfo& TypeOf() {
  using namespace detail;
  if constexpr (std::is_same_v<T, void>)
    return PrimitiveType(TypeKind::Void);
  else if constexpr (std::is_same_v<T, bool>)
    return PrimitiveType(TypeKind::Bool);
  else if constexpr (std::is_same_v<T, int8_t>)
    return PrimitiveType(TypeKind::Int8);
  else if constexpr (std::is_same_v<T, uint8_t>)
    return PrimitiveType(TypeKind::UInt8);
  else if constexpr (std::is_same_v<T, int16_t>)
    return PrimitiveType(TypeKind::Int16);
  else if constexpr (std::is_same_v<T, uint16_t>)
    return PrimitiveType(TypeKind::UInt16);
  else if constexpr (std::is_same_v<T, int32_t>)
    return PrimitiveType(TypeKind::Int32);
  else if constexpr (std::is_same_v<T, uint32_t>)
    return PrimitiveType(TypeKind::UInt32);
  else if constexpr (std::is_same_v<T, int64_t>)
    return PrimitiveType(TypeKind::Int64);
  else if constexpr (std::is_same_v<T, uint64_t>)
    return PrimitiveType(TypeKind::UInt64);
  else if constexpr (std::is_same_v<T, float>)
    return PrimitiveType(TypeKind::Float);
  else if constexpr (std::is_same_v<T, double>)
    return PrimitiveType(TypeKind::Double);
  else if constexpr (std::is_same_v<T, std::string>)
    return PrimitiveType(TypeKind::String);
  else if constexpr (std::is_same_v<T, std::optional<std::string>>)
    return PrimitiveType(TypeKind::NullableString);
  else if constexpr (std::is_same_v<T, Variant>)
    return PrimitiveType(TypeKind::Variant);
  else if constexpr (IsRef<T>::value)
    return T::element_type::StaticType();
  else if constexpr (std::is_base_of_v<Object, T>)
    return T::StaticType();
  else if constexpr (IsVector<T>::value)
    return ListTypeOf<T>();
  else if constexpr (IsOptional<T>::value)
    return NullableTypeOf<T>();
  else
    return DescribeType(TypeTag<T>{});
}

/// Builds the description of a counted class T deriving from Base (Object for roots).
template <class T, class Base>
class ClassBuilder {
 public:
  explicit ClassBuilder(std::string_view fullName) {
    info_.kind = TypeKind::Class;
    info_.fullName = std::string(fullName);
    info_.name = info_.fullName.substr(info_.fullName.rfind('.') + 1);
    info_.size = sizeof(Ref<T>);
    if constexpr (!std::is_same_v<T, Base>) info_.base = &Base::StaticType;
    info_.isAbstract = std::is_abstract_v<T>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info_.create = [] { return Ref<Object>(MakeRef<T>()); };
    }
    info_.loadRef = [](const void* slot) { return Ref<Object>(*static_cast<const Ref<T>*>(slot)); };
    info_.storeRef = [](void* slot, const Ref<Object>& value) {
      *static_cast<Ref<T>*>(slot) = value.template Cast<T>();
    };
  }

  /// A field, by member pointer; its type is deduced.
  template <class F>
  ClassBuilder& Field(std::string_view fieldName, F T::*member, FieldFlags flags = FieldFlags::Public) {
    info_.fields.push_back(FieldInfo{
        std::string(fieldName), &TypeOf<F>, flags,
        [member](void* owner) -> void* { return &(static_cast<T&>(*static_cast<Object*>(owner)).*member); }});
    return *this;
  }

  /// A method that may be called by name, with arguments converted from variants.
  template <class R, class C, class... Args>
  ClassBuilder& Method(std::string_view methodName, R (C::*method)(Args...)) {
    info_.methods.push_back(MethodInfo{std::string(methodName), static_cast<int>(sizeof...(Args)),
                                       [method](Object& self, std::span<const Variant> arguments) {
                                         return CallByName(static_cast<T&>(self), method, arguments,
                                                           std::index_sequence_for<Args...>{});
                                       }});
    return *this;
  }

  TypeInfo Build() { return std::move(info_); }

 private:
  template <class R, class C, class... Args, size_t... I>
  static Variant CallByName(T& self, R (C::*method)(Args...), std::span<const Variant> arguments,
                            std::index_sequence<I...>) {
    if (arguments.size() != sizeof...(Args)) throw ArgumentError("wrong number of arguments");
    if constexpr (std::is_void_v<R>) {
      (self.*method)(FromVariant<Args>(arguments[I])...);
      return Variant();
    } else {
      return ToVariant((self.*method)(FromVariant<Args>(arguments[I])...));
    }
  }

  TypeInfo info_;
};

/// Builds the description of a value record S; S declares `DescribeType(TypeTag<S>)` returning it.
template <class S>
class StructBuilder {
 public:
  explicit StructBuilder(std::string_view fullName) {
    info_.kind = TypeKind::Struct;
    info_.fullName = std::string(fullName);
    info_.name = info_.fullName.substr(info_.fullName.rfind('.') + 1);
    info_.size = sizeof(S);
  }
  template <class F>
  StructBuilder& Field(std::string_view fieldName, F S::*member, FieldFlags flags = FieldFlags::Public) {
    info_.fields.push_back(
        FieldInfo{std::string(fieldName), &TypeOf<F>, flags,
                  [member](void* owner) -> void* { return &(static_cast<S*>(owner)->*member); }});
    return *this;
  }
  TypeInfo Build() { return std::move(info_); }

 private:
  TypeInfo info_;
};

/// Builds the description of an enum E with a fixed underlying type.
template <class E>
class EnumBuilder {
 public:
  explicit EnumBuilder(std::string_view fullName) {
    info_.kind = TypeKind::Enum;
    info_.fullName = std::string(fullName);
    info_.name = info_.fullName.substr(info_.fullName.rfind('.') + 1);
    info_.size = sizeof(E);
    info_.underlying = TypeOf<std::underlying_type_t<E>>().kind;
  }
  EnumBuilder& Value(std::string_view valueName, E value) {
    info_.values.push_back(EnumValue{std::string(valueName), static_cast<int64_t>(value)});
    return *this;
  }
  /// Files that give another number than a declared value are refused.
  EnumBuilder& OnlyDeclared() {
    info_.onlyDeclaredValues = true;
    return *this;
  }
  TypeInfo Build() { return std::move(info_); }

 private:
  TypeInfo info_;
};

/// Gives class Self the registry's GetType through its own StaticType(); derive as Extends<Self, Base>.
template <class Self, class Base>
class Extends : public Base {
 public:
  using Base::Base;
  const TypeInfo& GetType() const override { return Self::StaticType(); }
};

}  // namespace quillon
