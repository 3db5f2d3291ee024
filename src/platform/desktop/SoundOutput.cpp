/*
 * Opens a stereo float device through SDL and feeds it by queueing instead of a callback, so Open,
 * Queue and the destructor share just the device id and the queue limit.
 */
#include "platform/desktop/SoundOutput.h"

#include "base/Error.h"

namespace quillon::desktop {

std::unique_ptr<SoundOutput> SoundOutput::Open(int32_t framesPerSecond) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    throw InvalidOperationError(std::string("no sound system: ") + SDL_GetError());
  }
  SDL_AudioSpec wanted{};
  wanted.freq = framesPerSecond;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  std::unique_ptr<SoundOutput> output(new SoundOutput());
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (output->device_ == 0) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw InvalidOperationError("no sound device: " + why);
  }
  // A fifth of a second in bytes: at 48000 frames per second, 9600 frames × 2 channels × 4 bytes
  // is 76800.
  output->maxQueuedBytes_ = static_cast<uint32_t>(framesPerSecond / 5) * 2 * sizeof(float);
  // SDL opens devices paused; without this call the queue would fill and nothing would sound.
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

SoundOutput::~SoundOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::Queue(std::span<const float> samples) {
  if (samples.empty() || SDL_GetQueuedAudioSize(device_) > maxQueuedBytes_) return;
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

}  // namespace quillon::desktop
