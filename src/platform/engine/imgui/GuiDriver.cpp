/*
 * Builds the frame's GUI events and feeds them one by one to the OnGUI calls. PrepareEvents leaves
 * the first event current for the engine's own GUI call, and RunRemainingEvents sets each later
 * one before calling the behaviours again. Control numbering restarts before every event, which
 * lets a release match the id of its press. Finished events return to a spare list that Take draws
 * from.
 */
#include "platform/engine/imgui/GuiDriver.h"

#include "base/Unicode.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/imgui/Gui.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputDriver.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/UiHost.h"

namespace quillon::engine {

namespace {

// Screen pixels from the bottom left to GUI pixels from the top left.
Vector2 ToGui(Vector2 screen) {
  return Vector2(screen.x, static_cast<float>(Device::Facts().screenHeight) - screen.y);
}

}  // namespace

const TypeInfo& GuiDriver::StaticType() {
  static const TypeInfo type = ClassBuilder<GuiDriver, Behaviour>("Engine.GuiDriver").Build();
  return type;
}

Ref<GuiDriver> GuiDriver::Ensure() { return UiDriverOf<GuiDriver>(); }

void GuiDriver::Awake() {
  InputDriver::Ensure();
  if (EngineLoop* loop = EngineLoop::TryCurrent()) {
    loop->AddSystem(FramePhase::AfterLateUpdate, Delegate<void()>::Bind(this, &GuiDriver::PrepareEvents));
    loop->AddSystem(FramePhase::Gui, Delegate<void()>::Bind(this, &GuiDriver::RunRemainingEvents));
  }
}

void GuiDriver::OnDestroy() {
  if (EngineLoop* loop = EngineLoop::TryCurrent()) {
    // Removal works with an equal delegate, bound to the same object and method. Left in place,
    // the loop would go on calling a destroyed driver.
    loop->RemoveSystem(FramePhase::AfterLateUpdate, Delegate<void()>::Bind(this, &GuiDriver::PrepareEvents));
    loop->RemoveSystem(FramePhase::Gui, Delegate<void()>::Bind(this, &GuiDriver::RunRemainingEvents));
  }
  // The current event and the GUI state are static and would outlive this world.
  GuiEvent::SetCurrent(nullptr);
  Gui::Reset();
  events_.clear();
  spare_.clear();
}

Ref<GuiEvent> GuiDriver::Take(GuiEventType type, Vector2 mouse) {
  Ref<GuiEvent> event;
  while (!event && !spare_.empty()) {
    Ref<GuiEvent> candidate = std::move(spare_.back());
    spare_.pop_back();
    // A count of 1 means only this local holds the event. One that a script kept is dropped from
    // the spares, and the loop tries the next.
    if (candidate->RefCount() == 1) event = std::move(candidate);
  }
  if (!event) event = MakeRef<GuiEvent>();
  // A reused event still carries its last contents, often the type Used, so every field is set
  // again.
  event->type = type;
  event->mousePosition = mouse;
  event->delta = Vector2();
  event->button = 0;
  event->keyCode = KeyCode::None;
  event->character = 0;
  return event;
}

void GuiDriver::PrepareEvents() {
  for (Ref<GuiEvent>& done : events_) spare_.push_back(std::move(done));
  events_.clear();
  // Where the pointer was before this frame's input, so that the first move's delta is the real one.
  Vector2 mouse = ToGui(Vector2(Input::mousePosition()) - Input::mouseDelta());
  for (const InputEvent& input : Input::FrameEvents()) {
    using T = InputEvent::Type;
    switch (input.type) {
      case T::MouseDown:
      case T::MouseUp: {
        mouse = ToGui(input.position);
        Ref<GuiEvent> event =
            Take(input.type == T::MouseDown ? GuiEventType::MouseDown : GuiEventType::MouseUp, mouse);
        event->button = input.button;
        events_.push_back(event);
        break;
      }
      case T::MouseMove: {
        const Vector2 next = ToGui(input.position);
        Ref<GuiEvent> event =
            Take(Input::GetMouseButton(0) ? GuiEventType::MouseDrag : GuiEventType::MouseMove, next);
        // Measured from the previous position in the list: starting at x 8, moves to 10 and 14
        // give deltas of 2 and 4.
        event->delta = next - mouse;
        mouse = next;
        events_.push_back(event);
        break;
      }
      case T::Scroll: {
        Ref<GuiEvent> event = Take(GuiEventType::ScrollWheel, mouse);
        event->delta = Vector2(input.delta.x, -input.delta.y);
        events_.push_back(event);
        break;
      }
      case T::KeyDown:
      case T::KeyUp: {
        Ref<GuiEvent> event =
            Take(input.type == T::KeyDown ? GuiEventType::KeyDown : GuiEventType::KeyUp, mouse);
        event->keyCode = input.key;
        events_.push_back(event);
        break;
      }
      case T::Text:
        // One event for each UTF-16 unit, so a character outside the basic plane arrives as two.
        // The key code stays None.
        for (char16_t unit : ToUtf16(input.text)) {
          Ref<GuiEvent> event = Take(GuiEventType::KeyDown, mouse);
          event->character = unit;
          events_.push_back(event);
        }
        break;
      default:
        break;  // touches reach the GUI as the mouse events they made
    }
  }
  // Comes last so that it shows what the input events changed. It also keeps the list from being
  // empty, which front() below relies on.
  events_.push_back(Take(GuiEventType::Repaint, ToGui(Vector2(Input::mousePosition()))));
  // Has to happen before the first event runs, since without input that event is the repaint
  // itself.
  if (Ref<CanvasUpdateRegistry> registry = CanvasUpdateRegistry::Instance()) registry->DrawList().ClearGui();
  Gui::BeginEvent();
  GuiEvent::SetCurrent(events_.front());
}

void GuiDriver::RunRemainingEvents() {
  World& world = World::Current();
  // Event 0 was already handled by the engine's GUI call. Before the first PrepareEvents the list
  // is empty and nothing runs.
  for (size_t i = 1; i < events_.size(); ++i) {
    Gui::BeginEvent();
    GuiEvent::SetCurrent(events_[i]);
    world.Call(FrameCall::Gui);
  }
  GuiEvent::SetCurrent(nullptr);
}

}  // namespace quillon::engine
