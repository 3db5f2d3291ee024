#include "scene/meshes/MeshCombineComponent.h"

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

void MeshCombineComponent::Visit(const Ref<engine::Transform>& at, const engine::Matrix4x4& matrix,
                                 std::vector<engine::CombineInstance>& parts) {
  Ref<engine::GameObject> object = at->GetGameObject();
  Ref<engine::MeshRenderer> renderer = object->GetComponent<engine::MeshRenderer>();
  // An inactive part is skipped, but the walk still goes on into its children.
  if (object->ActiveSelf() && renderer && renderer->Enabled()) {
    renderer->SetEnabled(false);
    Ref<engine::MeshFilter> filter = object->GetComponent<engine::MeshFilter>();
    Ref<engine::Material> material = renderer->SharedMaterial();
    if (material && filter && filter->SharedMesh()) {
      if (firstRenderer && firstRenderer->SharedMaterial() != material) {
        engine::Debug::LogWarning("材质不相同，mesh合并结果可能不正确", renderer);
      } else if (!firstRenderer) {
        firstRenderer = renderer;
      }
      parts.push_back({filter->SharedMesh(), 0, matrix, renderer->lightmapScaleOffset,
                       renderer->realtimeLightmapScaleOffset});
    }
  }
  for (const auto& child : std::vector<Ref<engine::Transform>>(at->Children())) {
    Visit(
        child,
        matrix * engine::Matrix4x4::TRS(child->LocalPosition(), child->LocalRotation(), child->LocalScale()),
        parts);
  }
}

void MeshCombineComponent::Start() {
  auto parts = ListPool<engine::CombineInstance>::Get();
  firstRenderer = nullptr;
  Ref<engine::GameObject> self = GetGameObject();
  Visit(GetTransform(), engine::Matrix4x4::Identity(), *parts);
  std::vector<engine::CombineInstance> combines(parts->begin(), parts->end());
  ListPool<engine::CombineInstance>::Release(std::move(parts));
  engine::Debug::Log(Format("Combine Mesh Count: {0}", static_cast<int32_t>(combines.size())));
  if (!keepChildren) {
    for (const auto& child : std::vector<Ref<engine::Transform>>(GetTransform()->Children())) {
      engine::EngineObject::Destroy(child->GetGameObject());
    }
  }
  if (mesh) engine::EngineObject::DestroyImmediate(mesh);
  mesh = nullptr;
  if (combines.empty()) {
    self->SetActive(false);
    return;
  }
  Ref<engine::MeshRenderer> renderer = self->GetOrAddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(firstRenderer->SharedMaterial());
  renderer->lightmapIndex = firstRenderer->lightmapIndex;
  renderer->realtimeLightmapIndex = firstRenderer->realtimeLightmapIndex;
  renderer->lightmapScaleOffset = {1, 1, 0, 0};
  renderer->realtimeLightmapScaleOffset = {1, 1, 0, 0};
  renderer->shadowCastingMode = firstRenderer->shadowCastingMode;
  renderer->receiveShadows = firstRenderer->receiveShadows;
  renderer->SetEnabled(true);
  Ref<engine::GameObject> firstObject = firstRenderer->GetGameObject();
  self->SetTag(firstObject->Tag());
  self->SetLayer(firstObject->Layer());

  mesh = MakeRef<engine::Mesh>("Combine Mesh: " + self->Name());
  self->GetOrAddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  mesh->CombineMeshes(combines, true, true, enableLightMap);
  mesh->SetUVs(2, {});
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
