/*
 * Rewrites a graphic's mesh: the vertices are pulled out as a flat triangle list, recoloured six
 * at a time, and put back in place of the old ones.
 */
#include "ui/text/TextGradient.h"

#include <algorithm>

namespace quillon {

const TypeInfo& TextGradient::StaticType() {
  static const TypeInfo type =
      ClassBuilder<TextGradient, engine::BaseMeshEffect>("Quillon.TextGradient")
          .Field("topColor", &TextGradient::topColor, FieldFlags::SerializeField)
          .Field("bottomColor", &TextGradient::bottomColor, FieldFlags::SerializeField)
          .Build();
  return type;
}

void TextGradient::ModifyMesh(engine::VertexHelper& mesh) {
  mesh.GetUIVertexStream(stream_);
  ApplyGradient(stream_);
  mesh.Clear();
  mesh.AddUIVertexTriangleStream(stream_);
}

void TextGradient::ApplyGradient(std::vector<engine::UIVertex>& vertices) const {
  const size_t count = vertices.size();
  for (size_t start = 0; start < count; start += 6) {
    // A trailing group of fewer than six is still coloured over its own height: with 8 vertices
    // the second group is 6 and 7.
    const size_t end = std::min(start + 6, count);
    float minY = vertices[start].position.y, maxY = minY;
    for (size_t i = start + 1; i < end; ++i) {
      const float y = vertices[i].position.y;
      if (y > maxY) {
        maxY = y;
      } else if (y < minY) {
        minY = y;
      }
    }
    const float span = maxY - minY;
    for (size_t i = start; i < end; ++i) {
      // A quad without height would divide 0 by 0: it takes the bottom colour.
      const float t = span > 0 ? std::clamp((vertices[i].position.y - minY) / span, 0.0f, 1.0f) : 0.0f;
      auto channel = [t](uint8_t bottom, uint8_t top) {
        return static_cast<uint8_t>(static_cast<float>(bottom) + (static_cast<float>(top) - bottom) * t);
      };
      // The vertex's own colour, alpha included, is replaced and not multiplied. With bottom 0,
      // top 255 and t 0.25 a channel comes to 63.75, which the cast cuts to 63.
      vertices[i].color =
          engine::Color32(channel(bottomColor.r, topColor.r), channel(bottomColor.g, topColor.g),
                          channel(bottomColor.b, topColor.b), channel(bottomColor.a, topColor.a));
    }
  }
}

}  // namespace quillon
