#pragma once
/// Checks that an image effect can run on this device with its shader.

#include "platform/engine/object/EngineObject.h"
#include "platform/engine/render/material/Material.h"

namespace quillon::ImageEffectHelper {

/// False, with a warning naming the effect, when the shader is missing or unsupported, when the device
/// has no image effects, or when `needDepth` and it has no depth textures. `needHdr` plays no part.
bool IsSupported(const Ref<engine::Shader>& shader, bool needDepth, bool needHdr,
                 const Ref<engine::EngineObject>& effect);
/// A new material on the shader when the shader is supported, else null.
Ref<engine::Material> CheckShaderAndCreateMaterial(const Ref<engine::Shader>& shader);

}  // namespace quillon::ImageEffectHelper
