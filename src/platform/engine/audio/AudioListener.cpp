/*
 * Keeps one pause flag and one volume shared by all listeners, and registers each listener with
 * AudioSystem when it is enabled and removes it when disabled.
 */
#include "platform/engine/audio/AudioListener.h"

#include <algorithm>

#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

namespace {
bool paused = false;
float listenerVolume = 1;
}  // namespace

const TypeInfo& AudioListener::StaticType() {
  static const TypeInfo type = ClassBuilder<AudioListener, Behaviour>("Engine.AudioListener").Build();
  return type;
}

bool AudioListener::pause() { return paused; }
void AudioListener::SetPause(bool value) { paused = value; }
float AudioListener::volume() { return listenerVolume; }
// NaN fails the comparison and so becomes 0, as negatives do; 1.7 becomes 1.
void AudioListener::SetVolume(float value) { listenerVolume = value >= 0 ? std::min(value, 1.0f) : 0.0f; }

void AudioListener::OnEnable() { AudioSystem::Add(*this); }
void AudioListener::OnDisable() { AudioSystem::Remove(*this); }

}  // namespace quillon::engine
