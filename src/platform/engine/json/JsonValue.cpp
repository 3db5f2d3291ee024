/*
 * Checks the kind of a JSON value before handing out its content, edits arrays and objects in
 * place, and compares whole trees. The kind is the index of the variant's active alternative, so
 * Kind and the variant's type list must stay in the same order. Typed readers throw on a mismatch,
 * while Find and Size answer null or 0 instead.
 */
#include "platform/engine/json/JsonValue.h"

#include <limits>

#include "base/Error.h"

namespace quillon::engine {
namespace {

// Describe supplies its own article, so AsBool on a string reports "the JSON value is a string,
// not a boolean". Being noreturn, it lets callers end on it without a return.
[[noreturn]] void ThrowKind(JsonValue::Kind actual, std::string_view wanted) {
  throw InvalidCastError("the JSON value is " + std::string(JsonValue::Describe(actual)) + ", not " +
                         std::string(wanted));
}

// The size test comes first so that index i is valid in both maps. With a:1, b:2 against b:2, a:1
// the sizes match, but the keys differ at index 0 and the result is false.
bool SameMembers(const JsonValue::Object& mine, const JsonValue::Object& theirs) {
  if (mine.size() != theirs.size()) return false;
  for (size_t i = 0; i < mine.size(); ++i) {
    const auto& a = mine.EntryAt(i);
    const auto& b = theirs.EntryAt(i);
    if (a.first != b.first || !(a.second == b.second)) return false;
  }
  return true;
}

}  // namespace

// Keeps one form per number: 5 from an unsigned type becomes an Integer and equals a signed 5.
// Unsigned therefore implies a value above 9223372036854775807, which AsInt64 relies on when it
// rejects that kind without looking at the value.
void JsonValue::SetUnsigned(uint64_t value) {
  if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    value_ = static_cast<int64_t>(value);
  } else {
    value_ = value;
  }
}

bool JsonValue::AsBool() const {
  if (!IsBool()) ThrowKind(GetKind(), "a boolean");
  return std::get<bool>(value_);
}

int64_t JsonValue::AsInt64() const {
  if (GetKind() == Kind::Integer) return std::get<int64_t>(value_);
  if (GetKind() == Kind::Unsigned) throw IndexError("the JSON integer does not fit a signed 64-bit value");
  ThrowKind(GetKind(), "an integer");
}

uint64_t JsonValue::AsUInt64() const {
  if (GetKind() == Kind::Unsigned) return std::get<uint64_t>(value_);
  if (GetKind() != Kind::Integer) ThrowKind(GetKind(), "an integer");
  const int64_t value = std::get<int64_t>(value_);
  // Without this test the cast below would turn -1 into 18446744073709551615.
  if (value < 0) throw IndexError("the JSON integer is negative");
  return static_cast<uint64_t>(value);
}

double JsonValue::AsDouble() const {
  switch (GetKind()) {
    case Kind::Integer:
      return static_cast<double>(std::get<int64_t>(value_));
    case Kind::Unsigned:
      // Integers beyond 2^53 may be rounded here: 9007199254740993 becomes 9007199254740992.
      return static_cast<double>(std::get<uint64_t>(value_));
    case Kind::Number:
      return std::get<double>(value_);
    default:
      ThrowKind(GetKind(), "a number");
  }
}

const std::string& JsonValue::AsString() const {
  if (!IsString()) ThrowKind(GetKind(), "a string");
  return std::get<std::string>(value_);
}

const JsonValue::Array& JsonValue::AsArray() const {
  if (!IsArray()) ThrowKind(GetKind(), "an array");
  return std::get<Array>(value_);
}

JsonValue::Array& JsonValue::AsArray() {
  if (!IsArray()) ThrowKind(GetKind(), "an array");
  return std::get<Array>(value_);
}

const JsonValue::Object& JsonValue::AsObject() const {
  if (!IsObject()) ThrowKind(GetKind(), "an object");
  return std::get<Object>(value_);
}

JsonValue::Object& JsonValue::AsObject() {
  if (!IsObject()) ThrowKind(GetKind(), "an object");
  return std::get<Object>(value_);
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  const Object& members = std::get<Object>(value_);
  const auto found = members.find(std::string(key));
  // The pointer refers into this value's own map, so it must not outlive this value or a
  // replacement of its content.
  return found == members.end() ? nullptr : &found->second;
}

JsonValue& JsonValue::operator[](std::string_view key) {
  if (IsNull()) value_ = Object();
  // A value that is neither null nor an object throws in AsObject and stays unchanged.
  return AsObject()[std::string(key)];
}

// The argument is taken by value, so appending an array to itself adds a copy made before the
// array grows.
void JsonValue::Append(JsonValue value) {
  if (IsNull()) value_ = Array();
  AsArray().push_back(std::move(value));
}

size_t JsonValue::Size() const noexcept {
  if (IsArray()) return std::get<Array>(value_).size();
  if (IsObject()) return std::get<Object>(value_).size();
  return 0;
}

bool JsonValue::operator==(const JsonValue& other) const {
  // Numbers of different kinds are never equal: Integer 1 differs from Number 1.0. NaN also
  // differs from itself, through the double comparison below.
  if (GetKind() != other.GetKind()) return false;
  switch (GetKind()) {
    case Kind::Null:
      return true;
    case Kind::Bool:
      return std::get<bool>(value_) == std::get<bool>(other.value_);
    case Kind::Integer:
      return std::get<int64_t>(value_) == std::get<int64_t>(other.value_);
    case Kind::Unsigned:
      return std::get<uint64_t>(value_) == std::get<uint64_t>(other.value_);
    case Kind::Number:
      return std::get<double>(value_) == std::get<double>(other.value_);
    case Kind::String:
      return std::get<std::string>(value_) == std::get<std::string>(other.value_);
    case Kind::Array:
      return std::get<Array>(value_) == std::get<Array>(other.value_);
    case Kind::Object:
      return SameMembers(std::get<Object>(value_), std::get<Object>(other.value_));
  }
  return false;
}

std::string_view JsonValue::Describe(Kind kind) {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "a boolean";
    case Kind::Integer:
    case Kind::Unsigned:
      return "an integer";
    case Kind::Number:
      return "a number";
    case Kind::String:
      return "a string";
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
  }
  return "a value";
}

}  // namespace quillon::engine
