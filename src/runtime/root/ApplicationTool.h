#pragma once
/// Tells the scripts when the application gains or loses focus and pauses or resumes, reports screen size
/// changes, and turns a portrait screen back to landscape when the scripts ask for that.

#include <cstdint>

#include "base/TypeInfo.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// On the root object "Quillon". Main thread.
class ApplicationTool final : public Extends<ApplicationTool, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Seconds between screen polls.
  static constexpr double kPollSeconds = 0.2;
  /// Milliseconds before another orientation reset may happen.
  static constexpr int64_t kOrientationResetMillis = 2000;

  /// The screen size the last poll saw.
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  /// Turns a portrait screen back to landscape-left; false unless the scripts set it.
  bool disallowPortriat = false;
  /// The poll timer's handle; 0 when none.
  int64_t timerHandle = 0;
  /// Local clock in milliseconds before which no further orientation reset happens.
  int64_t nextResetOrientationTime = 0;

  void Start() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  /// One poll: a changed screen size goes to GameRuntime::OnResolutionChange, then the orientation check.
  void Poll();
};

}  // namespace quillon
