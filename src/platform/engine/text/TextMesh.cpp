/*
 * Turns a label's string into textured triangles around its transform. Each build measures the
 * text, lays it out in a block of that size, then scales the pixel positions to world units. One
 * generator does both steps, so builds of the same label must not overlap.
 */
#include "platform/engine/text/TextMesh.h"

#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

namespace {

// The text-mesh convention: ten font pixels make one world unit at character size 1.
constexpr float kPixelsPerUnit = 10.0f;

}  // namespace

const TypeInfo& TextMesh::StaticType() {
  static const TypeInfo type = ClassBuilder<TextMesh, Behaviour>("Engine.TextMesh")
                                   .Field("text", &TextMesh::text)
                                   .Field("font", &TextMesh::font)
                                   .Field("fontSize", &TextMesh::fontSize)
                                   .Field("fontStyle", &TextMesh::fontStyle)
                                   .Field("characterSize", &TextMesh::characterSize)
                                   .Field("lineSpacing", &TextMesh::lineSpacing)
                                   .Field("anchor", &TextMesh::anchor)
                                   .Field("alignment", &TextMesh::alignment)
                                   .Field("richText", &TextMesh::richText)
                                   .Field("color", &TextMesh::color)
                                   .Build();
  return type;
}

// Falls back to the default font just as BuildMesh does, so the texture matches the glyphs; null
// when neither font exists.
Ref<Texture2D> TextMesh::Texture() const {
  Ref<Font> active = font ? font : Font::Default();
  return active ? active->texture() : nullptr;
}

void TextMesh::BuildMesh(UiMesh& mesh) {
  mesh.Clear();
  TextGenerationSettings settings;
  settings.font = font ? font : Font::Default();
  settings.fontSize = fontSize;
  settings.fontStyle = fontStyle;
  settings.lineSpacing = lineSpacing;
  settings.richText = richText;
  settings.color = color;
  // Set before the measuring below, which is given these settings.
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  settings.verticalOverflow = VerticalWrapMode::Overflow;
  // Lay out in a block exactly the text's size, so that the anchor is a point of the text itself.
  settings.generationExtents =
      Vector2(generator_.GetPreferredWidth(text, settings), generator_.GetPreferredHeight(text, settings));
  // The remainder by 3 keeps the column and drops the row: 5 becomes 2.
  settings.textAnchor = static_cast<TextAnchor>(static_cast<int>(alignment) % 3);
  // The anchor's fraction runs down from the top while y runs up, so 0 becomes a pivot y of 1.
  settings.pivot = Vector2(HorizontalFraction(anchor), 1.0f - VerticalFractionFromTop(anchor));
  // The mesh was cleared above, so a failed layout leaves it empty.
  if (!generator_.Populate(text, settings)) return;
  // At character size 1 this is 0.1, so 25 pixels become 2.5 units.
  const float unit = characterSize / kPixelsPerUnit;
  for (UIVertex vertex : generator_.verts()) {
    vertex.position *= unit;
    mesh.vertices.push_back(vertex);
  }
  // Eight vertices give 0, 1, 2, 2, 3, 0 and 4, 5, 6, 6, 7, 4.
  for (int32_t quad = 0; quad + 3 < static_cast<int32_t>(mesh.vertices.size()); quad += 4)
    mesh.indices.insert(mesh.indices.end(), {quad, quad + 1, quad + 2, quad + 2, quad + 3, quad});
}

void TextMesh::OnDestroyed() {
  font = nullptr;
  Behaviour::OnDestroyed();
}

}  // namespace quillon::engine
