/*
 * Lays text out in two stages: Layout turns it into measured units and lines, and Emit turns the
 * shown lines into vertices, character positions and line records around the pivot. Populate runs
 * both, after trying several sizes when best fit is on. The preferred sizes run only Layout, with
 * limits lifted and a result of their own, so the output of the last Populate stays. Sizes and
 * advances are in output units; glyphs are rasterised at those sizes times the scale factor and
 * their metrics divided by it again.
 */
#include "platform/engine/text/TextGenerator.h"

#include <cmath>
#include <limits>

#include "base/Numbers.h"
#include "base/Unicode.h"
#include "platform/engine/text/RichText.h"

namespace quillon::engine {

namespace {

constexpr float kItalicSlant = 0.2f;  // horizontal shift per unit of height above the baseline

// The no-break space is left out, so it offers a line no place to break.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Scripts written without spaces: a line may break before or after any of their characters.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

struct Placed {
  RichUnit style;
  GlyphInfo glyph;
  int32_t size = 0;    // pixel size of this unit, in output units
  float advance = 0;   // output units
  bool draws = false;  // has a glyph bitmap to show
};

struct Line {
  size_t start = 0;
  size_t end = 0;  // one past the last unit
  float width = 0;
  int32_t height = 0;
  int32_t ascent = 0;
};

}  // namespace

// What Layout hands to Emit. The list holds all lines, but widest and height cover only the first
// shownLines of them; fits tells best fit whether anything was cut off or too wide.
struct TextGenerator::Laid {
  std::vector<Placed> units;
  std::vector<Line> lines;
  float widest = 0;
  float height = 0;
  size_t shownLines = 0;
  int32_t fontSize = 0;
  bool fits = true;
};

// The constructor, destructor and moves are defined here because unique_ptr needs the complete
// Laid to destroy it.
TextGenerator::TextGenerator() : laid_(std::make_unique<Laid>()) {}
TextGenerator::~TextGenerator() = default;
TextGenerator::TextGenerator(TextGenerator&&) noexcept = default;
TextGenerator& TextGenerator::operator=(TextGenerator&&) noexcept = default;

const TypeInfo& DescribeType(TypeTag<HorizontalWrapMode>) {
  static const TypeInfo type = EnumBuilder<HorizontalWrapMode>("Engine.HorizontalWrapMode")
                                   .Value("Wrap", HorizontalWrapMode::Wrap)
                                   .Value("Overflow", HorizontalWrapMode::Overflow)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<VerticalWrapMode>) {
  static const TypeInfo type = EnumBuilder<VerticalWrapMode>("Engine.VerticalWrapMode")
                                   .Value("Truncate", VerticalWrapMode::Truncate)
                                   .Value("Overflow", VerticalWrapMode::Overflow)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<FontStyle>) {
  static const TypeInfo type = EnumBuilder<FontStyle>("Engine.FontStyle")
                                   .Value("Normal", FontStyle::Normal)
                                   .Value("Bold", FontStyle::Bold)
                                   .Value("Italic", FontStyle::Italic)
                                   .Value("BoldAndItalic", FontStyle::BoldAndItalic)
                                   .Build();
  return type;
}

// The font must not be null; callers check it. The parsed text sits in the member styled_, so a
// handler that runs when the font texture is rebuilt must not lay out with this same generator.
void TextGenerator::Layout(std::u16string_view text, const TextGenerationSettings& settings, int32_t fontSize,
                           Laid& out) {
  Font& font = *settings.font;
  const float scale = settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
  const bool styleBold =
      settings.fontStyle == FontStyle::Bold || settings.fontStyle == FontStyle::BoldAndItalic;
  const bool styleItalic =
      settings.fontStyle == FontStyle::Italic || settings.fontStyle == FontStyle::BoldAndItalic;
  // Emptied, not replaced: the unit and line lists keep their storage.
  out.units.clear();
  out.lines.clear();
  out.widest = out.height = 0;
  out.shownLines = 0;
  out.fits = true;
  out.fontSize = fontSize;
  ParseRichText(text, settings.richText, styled_);
  const std::vector<RichUnit>& styled = styled_;
  out.units.resize(styled.size());

  // Glyphs first: fetching one may grow or clear the font texture, and then those fetched before are
  // stale. One layout sees at most a growth and one clear (the font clears at most once a frame), so the
  // third pass finds every glyph where the texture holds it.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // An unchanged generation after the pass proves that no rebuild moved a glyph fetched earlier
    // in it.
    const uint32_t generation = font.generation();
    for (size_t i = 0; i < styled.size(); ++i) {
      Placed& unit = out.units[i];
      unit.style = styled[i];
      unit.style.bold = unit.style.bold || styleBold;
      unit.style.italic = unit.style.italic || styleItalic;
      // A size tag is absolute: best fit changes only the units without one.
      unit.size = unit.style.size > 0 ? unit.style.size : fontSize;
      const char32_t c = unit.style.character;
      unit.draws = false;
      unit.advance = 0;
      // Tested before markup, because the unit that carries a quad is itself part of a tag.
      if (unit.style.quad) {
        unit.advance = unit.style.quadSize > 0 ? unit.style.quadSize : static_cast<float>(unit.size);
      } else if (!unit.style.markup && c != 0 && c != U'\n' && c != U'\r') {
        // Size 14 at scale 1.5 is rasterised at 21 pixels, and an advance of 12 pixels then counts
        // as 8 units. The lower bound of 1 matters at small scales, where 1 * 0.3 would round to
        // 0.
        const int32_t pixels =
            std::max(1, SaturatingCast<int32_t>(std::round(static_cast<float>(unit.size) * scale)));
        unit.glyph = font.GetGlyph(c, pixels, unit.style.bold);
        unit.advance = static_cast<float>(unit.glyph.advance) / scale;
        unit.draws = unit.glyph.width > 0 && unit.glyph.height > 0 && !IsSpace(c) && c != 0xA0;
      }
    }
    if (font.generation() == generation) break;
  }

  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
  const float maxWidth = settings.generationExtents.x;
  auto finish = [&](size_t start, size_t end) {
    Line line;
    line.start = start;
    line.end = end;
    float trailing = 0;  // spaces at the end hang past the edge and are not counted
    for (size_t i = start; i < end; ++i) {
      line.width += out.units[i].advance;
      const char32_t c = out.units[i].style.character;
      // Spaces and the line break add to the run, tags leave it as it is, and other characters end
      // it. With advances 8, 8, 4, 4 for two letters and two spaces, the width is 24 - 8 = 16.
      trailing = (IsSpace(c) || c == U'\n') && !out.units[i].style.markup ? trailing + out.units[i].advance
                 : out.units[i].style.markup                              ? trailing
                                                                          : 0;
      // Tags do not count, so a large size tag with no text after it on the line does not make the
      // line taller.
      if (!out.units[i].style.markup || out.units[i].style.quad) {
        const LineMetrics metrics = font.GetLineMetrics(out.units[i].size);
        line.height = std::max(line.height, metrics.lineHeight);
        line.ascent = std::max(line.ascent, metrics.ascent);
      }
    }
    line.width -= trailing;
    // Reached when the range is empty or holds only tags; the line then gets the height of the
    // base size.
    if (line.height == 0) {
      const LineMetrics metrics = font.GetLineMetrics(fontSize);
      line.height = metrics.lineHeight;
      line.ascent = metrics.ascent;
    }
    out.lines.push_back(line);
  };

  size_t start = 0;
  float x = 0;
  size_t breakAfter = std::numeric_limits<size_t>::max();  // last unit a line may end on
  for (size_t i = 0; i < out.units.size(); ++i) {
    const Placed& unit = out.units[i];
    const char32_t c = unit.style.character;
    if (c == U'\n' && !unit.style.markup) {
      finish(start, i + 1);
      start = i + 1;
      x = 0;
      breakAfter = std::numeric_limits<size_t>::max();
      continue;
    }
    const bool hangs = IsSpace(c) && !unit.style.markup;
    // x > 0 lets a unit wider than the whole line stay on a line of its own instead of breaking
    // forever. Spaces may run past the edge, and units without advance, such as tag letters, cause
    // no break.
    if (wrap && !hangs && unit.advance > 0 && x > 0 && x + unit.advance > maxWidth + 0.001f) {
      // After the last space, or before a CJK character, or else inside the word.
      const bool canBreakEarlier =
          !IsCjk(c) && breakAfter != std::numeric_limits<size_t>::max() && breakAfter >= start;
      // With five advances of 10 for "aa bb" and a width of 45, the last b would reach 50. The
      // break goes after the space at index 2, the line ends up 20 wide, and x restarts at 10 for
      // the b carried over.
      const size_t next = canBreakEarlier ? breakAfter + 1 : i;
      finish(start, next);
      start = next;
      x = 0;
      for (size_t j = start; j < i; ++j) x += out.units[j].advance;
      // The old break lies on the finished line and must not be used again.
      breakAfter = std::numeric_limits<size_t>::max();
    }
    x += unit.advance;
    if ((hangs || IsCjk(c)) && !unit.style.markup) breakAfter = i;
  }
  // Runs for empty text as well, so there is at least one line, and a final line break is followed
  // by an empty one.
  finish(start, out.units.size());

  const float spacing = settings.lineSpacing;
  const bool truncate = settings.verticalOverflow == VerticalWrapMode::Truncate;
  out.shownLines = 0;
  float top = 0;
  // Spacing stretches the step between tops, not the last line's own height. Three lines of 20
  // with spacing 1.5 have their bottoms at 20, 50 and 80; a limit of 60 shows two of them and
  // clears fits.
  for (const Line& line : out.lines) {
    const float bottom = top + static_cast<float>(line.height);
    if (truncate && bottom > settings.generationExtents.y + 0.001f) {
      out.fits = false;
      break;
    }
    ++out.shownLines;
    out.widest = std::max(out.widest, line.width);
    out.height = bottom;
    top += static_cast<float>(line.height) * spacing;
  }
  if (out.shownLines < out.lines.size()) out.fits = false;
  // Width counts only without wrapping. With wrapping on and truncation off nothing clears fits,
  // so best fit ends at its largest size.
  if (!wrap && out.widest > settings.generationExtents.x + 0.001f) out.fits = false;
}

void TextGenerator::Emit(const Laid& laid, const TextGenerationSettings& settings) {
  vertices_.clear();
  characters_.clear();
  lines_.clear();
  const Vector2 size = settings.generationExtents;
  const float left = -settings.pivot.x * size.x;
  const float top = (1.0f - settings.pivot.y) * size.y;
  const float free = size.y - laid.height;
  // For a height of 100, lines of 30 and a fraction of 0.5, the text starts 35 below the top. When
  // the lines are taller than the rectangle, free is negative and the text starts above it.
  const float firstTop = top - std::floor(free * VerticalFractionFromTop(settings.textAnchor));
  const float horizontal = HorizontalFraction(settings.textAnchor);
  const float scale = settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
  float lineTop = firstTop;
  Vector2 min(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  // Starts inverted, so the first drawn glyph sets both corners; if none is drawn, min.x stays
  // above max.x and the extents are empty.
  Vector2 max = -min;
  for (size_t l = 0; l < laid.shownLines; ++l) {
    const Line& line = laid.lines[l];
    lines_.push_back({static_cast<int32_t>(characters_.size()), line.height, lineTop});
    const float baseline = lineTop - static_cast<float>(line.ascent);
    float pen = left + std::floor((size.x - line.width) * horizontal);
    // Each unit adds one character and four vertices, even a tag or a space, whose corners all lie
    // at the pen. So the vertices of character n start at 4 * n, and skipping a unit would break
    // that.
    for (size_t i = line.start; i < line.end; ++i) {
      const Placed& unit = laid.units[i];
      const Vector2 cursor(pen, baseline);
      characters_.push_back({cursor, unit.advance});
      const Color32 tint(unit.style.color.value_or(settings.color));
      auto add = [&](float x, float y, Vector2 uv, Color32 color) {
        // The slant is measured from the baseline: a corner 10 above it moves 2 to the right, one
        // below it moves to the left.
        if (unit.style.italic) x += (y - baseline) * kItalicSlant;
        vertices_.push_back({Vector3(x, y), color, uv, {}});
      };
      if (unit.draws) {
        const GlyphInfo& g = unit.glyph;
        const float x0 = pen + static_cast<float>(g.bearingX) / scale;
        const float y0 = baseline + static_cast<float>(g.bearingY) / scale;
        const float x1 = x0 + static_cast<float>(g.width) / scale;
        const float y1 = y0 - static_cast<float>(g.height) / scale;
        add(x0, y0, {g.uv.XMin(), g.uv.YMax()}, tint);
        add(x1, y0, {g.uv.XMax(), g.uv.YMax()}, tint);
        add(x1, y1, {g.uv.XMax(), g.uv.YMin()}, tint);
        add(x0, y1, {g.uv.XMin(), g.uv.YMin()}, tint);
        min = Vector2::Min(min, Vector2(x0, y1));
        max = Vector2::Max(max, Vector2(x1, y0));
      } else if (unit.style.quad) {
        const float side = unit.advance;
        // Alpha 0 keeps the square invisible while its corners still record where it lies.
        const Color32 none(tint.r, tint.g, tint.b, 0);
        vertices_.push_back({Vector3(pen, baseline + side), none, {}, {}});
        vertices_.push_back({Vector3(pen + side, baseline + side), none, {}, {}});
        vertices_.push_back({Vector3(pen + side, baseline), none, {}, {}});
        vertices_.push_back({Vector3(pen, baseline), none, {}, {}});
      } else {
        for (int corner = 0; corner < 4; ++corner)
          vertices_.push_back({Vector3(pen, baseline), tint, {}, {}});
      }
      pen += unit.advance;
    }
    lineTop -= static_cast<float>(line.height) * settings.lineSpacing;
  }
  visible_ = static_cast<int32_t>(characters_.size());
  extents_ = vertices_.empty() || min.x > max.x ? Rect() : Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
  // Emptied before the font check, so a failed call leaves no vertices, characters or lines from
  // the last text.
  vertices_.clear();
  characters_.clear();
  lines_.clear();
  visible_ = 0;
  if (!settings.font || !settings.font->IsAlive()) return false;
  ToUtf16(text, units_);
  const std::u16string_view units = units_;
  if (!laid_) laid_ = std::make_unique<Laid>();  // a generator moved from lays out again
  Laid& laid = *laid_;
  int32_t size = settings.fontSize;
  if (settings.resizeTextForBestFit) {
    // The largest size in range at which everything fits; the smallest when none does.
    int32_t low = std::max(1, settings.resizeTextMinSize);
    int32_t high = std::max(low, settings.resizeTextMaxSize);
    size = low;
    // A binary search, which relies on larger sizes not fitting once a smaller one does not. From
    // 10 to 40, with 20 the largest that fits, it tries 25, 17, 21, 19 and 20.
    while (low <= high) {
      const int32_t middle = low + (high - low) / 2;
      Layout(units, settings, middle, laid);
      if (laid.fits) {
        size = middle;
        low = middle + 1;
      } else {
        high = middle - 1;
      }
    }
  }
  // Needed after the search too, as the last size tried may be one that did not fit.
  Layout(units, settings, size, laid);
  fontSizeUsed_ = size;
  Emit(laid, settings);
  return true;
}

// Line breaks still split the text, so this is the width of the widest line, without its trailing
// spaces. It is measured at fontSize even when best fit is on.
float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
  if (!settings.font) return 0;
  TextGenerationSettings open = settings;
  open.horizontalOverflow = HorizontalWrapMode::Overflow;
  open.verticalOverflow = VerticalWrapMode::Overflow;
  open.resizeTextForBestFit = false;
  Laid laid;
  Layout(ToUtf16(text), open, settings.fontSize, laid);
  return laid.widest;
}

// Keeps the horizontal mode, so generationExtents.x decides where lines wrap and must hold the
// real width; the height in the settings has no effect.
float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
  if (!settings.font) return 0;
  TextGenerationSettings open = settings;
  open.verticalOverflow = VerticalWrapMode::Overflow;
  open.resizeTextForBestFit = false;
  Laid laid;
  Layout(ToUtf16(text), open, settings.fontSize, laid);
  return laid.height;
}

}  // namespace quillon::engine
