#pragma once
/// Copies the engine's log messages into "outLog.txt" in the writable folder and can draw the latest
/// errors with their stacks at the top of the screen.

#include <string>
#include <vector>

#include "platform/engine/log/Debug.h"
#include "ui/overlays/IMUIBase.h"

/// Placed on a scene object; it lives outside the system's namespace. Every instance shares the two
/// lists, so two components append each message twice. Main thread only.
class OutLog final : public quillon::Extends<OutLog, quillon::IMUIBase> {
 public:
  static const quillon::TypeInfo& StaticType();

  /// Entries kept for the file while it cannot be written; older ones are dropped.
  static constexpr size_t kMaxWaitingEntries = 10000;
  /// Error entries kept for the overlay.
  static constexpr size_t kMaxGuiEntries = 20;

  /// Whether the overlay draws.
  bool showErrorGUI = false;
  /// Entries waiting to be written, one a line.
  static inline std::vector<std::string> mWriteTxt;
  /// The latest error entries, oldest first.
  static inline std::vector<std::string> mGuiTxt;
  /// The file's full path; set when the component starts.
  std::string outpath;

  /// The engine's log-message event: errors and exceptions with their stack in parentheses go to both
  /// lists, warnings nowhere, everything else to the file.
  void HandleLog(const std::string& logString, const std::string& stackTrace, quillon::engine::LogType type);

  /// Deletes the file of the last run and starts listening.
  void Start() override;
  /// Writes what is waiting in one opening of the file. When the file cannot be written the entries stay
  /// (the newest kMaxWaitingEntries of them) and the failure is thrown to the engine, which logs it.
  void Update() override;
  void OnDestroy() override;
  void OnCustomGUI() override;

 private:
  quillon::engine::Debug::LogListener Listener() {
    return quillon::engine::Debug::LogListener::Bind<&OutLog::HandleLog>(this);
  }
  bool listening_ = false;
};
