#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/OrderedMap.h"

namespace quillon::engine {

/// One value of an engine JSON document. Object keys keep the order they were read or added in, and
/// integers are kept exactly as 64-bit values: a number without fraction or exponent is an Integer (or an
/// Unsigned when it only fits unsigned), anything else a Number. Not thread-safe; any thread may own one.
class JsonValue {
 public:
  enum class Kind : uint8_t { Null, Bool, Integer, Unsigned, Number, String, Array, Object };
  using Array = std::vector<JsonValue>;
  using Object = OrderedMap<std::string, JsonValue>;

  JsonValue() noexcept = default;
  JsonValue(std::nullptr_t) noexcept {}
  JsonValue(bool value) : value_(value) {}
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
  JsonValue(I value) {
    if constexpr (std::is_unsigned_v<I>) {
      SetUnsigned(value);
    } else {
      value_ = static_cast<int64_t>(value);
    }
  }
  JsonValue(double value) : value_(value) {}
  JsonValue(std::string value) : value_(std::move(value)) {}
  JsonValue(std::string_view value) : value_(std::string(value)) {}
  JsonValue(const char* value) : value_(std::string(value)) {}
  JsonValue(Array value) : value_(std::move(value)) {}
  JsonValue(Object value) : value_(std::move(value)) {}

  Kind GetKind() const noexcept { return static_cast<Kind>(value_.index()); }
  bool IsNull() const noexcept { return GetKind() == Kind::Null; }
  bool IsBool() const noexcept { return GetKind() == Kind::Bool; }
  /// Integer or Unsigned: a number written without fraction or exponent.
  bool IsIntegral() const noexcept { return GetKind() == Kind::Integer || GetKind() == Kind::Unsigned; }
  /// Any of the three number kinds.
  bool IsNumber() const noexcept { return IsIntegral() || GetKind() == Kind::Number; }
  bool IsString() const noexcept { return GetKind() == Kind::String; }
  bool IsArray() const noexcept { return GetKind() == Kind::Array; }
  bool IsObject() const noexcept { return GetKind() == Kind::Object; }

  /// The value as the kind named; a value of another kind throws InvalidCastError.
  bool AsBool() const;
  /// An integral value that fits int64; throws otherwise.
  int64_t AsInt64() const;
  /// An integral value that fits uint64; throws otherwise.
  uint64_t AsUInt64() const;
  /// Any number, integers converted to the nearest double.
  double AsDouble() const;
  const std::string& AsString() const;
  const Array& AsArray() const;
  Array& AsArray();
  const Object& AsObject() const;
  Object& AsObject();

  /// The member of an object, or null when the key is absent or this is not an object.
  const JsonValue* Find(std::string_view key) const;
  /// The member of an object, added as null when absent; a null value becomes an empty object first.
  JsonValue& operator[](std::string_view key);
  /// Appends to an array; a null value becomes an empty array first.
  void Append(JsonValue value);
  /// Members of an object or elements of an array; 0 for other kinds.
  size_t Size() const noexcept;

  /// Same kind and same content; object members compare in order.
  bool operator==(const JsonValue& other) const;

  /// A short name of a kind, for messages: "a number", "an object".
  static std::string_view Describe(Kind kind);

 private:
  void SetUnsigned(uint64_t value);

  std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, Array, Object> value_;
};

}  // namespace quillon::engine
