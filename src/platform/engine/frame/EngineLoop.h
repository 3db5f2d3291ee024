#pragma once
/// The engine's frame loop: owns the world and the clock, and steps them one frame at a time.

#include <array>
#include <string>
#include <vector>

#include "base/Delegate.h"
#include "platform/engine/frame/Clock.h"
#include "platform/engine/frame/FramePhase.h"
#include "platform/engine/object/World.h"

namespace quillon::engine {

/// One at a time. Making it makes the calling thread the main thread. Step runs one frame:
///
///  1. the clock advances; work posted to the main thread and log messages of other threads are
///     delivered; FrameStart systems run
///  2. Start for behaviours enabled since the last frame
///  3. fixed steps, as many as the accumulated game time holds (each: FixedUpdate, FixedStep systems,
///     routines waiting for the fixed step)
///  4. Update, then timed calls, then routines waiting for the next frame, a time or a request
///  5. AfterUpdate systems, LateUpdate, AfterLateUpdate systems
///  6. OnGUI and Gui systems, then Render systems, then Present systems (the desktop player draws)
///  7. routines waiting for the end of the frame, then deferred destruction
///  8. when a quit was asked for: OnApplicationQuit to all, then every object is destroyed
///
/// Main thread only.
class EngineLoop {
 public:
  EngineLoop();
  EngineLoop(const EngineLoop&) = delete;
  EngineLoop& operator=(const EngineLoop&) = delete;
  ~EngineLoop();

  /// The loop in use; throws InvalidOperationError when none runs.
  static EngineLoop& Current();
  static EngineLoop* TryCurrent() noexcept;

  World& GetWorld() noexcept { return world_; }
  Clock& GetClock() noexcept { return clock_; }

  /// Runs one frame that lasted `deltaSeconds`; does nothing once the loop has quit.
  void Step(float deltaSeconds);
  /// Frames stepped so far.
  int64_t FrameCount() const noexcept { return clock_.FrameCount(); }

  /// Asks for a quit at the end of the frame (at once when called between frames).
  void RequestQuit();
  bool IsQuitRequested() const noexcept { return quitRequested_; }
  /// Whether a frame is being stepped right now.
  bool InFrame() const noexcept { return inFrame_; }
  bool HasQuit() const noexcept { return quit_; }

  /// Tells every behaviour that the application was paused or resumed, or gained or lost focus.
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  bool IsPaused() const noexcept { return paused_; }
  bool IsFocused() const noexcept { return focused_; }

  /// Adds a system's pass at a phase; passes of one phase run in the order added.
  void AddSystem(FramePhase phase, Delegate<void()> pass);
  void RemoveSystem(FramePhase phase, const Delegate<void()>& pass);

  /// Calls GameObject::SendMessage on the first active object of that name, at the start of the next
  /// frame. Safe from any thread: this is how outside code reaches a named object.
  static void PostMessage(std::string objectName, std::string methodName, std::string argument);

 private:
  void BeginFrame(float deltaSeconds);
  void RunFixedSteps();
  void RunSystems(FramePhase phase);
  void UpdateStamp();
  void FinishQuit();

  Clock clock_;
  World world_;
  std::array<std::vector<Delegate<void()>>, kFramePhaseCount> systems_;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool quit_ = false;
  bool paused_ = false;
  bool focused_ = true;
};

}  // namespace quillon::engine
