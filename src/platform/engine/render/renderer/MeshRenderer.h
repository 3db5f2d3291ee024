#pragma once
/// Draws the mesh of its object's mesh filter.

#include "platform/engine/render/renderer/Renderer.h"

namespace quillon::engine {

/// Without a mesh filter, or one without a mesh, it draws nothing and its bounds are empty at the
/// object's position. Main thread.
class MeshRenderer final : public Extends<MeshRenderer, Renderer> {
 public:
  static const TypeInfo& StaticType();

  Ref<Mesh> DrawnMesh() const override;

 protected:
  Bounds LocalBounds() const override;
};

}  // namespace quillon::engine
