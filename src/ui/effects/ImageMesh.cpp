/*
 * Builds the image as four triangles around a centre vertex, with the sprite's texture corners
 * pinned to the edge midpoints.
 */
#include "ui/effects/ImageMesh.h"

#include "platform/engine/ui/RectTransform.h"

namespace quillon {

using engine::Vector2;
using engine::Vector3;

const TypeInfo& ImageMesh::StaticType() {
  static const TypeInfo type =
      ClassBuilder<ImageMesh, engine::Image>("Quillon.ImageMesh").Field("offset", &ImageMesh::offset).Build();
  return type;
}

void ImageMesh::OnPopulateMesh(engine::VertexHelper& mesh) {
  Ref<engine::Sprite> sprite = overrideSprite();
  if (!sprite) return;
  mesh.Clear();
  engine::Rect rect = rectTransform()->GetRect();
  engine::Vector4 uv = sprite->outerUV();
  engine::Color32 c(color());
  float midX = rect.x + rect.width * 0.5f, midY = rect.y + rect.height * 0.5f;
  // For a rectangle 100 by 40 centred on the origin and an offset of 10, the outer points are
  // (-50, 0), (0, 30), (50, 0) and (0, -20).
  mesh.AddVert(Vector3(rect.XMin(), midY, 0), c, Vector2(uv.x, uv.y));
  mesh.AddVert(Vector3(midX, rect.YMax() + offset, 0), c, Vector2(uv.x, uv.w));
  mesh.AddVert(Vector3(rect.XMax(), midY, 0), c, Vector2(uv.z, uv.w));
  mesh.AddVert(Vector3(midX, rect.YMin(), 0), c, Vector2(uv.z, uv.y));
  mesh.AddVert(Vector3(midX, midY, 0), c, Vector2(uv.x + (uv.z - uv.x) * 0.5f, uv.y + (uv.w - uv.y) * 0.5f));
  // The indices follow the order of the AddVert calls above; 4 is the centre, and all four
  // triangles wind the same way.
  mesh.AddTriangle(0, 1, 4);
  mesh.AddTriangle(1, 2, 4);
  mesh.AddTriangle(2, 3, 4);
  mesh.AddTriangle(3, 0, 4);
}

}  // namespace quillon
