/*
 * Folds the instances of many groups into one, so that equal mesh and material pairs share
 * batches. Child changes only raise isChildrenDirty; the next Update rebuilds the whole merge
 * once, however many changes came before it, and then draws.
 */
#include "scene/instancing/InstancingRoot.h"

#include "core/profiling/ProfilerTool.h"

namespace quillon {

const TypeInfo& InstancingRoot::StaticType() {
  static const TypeInfo type = ClassBuilder<InstancingRoot, Object>("Quillon.InstancingRoot")
                                   .Field("config", &InstancingRoot::config)
                                   .Field("group", &InstancingRoot::group)
                                   .Field("isChildrenDirty", &InstancingRoot::isChildrenDirty)
                                   .Build();
  return type;
}

// group is built from the member config, since rootConfig has already been moved from; this relies
// on config being declared before group.
InstancingRoot::InstancingRoot(Ref<InstancingConfig> rootConfig)
    : config(std::move(rootConfig)), group(MakeRef<InstancingGroup>(config)) {}

void InstancingRoot::AddChild(const Ref<InstancingGroup>& child) {
  if (children.insert(child).second) isChildrenDirty = true;
}

void InstancingRoot::RemoveChild(const Ref<InstancingGroup>& child) {
  if (children.erase(child) > 0) isChildrenDirty = true;
}

void InstancingRoot::ClearChildren() {
  if (children.empty()) return;
  children.clear();
  isChildrenDirty = true;
}

void InstancingRoot::Update(float deltaTime) {
  if (!config->isGPUInstancingSupported) return;
  if (isChildrenDirty) MergeChildren();
  group->ManualUpdate(deltaTime);
}

void InstancingRoot::MergeChildren() {
  ProfilerTool::BeginSample("InstancingRoot.Merge");
  isChildrenDirty = false;
  group->ClearUnits();
  for (const Ref<InstancingGroup>& child : children) {
    // A playing group draws itself, so merging it too would show its instances twice. Neither
    // state is watched here: whoever changes one must mark the children dirty.
    if (!child->playing() && !child->isCulled) group->Merge(*child);
  }
  // After the merge, not before: a unit emptied by ClearUnits and then refilled keeps its material
  // copy.
  group->RemoveEmptyUnits(config->reserveEmptyUnitCount);
  UpdateDebugData();
  ProfilerTool::EndSample();
}

void InstancingRoot::Destroy() {
  group->Destroy();
  children.clear();
}

void InstancingRoot::UpdateDebugData() {
  config->childrenCount = GetChildrenCount();
  group->UpdateDebugData();
}

}  // namespace quillon
