#pragma once
/// A sound held in memory as interleaved float samples.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/assets/Asset.h"

namespace quillon::engine {

/// Sample frames of `channels()` interleaved floats, nominally in [-1, 1], played at `frequency()` frames
/// per second. Clips come from bundles, the audio-file importer or Create. Main thread.
class AudioClip : public Extends<AudioClip, Asset> {
 public:
  static const TypeInfo& StaticType();

  AudioClip() = default;

  /// A silent clip of `lengthSamples` frames; throws ArgumentError unless the length is not negative, the
  /// channels are 1 to 8 and the frequency is 1 to 384000 Hz. `stream` is kept for the caller to read;
  /// a streamed clip is filled through SetData like any other.
  static Ref<AudioClip> Create(std::string name, int32_t lengthSamples, int32_t channels, int32_t frequency,
                               bool stream = false);
  /// A clip holding `samples` (interleaved, a whole number of frames).
  static Ref<AudioClip> FromSamples(std::string name, std::vector<float> samples, int32_t channels,
                                    int32_t frequency);

  /// Seconds of sound.
  float length() const;
  /// Sample frames, each holding one sample per channel.
  int32_t samples() const noexcept { return frames_; }
  int32_t channels() const noexcept { return channels_; }
  /// Frames per second.
  int32_t frequency() const noexcept { return frequency_; }
  bool isStreamed() const noexcept { return stream_; }

  /// Copies interleaved samples from frame `offsetSamples` on into `data`, as many as fit; false when the
  /// offset lies outside the clip.
  bool GetData(std::span<float> data, int32_t offsetSamples) const;
  /// Overwrites interleaved samples from frame `offsetSamples` on; what would run past the end is left
  /// out. False when the offset lies outside the clip.
  bool SetData(std::span<const float> data, int32_t offsetSamples);

  /// All samples, interleaved; what the mixer reads.
  std::span<const float> Samples() const noexcept { return data_; }

 protected:
  void OnDestroyed() override;

 private:
  static void CheckFormat(int32_t channels, int32_t frequency);

  std::vector<float> data_;
  int32_t frames_ = 0;
  int32_t channels_ = 1;
  int32_t frequency_ = 44100;
  bool stream_ = false;
};

}  // namespace quillon::engine
