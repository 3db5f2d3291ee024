/*
 * Wraps the engine's global listener in plain functions, builds volume tweens for single sources
 * and registers the type of the inert trigger. The listener functions keep no state here: each
 * reads or writes the engine's own value.
 */
#include "audio/AudioUtilities.h"

#include <algorithm>

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/object/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace quillon {

namespace MyAudioListener {
void AudioListenerSwitch(bool v) { engine::AudioListener::SetPause(v); }
bool AudioListenerSwitch() { return engine::AudioListener::pause(); }
void AudioListenerVolume(float v) { engine::AudioListener::SetVolume(v); }
float AudioListenerVolume() { return engine::AudioListener::volume(); }
}  // namespace MyAudioListener

namespace AudioExtension {
Ref<tween::Tweener<float>> GlideVolume(const Ref<engine::AudioSource>& target, float endValue,
                                       float duration) {
  // Only the end value is limited: 1.5 becomes 1 and -0.2 becomes 0. The start is not passed in,
  // since the tween is given a getter to read the source's volume and a setter to write it.
  const float end = std::clamp(endValue, 0.0f, 1.0f);
  auto tween =
      tween::To<float>(Delegate<float()>::Bind<&engine::AudioSource::volume>(target),
                       Delegate<void(float)>::Bind<&engine::AudioSource::SetVolume>(target), end, duration);
  tween->SetTarget(target);
  return tween;
}
}  // namespace AudioExtension

}  // namespace quillon

const quillon::TypeInfo& SonanceAudioTrigger::StaticType() {
  static const quillon::TypeInfo type =
      quillon::ClassBuilder<SonanceAudioTrigger, quillon::engine::Behaviour>("SonanceAudioTrigger").Build();
  return type;
}
