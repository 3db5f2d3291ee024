/*
 * Connects the text generator to the UI: it collects the component's fields into generation
 * settings, lays the text out and copies the resulting corners into the graphic's mesh. One
 * generator belongs to the mesh, a second one only measures, so asking for a preferred size leaves
 * the mesh's layout alone. While enabled, the text is subscribed to its font, because a rebuilt
 * font texture moves the glyphs its mesh points to.
 */
#include "platform/engine/text/Text.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace quillon::engine {

const TypeInfo& Text::StaticType() {
  static const TypeInfo type =
      ClassBuilder<Text, MaskableGraphic>("Engine.UI.Text")
          .Field("text", &Text::text_, FieldFlags::SerializeField)
          .Field("font", &Text::font_, FieldFlags::SerializeField)
          .Field("fontSize", &Text::fontSize_, FieldFlags::SerializeField)
          .Field("fontStyle", &Text::fontStyle_, FieldFlags::SerializeField)
          .Field("lineSpacing", &Text::lineSpacing_, FieldFlags::SerializeField)
          .Field("richText", &Text::richText_, FieldFlags::SerializeField)
          .Field("alignment", &Text::alignment_, FieldFlags::SerializeField)
          .Field("horizontalOverflow", &Text::horizontalOverflow_, FieldFlags::SerializeField)
          .Field("verticalOverflow", &Text::verticalOverflow_, FieldFlags::SerializeField)
          .Field("bestFit", &Text::bestFit_, FieldFlags::SerializeField)
          .Field("minSize", &Text::bestFitMin_, FieldFlags::SerializeField)
          .Field("maxSize", &Text::bestFitMax_, FieldFlags::SerializeField)
          .Build();
  return type;
}

void Text::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::setFont(Ref<Font> font) {
  if (font.Get() == font_.Get()) return;
  Listen(false);
  font_ = std::move(font);
  if (IsActive()) Listen(true);
  // A new font also brings another texture, so this marks more than the vertices and layout that
  // Change marks.
  SetAllDirty();
}

Ref<Font> Text::ActiveFont() const { return font_ ? font_ : Font::Default(); }

Ref<Texture> Text::mainTexture() const {
  Ref<Font> active = ActiveFont();
  return active ? Ref<Texture>(active->texture()) : nullptr;
}

float Text::pixelsPerUnit() const {
  Ref<Canvas> owner = canvas();
  return owner ? owner->rootCanvas()->scaleFactor() : 1.0f;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings settings;
  settings.font = ActiveFont();
  settings.color = color_;
  settings.fontSize = fontSize_;
  settings.lineSpacing = lineSpacing_;
  settings.richText = richText_;
  settings.scaleFactor = pixelsPerUnit();
  settings.fontStyle = fontStyle_;
  settings.textAnchor = alignment_;
  settings.resizeTextForBestFit = bestFit_;
  settings.resizeTextMinSize = bestFitMin_;
  settings.resizeTextMaxSize = bestFitMax_;
  settings.horizontalOverflow = horizontalOverflow_;
  settings.verticalOverflow = verticalOverflow_;
  settings.generationExtents = extents;
  Ref<RectTransform> rect = rectTransform();
  settings.pivot = rect ? rect->Pivot() : Vector2(0.5f, 0.5f);
  return settings;
}

// The count takes in each unit on the shown lines, so tags, spaces and line breaks are part of it.
// It is 0 without a live font.
int32_t Text::VisibleCharacterCount(std::string_view text, Vector2 extents) const {
  measurer_.Populate(text, GetGenerationSettings(extents));
  return measurer_.characterCountVisible();
}

float Text::preferredWidth() const {
  return measurer_.GetPreferredWidth(text_, GetGenerationSettings(Vector2::Zero()));
}

float Text::preferredHeight() const {
  Ref<RectTransform> rect = rectTransform();
  const float width = rect ? GetPixelAdjustedRect().width : 0.0f;
  // The height of 0 cuts nothing, as the generator lifts truncation for this measurement; the
  // width matters when the text wraps.
  return measurer_.GetPreferredHeight(text_, GetGenerationSettings(Vector2(width, 0)));
}

void Text::OnPopulateMesh(VertexHelper& mesh) {
  mesh.Clear();
  const Rect rect = GetPixelAdjustedRect();
  TextGenerationSettings settings = GetGenerationSettings(rect.Size());
  // The mesh is already cleared, so without a live font the text draws nothing.
  if (!generator_.Populate(text_, settings)) return;
  // The generator lays out around the pivot; the rectangle may sit elsewhere when it was pixel-adjusted.
  Ref<RectTransform> own = rectTransform();
  const Vector2 pivot = own ? own->Pivot() : Vector2(0.5f, 0.5f);
  // The layout's left edge is at -pivot.x * width, so adding this puts it at the rectangle's x.
  // With pivot 0.5, width 200 and x adjusted from -100 to -99.5, the shift is 0.5 and the left
  // edge -99.5. The pivot fallback must equal the one in GetGenerationSettings.
  const Vector2 shift = rect.Position() + Vector2::Scale(rect.Size(), pivot);
  const auto& vertices = generator_.verts();
  // The corners come in fours, clockwise from the top left, and both triangles share the diagonal
  // from the first to the third.
  for (size_t i = 0; i + 3 < vertices.size(); i += 4) {
    const int32_t first = mesh.currentVertCount();
    for (size_t corner = 0; corner < 4; ++corner) {
      UIVertex vertex = vertices[i + corner];
      vertex.position += Vector3(shift.x, shift.y, 0);
      mesh.AddVert(vertex);
    }
    mesh.AddTriangle(first, first + 1, first + 2);
    mesh.AddTriangle(first + 2, first + 3, first);
  }
}

// Removes from the font that was subscribed to, not from ActiveFont(), which may give another one
// after the default font is replaced. Removing first also keeps a repeated call from subscribing
// twice.
void Text::Listen(bool on) {
  auto listener = Delegate<void()>::Bind(this, &Text::FontTextureRebuilt);
  if (listenedFont_) listenedFont_->textureRebuilt().Remove(listener);
  listenedFont_ = nullptr;
  if (on) {
    listenedFont_ = ActiveFont();
    if (listenedFont_) listenedFont_->textureRebuilt().Add(listener);
  }
}

// Can run during this text's own layout, since fetching a glyph may rebuild the texture. Advances
// do not depend on where glyphs lie in it, so only the vertices are marked.
void Text::FontTextureRebuilt() {
  if (IsActive()) SetVerticesDirty();
}

void Text::OnEnable() {
  Listen(true);
  Graphic::OnEnable();
}

void Text::OnDisable() {
  Listen(false);
  Graphic::OnDisable();
}

void Text::OnDestroyed() {
  Listen(false);
  font_ = nullptr;
  Graphic::OnDestroyed();
}

}  // namespace quillon::engine
