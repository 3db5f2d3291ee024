#include "platform/engine/device/Clipboard.h"

namespace quillon::engine {

namespace {
std::string& Text() {
  static std::string text;
  return text;
}
}  // namespace

std::string Clipboard::GetText() { return Text(); }

void Clipboard::SetText(std::string text) { Text() = std::move(text); }

}  // namespace quillon::engine
