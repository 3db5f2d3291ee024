#include "platform/engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "base/Text.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/log/Debug.h"

namespace quillon::engine {

namespace {

constexpr int32_t kGlyphPadding = 1;  // empty texels between glyphs, so that filtering never bleeds

// Where Debian's packages put the faces the default font uses, in order of preference.
const std::vector<std::string> kMainCandidates = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
const std::vector<std::string> kFallbackCandidates = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"};

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) Debug::LogError("the font library could not start: no text will draw");
    return made;
  }();
  return library;
}

std::vector<std::string>& ChosenFiles() {
  static std::vector<std::string> files;
  return files;
}

Ref<Font>& DefaultFont() {
  static Ref<Font> font;
  return font;
}

struct GlyphKey {
  uint32_t glyph;
  uint16_t face;
  uint16_t size;
  bool bold;
  bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
  size_t operator()(const GlyphKey& key) const {
    return (static_cast<size_t>(key.glyph) * 1000003u) ^ (static_cast<size_t>(key.face) << 20) ^
           (static_cast<size_t>(key.size) << 1) ^ (key.bold ? 1u : 0u);
  }
};

int32_t Pixels(FT_Pos value) { return static_cast<int32_t>((value + 32) >> 6); }

}  // namespace

struct Font::Faces {
  std::vector<FT_Face> faces;
  std::unordered_map<GlyphKey, GlyphInfo, GlyphKeyHash> glyphs;
  int32_t penX = 0;
  int32_t penY = 0;
  int32_t rowHeight = 0;

  ~Faces() {
    for (FT_Face face : faces) FT_Done_Face(face);
  }

  // The face and glyph index that draw a character: the first face that has it, else the main face's
  // missing-glyph box.
  std::pair<uint16_t, uint32_t> Find(char32_t character) const {
    for (size_t i = 0; i < faces.size(); ++i) {
      if (FT_UInt index = FT_Get_Char_Index(faces[i], character); index != 0)
        return {static_cast<uint16_t>(i), index};
    }
    return {0, 0};
  }
};

const TypeInfo& Font::StaticType() {
  static const TypeInfo type = ClassBuilder<Font, Asset>("Engine.Font").Build();
  return type;
}

Font::Font() : faces_(std::make_unique<Faces>()) { ClearTexture(); }

Font::~Font() = default;

Ref<Font> Font::FromFiles(const std::vector<std::string>& files, std::string name) {
  Ref<Font> font = MakeRef<Font>();
  font->SetName(std::move(name));
  for (const std::string& file : files) {
    FT_Face face = nullptr;
    if (Library() == nullptr || FT_New_Face(Library(), file.c_str(), 0, &face) != 0) {
      Debug::LogWarning(Format("the font file '{0}' could not be opened", file));
      continue;
    }
    font->faces_->faces.push_back(face);
  }
  return font;
}

std::vector<std::string> Font::DefaultFontFiles() {
  if (!ChosenFiles().empty()) return ChosenFiles();
  std::vector<std::string> files;
  for (const auto* candidates : {&kMainCandidates, &kFallbackCandidates}) {
    for (const std::string& candidate : *candidates) {
      std::error_code ignored;
      if (std::filesystem::exists(candidate, ignored)) {
        files.push_back(candidate);
        break;
      }
    }
  }
  return files;
}

void Font::SetDefaultFontFiles(std::vector<std::string> files) {
  ChosenFiles() = std::move(files);
  DefaultFont() = nullptr;
}

Ref<Font> Font::Default() {
  Ref<Font>& font = DefaultFont();
  if (!font) {
    const std::vector<std::string> files = DefaultFontFiles();
    if (files.empty()) Debug::LogWarning("no font file was found: text will not draw");
    font = FromFiles(files, "Default");
  }
  return font;
}

bool Font::HasCharacter(char32_t character) const {
  return !faces_->faces.empty() && faces_->Find(character).second != 0;
}

LineMetrics Font::GetLineMetrics(int32_t pixelSize) const {
  if (faces_->faces.empty() || pixelSize <= 0) return {};
  FT_Face face = faces_->faces[0];
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::min(pixelSize, kLargestPixelSize)));
  return {Pixels(face->size->metrics.ascender), Pixels(face->size->metrics.height)};
}

GlyphInfo Font::GetGlyph(char32_t character, int32_t pixelSize, bool bold) {
  if (faces_->faces.empty() || pixelSize <= 0) return {};
  pixelSize = std::min(pixelSize, kLargestPixelSize);
  const auto [faceIndex, glyphIndex] = faces_->Find(character);
  const GlyphKey key{glyphIndex, faceIndex, static_cast<uint16_t>(pixelSize), bold};
  if (auto found = faces_->glyphs.find(key); found != faces_->glyphs.end()) return found->second;

  FT_Face face = faces_->faces[faceIndex];
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT) != 0) return {};
  if (bold) FT_GlyphSlot_Embolden(face->glyph);
  GlyphInfo glyph;
  glyph.advance = Pixels(face->glyph->advance.x);
  // Larger than the largest texture: it keeps its advance and draws nothing. Judged on the outline, so
  // that a huge size is never rasterised (a bitmap of tens of thousands of pixels a side).
  const FT_Glyph_Metrics& outline = face->glyph->metrics;
  const auto tooLarge = [](int64_t pixels) { return pixels + kGlyphPadding > kMaximumTextureSize; };
  if (tooLarge((outline.width >> 6) + 2) || tooLarge((outline.height >> 6) + 2)) {
    faces_->glyphs.emplace(key, glyph);
    return glyph;
  }
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return {};
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  glyph.bearingX = face->glyph->bitmap_left;
  glyph.bearingY = face->glyph->bitmap_top;
  glyph.width = static_cast<int32_t>(bitmap.width);
  glyph.height = static_cast<int32_t>(bitmap.rows);

  bool rebuilt = false;
  const bool blank = glyph.width == 0 || glyph.height == 0;  // a space: needs no room, so never clears
  const std::optional<Spot> spot = blank || tooLarge(glyph.width) || tooLarge(glyph.height)
                                       ? std::nullopt
                                       : Reserve(glyph.width, glyph.height, rebuilt);
  if (!spot) {
    glyph.width = glyph.height = 0;
    faces_->glyphs.emplace(key, glyph);
    if (rebuilt) textureRebuilt_.Invoke();
    return glyph;
  }
  // Texture rows run bottom to top; the bitmap's first row is its top.
  for (int32_t row = 0; row < glyph.height; ++row) {
    const uint8_t* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    const int32_t y = spot->y + glyph.height - 1 - row;
    for (int32_t column = 0; column < glyph.width; ++column)
      texture_->SetPixel(spot->x + column, y, Color(1, 1, 1, line[column] / 255.0f));
  }
  const float side = static_cast<float>(texture_->width());
  glyph.uv = Rect(static_cast<float>(spot->x) / side, static_cast<float>(spot->y) / side,
                  static_cast<float>(glyph.width) / side, static_cast<float>(glyph.height) / side);
  unpublished_ = true;
  faces_->glyphs.emplace(key, glyph);
  // Told only now that the bitmap is copied: a listener may fetch glyphs itself, which reuses the slot.
  if (rebuilt) textureRebuilt_.Invoke();
  return glyph;
}

std::optional<Font::Spot> Font::Reserve(int32_t width, int32_t height, bool& rebuilt) {
  // Shelf packing: glyphs fill rows left to right; a new row starts above the tallest glyph of the last.
  Faces& packer = *faces_;
  for (;;) {
    const int32_t side = texture_->width();
    const bool fitsInRow = packer.penX + width + kGlyphPadding <= side;
    const int32_t nextRow = packer.penY + packer.rowHeight + kGlyphPadding;
    if (!fitsInRow && width + kGlyphPadding <= side && nextRow + height + kGlyphPadding <= side) {
      packer.penX = 0;
      packer.penY = nextRow;
      packer.rowHeight = 0;
    }
    if (packer.penX + width + kGlyphPadding <= side && packer.penY + height + kGlyphPadding <= side) {
      const Spot spot{packer.penX, packer.penY};
      packer.penX += width + kGlyphPadding;
      packer.rowHeight = std::max(packer.rowHeight, height);
      return spot;
    }
    rebuilt = true;
    if (side < kMaximumTextureSize) {
      Grow();
      continue;
    }
    // Full at the largest size. Clearing makes room for what the texts show now; a second clear in the
    // same frame would only drop what they fetched since, and they would clear it again, for ever.
    EngineLoop* loop = EngineLoop::TryCurrent();
    const int64_t frame = loop != nullptr ? loop->GetClock().FrameCount() : 0;
    if (clearedInFrame_ == frame) {
      WarnFull();
      return std::nullopt;
    }
    clearedInFrame_ = frame;
    ClearTexture();
  }
}

void Font::Grow() {
  // The glyphs keep their texels; only their texture coordinates shrink with the larger side.
  const int32_t old = texture_->width();
  const int32_t side = std::min(old * 2, kMaximumTextureSize);
  const int32_t texel = Texture2D::BytesPerPixel(TextureFormat::RGBA32);
  const std::vector<uint8_t>& before = texture_->GetRawTextureData();
  std::vector<uint8_t> after(static_cast<size_t>(side) * side * texel, 0);
  for (size_t i = 0; i < after.size(); i += texel) after[i] = after[i + 1] = after[i + 2] = 255;
  const size_t oldRow = static_cast<size_t>(old) * texel;
  for (int32_t row = 0; row < old; ++row)
    std::copy_n(before.begin() + static_cast<ptrdiff_t>(row * oldRow), oldRow,
                after.begin() + static_cast<ptrdiff_t>(row) * side * texel);
  texture_->Reinitialize(side, side, TextureFormat::RGBA32, false);
  texture_->LoadRawTextureData(after);
  const float shrink = static_cast<float>(old) / static_cast<float>(side);
  for (auto& [key, glyph] : faces_->glyphs)
    glyph.uv =
        Rect(glyph.uv.x * shrink, glyph.uv.y * shrink, glyph.uv.width * shrink, glyph.uv.height * shrink);
  unpublished_ = true;
  ++generation_;
}

void Font::WarnFull() {
  if (warnedFull_) return;
  warnedFull_ = true;
  Debug::LogWarning(
      Format("the font '{0}' has no room left in its {1}x{1} texture: glyphs that do not fit "
             "are left out",
             Name(), kMaximumTextureSize));
}

Ref<Texture2D> Font::texture() {
  if (unpublished_ && texture_) {
    unpublished_ = false;
    texture_->Apply(false);
  }
  return texture_;
}

void Font::ClearTexture() {
  if (!texture_) {
    texture_ =
        MakeRef<Texture2D>(kInitialTextureSize, kInitialTextureSize, TextureFormat::RGBA32, false, true);
    texture_->SetName("Font Texture");
    texture_->wrapMode = TextureWrapMode::Clamp;
  }
  // White under zero coverage, so that sampling between glyphs never darkens a tint.
  const int32_t side = texture_->width();
  std::vector<Color32> clear(static_cast<size_t>(side) * side, Color32(255, 255, 255, 0));
  texture_->SetPixels32(clear);
  unpublished_ = true;
  faces_->glyphs.clear();
  faces_->penX = faces_->penY = faces_->rowHeight = 0;
  ++generation_;
}

void Font::OnDestroyed() {
  textureRebuilt_.Clear();
  texture_ = nullptr;
  Asset::OnDestroyed();
}

}  // namespace quillon::engine
