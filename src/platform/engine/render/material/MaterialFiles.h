#pragma once
/// Shader descriptions and materials as readable JSON.
///
/// A shader:
///
///     {"name": "Quillon/Grade", "supported": true, "shaderLevel": 30, "fallback": "Unlit/Texture",
///      "tags": {"RenderType": "Opaque"},
///      "properties": [{"name": "_MainTex", "type": "Texture", "default": "white"},
///                     {"name": "_Color", "type": "Color", "default": [1, 1, 1, 1]},
///                     {"name": "_Power", "type": "Range", "range": [0, 4], "default": 1}],
///      "passes": [{"name": "Bake"}, {"name": "Grade", "tags": {"LightMode": "Always"}}]}
///
/// Only "name" is required. A material names its shader, which must have been added (or be an entry of
/// the material's own bundle); a property's value is read as the shader declares it, or by its form when
/// the shader does not declare it (a number, four numbers, sixteen numbers, or a texture object):
///
///     {"shader": "Quillon/Grade", "enableInstancing": true, "keywords": ["GRADE_ON"],
///      "disabledPasses": ["Bake"],
///      "properties": {"_Color": [1, 0, 0, 1], "_Power": 2,
///                     "_MainTex": {"texture": {"asset": "textures/noise.png"}, "scale": [2, 2],
///                                  "offset": [0, 0]}}}

#include <string_view>

#include "platform/engine/json/JsonValue.h"
#include "platform/engine/render/material/Material.h"

namespace quillon::engine {

class AssetBundle;

/// Reads a shader description; throws JsonError naming the file and field at fault.
Ref<Shader> ReadShader(const JsonValue& document, std::string_view fileName);
/// Reads a material; textures resolve among the loaded bundles, `bundle` first. Throws JsonError.
Ref<Material> ReadMaterial(const JsonValue& document, std::string_view fileName, AssetBundle* bundle);
/// Makes bundles load shaders (and add them, so that they are found by name) and materials.
void RegisterMaterialLoaders();

}  // namespace quillon::engine
