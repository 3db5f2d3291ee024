#pragma once
/// A shader with the values it draws with.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedSet.h"
#include "platform/engine/assets/Asset.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/material/Shader.h"
#include "platform/engine/render/material/ShaderValues.h"

namespace quillon::engine {

class Texture;

/// Holds values by property id, whether or not its shader declares them, so that a shader swap keeps
/// every value and a swap back finds them again; a new shader's properties that the material lacks start
/// at the shader's defaults. Reading a value never set gives the shader's default only through that
/// filling; otherwise zero. A copy is a new material with the same shader, values, keywords and flags.
/// Main thread.
class Material final : public Extends<Material, Asset> {
 public:
  static const TypeInfo& StaticType();

  Material() = default;
  explicit Material(Ref<Shader> shader);
  Material(const Material& other) = default;

  const Ref<Shader>& GetShader() const noexcept { return shader_; }
  /// Swaps the shader; every value stays, and the new shader's missing properties get its defaults.
  void SetShader(Ref<Shader> shader);
  /// Takes over the values and keywords of `other`; the shader stays.
  void CopyPropertiesFromMaterial(const Material& other);

  /// Whether the shader declares the property.
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
  bool HasProperty(int32_t id) const;
  /// The shader's texture properties, in declaration order.
  std::vector<std::string> GetTexturePropertyNames() const;

  void SetFloat(int32_t id, float value) { values_.SetFloat(id, value); }
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  float GetFloat(int32_t id) const { return values_.GetFloat(id); }
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  /// Integers are stored as floats, as shaders read them; reading truncates, saturating.
  void SetInt(int32_t id, int32_t value) { SetFloat(id, static_cast<float>(value)); }
  void SetInt(std::string_view name, int32_t value) { SetInt(Shader::PropertyToID(name), value); }
  int32_t GetInt(int32_t id) const;
  int32_t GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
  void SetVector(int32_t id, Vector4 value) { values_.SetVector(id, value); }
  void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
  Vector4 GetVector(int32_t id) const { return values_.GetVector(id); }
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  void SetColor(int32_t id, Color value) { SetVector(id, Vector4(value)); }
  void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
  Color GetColor(int32_t id) const { return Color(GetVector(id)); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  void SetMatrix(int32_t id, const Matrix4x4& value) { values_.SetMatrix(id, value); }
  void SetMatrix(std::string_view name, const Matrix4x4& value) {
    SetMatrix(Shader::PropertyToID(name), value);
  }
  Matrix4x4 GetMatrix(int32_t id) const { return values_.GetMatrix(id); }
  Matrix4x4 GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyToID(name)); }
  void SetTexture(int32_t id, Ref<Texture> texture) { values_.SetTexture(id, std::move(texture)); }
  void SetTexture(std::string_view name, Ref<Texture> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
  }
  Ref<Texture> GetTexture(int32_t id) const { return values_.GetTexture(id); }
  Ref<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
  void SetFloatArray(std::string_view name, std::span<const float> values) {
    values_.SetFloatArray(Shader::PropertyToID(name), values);
  }
  void SetVectorArray(std::string_view name, std::span<const Vector4> values) {
    values_.SetVectorArray(Shader::PropertyToID(name), values);
  }

  /// A texture property's scale and offset, (1, 1) and (0, 0) until set.
  Vector2 GetTextureScale(int32_t id) const;
  Vector2 GetTextureScale(std::string_view name) const { return GetTextureScale(Shader::PropertyToID(name)); }
  Vector2 GetTextureOffset(int32_t id) const;
  Vector2 GetTextureOffset(std::string_view name) const {
    return GetTextureOffset(Shader::PropertyToID(name));
  }
  void SetTextureScale(int32_t id, Vector2 scale);
  void SetTextureScale(std::string_view name, Vector2 scale) {
    SetTextureScale(Shader::PropertyToID(name), scale);
  }
  void SetTextureOffset(int32_t id, Vector2 offset);
  void SetTextureOffset(std::string_view name, Vector2 offset) {
    SetTextureOffset(Shader::PropertyToID(name), offset);
  }

  /// "_MainTex", "_Color" and their scale and offset.
  Ref<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(Ref<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
  Color GetMainColor() const { return GetColor("_Color"); }
  void SetMainColor(Color color) { SetColor("_Color", color); }

  void EnableKeyword(std::string_view keyword) { keywords_.insert(std::string(keyword)); }
  void DisableKeyword(std::string_view keyword) { keywords_.erase(std::string(keyword)); }
  /// A scan of the few enabled keywords, so that per-pixel passes may ask without allocating.
  bool IsKeywordEnabled(std::string_view keyword) const {
    for (const std::string& enabled : keywords_) {
      if (enabled == keyword) return true;
    }
    return false;
  }
  size_t ShaderKeywordCount() const noexcept { return keywords_.size(); }
  /// The enabled keywords in the order they were enabled.
  std::vector<std::string> ShaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }
  /// Replaces the keywords; an empty list clears them.
  void SetShaderKeywords(std::span<const std::string> keywords);

  /// Passes are switched by name, ignoring ASCII case; every pass starts enabled.
  void SetShaderPassEnabled(std::string_view passName, bool enabled);
  bool GetShaderPassEnabled(std::string_view passName) const;
  /// The shader's pass of that name, or -1; the shader's pass count and names.
  int32_t FindPass(std::string_view passName) const { return shader_ ? shader_->FindPass(passName) : -1; }
  int32_t PassCount() const { return shader_ ? shader_->PassCount() : 0; }
  /// The value of the shader's tag, its fallbacks searched when asked, or `defaultValue`.
  std::string GetTag(std::string_view tag, bool searchFallbacks, std::string_view defaultValue = {}) const;

  /// Whether instanced draws may use this material.
  bool enableInstancing = false;

  /// Every stored value, for drawing and copying.
  const ShaderValues& Values() const noexcept { return values_; }

 protected:
  void OnDestroyed() override;

 private:
  ShaderValue& TextureEntry(int32_t id);
  void FillDefaults();

  Ref<Shader> shader_;
  ShaderValues values_;
  OrderedSet<std::string> keywords_;
  std::vector<std::string> disabledPasses_;
};

}  // namespace quillon::engine
