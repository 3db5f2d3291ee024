#pragma once
/// The settings and play state of a particle effect; nothing is simulated.

#include <span>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Component.h"

namespace quillon::engine {

/// One live particle, as the player that draws the effect reports it.
struct Particle {
  Vector3 position;
  Vector3 velocity;
  Color color = Color::White();
  float size = 1;
  float remainingLifetime = 0;
};

/// The game reads and writes an effect's settings and starts and stops it; the particles themselves
/// belong to the player that draws them. Play, Stop and Pause also reach child systems unless asked not
/// to. Main thread.
class ParticleSystem final : public Extends<ParticleSystem, Component> {
 public:
  static const TypeInfo& StaticType();

  float duration = 5;  ///< seconds of one cycle
  bool loop = true;
  float startDelay = 0;  ///< seconds before the first emission
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::White();
  int32_t maxParticles = 1000;
  float simulationSpeed = 1;
  bool playOnAwake = true;
  bool emissionEnabled = true;
  float rateOverTime = 10;   ///< particles a second
  float rateMultiplier = 1;  ///< scales the emission rate

  /// Playing once Play was called, or from the start with playOnAwake, until Stop or Pause.
  bool IsPlaying() const noexcept;
  bool IsPaused() const noexcept { return state_ == State::Paused; }
  bool IsStopped() const noexcept { return !IsPlaying() && !IsPaused(); }
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true);
  /// Removes the live particles; the play state stays.
  void Clear(bool withChildren = true);
  /// How often Clear was called, for whoever draws the particles.
  uint32_t ClearCount() const noexcept { return clears_; }

  /// The live particles, which the player that draws the effect reports each frame; Clear empties them.
  void SetParticles(std::span<const Particle> particles);
  int32_t particleCount() const noexcept { return static_cast<int32_t>(particles_.size()); }
  /// Copies as many live particles as fit into the buffer; the number copied.
  int32_t GetParticles(std::span<Particle> buffer) const;

 private:
  enum class State : uint8_t { Initial, Playing, Paused, Stopped };
  template <class Change>
  void Apply(bool withChildren, Change&& change);

  State state_ = State::Initial;
  uint32_t clears_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace quillon::engine
