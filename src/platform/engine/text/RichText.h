#pragma once
/// Markup inside UI text: bold, italic, size, colour and image placeholders.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.h"

namespace quillon::engine {

/// The style of one UTF-16 unit of a text, after markup.
struct RichUnit {
  char32_t character = 0;  ///< the code point that starts at this unit; 0 for a pair's second half
  bool markup = false;     ///< part of a tag: takes no room and draws nothing
  bool bold = false;
  bool italic = false;
  int32_t size = 0;  ///< pixels; 0 means the text's own size
  std::optional<Color> color;
  /// On the first unit of a `<quad ... />` tag: the side of the square it reserves (0: the font size).
  bool quad = false;
  float quadSize = 0;
};

/// Splits UTF-16 text into styled units. With markup off every unit is plain. Tags are `<b>`, `<i>`,
/// `<size=N>`, `<color=#RRGGBB>` / `<color=#RRGGBBAA>` / `<color=name>` with their closing tags, and
/// `<quad .../>` (attributes `size=S`; others are kept for whoever reads the text). A tag that does not
/// parse, or a closing tag without its opening, stays as text. A size past the range of int32 reads as
/// its largest value, and a size that is not above zero (NaN included) does not parse; a quad's size is
/// capped alike, and an infinite one is no size.
std::vector<RichUnit> ParseRichText(std::u16string_view text, bool markup);
/// The same into `units`, replacing what it held and keeping its storage.
void ParseRichText(std::u16string_view text, bool markup, std::vector<RichUnit>& units);

/// A colour from "#RGB", "#RRGGBB", "#RRGGBBAA" or a name (red, green, blue, white, black, yellow, cyan,
/// magenta, grey/gray, clear, orange, purple, brown, lime, ...); nothing when it does not parse.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace quillon::engine
