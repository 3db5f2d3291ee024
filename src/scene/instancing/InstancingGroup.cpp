/*
 * Collects mesh renderers into units keyed by mesh and material, draws them, and plays a fade over
 * them. AddRenderer vets a renderer, disables it and hands it to the matching unit; Merge fills
 * units from another group instead. Drawing has two paths that exclude each other: ManualUpdate
 * while the fade clock is idle, and UpdateFadeAnimation while it plays.
 */
#include "scene/instancing/InstancingGroup.h"

#include <algorithm>

#include "core/profiling/ProfilerTool.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/MeshRenderer.h"

namespace quillon {

const TypeInfo& InstancingGroup::StaticType() {
  static const TypeInfo type = ClassBuilder<InstancingGroup, Object>("Quillon.InstancingGroup")
                                   .Field("config", &InstancingGroup::config)
                                   .Field("bounds", &InstancingGroup::bounds)
                                   .Field("isCulled", &InstancingGroup::isCulled)
                                   .Field("isFadeIn", &InstancingGroup::isFadeIn)
                                   .Build();
  return type;
}

InstancingGroup::InstancingGroup(Ref<InstancingConfig> groupConfig)
    : config(std::move(groupConfig)), updater(MakeRef<UpdateNode>()) {
  // groupConfig has been moved from, so the body reads the member, which must not be null. The
  // duration is copied, so a later change of the setting does not by itself reach this clock.
  updater->totalTime = config->fadeDuration;
  updater->updateQueue = UpdateQueue::LateUpdate2;
  // The node lives in the loop while it plays; the group stops it before it goes.
  updater->onUpdate = [this] { UpdateFadeAnimation(); };
  updater->onFinish = [this] { OnFadeFinish(); };
}

InstancingGroup::~InstancingGroup() {
  updater->Stop();
  // The callbacks capture a bare this, so a node that outlives the group must not keep them.
  updater->onUpdate = nullptr;
  updater->onFinish = nullptr;
}

void InstancingGroup::AddNodeRecursive(const Ref<engine::Transform>& transform) {
  for (const Ref<engine::Renderer>& renderer :
       transform->GetGameObject()->GetComponentsInChildren<engine::Renderer>()) {
    AddRenderer(renderer);
  }
}

void InstancingGroup::AddRenderer(const Ref<engine::Renderer>& renderer) {
  if (!renderer || !renderer->GetType().DerivesFrom(engine::MeshRenderer::StaticType())) return;
  const engine::Vector3 scale = renderer->GetTransform()->LocalScale();
  if (scale.x < 0 || scale.y < 0 || scale.z < 0) {
    engine::Debug::LogWarning("[InstancingGroup]物体缩放为负数", renderer);
    return;
  }
  const Ref<engine::Material> material = renderer->SharedMaterial();
  if (!material) {
    engine::Debug::LogError("[InstancingGroup]材质缺失", renderer);
    return;
  }
  if (!material->enableInstancing) {
    engine::Debug::LogWarning("[InstancingGroup]材质没有开启instancing", renderer);
    return;
  }
  const Ref<engine::MeshFilter> filter = renderer->GetComponent<engine::MeshFilter>();
  if (!filter || !filter->SharedMesh()) {
    engine::Debug::LogError("[InstancingGroup]模型缺失", renderer);
    return;
  }
  // From here on the instanced draw replaces the renderer; left enabled, the object would be drawn
  // twice. The checks above return earlier, so a refused renderer goes on drawing itself.
  renderer->SetEnabled(false);
  const BoundsFast box(renderer->GetBounds());
  // The first box replaces the default bounds, which would otherwise become part of the union. The
  // test has to come before GetOrAddUnit, which makes units non-empty.
  if (units.empty()) {
    bounds = box;
  } else {
    bounds.Encapsulate(box);
  }
  GetOrAddUnit(filter->SharedMesh(), material).AddRenderer(*renderer);
}

InstancingUnit& InstancingGroup::GetOrAddUnit(const Ref<engine::Mesh>& mesh,
                                              const Ref<engine::Material>& material) {
  // Matching is by object identity: two equal materials that are separate objects get separate
  // units. The returned reference survives growth of the vector, which holds references to units
  // and not the units themselves.
  for (const Ref<InstancingUnit>& unit : units) {
    if (unit->CanMerge(mesh.Get(), material.Get())) return *unit;
  }
  units.push_back(MakeRef<InstancingUnit>(*this, mesh, material));
  return *units.back();
}

void InstancingGroup::Merge(const InstancingGroup& group) {
  for (const Ref<InstancingUnit>& unit : group.units)
    GetOrAddUnit(unit->mesh, unit->sharedMaterial).Merge(*unit);
}

void InstancingGroup::ClearUnits() {
  for (const Ref<InstancingUnit>& unit : units) unit->Clear();
}

void InstancingGroup::RemoveEmptyUnits(int32_t reserveCount) {
  // Walks from the end, so that erasing index i shifts only entries already visited.
  for (size_t i = units.size(); i-- > 0;) {
    if (!units[i]->IsEmpty()) continue;
    if (--reserveCount > 0) continue;
    units[i]->Destroy();
    units.erase(units.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void InstancingGroup::ManualUpdate(float) {
  // The fade step draws the units itself; drawing here too would double them.
  if (updater->IsPlaying()) return;
  for (const Ref<InstancingUnit>& unit : units) unit->Draw();
}

void InstancingGroup::Destroy() {
  for (const Ref<InstancingUnit>& unit : units) unit->Destroy();
  units.clear();
  updater->Stop();
}

void InstancingGroup::UpdateDebugData() {
  int32_t batchCount = 0, instanceCount = 0;
  for (const Ref<InstancingUnit>& unit : units) {
    batchCount += static_cast<int32_t>(unit->batches.size());
    for (const Ref<InstancingBatchData>& batch : unit->batches) instanceCount += batch->Count;
  }
  config->batchCount = batchCount;
  config->grassCount = instanceCount;
}

void InstancingGroup::PlayFadeAnimation(bool fadeIn) {
  isFadeIn = fadeIn;
  updater->Start();
}

void InstancingGroup::UpdateFadeAnimation() {
  ProfilerTool::BeginSample("InstancingGroup.Fade");
  const float ratio = engine::Mathf::Clamp01(updater->Ratio());
  for (const Ref<InstancingUnit>& unit : units) {
    // UpdateFade takes 0 as in place and 1 as fully out, so a fade-in runs backwards: a quarter of
    // the way through it passes 0.75, while a fade-out passes 0.25.
    unit->UpdateFade(isFadeIn ? 1 - ratio : ratio);
    unit->Draw();
  }
  ProfilerTool::EndSample();
}

void InstancingGroup::OnFadeFinish() {
  // Units drop their fade offset before the event is raised, so listeners find them back in place.
  for (const Ref<InstancingUnit>& unit : units) unit->OnFadeFinsh();
  fadeFinishEvent.Invoke();
}

}  // namespace quillon
