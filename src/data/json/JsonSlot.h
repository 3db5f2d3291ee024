#pragma once
/// Where an array element or object field keeps its value: a JSON null, a value node, or a scalar held in
/// place until someone asks for its node. Documents are mostly scalars, so a read tree holds nodes only for
/// its containers.

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/Ref.h"
#include "data/json/JsonScalars.h"

namespace quillon {

class JsonData;

/// Behaves as a Ref<JsonData>: asking for the node of a scalar held in place makes the node once and keeps
/// it, so every later read sees the same node and what is changed through it. Copying a slot shares the
/// value as copying a reference does. 16 bytes. One thread at a time, like the value it belongs to.
class JsonSlot {
 public:
  JsonSlot() noexcept {}
  JsonSlot(std::nullptr_t) noexcept {}
  JsonSlot(Ref<JsonData> node) noexcept;
  JsonSlot(const JsonSlot& other);
  // Inline, since a parse moves and drops every slot a few times on its way into the tree; most of them
  // are scalars or already moved from.
  JsonSlot(JsonSlot&& other) noexcept : held_(other.held_), scalar_(other.scalar_) {
    if (held_ == Held::Node) {
      MoveNodeFrom(other);
    } else {
      bits_.int64 = other.bits_.int64;
    }
    other.held_ = Held::Null;
  }
  JsonSlot& operator=(JsonSlot other) noexcept;
  ~JsonSlot() {
    if (held_ != Held::Null) Reset();
  }

  /// Scalars held in place.
  static JsonSlot Int(int32_t value);
  static JsonSlot Long(int64_t value);
  static JsonSlot Double(double value);
  static JsonSlot Boolean(bool value);
  static JsonSlot String(std::string_view value);

  /// The node, made now for a scalar held in place; null for a JSON null.
  const Ref<JsonData>& Node() const;
  JsonData* Get() const { return Node().Get(); }
  JsonData* operator->() const { return Node().operator->(); }
  JsonData& operator*() const { return *Node(); }
  operator const Ref<JsonData>&() const { return Node(); }
  /// False for a JSON null (or a destroyed node).
  explicit operator bool() const noexcept;
  bool operator==(std::nullptr_t) const noexcept { return !*this; }

  // Reading without making a node.
  /// The kind of the value; None for a JSON null as for a None value.
  JsonType Kind() const noexcept;
  /// Whether the value is a scalar held in place; the Inner readers then give it.
  bool InPlace() const noexcept { return held_ == Held::Scalar; }
  int32_t InnerInt() const noexcept { return bits_.int32; }
  int64_t InnerLong() const noexcept { return bits_.int64; }
  double InnerDouble() const noexcept { return bits_.real; }
  bool InnerBool() const noexcept { return bits_.boolean; }
  std::string_view InnerString() const noexcept { return detail::BlockText(bits_.string); }
  // The scalar readers of the value, as JsonData's.
  int32_t AsInt(int32_t fallback) const;
  int64_t AsLong(int64_t fallback) const;
  float AsFloat(float fallback) const;
  double AsDouble(double fallback) const;
  bool AsBool(bool fallback) const;
  std::string AsString(std::string_view fallback) const;

 private:
  enum class Held : uint8_t { Null, Node, Scalar };
  union Bits {
    Bits() : int64(0) {}
    ~Bits() {}
    Ref<JsonData> node;
    bool boolean;
    int32_t int32;
    int64_t int64;
    double real;
    detail::StringBlock* string;
  };

  void Reset() noexcept;
  void MoveNodeFrom(JsonSlot& other) noexcept;
  void MakeNode() const;

  mutable Bits bits_;
  mutable Held held_ = Held::Null;
  JsonType scalar_ = JsonType::None;
};

}  // namespace quillon
