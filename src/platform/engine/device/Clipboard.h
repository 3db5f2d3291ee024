#pragma once
/// The system clipboard's text.

#include <string>

namespace quillon::engine::Clipboard {

/// The text on the clipboard, UTF-8; "" when it holds none. Main thread only.
std::string Text();
/// Puts the text on the clipboard. The desktop player hands it on to the window system; headless runs
/// keep it in the process.
void SetText(std::string text);

}  // namespace quillon::engine::Clipboard
