#pragma once
/// A value as it crosses the Java bridge, and the conversions between it and the C++ types calls use.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/Ref.h"

namespace quillon::android {

namespace detail {
template <class T>
struct JavaTraits;
}  // namespace detail

/// The Java types the bridge carries. The last four are references and may be null.
enum class JavaType : uint8_t {
  Void,
  Boolean,
  Int,
  Long,
  Float,
  Double,
  String,
  ByteArray,
  IntArray,
  Object
};

/// The Java spelling of a type, for signatures in error messages: "int", "byte[]", "String".
std::string_view JavaTypeName(JavaType type);

/// One argument or result: a type and a value of it. A reference type without a value is Java's null.
class JavaValue {
 public:
  using Bytes = std::vector<uint8_t>;
  using Ints = std::vector<int32_t>;

  JavaValue() noexcept = default;  ///< the result of a void method
  /// Null of a reference type.
  static JavaValue Null(JavaType type) { return JavaValue(type, std::monostate{}); }

  explicit JavaValue(bool value) : type_(JavaType::Boolean), value_(value) {}
  explicit JavaValue(int32_t value) : type_(JavaType::Int), value_(value) {}
  explicit JavaValue(int64_t value) : type_(JavaType::Long), value_(value) {}
  explicit JavaValue(float value) : type_(JavaType::Float), value_(value) {}
  explicit JavaValue(double value) : type_(JavaType::Double), value_(value) {}
  explicit JavaValue(std::string value) : type_(JavaType::String), value_(std::move(value)) {}
  explicit JavaValue(Bytes value) : type_(JavaType::ByteArray), value_(std::move(value)) {}
  explicit JavaValue(Ints value) : type_(JavaType::IntArray), value_(std::move(value)) {}
  explicit JavaValue(Ref<Object> javaObject) : type_(JavaType::Object), value_(std::move(javaObject)) {}

  JavaType Type() const noexcept { return type_; }
  /// True for Java's null: a reference type without a value, or a null or destroyed object.
  bool IsNull() const;

  /// The value as C++ type T (not an object); throws JavaError on another type, or on null.
  template <class T>
  const T& Get() const {
    if (const T* value = std::get_if<T>(&value_)) return *value;
    ThrowMismatch(detail::JavaTraits<T>::type);
  }
  /// The object of an Object value, or null; throws JavaError on another type.
  Ref<Object> GetObject() const;

 private:
  JavaValue(JavaType type, std::monostate) : type_(type) {}
  [[noreturn]] void ThrowMismatch(JavaType wanted) const;

  JavaType type_ = JavaType::Void;
  std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, Bytes, Ints, Ref<Object>>
      value_;
};

namespace detail {

/// The Java type and the conversions of one C++ type. Arguments and results of the bridge are bool,
/// int32_t, int64_t, float, double, text (std::string non-null, std::optional<std::string> nullable),
/// byte and int arrays (a vector, or an optional vector when null is a valid answer) and Ref<T> of a
/// Java object class.
template <class T>
struct JavaTraits;

template <class T, JavaType Kind>
struct PlainTraits {
  static constexpr JavaType type = Kind;
  static JavaValue ToJava(T value) { return JavaValue(std::move(value)); }
  static T FromJava(const JavaValue& value) { return value.Get<T>(); }
};

template <>
struct JavaTraits<bool> : PlainTraits<bool, JavaType::Boolean> {};
template <>
struct JavaTraits<int32_t> : PlainTraits<int32_t, JavaType::Int> {};
template <>
struct JavaTraits<int64_t> : PlainTraits<int64_t, JavaType::Long> {};
template <>
struct JavaTraits<float> : PlainTraits<float, JavaType::Float> {};
template <>
struct JavaTraits<double> : PlainTraits<double, JavaType::Double> {};
template <>
struct JavaTraits<std::string> : PlainTraits<std::string, JavaType::String> {};
template <>
struct JavaTraits<JavaValue::Bytes> : PlainTraits<JavaValue::Bytes, JavaType::ByteArray> {};
template <>
struct JavaTraits<JavaValue::Ints> : PlainTraits<JavaValue::Ints, JavaType::IntArray> {};

template <>
struct JavaTraits<std::string_view> {
  static constexpr JavaType type = JavaType::String;
  static JavaValue ToJava(std::string_view value) { return JavaValue(std::string(value)); }
};
template <>
struct JavaTraits<const char*> {
  static constexpr JavaType type = JavaType::String;
  static JavaValue ToJava(const char* value) {
    return value ? JavaValue(std::string(value)) : JavaValue::Null(JavaType::String);
  }
};

/// A reference type that may be null.
template <class T>
struct JavaTraits<std::optional<T>> {
  static constexpr JavaType type = JavaTraits<T>::type;
  static JavaValue ToJava(const std::optional<T>& value) {
    if (!value.has_value()) return JavaValue::Null(type);
    return JavaTraits<T>::ToJava(*value);
  }
  static std::optional<T> FromJava(const JavaValue& value) {
    if (value.IsNull() && value.Type() == type) return std::nullopt;
    return JavaTraits<T>::FromJava(value);
  }
};

template <class T>
struct JavaTraits<Ref<T>> {
  static constexpr JavaType type = JavaType::Object;
  static JavaValue ToJava(const Ref<T>& value) { return JavaValue(Ref<Object>(value)); }
  static Ref<T> FromJava(const JavaValue& value) { return value.GetObject().template Cast<T>(); }
};

/// The bridge form of a C++ parameter or result type.
template <class T>
using JavaPlain =
    std::conditional_t<std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>,
                       const char*, std::remove_cvref_t<T>>;

/// Integer literals and other integral arguments of 32 bits or less pass as Java's int.
template <class T>
using JavaArgument =
    std::conditional_t<std::is_integral_v<JavaPlain<T>> && !std::is_same_v<JavaPlain<T>, bool> &&
                           !std::is_same_v<JavaPlain<T>, int64_t> && sizeof(JavaPlain<T>) <= 4,
                       int32_t, JavaPlain<T>>;

}  // namespace detail

/// Turns a C++ argument into a bridge value.
template <class T>
JavaValue ToJava(T&& value) {
  using Argument = detail::JavaArgument<T>;
  return detail::JavaTraits<Argument>::ToJava(static_cast<Argument>(std::forward<T>(value)));
}

/// Turns a bridge value into a C++ result; void results are checked by the caller.
template <class T>
T FromJava(const JavaValue& value) {
  return detail::JavaTraits<T>::FromJava(value);
}

/// The Java type a C++ type stands for.
template <class T>
constexpr JavaType JavaTypeOf() {
  if constexpr (std::is_void_v<T>) {
    return JavaType::Void;
  } else {
    return detail::JavaTraits<detail::JavaArgument<T>>::type;
  }
}

}  // namespace quillon::android
