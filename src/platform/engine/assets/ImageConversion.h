#pragma once
/// Encoding 2D textures as image files.

#include <cstdint>
#include <string>

namespace quillon::engine {

class Texture2D;

/// Both encoders write the texture's top row first, as image files do, and throw InvalidOperationError
/// for a texture that is no longer readable. Main thread.
namespace ImageConversion {

/// PNG bytes: RGB for textures without alpha, RGBA otherwise.
std::string EncodeToPNG(const Texture2D& texture);
/// JPEG bytes at a quality of 1 to 100 (clamped); alpha is dropped.
std::string EncodeToJPG(const Texture2D& texture, int32_t quality = 75);

}  // namespace ImageConversion

}  // namespace quillon::engine
