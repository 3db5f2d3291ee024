#include "content/formats/TGALoader.h"

#include <fstream>
#include <vector>

#include "base/Error.h"
#include "content/formats/BinaryReader.h"

namespace quillon::TGALoader {

namespace {

using engine::Texture2D;
using engine::TextureFormat;

constexpr uint8_t kUncompressedTrueColour = 2;
constexpr uint64_t kHeaderSize = 18;

struct Header {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bytesPerPixel = 0;
  bool rightToLeft = false;
  bool topFirst = false;
};

/// Reads the header and leaves the reader at the first pixel, past the image ID and any colour map.
Header ReadHeader(BinaryReader& reader) {
  const uint8_t idLength = reader.ReadByte();
  const uint8_t colourMapType = reader.ReadByte();
  const uint8_t imageType = reader.ReadByte();
  reader.ReadInt16();  // first colour-map entry
  const uint16_t colourMapLength = static_cast<uint16_t>(reader.ReadInt16());
  const uint8_t colourMapEntryBits = reader.ReadByte();
  reader.Seek(12);
  Header header;
  header.width = reader.ReadInt16();
  header.height = reader.ReadInt16();
  const uint8_t depth = reader.ReadByte();
  const uint8_t descriptor = reader.ReadByte();
  if (depth != 24 && depth != 32) throw FormatError("TGA texture had non 32/24 bit depth.");
  if (imageType != kUncompressedTrueColour) throw FormatError("TGA image is compressed or colour-mapped");
  if (header.width <= 0 || header.height <= 0) throw FormatError("TGA image has no pixels");
  header.bytesPerPixel = depth / 8;
  header.rightToLeft = (descriptor & 0x10) != 0;
  header.topFirst = (descriptor & 0x20) != 0;
  const uint64_t colourMapBytes =
      colourMapType == 0 ? 0 : uint64_t{colourMapLength} * ((colourMapEntryBits + 7) / 8);
  reader.Seek(kHeaderSize + idLength + colourMapBytes);
  const uint64_t pixelBytes =
      uint64_t(header.width) * uint64_t(header.height) * uint64_t(header.bytesPerPixel);
  if (pixelBytes > reader.Remaining()) throw IOError("TGA file is shorter than its pixels");
  return header;
}

/// The stored pixels put in the texture's order, bottom row first and each row left to right, whichever
/// corner the file's origin bits name.
std::string InTextureOrder(const Header& header, std::string stored) {
  if (!header.rightToLeft && !header.topFirst) return stored;
  const auto width = static_cast<size_t>(header.width), height = static_cast<size_t>(header.height);
  const auto pixel = static_cast<size_t>(header.bytesPerPixel);
  std::string ordered(stored.size(), '\0');
  for (size_t row = 0; row < height; ++row) {
    const size_t y = header.topFirst ? height - 1 - row : row;
    for (size_t column = 0; column < width; ++column) {
      const size_t x = header.rightToLeft ? width - 1 - column : column;
      stored.copy(&ordered[(y * width + x) * pixel], pixel, (row * width + column) * pixel);
    }
  }
  return ordered;
}

Ref<Texture2D> RgbTexture(const Header& header, const std::vector<uint8_t>& rgb) {
  auto texture = MakeRef<Texture2D>(header.width, header.height, TextureFormat::RGB24, false);
  texture->LoadRawTextureData(rgb);
  return texture;
}

}  // namespace

Ref<engine::Texture2D> LoadTGA(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) throw IOError("cannot open " + fileName);
  return LoadTGA(file);
}

Ref<engine::Texture2D> LoadTGA(std::istream& stream) {
  stream.seekg(0);
  BinaryReader reader(stream);
  const Header header = ReadHeader(reader);
  const size_t pixels = size_t(header.width) * size_t(header.height);
  const std::string bytes = InTextureOrder(header, reader.ReadBytes(pixels * size_t(header.bytesPerPixel)));
  Ref<Texture2D> texture;
  if (header.bytesPerPixel == 3) {
    std::vector<uint8_t> rgb(pixels * 3);
    for (size_t i = 0; i < pixels; ++i) {
      rgb[i * 3 + 0] = static_cast<uint8_t>(bytes[i * 3 + 2]);
      rgb[i * 3 + 1] = static_cast<uint8_t>(bytes[i * 3 + 1]);
      rgb[i * 3 + 2] = static_cast<uint8_t>(bytes[i * 3 + 0]);
    }
    texture = RgbTexture(header, rgb);
  } else {
    std::vector<engine::Color32> colours(pixels);
    bool translucent = false;
    for (size_t i = 0; i < pixels; ++i) {
      const auto* p = reinterpret_cast<const uint8_t*>(bytes.data() + i * 4);
      colours[i] = engine::Color32(p[2], p[1], p[0], p[3]);
      translucent = translucent || p[3] != 255;
    }
    if (translucent) {
      texture = MakeRef<Texture2D>(header.width, header.height, TextureFormat::RGBA32, false);
      texture->SetPixels32(colours);
    } else {
      std::vector<uint8_t> rgb(pixels * 3);
      for (size_t i = 0; i < pixels; ++i) {
        rgb[i * 3 + 0] = colours[i].r;
        rgb[i * 3 + 1] = colours[i].g;
        rgb[i * 3 + 2] = colours[i].b;
      }
      texture = RgbTexture(header, rgb);
    }
  }
  texture->Apply();
  return texture;
}

}  // namespace quillon::TGALoader
