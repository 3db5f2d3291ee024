#pragma once
/// The message box of the start watchdog until the UI's own box takes its place: it shows the launch
/// bundle's box template on the canvas layer "mbox/layer" and keeps the prompt until it is answered.

#include "runtime/root/GameStartMonitor.h"

namespace quillon::StartupBox {

/// Logs "MessageBox: " and the message, shows the template when the launch bundle has one, and keeps the
/// prompt as the open one, replacing an earlier one. Main thread.
void Show(StartupPrompt prompt);
/// Whether a prompt waits for its answer.
bool IsOpen();
/// The open prompt's message; empty when none is open.
const std::string& OpenContent();
/// Answers the open prompt with OK: the box goes and its action runs. Nothing when none is open.
void Confirm();

}  // namespace quillon::StartupBox
