#pragma once
/// One group of an audio mixer: a bus with its own volume that feeds its parent group.

#include <string>

#include "platform/engine/object/EngineObject.h"

namespace quillon::engine {

class AudioMixer;

/// Sources route into a group through their output group; the group's sound passes every group up to the
/// mixer's master. Its volume is in dB, read from the mixer's exposed parameter when one drives it.
/// Main thread.
class AudioMixerGroup : public Extends<AudioMixerGroup, EngineObject> {
 public:
  static const TypeInfo& StaticType();

  AudioMixerGroup() = default;
  AudioMixerGroup(std::string name, const Ref<AudioMixer>& mixer, const Ref<AudioMixerGroup>& parent);

  /// The mixer the group belongs to; null once the mixer is destroyed.
  Ref<AudioMixer> audioMixer() const;
  /// Null for the master group.
  Ref<AudioMixerGroup> parent() const { return parent_.Lock(); }
  /// "Master/Music": the names from the master down.
  std::string Path() const;

  /// The volume in dB as authored, before exposed parameters.
  float authoredVolume() const noexcept { return authoredVolume_; }
  void SetAuthoredVolume(float decibels) { authoredVolume_ = decibels; }
  /// The volume in dB now: the exposed parameter's value when set, else the authored one.
  float Volume() const;
  /// The linear gain of the group and all its parents together, 0 at -80 dB and below.
  float Gain() const;

 private:
  WeakRef<AudioMixer> mixer_;
  WeakRef<AudioMixerGroup> parent_;
  float authoredVolume_ = 0;
};

}  // namespace quillon::engine
