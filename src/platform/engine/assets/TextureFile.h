#pragma once

#include <string>
#include <string_view>

#include "platform/engine/assets/Texture2D.h"

// The engine's own form of a texture, which a bundle's image entry may hold in place of an image file:
// "QLTX", then little-endian u32 width, height and format number, a mip-chain byte and a linear byte,
// then the texels in the texture's own format, bottom row first.

namespace quillon::engine {

/// The bytes of a texture in this form.
std::string EncodeTextureFile(const Texture2D& texture);

/// A texture from bytes in this form; throws FormatError when they are not.
Ref<Texture2D> DecodeTextureFile(std::string_view bytes);

}  // namespace quillon::engine
