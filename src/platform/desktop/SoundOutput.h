#pragma once
/// Hands the engine's mix to the sound card. Private to the desktop layer.

#include <SDL2/SDL.h>

#include <memory>
#include <span>

namespace quillon::desktop {

/// A stereo float device at the mixer's rate. Each frame's mix is queued behind the last; when the queue
/// holds more than a fifth of a second (frames ran faster than real time) new mixes are dropped, so the
/// sound never lags the picture by more than that. Main thread.
class SoundOutput {
 public:
  /// Throws InvalidOperationError saying why when there is no sound device.
  static std::unique_ptr<SoundOutput> Open(int32_t framesPerSecond);
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;
  ~SoundOutput();

  /// Queues interleaved left and right samples.
  void Queue(std::span<const float> samples);

 private:
  SoundOutput() = default;

  SDL_AudioDeviceID device_ = 0;
  uint32_t maxQueuedBytes_ = 0;
};

}  // namespace quillon::desktop
