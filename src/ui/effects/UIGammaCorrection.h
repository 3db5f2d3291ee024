#pragma once
/// Passes a camera's image through a material: the gamma conversions between linear and display space.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/camera/ImageEffect.h"
#include "platform/engine/render/material/Material.h"

namespace quillon {

/// On the camera's object; without a material the image is copied unchanged. Main thread, render pass.
class UIGammaCorrection : public Extends<UIGammaCorrection, engine::Behaviour>, public engine::ImageEffect {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Material> material;

  void OnRenderImage(const Ref<engine::RenderTexture>& source,
                     const Ref<engine::RenderTexture>& destination) override;
};

/// The same pass under its second name.
class UIGammaCorrectionEx final : public Extends<UIGammaCorrectionEx, UIGammaCorrection> {
 public:
  static const TypeInfo& StaticType();
};

}  // namespace quillon
