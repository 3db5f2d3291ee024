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

    -- Every section saves into a new document; loading it and saving again gives the same document.
    local kinds = {Quillon.ISceneSerializer, Quillon.TonemappingSerializer, Quillon.PostProcessSerializer}
    local function saveAll()
      local document = Engine.JsonData.New()
      for _, kind in ipairs(kinds) do settings:GetSerializer(kind):Save(document) end
      return document
    end
    local first = saveAll()
    assert(first.Count > 0, first:ToJson())
    assert(settings:LoadFromData(Engine.JsonData.Parse(first:ToJson())) == true)
    assert(saveAll():ToJson() == first:ToJson(), saveAll():ToJson() .. " vs " .. first:ToJson())
    assert(not pcall(Engine.JsonData.Parse, "{"), "a broken document is an error")
  )");
  EXPECT_FLOAT_EQ(engine::RenderSettings::Current().fogDensity, 0.125f);
  EXPECT_EQ(engine::RenderSettings::Current().fogMode, engine::FogMode::Exponential);
}

TEST_F(SceneBindings, ScriptsSwapShadersOutlineAndUndoWithoutLeavingCopiesBehind) {
  Ref<engine::Shader> lit = MakeRef<engine::Shader>("Test/ScriptLit");
  lit->SetTag("SupportOutline", "true");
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

    -- An outline over the same renderers, ended and then destroyed with its object.
    outlined = E.GameObject.New("outlined")
    outlinedRenderer = outlined:AddComponent(E.MeshRenderer)
    outlinedRenderer.sharedMaterial = own
    outline = outlined:AddComponent(Quillon.OutlineEffect)
    outline.sourceMaterial = E.Material.New(lit)
    ownMaterial = own
  )");
  Step();  // the outline takes its shader replacement at start
  state.DoString(R"(
    local E = Engine
    outline:SetOutlineProperty(0.5, E.Color.New(1, 0, 0, 1))
    outline:SetOutlie(true)
    local shown = outlinedRenderer.sharedMaterials
    assert(#shown == 2 and shown[1] ~= ownMaterial, "the copy and the outline pass")
    outline:SetOutlie(false)
    assert(outlinedRenderer.sharedMaterial == ownMaterial and #outlinedRenderer.sharedMaterials == 1)
    assert(E.Object.__eq(shown[1], nil) and E.Object.__eq(shown[2], nil), "both copies destroyed")
    outline:SetOutlie(true)
    shownAgain = outlinedRenderer.sharedMaterials
    E.Object.Destroy(outlined)
  )");
  Step();
  state.DoString(R"(
    assert(Engine.Object.__eq(shownAgain[1], nil) and Engine.Object.__eq(shownAgain[2], nil))
    assert(not Engine.Object.__eq(ownMaterial, nil), "the own material lives on")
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
