/*
 * Connects a particle system to the common renderer code by answering what mesh to draw, whether
 * there is anything to draw and how large it is. The system is looked up on the same object at
 * each call and not stored, so one added or removed later is noticed. Without a system there is no
 * content, but the bounds still have a default size.
 */
#include "platform/engine/render/renderer/ParticleSystemRenderer.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/renderer/ParticleSystem.h"

namespace quillon::engine {

const TypeInfo& ParticleSystemRenderer::StaticType() {
  static const TypeInfo type = ClassBuilder<ParticleSystemRenderer, Renderer>("Engine.ParticleSystemRenderer")
                                   .Field("renderMode", &ParticleSystemRenderer::renderMode)
                                   .Field("mesh", &ParticleSystemRenderer::mesh)
                                   .Field("maxParticleSize", &ParticleSystemRenderer::maxParticleSize)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<ParticleSystemRenderMode>) {
  using M = ParticleSystemRenderMode;
  static const TypeInfo type = EnumBuilder<M>("Engine.ParticleSystemRenderMode")
                                   .Value("Billboard", M::Billboard)
                                   .Value("Stretch", M::Stretch)
                                   .Value("HorizontalBillboard", M::HorizontalBillboard)
                                   .Value("VerticalBillboard", M::VerticalBillboard)
                                   .Value("Mesh", M::Mesh)
                                   .Value("None", M::None)
                                   .Build();
  return type;
}

// The `mesh` field may stay set in other modes; it is handed out in Mesh mode only.
Ref<Mesh> ParticleSystemRenderer::DrawnMesh() const {
  return renderMode == ParticleSystemRenderMode::Mesh ? mesh : nullptr;
}

// Depends on the play state and not on the particle count, so a playing system has content even
// before any particle is reported.
bool ParticleSystemRenderer::HasContent() const {
  const GameObject* owner = OwnerOrNull();
  Ref<ParticleSystem> system = owner ? owner->GetComponent<ParticleSystem>() : nullptr;
  return system && system->IsPlaying() && renderMode != ParticleSystemRenderMode::None;
}

Bounds ParticleSystemRenderer::LocalBounds() const {
  const GameObject* owner = OwnerOrNull();
  Ref<ParticleSystem> system = owner ? owner->GetComponent<ParticleSystem>() : nullptr;
  // The box follows the start size alone, not the particles' positions. A start size of 2 gives a
  // box of 2 by 2 by 2 around the object's origin, which Renderer::GetBounds then takes into world
  // space with the object's scale.
  const float size = system ? system->startSize : 1.0f;
  return Bounds(Vector3(), Vector3(size, size, size));
}

void ParticleSystemRenderer::OnDestroyed() {
  // Lets go of the mesh at destruction, as references to this component may keep its memory alive
  // for longer.
  mesh = nullptr;
  Renderer::OnDestroyed();
}

}  // namespace quillon::engine
