/*
 * Goes over the vertices twice: first to find the lowest and highest y, then to colour each vertex
 * by its place between them.
 */
#include "ui/effects/ImageGradient.h"

namespace quillon {

const TypeInfo& ImageGradient::StaticType() {
  static const TypeInfo type = ClassBuilder<ImageGradient, engine::BaseMeshEffect>("Quillon.ImageGradient")
                                   .Field("color1", &ImageGradient::color1)
                                   .Field("color2", &ImageGradient::color2)
                                   .Build();
  return type;
}

void ImageGradient::ModifyMesh(engine::VertexHelper& mesh) {
  // The count check also protects the read of vertices[0] below.
  if (!IsActive() || mesh.currentVertCount() == 0) return;
  std::vector<engine::UIVertex> vertices = mesh.Vertices();
  float minY = vertices[0].position.y, maxY = minY;
  for (size_t i = 1; i < vertices.size(); ++i) {
    float y = vertices[i].position.y;
    if (y > maxY) {
      maxY = y;
    } else if (y < minY) {
      minY = y;
    }
  }
  float height = maxY - minY;
  for (size_t i = 0; i < vertices.size(); ++i) {
    // A flat mesh has no height to divide by: every vertex sits at the bottom colour.
    float t = height > 0 ? (vertices[i].position.y - minY) / height : 0.0f;
    // With y from -50 to 50, a vertex at 25 has t 0.75, so three quarters of `color1`. The old
    // colour is replaced, not multiplied.
    vertices[i].color = engine::Color32(engine::Color::Lerp(color2, color1, t));
    mesh.SetUIVertex(vertices[i], static_cast<int32_t>(i));
  }
}

}  // namespace quillon
