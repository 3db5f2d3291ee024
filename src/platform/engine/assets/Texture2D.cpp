/*
 * Stores an image as one tightly packed byte array, bottom row first, and converts to and from
 * colours on access. Reinitialize sets the size and format that every offset is computed from, and
 * sizes the array to match. Single-texel access goes through Offset for bounds and position, while
 * whole-image reads step through the array directly. Edits stay on the CPU until Apply raises the
 * update count and passes the texture to the shared upload callback. Apply can also drop the
 * texels, after which reads and SetPixel throw until LoadRawTextureData or Reinitialize fills the
 * array again.
 */
#include "platform/engine/assets/Texture2D.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace quillon::engine {
namespace {

void CheckSize(int32_t width, int32_t height) {
  // 16384 texels a side is past any phone's limit and keeps width × height × 4 far from overflow.
  constexpr int32_t kMaxSide = 16384;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    throw ArgumentError("a texture is 1 to 16384 texels a side, not " + ToText(width) + "x" + ToText(height));
  }
}

// An enum class can hold any int32_t through a cast, so a value read from data may match none of
// the enumerators.
void CheckFormat(TextureFormat format) {
  if (format != TextureFormat::RGB24 && format != TextureFormat::RGBA32 && format != TextureFormat::RGB565) {
    throw ArgumentError("unsupported texture format " + ToText(static_cast<int32_t>(format)));
  }
}

// `levels` is the highest step, not the number of steps: 31 for five bits, 63 for six. Halves
// round up, so 0.5 with 31 levels gives 15.5 and then 16.
uint32_t Quantise(float component, uint32_t levels) {
  return static_cast<uint32_t>(
      SaturatingCast<int32_t>(std::round(std::clamp(component, 0.0f, 1.0f) * levels)));
}

}  // namespace

const TypeInfo& Texture2D::StaticType() {
  static const TypeInfo type = ClassBuilder<Texture2D, Texture>("Engine.Texture2D").Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<TextureFormat>) {
  static const TypeInfo type = EnumBuilder<TextureFormat>("Engine.TextureFormat")
                                   .Value("RGB24", TextureFormat::RGB24)
                                   .Value("RGBA32", TextureFormat::RGBA32)
                                   .Value("RGB565", TextureFormat::RGB565)
                                   .Build();
  return type;
}

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain, bool linear)
    : linear_(linear) {
  Reinitialize(width, height, format, mipChain);
}

void Texture2D::Reinitialize(int32_t width, int32_t height, TextureFormat format, bool mipChain) {
  // Both checks run before any member changes, so a rejected size or format leaves the current
  // image as it was.
  CheckSize(width, height);
  CheckFormat(format);
  width_ = width;
  height_ = height;
  format_ = format;
  mipChain_ = mipChain;
  readable_ = true;
  // TexelBytes reads the size and format members, so they must be set by now. The update count is
  // untouched; a later Apply announces the new image.
  texels_.assign(TexelBytes(), 0);
}

int32_t Texture2D::mipmapCount() const {
  if (!mipChain_) return 1;
  // The larger side halves, rounding down, until it reaches 1, and its bit width counts those
  // steps: 100 gives 7 levels (100, 50, 25, 12, 6, 3, 1). Only the full-size level is stored in
  // texels_.
  return static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(std::max(width_, height_))));
}

int32_t Texture2D::BytesPerPixel(TextureFormat format) {
  switch (format) {
    case TextureFormat::RGB24:
      return 3;
    case TextureFormat::RGBA32:
      return 4;
    case TextureFormat::RGB565:
      return 2;
  }
  throw ArgumentError("unsupported texture format " + ToText(static_cast<int32_t>(format)));
}

bool Texture2D::TryParseFormat(std::string_view name, TextureFormat& format) {
  // Uses the names registered in DescribeType; an unknown name leaves `format` unchanged.
  const std::optional<int64_t> value = TypeOf<TextureFormat>().EnumValueOf(name);
  if (!value) return false;
  format = static_cast<TextureFormat>(*value);
  return true;
}

void Texture2D::CheckReadable() const {
  if (!readable_) throw InvalidOperationError("the texture's texels are no longer readable");
}

size_t Texture2D::Offset(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw IndexError("texel (" + ToText(x) + ", " + ToText(y) + ") is outside " + ToText(width_) + "x" +
                     ToText(height_));
  }
  // Widening y first makes the whole product size_t. In an RGB24 texture 4 texels wide, (1, 2) is
  // at (2 * 4 + 1) * 3 = 27.
  return (static_cast<size_t>(y) * width_ + x) * BytesPerPixel(format_);
}

// Does no checks of its own: callers make sure that the texels are readable and that the offset
// starts a texel inside the array.
Color Texture2D::Read(size_t offset) const {
  const uint8_t* texel = texels_.data() + offset;
  switch (format_) {
    case TextureFormat::RGB24:
      return Color(Color32(texel[0], texel[1], texel[2], 255));
    case TextureFormat::RGBA32:
      return Color(Color32(texel[0], texel[1], texel[2], texel[3]));
    case TextureFormat::RGB565: {
      // The low byte comes first: bytes 00 F8 make 0xF800, whose top five bits are 31, so red
      // reads as 1.
      const uint32_t bits = texel[0] | (texel[1] << 8);
      return Color(static_cast<float>(bits >> 11) / 31.0f, static_cast<float>((bits >> 5) & 0x3F) / 63.0f,
                   static_cast<float>(bits & 0x1F) / 31.0f, 1.0f);
    }
  }
  return Color();
}

Color Texture2D::GetPixel(int32_t x, int32_t y) const {
  CheckReadable();
  return Read(Offset(x, y));
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color color) {
  CheckReadable();
  uint8_t* texel = texels_.data() + Offset(x, y);
  const Color32 bytes(color);
  switch (format_) {
    case TextureFormat::RGB24:
      texel[0] = bytes.r, texel[1] = bytes.g, texel[2] = bytes.b;
      return;
    case TextureFormat::RGBA32:
      texel[0] = bytes.r, texel[1] = bytes.g, texel[2] = bytes.b, texel[3] = bytes.a;
      return;
    case TextureFormat::RGB565: {
      // Works from the float colour, not from the 8-bit one, so components are rounded once. Red
      // 1, green 0.5, blue 0 become 31, 32 and 0, packed as 0xFC00 and stored as 00 FC; green then
      // reads back as 32/63, about 0.508.
      const uint32_t bits =
          (Quantise(color.r, 31) << 11) | (Quantise(color.g, 63) << 5) | Quantise(color.b, 31);
      texel[0] = static_cast<uint8_t>(bits & 0xFF);
      texel[1] = static_cast<uint8_t>(bits >> 8);
      return;
    }
  }
}

std::vector<Color> Texture2D::GetPixels() const {
  CheckReadable();
  std::vector<Color> colors;
  colors.reserve(static_cast<size_t>(width_) * height_);
  for (size_t offset = 0; offset < texels_.size(); offset += BytesPerPixel(format_))
    colors.push_back(Read(offset));
  return colors;
}

std::vector<Color32> Texture2D::GetPixels32() const {
  std::vector<Color32> colors;
  // GetPixels does the readability check, and each texel passes through a float Color on the way.
  for (const Color& color : GetPixels()) colors.push_back(Color32(color));
  return colors;
}

void Texture2D::SetPixels(std::span<const Color> colors) {
  CheckReadable();
  // Checked before the first write, so a span of the wrong length changes nothing.
  if (colors.size() != static_cast<size_t>(width_) * height_) {
    throw ArgumentError("SetPixels needs " + ToText(width_ * height_) + " colours, not " +
                        ToText(colors.size()));
  }
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) SetPixel(x, y, colors[static_cast<size_t>(y) * width_ + x]);
  }
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
  std::vector<Color> wide;
  wide.reserve(colors.size());
  for (const Color32& color : colors) wide.push_back(Color(color));
  SetPixels(wide);
}

// The reference is to the live array: later edits show through it, and an Apply that drops the
// texels empties it.
const std::vector<uint8_t>& Texture2D::GetRawTextureData() const {
  CheckReadable();
  return texels_;
}

size_t Texture2D::TexelBytes() const {
  return static_cast<size_t>(width_) * height_ * BytesPerPixel(format_);
}

void Texture2D::LoadRawTextureData(std::span<const uint8_t> bytes) {
  // Size and format survive a dropped CPU copy, so the expected length is still known. That is why
  // no readability check is made: a full set of bytes makes the texture readable again.
  if (bytes.size() != TexelBytes()) {
    throw ArgumentError("LoadRawTextureData needs " + ToText(TexelBytes()) + " bytes, not " +
                        ToText(bytes.size()));
  }
  texels_.assign(bytes.begin(), bytes.end());
  readable_ = true;
}

// One callback serves all textures, and setting it replaces the previous one.
void Texture2D::SetDeviceUpload(std::function<void(const Texture2D&)> upload) {
  deviceUpload_ = std::move(upload);
}

void Texture2D::Apply(bool, bool makeNoLongerReadable) {
  ++updateCount_;
  // Runs before the texels are dropped, as this is the last chance to copy them. Once they are
  // gone, a further Apply still raises the count but uploads nothing.
  if (readable_ && deviceUpload_) deviceUpload_(*this);
  if (makeNoLongerReadable) {
    readable_ = false;
    texels_ = {};
  }
}

void Texture2D::OnDestroyed() {
  texels_ = {};
  Texture::OnDestroyed();
}

}  // namespace quillon::engine
