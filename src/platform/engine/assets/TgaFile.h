#pragma once

#include <string_view>

#include "base/Ref.h"
#include "platform/engine/assets/Texture2D.h"

namespace quillon::engine {

/// A TGA image's pixels as an RGBA32 texture without mipmaps, rows bottom first, as the engine imports
/// image files: true-colour (24 or 32 bits) and grey (8 bits) images, stored plain or run-length encoded,
/// in any of the four corner orders. Throws FormatError for any other kind, a damaged file, or a picture
/// larger than 8192 pixels a side. Main thread.
Ref<Texture2D> DecodeTgaFile(std::string_view bytes);

}  // namespace quillon::engine
