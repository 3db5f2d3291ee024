/*
 * Moves the main texture offset of each material by its own speed on every frame. Start fetches
 * the materials and prepares the property id that Update uses, and OnDestroyed destroys those
 * materials.
 */
#include "scene/effects/UVScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/frame/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/renderer/Renderer.h"
#include "scene/utility/ShaderProperty.h"

namespace quillon {

const TypeInfo& UVScroll::StaticType() {
  static const TypeInfo type = ClassBuilder<UVScroll, engine::Behaviour>("Quillon.UVScroll")
                                   .Field("scrollSpeed", &UVScroll::scrollSpeed)
                                   .Build();
  return type;
}

void UVScroll::Start() {
  if (Ref<engine::Renderer> renderer = GetGameObject()->GetComponent<engine::Renderer>()) {
    materials = renderer->Materials();
    ShaderProperty::Init();
  }
}

void UVScroll::Update() {
  if (materials.empty() || scrollSpeed.empty()) return;
  // Surplus materials stay still and surplus speeds are ignored.
  size_t n = std::min(materials.size(), scrollSpeed.size());
  float step = engine::Time::DeltaTime();
  for (size_t i = 0; i < n; ++i) {
    const Ref<engine::Material>& material = materials[i];
    if (!material) continue;
    engine::Vector2 offset = material->GetTextureOffset(ShaderProperty::mainTex) + scrollSpeed[i] * step;
    // Subtracting the floor wraps both directions: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    // Keeping the offset small also preserves float precision over a long run.
    offset = {offset.x - std::floor(offset.x), offset.y - std::floor(offset.y)};
    material->SetTextureOffset(ShaderProperty::mainTex, offset);
  }
}

void UVScroll::OnDestroyed() {
  for (auto& material : materials) {
    if (material) engine::EngineObject::DestroyImmediate(material);
  }
  materials.clear();
  Behaviour::OnDestroyed();
}

}  // namespace quillon
