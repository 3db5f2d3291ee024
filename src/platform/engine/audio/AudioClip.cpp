/*
 * Stores a clip's samples in one interleaved vector and copies ranges in and out of it. Both
 * factories run CheckFormat before they use the channel count, so it is never zero when they
 * multiply or divide by it. They also leave data_ holding exactly frames_ times channels_ floats,
 * which GetData and SetData rely on when they turn a frame offset into a sample index.
 */
#include "platform/engine/audio/AudioClip.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Text.h"

namespace quillon::engine {

namespace {
constexpr int32_t kMaxChannels = 8;
constexpr int32_t kMaxFrequency = 384000;
}  // namespace

const TypeInfo& AudioClip::StaticType() {
  static const TypeInfo type = ClassBuilder<AudioClip, Asset>("Engine.AudioClip").Build();
  return type;
}

void AudioClip::CheckFormat(int32_t channels, int32_t frequency) {
  if (channels < 1 || channels > kMaxChannels) {
    throw ArgumentError(Format("an audio clip has 1 to 8 channels, not {0}", channels));
  }
  if (frequency < 1 || frequency > kMaxFrequency) {
    throw ArgumentError(Format("an audio clip's frequency is 1 to 384000 Hz, not {0}", frequency));
  }
}

Ref<AudioClip> AudioClip::Create(std::string name, int32_t lengthSamples, int32_t channels, int32_t frequency,
                                 bool stream) {
  CheckFormat(channels, frequency);
  if (lengthSamples < 0) throw ArgumentError(Format("an audio clip cannot hold {0} frames", lengthSamples));
  auto clip = MakeRef<AudioClip>();
  clip->SetName(std::move(name));
  // Widened before multiplying, as the product can exceed int32_t: 300,000,000 frames of 8
  // channels are 2.4 billion samples.
  clip->data_.assign(static_cast<size_t>(lengthSamples) * static_cast<size_t>(channels), 0.0f);
  clip->frames_ = lengthSamples;
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  clip->stream_ = stream;
  return clip;
}

Ref<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int32_t channels,
                                      int32_t frequency) {
  CheckFormat(channels, frequency);
  // The division drops a partial frame and the product below reveals it: 7 samples in 2 channels
  // give 3 frames, and 6 is not 7. An empty vector passes as a clip of 0 frames.
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  if (frames * static_cast<size_t>(channels) != samples.size()) {
    throw ArgumentError("audio samples must fill whole frames");
  }
  if (frames > static_cast<size_t>(INT32_MAX)) throw ArgumentError("too many audio frames for one clip");
  auto clip = MakeRef<AudioClip>();
  clip->SetName(std::move(name));
  clip->data_ = std::move(samples);
  clip->frames_ = static_cast<int32_t>(frames);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  return clip;
}

float AudioClip::length() const {
  // Divided as doubles because a float holds whole numbers exactly only up to 2^24, about six
  // minutes of frames at 44100 Hz.
  return static_cast<float>(static_cast<double>(frames_) / static_cast<double>(frequency_));
}

bool AudioClip::GetData(std::span<float> data, int32_t offsetSamples) const {
  // An offset equal to the frame count is accepted; it copies nothing and still returns true.
  if (offsetSamples < 0 || offsetSamples > frames_) return false;
  const size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
  // Counted in floats, not frames. In a stereo clip of 100 frames, offset 90 starts at float 180
  // and leaves 20, so a span of 64 gets 20 and its remainder is untouched.
  const size_t count = std::min(data.size(), data_.size() - start);
  std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(start), count, data.begin());
  return true;
}

bool AudioClip::SetData(std::span<const float> data, int32_t offsetSamples) {
  if (offsetSamples < 0 || offsetSamples > frames_) return false;
  const size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
  const size_t count = std::min(data.size(), data_.size() - start);
  std::copy_n(data.begin(), count, data_.begin() + static_cast<std::ptrdiff_t>(start));
  return true;
}

void AudioClip::OnDestroyed() {
  data_ = {};
  // Zeroed together with the samples so that offset checks and length() agree with the emptied
  // vector.
  frames_ = 0;
  Asset::OnDestroyed();
}

}  // namespace quillon::engine
