#pragma once
/// A rectangle of a texture with a pivot and a nine-slice border, as images draw it.

#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector4.h"

namespace quillon::engine {

/// Made from a texture; immutable afterwards except for its name. Rect, pivot and border are in texels;
/// the border is left, bottom, right, top. Main thread only.
class Sprite final : public Extends<Sprite, Asset> {
 public:
  static const TypeInfo& StaticType();

  Sprite() = default;
  /// A sprite of `rect` inside the texture; `pivot` is a fraction of the rect (0.5, 0.5 the centre).
  /// The rect is clamped to the texture.
  static Ref<Sprite> Create(const Ref<Texture2D>& texture, Rect rect, Vector2 pivot,
                            float pixelsPerUnit = 100, Vector4 border = {}, bool packed = false);

  Ref<Texture2D> texture() const { return texture_; }
  Rect rect() const { return rect_; }
  /// The pivot in texels from the rect's lower-left corner.
  Vector2 pivot() const { return pivot_; }
  Vector4 border() const { return border_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// Whether the sprite sits in an atlas shared with others.
  bool packed() const { return packed_; }
  /// The rect in texture coordinates: x min, y min, x max, y max.
  Vector4 outerUV() const;
  /// The part inside the border, in texture coordinates.
  Vector4 innerUV() const;
  /// The texel of the texture under a point of the rect given in texels from its lower-left corner.
  bool TryReadAlpha(Vector2 texelInRect, float& alpha) const;

 protected:
  void OnDestroyed() override;

 private:
  Ref<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  Vector4 border_;
  float pixelsPerUnit_ = 100;
  bool packed_ = false;
};

}  // namespace quillon::engine
