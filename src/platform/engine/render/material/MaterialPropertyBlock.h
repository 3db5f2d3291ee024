#pragma once
/// Values that override a material's for one renderer or one draw, without copying the material.

#include <span>
#include <string_view>
#include <vector>

#include "base/TypeInfo.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/material/Shader.h"
#include "platform/engine/render/material/ShaderValues.h"

namespace quillon::engine {

/// A plain counted value holder: renderers and instanced draws copy it when it is handed to them, so the
/// caller may change or reuse it at once. Main thread.
class MaterialPropertyBlock final : public Extends<MaterialPropertyBlock, Object> {
 public:
  static const TypeInfo& StaticType();

  bool IsEmpty() const noexcept { return values_.Empty(); }
  void Clear() { values_.Clear(); }

  void SetFloat(int32_t id, float value) { values_.SetFloat(id, value); }
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  float GetFloat(std::string_view name) const { return values_.GetFloat(Shader::PropertyToID(name)); }
  void SetVector(int32_t id, Vector4 value) { values_.SetVector(id, value); }
  void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
  Vector4 GetVector(std::string_view name) const { return values_.GetVector(Shader::PropertyToID(name)); }
  void SetColor(std::string_view name, Color value) { SetVector(name, Vector4(value)); }
  Color GetColor(std::string_view name) const { return Color(GetVector(name)); }
  void SetMatrix(std::string_view name, const Matrix4x4& value) {
    values_.SetMatrix(Shader::PropertyToID(name), value);
  }
  Matrix4x4 GetMatrix(std::string_view name) const { return values_.GetMatrix(Shader::PropertyToID(name)); }
  void SetTexture(std::string_view name, Ref<Texture> texture) {
    values_.SetTexture(Shader::PropertyToID(name), std::move(texture));
  }
  Ref<Texture> GetTexture(std::string_view name) const {
    return values_.GetTexture(Shader::PropertyToID(name));
  }
  void SetFloatArray(std::string_view name, std::span<const float> values) {
    values_.SetFloatArray(Shader::PropertyToID(name), values);
  }
  std::vector<float> GetFloatArray(std::string_view name) const {
    return values_.GetFloatArray(Shader::PropertyToID(name));
  }
  void SetVectorArray(int32_t id, std::span<const Vector4> values) { values_.SetVectorArray(id, values); }
  void SetVectorArray(std::string_view name, std::span<const Vector4> values) {
    SetVectorArray(Shader::PropertyToID(name), values);
  }
  std::vector<Vector4> GetVectorArray(std::string_view name) const {
    return values_.GetVectorArray(Shader::PropertyToID(name));
  }

  /// Becomes a copy of `other`, reusing this block's storage.
  void CopyFrom(const MaterialPropertyBlock& other) { values_.Assign(other.values_); }
  const ShaderValues& Values() const noexcept { return values_; }

 private:
  ShaderValues values_;
};

}  // namespace quillon::engine
