#pragma once
/// Reading a texture's colours at normalised coordinates, as image passes do.

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"

namespace quillon::engine {

class Texture;

/// The colour at `uv` ((0, 0) the bottom-left corner, (1, 1) the top-right), blending the four nearest
/// texel centres; outside [0, 1] the texture's wrap mode applies, and point filtering takes the nearest
/// texel. Reads 2D textures and created render textures; anything else reads transparent black.
Color SampleBilinear(const Texture& texture, Vector2 uv);

}  // namespace quillon::engine
