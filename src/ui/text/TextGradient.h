#pragma once
/// Colours every glyph of a UI graphic with a vertical gradient.

#include <vector>

#include "platform/engine/math/Color32.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/MeshModifier.h"
#include "platform/engine/ui/UIVertex.h"

namespace quillon {

/// Each group of six triangle-list vertices (one glyph quad) runs from `bottomColor` at its lowest vertex
/// to `topColor` at its highest. Main thread only.
class TextGradient : public Extends<TextGradient, engine::BaseMeshEffect> {
 public:
  static const TypeInfo& StaticType();

  engine::Color32 topColor{255, 255, 255, 255};
  engine::Color32 bottomColor{0, 0, 0, 255};

  void ModifyMesh(engine::VertexHelper& mesh) override;
  /// Recolours the triangle list in place; a flat quad takes the bottom colour.
  void ApplyGradient(std::vector<engine::UIVertex>& vertices) const;

 private:
  std::vector<engine::UIVertex> stream_;
};

}  // namespace quillon
