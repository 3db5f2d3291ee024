#pragma once
/// The records that UI events carry: what the pointer hit, and where a pointer is and what it pressed.

#include <vector>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

/// One object under a pointer, as a raycaster found it.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Component> module;  ///< the raycaster that found it
  float distance = 0;     ///< from the camera, 0 on overlay canvases
  int32_t sortingOrder = 0;
  int32_t depth = 0;
  Vector2 screenPosition;
  Vector3 worldPosition;
  /// The camera the hit was found through; null on overlay canvases.
  Ref<Component> eventCamera;

  bool isValid() const { return static_cast<bool>(gameObject); }
};

/// What every UI event carries; a handler may mark it used.
class BaseEventData : public Extends<BaseEventData, Object> {
 public:
  static const TypeInfo& StaticType();
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }
  /// The event system's selected object when the event was made.
  Ref<GameObject> selectedObject;

 private:
  bool used_ = false;
};

/// Which mouse button a pointer record stands for; touches are Left.
enum class PointerButton : int32_t { Left = 0, Right = 1, Middle = 2 };

/// The record of one live pointer: the mouse (ids -1, -2, -3 for its left, right and middle buttons) or
/// a finger (its finger id). There is one per pointer, updated in place each frame while it lives, so a
/// handler may keep it and watch it change. Main thread only.
class PointerEventData final : public Extends<PointerEventData, BaseEventData> {
 public:
  static const TypeInfo& StaticType();

  int32_t pointerId = 0;
  PointerButton button = PointerButton::Left;
  /// Pixels from the bottom left, and the movement since the last frame (zero at rest).
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  /// The object the pointer is over, the one that took the press, the one first hit when it went down,
  /// and the one being dragged.
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> lastPress;
  Ref<GameObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  int32_t clickCount = 0;
  float clickTime = 0;
  bool useDragThreshold = true;
  bool dragging = false;

  /// The cameras the press and the current hit were found through; null on overlay canvases.
  Ref<Component> pressEventCamera() const { return pointerPressRaycast.eventCamera; }
  Ref<Component> enterEventCamera() const { return pointerCurrentRaycast.eventCamera; }
  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
};

const TypeInfo& DescribeType(TypeTag<PointerButton>);

}  // namespace quillon::engine
