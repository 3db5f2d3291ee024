/*
 * Sums the live particles of a set of systems every frame, keeps the peak and draws both as labels
 * under the root object's name. Create makes the host object and hands over the set; Update then
 * writes the counts that OnGUI reads.
 */
#include "diagnostics/devtools/ParticleSystemProfiler.h"

#include <algorithm>

#include "base/Text.h"
#include "platform/engine/imgui/GuiLayout.h"

namespace quillon {

const TypeInfo& ParticleSystemProfiler::StaticType() {
  static const TypeInfo type =
      ClassBuilder<ParticleSystemProfiler, engine::Behaviour>("Quillon.ParticleSystemProfiler").Build();
  return type;
}

Ref<ParticleSystemProfiler> ParticleSystemProfiler::Create(const Ref<engine::GameObject>& ps_gobj,
                                                           std::vector<Ref<engine::ParticleSystem>> ps_arr) {
  // The old host goes before the new one is made, so the two profilers do not draw together.
  if (instance) engine::EngineObject::DestroyImmediate(instance->GetGameObject());
  Ref<engine::GameObject> host = engine::GameObject::Create("particlesystem_profilor");
  Ref<ParticleSystemProfiler> profiler = host->AddComponent<ParticleSystemProfiler>();
  profiler->root_gobj = ps_gobj;
  profiler->m_ParticleSystems = std::move(ps_arr);
  instance = profiler;
  return profiler;
}

void ParticleSystemProfiler::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

// Zeroing the peak makes it restart from the next update's count.
void ParticleSystemProfiler::RefreshData() {
  ps_count = 0;
  ps_max_count = 0;
}

int32_t ParticleSystemProfiler::GetAliveParticles(const engine::ParticleSystem& ps) {
  // One buffer serves all the systems in turn, resized to fit each before the copy.
  buffer_.resize(static_cast<size_t>(ps.particleCount()));
  return ps.GetParticles(buffer_);
}

void ParticleSystemProfiler::Update() {
  int32_t count = 0;
  for (const Ref<engine::ParticleSystem>& ps : m_ParticleSystems) {
    if (ps) count += GetAliveParticles(*ps);
  }
  ps_count = count;
  // Counts of 40, 90 and then 60 leave 60 as current and 90 as peak.
  ps_max_count = std::max(ps_max_count, ps_count);
}

void ParticleSystemProfiler::OnGUI() {
  const std::string name = root_gobj ? root_gobj->Name() : std::string();
  engine::GuiLayout::Label(Format("<size=25>粒子:{0}</size>", name));
  engine::GuiLayout::Label(Format("<size=25>实时最大数量:{0}</size>", ps_count));
  engine::GuiLayout::Label(Format("<size=25>峰值数量:{0}</size>", ps_max_count));
}

}  // namespace quillon
