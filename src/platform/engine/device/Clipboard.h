#pragma once
/// The system clipboard's text.

#include <string>

namespace quillon::engine {

/// Headless runs keep the text in the process; the desktop player may hand it to the window system.
/// Main thread.
class Clipboard {
 public:
  static std::string GetText();
  static void SetText(std::string text);
};

}  // namespace quillon::engine
