#pragma once

#include <string>
#include <string_view>

#include "base/Ref.h"
#include "base/TypeInfo.h"

// Objects and structs to and from JSON text by their registered fields, under the rules of JsonFields.h:
// absent keys keep their value, unknown keys are ignored, Ref fields are neither written nor read. Bad
// text, or a value that does not fit its field, throws JsonError with the position or the field's path.
// Main thread for engine objects; any thread for plain values.

namespace quillon::engine::JsonUtility {

/// The object's serialized fields as one JSON object, compact or indented.
std::string ToJson(const Object& object, bool pretty = false);

/// A struct's fields as one JSON object.
template <class S>
std::string ToJson(const S& value, bool pretty = false) requires(!std::is_base_of_v<Object, S>);

/// A new object of class `type` (it needs a parameterless constructor) with fields from `text`.
Ref<Object> FromJson(std::string_view text, const TypeInfo& type);

/// A new T with fields from `text`: a Ref for classes, a value for structs.
template <class T>
auto FromJson(std::string_view text);

/// Overwrites the fields of an existing object from `text`.
void FromJsonOverwrite(std::string_view text, Object& object);

/// Overwrites the fields of a struct from `text`.
template <class S>
void FromJsonOverwrite(std::string_view text, S& value) requires(!std::is_base_of_v<Object, S>);

namespace detail {
std::string ToJson(const void* value, const TypeInfo& type, bool pretty);
void FromJsonOverwrite(std::string_view text, void* value, const TypeInfo& type);
}  // namespace detail

template <class S>
std::string ToJson(const S& value, bool pretty) requires(!std::is_base_of_v<Object, S>) {
  return detail::ToJson(&value, TypeOf<S>(), pretty);
}

template <class T>
auto FromJson(std::string_view text) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return FromJson(text, T::StaticType()).template Cast<T>();
  } else {
    T value{};
    detail::FromJsonOverwrite(text, &value, TypeOf<T>());
    return value;
  }
}

template <class S>
void FromJsonOverwrite(std::string_view text, S& value) requires(!std::is_base_of_v<Object, S>) {
  detail::FromJsonOverwrite(text, &value, TypeOf<S>());
}

}  // namespace quillon::engine::JsonUtility
