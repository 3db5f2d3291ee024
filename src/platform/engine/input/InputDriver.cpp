/*
 * Ties input to the engine loop by running BeginFrame in its FrameStart phase from Awake until
 * OnDestroy. Input is applied first because the event system, when there is one, works from the
 * state of the new frame; ColliderMouse follows.
 */
#include "platform/engine/input/InputDriver.h"

#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/input/ColliderMouse.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/UiHost.h"

namespace quillon::engine {

const TypeInfo& InputDriver::StaticType() {
  static const TypeInfo type = ClassBuilder<InputDriver, Behaviour>("Engine.InputDriver").Build();
  return type;
}

Ref<InputDriver> InputDriver::Ensure() { return UiDriverOf<InputDriver>(); }

void InputDriver::Awake() {
  if (EngineLoop* loop = EngineLoop::TryCurrent())
    loop->AddSystem(FramePhase::FrameStart, Delegate<void()>::Bind(this, &InputDriver::BeginFrame));
}

// Removal passes a delegate bound just like the one in Awake. The resets run even when no loop is
// left.
void InputDriver::OnDestroy() {
  if (EngineLoop* loop = EngineLoop::TryCurrent())
    loop->RemoveSystem(FramePhase::FrameStart, Delegate<void()>::Bind(this, &InputDriver::BeginFrame));
  Input::Reset();
  ColliderMouse::Reset();
}

void InputDriver::BeginFrame() {
  Input::BeginFrame(Time::FrameCount(), Time::UnscaledDeltaTime());
  if (Ref<EventSystem> system = EventSystem::current()) system->Process();
  ColliderMouse::Process();
}

}  // namespace quillon::engine
