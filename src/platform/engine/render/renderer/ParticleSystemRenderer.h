#pragma once
/// Draws its object's particle system.

#include "platform/engine/render/mesh/Mesh.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon::engine {

/// How each particle is drawn.
enum class ParticleSystemRenderMode : int32_t {
  Billboard = 0,
  Stretch = 1,
  HorizontalBillboard = 2,
  VerticalBillboard = 3,
  Mesh = 4,
  None = 5
};

/// Records one draw of its material a frame while its system plays (the mesh in Mesh mode); its bounds
/// are a box of the particles' start size around the object. Main thread.
class ParticleSystemRenderer final : public Extends<ParticleSystemRenderer, Renderer> {
 public:
  static const TypeInfo& StaticType();

  ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
  Ref<Mesh> mesh;
  float maxParticleSize = 0.5f;  ///< of the screen height

  Ref<Mesh> DrawnMesh() const override;
  bool HasContent() const override;

 protected:
  Bounds LocalBounds() const override;
  void OnDestroyed() override;
};

const TypeInfo& DescribeType(TypeTag<ParticleSystemRenderMode>);

}  // namespace quillon::engine
