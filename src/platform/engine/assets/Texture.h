#pragma once

#include <cstdint>

#include "platform/engine/assets/Asset.h"

namespace quillon::engine {

/// How a texture is sampled between texels.
enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };

/// What a texture shows outside [0, 1].
enum class TextureWrapMode : int32_t { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };

/// The base of images that materials and UI draw: a size in texels and how it is sampled. Main thread.
class Texture : public Extends<Texture, Asset> {
 public:
  static const TypeInfo& StaticType();

  virtual int32_t width() const = 0;
  virtual int32_t height() const = 0;

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
};

const TypeInfo& DescribeType(TypeTag<FilterMode>);
const TypeInfo& DescribeType(TypeTag<TextureWrapMode>);

}  // namespace quillon::engine
