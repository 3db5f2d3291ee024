#pragma once
/// Encodes textures into image files. Main thread (it reads the texture's CPU copy).

#include <cstdint>
#include <vector>

#include "platform/engine/assets/Texture2D.h"

namespace quillon::engine {

/// The engine's default JPG quality.
inline constexpr int32_t kDefaultJpgQuality = 75;

/// A baseline JPG file of the texture: top row first, as image files store it, alpha dropped. Quality runs
/// from 1 to 100 (clamped). Throws InvalidOperationError for a texture that is not readable.
std::vector<uint8_t> EncodeToJPG(const Texture2D& texture, int32_t quality = kDefaultJpgQuality);

}  // namespace quillon::engine
