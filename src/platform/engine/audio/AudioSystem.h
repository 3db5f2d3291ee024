#pragma once
/// The software mixer: each frame it mixes every playing source into one stereo buffer.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

class AudioListener;
class AudioSource;

/// Runs at the start of every frame (a FrameStart pass) and mixes the time that passed since the previous
/// frame, in unscaled time, at OutputSampleRate: each playing source through its volume, mute, mixer group
/// and 3D distance, times the listener's volume. Fractions of an output frame carry over, so the number of
/// frames mixed over a run equals its duration times the rate. The desktop player sends each frame's mix
/// to the sound card; tests read it.
///
/// It lives on a hidden object kept across scene loads, made when the first source or listener is enabled
/// in a running engine. Main thread.
class AudioSystem final : public Extends<AudioSystem, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Interleaved left and right samples of the latest frame's mix; empty before the first.
  static std::span<const float> LastMix();
  /// Output frames per second, 48000 unless set; at least 8000 and at most 384000 (clamped).
  static int32_t OutputSampleRate();
  static void SetOutputSampleRate(int32_t framesPerSecond);

  /// Sources and listeners enter while enabled; Add makes the system when none runs.
  static void Add(AudioSource& source);
  static void Remove(AudioSource& source);
  static void Add(AudioListener& listener);
  static void Remove(AudioListener& listener);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static Ref<AudioSystem> Running();
  static Ref<AudioSystem> EnsureRunning();
  void Mix();

  std::vector<Ref<AudioSource>> sources_;  // in the order enabled: the mix adds them in this order
  std::vector<Ref<AudioListener>> listeners_;
  std::vector<float> mix_;
  double pendingFrames_ = 0;  // the fraction of an output frame not yet mixed
};

}  // namespace quillon::engine
