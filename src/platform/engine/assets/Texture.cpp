/*
 * Describes the texture base class and its two sampling enums to the engine's type system. Each
 * function builds its description on the first call and returns the same object from then on, so
 * callers may keep the reference. The texts given here are the names by which fields and enum
 * values are known, separate from the C++ identifiers, so renaming one side doesn't rename the
 * other.
 */
#include "platform/engine/assets/Texture.h"

namespace quillon::engine {

const TypeInfo& Texture::StaticType() {
  static const TypeInfo type = ClassBuilder<Texture, Asset>("Engine.Texture")
                                   .Field("filterMode", &Texture::filterMode)
                                   .Field("wrapMode", &Texture::wrapMode)
                                   .Build();
  return type;
}

// The unnamed TypeTag argument carries no data; its type alone selects the overload for this enum.
const TypeInfo& DescribeType(TypeTag<FilterMode>) {
  static const TypeInfo type = EnumBuilder<FilterMode>("Engine.FilterMode")
                                   .Value("Point", FilterMode::Point)
                                   .Value("Bilinear", FilterMode::Bilinear)
                                   .Value("Trilinear", FilterMode::Trilinear)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<TextureWrapMode>) {
  static const TypeInfo type = EnumBuilder<TextureWrapMode>("Engine.TextureWrapMode")
                                   .Value("Repeat", TextureWrapMode::Repeat)
                                   .Value("Clamp", TextureWrapMode::Clamp)
                                   .Value("Mirror", TextureWrapMode::Mirror)
                                   .Value("MirrorOnce", TextureWrapMode::MirrorOnce)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
