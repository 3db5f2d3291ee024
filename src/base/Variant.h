#pragma once
/// An any-value: what by-name calls take and return, and what a script value is in host form.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Ref.h"

namespace quillon {

/// Null, a boolean, a 64-bit integer, a double, a string or a counted object.
class Variant {
 public:
  enum class Kind : uint8_t { Null, Bool, Integer, Number, String, Object };

  Variant() noexcept = default;
  Variant(std::nullptr_t) noexcept {}
  Variant(bool value) : value_(value) {}
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
  Variant(I value) : value_(static_cast<int64_t>(value)) {}
  Variant(double value) : value_(value) {}
  Variant(float value) : value_(static_cast<double>(value)) {}
  Variant(std::string value) : value_(std::move(value)) {}
  Variant(std::string_view value) : value_(std::string(value)) {}
  Variant(const char* value) : value_(std::string(value)) {}
  template <class T>
  Variant(const Ref<T>& object) : value_(Ref<Object>(object)) {}

  Kind GetKind() const noexcept { return static_cast<Kind>(value_.index()); }
  bool IsNull() const noexcept { return GetKind() == Kind::Null; }

  bool AsBool() const { return Expect<bool>("a boolean"); }
  /// The integer, or a number truncated by the one saturating conversion.
  int64_t AsInteger() const;
  double AsNumber() const;
  const std::string& AsString() const { return Expect<std::string>("a string"); }
  /// The object, or null for a null value.
  Ref<Object> AsObject() const;

  bool operator==(const Variant& other) const = default;

 private:
  template <class T>
  const T& Expect(const char* what) const {
    if (auto* value = std::get_if<T>(&value_)) return *value;
    throw InvalidCastError(std::string("the value is not ") + what);
  }

  std::variant<std::monostate, bool, int64_t, double, std::string, Ref<Object>> value_;
};

/// Converts a variant to a parameter type of a by-name call.
template <class T>
T FromVariant(const Variant& value) {
  using Plain = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<Plain, Variant>) {
    return value;
  } else if constexpr (std::is_same_v<Plain, bool>) {
    return value.AsBool();
  } else if constexpr (std::is_enum_v<Plain>) {
    return static_cast<Plain>(SaturatingCast<std::underlying_type_t<Plain>>(value.AsNumber()));
  } else if constexpr (std::is_integral_v<Plain>) {
    return value.GetKind() == Variant::Kind::Integer ? static_cast<Plain>(value.AsInteger())
                                                     : SaturatingCast<Plain>(value.AsNumber());
  } else if constexpr (std::is_same_v<Plain, float>) {
    return static_cast<float>(value.AsNumber());
  } else if constexpr (std::is_floating_point_v<Plain>) {
    return value.AsNumber();
  } else if constexpr (std::is_same_v<Plain, std::string> || std::is_same_v<Plain, std::string_view>) {
    return value.AsString();
  } else {
    return value.AsObject().template Cast<typename Plain::element_type>();
  }
}

/// Converts a by-name call's result to a variant.
template <class T>
Variant ToVariant(T&& value) {
  using Plain = std::remove_cvref_t<T>;
  if constexpr (std::is_enum_v<Plain>) {
    return Variant(static_cast<int64_t>(value));
  } else {
    return Variant(std::forward<T>(value));
  }
}

}  // namespace quillon
