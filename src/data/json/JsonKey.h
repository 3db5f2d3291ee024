#pragma once
/// The key of a JSON object field: a string, or a number or boolean of a fixed kind.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace quillon {

/// A field key, 16 bytes. Kinds never meet: the string "1", the 32-bit 1 and the 64-bit 1 are three
/// different keys. The narrow and float kinds exist so that a mapped dictionary keeps its own key type;
/// the writers refuse them. Copies of a string key share its text, which never changes, so a document's
/// repeated names are stored once; keys may be copied and dropped on any thread.
class JsonKey {
 public:
  /// The kind of a key.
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

  JsonKey() : JsonKey(std::string_view()) {}
  JsonKey(std::string_view text);
  JsonKey(const std::string& text) : JsonKey(std::string_view(text)) {}
  JsonKey(const char* text) : JsonKey(std::string_view(text)) {}
  template <class T, class = std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, char>>>
  JsonKey(T number) : kind_(KindOf<T>()) {
    Store(number);
  }
  JsonKey(const JsonKey& other) noexcept : kind_(other.kind_), bits_(other.bits_) { Retain(); }
  JsonKey(JsonKey&& other) noexcept : kind_(other.kind_), bits_(other.bits_) {
    other.kind_ = Kind::Int32;  // an empty shell that owns nothing
  }
  JsonKey& operator=(JsonKey other) noexcept {
    std::swap(kind_, other.kind_);
    std::swap(bits_, other.bits_);
    return *this;
  }
  ~JsonKey() { Release(); }

  Kind GetKind() const noexcept { return kind_; }
  bool IsString() const noexcept { return kind_ == Kind::String; }
  /// The string of a string key, else null.
  const std::string* AsString() const noexcept { return IsString() ? &bits_.text->text : nullptr; }
  /// The number of a key of kind T, else null.
  template <class T>
  const T* As() const noexcept {
    return kind_ == KindOf<T>() ? reinterpret_cast<const T*>(&bits_) : nullptr;
  }
  /// Whether the key is a number of any width; the value as a double then.
  bool IsNumber() const noexcept { return kind_ != Kind::String && kind_ != Kind::Boolean; }
  double NumberValue() const;

  /// Calls `visit` with the key's value in its own type: a std::string, a number or a bool.
  template <class F>
  decltype(auto) Visit(F&& visit) const;

  /// The key's plain text: the string itself, or the number or boolean in invariant form ("True", "1.5").
  std::string ToString() const;

  /// Inline for string keys, which every field lookup and every parsed field compares: the keys of one
  /// document mostly share their text, and differ in length when they differ at all.
  bool operator==(const JsonKey& other) const noexcept {
    if (kind_ != other.kind_) return false;
    if (IsString()) return bits_.text == other.bits_.text || bits_.text->text == other.bits_.text->text;
    return NumberEquals(other);
  }
  size_t Hash() const noexcept;

 private:
  struct SharedText {
    std::atomic<uint32_t> refs{1};
    std::string text;
  };
  union Bits {
    SharedText* text;
    int64_t int64;
    uint64_t uint64;
    double real;
    unsigned char bytes[8];
  };

  template <class T>
  static constexpr Kind KindOf() {
    if constexpr (std::is_same_v<T, bool>) return Kind::Boolean;
    if constexpr (std::is_same_v<T, int32_t>) return Kind::Int32;
    if constexpr (std::is_same_v<T, uint32_t>) return Kind::UInt32;
    if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, long long>) return Kind::Int64;
    if constexpr (std::is_same_v<T, uint64_t> || std::is_same_v<T, unsigned long long>) return Kind::UInt64;
    if constexpr (std::is_same_v<T, double>) return Kind::Double;
    if constexpr (std::is_same_v<T, float>) return Kind::Float;
    if constexpr (std::is_same_v<T, int16_t>) return Kind::Int16;
    if constexpr (std::is_same_v<T, uint16_t>) return Kind::UInt16;
    if constexpr (std::is_same_v<T, int8_t> || std::is_same_v<T, signed char>) return Kind::Int8;
    if constexpr (std::is_same_v<T, uint8_t>) return Kind::UInt8;
  }
  template <class T>
  void Store(T number) {
    bits_.uint64 = 0;
    new (bits_.bytes) T(number);
  }
  void Retain() const noexcept {
    if (IsString()) bits_.text->refs.fetch_add(1, std::memory_order_relaxed);
  }
  /// Same-kind numbers and booleans by value.
  bool NumberEquals(const JsonKey& other) const noexcept;
  void Release() noexcept {
    if (IsString() && bits_.text->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete bits_.text;
  }

  Kind kind_;
  Bits bits_;
};

template <class F>
decltype(auto) JsonKey::Visit(F&& visit) const {
  switch (kind_) {
    case Kind::String:
      return visit(bits_.text->text);
    case Kind::Int32:
      return visit(*As<int32_t>());
    case Kind::UInt32:
      return visit(*As<uint32_t>());
    case Kind::Int64:
      return visit(*As<int64_t>());
    case Kind::UInt64:
      return visit(*As<uint64_t>());
    case Kind::Boolean:
      return visit(*As<bool>());
    case Kind::Double:
      return visit(*As<double>());
    case Kind::Float:
      return visit(*As<float>());
    case Kind::Int16:
      return visit(*As<int16_t>());
    case Kind::UInt16:
      return visit(*As<uint16_t>());
    case Kind::Int8:
      return visit(*As<int8_t>());
    case Kind::UInt8:
      break;
  }
  return visit(*As<uint8_t>());
}

}  // namespace quillon

template <>
struct std::hash<quillon::JsonKey> {
  size_t operator()(const quillon::JsonKey& key) const noexcept { return key.Hash(); }
};
