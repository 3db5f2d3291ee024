/*
 * Keeps the list of enabled sources and listeners and, once per frame, sums the sources into one
 * stereo buffer. The first Add creates a host object with the system on it; Awake hooks Mix into
 * the frame loop and OnDestroy unhooks it. The running system is found through a weak reference,
 * so a destroyed one is simply replaced at the next Add. The output rate lives outside the system
 * and outlasts it.
 */
#include "platform/engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace quillon::engine {

namespace {

int32_t outputRate = 48000;

// The system of the running world; a new world (a test, a restart of the engine) gets a new one.
WeakRef<AudioSystem>& Current() {
  static WeakRef<AudioSystem> system;
  return system;
}

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
  // A source listed twice would be mixed twice per frame, at double volume and speed.
  if (std::find(list.begin(), list.end(), RefTo(&item)) == list.end()) list.push_back(RefTo(&item));
}

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
  std::erase(list, RefTo(&item));
}

}  // namespace

const TypeInfo& AudioSystem::StaticType() {
  static const TypeInfo type = ClassBuilder<AudioSystem, Behaviour>("Engine.AudioSystem").Build();
  return type;
}

// The span points into the system's own buffer, so use or copy it before the next Mix resizes and
// overwrites it.
std::span<const float> AudioSystem::LastMix() {
  Ref<AudioSystem> system = Running();
  return system ? std::span<const float>(system->mix_) : std::span<const float>();
}

int32_t AudioSystem::OutputSampleRate() { return outputRate; }
void AudioSystem::SetOutputSampleRate(int32_t framesPerSecond) {
  outputRate = std::clamp(framesPerSecond, 8000, 384000);
}

Ref<AudioSystem> AudioSystem::Running() { return Current().Lock(); }

Ref<AudioSystem> AudioSystem::EnsureRunning() {
  if (Ref<AudioSystem> running = Running()) return running;
  // Without a world or a frame loop there is nothing to host the system, and Add then registers
  // nothing.
  if (World::TryCurrent() == nullptr || EngineLoop::TryCurrent() == nullptr) return nullptr;
  Ref<GameObject> host = GameObject::Create("[Audio]");
  EngineObject::DontDestroyOnLoad(host);
  Ref<AudioSystem> system = host->AddComponent<AudioSystem>();
  Current() = system;
  return system;
}

void AudioSystem::Add(AudioSource& source) {
  if (Ref<AudioSystem> system = EnsureRunning()) AddOnce(system->sources_, source);
}
void AudioSystem::Remove(AudioSource& source) {
  // Uses Running rather than EnsureRunning, so disabling a source during shutdown does not create
  // a new system.
  if (Ref<AudioSystem> system = Running()) RemoveFrom(system->sources_, source);
}
void AudioSystem::Add(AudioListener& listener) {
  if (Ref<AudioSystem> system = EnsureRunning()) AddOnce(system->listeners_, listener);
}
void AudioSystem::Remove(AudioListener& listener) {
  if (Ref<AudioSystem> system = Running()) RemoveFrom(system->listeners_, listener);
}

void AudioSystem::Awake() {
  EngineLoop::Current().AddSystem(FramePhase::FrameStart, Delegate<void()>::Bind(this, &AudioSystem::Mix));
}

void AudioSystem::OnDestroy() {
  // The loop may already be gone at shutdown. If it is not, the delegate has to go, since it is
  // bound to this object and would otherwise be called after its destruction.
  if (EngineLoop* loop = EngineLoop::TryCurrent()) {
    loop->RemoveSystem(FramePhase::FrameStart, Delegate<void()>::Bind(this, &AudioSystem::Mix));
  }
  sources_.clear();
  listeners_.clear();
}

void AudioSystem::Mix() {
  const auto rate = static_cast<double>(outputRate);
  // At 48000 Hz a frame of 0.0101 s is worth 484.8 output frames: 484 are mixed and 0.8 is kept,
  // so the next equal frame reaches 485.6 and mixes 485.
  pendingFrames_ += static_cast<double>(Time::UnscaledDeltaTime()) * rate;
  const double frames = std::floor(pendingFrames_);
  pendingFrames_ -= frames;
  mix_.assign(static_cast<size_t>(frames) * 2, 0.0f);  // keeps its capacity: a steady frame allocates nothing
  // The buffer is already sized and zeroed, so a pause yields silence of the right length while
  // the sources stay where they are.
  if (AudioListener::pause()) return;
  // The listener enabled first is the ear; without one, distances are measured from the origin.
  const Vector3 ear = listeners_.empty() ? Vector3{} : listeners_.front()->GetTransform()->Position();
  const float gain = AudioListener::volume();
  for (const Ref<AudioSource>& source : sources_) source->MixInto(mix_, rate, gain, ear);
}

}  // namespace quillon::engine
