#pragma once
/// The event that one run of the immediate-mode GUI pass handles.

#include "platform/engine/input/KeyCode.h"
#include "platform/engine/math/Vector2.h"

namespace quillon::engine {

/// What happened; Used marks an event a control has taken.
enum class GuiEventType : int32_t {
  MouseDown = 0,
  MouseUp = 1,
  MouseMove = 2,
  MouseDrag = 3,
  KeyDown = 4,
  KeyUp = 5,
  ScrollWheel = 6,
  Repaint = 7,
  Layout = 8,
  Used = 12,
};

/// Positions are GUI pixels: from the top left of the screen, y down. Main thread only.
class GuiEvent final : public Extends<GuiEvent, Object> {
 public:
  static const TypeInfo& StaticType();

  GuiEventType type = GuiEventType::Repaint;
  Vector2 mousePosition;
  Vector2 delta;
  int32_t button = 0;
  KeyCode keyCode = KeyCode::None;
  /// The typed character of a key-down that carries text, else 0.
  char16_t character = 0;

  bool isKey() const { return type == GuiEventType::KeyDown || type == GuiEventType::KeyUp; }
  bool isMouse() const { return type <= GuiEventType::MouseDrag || type == GuiEventType::ScrollWheel; }
  /// Marks the event taken: later controls see Used.
  void Use() { type = GuiEventType::Used; }

  /// The event of the GUI pass that is running; outside one, a repaint.
  static Ref<GuiEvent> current();
  static void SetCurrent(Ref<GuiEvent> event);
};

const TypeInfo& DescribeType(TypeTag<GuiEventType>);

}  // namespace quillon::engine
