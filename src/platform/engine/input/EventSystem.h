#pragma once
/// Turns touches and the mouse into UI events on the objects under them.

#include <map>
#include <vector>

#include "platform/engine/input/EventData.h"
#include "platform/engine/input/GraphicRaycaster.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace quillon::engine {

/// There may be none: then no UI event is delivered. With several, the one enabled last is current.
/// At the start of every frame, before any frame call, it delivers for each pointer, in this order:
/// down on the nearest handler above the front-most hit; exit and enter as the pointer moves between
/// objects; begin-drag once it has moved `pixelDragThreshold` pixels from the press, and drag while it
/// moves; and on release up to the pressed object, then click when the release is over the object that
/// took the press, else drop, then end-drag. Drag and up stay with the pressed object wherever the
/// pointer goes. When another object than the pressed one takes the drag, the pressed one gets its up at
/// once and no click follows; when one object handles both, the click still follows the drag. The
/// selected object hears update-selected each frame, then submit and cancel unless it used the update.
/// Touches take precedence over the mouse. Main thread only.
class EventSystem final : public Extends<EventSystem, UIBehaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The current event system, or null.
  static Ref<EventSystem> current();

  int32_t pixelDragThreshold = 10;

  Ref<GameObject> currentSelectedGameObject() const { return selected_; }
  /// Deselects the old object and selects the new one, telling each; a selection made from inside a
  /// selection handler is ignored.
  void SetSelectedGameObject(const Ref<GameObject>& selected);
  /// Every object under the pointer, front-most first, from every enabled raycaster.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  /// Whether the pointer (mouse -1 by default, or a finger id) is over an object of the UI.
  bool IsPointerOverGameObject(int32_t pointerId = -1) const;
  /// The live record of a pointer, or null.
  Ref<PointerEventData> GetPointerData(int32_t pointerId) const;

  /// Delivers this frame's events; the input driver calls it after the frame's input was applied.
  void Process();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnDestroyed() override;

 private:
  Ref<PointerEventData> Record(int32_t pointerId, bool& made);
  void ProcessTouches();
  void ProcessMouse();
  void ProcessSelected();
  void ProcessPress(PointerEventData& data, bool pressed, bool released);
  void ProcessMove(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void HandlePointerExitAndEnter(PointerEventData& data, const Ref<GameObject>& entered);
  RaycastResult FirstHit(const PointerEventData& data) const;

  Ref<GameObject> selected_;
  bool selecting_ = false;
  std::map<int32_t, Ref<PointerEventData>> pointers_;
  Ref<BaseEventData> baseData_;
  // Kept for their capacity and emptied after each use, so that a held finger allocates nothing a frame.
  mutable std::vector<Ref<GraphicRaycaster>> raycasters_;
  mutable std::vector<RaycastResult> hits_;
  std::vector<Touch> touches_;
};

}  // namespace quillon::engine
