/*
 * Gates image effects on shader and device support: one check logs why an effect can't run, the
 * other makes a material without logging.
 */
#include "scene/grading/ImageEffectHelper.h"

#include "base/Text.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/log/Debug.h"

namespace quillon::ImageEffectHelper {

bool IsSupported(const Ref<engine::Shader>& shader, bool needDepth, bool,
                 const Ref<engine::EngineObject>& effect) {
  // A null effect is accepted; the warnings then call it "null".
  std::string name = effect ? effect->ToString() : std::string("null");
  if (!shader || !shader->IsSupported()) {
    engine::Debug::LogWarning(Format("Missing shader for image effect {0}", name), effect);
    return false;
  }
  // Device limits are read only once the shader has passed, so a call logs at most one warning.
  const engine::DeviceFacts& facts = engine::Device::Facts();
  if (!facts.supportsImageEffects) {
    engine::Debug::LogWarning(Format("Image effects aren't supported on this device ({0})", name), effect);
    return false;
  }
  if (needDepth && !facts.supportsDepthTextures) {
    engine::Debug::LogWarning(Format("Depth textures aren't supported on this device ({0})", name), effect);
    return false;
  }
  return true;
}

// Logs nothing on failure, so TonemappingColorGrading::material() can retry it each frame without
// flooding the log.
Ref<engine::Material> CheckShaderAndCreateMaterial(const Ref<engine::Shader>& shader) {
  if (!shader || !shader->IsSupported()) return nullptr;
  return MakeRef<engine::Material>(shader);
}

}  // namespace quillon::ImageEffectHelper
