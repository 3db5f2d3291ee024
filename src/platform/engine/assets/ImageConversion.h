#pragma once
/// The engine's image loader: encoded image files into textures.

#include <cstdint>
#include <span>

#include "platform/engine/assets/Texture2D.h"

namespace quillon::engine::ImageConversion {

/// A PNG file's pixels as an RGBA32 texture without mipmaps, rows bottom first; null when the bytes are
/// no PNG image or it is larger than 8192 pixels a side. Main thread.
Ref<Texture2D> LoadImage(std::span<const uint8_t> bytes);

}  // namespace quillon::engine::ImageConversion
