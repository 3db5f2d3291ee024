/*
 * Keeps a material's values apart from its shader, so that either can change without losing the
 * other. Setting a shader or copying from another material ends in FillDefaults, which adds what
 * the shader declares and the material lacks. Texture scale and offset share one four-part vector,
 * written through TextureEntry. Keywords and disabled passes are kept beside the values and are
 * not checked against the shader.
 */
#include "platform/engine/render/material/Material.h"

#include "base/Numbers.h"
#include "platform/engine/assets/Texture.h"

namespace quillon::engine {

namespace {

// Changes only A to Z, independent of the locale, and leaves other bytes as they are.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = LowerAscii(c);
  return lowered;
}

}  // namespace

const TypeInfo& Material::StaticType() {
  static const TypeInfo type = ClassBuilder<Material, Asset>("Engine.Material")
                                   .Field("enableInstancing", &Material::enableInstancing)
                                   .Build();
  return type;
}

Material::Material(Ref<Shader> shader) {
  // The name is read before the shader is moved away on the next line. A null shader leaves the
  // material unnamed and without defaults.
  if (shader) SetName(shader->Name());
  SetShader(std::move(shader));
}

void Material::SetShader(Ref<Shader> shader) {
  shader_ = std::move(shader);
  FillDefaults();
}

void Material::FillDefaults() {
  if (!shader_) return;
  for (const ShaderProperty& property : shader_->Properties()) {
    // Any stored entry wins, whatever its kind: a value of 0.5 set earlier stays 0.5 even if the
    // new shader's default is 1.
    if (values_.Find(property.id) != nullptr) continue;
    switch (property.type) {
      case ShaderPropertyType::Color:
      case ShaderPropertyType::Vector:
        values_.SetVector(property.id, property.defaultValue);
        break;
      case ShaderPropertyType::Float:
      case ShaderPropertyType::Range:
      case ShaderPropertyType::Int:
        // Integers share the float storage that SetInt and GetInt use; a scalar default sits in
        // the x part.
        values_.SetFloat(property.id, property.defaultValue.x);
        break;
      case ShaderPropertyType::Texture:
        values_.SetTexture(property.id, nullptr);
        break;
    }
  }
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  // Copying from itself would change nothing, and this keeps Assign from reading the values it is
  // replacing.
  if (&other == this) return;
  values_.Assign(other.values_);
  keywords_ = other.keywords_;
  // The other material may have another shader, so properties that only this one's shader declares
  // are missing after the copy and get their defaults again.
  FillDefaults();
}

bool Material::HasProperty(int32_t id) const { return shader_ && shader_->FindProperty(id) != nullptr; }

std::vector<std::string> Material::GetTexturePropertyNames() const {
  std::vector<std::string> names;
  if (!shader_) return names;
  for (const ShaderProperty& property : shader_->Properties()) {
    if (property.type == ShaderPropertyType::Texture) names.push_back(property.name);
  }
  return names;
}

int32_t Material::GetInt(int32_t id) const { return SaturatingCast<int32_t>(GetFloat(id)); }

// Returns a writable texture entry. A missing entry, or one of another kind, starts with no
// texture, scale (1, 1) and offset (0, 0), so setting only the offset does not leave a zero scale.
ShaderValue& Material::TextureEntry(int32_t id) {
  if (const ShaderValue* existing = values_.Find(id);
      existing && existing->kind == ShaderValueKind::Texture) {
    // Find gives read-only access, so Set fetches the entry for writing; this relies on Set
    // keeping the contents of an entry that already has this kind.
    return values_.Set(id, ShaderValueKind::Texture);
  }
  ShaderValue& entry = values_.Set(id, ShaderValueKind::Texture);
  entry.texture = nullptr;
  entry.scaleOffset = Vector4(1, 1, 0, 0);
  return entry;
}

Vector2 Material::GetTextureScale(int32_t id) const {
  const ShaderValue* entry = values_.Find(id);
  if (entry == nullptr || entry->kind != ShaderValueKind::Texture) return {1, 1};
  // The scale lies in x and y, the offset in z and w.
  return {entry->scaleOffset.x, entry->scaleOffset.y};
}

Vector2 Material::GetTextureOffset(int32_t id) const {
  const ShaderValue* entry = values_.Find(id);
  if (entry == nullptr || entry->kind != ShaderValueKind::Texture) return {0, 0};
  return {entry->scaleOffset.z, entry->scaleOffset.w};
}

void Material::SetTextureScale(int32_t id, Vector2 scale) {
  ShaderValue& entry = TextureEntry(id);
  entry.scaleOffset.x = scale.x;
  entry.scaleOffset.y = scale.y;
}

void Material::SetTextureOffset(int32_t id, Vector2 offset) {
  ShaderValue& entry = TextureEntry(id);
  entry.scaleOffset.z = offset.x;
  entry.scaleOffset.w = offset.y;
}

void Material::SetShaderKeywords(std::span<const std::string> keywords) {
  keywords_ = {};
  for (const std::string& keyword : keywords) keywords_.insert(keyword);
}

void Material::SetShaderPassEnabled(std::string_view passName, bool enabled) {
  const std::string key = Lowered(passName);
  // Removing the name first keeps it from being listed twice when a pass is disabled repeatedly.
  // "ShadowCaster" and "SHADOWCASTER" share the key "shadowcaster".
  std::erase(disabledPasses_, key);
  if (!enabled) disabledPasses_.push_back(key);
}

bool Material::GetShaderPassEnabled(std::string_view passName) const {
  return std::find(disabledPasses_.begin(), disabledPasses_.end(), Lowered(passName)) ==
         disabledPasses_.end();
}

std::string Material::GetTag(std::string_view tag, bool searchFallbacks,
                             std::string_view defaultValue) const {
  std::string value = shader_ ? shader_->FindTag(tag, searchFallbacks) : std::string();
  // A tag with an empty value counts as missing and gives the default.
  return value.empty() ? std::string(defaultValue) : value;
}

// Lets go of the shader and textures, so a destroyed material that is still referenced does not
// keep them alive.
void Material::OnDestroyed() {
  shader_ = nullptr;
  values_.ReleaseTextures();
  Asset::OnDestroyed();
}

}  // namespace quillon::engine
