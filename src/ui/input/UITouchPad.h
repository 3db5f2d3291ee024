#pragma once
/// A screen area that turns raw pointers into gestures: one-finger wipes, two-finger pinches, clicks, and
/// the start and end of a touch.

#include <array>

#include "platform/engine/input/EventInterfaces.h"
#include "platform/engine/routine/Routine.h"
#include "platform/engine/ui/UIBehaviour.h"
#include "ui/input/TouchPadEvents.h"

namespace quillon {

/// The gesture state; the pad itself sets only None, WipeStart, Wiping, PinchStart and Pinching.
enum class TouchType : int32_t {
  None = 0,
  WipeStart = 1,
  Wiping = 2,
  WipeEnd = 3,
  PinchStart = 4,
  Pinching = 5,
  PinchEnd = 6
};

/// Tracks up to `pointerLen` pointers in slots. The first occupied slot wipes; the first two pinch. With
/// `penetrate`, down, up and click also reach the element right behind the pad. Gestures are evaluated
/// once a frame and, with `useFixedUPdate`, once more after each physics step. Disabling or pausing
/// clears the gesture without raising its end. Main thread only.
class UITouchPad : public Extends<UITouchPad, engine::UIBehaviour>,
                   public engine::IPointerClickHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
 public:
  static const TypeInfo& StaticType();

  /// The id of a free slot.
  static constexpr int32_t INVALID_ID = -100;

  /// One tracked pointer: its id, the engine's live record of it, and whether it has been dragged.
  struct PointerData {
    int32_t id = INVALID_ID;
    Ref<engine::PointerEventData> data;
    bool draged = false;
    /// Frees the slot; the drag flag stays.
    void Reset() {
      id = INVALID_ID;
      data = nullptr;
    }
  };

  bool penetrate = true;
  Ref<OnWipeStartHandler> onWipeStart = MakeRef<OnWipeStartHandler>();
  Ref<OnWipeHandler> onWipe = MakeRef<OnWipeHandler>();
  Ref<OnWipeEndHandler> onWipeEnd = MakeRef<OnWipeEndHandler>();
  Ref<OnPinchStartHandler> onPinchStart = MakeRef<OnPinchStartHandler>();
  Ref<OnPinchHandler> onPinch = MakeRef<OnPinchHandler>();
  Ref<OnPinchEndHandler> onPinchEnd = MakeRef<OnPinchEndHandler>();
  Ref<OnClickHandler> onClick = MakeRef<OnClickHandler>();
  Ref<OnTouchStartHandler> onTouchStart = MakeRef<OnTouchStartHandler>();
  Ref<OnTouchEndHandler> onTouchEnd = MakeRef<OnTouchEndHandler>();
  static constexpr int32_t pointerLen = 5;
  std::array<PointerData, pointerLen> pointers;
  int32_t pointerCount = 0;
  /// The finger distance at the last pinch evaluation; 0 until there was one.
  float pinchDelta = 0;
  TouchType touchType = TouchType::None;
  bool useFixedUPdate = false;
  /// Factors on the wipe step (pixels of this frame) and on the pinch step.
  float wipeSpeed = 0.1f;
  float pinchSpeed = 0.1f;
  /// A pointer is over or pressed on the pad.
  bool isFocused = false;
  bool enableTouch = true;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData&) override { isFocused = true; }
  void OnPointerExit(engine::PointerEventData&) override { isFocused = false; }

  /// Frees every slot and forgets the gesture, raising nothing.
  void ClearAll();
  /// One gesture evaluation: a wipe step with one pointer, a pinch step with two or more.
  void UpdateState();

  void Awake() override;
  void OnDisable() override { ClearAll(); }
  void OnApplicationPause(bool paused) override;
  void Update() override { UpdateState(); }
  void FixedUpdate() override;

 protected:
  /// Lets go of every listener of the pad's events, which scripts' functions often are.
  void OnDestroyed() override;

 private:
  enum class Change { Down, Up };
  void ActionStateCheck(Change change);
  void HandleWipe();
  void HandlePinch();
  engine::Routine EvaluateAfterPhysicsStep();
};

const TypeInfo& DescribeType(TypeTag<TouchType>);

}  // namespace quillon
