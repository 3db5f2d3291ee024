/*
 * Holds a JSON value as null, a node reference or a bare scalar, and turns the scalar into a node
 * the first time one is needed. held_ says which kind of member is alive in bits_; scalar_ counts
 * only while held_ is Scalar. References in the union are constructed and destroyed by hand, so
 * held_ must change along with them. The As readers leave a scalar in place, while Node, and with
 * it copying, converts it even in a const slot.
 */
#include "data/json/JsonSlot.h"

#include <cstring>
#include <new>

#include "data/json/JsonData.h"

namespace quillon {

namespace detail {
StringBlock* NewStringBlock(std::string_view text) {
  auto* block = static_cast<StringBlock*>(::operator new(sizeof(StringBlock) + text.size()));
  block->size = static_cast<uint32_t>(text.size());
  // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
  if (!text.empty()) std::memcpy(block + 1, text.data(), text.size());
  return block;
}

void FreeStringBlock(StringBlock* block) noexcept { ::operator delete(block); }
}  // namespace detail

JsonSlot::JsonSlot(Ref<JsonData> node) noexcept {
  if (!node) return;
  new (&bits_.node) Ref<JsonData>(std::move(node));
  held_ = Held::Node;
}

JsonSlot::JsonSlot(const JsonSlot& other) {
  if (other.held_ == Held::Null) return;
  // Copies share one value, as copies of a reference do: a scalar gets its node first.
  new (&bits_.node) Ref<JsonData>(other.Node());
  held_ = Held::Node;
}

// The caller sets other.held_ to Null afterwards; otherwise other's destructor would destroy the
// reference a second time.
void JsonSlot::MoveNodeFrom(JsonSlot& other) noexcept {
  new (&bits_.node) Ref<JsonData>(std::move(other.bits_.node));
  other.bits_.node.~Ref();
}

// Taking other by value completes the copy or move before Reset, so assigning a slot to itself
// keeps its value.
JsonSlot& JsonSlot::operator=(JsonSlot other) noexcept {
  Reset();
  new (this) JsonSlot(std::move(other));
  return *this;
}

void JsonSlot::Reset() noexcept {
  if (held_ == Held::Node) bits_.node.~Ref();
  if (held_ == Held::Scalar && scalar_ == JsonType::String) detail::FreeStringBlock(bits_.string);
  held_ = Held::Null;
}

JsonSlot JsonSlot::Int(int32_t value) {
  JsonSlot slot;
  slot.bits_.int32 = value;
  slot.held_ = Held::Scalar;
  slot.scalar_ = JsonType::Int;
  return slot;
}

JsonSlot JsonSlot::Long(int64_t value) {
  JsonSlot slot;
  slot.bits_.int64 = value;
  slot.held_ = Held::Scalar;
  slot.scalar_ = JsonType::Long;
  return slot;
}

JsonSlot JsonSlot::Double(double value) {
  JsonSlot slot;
  slot.bits_.real = value;
  slot.held_ = Held::Scalar;
  slot.scalar_ = JsonType::Double;
  return slot;
}

JsonSlot JsonSlot::Boolean(bool value) {
  JsonSlot slot;
  slot.bits_.boolean = value;
  slot.held_ = Held::Scalar;
  slot.scalar_ = JsonType::Boolean;
  return slot;
}

JsonSlot JsonSlot::String(std::string_view value) {
  JsonSlot slot;
  // If the allocation throws, held_ is still Null and no stray pointer gets freed.
  slot.bits_.string = detail::NewStringBlock(value);
  slot.held_ = Held::Scalar;
  slot.scalar_ = JsonType::String;
  return slot;
}

// The node is allocated before anything changes, so a failure leaves the scalar intact. Setting
// held_ to Node ends the slot's claim to a string block; scalar_ stays String, which is why Reset
// tests held_ first.
void JsonSlot::MakeNode() const {
  auto node = MakeRef<JsonData>();
  node->type_ = scalar_;
  node->payload_.int64 = bits_.int64;  // every scalar, the string block's pointer included, moves over
  new (&bits_.node) Ref<JsonData>(std::move(node));
  held_ = Held::Node;
}

const Ref<JsonData>& JsonSlot::Node() const {
  static const Ref<JsonData> null;
  if (held_ == Held::Scalar) MakeNode();
  return held_ == Held::Node ? bits_.node : null;
}

JsonSlot::operator bool() const noexcept {
  return held_ == Held::Scalar || (held_ == Held::Node && static_cast<bool>(bits_.node));
}

JsonType JsonSlot::Kind() const noexcept {
  if (held_ == Held::Scalar) return scalar_;
  return held_ == Held::Node && bits_.node ? bits_.node.Get()->GetJsonType() : JsonType::None;
}

int32_t JsonSlot::AsInt(int32_t fallback) const {
  // In place, a Double 2.9 gives 2 and a Long 4294967301 gives 5; a null gives the fallback.
  return InPlace() ? detail::IntOf(scalar_, bits_, fallback) : (*this ? Get()->AsInt(fallback) : fallback);
}

int64_t JsonSlot::AsLong(int64_t fallback) const {
  return InPlace() ? detail::LongOf(scalar_, bits_, fallback) : (*this ? Get()->AsLong(fallback) : fallback);
}

float JsonSlot::AsFloat(float fallback) const {
  return InPlace() ? detail::FloatOf(scalar_, bits_, fallback)
                   : (*this ? Get()->AsFloat(fallback) : fallback);
}

double JsonSlot::AsDouble(double fallback) const {
  return InPlace() ? detail::DoubleOf(scalar_, bits_, fallback)
                   : (*this ? Get()->AsDouble(fallback) : fallback);
}

bool JsonSlot::AsBool(bool fallback) const {
  if (InPlace()) return scalar_ == JsonType::Boolean ? bits_.boolean : fallback;
  return *this ? Get()->AsBool(fallback) : fallback;
}

std::string JsonSlot::AsString(std::string_view fallback) const {
  // Numbers are not turned into text here: an Int 5 in place gives the fallback, not "5".
  if (InPlace()) return std::string(scalar_ == JsonType::String ? InnerString() : fallback);
  return *this ? Get()->AsString(fallback) : std::string(fallback);
}

}  // namespace quillon
