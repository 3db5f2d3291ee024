/*
 * Hands the camera's image to Graphics::Blit together with the configured material. The Ex type
 * inherits that pass whole and adds only a type name of its own.
 */
#include "ui/effects/UIGammaCorrection.h"

#include "platform/engine/render/frame/Graphics.h"
#include "platform/engine/render/texture/RenderTexture.h"

namespace quillon {

const TypeInfo& UIGammaCorrection::StaticType() {
  static const TypeInfo type = ClassBuilder<UIGammaCorrection, engine::Behaviour>("Quillon.UIGammaCorrection")
                                   .Field("material", &UIGammaCorrection::material)
                                   .Build();
  return type;
}

const TypeInfo& UIGammaCorrectionEx::StaticType() {
  // Naming UIGammaCorrection as the base ties this type to the description that lists `material`.
  static const TypeInfo type =
      ClassBuilder<UIGammaCorrectionEx, UIGammaCorrection>("Quillon.UIGammaCorrectionEx").Build();
  return type;
}

void UIGammaCorrection::OnRenderImage(const Ref<engine::RenderTexture>& source,
                                      const Ref<engine::RenderTexture>& destination) {
  engine::Graphics::Blit(source, destination, material);
}

}  // namespace quillon
