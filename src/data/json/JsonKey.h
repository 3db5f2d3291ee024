#pragma once
/// The key of a JSON object field: a string, or a number or boolean of a fixed kind.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace quillon {

/// A field key. Kinds never meet: the string "1", the 32-bit 1 and the 64-bit 1 are three different keys.
/// The narrow and float kinds exist so that a mapped dictionary keeps its own key type; the writers refuse
/// them.
class JsonKey {
 public:
  /// The kind of a key, in the order the storage lists them.
  enum class Kind : uint8_t {
    String,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Boolean,
    Double,
    Float,
    Int16,
    UInt16,
    Int8,
    UInt8
  };
  using Storage = std::variant<std::string, int32_t, uint32_t, int64_t, uint64_t, bool, double, float,
                               int16_t, uint16_t, int8_t, uint8_t>;

  JsonKey() = default;
  JsonKey(std::string text) : value_(std::move(text)) {}
  JsonKey(std::string_view text) : value_(std::string(text)) {}
  JsonKey(const char* text) : value_(std::string(text)) {}
  template <class T, class = std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, char>>>
  JsonKey(T number) : value_(number) {}

  Kind GetKind() const noexcept { return static_cast<Kind>(value_.index()); }
  bool IsString() const noexcept { return GetKind() == Kind::String; }
  /// The string of a string key, else null.
  const std::string* AsString() const noexcept { return std::get_if<std::string>(&value_); }
  /// The number of a key of kind T, else null.
  template <class T>
  const T* As() const noexcept {
    return std::get_if<T>(&value_);
  }
  /// Whether the key is a number of any width; the value as a double then.
  bool IsNumber() const noexcept { return GetKind() != Kind::String && GetKind() != Kind::Boolean; }
  double NumberValue() const;

  const Storage& Value() const noexcept { return value_; }
  /// The key's plain text: the string itself, or the number or boolean in invariant form ("True", "1.5").
  std::string ToString() const;

  bool operator==(const JsonKey& other) const = default;

 private:
  Storage value_;
};

}  // namespace quillon

template <>
struct std::hash<quillon::JsonKey> {
  size_t operator()(const quillon::JsonKey& key) const noexcept {
    return std::hash<quillon::JsonKey::Storage>()(key.Value());
  }
};
