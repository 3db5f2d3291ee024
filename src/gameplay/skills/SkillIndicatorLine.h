#pragma once
/// A straight ground marker of adjustable length whose two ends keep their texture proportions.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/mesh/Mesh.h"

namespace quillon {

/// Built at start into a mesh of its own, given to the mesh holder on the same object, and rebuilt by
/// setLineLength. The line lies in the object's x-z plane from its origin along +z; the two square ends,
/// `Width` / 2 long each, keep their share of the texture while the middle stretches. Main thread.
class SkillIndicatorLine final : public Extends<SkillIndicatorLine, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  float Width = 0.5f;
  /// Length along +z; never drawn shorter than `Width`.
  float Length = 1;
  /// Share of the texture height taken by the far end.
  float SplitUVUp = 0.4f;
  /// Texture height, from the top, at which the near end begins.
  float SplitUVDown = 0.6f;

  void setLineLength(float length);
  /// The mesh being drawn; null before start.
  const Ref<engine::Mesh>& GetMesh() const noexcept { return mesh_; }

  void Start() override;

 protected:
  void OnDestroyed() override;

 private:
  void Build();

  Ref<engine::Mesh> mesh_;
};

}  // namespace quillon
