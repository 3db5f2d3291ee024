#include "platform/engine/assets/TgaFile.h"

#include <cstdint>
#include <vector>

#include "base/Error.h"

namespace quillon::engine {
namespace {

constexpr size_t kHeaderSize = 18;
constexpr int32_t kMaxSide = 8192;

enum ImageType : uint8_t { kTrueColour = 2, kGrey = 3, kTrueColourRle = 10, kGreyRle = 11 };

uint32_t U16(std::string_view bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}

/// Reads pixels one after the other, undoing run-length packets when the image has them.
class PixelReader {
 public:
  PixelReader(std::string_view bytes, size_t at, size_t pixelBytes, bool runLength)
      : bytes_(bytes), at_(at), pixelBytes_(pixelBytes), runLength_(runLength) {}

  /// The next pixel's stored bytes.
  const uint8_t* Next() {
    if (runLength_ && left_ == 0) {
      const uint8_t packet = Take(1)[0];
      left_ = (packet & 0x7F) + 1u;
      repeating_ = (packet & 0x80) != 0;
      if (repeating_) current_ = Take(pixelBytes_);
    }
    if (!runLength_) return Take(pixelBytes_);
    --left_;
    return repeating_ ? current_ : Take(pixelBytes_);
  }

 private:
  const uint8_t* Take(size_t count) {
    // The offset may already lie past the end, when the header declares an ID field or a colour map
    // that the file does not hold.
    if (at_ > bytes_.size() || bytes_.size() - at_ < count)
      throw FormatError("TGA file ends inside its pixels");
    const auto* taken = reinterpret_cast<const uint8_t*>(bytes_.data() + at_);
    at_ += count;
    return taken;
  }

  std::string_view bytes_;
  size_t at_;
  size_t pixelBytes_;
  bool runLength_;
  uint32_t left_ = 0;
  bool repeating_ = false;
  const uint8_t* current_ = nullptr;
};

}  // namespace

Ref<Texture2D> DecodeTgaFile(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) throw FormatError("TGA file is shorter than its header");
  const uint8_t idLength = static_cast<uint8_t>(bytes[0]);
  const uint8_t colourMapType = static_cast<uint8_t>(bytes[1]);
  const uint8_t type = static_cast<uint8_t>(bytes[2]);
  const uint32_t colourMapLength = U16(bytes, 5);
  const uint8_t colourMapEntryBits = static_cast<uint8_t>(bytes[7]);
  const auto width = static_cast<int32_t>(U16(bytes, 12));
  const auto height = static_cast<int32_t>(U16(bytes, 14));
  const uint8_t depth = static_cast<uint8_t>(bytes[16]);
  const uint8_t descriptor = static_cast<uint8_t>(bytes[17]);

  const bool grey = type == kGrey || type == kGreyRle;
  const bool trueColour = type == kTrueColour || type == kTrueColourRle;
  if (!(grey && depth == 8) && !(trueColour && (depth == 24 || depth == 32)))
    throw FormatError("TGA image of type " + std::to_string(type) + " and depth " + std::to_string(depth) +
                      " is not supported");
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
    throw FormatError("TGA image of " + std::to_string(width) + "x" + std::to_string(height) + " pixels");

  // A colour map that a true-colour image carries anyway is skipped, as its pixels do not use it.
  const size_t colourMapBytes = colourMapType == 0 ? 0 : colourMapLength * ((colourMapEntryBits + 7u) / 8u);
  const size_t pixelsAt = kHeaderSize + idLength + colourMapBytes;
  const size_t pixelBytes = depth / 8u;
  const bool runLength = type == kTrueColourRle || type == kGreyRle;
  // Nothing is allocated for pixels the file cannot hold: a run-length packet gives at most 128 pixels
  // for its header byte and one pixel's bytes.
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  const size_t leastBytes = runLength ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes;
  if (pixelsAt > bytes.size() || bytes.size() - pixelsAt < leastBytes)
    throw FormatError("TGA file is shorter than its header declares");
  PixelReader reader(bytes, pixelsAt, pixelBytes, runLength);
  const bool rightToLeft = (descriptor & 0x10) != 0;
  const bool topFirst = (descriptor & 0x20) != 0;
  std::vector<uint8_t> texels(pixels * 4);
  for (int32_t row = 0; row < height; ++row) {
    const int32_t y = topFirst ? height - 1 - row : row;
    for (int32_t column = 0; column < width; ++column) {
      const int32_t x = rightToLeft ? width - 1 - column : column;
      const uint8_t* pixel = reader.Next();
      uint8_t* texel =
          &texels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      if (grey) {
        texel[0] = texel[1] = texel[2] = pixel[0];
        texel[3] = 255;
      } else {
        texel[0] = pixel[2];
        texel[1] = pixel[1];
        texel[2] = pixel[0];
        texel[3] = depth == 32 ? pixel[3] : 255;
      }
    }
  }
  auto texture = MakeRef<Texture2D>(width, height, TextureFormat::RGBA32, false, false);
  texture->LoadRawTextureData(texels);
  texture->Apply();
  return texture;
}

}  // namespace quillon::engine
