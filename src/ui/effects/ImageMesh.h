#pragma once
/// An image drawn as a four-sided arrow whose top point rises by an offset.

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Image.h"

namespace quillon {

/// Five vertices: the left, top, right and bottom midpoints of the rectangle (the top one raised by
/// `offset`) around the centre. Draws nothing without an override sprite. Main thread only.
class ImageMesh final : public Extends<ImageMesh, engine::Image> {
 public:
  static const TypeInfo& StaticType();

  float offset = 0;
  /// Stores the offset; the caller asks for the vertex rebuild.
  void SetOffset(float value) { offset = value; }

 protected:
  void OnPopulateMesh(engine::VertexHelper& mesh) override;
};

}  // namespace quillon
