#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "platform/engine/render/renderer/Renderer.h"
#include "platform/lua/ClassScope.h"
#include "scene/materials/MaterialExtension.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Material;
using engine::Shader;

namespace {

Ref<Shader> FindShader(std::string name) { return Shader::Find(name); }
int32_t PropertyToID(std::string name) { return Shader::PropertyToID(name); }
std::string ShaderName(Shader& shader) { return shader.Name(); }

Ref<Material> NewMaterial(Ref<Shader> shader) { return MakeRef<Material>(std::move(shader)); }
Ref<Material> CopyMaterial(Ref<Material> source) {
  if (!source) throw ArgumentError("a material to copy is required");
  return MakeRef<Material>(*source);
}
Ref<Shader> GetShader(Material& material) { return material.GetShader(); }
void SetShader(Material& material, Ref<Shader> shader) { material.SetShader(std::move(shader)); }
bool HasProperty(Material& material, std::string name) { return material.HasProperty(name); }
float GetFloat(Material& material, std::string name) { return material.GetFloat(name); }
void SetFloat(Material& material, std::string name, float value) { material.SetFloat(name, value); }
engine::Color GetColor(Material& material, std::string name) { return material.GetColor(name); }
void SetColor(Material& material, std::string name, engine::Color value) { material.SetColor(name, value); }
Ref<engine::Texture> GetTexture(Material& material, std::string name) { return material.GetTexture(name); }
void SetTexture(Material& material, std::string name, Ref<engine::Texture> value) {
  material.SetTexture(name, std::move(value));
}
void EnableKeyword(Material& material, std::string keyword) { material.EnableKeyword(keyword); }
void DisableKeyword(Material& material, std::string keyword) { material.DisableKeyword(keyword); }
bool IsKeywordEnabled(Material& material, std::string keyword) { return material.IsKeywordEnabled(keyword); }

// The extension functions take the material as their first argument, as the scripts' `:` call passes it.
void CopyTextureProperty(Material& m, int32_t id, Ref<Material> source) {
  MaterialExtension::CopyTextureProperty(RefTo(&m), id, source);
}
void CopyColorProperty(Material& m, int32_t id, Ref<Material> source) {
  MaterialExtension::CopyColorProperty(RefTo(&m), id, source);
}
void CopyMatrixProperty(Material& m, int32_t id, Ref<Material> source) {
  MaterialExtension::CopyMatrixProperty(RefTo(&m), id, source);
}
void CopyVectorProperty(Material& m, int32_t id, Ref<Material> source) {
  MaterialExtension::CopyVectorProperty(RefTo(&m), id, source);
}
void CopyFloatProperty(Material& m, int32_t id, Ref<Material> source) {
  MaterialExtension::CopyFloatProperty(RefTo(&m), id, source);
}
void CopyIntProperty(Material& m, int32_t id, Ref<Material> source) {
  MaterialExtension::CopyIntProperty(RefTo(&m), id, source);
}
void CopyAllTextureProperties(Material& m, Ref<Material> source) {
  MaterialExtension::CopyAllTextureProperties(RefTo(&m), source);
}

bool RendererEnabled(engine::Renderer& renderer) { return renderer.Enabled(); }
void SetRendererEnabled(engine::Renderer& renderer, bool enabled) { renderer.SetEnabled(enabled); }
Ref<Material> SharedMaterial(engine::Renderer& renderer) { return renderer.SharedMaterial(); }
void SetSharedMaterial(engine::Renderer& renderer, Ref<Material> material) {
  renderer.SetSharedMaterial(std::move(material));
}
std::vector<Ref<Material>> SharedMaterials(engine::Renderer& renderer) { return renderer.SharedMaterials(); }
void SetSharedMaterials(engine::Renderer& renderer, std::vector<Ref<Material>> materials) {
  renderer.SetSharedMaterials(materials);
}

}  // namespace

void Engine_RenderWrap::Register(lua::Binder& binder) {
  binder.Class<Shader, engine::Asset>("Shader")
      .Function("Find", &FindShader)
      .Function("PropertyToID", &PropertyToID)
      .Method("IsSupported", &Shader::IsSupported)
      .Getter("name", &ShaderName)
      .End();
  binder.Class<Material, engine::Asset>("Material")
      .Method("HasProperty", &HasProperty)
      .Method("GetFloat", &GetFloat)
      .Method("SetFloat", &SetFloat)
      .Method("GetColor", &GetColor)
      .Method("SetColor", &SetColor)
      .Method("GetTexture", &GetTexture)
      .Method("SetTexture", &SetTexture)
      .Method("EnableKeyword", &EnableKeyword)
      .Method("DisableKeyword", &DisableKeyword)
      .Method("IsKeywordEnabled", &IsKeywordEnabled)
      .Method("CopyTextureProperty", &CopyTextureProperty)
      .Method("CopyColorProperty", &CopyColorProperty)
      .Method("CopyMatrixProperty", &CopyMatrixProperty)
      .Method("CopyVectorProperty", &CopyVectorProperty)
      .Method("CopyFloatProperty", &CopyFloatProperty)
      .Method("CopyIntProperty", &CopyIntProperty)
      .Method("CopyAllTextureProperties", &CopyAllTextureProperties)
      .Function("New", &NewMaterial, &CopyMaterial)
      .Property("shader", &GetShader, &SetShader)
      .End();
  binder.Class<engine::Renderer, engine::Component>("Renderer")
      .Property("enabled", &RendererEnabled, &SetRendererEnabled)
      .Property("sharedMaterial", &SharedMaterial, &SetSharedMaterial)
      .Property("sharedMaterials", &SharedMaterials, &SetSharedMaterials)
      .End();
  binder.Class<engine::MeshRenderer, engine::Renderer>("MeshRenderer").End();
}

}  // namespace quillon::wraps
