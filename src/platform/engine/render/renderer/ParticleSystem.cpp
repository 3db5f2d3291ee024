/*
 * Keeps an effect's play state and the last particles reported to it. Play, Pause, Stop and Clear
 * go through Apply, which runs the same small change on this system alone or on those found at and
 * below its object. SetParticles brings in the particles from whoever draws them, and GetParticles
 * copies them out.
 */
#include "platform/engine/render/renderer/ParticleSystem.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

const TypeInfo& ParticleSystem::StaticType() {
  static const TypeInfo type = ClassBuilder<ParticleSystem, Component>("Engine.ParticleSystem")
                                   .Field("duration", &ParticleSystem::duration)
                                   .Field("loop", &ParticleSystem::loop)
                                   .Field("startDelay", &ParticleSystem::startDelay)
                                   .Field("startLifetime", &ParticleSystem::startLifetime)
                                   .Field("startSpeed", &ParticleSystem::startSpeed)
                                   .Field("startSize", &ParticleSystem::startSize)
                                   .Field("startColor", &ParticleSystem::startColor)
                                   .Field("maxParticles", &ParticleSystem::maxParticles)
                                   .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
                                   .Field("playOnAwake", &ParticleSystem::playOnAwake)
                                   .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
                                   .Field("rateOverTime", &ParticleSystem::rateOverTime)
                                   .Field("rateMultiplier", &ParticleSystem::rateMultiplier)
                                   .Build();
  return type;
}

// The initial state has no fixed answer: it follows playOnAwake as it stands now. Once Play, Pause
// or Stop has set another state, changing playOnAwake no longer matters.
bool ParticleSystem::IsPlaying() const noexcept {
  return state_ == State::Playing || (state_ == State::Initial && playOnAwake);
}

template <class Change>
void ParticleSystem::Apply(bool withChildren, Change&& change) {
  // Without an owner there is no hierarchy to search, so the change reaches this system only.
  if (!withChildren || OwnerOrNull() == nullptr) {
    change(*this);
    return;
  }
  for (const Ref<ParticleSystem>& system : OwnerOrNull()->GetComponentsInChildren<ParticleSystem>(true)) {
    change(*system);
  }
}

void ParticleSystem::Play(bool withChildren) {
  Apply(withChildren, [](ParticleSystem& system) { system.state_ = State::Playing; });
}

void ParticleSystem::Pause(bool withChildren) {
  Apply(withChildren, [](ParticleSystem& system) {
    // A stopped system stays stopped. One still in its initial state with playOnAwake counts as
    // playing, so pausing it keeps it from starting by itself.
    if (system.IsPlaying()) system.state_ = State::Paused;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  // Only the state changes; particles already reported remain until Clear or the next
  // SetParticles.
  Apply(withChildren, [](ParticleSystem& system) { system.state_ = State::Stopped; });
}

void ParticleSystem::Clear(bool withChildren) {
  Apply(withChildren, [](ParticleSystem& system) {
    // The count rises even when the list is already empty, so whoever draws the particles can
    // notice a Clear by comparing it with the value seen before.
    ++system.clears_;
    system.particles_.clear();
  });
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
  // Replaces the whole list, so a particle absent from the new report is gone.
  particles_.assign(particles.begin(), particles.end());
}

int32_t ParticleSystem::GetParticles(std::span<Particle> buffer) const {
  // The smaller size limits the copy: 4 particles into a buffer of 10 write 4 entries and leave
  // the other 6 untouched.
  const size_t count = std::min(buffer.size(), particles_.size());
  std::copy_n(particles_.begin(), count, buffer.begin());
  return static_cast<int32_t>(count);
}

}  // namespace quillon::engine
