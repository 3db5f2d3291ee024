/*
 * Turns touch, mouse and button input into handler calls on UI objects. Each Process call serves
 * the selected object first, then either the touches or the mouse. For a pointer it updates the
 * record in pointers_, finds the front-most hit and runs the press, hover and drag steps in that
 * order. The records carry the press, click count, hover and drag from one call to the next, so
 * each step relies on what earlier ones left there. Enabled systems sit in a static list whose
 * last entry is the current one.
 */
#include "platform/engine/input/EventSystem.h"

#include <algorithm>

#include "base/InsertionSort.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/input/EventInterfaces.h"
#include "platform/engine/input/ExecuteEvents.h"
#include "platform/engine/input/GraphicRaycaster.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputDriver.h"
#include "platform/engine/ui/UiHost.h"

namespace quillon::engine {

namespace {

constexpr float kDoubleClickSeconds = 0.3f;
constexpr int32_t kMouseLeft = -1;

std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> systems;
  return systems;
}

// Finds the nearest ancestor the two share, counting the objects themselves: for a button and its
// child label it is the button. Null when either is null or they sit in separate trees.
Ref<GameObject> CommonRoot(const Ref<GameObject>& a, const Ref<GameObject>& b) {
  if (!a || !b) return nullptr;
  for (Ref<Transform> x = a->GetTransform(); x; x = x->Parent()) {
    for (Ref<Transform> y = b->GetTransform(); y; y = y->Parent()) {
      if (x.Get() == y.Get()) return x->GetGameObject();
    }
  }
  return nullptr;
}

// Compares squares, which saves a root: with a threshold of 10, a move of (6, 8) gives 100 against
// 100 and counts as past.
bool PastThreshold(Vector2 press, Vector2 now, float threshold, bool useThreshold) {
  return !useThreshold || (press - now).SqrMagnitude() >= threshold * threshold;
}

}  // namespace

const TypeInfo& EventSystem::StaticType() {
  static const TypeInfo type = ClassBuilder<EventSystem, UIBehaviour>("Engine.UI.EventSystem")
                                   .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
                                   .Build();
  return type;
}

Ref<EventSystem> EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() {
  Systems().push_back(RefTo(this));
  UiDriverOf<InputDriver>();
}

void EventSystem::OnDisable() {
  std::erase_if(Systems(), [this](const Ref<EventSystem>& known) { return known.Get() == this; });
}

void EventSystem::OnDestroyed() {
  pointers_.clear();
  selected_ = nullptr;
  baseData_ = nullptr;
  UIBehaviour::OnDestroyed();
}

void EventSystem::SetSelectedGameObject(const Ref<GameObject>& selected) {
  // A select or deselect handler that sets the selection again is ignored, which keeps the two
  // calls from nesting.
  if (selecting_) return;
  if (selected.Get() == selected_.Get() && selected_) return;
  selecting_ = true;
  if (!baseData_) baseData_ = MakeRef<BaseEventData>();
  baseData_->Reset();
  ExecuteEvents::Execute<IDeselectHandler>(selected_, *baseData_, &IDeselectHandler::OnDeselect);
  // Switched between the two calls: selected_ is still the old object during OnDeselect and
  // already the new one during OnSelect.
  selected_ = selected;
  baseData_->Reset();
  ExecuteEvents::Execute<ISelectHandler>(selected_, *baseData_, &ISelectHandler::OnSelect);
  selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  results.clear();
  // A copy, since a raycaster may be enabled or disabled meanwhile; the copy's storage is reused.
  raycasters_.assign(GraphicRaycaster::All().begin(), GraphicRaycaster::All().end());
  for (const auto& raycaster : raycasters_) {
    if (raycaster && raycaster->IsActive()) raycaster->Raycast(eventData, results);
  }
  raycasters_.clear();
  // Puts the front-most hit first. Hits of different raycasters go by higher sorting order, hits
  // of the same one by greater depth, and ties by smaller distance. A hit with order 5 and depth 0
  // thus precedes another raycaster's hit with order 2 and depth 9.
  InsertionSort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.module.Get() != b.module.Get() && a.sortingOrder != b.sortingOrder)
      return a.sortingOrder > b.sortingOrder;
    if (a.module.Get() == b.module.Get() && a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
  });
}

RaycastResult EventSystem::FirstHit(const PointerEventData& data) const {
  RaycastAll(data, hits_);
  RaycastResult first = hits_.empty() ? RaycastResult() : hits_.front();
  // The buffer is reused; emptying it keeps it from holding on to objects between calls.
  hits_.clear();
  return first;
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const {
  // Reads the stored hover instead of raycasting; an id without a record gives false.
  Ref<PointerEventData> data = GetPointerData(pointerId);
  return data && data->pointerEnter;
}

Ref<PointerEventData> EventSystem::GetPointerData(int32_t pointerId) const {
  auto found = pointers_.find(pointerId);
  return found == pointers_.end() ? nullptr : found->second;
}

Ref<PointerEventData> EventSystem::Record(int32_t pointerId, bool& made) {
  // Indexing inserts an empty slot for a new id. The caller learns this through made and uses a
  // zero delta, as there is no earlier position.
  Ref<PointerEventData>& slot = pointers_[pointerId];
  made = !slot;
  if (made) {
    slot = MakeRef<PointerEventData>();
    slot->pointerId = pointerId;
  }
  slot->Reset();
  return slot;
}

void EventSystem::Process() {
  if (!IsActive()) return;
  // Holds a reference to this system for the whole call, since a handler may destroy it.
  Ref<EventSystem> keep = RefTo(this);
  ProcessSelected();
  if (Input::touchCount() > 0) {
    ProcessTouches();
  } else {
    ProcessMouse();
  }
}

void EventSystem::ProcessSelected() {
  if (!selected_) return;
  if (!baseData_) baseData_ = MakeRef<BaseEventData>();
  baseData_->Reset();
  ExecuteEvents::Execute<IUpdateSelectedHandler>(selected_, *baseData_,
                                                 &IUpdateSelectedHandler::OnUpdateSelected);
  // A selected object that used the frame's keys (a field that ended its edit on Return) gets no submit.
  if (baseData_->used()) return;
  if (Input::GetButtonDown("Submit")) {
    baseData_->Reset();
    ExecuteEvents::Execute<ISubmitHandler>(selected_, *baseData_, &ISubmitHandler::OnSubmit);
  }
  if (Input::GetButtonDown("Cancel")) {
    baseData_->Reset();
    ExecuteEvents::Execute<ICancelHandler>(selected_, *baseData_, &ICancelHandler::OnCancel);
  }
}

void EventSystem::ProcessTouches() {
  // A copy, since handlers may read input that changes; its storage is reused.
  touches_.assign(Input::touches().begin(), Input::touches().end());
  for (const Touch& touch : touches_) {
    bool made = false;
    Ref<PointerEventData> data = Record(touch.fingerId, made);
    const bool pressed = touch.phase == TouchPhase::Began;
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // A touch that has just begun gets no movement even if a record with its id exists, because
    // that position belongs to an earlier contact.
    data->delta = pressed || made ? Vector2() : touch.position - data->position;
    data->position = touch.position;
    data->button = PointerButton::Left;
    data->scrollDelta = Vector2();
    data->pointerCurrentRaycast = FirstHit(*data);
    ProcessPress(*data, pressed, released);
    if (released) {
      // The exit calls must go out before the record is erased, since the record lists the hovered
      // objects.
      HandlePointerExitAndEnter(*data, nullptr);
      pointers_.erase(touch.fingerId);  // the finger is gone; a new touch gets a new record
      continue;
    }
    ProcessMove(*data);
    ProcessDrag(*data);
  }
  // Records of fingers that vanished without an end (a reset) are dropped too.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    // Negative ids are the mouse button records, which stay while touches are handled.
    const bool live =
        it->first < 0 || std::any_of(Input::touches().begin(), Input::touches().end(),
                                     [&](const Touch& touch) { return touch.fingerId == it->first; });
    it = live ? std::next(it) : pointers_.erase(it);
  }
}

void EventSystem::ProcessMouse() {
  const Vector2 position(Input::mousePosition());
  RaycastResult hit;
  for (int button = 0; button < 3; ++button) {
    bool made = false;
    // Buttons 0, 1 and 2 get the ids -1, -2 and -3; for button 1 that is -1 - 1 = -2.
    Ref<PointerEventData> data = Record(kMouseLeft - button, made);
    data->delta = made ? Vector2() : position - data->position;
    data->position = position;
    data->button = static_cast<PointerButton>(button);
    data->scrollDelta = button == 0 ? Input::mouseScrollDelta() : Vector2();
    // The three buttons share one position, so the first pass raycasts for all of them.
    if (button == 0) hit = FirstHit(*data);
    data->pointerCurrentRaycast = hit;
    ProcessPress(*data, Input::GetMouseButtonDown(button), Input::GetMouseButtonUp(button));
    if (button == 0) {
      ProcessMove(*data);
      if (data->scrollDelta.SqrMagnitude() > 0.0f) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit.gameObject, *data, &IScrollHandler::OnScroll);
      }
    }
    ProcessDrag(*data);
  }
}

// The press half runs before the release half, so a press and release seen in the same call still
// make a full click.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
  const Ref<GameObject> hit = data.pointerCurrentRaycast.gameObject;
  if (pressed) {
    data.eligibleForClick = true;
    data.delta = Vector2();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Hover moves first, so an object gets its enter call before the down call.
    HandlePointerExitAndEnter(data, hit);
    // A press elsewhere than the selected object deselects it.
    if (selected_ && ExecuteEvents::GetEventHandler<ISelectHandler>(hit).Get() != selected_.Get())
      SetSelectedGameObject(nullptr);
    Ref<GameObject> pressedObject =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, data, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not presses still becomes the pressed one, or it could not
    // be clicked.
    if (!pressedObject) pressedObject = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    const float now = Time::UnscaledTime();
    // Presses on one object at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1: the last gap of 0.4 is
    // over the limit. Time is measured from the previous press.
    if (pressedObject && pressedObject.Get() == data.lastPress.Get() &&
        now - data.clickTime < kDoubleClickSeconds) {
      ++data.clickCount;
    } else {
      data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressedObject;
    data.rawPointerPress = hit;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (data.pointerDrag) {
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(
          data.pointerDrag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
  }
  if (released) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress, data, &IPointerUpHandler::OnPointerUp);
    const Ref<GameObject> clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // A click needs the release to find the same object that took the press, and the press must
    // not have been lost to a drag. Failing that, a running drag ends as a drop.
    if (data.pointerPress && data.pointerPress.Get() == clickHandler.Get() && data.eligibleForClick) {
      ExecuteEvents::Execute<IPointerClickHandler>(data.pointerPress, data,
                                                   &IPointerClickHandler::OnPointerClick);
    } else if (data.pointerDrag && data.dragging) {
      ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, data, &IDropHandler::OnDrop);
    }
    data.eligibleForClick = false;
    // Kept for the next press's double-click test. It is null after a drag that took the press
    // over, so counting restarts at 1.
    data.lastPress = data.pointerPress;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (data.pointerDrag && data.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag, data, &IEndDragHandler::OnEndDrag);
    data.dragging = false;
    data.pointerDrag = nullptr;
  }
}

void EventSystem::ProcessMove(PointerEventData& data) {
  HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  if (!data.pointerDrag || !data.IsPointerMoving()) return;
  // The press handlers may have turned the threshold off, in which case the first movement begins
  // the drag. Once begun, it continues even if the pointer comes back near the press.
  if (!data.dragging && PastThreshold(data.pressPosition, data.position,
                                      static_cast<float>(pixelDragThreshold), data.useDragThreshold)) {
    ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag, data, &IBeginDragHandler::OnBeginDrag);
    data.dragging = true;
  }
  if (!data.dragging) return;
  // When the dragged object isn't the pressed one, such as a list dragged by a button inside it,
  // the pressed one gets its up call now and loses its click.
  if (data.pointerPress.Get() != data.pointerDrag.Get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress, data, &IPointerUpHandler::OnPointerUp);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(data.pointerDrag, data, &IDragHandler::OnDrag);
}

// Moves the hover to another object, or to nothing when entered is null. Exits run upwards from
// the old object, then enters upwards from the new one, both stopping below the shared ancestor.
// Going from one child of a panel to its sibling exits the first and enters the second, and the
// panel hears nothing.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, const Ref<GameObject>& entered) {
  if (!entered || !data.pointerEnter) {
    // Walks a copy, since handlers receive the record and could change its list.
    for (const auto& object : std::vector<Ref<GameObject>>(data.hovered))
      ExecuteEvents::Execute<IPointerExitHandler>(object, data, &IPointerExitHandler::OnPointerExit);
    data.hovered.clear();
    if (!entered) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (data.pointerEnter && data.pointerEnter.Get() == entered.Get()) return;
  const Ref<GameObject> common = CommonRoot(data.pointerEnter, entered);
  if (data.pointerEnter) {
    for (Ref<Transform> at = data.pointerEnter->GetTransform(); at; at = at->Parent()) {
      Ref<GameObject> object = at->GetGameObject();
      if (common && object.Get() == common.Get()) break;
      ExecuteEvents::Execute<IPointerExitHandler>(object, data, &IPointerExitHandler::OnPointerExit);
      std::erase_if(data.hovered, [&](const Ref<GameObject>& known) { return known.Get() == object.Get(); });
    }
  }
  data.pointerEnter = entered;
  for (Ref<Transform> at = entered->GetTransform(); at; at = at->Parent()) {
    Ref<GameObject> object = at->GetGameObject();
    if (common && object.Get() == common.Get()) break;
    ExecuteEvents::Execute<IPointerEnterHandler>(object, data, &IPointerEnterHandler::OnPointerEnter);
    data.hovered.push_back(object);
  }
}

}  // namespace quillon::engine
