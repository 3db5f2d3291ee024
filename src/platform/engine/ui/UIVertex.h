#pragma once
/// One vertex of a UI mesh.

#include <cstdint>
#include <vector>

#include "base/TypeInfo.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace quillon::engine {

/// Position in the graphic's local space (pixels of an overlay canvas), 8-bit colour, and two texture
/// coordinate sets: the first samples the texture, the second is free for effects.
struct UIVertex {
  Vector3 position;
  Color32 color{255, 255, 255, 255};
  Vector2 uv0;
  Vector2 uv1;

  friend bool operator==(const UIVertex& a, const UIVertex& b) = default;
};

const TypeInfo& DescribeType(TypeTag<UIVertex>);

/// The built mesh of one graphic: vertices and triangles, three indices each.
struct UiMesh {
  std::vector<UIVertex> vertices;
  std::vector<int32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

}  // namespace quillon::engine
