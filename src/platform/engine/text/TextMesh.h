#pragma once
/// A text label in the 3D world, apart from the UI's canvases.

#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/text/TextGenerator.h"
#include "platform/engine/ui/UIVertex.h"

namespace quillon::engine {

/// Lays its text out around its transform: one world unit holds `1 / characterSize` font pixels ×
/// 10, y up. The anchor says which point of the text sits at the transform. Main thread only.
class TextMesh final : public Extends<TextMesh, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  std::string text;
  Ref<Font> font;
  int32_t fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float characterSize = 1;
  float lineSpacing = 1;
  TextAnchor anchor = TextAnchor::UpperLeft;
  /// Left, centre or right within the text block (only the column of the anchor kind is read).
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  Color color = Color::White();

  /// The glyph quads in the transform's local space, four vertices per UTF-16 unit, and their triangles.
  void BuildMesh(UiMesh& mesh);
  /// The texture the quads sample.
  Ref<Texture2D> Texture() const;

 protected:
  void OnDestroyed() override;

 private:
  TextGenerator generator_;
};

}  // namespace quillon::engine
