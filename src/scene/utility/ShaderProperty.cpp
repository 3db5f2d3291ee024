/*
 * Looks up the shader property ids by name once and keeps them in static fields; the flag makes
 * repeated calls return at once.
 */
#include "scene/utility/ShaderProperty.h"

#include "platform/engine/render/material/Shader.h"

namespace quillon {

void ShaderProperty::Init() {
  if (initialized) return;
  initialized = true;
  using engine::Shader;
  mainTex = Shader::PropertyToID("_MainTex");
  color = Shader::PropertyToID("_Color");
  power = Shader::PropertyToID("_Power");
  clipbias = Shader::PropertyToID("_Clipbias");
  stampVector = Shader::PropertyToID("_StampVector");
  lightmapST = Shader::PropertyToID("_LightmapST");
}

}  // namespace quillon
