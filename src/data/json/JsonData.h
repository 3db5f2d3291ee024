#pragma once
/// The system's one in-memory JSON value: object keys of several kinds kept in insertion order, numbers
/// that keep their kind, typed accessors that fall back to the caller's default, and fixed encodings for
/// the engine's vectors, colours and rectangles.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Ref.h"
#include "base/Text.h"
#include "base/TypeInfo.h"
#include "base/Variant.h"
#include "data/json/JsonFields.h"
#include "data/json/JsonKey.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace quillon {

class JsonWriter;

/// A JSON value. A field or element that is null is a JSON null; a `None` value is one never given
/// content. A value owns its children, except that CopyFrom and SetArray/SetObject share containers.
/// Not safe for concurrent use: one thread at a time.
class JsonData final : public Extends<JsonData, Object> {
 public:
  static const TypeInfo& StaticType();

  JsonData() noexcept {}
  /// A value of the kind, as SetJsonType makes it.
  explicit JsonData(JsonType type) { SetJsonType(type); }
  explicit JsonData(bool value) { SetBoolean(value); }
  explicit JsonData(int32_t value) { SetInt(value); }
  explicit JsonData(int64_t value) { SetLong(value); }
  explicit JsonData(double value) { SetDouble(value); }
  explicit JsonData(std::string_view value) { SetString(value); }
  explicit JsonData(const char* value) { SetString(value); }
  explicit JsonData(const std::string& value) { SetString(value); }
  /// An Object of Double components, as the matching setter makes it.
  explicit JsonData(engine::Vector2 value) { SetVector2(value); }
  explicit JsonData(engine::Vector3 value) { SetVector3(value); }
  explicit JsonData(engine::Vector4 value) { SetVector4(value); }
  explicit JsonData(engine::Color value) { SetColor(value); }
  explicit JsonData(const engine::Rect& value) { SetRect(value); }
  ~JsonData() override;
  JsonData(const JsonData&) = delete;
  JsonData& operator=(const JsonData&) = delete;

  /// A new value holding a plain value: a tree stays itself, null stays null, and bool, numbers and
  /// strings become values of their kind.
  template <class T>
  static Ref<JsonData> From(T&& value) {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Plain, Ref<JsonData>>) {
      return std::forward<T>(value);
    } else if constexpr (std::is_same_v<Plain, std::nullptr_t>) {
      return nullptr;
    } else if constexpr (std::is_same_v<Plain, float>) {
      return MakeRef<JsonData>(static_cast<double>(value));
    } else {
      return MakeRef<JsonData>(std::forward<T>(value));
    }
  }
  /// Wraps a value by its run-time kind: null stays null, a JsonData object stays itself; another object
  /// throws ArgumentError "Unable to wrap the given object with JsonData: " and its type's full name.
  static Ref<JsonData> Wrap(const Variant& value);

  // Kind queries.
  JsonType GetJsonType() const noexcept { return type_; }
  bool IsNull() const noexcept { return type_ == JsonType::None; }
  static bool IsNullOrEmpty(const Ref<JsonData>& data) noexcept { return !data || data->IsNull(); }
  bool IsObject() const noexcept { return type_ == JsonType::Object; }
  bool IsArray() const noexcept { return type_ == JsonType::Array; }
  bool IsString() const noexcept { return type_ == JsonType::String; }
  bool IsInt() const noexcept { return type_ == JsonType::Int; }
  bool IsLong() const noexcept { return type_ == JsonType::Long; }
  bool IsDouble() const noexcept { return type_ == JsonType::Double; }
  bool IsBoolean() const noexcept { return type_ == JsonType::Boolean; }
  bool IsNumber() const noexcept { return IsInt() || IsLong() || IsDouble(); }

  // Setters: each gives the value its kind.
  void SetBoolean(bool value);
  void SetInt(int32_t value);
  void SetLong(int64_t value);
  void SetDouble(double value);
  /// Stored widened, of kind Double.
  void SetFloat(float value) { SetDouble(static_cast<double>(value)); }
  void SetString(std::string_view value);
  /// Nothing when the kind is already `type`; otherwise an empty container, a null string, 0 or false.
  void SetJsonType(JsonType type);
  /// Adopts the list (shared with whoever else holds it); a null list becomes a new one.
  void SetArray(Ref<JsonList> list);
  /// Adopts the fields (shared with whoever else holds them); null becomes new ones.
  void SetObject(Ref<JsonFields> fields);
  /// Adopts the pairs as the fields; a key that occurs twice throws ArgumentError.
  void SetObject(std::vector<JsonField> pairs);
  /// Makes this an Object and stores each component as a Double field: "x", "y" ("z", "w"); "r", "g",
  /// "b", "a"; "x", "y", "width", "height". Fields of those names are replaced in place, others stay.
  void SetVector2(engine::Vector2 value);
  void SetVector3(engine::Vector3 value);
  void SetVector4(engine::Vector4 value);
  void SetColor(engine::Color value);
  void SetRect(const engine::Rect& value);
  /// Takes `other`'s kind and content; containers are shared, not copied.
  void CopyFrom(const JsonData& other);
  /// Removes every element of an Array or field of an Object; other kinds stay as they are.
  void Clear();

  // Scalar readers: never fail; `fallback` for kinds that do not convert.
  int32_t AsInt(int32_t fallback = 0) const;
  int64_t AsLong(int64_t fallback = 0) const;
  float AsFloat(float fallback = 0) const;
  double AsDouble(double fallback = 0) const;
  bool AsBool(bool fallback = false) const;
  std::string AsString(std::string_view fallback = {}) const;

  // Composite readers. An Object gives each named component as FloatField(name, 0); an Array gives
  // element i when it is a number, else 0; any other kind gives `fallback`. A missing component reads 0,
  // never the fallback's. AsRect of an Array applies left edge, top edge, width and height in turn, each
  // edge keeping its opposite one (at 0), so [x, y] has width -x and height -y.
  engine::Vector2 AsVector2(engine::Vector2 fallback = {}) const;
  engine::Vector3 AsVector3(engine::Vector3 fallback = {}) const;
  engine::Vector4 AsVector4(engine::Vector4 fallback = {}) const;
  engine::Color AsColor(engine::Color fallback = {}) const;
  engine::Rect AsRect(const engine::Rect& fallback = {}) const;

  // Object fields. Keys may be strings, numbers or booleans.
  /// The field's value; a None value becomes an Object first. Throws InvalidOperationError on another
  /// kind and IndexError for an absent key.
  const Ref<JsonData>& At(const JsonKey& key);
  /// Adds or replaces a field: a new key goes last, an existing one keeps its place.
  template <class T>
  void Set(const JsonKey& key, T&& value) {
    Add2(key, From(std::forward<T>(value)));
  }
  void Add2(const JsonKey& key, Ref<JsonData> value);
  /// The stored value (maybe null) when this is an Object with the key, else `fallback`.
  Ref<JsonData> GetField(const JsonKey& key, Ref<JsonData> fallback = nullptr) const;
  /// The field of the kind, added (or replacing one of another kind in place) when needed; null when this
  /// is not an Object.
  Ref<JsonData> GetOrAddField(const JsonKey& key, JsonType type);
  /// Stores a new None value, `value` (None when null), or a new value of a kind; returns what it stored.
  Ref<JsonData> SetField(const JsonKey& key);
  Ref<JsonData> SetField(const JsonKey& key, Ref<JsonData> value);
  Ref<JsonData> SetField(const JsonKey& key, JsonType type);
  /// Maps `value` by its registered fields (the object mapper, data/mapper/JsonMapperExt.h, defines it)
  /// and stores the result.
  template <class T, class = std::enable_if_t<!std::is_convertible_v<const T&, Ref<JsonData>> &&
                                              !std::is_same_v<T, JsonType>>>
  Ref<JsonData> SetField(const JsonKey& key, const T& value);

  // Typed field readers: the reader's result for a non-null field of an Object, else `fallback`.
  bool BoolField(const JsonKey& key, bool fallback) const;
  int32_t IntField(const JsonKey& key, int32_t fallback) const;
  int64_t LongField(const JsonKey& key, int64_t fallback) const;
  float FloatField(const JsonKey& key, float fallback) const;
  double DoubleField(const JsonKey& key, double fallback) const;
  std::string StringField(const JsonKey& key, std::string_view fallback) const;
  engine::Vector2 Vector2Field(const JsonKey& key, engine::Vector2 fallback) const;
  engine::Vector3 Vector3Field(const JsonKey& key, engine::Vector3 fallback) const;
  engine::Vector4 Vector4Field(const JsonKey& key, engine::Vector4 fallback) const;
  engine::Color ColorField(const JsonKey& key, engine::Color fallback) const;
  engine::Rect RectField(const JsonKey& key, const engine::Rect& fallback) const;

  /// Walks the keys from this value; null as soon as a step is not an Object, lacks the key or holds null.
  Ref<JsonData> GetFieldRecursively(std::span<const JsonKey> keys) const;
  /// GetFieldRecursively over the parts of `path` between "/"; `fallback` when that gives null.
  Ref<JsonData> GetFieldByPath(std::string_view path, Ref<JsonData> fallback = nullptr) const;
  /// Removes the field of an Object; true when it was there.
  bool RemoveField(const JsonKey& key);
  /// The keys of an Object in order; a None value becomes an Object first.
  std::vector<JsonKey> Keys();
  /// Fields of an Object or elements of an Array; throws InvalidOperationError for other kinds.
  size_t Count() const;

  // Arrays.
  /// Appends; a None value becomes an Array first; throws InvalidOperationError on other kinds.
  template <class T>
  void Add(T&& value) {
    Append(From(std::forward<T>(value)));
  }
  void Append(Ref<JsonData> value);
  /// Element i of an Array (IndexError outside it), or the field with the 32-bit key i of an Object.
  const Ref<JsonData>& At(int32_t index);
  /// Replaces element i of an Array, or stores the field with the 32-bit key i of an Object.
  void SetAt(int32_t index, Ref<JsonData> value);

  /// The elements of an Array; a None value becomes an Array first, other kinds throw.
  JsonList& Elements();
  /// The fields of an Object; a None value becomes an Object first, other kinds throw.
  JsonFields& Fields();

  // Raw access: no conversion, no checks beyond the kind.
  bool GetInnerBool() const noexcept { return payload_.boolean; }
  int32_t GetInnerInt() const noexcept { return payload_.int32; }
  int64_t GetInnerLong() const noexcept { return payload_.int64; }
  double GetInnerDouble() const noexcept { return payload_.real; }
  /// The string of a String value, null when it holds none (or is of another kind).
  std::optional<std::string_view> GetInnerString() const noexcept;
  Ref<JsonList> GetInnerArray() const { return IsArray() ? payload_.list : nullptr; }
  Ref<JsonFields> GetInnerDict() const { return IsObject() ? payload_.fields : nullptr; }
  /// The content of the current kind as a plain value; containers as their objects, None as null.
  Variant GetInnerValue() const;

  // The typed-wrapper getters: throw InvalidOperationError when the kind does not match.
  bool GetBoolean() const;
  double GetDouble() const;
  int32_t GetInt() const;
  int64_t GetLong() const;
  std::string_view GetString() const;

  /// False for another kind; None values are equal; containers only when shared; strings ordinally;
  /// numbers by value (two NaNs are equal).
  bool Equals(const Object& other) const override;
  /// "JsonData object", "JsonData array", the string, the number in invariant form, "True"/"False", or
  /// "Uninitialized JsonData".
  std::string ToString() const override;

  // Text and files.
  /// Parses relaxed JSON text; throws LexException or ParseException.
  static Ref<JsonData> LoadFromText(std::string_view text);
  /// Parses a file (encoding from its byte-order mark); throws IOError as well.
  static Ref<JsonData> LoadFromFile(const std::filesystem::path& path);
  /// Writes the file as UTF-8 text; a failure leaves what was written.
  static void SaveToFile(const std::filesystem::path& path, const Ref<JsonData>& data, bool pretty);
  /// The compact text of the current content.
  std::string ToJson() const;
  /// Writes the value to `writer` with validation off.
  void ToJson(JsonWriter& writer) const;
  /// Writes `value` and everything below it; throws JsonException beyond the writer's nesting limit.
  static void WriteJson(const JsonData* value, JsonWriter& writer);

 private:
  friend class JsonSlot;
  using StringBlock = detail::StringBlock;

  /// Component i of an Array as the composite readers take it.
  float ComponentAt(size_t index) const;
  void ResetPayload() noexcept;
  void MakeObjectIfNone(const char* otherwise);
  [[noreturn]] static void ThrowNotA(const char* what);
  static void WriteJson(const JsonData* value, JsonWriter& writer, int depth);
  static void WriteSlot(const JsonSlot& slot, JsonWriter& writer, int depth);

  union Payload {
    Payload() : int64(0) {}
    ~Payload() {}
    bool boolean;
    int32_t int32;
    int64_t int64;
    double real;
    StringBlock* string;
    Ref<JsonList> list;
    Ref<JsonFields> fields;
  };
  JsonType type_ = JsonType::None;
  Payload payload_;
};

}  // namespace quillon
