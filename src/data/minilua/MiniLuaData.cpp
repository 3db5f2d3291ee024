/*
 * Holds the value's storage and table semantics: a boolean or number lives in d_, text in s_, and
 * a table's entries behind the shared reference t_. Setters assign a whole new value, so no field
 * of the former kind survives. Table access checks the kind first and then goes to the entry map,
 * which finds keys through GetHashCode and Equals; those two must keep agreeing. CompareTo and
 * SortsBefore serve ordering and play no part in lookup.
 */
#include "data/minilua/MiniLuaData.h"

#include <cmath>

#include "base/Numbers.h"
#include "base/TypeInfo.h"
#include "data/Collation.h"
#include "data/NestedRelease.h"
#include "platform/engine/log/Debug.h"

namespace quillon::MiniLua {

namespace {
// Gives a total order where plain < would not: NaN equals NaN and lies below every other number,
// so (NaN, 5) gives -1 and (5, NaN) gives 1. 0.0 and -0.0 compare equal.
int CompareNumbers(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) ? (std::isnan(b) ? 0 : -1) : 1;
  return a < b ? -1 : (a > b ? 1 : 0);
}
}  // namespace

DataTable::~DataTable() {
  // The index holds a copy of each key, so the tables are collected before the entries are cleared.
  std::vector<Ref<DataTable>> nested;
  for (const auto& entry : entries) {
    if (entry.first.t_) nested.push_back(entry.first.t_);
    if (entry.second.t_) nested.push_back(entry.second.t_);
  }
  // After this the references in `nested` are the ones this table still holds, so the loop below
  // decides when each nested table goes.
  entries.clear();
  for (Ref<DataTable>& table : nested) ReleaseNested(Ref<Object>(std::move(table)));
}

// Only a Table gets entries; for the other kinds t_ stays null, which is why the methods test
// isTable() before they follow it.
Data::Data(Type type) : type_(type) {
  if (type == Type::Table) t_ = MakeRef<DataTable>();
}

Data Data::FromValue(const Variant& value) {
  switch (value.GetKind()) {
    case Variant::Kind::Null:
      return Data();
    case Variant::Kind::Bool:
      return Data(value.AsBool());
    case Variant::Kind::Integer:
      return Data(value.AsInteger());
    case Variant::Kind::Number:
      return Data(value.AsNumber());
    case Variant::Kind::String:
      return Data(std::string_view(value.AsString()));
    case Variant::Kind::Object:
      break;
  }
  // A null object reference skips the log and still gives Nil.
  if (Ref<Object> object = value.AsObject())
    engine::Debug::LogError("Unsupported value type " + object->GetType().fullName);
  return Data();
}

bool Data::asBool() const { return SaturatingCast<int32_t>(d_) != 0; }
int32_t Data::asInt() const { return SaturatingCast<int32_t>(d_); }
float Data::asFloat() const { return RoundToFloat(d_); }

engine::Vector2 Data::asVector2() const { return {(*this)[1].asFloat(), (*this)[2].asFloat()}; }

engine::Vector3 Data::asVector3() const {
  return {(*this)[1].asFloat(), (*this)[2].asFloat(), (*this)[3].asFloat()};
}

engine::Vector4 Data::asVector4() const {
  return {(*this)[1].asFloat(), (*this)[2].asFloat(), (*this)[3].asFloat(), (*this)[4].asFloat()};
}

// Assigning a whole value resets d_, s_ and t_ together. Other copies of a former table keep the
// old entries.
void Data::setNil() { *this = Data(); }
void Data::setBool(bool value) { *this = Data(value); }
void Data::setNumber(double value) { *this = Data(value); }
void Data::setString(std::string_view value) { *this = Data(value); }
void Data::setTable() { *this = Data(Type::Table); }

// setTable comes first so that the numbers go into new entries; writing into the old ones would
// change every copy that shares them.
void Data::setVector2(engine::Vector2 value) {
  setTable();
  Set(1, Data(value.x));
  Set(2, Data(value.y));
}

void Data::setVector3(engine::Vector3 value) {
  // This call creates the table, so it must run before key 3 is stored.
  setVector2(engine::Vector2(value));
  Set(3, Data(value.z));
}

void Data::setVector4(engine::Vector4 value) {
  setVector3(engine::Vector3(value.x, value.y, value.z));
  Set(4, Data(value.w));
}

Data Data::operator[](const Data& key) const {
  if (!isTable()) return Data();
  const auto found = t_->entries.find(key);
  return found == t_->entries.end() ? Data() : found->second;
}

void Data::Set(const Data& key, Data value) {
  // The write goes to the shared entries, so every copy of this table sees it.
  if (isTable()) t_->entries.insert_or_assign(key, std::move(value));
}

size_t Data::Count() const { return isTable() ? t_->entries.size() : 0; }

bool Data::ContainsKey(const Data& key) const { return isTable() && t_->entries.contains(key); }

bool Data::TryGetValue(const Data& key, Data& value) const {
  if (!isTable()) return false;
  const auto found = t_->entries.find(key);
  if (found == t_->entries.end()) return false;
  value = found->second;
  return true;
}

// Keys are distinct, so when 1 to Count are all present there is no room for another key. Keys 1,
// 2 and 4 give a count of 3, and the missing 3 makes the answer false. Insertion order does not
// matter.
bool Data::ifTableIsArray() const {
  if (!isTable()) return false;
  const size_t count = t_->entries.size();
  for (size_t k = 1; k <= count; ++k) {
    if (!t_->entries.contains(Data(static_cast<double>(k)))) return false;
  }
  return true;
}

void Data::remove(const Data& key) {
  if (isTable()) t_->entries.erase(key);
}

std::vector<Data> Data::getKeys() const {
  std::vector<Data> keys;
  for (const Entry& entry : *this) keys.push_back(entry.first);
  return keys;
}

std::vector<Data> Data::getValues() const {
  std::vector<Data> values;
  for (const Entry& entry : *this) values.push_back(entry.second);
  return values;
}

Data Data::setField(std::string_view key, Data value) {
  if (!isTable()) setTable();
  // `value` is copied here, not moved, because it is also the result.
  Set(Data(key), value);
  return value;
}

// The iterators are plain pointers into the entries, taken as one contiguous run. An empty table
// gives null for both ends, so a range loop runs zero times and the first entry is never
// dereferenced.
const Data::Entry* Data::begin() const {
  return isTable() && !t_->entries.empty() ? &*t_->entries.begin() : nullptr;
}

const Data::Entry* Data::end() const {
  return isTable() && !t_->entries.empty() ? &*t_->entries.begin() + t_->entries.size() : nullptr;
}

bool Data::Equals(const Data& other) const {
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Nil:
      return true;
    case Type::Bool:
    case Type::Number:
      return CompareNumbers(d_, other.d_) == 0;
    case Type::String:
      return s_ == other.s_;
    case Type::Table:
      // Tables are equal by identity: two tables built separately with the same content are
      // different keys.
      return t_.Get() == other.t_.Get();
  }
  return false;
}

size_t Data::GetHashCode() const {
  switch (type_) {
    case Type::Nil:
      return 0;
    case Type::Bool:
    case Type::Number:
      return std::isnan(d_) ? 1 : std::hash<double>()(d_);  // every NaN is the same number here
    case Type::String:
      return std::hash<std::string>()(s_);
    case Type::Table:
      return std::hash<const void*>()(t_.Get());
  }
  return 0;
}

int Data::CompareTo(const Data& other) const {
  if (type_ != other.type_) return type_ < other.type_ ? -1 : 1;
  switch (type_) {
    case Type::Nil:
      return 0;
    case Type::Bool:
      // Both sides are 1 or 0, so the result is -1, 0 or 1.
      return static_cast<int>(d_ - other.d_);
    case Type::Number:
      return CompareNumbers(d_, other.d_);
    case Type::String:
      return CollateText(s_, other.s_);
    case Type::Table: {
      if (t_.Get() == other.t_.Get()) return 0;
      // Counts of 3 and 1 give 2; only the sign carries the order.
      const auto difference = static_cast<int>(Count()) - static_cast<int>(other.Count());
      return difference != 0 ? difference : -1;
    }
  }
  return 0;
}

bool Data::SortsBefore(const Data& a, const Data& b) {
  if (a.type_ != b.type_) return a.type_ < b.type_;
  // Tables must answer false in both directions: CompareTo gives -1 each way for two different
  // tables of equal count, and a sort needs an order that never says both a < b and b < a.
  return a.type_ != Type::Table && a.CompareTo(b) < 0;
}

}  // namespace quillon::MiniLua
