/*
 * These tests drive the scene-effect presets through Lua and read the result back from the engine:
 * the fog in RenderSettings, the lamp's light and whether the banner is active. The fixture writes
 * the preset file, puts the two named objects under the scene root and binds the script state, so
 * the manager singleton is shared by the Lua chunks and the C++ checks. Two tests call the manager
 * directly, to load, fade and save presets and to feed it broken files. The other two start a
 * process file and let frames advance the blend.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "environment/presets/SceneEffectManager.h"
#include "environment/support/ProcessTest.h"
#include "platform/engine/json/JsonWriter.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/material/Shader.h"
#include "platform/engine/render/settings/RenderSettings.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/State.h"
#include "scene/settings/TonemappingSerializer.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

using engine::Color;
using engine::RenderSettings;
using engine::Shader;

// Day and night for the fog, the ambient colours, a lamp below the scene root and a banner that night
// switches off. The file has no "defaultEffect", so its first preset is the default.
constexpr std::string_view kPresets = R"({
  "idCounter": 2,
  "nodes": [
    {"id": 1, "className": "Quillon.Enviroment.SceneEffectFog"},
    {"className": "Quillon.Enviroment.SceneEffectLight", "transformPath": "Lamp", "flag": 1},
    {"className": "Quillon.Enviroment.SceneEffectObjectActive", "transformPath": "Banner",
     "relativeStartTime": 0.5},
    {"className": "Quillon.Enviroment.SceneEffectNode", "transformPath": "Old"}
  ],
  "effects": {
    "Day": {"datas": [
      {"id": 1, "className": "Quillon.Enviroment.CacheFogData", "fogMode": 1, "fogStartDistance": 20,
       "fogEndDistance": 400, "fogColor": {"r": 1, "g": 1, "b": 1, "a": 1}, "enabled": true},
      {"id": 3, "className": "Quillon.Enviroment.CacheLightData", "intensity": 2,
       "lightColor": {"r": 1, "g": 0.9, "b": 0.8, "a": 1}, "enabled": true},
      {"id": 4, "className": "Quillon.Enviroment.CacheObjectActiveData", "enabled": true}
    ]},
    "Night": {"datas": [
      {"id": 1, "className": "Quillon.Enviroment.CacheFogData", "fogMode": 1, "fogStartDistance": 5,
       "fogEndDistance": 100, "fogColor": {"r": 0.1, "g": 0.1, "b": 0.3, "a": 1}, "enabled": true},
      {"id": 3, "className": "Quillon.Enviroment.CacheLightData", "intensity": 0.5,
       "lightColor": {"r": 0.2, "g": 0.2, "b": 0.5, "a": 1}, "enabled": true},
      {"id": 4, "className": "Quillon.Enviroment.CacheObjectActiveData", "enabled": false},
      {"id": 3, "className": "Quillon.GameRuntime"},
      {"id": 1, "className": "Quillon.Enviroment.CacheLightData", "intensity": 9}
    ]}
  }
})";

// What the scripts do with presets.
constexpr std::string_view kLooks = R"(
  presets = Quillon.Singleton_Quillon_Enviroment_SceneEffectManager.instance
  function names() return table.concat(presets:GetAllEffectNames(), ",") end
)";

// Nothing here creates an object for the node path "Old", so that record stays without a scene
// object through each test. Lamp and Banner sit directly under the scene root, which is where the
// node paths in the preset file look for them.
class ScenePresetScripts : public testing::ProcessTest {
 protected:
  ScenePresetScripts() {
    lamp = engine::GameObject::Create("Lamp")->AddComponent<engine::Light>();
    lamp->GetTransform()->SetParent(sceneRoot->GetTransform(), false);
    banner = engine::GameObject::Create("Banner");
    banner->GetTransform()->SetParent(sceneRoot->GetTransform(), false);
    std::filesystem::create_directories(Folder() / "sceneeffect");
    // No test passes this name to a load call: it is the file that TryLoadCurrentSceneData has to
    // find by itself.
    WriteFile("sceneeffect/Field.cfg", kPresets);
    SceneEffectManager::InstallBlendProvider();
    state.OpenLibraries();
    LuaCustomBind::Bind(state.Raw());
    // This chunk reads the Quillon table as soon as it runs, so it has to come after Bind. It
    // keeps the manager in the global "presets", which the later chunks use.
    state.DoString(kLooks);
  }
  // The manager is a singleton and would carry its presets into the next test. The state closes
  // first, so that the script's own hold on the manager through "presets" ends before the instance
  // is cleared.
  ~ScenePresetScripts() override {
    state.Close();
    SceneEffectManager::ClearInstance();
  }

  std::string Names() { return state.GetFunction("names")->Call<std::string>(); }
  /// The presets as the manager would write them.
  static std::string Saved() { return engine::WriteJson(SceneEffectManager::Instance()->SaveToValue()); }
  // Binary mode keeps line ends as they are on disk, which a byte for byte comparison needs. A
  // file that cannot be opened reads as an empty string.
  static std::string ReadBack(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  lua::State state;
  Ref<engine::Light> lamp;
  Ref<engine::GameObject> banner;
};

TEST_F(ScenePresetScripts, PresetsLoadFadeSaveAndReloadEqual) {
  // Nodes without an id are numbered on from idCounter 2: the light gets 3, the banner 4 and the
  // "Old" node 5. That is why the preset data can refer to ids 3 and 4, and why node 4 is the one
  // found by the path "Banner".
  state.DoString(R"(
    assert(presets:TryLoadCurrentSceneData() == true)
    assert(presets.isLoaded and presets.defaultEffect == "Day" and presets.currentEffect ~= nil)
    assert(names() == "Day,Night")
    assert(#presets.envNodes == 4 and presets.envNodes[4] ~= nil, "the base-kind record is kept")
    assert(presets:FindNode(4) == presets:FindNodeByPath("Banner"))
  )");
  // The first preset is applied by the load itself, with no SetCurrentEffect call: fog end 400 and
  // intensity 2 are Day's values.
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 400);
  EXPECT_EQ(lamp->intensity, 2);
  // Night's last two records are bad on purpose, one with a class that is no cache data and one
  // with light data for the fog node. Each costs one error, and the rest of Night still loads, as
  // the fade below shows.
  EXPECT_EQ(
      log.Count(engine::LogType::Error, "[SceneEffect]Failed fin cache data class: Quillon.GameRuntime"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "does not fit node(1)"), 1) << "a light value on the fog node";

  // Half way from Day to Night, the fog end is 400 - 300 * 0.5 = 250 and the intensity 2 - 1.5 *
  // 0.5 = 1.25.
  state.DoString("presets:FadeToEffect('Night'); presets:Lerp(0.5)");
  EXPECT_FLOAT_EQ(RenderSettings::Current().fogEndDistance, 250);
  EXPECT_FLOAT_EQ(lamp->intensity, 1.25f);
  EXPECT_FALSE(banner->ActiveSelf()) << "a switch flips at half way";
  // One of four gives a progress of 0.25, so the fog end is 400 - 75 = 325. This also steps back
  // from the 0.5 set above: the banner must come on again, because its relativeStartTime of 0.5 is
  // not reached yet.
  state.DoString("presets:Update(1, 4)");
  EXPECT_FLOAT_EQ(RenderSettings::Current().fogEndDistance, 400 - 300 * 0.25f);
  EXPECT_TRUE(banner->ActiveSelf()) << "the banner's own blend starts half way through";
  // At the full time the values must be Night's own, so the fog end is compared exactly and not
  // within a float tolerance.
  state.DoString("presets:Update(4, 4)");
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 100);
  EXPECT_EQ(lamp->color, Color(0.2f, 0.2f, 0.5f, 1));
  EXPECT_FALSE(banner->ActiveSelf());
  state.DoString("assert(presets.endEffect == 'Night' and presets.progress == 1)");

  const std::filesystem::path copy = Folder() / "sceneeffect" / "Copy.cfg";
  const std::filesystem::path again = Folder() / "saved" / "Again.cfg";
  // Night is not the first preset, so a reload that fell back to the first one would be noticed.
  // generic_string gives forward slashes, which need no escaping inside the Lua string.
  state.DoString("presets.defaultEffect = 'Night'; assert(presets:Save('" + copy.generic_string() + "'))");
  // Taken before Clear empties the manager, so the comparison after the reload is with the state
  // that was written.
  const std::string first = Saved();
  state.DoString(R"(
    presets:Clear()
    assert(not presets.isLoaded and #presets.envNodes == 0)
    assert(presets:Load("sceneeffect/Copy.cfg"))
    assert(presets.defaultEffect == "Night", "a default other than the first preset survives the file")
  )");
  EXPECT_EQ(Saved(), first);
  state.DoString("assert(presets:Save('" + again.generic_string() + "'))");
  EXPECT_EQ(ReadBack(again), ReadBack(copy)) << "a saved file reloads and saves byte for byte";
  // Two files that failed to open would also compare equal, as empty strings. Finding a line break
  // in the first copy rules that out.
  EXPECT_NE(ReadBack(copy).find("\n"), std::string::npos) << "indented";
  EXPECT_NE(first.find("\"idCounter\":5"), std::string::npos) << "records without an id were numbered on";
  // Night was the look before the reload, so these values can come only from the reloaded Day data
  // reaching the fog, the lamp and the banner again.
  state.DoString("presets:SetCurrentEffect('Day')");
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 400);
  EXPECT_EQ(lamp->intensity, 2);
  EXPECT_TRUE(banner->ActiveSelf());

  // The flag is checked in the same chunk, with no frame in between, so the callback has to run
  // before LoadTexture returns.
  state.DoString(R"(
    local answered = false
    presets:LoadTexture("", function(texture) answered = texture == nil end)
    assert(answered, "an empty path answers null at once")
  )");
  EXPECT_EQ(log.Count(engine::LogType::Log, "[SceneEffect]Load Texture: "), 1);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[SceneEffect]临时加载机制，以后要做动态内存管理"), 1);
}

TEST_F(ScenePresetScripts, AMalformedPresetFileGivesAClearErrorAndLeavesTheLook) {
  // Three different ways to fail: Torn stops before its closing brackets, Odd is valid JSON with a
  // text where a number belongs, and List is valid JSON whose top level is an array.
  WriteFile("sceneeffect/Torn.cfg", R"({"nodes": [{"className": "Quillon.Enviroment.SceneEffectFog"})");
  WriteFile("sceneeffect/Odd.cfg", R"({"idCounter": "seven", "nodes": []})");
  WriteFile("sceneeffect/List.cfg", R"([{"className": "Quillon.Enviroment.SceneEffectFog"}])");
  state.DoString(R"(
    assert(presets:TryLoadCurrentSceneData())
    presets:SetCurrentEffect("Night")
  )");
  // Night is the current look by now, so a failed load that went back to the default Day would
  // show up in this text or in the fog and light values below.
  const std::string before = Saved();
  state.DoString(R"(
    assert(presets:Load("sceneeffect/Torn.cfg") == false)
    assert(presets:Load("sceneeffect/Odd.cfg") == false)
    assert(presets:Load("sceneeffect/List.cfg") == false)
    assert(presets.isLoaded and names() == "Day,Night")
    presets:SetCurrentEffect("Dusk")
    presets:FadeToEffect("Dusk")
  )");
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(log.Count(engine::LogType::Error, "sceneeffect/Torn.cfg"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "sceneeffect/Odd.cfg"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Error, "sceneeffect/List.cfg, the file holds no JSON object"), 1);
  // One error for SetCurrentEffect and one for FadeToEffect. Neither call may start a blend or
  // change the current preset.
  EXPECT_EQ(log.Count(engine::LogType::Error, "[SceneEffect]Failed find effect data: Dusk"), 2);
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 100);
  EXPECT_EQ(lamp->intensity, 0.5f);

  // A missing file is treated differently from a malformed one: it logs a warning, not an error,
  // and leaves the manager unloaded, whereas the three bad files above kept the old presets.
  state.DoString("assert(presets:Load('sceneeffect/Missing.cfg') == false and not presets.isLoaded)");
  EXPECT_EQ(log.Count(engine::LogType::Warning, "[SceneEffect]Failed find scene effect file: "), 1);
}

TEST_F(ScenePresetScripts, AProcessBlendsToAPresetAndASceneChangeMidBlendIsClean) {
  WriteProcess("evening",
               ProcessFile(20, Node(1, "EnviromentSceneEffect", 0, 4, {}, R"("effectName": "Night")")));
  state.DoString(R"(
    local env = Quillon.Enviroment.EnviromentManager.Instance
    env:NewEnvProcess("evening", "evening")
    env:StartProcessAllNodeInit("evening")
    env:StartEnvProcess("evening")
  )");
  Frames(5);
  const std::string during = Names();
  // rfind with position 0 is a prefix test. The comma after "Night" matters: it proves that a
  // third name follows, the snapshot that the blend starts from.
  EXPECT_EQ(during.rfind("Day,Night,", 0), 0u) << during << ": the snapshot joins the presets";
  const float fogMidway = RenderSettings::Current().fogEndDistance;
  // Only the open range between Day's 400 and Night's 100 is checked, so the test does not depend
  // on how far five frames carry the blend.
  EXPECT_LT(fogMidway, 400);
  EXPECT_GT(fogMidway, 100);

  WriteFile("Harbour.json", R"({"objects": [{"name": "Harbour"}]})");
  // The change comes while the blend still runs and takes the lamp and the banner away. The frames
  // after it must get past the nodes whose objects are gone and still finish the fog.
  engine::SceneManager::LoadSceneNow("Harbour");
  Frames(20);
  EXPECT_FALSE(lamp) << "the lamp went with its scene";
  EXPECT_EQ(RenderSettings::Current().fogEndDistance, 100) << "the global look still reaches its end";
  EXPECT_EQ(Names(), "Day,Night") << "the snapshot is gone once the blend ends";
}

TEST_F(ScenePresetScripts, TheColourGradingNodeBlendsTheGradingInAProcessFile) {
  const Ref<engine::GameObject> eye = engine::GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  // The camera has to be in place before Refresh, and the serializer is asked for its grading only
  // after that.
  runtime->mainCamera = eye->AddComponent<engine::Camera>();
  settings->Refresh();
  const Ref<TonemappingColorGrading> grading =
      settings->GetSerializer<TonemappingSerializer>()->GetOrCreateTonemapping();
  ASSERT_TRUE(grading);
  ColorGradingSettings start = grading->colorGrading();
  // The process node does not mention contrast. Giving it a value of its own here lets the last
  // check tell "left alone" from "reset to a default".
  start.basics.contrast = 1.5f;
  grading->set_colorGrading(start);
  WriteProcess("grey", ProcessFile(10, Node(1, "EnviromentTonemapping", 0, 2,
                                            R"("enableColorGrading": true, "saturation": 0.2, "tint": 0.5,
                                               "shadows": {"r": 0.5, "g": 0.5, "b": 0.5, "a": 1})")));
  state.DoString(R"(
    local env = Quillon.Enviroment.EnviromentManager.Instance
    env:InitGlobalEnvExpress()
    env:NewEnvProcess("grey", "grey")
    env:StartProcessAllNodeInit("grey")
    env:StartEnvProcess("grey")
  )");
  Frames(6);
  const float midway = grading->colorGrading().basics.saturation;
  EXPECT_LT(midway, 1);
  EXPECT_GT(midway, 0.2f);
  Frames(12);
  const ColorGradingSettings& now = grading->colorGrading();
  EXPECT_TRUE(now.enabled);
  // Compared exactly: at its end the blend must store the node's value itself, not a sum of small
  // steps that comes close to it.
  EXPECT_EQ(now.basics.saturation, 0.2f);
  EXPECT_EQ(now.basics.tint, 0.5f);
  EXPECT_EQ(now.basics.shadows, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(now.basics.contrast, 1.5f) << "what the node does not name stays";
}

}  // namespace
}  // namespace quillon
