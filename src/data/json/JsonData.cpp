/*
 * Holds one JSON value as a type tag and a payload whose members share storage, with conversions,
 * field and element access on top. type_ names the live payload member, so setters first call
 * ResetPayload, then fill the payload and set the tag. Arrays and objects are referenced
 * containers that several nodes can share. A node without a type turns into an object or an array
 * on first use as one, through MakeObjectIfNone or Elements, and this includes some calls that
 * only read.
 */
#include "data/json/JsonData.h"

#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "base/Numbers.h"
#include "data/NestedRelease.h"

namespace quillon {

const TypeInfo& JsonData::StaticType() {
  static const TypeInfo type = ClassBuilder<JsonData, Object>("Quillon.JsonData").Build();
  return type;
}

JsonData::~JsonData() { ResetPayload(); }

// A null variant gives a null reference, not a node of type None. An object that already is a
// JsonData comes back as the same node, and other objects are refused with ArgumentError.
Ref<JsonData> JsonData::Wrap(const Variant& value) {
  switch (value.GetKind()) {
    case Variant::Kind::Null:
      return nullptr;
    case Variant::Kind::Bool:
      return MakeRef<JsonData>(value.AsBool());
    case Variant::Kind::Integer:
      return MakeRef<JsonData>(value.AsInteger());
    case Variant::Kind::Number:
      return MakeRef<JsonData>(value.AsNumber());
    case Variant::Kind::String:
      return MakeRef<JsonData>(value.AsString());
    case Variant::Kind::Object:
      break;
  }
  Ref<Object> object = value.AsObject();
  if (Ref<JsonData> data = object.As<JsonData>()) return data;
  throw ArgumentError("Unable to wrap the given object with JsonData: " + object->GetType().fullName);
}

// Releases what the tag says is held and leaves a None node with a zeroed payload. It must run
// before another payload member is written, or the string block or container reference would be
// overwritten and leak.
void JsonData::ResetPayload() noexcept {
  switch (type_) {
    case JsonType::String:
      detail::FreeStringBlock(payload_.string);
      break;
    case JsonType::Array:
      // The reference is moved out and dropped through ReleaseNested, which bounds the stack for
      // deep trees. The emptied Ref still needs its explicit destructor call, because the shared
      // storage does not run one by itself.
      ReleaseNested(Ref<Object>(std::move(payload_.list)));
      payload_.list.~Ref();
      break;
    case JsonType::Object:
      ReleaseNested(Ref<Object>(std::move(payload_.fields)));
      payload_.fields.~Ref();
      break;
    default:
      break;
  }
  type_ = JsonType::None;
  payload_.int64 = 0;
}

void JsonData::SetBoolean(bool value) {
  ResetPayload();
  payload_.boolean = value;
  type_ = JsonType::Boolean;
}

void JsonData::SetInt(int32_t value) {
  ResetPayload();
  payload_.int32 = value;
  type_ = JsonType::Int;
}

void JsonData::SetLong(int64_t value) {
  ResetPayload();
  payload_.int64 = value;
  type_ = JsonType::Long;
}

void JsonData::SetDouble(double value) {
  ResetPayload();
  payload_.real = value;
  type_ = JsonType::Double;
}

void JsonData::SetString(std::string_view value) {
  // The copy is made before the old payload goes, so value may be a view of this node's own
  // string, and a failed allocation leaves the node unchanged.
  StringBlock* block = detail::NewStringBlock(value);
  ResetPayload();
  payload_.string = block;
  type_ = JsonType::String;
}

// Asking for the type already held keeps the content. Otherwise the node starts empty: an empty
// container, a null string, or a number or boolean that reads as zero from the cleared payload.
void JsonData::SetJsonType(JsonType type) {
  if (type_ == type) return;
  ResetPayload();
  switch (type) {
    case JsonType::Object:
      new (&payload_.fields) Ref<JsonFields>(MakeRef<JsonFields>());
      break;
    case JsonType::Array:
      new (&payload_.list) Ref<JsonList>(MakeRef<JsonList>());
      break;
    case JsonType::String:
      payload_.string = nullptr;
      break;
    default:
      break;
  }
  // Set last: if making a container throws, the node is still a valid None.
  type_ = type;
}

// Stores the given list itself, not a copy, so later changes show in each node that holds it. Null
// stands for a new empty list.
void JsonData::SetArray(Ref<JsonList> list) {
  if (!list) list = MakeRef<JsonList>();
  ResetPayload();
  new (&payload_.list) Ref<JsonList>(std::move(list));
  type_ = JsonType::Array;
}

void JsonData::SetObject(Ref<JsonFields> fields) {
  if (!fields) fields = MakeRef<JsonFields>();
  ResetPayload();
  new (&payload_.fields) Ref<JsonFields>(std::move(fields));
  type_ = JsonType::Object;
}

void JsonData::SetObject(std::vector<JsonField> pairs) { SetObject(MakeRef<JsonFields>(std::move(pairs))); }

// Strings are duplicated, but arrays and objects are shared: after copying an array node, an
// Append to either node shows in both.
void JsonData::CopyFrom(const JsonData& other) {
  if (&other == this) return;
  switch (other.type_) {
    case JsonType::String:
      if (other.payload_.string) {
        SetString(detail::BlockText(other.payload_.string));
      } else {
        // Keeps a null string apart from an empty one; GetInnerString and Equals tell them apart.
        ResetPayload();
        type_ = JsonType::String;
        payload_.string = nullptr;
      }
      return;
    case JsonType::Array:
      SetArray(other.payload_.list);
      return;
    case JsonType::Object:
      SetObject(other.payload_.fields);
      return;
    default:
      ResetPayload();
      // Copies the shared storage through its int64 member, whichever scalar is held.
      payload_.int64 = other.payload_.int64;
      type_ = other.type_;
      return;
  }
}

// Empties the container in place, so nodes sharing it see it empty too. The type stays, and
// scalars and strings keep their value.
void JsonData::Clear() {
  if (IsArray()) payload_.list->items.clear();
  if (IsObject()) payload_.fields->Clear();
}

int32_t JsonData::AsInt(int32_t fallback) const { return detail::IntOf(type_, payload_, fallback); }
int64_t JsonData::AsLong(int64_t fallback) const { return detail::LongOf(type_, payload_, fallback); }
float JsonData::AsFloat(float fallback) const { return detail::FloatOf(type_, payload_, fallback); }
double JsonData::AsDouble(double fallback) const { return detail::DoubleOf(type_, payload_, fallback); }

// There is no conversion from numbers: an Int node holding 1 yields the fallback.
bool JsonData::AsBool(bool fallback) const { return IsBoolean() ? payload_.boolean : fallback; }

std::string JsonData::AsString(std::string_view fallback) const {
  if (IsString() && payload_.string) return std::string(detail::BlockText(payload_.string));
  // A null string reads as "", not as the fallback, which is for nodes of other types.
  if (IsString()) return std::string();
  return std::string(fallback);
}

// Gives a None node an empty object, then throws with the given text if the node holds something
// else.
void JsonData::MakeObjectIfNone(const char* otherwise) {
  if (IsNull()) SetJsonType(JsonType::Object);
  if (!IsObject()) ThrowNotA(otherwise);
}

void JsonData::ThrowNotA(const char* what) { throw InvalidOperationError(what); }

// On a None node this leaves an empty object behind and then throws IndexError, since the key
// cannot be there.
const Ref<JsonData>& JsonData::At(const JsonKey& key) {
  MakeObjectIfNone("Instance of JsonData is not a dictionary");
  if (const JsonSlot* slot = payload_.fields->Find(key)) return slot->Node();
  throw IndexError("The given key '" + key.ToString() + "' was not present in the dictionary.");
}

void JsonData::Add2(const JsonKey& key, Ref<JsonData> value) {
  MakeObjectIfNone("Instance of JsonData is not a dictionary");
  payload_.fields->Set(key, std::move(value));
}

// Never changes the node's type. The fallback stands in only for a missing key or a node that is
// not an object; a key present with an empty slot does not get it, unlike in the typed readers
// below.
Ref<JsonData> JsonData::GetField(const JsonKey& key, Ref<JsonData> fallback) const {
  if (!IsObject()) return fallback;
  const JsonSlot* slot = payload_.fields->Find(key);
  return slot ? slot->Node() : fallback;
}

// Unlike SetField, it does not turn a None node into an object but returns null. A field of
// another type is replaced: asking for an Array where an Int is stored drops the number and stores
// a new empty array.
Ref<JsonData> JsonData::GetOrAddField(const JsonKey& key, JsonType type) {
  if (!IsObject()) return nullptr;
  if (const JsonSlot* slot = payload_.fields->Find(key); slot && *slot && slot->Kind() == type)
    return slot->Node();
  Ref<JsonData> added = MakeRef<JsonData>(type);
  payload_.fields->Set(key, added);
  return added;
}

Ref<JsonData> JsonData::SetField(const JsonKey& key) { return SetField(key, MakeRef<JsonData>()); }

Ref<JsonData> JsonData::SetField(const JsonKey& key, Ref<JsonData> value) {
  // Null is stored as a None node, so the caller gets back a node it can fill. Add2 passes null on
  // as it is.
  if (!value) value = MakeRef<JsonData>();
  Add2(key, value);
  return value;
}

Ref<JsonData> JsonData::SetField(const JsonKey& key, JsonType type) {
  return SetField(key, MakeRef<JsonData>(type));
}

namespace {
// A field read without making a node for a scalar held in place.
const JsonSlot* PresentField(const JsonData& data, const JsonKey& key) {
  if (!data.IsObject()) return nullptr;
  const JsonSlot* slot = data.GetInnerDict()->Find(key);
  return slot && *slot ? slot : nullptr;
}
}  // namespace

bool JsonData::BoolField(const JsonKey& key, bool fallback) const {
  const JsonSlot* field = PresentField(*this, key);
  // The fallback serves twice: for an absent or empty field here, and inside the slot for a value
  // it cannot read as asked. The other typed readers work alike.
  return field ? field->AsBool(fallback) : fallback;
}

int32_t JsonData::IntField(const JsonKey& key, int32_t fallback) const {
  const JsonSlot* field = PresentField(*this, key);
  return field ? field->AsInt(fallback) : fallback;
}

int64_t JsonData::LongField(const JsonKey& key, int64_t fallback) const {
  const JsonSlot* field = PresentField(*this, key);
  return field ? field->AsLong(fallback) : fallback;
}

float JsonData::FloatField(const JsonKey& key, float fallback) const {
  const JsonSlot* field = PresentField(*this, key);
  return field ? field->AsFloat(fallback) : fallback;
}

double JsonData::DoubleField(const JsonKey& key, double fallback) const {
  const JsonSlot* field = PresentField(*this, key);
  return field ? field->AsDouble(fallback) : fallback;
}

std::string JsonData::StringField(const JsonKey& key, std::string_view fallback) const {
  const JsonSlot* field = PresentField(*this, key);
  return field ? field->AsString(fallback) : std::string(fallback);
}

// Walks down one key per level and gives null as soon as a level is not an object or lacks the
// key, so it does not step into arrays. No keys at all gives this node itself.
Ref<JsonData> JsonData::GetFieldRecursively(std::span<const JsonKey> keys) const {
  Ref<JsonData> current = RefTo(const_cast<JsonData*>(this));
  for (const JsonKey& key : keys) {
    if (!current || !current->IsObject()) return nullptr;
    const JsonSlot* slot = current->payload_.fields->Find(key);
    if (!slot) return nullptr;
    current = slot->Node();
  }
  return current;
}

Ref<JsonData> JsonData::GetFieldByPath(std::string_view path, Ref<JsonData> fallback) const {
  std::vector<JsonKey> keys;
  // "a/b" looks up a, then b within it.
  for (std::string_view part : Split(path, '/')) keys.emplace_back(part);
  Ref<JsonData> found = GetFieldRecursively(keys);
  return found ? found : fallback;
}

bool JsonData::RemoveField(const JsonKey& key) { return IsObject() && payload_.fields->Remove(key); }

// Returns a copy of the keys, so fields can be added or removed while going through it. A None
// node becomes an empty object.
std::vector<JsonKey> JsonData::Keys() {
  MakeObjectIfNone("Instance of JsonData is not a dictionary");
  std::vector<JsonKey> keys;
  keys.reserve(payload_.fields->Size());
  for (const JsonField& field : *payload_.fields) keys.push_back(field.key);
  return keys;
}

// Scalars, strings and None nodes throw; None is not converted here, although Keys would convert
// it.
size_t JsonData::Count() const {
  if (IsArray()) return payload_.list->items.size();
  if (IsObject()) return payload_.fields->Size();
  throw InvalidOperationError("The JsonData instance has to be initialized first");
}

void JsonData::Append(Ref<JsonData> value) { Elements().items.push_back(std::move(value)); }

const Ref<JsonData>& JsonData::At(int32_t index) {
  if (IsArray()) {
    auto& items = payload_.list->items;
    if (index < 0 || static_cast<size_t>(index) >= items.size()) {
      throw IndexError(
          "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    return items[static_cast<size_t>(index)].Node();
  }
  // On an object the index is an integer key, so a missing one fails as a missing key, not as a
  // range error.
  if (IsObject()) return At(JsonKey(index));
  throw InvalidOperationError("The JsonData instance has to be initialized first");
}

// A None node becomes an object here, with the index as its key, whereas Append makes it an array.
// On an array only existing positions can be set: with 3 items, index 3 throws, and growing takes
// Append.
void JsonData::SetAt(int32_t index, Ref<JsonData> value) {
  if (IsObject() || IsNull()) {
    Add2(JsonKey(index), std::move(value));
    return;
  }
  auto& items = Elements().items;
  if (index < 0 || static_cast<size_t>(index) >= items.size()) {
    throw IndexError(
        "Index was out of range. Must be non-negative and less than the size of the collection.");
  }
  items[static_cast<size_t>(index)] = std::move(value);
}

JsonList& JsonData::Elements() {
  if (IsNull()) SetJsonType(JsonType::Array);
  if (!IsArray()) ThrowNotA("Instance of JsonData is not a list");
  return *payload_.list;
}

JsonFields& JsonData::Fields() {
  MakeObjectIfNone("Instance of JsonData is not a dictionary");
  return *payload_.fields;
}

// The view points into this node's string block and ends with the next setter call or with the
// node. GetString has the same limit but gives an empty view for a null string.
std::optional<std::string_view> JsonData::GetInnerString() const noexcept {
  if (!IsString() || !payload_.string) return std::nullopt;
  return detail::BlockText(payload_.string);
}

// Containers are handed out themselves, not copied; a null string and a None node both give a null
// variant.
Variant JsonData::GetInnerValue() const {
  switch (type_) {
    case JsonType::Object:
      return Variant(payload_.fields);
    case JsonType::Array:
      return Variant(payload_.list);
    case JsonType::String:
      return payload_.string ? Variant(detail::BlockText(payload_.string)) : Variant();
    case JsonType::Int:
      return Variant(payload_.int32);
    case JsonType::Long:
      return Variant(payload_.int64);
    case JsonType::Double:
      return Variant(payload_.real);
    case JsonType::Boolean:
      return Variant(payload_.boolean);
    case JsonType::None:
      break;
  }
  return Variant();
}

// The Get functions are strict where the As functions take a fallback: another type throws
// InvalidOperationError, so GetInt fails on a Long even if its value would fit.
bool JsonData::GetBoolean() const {
  if (!IsBoolean()) ThrowNotA("JsonData instance doesn't hold a boolean");
  return payload_.boolean;
}

double JsonData::GetDouble() const {
  if (!IsDouble()) ThrowNotA("JsonData instance doesn't hold a double");
  return payload_.real;
}

int32_t JsonData::GetInt() const {
  if (!IsInt()) ThrowNotA("JsonData instance doesn't hold an int");
  return payload_.int32;
}

int64_t JsonData::GetLong() const {
  if (!IsLong()) ThrowNotA("JsonData instance doesn't hold a long");
  return payload_.int64;
}

std::string_view JsonData::GetString() const {
  if (!IsString()) ThrowNotA("JsonData instance doesn't hold a string");
  return payload_.string ? detail::BlockText(payload_.string) : std::string_view();
}

// Types must match first, so Int 1 and Long 1 differ. Containers are equal only when they are the
// same object: two arrays with equal items differ, while a node and its CopyFrom copy are equal.
bool JsonData::Equals(const Object& other) const {
  const auto* data = dynamic_cast<const JsonData*>(&other);
  if (data == nullptr || data->type_ != type_) return false;
  switch (type_) {
    case JsonType::None:
      return true;
    case JsonType::Object:
      return payload_.fields.Get() == data->payload_.fields.Get();
    case JsonType::Array:
      return payload_.list.Get() == data->payload_.list.Get();
    case JsonType::String:
      return GetInnerString() == data->GetInnerString();
    case JsonType::Int:
      return payload_.int32 == data->payload_.int32;
    case JsonType::Long:
      return payload_.int64 == data->payload_.int64;
    case JsonType::Double:
      // NaN counts as equal to NaN, so that a node holding it equals itself.
      return payload_.real == data->payload_.real ||
             (std::isnan(payload_.real) && std::isnan(data->payload_.real));
    case JsonType::Boolean:
      return payload_.boolean == data->payload_.boolean;
  }
  return false;
}

// Gives a display text, not JSON: containers yield a fixed label without their content, and
// strings come without quotes or escapes.
std::string JsonData::ToString() const {
  switch (type_) {
    case JsonType::Object:
      return "JsonData object";
    case JsonType::Array:
      return "JsonData array";
    case JsonType::String:
      return AsString();
    case JsonType::Int:
      return ToText(payload_.int32);
    case JsonType::Long:
      return ToText(payload_.int64);
    case JsonType::Double:
      return ToText(payload_.real);
    case JsonType::Boolean:
      return ToText(payload_.boolean);
    case JsonType::None:
      break;
  }
  return "Uninitialized JsonData";
}

}  // namespace quillon
