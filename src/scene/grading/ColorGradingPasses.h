#pragma once
/// The two image passes of the colour-grading shader: baking the lookup table and applying it.

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector4.h"
#include "platform/engine/render/material/Shader.h"

namespace quillon::ColorGradingPasses {

/// Pass names, in pass order.
inline constexpr const char* kLutGen = "LutGen";
inline constexpr const char* kTonemappingOff = "TonemappingOff";

/// Gives the shader's passes named above their functions, where they have none yet.
void Attach(engine::Shader& shader);
/// A complete description of the colour-grading shader under `name`: its properties and both passes.
Ref<engine::Shader> MakeShader(std::string name);

/// The grading of one colour by the material's values, as the bake pass computes it; every result is a
/// finite number in [0, 1], even from infinite or undefined settings.
engine::Color Grade(engine::Color input, const engine::Material& material);
/// The colour a 2D-unwrapped 3D table maps `input` to; `params` is (1 / width, 1 / height, height − 1).
engine::Color ApplyLut(const engine::Texture& lut, engine::Color input, engine::Vector4 params);

}  // namespace quillon::ColorGradingPasses
