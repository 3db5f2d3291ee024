#pragma once
/// The system's entry point: the component on the start scene "Entry" whose creation brings the client
/// up, and which quits the application when a start-up step failed.

#include <string>

#include "base/TypeInfo.h"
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
  /// The first error line of the failed start, for the user.
  static const std::string& StartFailure() { return failure_; }

  void Awake() override;
  void Update() override;
  /// Until the post-initialisation has run: "The application is starting ..." at the top of the screen.
  void OnGUI() override;

 private:
  static void RecordFailure();

  static inline std::string failure_;
};

}  // namespace quillon
