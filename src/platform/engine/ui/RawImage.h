#pragma once
/// A graphic that draws a texture, or a part of it, without a sprite.

#include "platform/engine/ui/MaskableGraphic.h"

namespace quillon::engine {

/// Draws `uvRect` of the texture (0, 0, 1, 1: all of it) over the rectangle; video frames and render
/// targets are shown this way. Main thread only.
class RawImage : public Extends<RawImage, MaskableGraphic> {
 public:
  static const TypeInfo& StaticType();

  Ref<Texture> texture() const { return texture_; }
  void setTexture(Ref<Texture> texture);
  Rect uvRect() const { return uvRect_; }
  void setUvRect(Rect rect);

  Ref<Texture> mainTexture() const override { return texture_; }
  /// Makes the rectangle the size of the shown part of the texture in texels.
  void SetNativeSize();

 protected:
  void OnPopulateMesh(VertexHelper& mesh) override;
  void OnDestroyed() override;

 private:
  Ref<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace quillon::engine
