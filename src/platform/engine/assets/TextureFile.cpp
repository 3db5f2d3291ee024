/*
 * Turns a texture into one flat byte string and back. Encoding writes a fixed 18-byte header and
 * then the raw texels; decoding checks the length and magic, builds the texture from the header
 * fields and loads the remaining bytes into it. The two functions share the field offsets only by
 * convention, so a change to one needs the same change in the other and in kHeaderSize.
 */
#include "platform/engine/assets/TextureFile.h"

#include <span>

#include "base/Error.h"

namespace quillon::engine {
namespace {

constexpr std::string_view kMagic = "QLTX";
constexpr size_t kHeaderSize = 4 + 12 + 2;

void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The caller must ensure four bytes exist from `at`. Going through unsigned char stops sign
// extension, where a byte of 0xFF would set all the higher bits too.
uint32_t GetU32(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return value;
}

}  // namespace

std::string EncodeTextureFile(const Texture2D& texture) {
  std::string out(kMagic);
  PutU32(out, static_cast<uint32_t>(texture.width()));
  PutU32(out, static_cast<uint32_t>(texture.height()));
  PutU32(out, static_cast<uint32_t>(texture.format()));
  // Only the presence of a mip chain is stored, not its length.
  out += static_cast<char>(texture.mipmapCount() > 1 ? 1 : 0);
  out += static_cast<char>(texture.isLinear() ? 1 : 0);
  const std::vector<uint8_t>& texels = texture.GetRawTextureData();
  out.append(reinterpret_cast<const char*>(texels.data()), texels.size());
  return out;
}

Ref<Texture2D> DecodeTextureFile(std::string_view bytes) {
  if (bytes.size() < kHeaderSize || bytes.substr(0, 4) != kMagic) throw FormatError("not a texture file");
  const auto width = static_cast<int32_t>(GetU32(bytes, 4));
  const auto height = static_cast<int32_t>(GetU32(bytes, 8));
  const auto format = static_cast<TextureFormat>(GetU32(bytes, 12));
  // The constructor refuses sizes and formats out of range; the texel count is checked on load.
  Ref<Texture2D> texture = MakeRef<Texture2D>(width, height, format, bytes[16] != 0, bytes[17] != 0);
  const std::string_view texels = bytes.substr(kHeaderSize);
  texture->LoadRawTextureData(std::span(reinterpret_cast<const uint8_t*>(texels.data()), texels.size()));
  return texture;
}

}  // namespace quillon::engine
