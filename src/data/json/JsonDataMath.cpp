// JsonData's fixed encodings of the engine's vectors, colours and rectangles: Objects of named Double
// components, read back from that form or from an array of numbers.

#include "data/json/JsonData.h"

namespace quillon {

namespace {
// Looks the field up and, when it is there and not null, calls the given reader on it. The
// fallback serves twice: it is the result when GetField gives null, and it is passed on for a
// field whose kind the reader does not take.
template <class Value>
Value FieldAs(const JsonData& data, const JsonKey& key, Value fallback,
              Value (JsonData::*reader)(Value) const) {
  Ref<JsonData> field = data.GetField(key);
  return field ? (field.Get()->*reader)(fallback) : fallback;
}
}  // namespace

// Each float component passes through Set and From, which widens it to double, so even a whole
// number such as 3 is stored as a Double.
void JsonData::SetVector2(engine::Vector2 value) {
  Set("x", value.x);
  Set("y", value.y);
}

void JsonData::SetVector3(engine::Vector3 value) {
  Set("x", value.x);
  Set("y", value.y);
  Set("z", value.z);
}

void JsonData::SetVector4(engine::Vector4 value) {
  Set("x", value.x);
  Set("y", value.y);
  Set("z", value.z);
  Set("w", value.w);
}

// The names differ from those of SetVector4, so an object with just these fields reads as four
// zeros through AsVector4; the array form suits both readers.
void JsonData::SetColor(engine::Color value) {
  Set("r", value.r);
  Set("g", value.g);
  Set("b", value.b);
  Set("a", value.a);
}

void JsonData::SetRect(const engine::Rect& value) {
  Set("x", value.x);
  Set("y", value.y);
  Set("width", value.width);
  Set("height", value.height);
}

// The value must already be an Array: payload_.list is read without looking at type_, and for
// another kind the union holds something else there.
float JsonData::ComponentAt(size_t index) const {
  const auto& items = payload_.list->items;
  if (index >= items.size()) return 0;
  const JsonType kind = items[index].Kind();
  const bool number = kind == JsonType::Int || kind == JsonType::Long || kind == JsonType::Double;
  // A string or boolean element is not converted, so [1, "2"] read as a Vector2 gives (1, 0).
  return number ? items[index].AsFloat(0) : 0;
}

engine::Vector2 JsonData::AsVector2(engine::Vector2 fallback) const {
  if (IsObject()) return {FloatField("x", 0), FloatField("y", 0)};
  if (IsArray()) return {ComponentAt(0), ComponentAt(1)};
  return fallback;
}

engine::Vector3 JsonData::AsVector3(engine::Vector3 fallback) const {
  if (IsObject()) return {FloatField("x", 0), FloatField("y", 0), FloatField("z", 0)};
  if (IsArray()) return {ComponentAt(0), ComponentAt(1), ComponentAt(2)};
  return fallback;
}

engine::Vector4 JsonData::AsVector4(engine::Vector4 fallback) const {
  if (IsObject()) return {FloatField("x", 0), FloatField("y", 0), FloatField("z", 0), FloatField("w", 0)};
  if (IsArray()) return {ComponentAt(0), ComponentAt(1), ComponentAt(2), ComponentAt(3)};
  return fallback;
}

engine::Color JsonData::AsColor(engine::Color fallback) const {
  if (IsObject()) return {FloatField("r", 0), FloatField("g", 0), FloatField("b", 0), FloatField("a", 0)};
  if (IsArray()) return {ComponentAt(0), ComponentAt(1), ComponentAt(2), ComponentAt(3)};
  return fallback;
}

engine::Rect JsonData::AsRect(const engine::Rect& fallback) const {
  if (IsObject()) {
    return {FloatField("x", 0), FloatField("y", 0), FloatField("width", 0), FloatField("height", 0)};
  }
  if (!IsArray()) return fallback;
  // Applied as edges, as the files were always read: the right and bottom edges stay at 0.
  const size_t count = payload_.list->items.size();
  engine::Rect rect;
  // The order matters, since moving an edge also changes the size. [10, 20, 30] first gives x 10
  // with width -10, then y 20 with height -20, and the third element sets the width to 30. The
  // counts are tested because a missing size keeps what its edge left, where ComponentAt would
  // give 0.
  if (count > 0) rect.SetXMin(ComponentAt(0));
  if (count > 1) rect.SetYMin(ComponentAt(1));
  if (count > 2) rect.width = ComponentAt(2);
  if (count > 3) rect.height = ComponentAt(3);
  return rect;
}

engine::Vector2 JsonData::Vector2Field(const JsonKey& key, engine::Vector2 fallback) const {
  return FieldAs(*this, key, fallback, &JsonData::AsVector2);
}

engine::Vector3 JsonData::Vector3Field(const JsonKey& key, engine::Vector3 fallback) const {
  return FieldAs(*this, key, fallback, &JsonData::AsVector3);
}

engine::Vector4 JsonData::Vector4Field(const JsonKey& key, engine::Vector4 fallback) const {
  return FieldAs(*this, key, fallback, &JsonData::AsVector4);
}

engine::Color JsonData::ColorField(const JsonKey& key, engine::Color fallback) const {
  return FieldAs(*this, key, fallback, &JsonData::AsColor);
}

engine::Rect JsonData::RectField(const JsonKey& key, const engine::Rect& fallback) const {
  // Written out because AsRect takes its fallback by reference, which does not match the by-value
  // reader type of FieldAs.
  Ref<JsonData> field = GetField(key);
  return field ? field->AsRect(fallback) : fallback;
}

}  // namespace quillon
