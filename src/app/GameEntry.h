#pragma once
/// The system's entry point: the component on the start scene "Entry" whose creation brings the client
/// up, and which quits the application when a start-up step failed.

#include <string>
#include <string_view>

#include "base/TypeInfo.h"
#include "platform/engine/log/LogType.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// Made by the engine with the scene "Entry", again at every reboot. Main thread.
class GameEntry final : public Extends<GameEntry, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// False once a start-up step failed; the application then quits.
  bool initSuccess = true;

  /// Opens the launch view under the canvas's "top" layer.
  static void StartLaunch();
  /// Whether a start component of this process found a failed start-up step and quit.
  static bool StartFailed() { return !failure_.empty(); }
  /// The error that stopped the start, for the user: the last error line of the step that failed.
  static const std::string& StartFailure() { return failure_; }

  void Awake() override;
  void Update() override;
  /// Until the post-initialisation has run: "The application is starting ..." at the top of the screen.
  void OnGUI() override;

 private:
  /// Runs a start-up step and, when it fails, keeps the last error it logged (else `fallback`) as the
  /// cause.
  static bool RunStep(bool (*step)(), std::string_view fallback);
  static void NoteStepError(const std::string& text, const std::string& stackTrace, engine::LogType type);

  static inline std::string failure_;
  static inline std::string stepError_;
};

}  // namespace quillon
