#include "app/Launch.h"

#include <unistd.h>

#include <filesystem>

#include "app/AppTypes.h"
#include "app/GameEntryHelper.h"
#include "content/bundles/AssetBundleInfo.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/assets/Template.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/object/GameObject.h"
#include "platform/tween/TweenTypes.h"
#include "runtime/config/DataConfigure.h"
#include "runtime/config/GameConfigSetup.h"
#include "runtime/root/GameRuntime.h"
#include "support/AppTest.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

/// A launch view without videos or animation: a backdrop that videos show over and one animated
/// element, both wired to the view by reference.
constexpr const char* kLaunchPrefab = R"({"objects": [{"id": 1, "name": "Launch",
    "components": [{"type": "Quillon.Launch", "fields": {"videoBG": {"ref": 2}, "animatorGo": [{"ref": 3}]}}],
    "children": [{"id": 2, "name": "videoBG"}, {"id": 3, "name": "logo", "active": false}]}]})";

/// A launch bundle holding only the view's template.
class LaunchBundle final : public AssetBundleInfo {
 public:
  Ref<engine::Template> view =
      MakeRef<engine::Template>("Launch", "Launch.prefab", engine::ParseJson(kLaunchPrefab, "Launch.prefab"));
  Ref<Object> LoadAsset(const std::string& name, const TypeInfo*) override {
    return name == "Launch.prefab" ? Ref<Object>(view) : nullptr;
  }
};

class LaunchTest : public testing::AppTest {
 protected:
  LaunchTest() {
    engine::RegisterCoreTypes();
    tween::RegisterTweenTypes();
    RegisterAppTypes();
    fs::create_directories(dir_);
    runtime = engine::GameObject::Create("Quillon")->AddComponent<GameRuntime>();
    GameConfigSetup::configLoader = MakeRef<GameConfigLoader>();
    GameConfigSetup::configLoader->enableHostHotUpdate = true;
    GameConfigSetup::engineConfig = MakeRef<DataConfigure>((dir_ / "engine-config.cfg").string(), "", "");
    GameEntryHelper::showUpdaterView = [this] { ++updaterShown; };
  }
  ~LaunchTest() override {
    GameEntryHelper::showUpdaterView = nullptr;
    GameConfigSetup::launchBundle = nullptr;
    GameConfigSetup::configLoader = nullptr;
    GameConfigSetup::engineConfig = nullptr;
    fs::remove_all(dir_);
  }

  fs::path dir_ = fs::temp_directory_path() / ("quillon-launch-" + std::to_string(getpid()));
  Ref<GameRuntime> runtime;
  int updaterShown = 0;
};

TEST_F(LaunchTest, WithoutVideosTheViewGoesStraightOnToTheUpdateAndLetsTheNextLaunchSkip) {
  EXPECT_FALSE(Launch::Create(nullptr)) << "no launch bundle";
  EXPECT_EQ(updaterShown, 0);

  GameConfigSetup::launchBundle = MakeRef<LaunchBundle>();
  Ref<Launch> launch = Launch::Create(nullptr);
  ASSERT_TRUE(launch);
  EXPECT_EQ(runtime->launchView.Get(), launch->GetGameObject().Get());
  EXPECT_EQ(updaterShown, 1) << "with neither video nor animation the update follows at once";
  EXPECT_FALSE(launch->videoBG->ActiveSelf());
  ASSERT_EQ(launch->animatorGo.size(), 1u);
  EXPECT_TRUE(launch->animatorGo[0]->ActiveSelf()) << "the animated elements return after the videos";
  EXPECT_EQ(GameConfigSetup::engineConfig->GetInt(std::string("canSkipLaunchEndVideo"), 0), 1);
}

/// The same view with a video player whose videos are not in the package.
constexpr const char* kLaunchPrefabWithPlayer = R"({"objects": [{"id": 1, "name": "Launch",
    "components": [{"type": "Quillon.Launch", "fields": {"videoBG": {"ref": 2}, "animatorGo": [{"ref": 3}],
                    "m_playVideo": {"ref": 5}}}],
    "children": [{"id": 2, "name": "videoBG"}, {"id": 3, "name": "logo", "active": false},
                 {"id": 4, "name": "player", "components": [{"id": 5, "type": "Quillon.PlayVideo"}]}]}]})";

TEST_F(LaunchTest, BothVideosAreTriedAndAMissingOneStillLeadsToTheUpdate) {
  auto bundle = MakeRef<LaunchBundle>();
  bundle->view = MakeRef<engine::Template>("Launch", "Launch.prefab",
                                           engine::ParseJson(kLaunchPrefabWithPlayer, "Launch.prefab"));
  GameConfigSetup::launchBundle = bundle;
  GameConfigSetup::configLoader->showLaunchVideoSDKs = "all";
  GameConfigSetup::configLoader->showLaunchEndVideoSDKs = "all";
  Ref<Launch> launch = Launch::Create(nullptr);
  ASSERT_TRUE(launch);
  ASSERT_TRUE(launch->m_playVideo);
  for (int frame = 0; frame < 300 && updaterShown == 0; ++frame) Step(0.02f);
  EXPECT_EQ(log.Count(engine::LogType::Log, "***start play launch video"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Log, "***start play gamestart video"), 1);
  EXPECT_EQ(updaterShown, 1) << "the outcome of the game-start video does not matter";
  EXPECT_FALSE(launch->videoBG->ActiveSelf());
}

}  // namespace
}  // namespace quillon
