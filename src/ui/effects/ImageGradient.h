#pragma once
/// Recolours a graphic's mesh with a vertical gradient over its whole height.

#include "platform/engine/math/Color.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/MeshModifier.h"

namespace quillon {

/// `color1` at the highest vertex, `color2` at the lowest; a flat mesh takes `color2`. Main thread only.
class ImageGradient final : public Extends<ImageGradient, engine::BaseMeshEffect> {
 public:
  static const TypeInfo& StaticType();

  engine::Color color1 = engine::Color::White();
  engine::Color color2 = engine::Color::Black();

  void ModifyMesh(engine::VertexHelper& mesh) override;
};

}  // namespace quillon
