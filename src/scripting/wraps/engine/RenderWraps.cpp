#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Material;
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

}  // namespace

void Engine_RenderWrap::Register(lua::Binder& binder) {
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
}

}  // namespace quillon::wraps
