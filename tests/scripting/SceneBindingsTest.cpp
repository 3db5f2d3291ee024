#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/files/FileSystem.h"
#include "content/files/IFileLoader.h"
#include "core/support/CoreTest.h"
#include "platform/engine/render/settings/RenderSettings.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/lua/State.h"
#include "runtime/root/GameRuntime.h"
#include "scene/grading/ColorGradingPasses.h"
#include "scene/grading/TonemappingColorGrading.h"
#include "scene/settings/SceneSetting.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

// The scene's types as the scripts meet them: a runtime, a scene root, a folder the file system reads.
class SceneBindings : public testing::CoreTest {
 protected:
  SceneBindings() {
    folder = std::filesystem::temp_directory_path() / "quillon-scene-bindings";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    FileSystem::ClearLoaders();
    FileSystem::AddFileLoader(MakeRef<ReadOnlyFileLoader>(folder.generic_string()), false);
    engine::Shader::Add(ColorGradingPasses::MakeShader(TonemappingColorGrading::kShaderName));
    // A scene whose root object bears its name, as a game's scenes have.
    Write("Field.json", R"({"objects": [{"name": "Field"}]})");
    engine::SceneManager::SetSceneFolders({folder});
    engine::SceneManager::LoadSceneNow("Field");
    engine::GameObject::Create("Quillon")->AddComponent<GameRuntime>();
    MakeRef<SceneSetting>()->Init();
    state.OpenLibraries();
    LuaCustomBind::Bind(state.Raw());
  }
  ~SceneBindings() override {
    SceneSetting::instance()->Fini();
    engine::SceneManager::SetSceneFolders({});
    FileSystem::ClearLoaders();
    std::filesystem::remove_all(folder);
  }
  void Write(const std::string& name, std::string_view text) { std::ofstream(folder / name) << text; }

  std::filesystem::path folder;
  lua::State state;
};

TEST_F(SceneBindings, ScriptsLoadSettingsAndSeeAClearErrorForABrokenDocument) {
  Write("scene.json", R"({"fog": {"enable": true, "fogMode": 2, "fogDensity": 0.125},
                          "tonemapping": {"enabled": true, "saturation": 1, "value": 1, "contrast": 1, "gain": 1,
                                          "gamma": 1}})");
  Write("broken.json", R"({"fog": )");
  state.DoString(R"(
    local S = Quillon.SceneSetting
    assert(S.HasInstance() and not pcall(function() return S.New end), "no constructor")
    local settings = S.instance
    assert(settings:LoadFromFile("scene.json") == true)
    assert(settings:LoadFromFile("missing.json") == false)
    local ok, message = pcall(settings.LoadFromFile, settings, "broken.json")
    assert(not ok and tostring(message):find("broken.json", 1, true), tostring(message))
    local tone = settings:GetSerializer(Quillon.TonemappingSerializer)
    assert(tone ~= nil and tone.materialPath == "Materials/Game/tonemapping.mat")
    assert(Quillon.TonemappingSerializer.CanEnable() == false)
    assert(tone:GetOrCreateTonemapping() ~= nil)
    assert(settings:GetSerializer(Quillon.PostProcessSerializer) ~= nil)
    assert(settings:GetSerializer(Quillon.ISceneSerializer) ~= tone)
    assert(settings.rootTransform ~= nil and settings.sceneName ~= nil)
    assert(Quillon.ISceneSerializer.New() ~= nil)
  )");
  EXPECT_FLOAT_EQ(engine::RenderSettings::Current().fogDensity, 0.125f);
  EXPECT_EQ(engine::RenderSettings::Current().fogMode, engine::FogMode::Exponential);
}

TEST_F(SceneBindings, ScriptsSwapShadersAndUndoThroughTheReplacementAndCopyMaterialValues) {
  Ref<engine::Shader> lit = MakeRef<engine::Shader>("Test/ScriptLit");
  lit->AddProperty({"_Power", engine::Shader::PropertyToID("_Power"), engine::ShaderPropertyType::Float});
  engine::Shader::Add(lit);
  engine::Shader::Add(MakeRef<engine::Shader>("Test/ScriptUnlit"));
  state.DoString(R"(
    local E = Engine
    local lit = E.Shader.Find("Test/ScriptLit")
    local own = E.Material.New(lit)
    local model = E.GameObject.New("model")
    local renderer = model:AddComponent(E.MeshRenderer)
    renderer.sharedMaterials = {own}
    local replace = model:AddComponent(Quillon.ShaderReplace)
    assert(replace:ChangeShader("Test/ScriptUnlit"))
    assert(replace.Count == 1 and replace.initialized)
    local copy = renderer.sharedMaterial
    assert(copy ~= own and copy.shader == E.Shader.Find("Test/ScriptUnlit"))
    assert(not replace:ChangeShader("Test/Nowhere"))
    replace:RecoverMaterial()
    assert(renderer.sharedMaterial == own)
    assert(E.Object.__eq(copy, nil), "the copy is destroyed")
    local info = replace:GetRendererInfo(0)
    assert(info.originMaterial == own and info.render == renderer)
    local ok = pcall(replace.GetMaterial, replace, 5)
    assert(not ok)
  )");
}

TEST_F(SceneBindings, ShadowEnumsAndLibrariesAreWhereTheScriptsLookForThem) {
  state.DoString(R"(
    local T = Quillon.ShadowRenderType
    assert(T.NoShadow == T.IntToEnum(0) and T.ProjectorCommandBuff == T.IntToEnum(3))
    assert(Quillon.ShadowObjMgr.Instance == nil)
    assert(type(Quillon.ReconnectMaterials.ReconnectAll) == "function")
    assert(type(AnimateAlpha.SetAnimateAlpha) == "function")
    assert(type(Quillon.OutlineEffect.SetOutlie) == "function")
    local m = Engine.Material.New(Engine.Shader.Find("Tarn/Toon/Camera/TonemappingColorGrading"))
    local other = Engine.Material.New(m)
    local id = Engine.Shader.PropertyToID("_Vibrance")
    m:SetFloat("_Vibrance", 0.75)
    other:CopyFloatProperty(id, m)
    assert(other:GetFloat("_Vibrance") == 0.75)
  )");
}

}  // namespace
}  // namespace quillon
