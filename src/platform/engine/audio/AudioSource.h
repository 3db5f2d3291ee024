#pragma once
/// A sound emitter on a game object: plays its clip and one-shots through the engine's mixer.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioMixerGroup.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

/// How a 3D source fades with distance from the listener.
enum class AudioRolloffMode : int32_t {
  Logarithmic = 0,  ///< full volume within minDistance, then minDistance / distance, held at maxDistance
  Linear = 1,       ///< full volume within minDistance, falling in a straight line to silence at maxDistance
};

/// Plays in unscaled time, advanced by the audio system at the start of each frame for the time that
/// passed since the previous one, and frozen while AudioListener::pause is set.
///
/// - isPlaying is true from Play or PlayOneShot until the clip and every one-shot have ended, and false
///   while stopped or paused.
/// - Play starts the clip from the current position (0 after a stop); it also resumes a pause. Setting
///   the position before Play is honoured; setting it while playing seeks.
/// - Assigning a clip (the same one too), Stop and reaching the end of a clip that does not loop stop
///   the source and rewind it.
/// - One-shots play on top of the clip without changing it, overlap each other, never loop, follow the
///   source's volume, mute and pause, and end with Stop.
/// - A source plays only while active and enabled; disabling it stops it.
///
/// Settings are saved fields, so a copy of the object takes them but not the playback. Main thread.
class AudioSource : public Extends<AudioSource, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<AudioClip> clip() const { return clip_; }
  void SetClip(Ref<AudioClip> clip);
  bool loop() const noexcept { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  /// Linear, 0 to 1; other values are clamped, NaN gives 0.
  float volume() const noexcept { return volume_; }
  void SetVolume(float volume);
  /// Playback speed, 0 to 3 (clamped); 1 plays at the clip's own rate.
  float pitch() const noexcept { return pitch_; }
  void SetPitch(float pitch);
  /// A muted source plays on in silence.
  bool mute() const noexcept { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  /// 0 (most important) to 256, kept for whoever picks sources; clamped.
  int32_t priority() const noexcept { return priority_; }
  void SetPriority(int32_t priority);

  /// The group the source plays into; null plays straight into the output.
  Ref<AudioMixerGroup> outputAudioMixerGroup() const { return outputGroup_; }
  void SetOutputAudioMixerGroup(Ref<AudioMixerGroup> group) { outputGroup_ = std::move(group); }

  /// 0 plays as 2D, 1 fully attenuated by distance; between them a blend. Clamped to 0..1.
  float spatialBlend() const noexcept { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  float minDistance() const noexcept { return minDistance_; }
  /// Not below 0.
  void SetMinDistance(float distance);
  float maxDistance() const noexcept { return maxDistance_; }
  /// Not below minDistance.
  void SetMaxDistance(float distance);
  AudioRolloffMode rolloffMode() const noexcept { return rolloffMode_; }
  void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }

  /// The playback position of the clip in seconds; 0 without a clip.
  float time() const;
  /// Clamped to the clip's length; ignored without a clip.
  void SetTime(float seconds);
  /// The playback position in sample frames of the clip.
  int32_t timeSamples() const;
  void SetTimeSamples(int32_t frames);

  bool isPlaying() const noexcept { return !paused_ && (playing_ || !oneShots_.empty()); }
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `clip` once on top of what the source plays, its volume scaled by `volumeScale` (not below 0).
  void PlayOneShot(const Ref<AudioClip>& clip, float volumeScale = 1.0f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  friend class AudioSystem;

  struct OneShot {
    Ref<AudioClip> clip;
    float volumeScale;
    double position;
  };

  /// Adds the next `stereo.size() / 2` output frames of this source into `stereo`, advancing playback.
  /// `outputRate` is frames per second; `outputGain` the listener's volume; `ear` the listener's place.
  void MixInto(std::span<float> stereo, double outputRate, float outputGain, Vector3 ear);
  float SpatialGain(Vector3 ear) const;

  Ref<AudioClip> clip_;
  Ref<AudioMixerGroup> outputGroup_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  int32_t priority_ = 128;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;

  // Playback: not saved, so copies start silent.
  bool playing_ = false;
  bool paused_ = false;
  double position_ = 0;  // frames of the clip, fractional when resampling
  std::vector<OneShot> oneShots_;
};

const TypeInfo& DescribeType(TypeTag<AudioRolloffMode>);

}  // namespace quillon::engine
