#pragma once
/// The engine's image files: decoding them into textures and encoding textures as them.

#include <cstdint>
#include <span>
#include <string>

#include "base/Ref.h"

namespace quillon::engine {

class Texture2D;

/// Both encoders write the texture's top row first, as image files do, and throw InvalidOperationError
/// for a texture that is no longer readable. Main thread.
namespace ImageConversion {

/// A PNG or JPEG file's pixels as an RGBA32 texture without mipmaps, rows bottom first; null when the bytes
/// are neither or the picture is larger than 8192 pixels a side.
Ref<Texture2D> LoadImage(std::span<const uint8_t> bytes);

/// PNG bytes: RGB for textures without alpha, RGBA otherwise.
std::string EncodeToPNG(const Texture2D& texture);
/// JPEG bytes at a quality of 1 to 100 (clamped); alpha is dropped.
std::string EncodeToJPG(const Texture2D& texture, int32_t quality = 75);

}  // namespace ImageConversion

}  // namespace quillon::engine
