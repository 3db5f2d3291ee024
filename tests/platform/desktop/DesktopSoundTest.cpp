#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/desktop/Desktop.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::desktop {
namespace {

using namespace engine;

/// The largest sample the sound card was handed so far.
float Loudest(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples(1 << 16);
  float loudest = 0;
  while (in.read(reinterpret_cast<char*>(samples.data()), samples.size() * sizeof(float)) ||
         in.gcount() > 0) {
    const size_t read = static_cast<size_t>(in.gcount()) / sizeof(float);
    for (size_t i = 0; i < read; ++i) loudest = std::max(loudest, std::abs(samples[i]));
  }
  return loudest;
}

TEST(DesktopSound, EachFramesMixReachesTheSoundCard) {
  // SDL's disk driver is a sound card that writes what it plays to a file, in real time.
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / ("quillon-sound-" + std::to_string(getpid()) + ".raw");
  std::filesystem::remove(file);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  EngineLoop loop;
  Desktop desktop(DesktopOptions{"test", 320, 180, false, true});
  ASSERT_TRUE(desktop.CanSound()) << (desktop.Problems().empty() ? "" : desktop.Problems().back());
  desktop.Attach(loop);

  Ref<GameObject> speaker = GameObject::Create("speaker");
  speaker->AddComponent<AudioListener>();
  Ref<AudioSource> source = speaker->AddComponent<AudioSource>();
  source->SetClip(AudioClip::FromSamples("tone", std::vector<float>(48000, 0.5f), 1, 48000));
  source->Play();
  for (int frame = 0; frame < 20; ++frame) loop.Step(1.0f / 60);

  // The card plays the queued third of a second at its own pace; give it up to two seconds.
  float loudest = 0;
  for (int wait = 0; wait < 40 && loudest < 0.25f; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    loudest = Loudest(file);
  }
  EXPECT_NEAR(loudest, 0.5f, 0.2f);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace quillon::desktop
