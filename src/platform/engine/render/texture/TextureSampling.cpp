/*
 * Turns a normalised coordinate into a colour by way of texel indexes. SampleBilinear picks how
 * texels are fetched for the kind of texture, Sample works out which texels count and how much,
 * and Wrap folds each index into the texture, so the fetchers are given only indexes inside it.
 */
#include "platform/engine/render/texture/TextureSampling.h"

#include <cmath>

#include "base/Numbers.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/render/texture/RenderTexture.h"

namespace quillon::engine {

namespace {

int32_t Wrap(int32_t index, int32_t size, TextureWrapMode mode) {
  switch (mode) {
    case TextureWrapMode::Repeat: {
      const int32_t wrapped = index % size;
      return wrapped < 0 ? wrapped + size : wrapped;
    }
    case TextureWrapMode::Mirror: {
      // The index runs up and then back down over two widths: with size 4, index 5 gives 8 - 1 - 5
      // = 2, and -1 becomes 7, which gives 0.
      const int32_t period = size * 2;
      int32_t at = index % period;
      if (at < 0) at += period;
      return at < size ? at : period - 1 - at;
    }
    case TextureWrapMode::MirrorOnce:
      // Reflects once about the lower edge, then clamps: with size 4, -2 gives 1, while -6 gives 5
      // and is held at 3.
      if (index < 0) index = -1 - index;
      return index < size ? index : size - 1;
    case TextureWrapMode::Clamp:
      break;
  }
  return index < 0 ? 0 : (index >= size ? size - 1 : index);
}

template <class Fetch>
Color Sample(const Texture& texture, Vector2 uv, Fetch&& fetch) {
  const int32_t width = texture.width();
  const int32_t height = texture.height();
  // Texel centres lie at half steps, so subtracting 0.5 puts the centre of texel n at x = n: with
  // width 4, uv.x 0.5 gives 1.5, halfway between texels 1 and 2.
  const float x = uv.x * static_cast<float>(width) - 0.5f;
  const float y = uv.y * static_cast<float>(height) - 0.5f;
  if (texture.filterMode == FilterMode::Point) {
    return fetch(Wrap(SaturatingCast<int32_t>(std::floor(x + 0.5f)), width, texture.wrapMode),
                 Wrap(SaturatingCast<int32_t>(std::floor(y + 0.5f)), height, texture.wrapMode));
  }
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const float tx = x - fx;
  const float ty = y - fy;
  const int32_t x0 = SaturatingCast<int32_t>(fx);
  const int32_t y0 = SaturatingCast<int32_t>(fy);
  const int32_t xa = Wrap(x0, width, texture.wrapMode);
  const int32_t xb = Wrap(x0 + 1, width, texture.wrapMode);
  const int32_t ya = Wrap(y0, height, texture.wrapMode);
  const int32_t yb = Wrap(y0 + 1, height, texture.wrapMode);
  const Color bottom = Color::LerpUnclamped(fetch(xa, ya), fetch(xb, ya), tx);
  const Color top = Color::LerpUnclamped(fetch(xa, yb), fetch(xb, yb), tx);
  return Color::LerpUnclamped(bottom, top, ty);
}

}  // namespace

Color SampleBilinear(const Texture& texture, Vector2 uv) {
  if (const auto* image = dynamic_cast<const Texture2D*>(&texture)) {
    return Sample(texture, uv, [image](int32_t x, int32_t y) { return image->GetPixel(x, y); });
  }
  if (const auto* target = dynamic_cast<const RenderTexture*>(&texture); target && target->IsCreated()) {
    const std::span<const Color> pixels = target->Pixels();
    const auto width = static_cast<size_t>(target->width());
    return Sample(texture, uv, [pixels, width](int32_t x, int32_t y) {
      return pixels[static_cast<size_t>(y) * width + static_cast<size_t>(x)];
    });
  }
  return Color();
}

}  // namespace quillon::engine
