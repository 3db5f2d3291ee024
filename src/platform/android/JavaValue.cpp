/*
 * Names the bridge types and handles the cases where a value is absent or of another type than
 * asked for. Both typed getters end in ThrowMismatch, which picks the Java exception from the
 * stored type.
 */
#include "platform/android/JavaValue.h"

#include "platform/android/JavaError.h"

namespace quillon::android {

std::string_view JavaTypeName(JavaType type) {
  switch (type) {
    case JavaType::Void:
      return "void";
    case JavaType::Boolean:
      return "boolean";
    case JavaType::Int:
      return "int";
    case JavaType::Long:
      return "long";
    case JavaType::Float:
      return "float";
    case JavaType::Double:
      return "double";
    case JavaType::String:
      return "String";
    case JavaType::ByteArray:
      return "byte[]";
    case JavaType::IntArray:
      return "int[]";
    case JavaType::Object:
      return "Object";
  }
  return "?";
}

bool JavaValue::IsNull() const {
  // An empty variant is null only for a reference type: String without a value is null, Void
  // without one is a plain void result.
  if (std::holds_alternative<std::monostate>(value_)) return type_ != JavaType::Void;
  if (const auto* object = std::get_if<Ref<Object>>(&value_)) return !*object;
  return false;
}

Ref<Object> JavaValue::GetObject() const {
  if (type_ != JavaType::Object) ThrowMismatch(JavaType::Object);
  if (const auto* object = std::get_if<Ref<Object>>(&value_)) return *object;
  return nullptr;
}

void JavaValue::ThrowMismatch(JavaType wanted) const {
  // Equal types mean the getter found no value to return, so the cause is null and not a wrong
  // cast.
  if (type_ == wanted)
    throw JavaError("java.lang.NullPointerException", std::string(JavaTypeName(wanted)) + " is null");
  throw JavaError("java.lang.ClassCastException", std::string(JavaTypeName(type_)) + " cannot be taken as " +
                                                      std::string(JavaTypeName(wanted)));
}

}  // namespace quillon::android
