#pragma once
/// The engine's image loader: encoded image files into textures.

#include <cstdint>
#include <span>

#include "platform/engine/assets/Texture2D.h"

namespace quillon::engine::ImageConversion {

/// A PNG or JPEG file's pixels as an RGBA32 texture without mipmaps, rows bottom first; null when the bytes
/// are neither or the picture is larger than 8192 pixels a side. Main thread.
Ref<Texture2D> LoadImage(std::span<const uint8_t> bytes);

}  // namespace quillon::engine::ImageConversion
