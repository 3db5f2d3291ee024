#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/assets/Asset.h"

namespace quillon::engine {

/// Sound held in memory as interleaved float samples, -1 to 1. `samples` counts frames: one sample of
/// each channel. Main thread.
class AudioClip : public Extends<AudioClip, Asset> {
 public:
  static const TypeInfo& StaticType();

  /// A silent clip; throws ArgumentError for a negative length, no channels or a rate below 1. Streaming
  /// clips are not offered: every clip is held whole.
  static Ref<AudioClip> Create(std::string name, int32_t lengthSamples, int32_t channels, int32_t frequency,
                               bool stream);

  int32_t samples() const { return samples_; }
  int32_t channels() const { return channels_; }
  int32_t frequency() const { return frequency_; }
  /// Seconds.
  float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

  /// Fills `data` with interleaved samples from frame `offsetSamples`, wrapping round to the start; false
  /// when the offset is outside the clip.
  bool GetData(std::span<float> data, int32_t offsetSamples) const;
  /// Writes interleaved samples from frame `offsetSamples`, wrapping round; false when the offset is outside.
  bool SetData(std::span<const float> data, int32_t offsetSamples);

  AudioClip(std::string name, int32_t samples, int32_t channels, int32_t frequency);

 protected:
  void OnDestroyed() override;

 private:
  int32_t samples_;
  int32_t channels_;
  int32_t frequency_;
  std::vector<float> data_;
};

}  // namespace quillon::engine
