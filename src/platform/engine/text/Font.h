#pragma once
/// A font: one or more font files, the first that has a character draws it, and the texture its glyphs are
/// drawn into.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/math/Rect.h"

namespace quillon::engine {

/// One glyph at one pixel size, as the layout places it. Metrics are whole pixels: x right, y up from
/// the baseline.
struct GlyphInfo {
  int32_t advance = 0;   ///< pen movement to the next glyph
  int32_t bearingX = 0;  ///< left edge of the bitmap from the pen
  int32_t bearingY = 0;  ///< top edge of the bitmap above the baseline
  int32_t width = 0;
  int32_t height = 0;
  Rect uv;  ///< where the bitmap lies in the font texture, in texture coordinates
};

/// Pixel metrics of a font size: the lines that layout stacks.
struct LineMetrics {
  int32_t ascent = 0;      ///< baseline below the top of the line
  int32_t lineHeight = 0;  ///< top of one line to the top of the next
};

/// Glyphs are rasterised with FreeType on first use into one square RGBA texture (white, coverage in
/// alpha). When a glyph does not fit, the texture doubles its side, up to kMaximumTextureSize; once it is
/// that large and full it is cleared, at most once a frame, so that glyphs no text shows any more make
/// room. Growing and clearing raise `textureRebuilt`, so that every text lays itself out again. A glyph
/// that finds no room even so (the texts of one frame need more than the whole texture) keeps its advance
/// and draws nothing, with one warning in the font's life; so a frame that shows such texts still ends.
/// Files that cannot be opened are skipped with a warning; a font with none draws nothing and advances
/// nothing. Main thread only.
class Font final : public Extends<Font, Asset> {
 public:
  static const TypeInfo& StaticType();

  /// The side of the texture a font starts with, in texels.
  static constexpr int32_t kInitialTextureSize = 1024;
  /// The side it grows to at most: the largest texture every OpenGL ES 3 device must accept.
  static constexpr int32_t kMaximumTextureSize = 2048;
  /// Pixel sizes above this one are drawn at this one, the largest the rasteriser takes.
  static constexpr int32_t kLargestPixelSize = 65535;

  Font();
  ~Font() override;
  /// A font of the files given: the first is the main face, the others fill in missing characters.
  static Ref<Font> FromFiles(const std::vector<std::string>& files, std::string name = "Font");
  /// The shared default font of the files DefaultFontFiles() names, made on first use.
  static Ref<Font> Default();

  /// The files the default font reads: those set, else the first main and fallback files of the system's
  /// font folders that exist (a Latin face, then a CJK one). Setting them replaces the default font.
  static std::vector<std::string> DefaultFontFiles();
  static void SetDefaultFontFiles(std::vector<std::string> files);

  /// Whether any face has the character.
  bool HasCharacter(char32_t character) const;
  /// The glyph of a character at a pixel size; bold is drawn thicker. Rasterises it when needed, which can
  /// grow or clear the texture (see textureRebuilt) and so invalidate glyphs fetched before.
  GlyphInfo GetGlyph(char32_t character, int32_t pixelSize, bool bold);
  LineMetrics GetLineMetrics(int32_t pixelSize) const;
  /// The texture the glyphs are drawn into, with the glyphs rasterised since the last call published
  /// (one Apply for all of them, not one a glyph).
  Ref<Texture2D> texture();
  /// Raised after the texture grew or was cleared; glyphs fetched before have moved or are gone.
  Event<>& textureRebuilt() { return textureRebuilt_; }
  /// How many times the texture has grown or been cleared.
  uint32_t generation() const { return generation_; }

 protected:
  void OnDestroyed() override;

 private:
  struct Faces;
  struct Spot {
    int32_t x = 0;
    int32_t y = 0;
  };
  std::optional<Spot> Reserve(int32_t width, int32_t height, bool& rebuilt);
  void Grow();
  void ClearTexture();
  void WarnFull();

  std::unique_ptr<Faces> faces_;
  Ref<Texture2D> texture_;
  Event<> textureRebuilt_;
  uint32_t generation_ = 0;
  int64_t clearedInFrame_ = -1;  // the frame of the last clear at the largest size
  bool unpublished_ = false;     // texels changed since the last Apply
  bool warnedFull_ = false;
};

}  // namespace quillon::engine
