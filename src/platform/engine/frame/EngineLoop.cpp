/*
 * Drives one world through its frames and its end. Step runs a fixed order: clock and posted work,
 * pending starts, fixed steps, Update, timers and routines, LateUpdate, GUI, render and present,
 * then the destruction that is due. Registered systems run between these calls by phase. A quit
 * asked for during a frame waits until that frame is over.
 */
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/render/frame/DebugDraw.h"

#include "base/Error.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/threading/MainThread.h"
#include "platform/engine/threading/ThreadPool.h"

namespace quillon::engine {

namespace {

EngineLoop* current = nullptr;

}  // namespace

// Claims the single slot and makes the constructing thread the main thread, which Step later
// checks for.
EngineLoop::EngineLoop() {
  if (current != nullptr) throw InvalidOperationError("only one engine loop may run at a time");
  current = this;
  MainThread::SetCurrent();
}

EngineLoop::~EngineLoop() {
  // After a quit the objects are already destroyed. Otherwise they go here without the quit
  // broadcast.
  if (!quit_) world_.DestroyAll();
  MainThread::Drain();  // work posted for this loop's objects finds them destroyed and stops there
  current = nullptr;
}

EngineLoop& EngineLoop::Current() {
  if (current == nullptr) throw InvalidOperationError("no engine loop is running");
  return *current;
}

EngineLoop* EngineLoop::TryCurrent() noexcept { return current; }

void EngineLoop::Step(float deltaSeconds) {
  MainThread::Check("EngineLoop::Step");
  if (quit_) return;
  if (inFrame_) throw InvalidOperationError("a frame cannot be stepped from inside a frame");
  inFrame_ = true;
  BeginFrame(deltaSeconds);
  world_.RunPendingStarts();
  RunFixedSteps();
  world_.Call(FrameCall::Update);
  world_.Timers().Run(clock_.Time());
  world_.Routines().Resume(ResumePoint::AfterUpdate, world_.Now());
  RunSystems(FramePhase::AfterUpdate);
  world_.Call(FrameCall::LateUpdate);
  RunSystems(FramePhase::AfterLateUpdate);
  world_.Call(FrameCall::Gui);
  RunSystems(FramePhase::Gui);
  RunSystems(FramePhase::Render);
  RunSystems(FramePhase::Present);
  world_.Routines().Resume(ResumePoint::EndOfFrame, world_.Now());
  world_.DestroyDue();
  inFrame_ = false;
  // Tested only after inFrame_ is cleared, so objects are not all destroyed while the calls above
  // still walk them.
  if (quitRequested_) FinishQuit();
}

void EngineLoop::BeginFrame(float deltaSeconds) {
  clock_.BeginFrame(deltaSeconds);
  DebugDraw::Clear();
  // Stamped before the drain, so posted work and the FrameStart systems already see this frame's
  // number and time.
  UpdateStamp();
  MainThread::Drain();
  Debug::DeliverQueuedMessages();
  RunSystems(FramePhase::FrameStart);
}

// Inside a step the clock's Time is the fixed time, so the stamp is renewed for each step and once
// more after the last. In a first frame of 0.05 s the steps see 0.02 and 0.04, and Update then
// sees 0.05.
void EngineLoop::RunFixedSteps() {
  while (clock_.NextFixedStep()) {
    UpdateStamp();
    world_.Call(FrameCall::FixedUpdate);
    RunSystems(FramePhase::FixedStep);
    world_.Routines().Resume(ResumePoint::AfterFixedStep, world_.Now());
  }
  clock_.EndFixedSteps();
  UpdateStamp();
}

void EngineLoop::UpdateStamp() {
  world_.SetNow(FrameStamp{clock_.FrameCount(), clock_.Time(), clock_.RealtimeSinceStartup()});
}

void EngineLoop::RunSystems(FramePhase phase) {
  auto& passes = systems_[static_cast<size_t>(phase)];
  // By index: a pass may add systems, which run from the next frame on.
  const size_t count = passes.size();
  // The second bound covers a pass that removes systems and shortens the list.
  for (size_t i = 0; i < count && i < passes.size(); ++i) {
    // Copied, because adding or removing systems from within the pass can move or erase the stored
    // delegate while it runs.
    Delegate<void()> pass = passes[i];
    if (!pass) continue;
    // An exception is logged and ends only its own pass; the later ones still run.
    try {
      pass();
    } catch (const std::exception& error) {
      Debug::LogException(error);
    }
  }
}

void EngineLoop::AddSystem(FramePhase phase, Delegate<void()> pass) {
  systems_[static_cast<size_t>(phase)].push_back(std::move(pass));
}

// Removes the first equal pass only, so one added twice must be removed twice; no match changes
// nothing.
void EngineLoop::RemoveSystem(FramePhase phase, const Delegate<void()>& pass) {
  auto& passes = systems_[static_cast<size_t>(phase)];
  for (auto it = passes.begin(); it != passes.end(); ++it) {
    if (*it == pass) {
      passes.erase(it);
      return;
    }
  }
}

void EngineLoop::RequestQuit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  if (!inFrame_) FinishQuit();
}

void EngineLoop::FinishQuit() {
  if (quit_) return;
  // Set before the broadcast, so that a Step called from a quit handler returns at once and the
  // destructor does not destroy the world again.
  quit_ = true;
  world_.BroadcastQuit();
  world_.DestroyAll();
  ThreadPool::Shared().Shutdown();
}

void EngineLoop::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  world_.BroadcastPause(paused);
}

void EngineLoop::SetFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  world_.BroadcastFocus(focused);
}

// The closure owns its strings, since it runs at a later drain. The object is looked up by name
// only then, so one created after the post can still receive the message.
void EngineLoop::PostMessage(std::string objectName, std::string methodName, std::string argument) {
  MainThread::Post([objectName = std::move(objectName), methodName = std::move(methodName),
                    argument = std::move(argument)] {
    if (EngineLoop::TryCurrent() == nullptr) return;
    if (Ref<GameObject> target = GameObject::Find(objectName)) {
      target->SendMessage(methodName, Variant(argument));
    } else {
      Debug::LogFormat(LogType::Error, nullptr, "no active object named '{0}' for the message '{1}'",
                       objectName, methodName);
    }
  });
}

}  // namespace quillon::engine
