#pragma once
/// How immediate-mode GUI controls look: text size and colour, background and alignment.

#include "platform/engine/math/Color.h"
#include "platform/engine/ui/RectOffset.h"
#include "platform/engine/ui/TextAnchor.h"

namespace quillon::engine {

/// Colours of one state of a control.
struct GuiStyleState {
  Color textColor = Color::White();
  /// Drawn behind the content; transparent draws nothing.
  Color background = Color::Clear();
};

/// A look for a kind of control; copy one and change it to make another. Main thread only.
class GuiStyle final : public Extends<GuiStyle, Object> {
 public:
  static const TypeInfo& StaticType();

  GuiStyleState normal;
  /// Used while a button is pressed.
  GuiStyleState active;
  /// Pixels; 0 uses 14.
  int32_t fontSize = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  bool richText = true;
  /// Space between the rectangle's edges and its text.
  RectOffset padding{2, 2, 2, 2};
};

/// The styles of the standard controls. Main thread only.
class GuiSkin final : public Extends<GuiSkin, Object> {
 public:
  static const TypeInfo& StaticType();
  GuiSkin();

  Ref<GuiStyle> label;
  Ref<GuiStyle> button;
  Ref<GuiStyle> box;
  Ref<GuiStyle> window;
};

}  // namespace quillon::engine
