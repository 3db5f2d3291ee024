#pragma once
/// Lays text out into glyph quads, cursor positions and lines.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/text/Font.h"
#include "platform/engine/text/RichText.h"
#include "platform/engine/ui/TextAnchor.h"
#include "platform/engine/ui/UIVertex.h"

namespace quillon::engine {

/// Whether lines wrap at the width, or run past it.
enum class HorizontalWrapMode : int32_t { Wrap = 0, Overflow = 1 };
/// Whether lines below the height are dropped, or drawn past it.
enum class VerticalWrapMode : int32_t { Truncate = 0, Overflow = 1 };
enum class FontStyle : int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

/// How to lay a text out. The extents are the rectangle's size; the pivot places the rectangle around
/// the origin of the output space.
struct TextGenerationSettings {
  Ref<Font> font;
  Color color = Color::White();
  int32_t fontSize = 14;
  float lineSpacing = 1;
  bool richText = true;
  /// Screen pixels per unit: glyphs are drawn at size × scale and placed back in units.
  float scaleFactor = 1;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  bool resizeTextForBestFit = false;
  int32_t resizeTextMinSize = 10;
  int32_t resizeTextMaxSize = 40;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Vector2 generationExtents;
  Vector2 pivot{0.5f, 0.5f};
};

/// Where one UTF-16 unit's cursor stands (on the baseline, at the pen) and how far it advances.
struct UICharInfo {
  Vector2 cursorPos;
  float charWidth = 0;
};

/// One laid-out line: its first unit, its height and the y of its top.
struct UILineInfo {
  int32_t startCharIdx = 0;
  int32_t height = 0;
  float topY = 0;
};

/// Every UTF-16 unit that is shown yields exactly four vertices, in the order top left, top right, bottom
/// right, bottom left, and one character record; spaces, line feeds and markup yield four vertices at
/// their cursor, and units on truncated lines yield nothing. A `<quad>` tag reserves a square on its first
/// unit whose bottom-left vertex is that unit's cursor; it draws nothing. Advances are whole pixels;
/// U+00A0 never breaks a line, and lines break after spaces and around CJK characters, else inside a
/// word that is longer than the line. Main thread only.
class TextGenerator {
 public:
  TextGenerator();
  ~TextGenerator();
  TextGenerator(TextGenerator&&) noexcept;
  TextGenerator& operator=(TextGenerator&&) noexcept;

  /// Lays the text out, replacing the last results. False when there is no font.
  bool Populate(std::string_view text, const TextGenerationSettings& settings);

  const std::vector<UIVertex>& verts() const { return vertices_; }
  const std::vector<UICharInfo>& characters() const { return characters_; }
  const std::vector<UILineInfo>& lines() const { return lines_; }
  int32_t characterCount() const { return static_cast<int32_t>(characters_.size()); }
  /// The units shown: those not on truncated lines.
  int32_t characterCountVisible() const { return visible_; }
  int32_t lineCount() const { return static_cast<int32_t>(lines_.size()); }
  /// The font size chosen by best fit, or the text's own.
  int32_t fontSizeUsedForBestFit() const { return fontSizeUsed_; }
  /// The bounds of what was laid out.
  Rect rectExtents() const { return extents_; }

  /// The width of the widest line without wrapping, and the height of all lines wrapped at the settings'
  /// width; an empty text is one line high.
  float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

 private:
  struct Laid;
  void Layout(std::u16string_view units, const TextGenerationSettings& settings, int32_t fontSize, Laid& out);
  void Emit(const Laid& laid, const TextGenerationSettings& settings);

  // Working storage of the layout, kept from call to call so that laying out a text again allocates
  // nothing once the storage has grown to fit.
  std::u16string units_;
  std::vector<RichUnit> styled_;
  std::unique_ptr<Laid> laid_;
  std::vector<UIVertex> vertices_;
  std::vector<UICharInfo> characters_;
  std::vector<UILineInfo> lines_;
  int32_t visible_ = 0;
  int32_t fontSizeUsed_ = 0;
  Rect extents_;
};

const TypeInfo& DescribeType(TypeTag<HorizontalWrapMode>);
const TypeInfo& DescribeType(TypeTag<VerticalWrapMode>);
const TypeInfo& DescribeType(TypeTag<FontStyle>);

}  // namespace quillon::engine
