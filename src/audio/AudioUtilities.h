#pragma once
/// The global listener's switches, the volume tween of a source, and the inert middleware trigger.

#include <string>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/tween/Tweener.h"

namespace quillon {

/// The engine's global listener. Main thread.
namespace MyAudioListener {
/// True pauses all sound where it is.
void AudioListenerSwitch(bool v);
bool AudioListenerSwitch();
void AudioListenerVolume(float v);
float AudioListenerVolume();
}  // namespace MyAudioListener

namespace AudioExtension {
/// Tweens the source's volume to `endValue` (clamped to 0..1) over `duration` seconds; the tween's target
/// is the source, so the tween calls by target reach it. A source destroyed meanwhile ends the tween.
Ref<tween::Tweener<float>> GlideVolume(const Ref<engine::AudioSource>& target, float endValue,
                                       float duration);
}  // namespace AudioExtension

}  // namespace quillon

/// An audio-middleware trigger that scenes and scripts may carry; this platform has no middleware, so
/// every operation does nothing.
class SonanceAudioTrigger : public quillon::Extends<SonanceAudioTrigger, quillon::engine::Behaviour> {
 public:
  static const quillon::TypeInfo& StaticType();
  void Start() override {}
  void OnDestroy() override {}
  void SetEnviromentAware(bool) {}
  void LoadBank(const std::string&) {}
  void UnLoadBank() {}
  void Play(const std::string&) {}
  void ActiveListener() {}
  void InActiveListener() {}
  void RemoveListener() {}
  void SetSwitch(const std::string&, const std::string&) {}
  void SetParamValue(const std::string&, float) {}
  void UnLoad() {}
};
