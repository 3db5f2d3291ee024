/*
 * Works out how loud a group is by combining its own decibel volume with that of every group above
 * it. The links to mixer and parent are weak, so a group does not keep its mixer alive, and an
 * expired parent ends the walk upward.
 */
#include "platform/engine/audio/AudioMixerGroup.h"

#include <cmath>

#include "platform/engine/audio/AudioMixer.h"

namespace quillon::engine {

namespace {
constexpr float kSilentDecibels = -80;
constexpr float kLoudestDecibels = 20;

// Converts dB to a linear factor: -6 gives 10^(-0.3), about 0.501, and anything above 20 counts as
// 20, a factor of 10.
float GainOfDecibels(float decibels) {
  if (!(decibels > kSilentDecibels)) return 0;  // also NaN
  return std::pow(10.0f, std::fmin(decibels, kLoudestDecibels) / 20.0f);
}
}  // namespace

const TypeInfo& AudioMixerGroup::StaticType() {
  static const TypeInfo type = ClassBuilder<AudioMixerGroup, EngineObject>("Engine.AudioMixerGroup").Build();
  return type;
}

AudioMixerGroup::AudioMixerGroup(std::string name, const Ref<AudioMixer>& mixer,
                                 const Ref<AudioMixerGroup>& parent)
    : Extends(std::move(name)), mixer_(mixer), parent_(parent) {}

Ref<AudioMixer> AudioMixerGroup::audioMixer() const { return mixer_.Lock(); }

std::string AudioMixerGroup::Path() const {
  Ref<AudioMixerGroup> up = parent();
  return up ? up->Path() + "/" + Name() : Name();
}

float AudioMixerGroup::Volume() const {
  Ref<AudioMixer> mixer = audioMixer();
  const float* override = mixer ? mixer->OverrideOf(*this) : nullptr;
  return override ? *override : authoredVolume_;
}

// Each group is clamped on its own before multiplying, and the walk stops at the first silent
// group because nothing above it can raise 0.
float AudioMixerGroup::Gain() const {
  float gain = GainOfDecibels(Volume());
  for (Ref<AudioMixerGroup> up = parent(); up && gain > 0; up = up->parent())
    gain *= GainOfDecibels(up->Volume());
  return gain;
}

}  // namespace quillon::engine
