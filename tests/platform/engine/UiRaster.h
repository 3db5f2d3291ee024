#pragma once
// Draws the frame's UI draw list into a PNG, so that a test (or a person) can look at what was drawn.

#include <string>

#include "platform/engine/ui/UiDrawList.h"

namespace quillon::engine::testing {

/// Fills every triangle of the list, canvases then GUI, with point-sampled textures, vertex colours,
/// alpha blending and clip rectangles, on an opaque dark grey screen of `width` × `height` pixels, and
/// writes it as an RGBA PNG. Returns false when the file cannot be written.
bool RasteriseUi(const UiDrawList& list, int width, int height, const std::string& pngPath);

/// The folder beside the test program, in the build tree, that pictures go to (made when missing).
std::string PictureFolder();

}  // namespace quillon::engine::testing
