#pragma once
/// The ear of the scene, and the switches that act on all sound at once.

#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

/// 3D sources are attenuated by their distance from the first active listener (from the origin when
/// there is none). The static pause and volume apply whether or not a listener exists. Main thread.
class AudioListener : public Extends<AudioListener, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// While set, every source is frozen where it is: nothing advances, ends or sounds, and isPlaying keeps
  /// its value.
  static bool pause();
  static void SetPause(bool paused);
  /// The gain of everything heard, 0 to 1 (clamped; NaN gives 0).
  static float volume();
  static void SetVolume(float volume);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace quillon::engine
