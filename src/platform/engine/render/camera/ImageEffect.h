#pragma once
/// The hook through which a camera's components process its finished image.

#include "base/Ref.h"

namespace quillon::engine {

class RenderTexture;

/// A behaviour on a camera's object that also derives from ImageEffect receives the camera's image each
/// frame while it is enabled, in component order, each effect's destination being the next one's
/// source; the last writes the camera's target texture, or the screen. An effect that writes nothing
/// leaves its destination as it was. Main thread, in the render pass.
class ImageEffect {
 public:
  virtual ~ImageEffect() = default;
  virtual void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) = 0;
};

}  // namespace quillon::engine
