#pragma once
/// The UI text graphic.

#include <string>

#include "platform/engine/text/TextGenerator.h"
#include "platform/engine/ui/MaskableGraphic.h"
#include "platform/engine/ui/layout/LayoutInterfaces.h"

namespace quillon::engine {

/// Draws its text with a font (the default font when none is set) inside its rectangle. Changing the text,
/// font, size or style marks the vertices and layout dirty, and so does a rebuilt font texture. Its
/// preferred width is the unwrapped width; its preferred height is the wrapped height at the current
/// width. Main thread only.
class Text : public Extends<Text, MaskableGraphic>, public ILayoutElement {
 public:
  static const TypeInfo& StaticType();

  const std::string& text() const { return text_; }
  /// Sets the text and marks the graphic dirty when it changed.
  virtual void setText(std::string text);
  Ref<Font> font() const { return font_; }
  void setFont(Ref<Font> font);
  int32_t fontSize() const { return fontSize_; }
  void setFontSize(int32_t size) { Change(fontSize_, size); }
  FontStyle fontStyle() const { return fontStyle_; }
  void setFontStyle(FontStyle style) { Change(fontStyle_, style); }
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float spacing) { Change(lineSpacing_, spacing); }
  bool supportRichText() const { return richText_; }
  void setSupportRichText(bool value) { Change(richText_, value); }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor alignment) { Change(alignment_, alignment); }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void setHorizontalOverflow(HorizontalWrapMode mode) { Change(horizontalOverflow_, mode); }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void setVerticalOverflow(VerticalWrapMode mode) { Change(verticalOverflow_, mode); }
  bool resizeTextForBestFit() const { return bestFit_; }
  void setResizeTextForBestFit(bool value) { Change(bestFit_, value); }
  int32_t resizeTextMinSize() const { return bestFitMin_; }
  void setResizeTextMinSize(int32_t size) { Change(bestFitMin_, size); }
  int32_t resizeTextMaxSize() const { return bestFitMax_; }
  void setResizeTextMaxSize(int32_t size) { Change(bestFitMax_, size); }

  /// The font in use: the set one, else the default.
  Ref<Font> ActiveFont() const;
  Ref<Texture> mainTexture() const override;
  /// The settings for laying the text out in a rectangle of `extents`.
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
  /// The layout of the last mesh fill.
  const TextGenerator& cachedTextGenerator() const { return generator_; }
  /// How many UTF-16 units of `text` would show in a rectangle of `extents` with this text's settings.
  int32_t VisibleCharacterCount(std::string_view text, Vector2 extents) const;
  /// Screen pixels per unit of the canvas the text is on.
  float pixelsPerUnit() const;

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnPopulateMesh(VertexHelper& mesh) override;
  void OnDestroyed() override;

  /// The stored text; subclasses may replace it without marking anything dirty.
  std::string text_;

 private:
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetVerticesDirty();
    SetLayoutDirty();
  }
  void FontTextureRebuilt();
  void Listen(bool on);

  Ref<Font> font_;
  Ref<Font> listenedFont_;
  int32_t fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1;
  bool richText_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int32_t bestFitMin_ = 10;
  int32_t bestFitMax_ = 40;
  TextGenerator generator_;
  mutable TextGenerator measurer_;
};

}  // namespace quillon::engine
