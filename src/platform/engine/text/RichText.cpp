/*
 * Turns UTF-16 text into one styled unit for each code unit, so index i of the result stays index
 * i of the text and tags keep their places, marked as markup. The parser walks from left to right
 * with a stack of open tags: an opening tag pushes, a closing tag pops, and the stack gives each
 * unit its style. A tag is narrowed to ASCII and then parsed; when either step refuses it, its
 * characters go through as plain text. The colour parser serves the color tag and can be called
 * alone.
 */
#include "platform/engine/text/RichText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "base/Numbers.h"

namespace quillon::engine {

namespace {

// Rounds to 2147483648, one more than int32_t holds, so it is a bound for floats and must not be
// cast back.
constexpr float kLargestSize = static_cast<float>(std::numeric_limits<int32_t>::max());

enum class TagKind { Bold, Italic, Size, Color };

struct OpenTag {
  TagKind kind;
  int32_t size;
  Color color;
};

struct ParsedTag {
  bool closing = false;
  bool quad = false;
  TagKind kind = TagKind::Bold;
  int32_t size = 0;
  float quadSize = 0;
  Color color;
};

std::string Narrow(std::u16string_view text) {
  std::string out;
  for (char16_t unit : text) {
    if (unit > 0x7f) return {};  // tags are ASCII; anything else is text
    out.push_back(static_cast<char>(unit));
  }
  return out;
}

// The number must fill the whole text: 12px stops after 12 and gives nothing. from_chars also
// reads inf and nan, so callers deal with those themselves.
std::optional<float> ParseNumber(std::string_view text) {
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// The quad's size attribute, when it has one that parses.
float QuadSize(std::string_view body) {
  // The leading space keeps an attribute whose name merely ends in size from matching. In quad
  // name=a size=20 width=1 the value is cut at the next space and reads 20.
  const size_t at = body.find(" size=");
  if (at == std::string_view::npos) return 0;
  std::string_view value = body.substr(at + 6);
  value = value.substr(0, value.find(' '));
  const float size = ParseNumber(Unquote(value)).value_or(0);
  // As large as a text's size may be, so that a line of such squares keeps a finite width.
  return std::isfinite(size) ? std::min(size, kLargestSize) : 0;
}

std::optional<ParsedTag> ParseTag(std::string_view tag) {
  ParsedTag parsed;
  // The word must be followed by the slash or a space, so quadrant/ is refused. The slash is cut
  // off before the attributes are read, or size=20/ would not parse as a number.
  if (tag.starts_with("quad") && tag.ends_with("/") && (tag.size() == 5 || tag[4] == ' ')) {
    parsed.quad = true;
    parsed.quadSize = QuadSize(tag.substr(0, tag.size() - 1));
    return parsed;
  }
  if (tag.starts_with("/")) {
    parsed.closing = true;
    tag.remove_prefix(1);
  }
  const size_t equals = tag.find('=');
  const std::string_view name = tag.substr(0, equals);
  const std::string_view value =
      equals == std::string_view::npos ? std::string_view() : Unquote(tag.substr(equals + 1));
  if (name == "b" && equals == std::string_view::npos) {
    parsed.kind = TagKind::Bold;
  } else if (name == "i" && equals == std::string_view::npos) {
    parsed.kind = TagKind::Italic;
  } else if (name == "size") {
    parsed.kind = TagKind::Size;
    if (!parsed.closing) {
      auto size = ParseNumber(value);
      if (!size || !(*size > 0)) return std::nullopt;  // NaN too
      parsed.size = SaturatingCast<int32_t>(*size);
    } else if (equals != std::string_view::npos) {
      return std::nullopt;
    }
  } else if (name == "color") {
    parsed.kind = TagKind::Color;
    if (!parsed.closing) {
      auto color = ParseHtmlColor(value);
      if (!color) return std::nullopt;
      parsed.color = *color;
    } else if (equals != std::string_view::npos) {
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  return parsed;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Runs from the outermost tag to the innermost, so the innermost size or colour wins: inside size
// 10, a nested size 20 gives 20, and 10 applies again once it is closed.
void ApplyStyle(RichUnit& unit, const std::vector<OpenTag>& open) {
  for (const OpenTag& tag : open) {
    switch (tag.kind) {
      case TagKind::Bold:
        unit.bold = true;
        break;
      case TagKind::Italic:
        unit.italic = true;
        break;
      case TagKind::Size:
        unit.size = tag.size;
        break;
      case TagKind::Color:
        unit.color = tag.color;
        break;
    }
  }
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (text.starts_with("#")) {
    const std::string_view digits = text.substr(1);
    for (char c : digits) {
      if (Hex(c) < 0) return std::nullopt;
    }
    auto pair = [&](size_t i) { return (Hex(digits[i]) * 16 + Hex(digits[i + 1])) / 255.0f; };
    // One digit stands for two equal ones: f is 15 * 17 = 255 and 8 is 136, the same as ff and 88.
    auto single = [&](size_t i) { return Hex(digits[i]) * 17 / 255.0f; };
    switch (digits.size()) {
      case 3:
        return Color(single(0), single(1), single(2), 1);
      case 4:
        return Color(single(0), single(1), single(2), single(3));
      case 6:
        return Color(pair(0), pair(2), pair(4), 1);
      case 8:
        return Color(pair(0), pair(2), pair(4), pair(6));
      default:
        return std::nullopt;
    }
  }
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},
      {"yellow", {1, 0.921568632f, 0.0156862754f, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"clear", {0, 0, 0, 0}},
      {"orange", {1, 0.647058845f, 0, 1}},
      {"purple", {0.5f, 0, 0.5f, 1}},
      {"brown", {0.647058845f, 0.164705887f, 0.164705887f, 1}},
      {"lime", {0, 1, 0, 1}},
      {"maroon", {0.5f, 0, 0, 1}},
      {"navy", {0, 0, 0.5f, 1}},
      {"olive", {0.5f, 0.5f, 0, 1}},
      {"silver", {0.75f, 0.75f, 0.75f, 1}},
      {"teal", {0, 0.5f, 0.5f, 1}},
  };
  // Names match exactly, so Red gives nothing, while hex digits may have either case.
  for (const Named& named : kNames) {
    if (named.name == text) return named.color;
  }
  return std::nullopt;
}

std::vector<RichUnit> ParseRichText(std::u16string_view text, bool markup) {
  std::vector<RichUnit> units;
  ParseRichText(text, markup, units);
  return units;
}

void ParseRichText(std::u16string_view text, bool markup, std::vector<RichUnit>& units) {
  units.assign(text.size(), RichUnit());
  std::vector<OpenTag> open;
  for (size_t i = 0; i < text.size();) {
    if (markup && text[i] == u'<') {
      const size_t close = text.find(u'>', i + 1);
      if (close != std::u16string_view::npos) {
        const std::string body = Narrow(text.substr(i + 1, close - i - 1));
        std::optional<ParsedTag> tag = body.empty() ? std::nullopt : ParseTag(body);
        bool accepted = tag.has_value();
        // A closing tag counts only when it matches the innermost open one. With bold and then
        // italic open, a closing bold tag stays as text and both styles go on.
        if (tag && tag->closing) {
          accepted = !open.empty() && open.back().kind == tag->kind;
          if (accepted) open.pop_back();
        } else if (tag && !tag->quad) {
          open.push_back({tag->kind, tag->size, tag->color});
        }
        if (accepted) {
          for (size_t j = i; j <= close; ++j) {
            units[j].markup = true;
            units[j].character = text[j];
            ApplyStyle(units[j], open);
          }
          if (tag->quad) {
            units[i].quad = true;
            units[i].quadSize = tag->quadSize;
          }
          i = close + 1;
          continue;
        }
      }
    }
    // Only the first character of a refused tag is taken as text here; the scan goes on right
    // behind it, so a real tag further along is still found.
    RichUnit& unit = units[i];
    ApplyStyle(unit, open);
    const char16_t first = text[i];
    if (first >= 0xD800 && first <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      unit.character = 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      // The second half repeats the style but has character 0, which layout gives no glyph and no
      // advance.
      units[i + 1] = unit;
      units[i + 1].character = 0;
      i += 2;
      continue;
    }
    unit.character = (first >= 0xD800 && first <= 0xDFFF) ? U'\uFFFD' : first;
    ++i;
  }
}

}  // namespace quillon::engine
