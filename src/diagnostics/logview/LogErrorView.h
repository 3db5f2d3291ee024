#pragma once
/// The latest error lines of the log handler, drawn in red at the bottom of the screen.

#include <string>
#include <vector>

#include "ui/overlays/IMUIBase.h"

namespace quillon {

/// Start-up adds it to the root object. Draws only while GameConfig::drawErrorLog is on, the overlay
/// manager is visible and the handler holds an error line; the oldest line lowest. Main thread only.
class LogErrorView final : public Extends<LogErrorView, IMUIBase> {
 public:
  static const TypeInfo& StaticType();

  /// The lines drawn in the last pass.
  std::vector<std::string> logs;
  /// Height of one line, in GUI pixels.
  int32_t lineHeight = 24;

  /// Sets the content colour to red, which stays for whatever the pass draws after it.
  void OnCustomGUI() override;
};

}  // namespace quillon
