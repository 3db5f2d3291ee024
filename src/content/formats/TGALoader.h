#pragma once
/// Turns an uncompressed true-colour TGA image of 24 or 32 bits into a texture, without the engine's image
/// importer. The origin bits of the image descriptor say which corner the stored pixels start from, and
/// the texture gets them bottom row first, as it stores them, whichever that is. Main thread.

#include <istream>
#include <string>

#include "base/Ref.h"
#include "platform/engine/assets/Texture2D.h"

namespace quillon::TGALoader {

/// Reads the file from the device file system. Errors reach the caller, as for the stream form, and a
/// file that cannot be opened throws IOError.
Ref<engine::Texture2D> LoadTGA(const std::string& fileName);
/// Reads an image from the stream's start. Throws FormatError for a depth other than 24 or 32 ("TGA
/// texture had non 32/24 bit depth."), a compressed or colour-mapped image, or a size of 0 or less, and
/// IOError when the file is shorter than its header promises; nothing is allocated for pixels before
/// the stream is known to hold them.
Ref<engine::Texture2D> LoadTGA(std::istream& stream);

}  // namespace quillon::TGALoader
