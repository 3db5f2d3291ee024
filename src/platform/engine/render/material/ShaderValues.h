#pragma once
/// Values that materials and property blocks hand to shaders, by property id.

#include <cstdint>
#include <span>
#include <vector>

#include "base/Ref.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector4.h"

namespace quillon::engine {

/// What a stored value is. Colours are vectors; integers are kept as floats, as shaders see them.
enum class ShaderValueKind : uint8_t { Float, Vector, Matrix, Texture, FloatArray, VectorArray };

/// One value by property id. A texture entry also carries the texture's scale (xy) and offset (zw).
struct ShaderValue {
  int32_t id = 0;
  ShaderValueKind kind = ShaderValueKind::Float;
  Vector4 vector;  ///< floats in x
  Matrix4x4 matrix;
  Ref<Texture> texture;
  Vector4 scaleOffset{1, 1, 0, 0};
  std::vector<float> floats;
  std::vector<Vector4> vectors;
};

/// An ordered set of values, one per property id; setting an id again replaces its value and kind, and a
/// texture's scale and offset stay with the property when the texture changes. Main thread.
class ShaderValues {
 public:
  /// The entry of that id, or null.
  const ShaderValue* Find(int32_t id) const;
  /// The entry of that id, made as `kind` when absent; an entry of another kind becomes that kind.
  ShaderValue& Set(int32_t id, ShaderValueKind kind);

  void SetFloat(int32_t id, float value) { Set(id, ShaderValueKind::Float).vector.x = value; }
  void SetVector(int32_t id, Vector4 value) { Set(id, ShaderValueKind::Vector).vector = value; }
  void SetMatrix(int32_t id, const Matrix4x4& value) { Set(id, ShaderValueKind::Matrix).matrix = value; }
  void SetTexture(int32_t id, Ref<Texture> value) {
    Set(id, ShaderValueKind::Texture).texture = std::move(value);
  }
  void SetFloatArray(int32_t id, std::span<const float> values);
  void SetVectorArray(int32_t id, std::span<const Vector4> values);

  /// The stored value as the kind asked for; zero (the identity matrix), null or empty when absent or of
  /// another kind.
  float GetFloat(int32_t id) const;
  Vector4 GetVector(int32_t id) const;
  Matrix4x4 GetMatrix(int32_t id) const;
  Ref<Texture> GetTexture(int32_t id) const;
  std::vector<float> GetFloatArray(int32_t id) const;
  std::vector<Vector4> GetVectorArray(int32_t id) const;

  const std::vector<ShaderValue>& Entries() const noexcept { return entries_; }
  bool Empty() const noexcept { return entries_.empty(); }
  /// Drops every value; the storage is kept for reuse.
  void Clear() { entries_.clear(); }
  /// Takes every entry of `other` over this one's of the same id; others stay.
  void Merge(const ShaderValues& other);
  /// Becomes a copy of `other`, reusing the storage.
  void Assign(const ShaderValues& other) { entries_ = other.entries_; }
  /// Drops the textures, which breaks cycles when the owner is destroyed.
  void ReleaseTextures();

 private:
  const ShaderValue* FindKind(int32_t id, ShaderValueKind kind) const;
  std::vector<ShaderValue> entries_;
};

}  // namespace quillon::engine
