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

namespace {

Ref<Material> CopyMaterial(Ref<Material> source) {
  if (!source) throw ArgumentError("a material to copy is required");
  return MakeRef<Material>(*source);
}
float GetFloat(const Material& material, std::string name) { return material.GetFloat(name); }
void SetFloat(Material& material, std::string name, float value) { material.SetFloat(name, value); }
bool HasProperty(const Material& material, std::string name) { return material.HasProperty(name); }
bool InstancingOf(const Material& material) { return material.enableInstancing; }
void SetInstancing(Material& material, bool enable) { material.enableInstancing = enable; }

bool EnabledOf(const Renderer& renderer) { return renderer.Enabled(); }
void SetEnabled(Renderer& renderer, bool enabled) { renderer.SetEnabled(enabled); }
Ref<Material> SharedMaterialOf(const Renderer& renderer) { return renderer.SharedMaterial(); }
void SetSharedMaterial(Renderer& renderer, Ref<Material> material) {
  renderer.SetSharedMaterial(std::move(material));
}
engine::Bounds BoundsOf(const Renderer& renderer) { return renderer.GetBounds(); }

Ref<Mesh> SharedMeshOf(const MeshFilter& filter) { return filter.SharedMesh(); }
void SetSharedMesh(MeshFilter& filter, Ref<Mesh> mesh) { filter.SetSharedMesh(std::move(mesh)); }

}  // namespace

void Engine_RenderWrap::Register(lua::Binder& binder) {
  binder.Class<Mesh, engine::Asset>("Mesh").Constructor<>().End();
  binder.Class<Material, engine::Asset>("Material")
      .Method("GetFloat", &GetFloat)
      .Method("SetFloat", &SetFloat)
      .Method("HasProperty", &HasProperty)
      .Function("New", &CopyMaterial)
      .Property("enableInstancing", &InstancingOf, &SetInstancing)
      .End();
  binder.Class<Renderer, engine::Component>("Renderer")
      .Property("enabled", &EnabledOf, &SetEnabled)
      .Property("sharedMaterial", &SharedMaterialOf, &SetSharedMaterial)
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
