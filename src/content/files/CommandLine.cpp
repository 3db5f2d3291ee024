#include "content/files/CommandLine.h"

#include <cctype>

namespace quillon {

void CommandLineTokens::iterator::Advance() {
  token_.reset();
  const std::string& text = *text_;
  // Between tokens: skip white space; a quote opens a quoted token.
  while (position_ < text.size() && std::isspace(static_cast<unsigned char>(text[position_]))) ++position_;
  if (position_ >= text.size()) return;
  if (text[position_] == '"') {
    const size_t open = position_ + 1;
    const size_t close = text.find('"', open);
    if (close == std::string::npos) {
      token_ = text.substr(open);
      position_ = text.size();
    } else {
      token_ = text.substr(open, close - open);
      position_ = close + 1;
    }
    return;
  }
  const size_t start = position_;
  while (position_ < text.size() && !std::isspace(static_cast<unsigned char>(text[position_]))) ++position_;
  token_ = text.substr(start, position_ - start);
}

}  // namespace quillon
