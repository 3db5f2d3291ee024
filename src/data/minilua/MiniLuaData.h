#pragma once
/// The small Lua-data module's dynamic value: nil, a boolean, a number, a string or a table of values.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Ref.h"
#include "base/Variant.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

namespace quillon::MiniLua {

/// The kind of a value, in the order values of different kinds sort.
enum class Type : int32_t { Nil = 0, Bool, Number, String, Table };

class DataTable;

/// One value. Copies of a table share its entries, as the module's users expect; every other kind is
/// copied. A vector is a table of numbers under the keys 1, 2 (3, 4). One thread at a time.
class Data {
 public:
  Data() noexcept = default;
  /// An empty value of the kind; a Table gets new, empty entries.
  explicit Data(Type type);
  explicit Data(bool value) : type_(Type::Bool), d_(value ? 1 : 0) {}
  explicit Data(int32_t value) : type_(Type::Number), d_(value) {}
  explicit Data(int64_t value) : type_(Type::Number), d_(static_cast<double>(value)) {}
  explicit Data(float value) : type_(Type::Number), d_(value) {}
  explicit Data(double value) : type_(Type::Number), d_(value) {}
  explicit Data(std::string_view text) : type_(Type::String), s_(text) {}
  explicit Data(const char* text) : type_(Type::String), s_(text ? text : "") {}
  explicit Data(engine::Vector2 value) { setVector2(value); }
  explicit Data(engine::Vector3 value) { setVector3(value); }
  explicit Data(engine::Vector4 value) { setVector4(value); }
  /// A value by its run-time kind: numbers, booleans and strings become values of their kind and null
  /// becomes Nil; an object logs the error "Unsupported value type " and its type's name and gives Nil.
  static Data FromValue(const Variant& value);

  Type getType() const noexcept { return type_; }
  bool isNil() const noexcept { return type_ == Type::Nil; }
  bool isBool() const noexcept { return type_ == Type::Bool; }
  bool isNumber() const noexcept { return type_ == Type::Number; }
  bool isString() const noexcept { return type_ == Type::String; }
  bool isTable() const noexcept { return type_ == Type::Table; }

  // Conversions; none checks the kind. A Bool's number is 1 or 0, a String's text "" for other kinds.
  /// Whether the number truncated toward zero is not 0: 0.5 is false.
  bool asBool() const;
  int32_t asInt() const;
  float asFloat() const;
  double asDouble() const noexcept { return d_; }
  double asNumber() const noexcept { return d_; }
  const std::string& asString() const noexcept { return s_; }
  /// The entries of a Table, else null.
  const Ref<DataTable>& asTable() const noexcept { return t_; }
  /// The numbers under the keys 1 to 2, 3 or 4; a missing key reads 0.
  engine::Vector2 asVector2() const;
  engine::Vector3 asVector3() const;
  engine::Vector4 asVector4() const;

  // Setters: each makes the value of the new kind and drops what it held.
  void setNil();
  void setBool(bool value);
  void setInt(int32_t value) { setNumber(value); }
  void setFloat(float value) { setNumber(value); }
  void setDouble(double value) { setNumber(value); }
  void setNumber(double value);
  void setString(std::string_view value);
  /// Always new, empty entries.
  void setTable();
  void setVector2(engine::Vector2 value);
  void setVector3(engine::Vector3 value);
  void setVector4(engine::Vector4 value);

  // Table access. On another kind reads give Nil, writes do nothing, Count is 0 and the lists are empty.
  /// The value under the key, or Nil (not stored) when it is missing.
  Data operator[](const Data& key) const;
  template <class K>
  Data operator[](K key) const {
    return (*this)[Data(key)];
  }
  /// Stores under the key, replacing an equal key's value.
  void Set(const Data& key, Data value);
  template <class K>
  void Set(K key, Data value) {
    Set(Data(key), std::move(value));
  }
  size_t Count() const;
  bool ContainsKey(const Data& key) const;
  /// The value of an equal key; false when there is none.
  bool TryGetValue(const Data& key, Data& value) const;
  /// Whether this is a Table whose number keys 1 to Count are all present; an empty table is one.
  bool ifTableIsArray() const;
  void remove(const Data& key);
  std::vector<Data> getKeys() const;
  std::vector<Data> getValues() const;
  /// Makes this a Table when it is not one (dropping what it held) and stores `value` under the string
  /// key; returns the value.
  Data setField(std::string_view key, Data value);

  /// Same kind and the same number, text or entries (two NaNs are the same number).
  bool Equals(const Data& other) const;
  /// Consistent with Equals: a table hashes by the identity of its entries.
  size_t GetHashCode() const;
  /// Kinds by their order; numbers with NaN lowest; texts by the locale-free collation; booleans by
  /// value. Tables give 0 for the same entries, else the difference of their counts, and -1 when the
  /// counts are equal: no order, so writers sort with SortsBefore.
  int CompareTo(const Data& other) const;
  /// A strict weak order for writers: kinds in order, then by value; all tables are equivalent.
  static bool SortsBefore(const Data& a, const Data& b);

  friend bool operator==(const Data& a, const Data& b) { return &a == &b || a.CompareTo(b) == 0; }
  /// Against plain values: an int compares with the number truncated, a float or double with the number,
  /// a bool with asBool() and a text with the string (so every non-string value equals "").
  friend bool operator==(const Data& a, int32_t b) { return a.asInt() == b; }
  friend bool operator==(const Data& a, double b) { return a.d_ == b; }
  friend bool operator==(const Data& a, float b) { return a.d_ == static_cast<double>(b); }
  friend bool operator==(const Data& a, bool b) { return a.asBool() == b; }
  friend bool operator==(const Data& a, std::string_view b) { return a.s_ == b; }
  friend bool operator==(const Data& a, const char* b) { return a.s_ == b; }

  using Entry = OrderedMapEntry<Data, Data>;
  /// The entries of a Table in insertion order; nothing for another kind.
  const Entry* begin() const;
  const Entry* end() const;

 private:
  friend class DataTable;
  Type type_ = Type::Nil;
  double d_ = 0;
  std::string s_;
  Ref<DataTable> t_;
};

struct DataHash {
  size_t operator()(const Data& data) const noexcept { return data.GetHashCode(); }
};
struct DataEquals {
  bool operator()(const Data& a, const Data& b) const { return a.Equals(b); }
};

/// The entries of a table value, shared by every copy of the value.
class DataTable final : public Object {
 public:
  /// Releases nested tables in a loop rather than a destructor a level, so that any depth is released.
  ~DataTable() override;
  OrderedMap<Data, Data, DataHash, DataEquals> entries;
};

}  // namespace quillon::MiniLua
