#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/config/GameAppInfo.h"
#include "core/config/GameConfig.h"
#include "core/config/GameVersion.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/frame/Graphics.h"
#include "platform/engine/render/settings/QualitySettings.h"
#include "platform/engine/render/texture/RenderTexture.h"
#include "platform/lua/State.h"
#include "runtime/config/GameConfigSetup.h"
#include "runtime/root/ApplicationTool.h"
#include "runtime/root/GameRuntime.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

class RuntimeBindings : public ::testing::Test {
 protected:
  RuntimeBindings() {
    state.OpenLibraries();
    LuaCustomBind::Bind(state.Raw());
  }
  ~RuntimeBindings() override {
    GameAppInfo::channel = "zv_release";
    GameConfig::hideLaunchView = true;
    GameConfigSetup::configLoader = nullptr;
  }
  lua::State state;
};

TEST_F(RuntimeBindings, ConfigurationAsScriptsSeeIt) {
  state.DoString(R"(
    local C = Quillon.GameConfig
    assert(C.BUNDLE_FOLER == "AssetBundles" and C.ASSET_CACHE_PATH == "AssetBundles")
    assert(math.type(C.logFileCount) == "integer" and C.logFileCount == 4)
    assert(C.bundlePosfix == ".qv" and C.launchBundleName == "layout/launch.bundle")
    assert(C.hideLaunchView == true and C.isPCMode == false and C.isNewApp == false)
    C.hideLaunchView = false
    C.enableAssetBundle = true
    assert(C.enableAssetBundle == true)
    C.enableAssetBundle = false
    assert(not pcall(function() C.launchCount = 3 end))
    assert(not pcall(function() C.language = "enus" end))
    assert(C.GetPathInCache("version.json"):sub(-13) == "/version.json")
    assert(Quillon.GameVersion.MAJOR_VERSION == 0 and Quillon.GameVersion.CODE_VERSION == 32)
    assert(Quillon.GameVersion.hostVersion == 32)
    Quillon.GameAppInfo.channel = "zv_test"
    assert(Quillon.GameAppInfo.buildVersion == 507 and Quillon.GameAppInfo.version == "0.507.14778")
    assert(Quillon.AndroidInterface.ANDROID_ACTIVITY_CLASS == "com.vendrel.game.Quillon")
    assert(Quillon.DeviceTool.MB_SCALE == 9.5367431640625e-07)
    assert(Quillon.Language.GetLocaleData() == nil)
    assert(Quillon.Language.GetText("ui.error") == "ui.error")
  )");
  EXPECT_EQ(GameAppInfo::channel, "zv_test");
  EXPECT_FALSE(GameConfig::hideLaunchView);
}

TEST_F(RuntimeBindings, ScriptsMakeLoadersAndStoresOfTheirOwn) {
  const std::string folder = (std::filesystem::temp_directory_path() / "quillon-bindings").generic_string();
  std::filesystem::create_directories(folder);
  state.DoString("folder = '" + folder + "'");
  state.DoString(R"(
    local loader = Quillon.GameConfigLoader.New()
    loader:LoadFromText('{"servers": [{"name": "en"}], "autoCheckInterval": 5}')
    assert(loader.autoCheckInterval == 5 and loader.cdnConfig ~= nil)
    assert(loader:FindCDNConfigByName("en") == loader.cdnConfig)
    assert(loader:FindCDNConfigByName("local") == nil)
    Quillon.GameConfig.configLoader = loader

    local store = Quillon.DataConfigure.New(folder .. "/script.cfg", "", "mine")
    store:SetBool("sound", true)
    store:Save()
    local again = Quillon.DataConfigure.New(folder .. "/script.cfg", "", "")
    again:Load()
    assert(again:GetBool("sound", false) == true and again:GetInt("missing", 7) == 7)
    assert(store.description == "mine")
    assert(Quillon.Language.GetTextFormat("{0}-{1}", 1, "b") == "1-b")
  )");
  EXPECT_TRUE(GameConfigSetup::configLoader);
  std::filesystem::remove_all(folder);
}

TEST_F(RuntimeBindings, NamesAsWrittenBasesAndConstructorsOfTheStartUpTypes) {
  engine::RegisterCoreTypes();
  auto loop = std::make_unique<engine::EngineLoop>();
  state.DoString(R"(
    local Q = Quillon
    local function has(T, name)
      local found, value = pcall(function() return T[name] end)
      return found and value ~= nil
    end
    -- Names matched exactly as they are spelt.
    for _, entry in ipairs({{Q.GameRuntime, "CheckInManThread"}, {Q.GameStartMonitor, "repaire"},
                            {Q.GameConfig, "socketConnectionTryAllAdress"}, {Q.SDKManager, "getSDK"},
                            {Q.GameRuntime, "CaptureScreenshotJPG"}, {Q.GameConfig, "isLinearSpace"}}) do
      assert(has(entry[1], entry[2]), entry[2])
    end
    assert(Q.GameConfigLoader.New().promotPatchSizeThreshold4G ~= nil)
    tool = Engine.GameObject.New("tool"):AddComponent(Q.ApplicationTool)
    assert(tool.disallowPortriat == false)
    tool.disallowPortriat = true
    -- Components are made by the engine; plain classes have New.
    for _, name in ipairs({"GameRuntime", "ApplicationTool", "GameStartMonitor", "LuaBehaviour",
                           "LuaPhysicsBehaviour", "SDKManager", "SDKMessageCenter"}) do
      assert(not has(Q[name], "New"), name)
    end
    for _, name in ipairs({"AndroidInterface", "DeviceTool", "DataConfigure", "GameConfigLoader", "FireBaseSDK",
                           "AdmobSDK"}) do
      assert(has(Q[name], "New"), name)
    end
    -- The physics behaviour reaches its base's members; the version library has no function.
    assert(has(Q.LuaPhysicsBehaviour, "BindScript") and has(Q.LuaPhysicsBehaviour, "UnbindScript"))
    assert(not has(Q.GameVersion, "New") and not has(Q.GameVersion, "ToText"))
    local device = Q.DeviceTool.New()
    assert(device:GetCurUsedMemory() == -1 and device:GetNotchHeight() == 0 and device:GetNetOperator() == "其他")
    assert(Q.DeviceTool.GetInstance() == Q.DeviceTool.GetInstance())
  )");
  EXPECT_TRUE(state.Load("return tool", "=t")->Call<Ref<ApplicationTool>>()->disallowPortriat);
  state.DoString("tool = nil");
}

/// The width and height of a baseline JPG file from its frame header; 0 × 0 when there is none.
std::pair<int, int> JpgSize(const std::string& bytes) {
  for (size_t i = 2; i + 9 < bytes.size();) {
    if (static_cast<uint8_t>(bytes[i]) != 0xFF) return {0, 0};
    const uint8_t marker = static_cast<uint8_t>(bytes[i + 1]);
    const size_t length = static_cast<uint8_t>(bytes[i + 2]) << 8 | static_cast<uint8_t>(bytes[i + 3]);
    if (marker == 0xC0) {
      return {static_cast<uint8_t>(bytes[i + 7]) << 8 | static_cast<uint8_t>(bytes[i + 8]),
              static_cast<uint8_t>(bytes[i + 5]) << 8 | static_cast<uint8_t>(bytes[i + 6])};
    }
    i += 2 + length;
  }
  return {0, 0};
}

TEST_F(RuntimeBindings, VersionsColourSpaceAndScreenshotsAsScriptsSeeThem) {
  engine::RegisterCoreTypes();
  auto loop = std::make_unique<engine::EngineLoop>();
  engine::Device::SetScreenSize(64, 32);
  GameVersion::localVersionInfo = VersionInfo{0, 507, 14778};
  engine::QualitySettings::SetActiveColorSpace(engine::ColorSpace::Linear);
  Ref<GameRuntime> runtime = engine::GameObject::Create("Quillon")->AddComponent<GameRuntime>();
  engine::Graphics::ScreenImage()->Fill(engine::Color(1, 0, 0, 1));
  const std::string folder = (std::filesystem::temp_directory_path() / "quillon-shots").generic_string();
  std::filesystem::create_directories(folder);
  state.DoString("folder = '" + folder + "'");
  state.DoString(R"(
    local V = Quillon.GameVersion
    local v = V.localVersionInfo
    assert(v.major == 0 and v.build == 507 and v.resource == 14778 and v:ToText() == "0.507.14778")
    v.resource = 14779
    V.packageVersionInfo = v
    assert(Quillon.GameConfig.isLinearSpace == true)
    assert(not pcall(function() Quillon.GameConfig.isLinearSpace = false end))

    local runtime = Quillon.GameRuntime.instance
    runtime:CaptureScreenshotJPG(folder .. "/whole.jpg", function(texture) shot = texture end)
    assert(shot == nil, "written at the end of the frame")
    assert(not pcall(function() runtime:CaptureScreenshotJPG(folder .. "/x.jpg", nil) end))
  )");
  EXPECT_EQ(GameVersion::packageVersionInfo.resource, 14779);
  loop->Step(0.016f);
  state.DoString("assert(shot ~= nil and shot.width == 64 and shot.height == 32)");
  std::ifstream file(folder + "/whole.jpg", std::ios::binary);
  const std::string jpg{std::istreambuf_iterator<char>(file), {}};
  ASSERT_GT(jpg.size(), 4u);
  EXPECT_EQ(jpg.substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(jpg.substr(jpg.size() - 2), "\xFF\xD9");
  EXPECT_EQ(JpgSize(jpg), std::make_pair(64, 32));
  Ref<engine::Texture2D> shot = state.Load("return shot", "=s")->Call<Ref<engine::Texture2D>>();
  EXPECT_GT(shot->GetPixel(10, 10).r, 0.95f);
  EXPECT_LT(shot->GetPixel(10, 10).g, 0.05f);

  // A rectangle partly off the screen keeps its size; what lies off the screen stays black.
  Ref<engine::Texture2D> part;
  runtime->CaptureScreenshotJPG(
      folder + "/part.jpg", engine::Rect(48, 0, 32, 8),
      GameRuntime::ScreenshotCallback::FromCallable([&](Ref<engine::Texture2D> texture) { part = texture; }));
  loop->Step(0.016f);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->width(), 32);
  EXPECT_GT(part->GetPixel(4, 4).r, 0.95f);
  EXPECT_LT(part->GetPixel(28, 4).r, 0.05f);

  state.DoString("shot = nil");
  engine::QualitySettings::SetActiveColorSpace(engine::ColorSpace::Gamma);
  loop.reset();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quillon
