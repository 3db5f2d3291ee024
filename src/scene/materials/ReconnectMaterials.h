#pragma once
/// Re-binds materials to the shaders of the same name that the running engine has, after loading.

#include <span>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon::ReconnectMaterials {

/// Each live material with a shader gets the shader found by its shader's name; one whose name is not
/// found keeps the shader it has.
void ReconnectForMaterials(std::span<const Ref<engine::Material>> materials);
void ReconnectForRenderers(std::span<const Ref<engine::Renderer>> renderers);
/// Every renderer on the object and below it, inactive included, then the UI graphics' materials.
void ReconnectForGameObject(const Ref<engine::GameObject>& gameObject);
/// A material or a scene object; anything else is left alone.
void ReconnectForResource(const Ref<Object>& resource);
void ReconnectForResources(std::span<const Ref<Object>> resources);
/// Every top-level object of the active scene.
void ReconnectAll();

}  // namespace quillon::ReconnectMaterials
