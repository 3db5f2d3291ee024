#pragma once
/// On-screen current and peak particle counts of a set of particle systems.

#include <cstdint>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/renderer/ParticleSystem.h"

namespace quillon {

/// One live profiler at a time: a new Create destroys the object of the old one. Main thread only.
class ParticleSystemProfiler final : public Extends<ParticleSystemProfiler, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The current profiler.
  static inline Ref<ParticleSystemProfiler> instance;

  /// A new object "particlesystem_profilor" with a profiler of the systems, named after `ps_gobj`.
  static Ref<ParticleSystemProfiler> Create(const Ref<engine::GameObject>& ps_gobj,
                                            std::vector<Ref<engine::ParticleSystem>> ps_arr);

  Ref<engine::GameObject> root_gobj;
  std::vector<Ref<engine::ParticleSystem>> m_ParticleSystems;
  /// Particles alive now, over the set, and the highest count seen.
  int32_t ps_count = 0;
  int32_t ps_max_count = 0;

  void RefreshData();
  /// The particles alive in one system, counted by copying them out.
  int32_t GetAliveParticles(const engine::ParticleSystem& ps);

  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Particle> buffer_;
};

}  // namespace quillon
