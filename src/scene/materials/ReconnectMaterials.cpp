/*
 * Gives materials the shader that the engine finds under their current shader's name. The entry
 * points take materials, renderers, scene objects, mixed resources or the whole active scene, and
 * narrow each down to single materials for one helper. Nothing is remembered between calls, so a
 * material shared by several renderers is simply looked up again for each.
 */
#include "scene/materials/ReconnectMaterials.h"

#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Graphic.h"

namespace quillon::ReconnectMaterials {

namespace {
void Reconnect(const Ref<engine::Material>& material) {
  // The name comes from the current shader, so a material without one has nothing to search by.
  if (!material || !material->GetShader()) return;
  // A shader the running engine lacks stays as it is, rather than leaving the material without one.
  if (Ref<engine::Shader> found = engine::Shader::Find(material->GetShader()->Name()))
    material->SetShader(found);
}
}  // namespace

void ReconnectForMaterials(std::span<const Ref<engine::Material>> materials) {
  for (const auto& material : materials) Reconnect(material);
}

void ReconnectForRenderers(std::span<const Ref<engine::Renderer>> renderers) {
  for (const auto& renderer : renderers) {
    // Working on the shared materials changes them for their other users too, and makes no copies
    // per renderer.
    if (renderer) ReconnectForMaterials(renderer->SharedMaterials());
  }
}

void ReconnectForGameObject(const Ref<engine::GameObject>& gameObject) {
  if (!gameObject) return;
  ReconnectForRenderers(gameObject->GetComponentsInChildren<engine::Renderer>(true));
  for (const auto& graphic : gameObject->GetComponentsInChildren<engine::Graphic>(true)) {
    // UI graphics hold their material themselves and are not covered by the renderer pass. A value
    // of another type casts to null, which Reconnect ignores.
    Reconnect(graphic->material().As<engine::Material>());
  }
}

void ReconnectForResource(const Ref<Object>& resource) {
  // The casts act as type tests: a null or unrelated resource fails both and is left alone.
  if (Ref<engine::Material> material = resource.As<engine::Material>()) {
    Reconnect(material);
  } else if (Ref<engine::GameObject> object = resource.As<engine::GameObject>()) {
    ReconnectForGameObject(object);
  }
}

void ReconnectForResources(std::span<const Ref<Object>> resources) {
  for (const auto& resource : resources) ReconnectForResource(resource);
}

void ReconnectAll() {
  for (const auto& root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    ReconnectForGameObject(root);
}

}  // namespace quillon::ReconnectMaterials
