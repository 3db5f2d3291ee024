#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/config/GameConfig.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/imgui/GuiDriver.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/video/VideoPlayer.h"
#include "ui/overlays/IMUIManager.h"
#include "ui/video/PlayVideo.h"
#include "ui/video/SkipVideo.h"

namespace quillon {
namespace {

using namespace engine;
using engine::testing::EngineTest;

/// A cache folder holding "video/intro.mp4": one second of a 10-frame-a-second test picture, made by the
/// ffmpeg command-line tool.
class VideoPlayback : public EngineTest {
 protected:
  VideoPlayback() {
    folder = (std::filesystem::temp_directory_path() / ("video-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder + "/video");
    std::string command =
        "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=10 -t 1 -c:v mpeg4 " + folder +
        "/video/intro.mp4";
    EXPECT_EQ(std::system(command.c_str()), 0);
    saved = GameConfig::cachedAssetPath;
    GameConfig::cachedAssetPath = folder;
    Ref<GameObject> object = GameObject::Create("video");
    player = object->AddComponent<VideoPlayer>();
    play = object->AddComponent<PlayVideo>();
    play->videoPlayer = player;
    play->image = object->AddComponent<RawImage>();
    loop->Step(0.02f);
  }
  ~VideoPlayback() override {
    GameConfig::cachedAssetPath = saved;
    std::filesystem::remove_all(folder);
  }
  /// Shows a video; the results its callback received.
  std::vector<bool>& Show(const std::string& name) {
    results.clear();
    play->ShowVideo(name, Delegate<void(bool)>::FromCallable([this](bool ok) { results.push_back(ok); }));
    return results;
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) loop->Step(0.05f);
  }

  std::string folder, saved;
  Ref<VideoPlayer> player;
  Ref<PlayVideo> play;
  std::vector<bool> results;
};

TEST_F(VideoPlayback, PlaysToTheEndOnceAndReportsMissingFilesAtOnce) {
  ASSERT_TRUE(VideoPlayer::DecoderAvailable());
  Show("INTRO.mp4");  // looked up in lower case
  Run(3);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(player->frameCount(), 10u);
  EXPECT_EQ(player->frame(), 9);  // stays on the last frame
  EXPECT_EQ(player->texture()->width(), 64);
  EXPECT_EQ(play->image->texture(), player->texture());
  EXPECT_TRUE(play->image->Enabled());
  Run(3);
  EXPECT_EQ(results.size(), 1u);

  EXPECT_EQ(Show("missing.mp4"), std::vector<bool>{false});
}

TEST_F(VideoPlayback, AStallOrAStopReportsFalseOnceAndAChainedVideoKeepsItsCallback) {
  Show("intro.mp4");
  Run(1.2f);
  player->Pause();  // the frame stops advancing
  Run(4);
  EXPECT_EQ(results, std::vector<bool>{false});

  // A second video after the first: the stall count starts over, so it plays to its end.
  player->Stop();
  Show("intro.mp4");
  Run(3);
  EXPECT_EQ(results, std::vector<bool>{true});

  Show("intro.mp4");
  Run(0.5f);
  play->StopVideo();
  play->StopVideo();
  EXPECT_EQ(results, std::vector<bool>{false});

  // A callback that shows the next video keeps that video's callback.
  std::vector<std::string> order;
  player->Stop();
  play->ShowVideo("missing.mp4", Delegate<void(bool)>::FromCallable([&](bool) {
                    order.push_back("first");
                    play->ShowVideo("intro.mp4", Delegate<void(bool)>::FromCallable([&](bool ok) {
                                      order.push_back(ok ? "second ok" : "second failed");
                                    }));
                  }));
  Run(3);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second ok"}));
}

TEST_F(VideoPlayback, TwoPressesSkip) {
  Ref<GameObject> object = GameObject::Create("skip");
  Ref<GameObject> icon = GameObject::Create("icon");
  Ref<SkipVideoV2> skip = object->AddComponent<SkipVideoV2>();
  skip->m_skipBtnIcon = icon;
  int skips = 0;
  skip->skipCallBack = Delegate<void()>::FromCallable([&] { ++skips; });
  loop->Step(0.05f);
  EXPECT_FALSE(icon->ActiveSelf());
  auto press = [&] {
    Input::Inject({.type = InputEvent::Type::KeyDown, .key = KeyCode::Space});
    loop->Step(0.05f);
    Input::Inject({.type = InputEvent::Type::KeyUp, .key = KeyCode::Space});
    loop->Step(0.05f);
  };
  press();
  EXPECT_EQ(skips, 0);  // not allowed yet
  skip->Init(true);
  press();
  EXPECT_TRUE(icon->ActiveSelf());
  EXPECT_EQ(skips, 0);
  press();
  EXPECT_EQ(skips, 1);
  // After three seconds the icon is gone and a press only shows it again.
  Run(3);
  EXPECT_FALSE(icon->ActiveSelf());
  press();
  EXPECT_EQ(skips, 1);
  EXPECT_TRUE(icon->ActiveSelf());
}

TEST_F(VideoPlayback, OverlaySkipControlTogglesOnReleaseAndSkipsOnTheSecondKey) {
  GuiDriver::Ensure();
  Ref<SkipVideo> skip = GameObject::Create("old skip")->AddComponent<SkipVideo>();
  int skips = 0;
  skip->skipCallBack = Delegate<void()>::FromCallable([&] { ++skips; });
  skip->CanShowGUI(true);
  auto click = [&](Vector2 at) {
    Input::Inject({.type = InputEvent::Type::MouseMove, .position = at});
    Input::Inject({.type = InputEvent::Type::MouseDown, .button = 0, .position = at});
    loop->Step(0.05f);
    Input::Inject({.type = InputEvent::Type::MouseUp, .button = 0, .position = at});
    loop->Step(0.05f);
  };
  // A release of the primary button toggles the button; the frame's update sees it before the GUI pass.
  IMUIManager::SetVisible(true);
  click({100, 100});
  EXPECT_TRUE(skip->m_bShowGui);
  click({100, 100});
  EXPECT_FALSE(skip->m_bShowGui);
  EXPECT_EQ(skips, 0);
  // A skip key shows the button, a second one skips.
  for (int press = 0; press < 2; ++press) {
    Input::Inject({.type = InputEvent::Type::KeyDown, .key = KeyCode::Escape});
    loop->Step(0.05f);
    Input::Inject({.type = InputEvent::Type::KeyUp, .key = KeyCode::Escape});
    loop->Step(0.05f);
  }
  EXPECT_EQ(skips, 1);
  EXPECT_EQ(IMUIManager::instance()->listenerCount, 1);  // registered as an overlay while enabled
}

}  // namespace
}  // namespace quillon
