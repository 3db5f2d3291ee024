#include "platform/engine/audio/AudioClip.h"

#include "base/Error.h"

namespace quillon::engine {

const TypeInfo& AudioClip::StaticType() {
  static const TypeInfo type = ClassBuilder<AudioClip, Asset>("Engine.AudioClip").Build();
  return type;
}

Ref<AudioClip> AudioClip::Create(std::string name, int32_t lengthSamples, int32_t channels, int32_t frequency,
                                 bool /*stream*/) {
  if (lengthSamples < 0 || channels < 1 || frequency < 1) {
    throw ArgumentError("an audio clip needs a length of 0 or more, a channel and a rate of 1 or more");
  }
  return MakeRef<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

AudioClip::AudioClip(std::string name, int32_t samples, int32_t channels, int32_t frequency)
    : Extends(std::move(name)),
      samples_(samples),
      channels_(channels),
      frequency_(frequency),
      data_(static_cast<size_t>(samples) * static_cast<size_t>(channels)) {}

bool AudioClip::GetData(std::span<float> data, int32_t offsetSamples) const {
  if (offsetSamples < 0 || offsetSamples > samples_ || data_.empty())
    return data.empty() && offsetSamples == 0;
  const size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
  for (size_t i = 0; i < data.size(); ++i) data[i] = data_[(start + i) % data_.size()];
  return true;
}

bool AudioClip::SetData(std::span<const float> data, int32_t offsetSamples) {
  if (offsetSamples < 0 || offsetSamples > samples_ || data_.empty())
    return data.empty() && offsetSamples == 0;
  const size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
  for (size_t i = 0; i < data.size(); ++i) data_[(start + i) % data_.size()] = data[i];
  return true;
}

void AudioClip::OnDestroyed() {
  data_ = {};
  Asset::OnDestroyed();
}

}  // namespace quillon::engine
