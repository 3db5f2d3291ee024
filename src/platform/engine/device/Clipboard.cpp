/*
 * Holds the clipboard text in one process-wide string, created on first use, which Text copies out
 * and SetText replaces.
 */
#include "platform/engine/device/Clipboard.h"

namespace quillon::engine::Clipboard {

namespace {
std::string& Stored() {
  static std::string text;
  return text;
}
}  // namespace

std::string Text() { return Stored(); }
void SetText(std::string text) { Stored() = std::move(text); }

}  // namespace quillon::engine::Clipboard
