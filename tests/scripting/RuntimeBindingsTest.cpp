#include <gtest/gtest.h>

#include <filesystem>

#include "core/config/GameAppInfo.h"
#include "core/config/GameConfig.h"
#include "platform/engine/device/Device.h"
#include "platform/lua/State.h"
#include "runtime/config/GameConfigSetup.h"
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

}  // namespace
}  // namespace quillon
