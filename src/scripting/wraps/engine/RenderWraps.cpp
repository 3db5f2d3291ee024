/*
 * Exposes the engine's rendering classes and the current render settings to Lua scripts. Free
 * functions in the unnamed namespace give the binder one plain signature per callable: they take
 * the receiver by reference, strings and references by value, and forward to the engine. The first
 * Register lists these functions and a number of engine members under script names, class by
 * class. The second does the same for the settings, using two templates that turn a field into a
 * getter and a setter. The functions keep no state of their own, so what a script changes lives in
 * the engine object it reaches.
 */
#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/material/MaterialPropertyBlock.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "platform/engine/render/renderer/ParticleSystemRenderer.h"
#include "platform/engine/render/renderer/Renderer.h"
#include "platform/engine/render/renderer/SkinnedMeshRenderer.h"
#include "platform/engine/render/renderer/TrailRenderer.h"
#include "platform/engine/render/settings/RenderSettings.h"
#include "platform/engine/render/texture/RenderTexture.h"
#include "platform/lua/ClassScope.h"
#include "scene/materials/MaterialExtension.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Color;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::Matrix4x4;
using engine::RenderSettings;
using engine::Shader;
using engine::Texture;
using engine::Vector2;
using engine::Vector4;

namespace {

// The shader lookups have no receiver, which is why they are registered with Function rather than
// Method. PropertyToID turns a property name into the integer that the Id forms below accept, so a
// script can look a name up once and reuse the number.
Ref<Shader> FindShader(std::string name) { return Shader::Find(name); }
int32_t PropertyToID(std::string name) { return Shader::PropertyToID(name); }
std::string ShaderName(Shader& shader) { return shader.Name(); }

// Shares the script name New with CopyMaterial. Both take one argument, so the argument's type
// decides: a shader gives a fresh material on that shader, a material gives a copy. The shader
// reference is passed on as it comes, with no test for an empty one.
Ref<Material> NewMaterial(Ref<Shader> shader) { return MakeRef<Material>(std::move(shader)); }
Ref<Material> CopyMaterial(Ref<Material> source) {
  // The copy constructor below needs a real object to read, so an empty reference is turned into a
  // script-level argument error before it is dereferenced.
  if (!source) throw ArgumentError("a material to copy is required");
  return MakeRef<Material>(*source);
}
Ref<Shader> GetShader(Material& material) { return material.GetShader(); }
// The by-value parameter belongs to this call alone, so it can be moved into the engine. The other
// setters that move a Ref rely on the same thing, and none of them may touch the parameter after
// the move.
void SetShader(Material& material, Ref<Shader> shader) { material.SetShader(std::move(shader)); }
// Every property accessor takes a name or an id; a string argument picks the name form.
bool HasProperty(Material& material, std::string name) { return material.HasProperty(name); }
// The engine overloads its accessors on name and id, and the address of an overloaded function is
// ambiguous when handed to the binder. The Id suffix gives each form its own name and so its own
// address. A new property type needs both forms here and a row naming both in Register.
bool HasPropertyId(Material& material, int32_t id) { return material.HasProperty(id); }
float GetFloat(Material& material, std::string name) { return material.GetFloat(name); }
float GetFloatId(Material& material, int32_t id) { return material.GetFloat(id); }
void SetFloat(Material& material, std::string name, float value) { material.SetFloat(name, value); }
void SetFloatId(Material& material, int32_t id, float value) { material.SetFloat(id, value); }
int32_t GetInt(Material& material, std::string name) { return material.GetInt(name); }
int32_t GetIntId(Material& material, int32_t id) { return material.GetInt(id); }
void SetInt(Material& material, std::string name, int32_t value) { material.SetInt(name, value); }
void SetIntId(Material& material, int32_t id, int32_t value) { material.SetInt(id, value); }
Color GetColor(Material& material, std::string name) { return material.GetColor(name); }
Color GetColorId(Material& material, int32_t id) { return material.GetColor(id); }
void SetColor(Material& material, std::string name, Color value) { material.SetColor(name, value); }
void SetColorId(Material& material, int32_t id, Color value) { material.SetColor(id, value); }
Vector4 GetVector(Material& material, std::string name) { return material.GetVector(name); }
Vector4 GetVectorId(Material& material, int32_t id) { return material.GetVector(id); }
void SetVector(Material& material, std::string name, Vector4 value) { material.SetVector(name, value); }
void SetVectorId(Material& material, int32_t id, Vector4 value) { material.SetVector(id, value); }
Matrix4x4 GetMatrix(Material& material, std::string name) { return material.GetMatrix(name); }
Matrix4x4 GetMatrixId(Material& material, int32_t id) { return material.GetMatrix(id); }
// The matrix comes in by const reference, unlike the colours and vectors, so its sixteen elements
// are not copied once more on the way through.
void SetMatrix(Material& material, std::string name, const Matrix4x4& value) {
  material.SetMatrix(name, value);
}
void SetMatrixId(Material& material, int32_t id, const Matrix4x4& value) { material.SetMatrix(id, value); }
Ref<Texture> GetTexture(Material& material, std::string name) { return material.GetTexture(name); }
Ref<Texture> GetTextureId(Material& material, int32_t id) { return material.GetTexture(id); }
// An empty texture reference is not rejected here but handed to the engine, in contrast to the
// material copies, which throw on an empty source.
void SetTexture(Material& material, std::string name, Ref<Texture> value) {
  material.SetTexture(name, std::move(value));
}
void SetTextureId(Material& material, int32_t id, Ref<Texture> value) {
  material.SetTexture(id, std::move(value));
}
// Scale and offset belong to one texture property, so the name or id is that of the texture
// itself, the same key that GetTexture takes.
Vector2 GetTextureScale(Material& material, std::string name) { return material.GetTextureScale(name); }
Vector2 GetTextureScaleId(Material& material, int32_t id) { return material.GetTextureScale(id); }
void SetTextureScale(Material& material, std::string name, Vector2 scale) {
  material.SetTextureScale(name, scale);
}
void SetTextureScaleId(Material& material, int32_t id, Vector2 scale) { material.SetTextureScale(id, scale); }
Vector2 GetTextureOffset(Material& material, std::string name) { return material.GetTextureOffset(name); }
Vector2 GetTextureOffsetId(Material& material, int32_t id) { return material.GetTextureOffset(id); }
void SetTextureOffset(Material& material, std::string name, Vector2 offset) {
  material.SetTextureOffset(name, offset);
}
void SetTextureOffsetId(Material& material, int32_t id, Vector2 offset) {
  material.SetTextureOffset(id, offset);
}
void CopyPropertiesFromMaterial(Material& material, Ref<Material> source) {
  // Checked before the dereference, so a call with an empty source throws and leaves the target
  // material untouched.
  if (!source) throw ArgumentError("a material to copy from is required");
  material.CopyPropertiesFromMaterial(*source);
}
// Hands over the whole keyword list in one call and backs the shaderKeywords property, whose
// getter is the engine member itself. EnableKeyword and DisableKeyword are the way to change a
// single keyword.
void SetShaderKeywords(Material& material, std::vector<std::string> keywords) {
  material.SetShaderKeywords(keywords);
}
void SetShaderPassEnabled(Material& material, std::string pass, bool enabled) {
  material.SetShaderPassEnabled(pass, enabled);
}
bool GetShaderPassEnabled(Material& material, std::string pass) {
  return material.GetShaderPassEnabled(pass);
}
// GetTag and GetTagOr are one script method with two lengths. With a tag and a flag this form
// runs; with a third argument, such as a default of "Opaque", GetTagOr runs. A function pointer
// carries no default arguments, so each length needs its own function.
std::string GetTag(Material& material, std::string tag, bool searchFallbacks) {
  return material.GetTag(tag, searchFallbacks);
}
std::string GetTagOr(Material& material, std::string tag, bool searchFallbacks, std::string defaultValue) {
  return material.GetTag(tag, searchFallbacks, defaultValue);
}
void EnableKeyword(Material& material, std::string keyword) { material.EnableKeyword(keyword); }
void DisableKeyword(Material& material, std::string keyword) { material.DisableKeyword(keyword); }
bool IsKeywordEnabled(Material& material, std::string keyword) { return material.IsKeywordEnabled(keyword); }

// The extension functions take the material as their first argument, as the scripts' `:` call passes it.
void CopyTextureProperty(Material& m, int32_t id, Ref<Material> source) {
  // The extension works on references, while the binder supplies a plain C++ reference to the
  // receiver, so RefTo builds the reference from its address. The other copy functions do the
  // same. The per-property ones take an id with no name form, so a script that holds a name
  // converts it with Shader.PropertyToID first.
  MaterialExtension::CopyTextureProperty(RefTo(&m), id, source);
}
void CopyColorProperty(Material& m, int32_t id, Ref<Material> source) {
  MaterialExtension::CopyColorProperty(RefTo(&m), id, source);
}
void CopyMatrixProperty(Material& m, int32_t id, Ref<Material> source) {
  MaterialExtension::CopyMatrixProperty(RefTo(&m), id, source);
}
void CopyVectorProperty(Material& m, int32_t id, Ref<Material> source) {
  MaterialExtension::CopyVectorProperty(RefTo(&m), id, source);
}
void CopyFloatProperty(Material& m, int32_t id, Ref<Material> source) {
  MaterialExtension::CopyFloatProperty(RefTo(&m), id, source);
}
void CopyIntProperty(Material& m, int32_t id, Ref<Material> source) {
  MaterialExtension::CopyIntProperty(RefTo(&m), id, source);
}
// Takes no property key, unlike its neighbours, because the choice of texture properties is left
// to the extension.
void CopyAllTextureProperties(Material& m, Ref<Material> source) {
  MaterialExtension::CopyAllTextureProperties(RefTo(&m), source);
}

bool RendererEnabled(engine::Renderer& renderer) { return renderer.Enabled(); }
void SetRendererEnabled(engine::Renderer& renderer, bool enabled) { renderer.SetEnabled(enabled); }
Ref<Material> SharedMaterial(engine::Renderer& renderer) { return renderer.SharedMaterial(); }
// Single and list forms, shared or not, each lead to a different engine call. Keep the pairs
// matched in Register, since a getter and setter from different pairs can have the same types and
// would still compile.
void SetSharedMaterial(engine::Renderer& renderer, Ref<Material> material) {
  renderer.SetSharedMaterial(std::move(material));
}
std::vector<Ref<Material>> SharedMaterials(engine::Renderer& renderer) { return renderer.SharedMaterials(); }
void SetSharedMaterials(engine::Renderer& renderer, std::vector<Ref<Material>> materials) {
  renderer.SetSharedMaterials(materials);
}
// Setter half of the materials property; the getter half is the engine's own Materials member. The
// vector is a by-value parameter and is gone once the call returns.
void SetMaterials(engine::Renderer& renderer, std::vector<Ref<Material>> materials) {
  renderer.SetMaterials(materials);
}
engine::Bounds RendererBounds(engine::Renderer& renderer) { return renderer.GetBounds(); }
void SetPropertyBlock(engine::Renderer& renderer, Ref<MaterialPropertyBlock> block) {
  // An empty reference stands for an empty block, so a script can pass nil in place of building
  // one. As one arm of the conditional is a temporary, the result is a temporary in both cases:
  // the renderer receives a copy of the script's block, not the block object itself, and that copy
  // lasts until the call ends.
  renderer.SetPropertyBlock(block ? *block : MaterialPropertyBlock());
}
void GetPropertyBlock(engine::Renderer& renderer, Ref<MaterialPropertyBlock> block) {
  // The result is written into the caller's block rather than returned, so without a block there
  // is nowhere to put it and the call throws. A script can fill a block this way, change one value
  // and hand it back through SetPropertyBlock.
  if (!block) throw ArgumentError("a property block to fill is required");
  renderer.GetPropertyBlock(*block);
}

// The block accessors come in the name form alone. An id from PropertyToID works on a material but
// has no matching overload here.
float BlockFloat(MaterialPropertyBlock& block, std::string name) { return block.GetFloat(name); }
void SetBlockFloat(MaterialPropertyBlock& block, std::string name, float value) {
  block.SetFloat(name, value);
}
Vector4 BlockVector(MaterialPropertyBlock& block, std::string name) { return block.GetVector(name); }
void SetBlockVector(MaterialPropertyBlock& block, std::string name, Vector4 value) {
  block.SetVector(name, value);
}
Color BlockColor(MaterialPropertyBlock& block, std::string name) { return block.GetColor(name); }
void SetBlockColor(MaterialPropertyBlock& block, std::string name, Color value) {
  block.SetColor(name, value);
}
Ref<Texture> BlockTexture(MaterialPropertyBlock& block, std::string name) { return block.GetTexture(name); }
void SetBlockTexture(MaterialPropertyBlock& block, std::string name, Ref<Texture> value) {
  block.SetTexture(name, std::move(value));
}
bool BlockEmpty(MaterialPropertyBlock& block) { return block.IsEmpty(); }

// The three sizes are all int32_t, so a swapped pair would compile without complaint. The order is
// width, height, depth, the same as in the constructor call.
Ref<engine::RenderTexture> NewRenderTexture(int32_t width, int32_t height, int32_t depth) {
  return MakeRef<engine::RenderTexture>(width, height, depth);
}

// Globals are set on Shader itself, so no material is involved. Float and colour can be set by
// name or by id; the texture setter and the three getters take a name.
void SetGlobalFloat(std::string name, float value) { Shader::SetGlobalFloat(name, value); }
void SetGlobalFloatId(int32_t id, float value) { Shader::SetGlobalFloat(id, value); }
float GetGlobalFloat(std::string name) { return Shader::GetGlobalFloat(name); }
void SetGlobalColor(std::string name, Color value) { Shader::SetGlobalColor(name, value); }
void SetGlobalColorId(int32_t id, Color value) { Shader::SetGlobalColor(id, value); }
Color GetGlobalColor(std::string name) { return Shader::GetGlobalColor(name); }
void SetGlobalTexture(std::string name, Ref<Texture> value) {
  Shader::SetGlobalTexture(name, std::move(value));
}
Ref<Texture> GetGlobalTexture(std::string name) { return Shader::GetGlobalTexture(name); }

// The running world's render settings, one live property each.
template <auto Field>
auto Setting() {
  // The settings object is looked up on each call, not remembered, so a read follows whichever
  // settings are current at that moment. The auto return type drops the reference, so the caller
  // gets a copy of the field, and changing a part of that copy, such as one colour channel, has no
  // effect until the value is assigned back.
  return RenderSettings::Current().*Field;
}
// For a field of type T the expression inside decltype has type T&. Stripping the reference makes
// the parameter a plain T, which can accept a temporary value; with T& left in place the setter
// could not be called with one.
template <auto Field>
void SetSetting(std::remove_cvref_t<decltype(RenderSettings::Current().*Field)> value) {
  // The field is written directly, with no range check or notification at this level, so
  // out-of-range numbers are stored as given.
  RenderSettings::Current().*Field = std::move(value);
}

}  // namespace

// Each Class call opens a chain that End closes. Function rows take no receiver, Method rows take
// it as the first parameter, and a row with several function pointers is one script name with
// several overloads. A free function that has no row here cannot be reached by scripts.
void Engine_RenderWrap::Register(lua::Binder& binder) {
  binder.Class<Shader, engine::Asset>("Shader")
      .Function("Find", &FindShader)
      .Function("PropertyToID", &PropertyToID)
      .Function("SetGlobalFloat", &SetGlobalFloatId, &SetGlobalFloat)
      .Function("GetGlobalFloat", &GetGlobalFloat)
      .Function("SetGlobalColor", &SetGlobalColorId, &SetGlobalColor)
      .Function("GetGlobalColor", &GetGlobalColor)
      .Function("SetGlobalTexture", &SetGlobalTexture)
      .Function("GetGlobalTexture", &GetGlobalTexture)
      .Method("IsSupported", &Shader::IsSupported)
      .Getter("name", &ShaderName)
      .End();
  // The id and name forms of a row take the same number of arguments, so the type of the key
  // separates them: GetFloat(12) fits the id form and GetFloat("_Cutoff") the name form. Each row
  // lists the id form first and the name form second.
  binder.Class<Material, engine::Asset>("Material")
      .Method("HasProperty", &HasPropertyId, &HasProperty)
      .Method("GetFloat", &GetFloatId, &GetFloat)
      .Method("SetFloat", &SetFloatId, &SetFloat)
      .Method("GetInt", &GetIntId, &GetInt)
      .Method("SetInt", &SetIntId, &SetInt)
      .Method("GetColor", &GetColorId, &GetColor)
      .Method("SetColor", &SetColorId, &SetColor)
      .Method("GetVector", &GetVectorId, &GetVector)
      .Method("SetVector", &SetVectorId, &SetVector)
      .Method("GetMatrix", &GetMatrixId, &GetMatrix)
      .Method("SetMatrix", &SetMatrixId, &SetMatrix)
      .Method("GetTexture", &GetTextureId, &GetTexture)
      .Method("SetTexture", &SetTextureId, &SetTexture)
      .Method("GetTextureScale", &GetTextureScaleId, &GetTextureScale)
      .Method("SetTextureScale", &SetTextureScaleId, &SetTextureScale)
      .Method("GetTextureOffset", &GetTextureOffsetId, &GetTextureOffset)
      .Method("SetTextureOffset", &SetTextureOffsetId, &SetTextureOffset)
      .Method("GetTexturePropertyNames", &Material::GetTexturePropertyNames)
      .Method("CopyPropertiesFromMaterial", &CopyPropertiesFromMaterial)
      .Method("SetShaderPassEnabled", &SetShaderPassEnabled)
      .Method("GetShaderPassEnabled", &GetShaderPassEnabled)
      .Method("GetTag", &GetTag, &GetTagOr)
      .Method("EnableKeyword", &EnableKeyword)
      .Method("DisableKeyword", &DisableKeyword)
      .Method("IsKeywordEnabled", &IsKeywordEnabled)
      .Method("CopyTextureProperty", &CopyTextureProperty)
      .Method("CopyColorProperty", &CopyColorProperty)
      .Method("CopyMatrixProperty", &CopyMatrixProperty)
      .Method("CopyVectorProperty", &CopyVectorProperty)
      .Method("CopyFloatProperty", &CopyFloatProperty)
      .Method("CopyIntProperty", &CopyIntProperty)
      .Method("CopyAllTextureProperties", &CopyAllTextureProperties)
      .Function("New", &NewMaterial, &CopyMaterial)
      .Property("shader", &GetShader, &SetShader)
      .Property("mainTexture", &Material::MainTexture, &Material::SetMainTexture)
      .Property("color", &Material::GetMainColor, &Material::SetMainColor)
      .Property("shaderKeywords", &Material::ShaderKeywords, &SetShaderKeywords)
      .Variable("enableInstancing", &Material::enableInstancing)
      .Getter("passCount", &Material::PassCount)
      .End();
  // Blocks are made with a plain default constructor, so Constructor is enough; Material and
  // RenderTexture go through a New function because creating them takes arguments.
  binder.Class<MaterialPropertyBlock, Object>("MaterialPropertyBlock")
      .Constructor<>()
      .Method("Clear", &MaterialPropertyBlock::Clear)
      .Method("GetFloat", &BlockFloat)
      .Method("SetFloat", &SetBlockFloat)
      .Method("GetVector", &BlockVector)
      .Method("SetVector", &SetBlockVector)
      .Method("GetColor", &BlockColor)
      .Method("SetColor", &SetBlockColor)
      .Method("GetTexture", &BlockTexture)
      .Method("SetTexture", &SetBlockTexture)
      .Getter("isEmpty", &BlockEmpty)
      .End();
  binder.Class<engine::RenderTexture, Texture>("RenderTexture")
      .Function("New", &NewRenderTexture)
      .Method("Create", &engine::RenderTexture::Create)
      .Method("IsCreated", &engine::RenderTexture::IsCreated)
      .Method("Release", &engine::RenderTexture::Release)
      .Getter("depth", &engine::RenderTexture::depth)
      .End();
  // Registered next to Renderer so that scripts have named values for its shadowCastingMode.
  binder.Enum<engine::ShadowCastingMode>("ShadowCastingMode");
  // Variable rows bind a data member directly, while Property rows run a getter and a setter. The
  // bounds and the two matrices have a getter alone, so a script can read them but not assign
  // them.
  binder.Class<engine::Renderer, engine::Component>("Renderer")
      .Property("enabled", &RendererEnabled, &SetRendererEnabled)
      .Property("sharedMaterial", &SharedMaterial, &SetSharedMaterial)
      .Property("sharedMaterials", &SharedMaterials, &SetSharedMaterials)
      .Property("material", &engine::Renderer::GetMaterial, &engine::Renderer::SetMaterial)
      .Property("materials", &engine::Renderer::Materials, &SetMaterials)
      .Variable("shadowCastingMode", &engine::Renderer::shadowCastingMode)
      .Variable("receiveShadows", &engine::Renderer::receiveShadows)
      .Variable("lightmapIndex", &engine::Renderer::lightmapIndex)
      .Variable("lightmapScaleOffset", &engine::Renderer::lightmapScaleOffset)
      .Variable("realtimeLightmapIndex", &engine::Renderer::realtimeLightmapIndex)
      .Variable("realtimeLightmapScaleOffset", &engine::Renderer::realtimeLightmapScaleOffset)
      .Getter("bounds", &RendererBounds)
      .Getter("localToWorldMatrix", &engine::Renderer::LocalToWorldMatrix)
      .Getter("worldToLocalMatrix", &engine::Renderer::WorldToLocalMatrix)
      .Method("SetPropertyBlock", &SetPropertyBlock)
      .Method("GetPropertyBlock", &GetPropertyBlock)
      .End();
  // Adds no members of its own. The row gives the type its own name in Lua and ties it to
  // Renderer, whose members it shares; ParticleSystemRenderer is treated the same way.
  binder.Class<engine::MeshRenderer, engine::Renderer>("MeshRenderer").End();
  binder.Class<engine::SkinnedMeshRenderer, engine::Renderer>("SkinnedMeshRenderer")
      .Property("sharedMesh", &engine::SkinnedMeshRenderer::SharedMesh,
                &engine::SkinnedMeshRenderer::SetSharedMesh)
      .Property("rootBone", &engine::SkinnedMeshRenderer::RootBone, &engine::SkinnedMeshRenderer::SetRootBone)
      .Method("GetBlendShapeWeight", &engine::SkinnedMeshRenderer::GetBlendShapeWeight)
      .Method("SetBlendShapeWeight", &engine::SkinnedMeshRenderer::SetBlendShapeWeight)
      .End();
  binder.Class<engine::ParticleSystemRenderer, engine::Renderer>("ParticleSystemRenderer").End();
  binder.Class<engine::TrailRenderer, engine::Renderer>("TrailRenderer")
      .Variable("time", &engine::TrailRenderer::time)
      .Variable("emitting", &engine::TrailRenderer::emitting)
      .Method("Clear", &engine::TrailRenderer::Clear)
      .End();
}

// Pairs each setting with two template instances. Every instance is an ordinary function with the
// field fixed at compile time, so a plain function pointer is enough and no object has to be
// bound. To add a setting, name the same field in both the getter and the setter.
void Engine_RenderSettingsWrap::Register(lua::Binder& binder) {
  binder.Enum<engine::AmbientMode>("AmbientMode");
  binder.Enum<engine::FogMode>("FogMode");
  // A static library has no instances: scripts read and write on the table itself. Assigning 0.02
  // to RenderSettings.fogDensity calls the SetSetting instance for that field, which stores the
  // number in the current settings, and the next read calls Setting and copies it out again.
  binder.StaticLibrary("RenderSettings")
      .StaticProperty("ambientMode", &Setting<&RenderSettings::ambientMode>,
                      &SetSetting<&RenderSettings::ambientMode>)
      .StaticProperty("ambientSkyColor", &Setting<&RenderSettings::ambientSkyColor>,
                      &SetSetting<&RenderSettings::ambientSkyColor>)
      .StaticProperty("ambientEquatorColor", &Setting<&RenderSettings::ambientEquatorColor>,
                      &SetSetting<&RenderSettings::ambientEquatorColor>)
      .StaticProperty("ambientGroundColor", &Setting<&RenderSettings::ambientGroundColor>,
                      &SetSetting<&RenderSettings::ambientGroundColor>)
      .StaticProperty("ambientIntensity", &Setting<&RenderSettings::ambientIntensity>,
                      &SetSetting<&RenderSettings::ambientIntensity>)
      .StaticProperty("fog", &Setting<&RenderSettings::fog>, &SetSetting<&RenderSettings::fog>)
      .StaticProperty("fogMode", &Setting<&RenderSettings::fogMode>, &SetSetting<&RenderSettings::fogMode>)
      .StaticProperty("fogColor", &Setting<&RenderSettings::fogColor>, &SetSetting<&RenderSettings::fogColor>)
      .StaticProperty("fogDensity", &Setting<&RenderSettings::fogDensity>,
                      &SetSetting<&RenderSettings::fogDensity>)
      .StaticProperty("fogStartDistance", &Setting<&RenderSettings::fogStartDistance>,
                      &SetSetting<&RenderSettings::fogStartDistance>)
      .StaticProperty("fogEndDistance", &Setting<&RenderSettings::fogEndDistance>,
                      &SetSetting<&RenderSettings::fogEndDistance>)
      .StaticProperty("skybox", &Setting<&RenderSettings::skybox>, &SetSetting<&RenderSettings::skybox>)
      .End();
}

}  // namespace quillon::wraps
