/*
 * Gathers the meshes of a whole hierarchy, merges them and turns this object into the one that
 * draws the result. Start runs the steps in a fixed order: Visit collects the parts, the merge
 * builds the new mesh, then the parts' renderers are disabled and the children destroyed if
 * wanted. Last, this object takes over the settings of `firstRenderer`, the first part met on the
 * walk, parents before children.
 */
#include "scene/meshes/MeshCombineComponent.h"

#include <algorithm>

#include "base/Text.h"
#include "core/pools/ListPool.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/mesh/MeshFilter.h"

namespace quillon {

const TypeInfo& MeshCombineComponent::StaticType() {
  static const TypeInfo type =
      ClassBuilder<MeshCombineComponent, engine::Behaviour>("Quillon.MeshCombineComponent")
          .Field("enableLightMap", &MeshCombineComponent::enableLightMap)
          .Field("keepChildren", &MeshCombineComponent::keepChildren)
          .Build();
  return type;
}

// `matrix` leads from the space of `at` to that of the component's object. It starts as identity
// because that object's own transform still applies when the merged mesh is drawn. Unrotated and
// unscaled, a child at (1, 0, 0) with a child at (0, 2, 0) puts the latter's mesh at (1, 2, 0).
void MeshCombineComponent::Visit(const Ref<engine::Transform>& at, const engine::Matrix4x4& matrix,
                                 Gathered& gathered) {
  Ref<engine::GameObject> object = at->GetGameObject();
  Ref<engine::MeshRenderer> renderer = object->GetComponent<engine::MeshRenderer>();
  // An inactive part is skipped, but the walk still goes on into its children.
  if (object->ActiveSelf() && renderer && renderer->Enabled()) {
    Ref<engine::MeshFilter> filter = object->GetComponent<engine::MeshFilter>();
    Ref<engine::Material> material = renderer->SharedMaterial();
    Ref<engine::Mesh> part = filter ? filter->SharedMesh() : nullptr;
    // A renderer without material or mesh is switched off and enters neither list, so it does not
    // save its branch from DestroyMergedChildren.
    if (!material || !part) {
      renderer->SetEnabled(false);
    } else if (!part->IsReadable() || part->SubMeshCount() == 0) {
      // Its vertices are gone (a group that merged already, for one): it keeps drawing itself.
      engine::Debug::LogWarning("Mesh '" + part->Name() + "' cannot be read and is left out of the merge",
                                renderer);
      gathered.kept.push_back(at);
    } else {
      if (firstRenderer && firstRenderer->SharedMaterial() != material) {
        engine::Debug::LogWarning("材质不相同，mesh合并结果可能不正确", renderer);
      } else if (!firstRenderer) {
        firstRenderer = renderer;
      }
      // Only submesh 0 of a part is merged.
      gathered.parts.push_back(
          {part, 0, matrix, renderer->lightmapScaleOffset, renderer->realtimeLightmapScaleOffset});
      gathered.renderers.push_back(renderer);
    }
  }
  for (const auto& child : std::vector<Ref<engine::Transform>>(at->Children())) {
    Visit(
        child,
        matrix * engine::Matrix4x4::TRS(child->LocalPosition(), child->LocalRotation(), child->LocalScale()),
        gathered);
  }
}

// Looks at direct children only, so a branch stays or goes as a whole: if one child holds a merged
// part and a kept one, both objects stay, the merged one with its renderer disabled. The list is
// copied so that destroying cannot change it under the loop.
void MeshCombineComponent::DestroyMergedChildren(const std::vector<Ref<engine::Transform>>& kept) {
  const Ref<engine::Transform> own = GetTransform();
  for (const auto& child : std::vector<Ref<engine::Transform>>(own->Children())) {
    const bool holdsKept = std::any_of(kept.begin(), kept.end(), [&](const Ref<engine::Transform>& part) {
      return part == child || part->IsChildOf(*child);
    });
    if (!holdsKept) engine::EngineObject::Destroy(child->GetGameObject());
  }
}

void MeshCombineComponent::Start() {
  auto parts = ListPool<engine::CombineInstance>::Get();
  Gathered gathered{*parts, {}, {}};
  firstRenderer = nullptr;
  Ref<engine::GameObject> self = GetGameObject();
  Visit(GetTransform(), engine::Matrix4x4::Identity(), gathered);
  // Copied out because `gathered.parts` refers to the pooled list, which must not be used once it
  // is released.
  std::vector<engine::CombineInstance> combines(parts->begin(), parts->end());
  ListPool<engine::CombineInstance>::Release(std::move(parts));
  engine::Debug::Log(Format("Combine Mesh Count: {0}", static_cast<int32_t>(combines.size())));

  // The merge comes first: the parts go only once their merged mesh exists.
  Ref<engine::Mesh> merged;
  if (!combines.empty()) {
    merged = MakeRef<engine::Mesh>("Combine Mesh: " + self->Name());
    merged->CombineMeshes(combines, true, true, enableLightMap);
    merged->SetUVs(2, {});
  }
  for (const Ref<engine::MeshRenderer>& part : gathered.renderers) part->SetEnabled(false);
  if (!keepChildren) DestroyMergedChildren(gathered.kept);
  if (mesh) engine::EngineObject::DestroyImmediate(mesh);
  mesh = merged;
  if (!mesh) {
    self->SetActive(false);
    return;
  }
  Ref<engine::MeshRenderer> renderer = self->GetOrAddComponent<engine::MeshRenderer>();
  // `firstRenderer` may sit on a child just passed to Destroy, yet its settings are read from here
  // on. This relies on Destroy leaving the object readable until Start is done.
  renderer->SetSharedMaterial(firstRenderer->SharedMaterial());
  renderer->lightmapIndex = firstRenderer->lightmapIndex;
  renderer->realtimeLightmapIndex = firstRenderer->realtimeLightmapIndex;
  // The parts' own lightmap scale and offset went into the merge with each instance, so the merged
  // renderer gets the neutral scale 1 and offset 0.
  renderer->lightmapScaleOffset = {1, 1, 0, 0};
  renderer->realtimeLightmapScaleOffset = {1, 1, 0, 0};
  renderer->shadowCastingMode = firstRenderer->shadowCastingMode;
  renderer->receiveShadows = firstRenderer->receiveShadows;
  // Needed when this object was a part itself, as its renderer was then disabled with the others.
  renderer->SetEnabled(true);
  Ref<engine::GameObject> firstObject = firstRenderer->GetGameObject();
  self->SetTag(firstObject->Tag());
  self->SetLayer(firstObject->Layer());

  self->GetOrAddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  // Comes after the last change to the mesh, since its data can no longer be read afterwards.
  mesh->UploadMeshData(true);
  self->SetActive(true);
}

void MeshCombineComponent::OnDestroyed() {
  if (mesh) engine::EngineObject::DestroyImmediate(mesh);
  mesh = nullptr;
  firstRenderer = nullptr;
  Behaviour::OnDestroyed();
}

}  // namespace quillon
