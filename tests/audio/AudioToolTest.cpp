/*
 * Checks the scripts' AudioTool before and after its Init: before it, a volume reads as 0 and a
 * focus request logs nothing; afterwards, values set from Lua arrive in the Java-side tool and can
 * be read back. Init throws until the bridge is open, so the test launches the activity, then
 * initialises AndroidInterface, and only then calls tool.Init.
 */
#include "AudioScriptFixture.h"
#include "audio/AudioTool.h"
#include "platform/android/AudioTool.h"
#include "platform/android/QuillonActivity.h"
#include "runtime/android/AndroidInterface.h"

namespace quillon::testing {
namespace {

class AudioToolScript : public AudioScript {
 protected:
  // The tool, the interface and the activity are reached through statics that outlive the fixture,
  // so they are undone here, in the reverse of the order the test set them up.
  void TearDown() override {
    AudioTool::Reset();
    AndroidInterface::instance = nullptr;
    android::QuillonActivity::Finish();
  }
};

TEST_F(AudioToolScript, CallsReachTheJavaToolOnlyAfterInit) {
  EXPECT_EQ(Number("Quillon.AudioTool.GetMusicVolume()"), 0);
  state.DoString("Quillon.AudioTool.SetMusicVolume(0.5); Quillon.AudioTool.RequestAudioFocus('game')");
  EXPECT_FALSE(LogMentions("RequestAudioFocus"));
  EXPECT_THROW(state.DoString("Quillon.AudioTool.Init()"), std::exception);  // the bridge is not open

  std::filesystem::create_directories(folder / "package");
  Ref<android::QuillonActivity> activity =
      android::QuillonActivity::Launch({folder / "package", folder / "data", folder / "gallery"});
  AndroidInterface::instance = MakeRef<AndroidInterface>();
  ASSERT_TRUE(AndroidInterface::instance->Init());
  Ref<android::AudioTool> java = activity->Tools().audioTool;
  state.DoString(R"(
    local tool = Quillon.AudioTool
    tool.Init()
    tool.SetMusicVolume(0.7)
    tool.SetVoiceVolume(0.3)
    tool.SetVolume(3, 0.4)
    tool.EnableOverrideVolumeButton(true)
    tool.RequestAudioFocus('game')
    tool.DumpAudioSession(); tool.SetAudioSessionCategory('ambient'); tool.ObserveAudioSessionChange()
  )");
  EXPECT_FLOAT_EQ(java->GetMusicVolume(), 0.7f);
  EXPECT_FLOAT_EQ(static_cast<float>(Number("Quillon.AudioTool.GetVoiceVolume()")), 0.3f);
  EXPECT_FLOAT_EQ(static_cast<float>(Number("Quillon.AudioTool.GetVolume(3)")), 0.4f);
  EXPECT_TRUE(java->IsVolumeButtonOverridden());
  EXPECT_EQ(java->FocusCategory(), "game");
  EXPECT_EQ(Count(engine::LogType::Log, "[audio]android RequestAudioFocus:True"), 1u);
  // The log line reports the answer to the request, so the same call that logged True above now
  // logs False.
  java->SetFocusGranted(false);
  state.DoString("Quillon.AudioTool.AbandonAudioFocus(); Quillon.AudioTool.RequestAudioFocus('game')");
  EXPECT_EQ(Count(engine::LogType::Log, "[audio]android RequestAudioFocus:False"), 1u);
}

}  // namespace
}  // namespace quillon::testing
