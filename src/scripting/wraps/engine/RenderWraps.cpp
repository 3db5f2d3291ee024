#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/mesh/Mesh.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Camera;
using engine::Material;
using engine::Mesh;
using engine::MeshFilter;
using engine::MeshRenderer;
using engine::Renderer;
using engine::Shader;

namespace {

Ref<Shader> FindShader(std::string name) { return Shader::Find(name); }
int32_t PropertyToID(std::string name) { return Shader::PropertyToID(name); }
std::string ShaderName(const Shader& shader) { return shader.Name(); }

Ref<Material> NewMaterial(Ref<Shader> shader) { return MakeRef<Material>(std::move(shader)); }
Ref<Material> CopyMaterial(Ref<Material> source) {
  if (!source) throw ArgumentError("a material to copy is required");
  return MakeRef<Material>(*source);
}
Ref<Shader> ShaderOf(const Material& material) { return material.GetShader(); }
void SetShader(Material& material, Ref<Shader> shader) { material.SetShader(std::move(shader)); }
float GetFloat(const Material& material, std::string name) { return material.GetFloat(name); }
void SetFloat(Material& material, std::string name, float value) { material.SetFloat(name, value); }
engine::Color GetColor(const Material& material, std::string name) { return material.GetColor(name); }
void SetColor(Material& material, std::string name, engine::Color value) { material.SetColor(name, value); }
Ref<engine::Texture> GetTexture(const Material& material, std::string name) {
  return material.GetTexture(name);
}
void SetTexture(Material& material, std::string name, Ref<engine::Texture> value) {
  material.SetTexture(name, std::move(value));
}
bool HasProperty(const Material& material, std::string name) { return material.HasProperty(name); }
void EnableKeyword(Material& material, std::string keyword) { material.EnableKeyword(keyword); }
void DisableKeyword(Material& material, std::string keyword) { material.DisableKeyword(keyword); }
bool IsKeywordEnabled(const Material& material, std::string keyword) {
  return material.IsKeywordEnabled(keyword);
}
bool InstancingOf(const Material& material) { return material.enableInstancing; }
void SetInstancing(Material& material, bool enable) { material.enableInstancing = enable; }

bool EnabledOf(const Renderer& renderer) { return renderer.Enabled(); }
void SetEnabled(Renderer& renderer, bool enabled) { renderer.SetEnabled(enabled); }
Ref<Material> SharedMaterialOf(const Renderer& renderer) { return renderer.SharedMaterial(); }
void SetSharedMaterial(Renderer& renderer, Ref<Material> material) {
  renderer.SetSharedMaterial(std::move(material));
}
std::vector<Ref<Material>> SharedMaterialsOf(const Renderer& renderer) { return renderer.SharedMaterials(); }
void SetSharedMaterials(Renderer& renderer, std::vector<Ref<Material>> materials) {
  renderer.SetSharedMaterials(materials);
}
engine::Bounds BoundsOf(const Renderer& renderer) { return renderer.GetBounds(); }

Ref<Mesh> SharedMeshOf(const MeshFilter& filter) { return filter.SharedMesh(); }
void SetSharedMesh(MeshFilter& filter, Ref<Mesh> mesh) { filter.SetSharedMesh(std::move(mesh)); }

}  // namespace

void Engine_RenderWrap::Register(lua::Binder& binder) {
  binder.Class<Shader, engine::Asset>("Shader")
      .Function("Find", &FindShader)
      .Function("PropertyToID", &PropertyToID)
      .Method("IsSupported", &Shader::IsSupported)
      .Getter("name", &ShaderName)
      .End();
  binder.Class<Mesh, engine::Asset>("Mesh").Constructor<>().End();
  binder.Class<Material, engine::Asset>("Material")
      .Method("GetFloat", &GetFloat)
      .Method("SetFloat", &SetFloat)
      .Method("GetColor", &GetColor)
      .Method("SetColor", &SetColor)
      .Method("GetTexture", &GetTexture)
      .Method("SetTexture", &SetTexture)
      .Method("HasProperty", &HasProperty)
      .Method("EnableKeyword", &EnableKeyword)
      .Method("DisableKeyword", &DisableKeyword)
      .Method("IsKeywordEnabled", &IsKeywordEnabled)
      .Function("New", &NewMaterial, &CopyMaterial)
      .Property("shader", &ShaderOf, &SetShader)
      .Property("enableInstancing", &InstancingOf, &SetInstancing)
      .End();
  binder.Class<Renderer, engine::Component>("Renderer")
      .Property("enabled", &EnabledOf, &SetEnabled)
      .Property("sharedMaterial", &SharedMaterialOf, &SetSharedMaterial)
      .Property("sharedMaterials", &SharedMaterialsOf, &SetSharedMaterials)
      .Getter("bounds", &BoundsOf)
      .End();
  binder.Class<MeshRenderer, Renderer>("MeshRenderer").End();
  binder.Class<MeshFilter, engine::Component>("MeshFilter")
      .Property("sharedMesh", &SharedMeshOf, &SetSharedMesh)
      .End();
  binder.Class<Camera, engine::Behaviour>("Camera")
      .Variable("fieldOfView", &Camera::fieldOfView)
      .Variable("nearClipPlane", &Camera::nearClipPlane)
      .Variable("farClipPlane", &Camera::farClipPlane)
      .Variable("depth", &Camera::depth)
      .StaticProperty("main", &Camera::Main)
      .End();
}

}  // namespace quillon::wraps
