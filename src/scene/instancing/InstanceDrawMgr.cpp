/*
 * Replaces the separate draws of many props with instanced ones. AddInstance files a prop's meshes
 * under meshDict and switches its renderers off; each Update then collects the matrices of the
 * visible props per submesh and draws them in chunks. Visibility comes from the culling group,
 * which knows props only by index, so boundingSpheres[i] must always belong to instancesList[i].
 * Each change to the list has to keep the spheres and their count in step.
 */
#include "scene/instancing/InstanceDrawMgr.h"

#include <algorithm>
#include <span>

#include "platform/engine/device/Device.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/frame/Graphics.h"

namespace quillon {

using engine::Matrix4x4;

const TypeInfo& InstanceDrawMgr::StaticType() {
  static const TypeInfo type =
      ClassBuilder<InstanceDrawMgr, engine::Behaviour>("InstanceDrawMgr")
          .Field("disableScripts", &InstanceDrawMgr::disableScripts, FieldFlags::SerializeField)
          .Build();
  return type;
}

// Allocated once at full capacity, so the culling group can keep using the same array as props
// come and go.
InstanceDrawMgr::InstanceDrawMgr()
    : boundingSpheres(MakeRef<engine::BoundingSphereArray>(static_cast<size_t>(MaxInstanceCount))) {}

// A linear search by mesh identity. The pointer is good only until meshDict next grows.
InstanceDrawMgr::MeshData* InstanceDrawMgr::FindMeshData(const engine::Mesh* mesh) {
  for (MeshData& data : meshDict) {
    if (data.mesh.Get() == mesh) return &data;
  }
  return nullptr;
}

void InstanceDrawMgr::OnEnable() {
  // OnDisable releases the group, so each enable makes a new one and has to set camera, callback,
  // spheres and count again.
  cullingGroup = MakeRef<engine::CullingGroup>();
  cullingGroup->targetCamera = engine::Camera::Main();
  cullingGroup->onStateChanged =
      Delegate<void(const engine::CullingGroupEvent&)>::Bind<&InstanceDrawMgr::OnStateChanged>(
          Ref<InstanceDrawMgr>(this));
  cullingGroup->SetBoundingSpheres(boundingSpheres);
  // Props registered before a disable keep their renderers off: they stay registered and drawn.
  SyncSphereCount();
  // Without instancing the manager turns itself off before touching disableScripts. AddInstance
  // then refuses props, which go on drawing themselves.
  if (!engine::Device::Facts().supportsInstancing) {
    SetEnabled(false);
    return;
  }
  for (const Ref<engine::Behaviour>& script : disableScripts) {
    if (script) script->SetEnabled(false);
  }
}

void InstanceDrawMgr::OnDisable() {
  if (cullingGroup) cullingGroup->Release();
  cullingGroup = nullptr;
}

void InstanceDrawMgr::SyncSphereCount() {
  for (size_t i = 0; i < instancesList.size(); ++i)
    boundingSpheres->spheres[i] = instancesList[i]->boundingSphere;
  if (cullingGroup) cullingGroup->SetBoundingSphereCount(static_cast<int32_t>(instancesList.size()));
}

void InstanceDrawMgr::AddInstance(const Ref<InstanceDraw>& instance) {
  // A refused prop keeps its renderers on, since they are switched off only at the end.
  if (!IsActiveAndEnabled() || !instance) return;
  if (std::find(instancesList.begin(), instancesList.end(), instance) != instancesList.end()) {
    engine::Debug::LogError("此Instance已经存在:" + instance->Name());
    return;
  }
  if (static_cast<int32_t>(instancesList.size()) >= MaxInstanceCount) {
    engine::Debug::LogError("InstanceDrawMgr holds at most " + std::to_string(MaxInstanceCount) +
                            " objects; this one draws itself: " + instance->Name());
    return;
  }
  instancesList.push_back(instance);
  instance->instanceDrawMgr = Ref<InstanceDrawMgr>(this);
  const auto index = static_cast<int32_t>(instancesList.size() - 1);
  // The sphere is written before the count goes up, so the group doesn't take in a stale entry.
  boundingSpheres->spheres[static_cast<size_t>(index)] = instance->boundingSphere;
  cullingGroup->SetBoundingSphereCount(index + 1);
  // The callback reports only changes, so the starting state has to be asked for.
  instance->isVisible = cullingGroup->IsVisible(index);
  for (size_t i = 0; i < instance->meshList.size(); ++i) {
    const Ref<engine::Mesh>& mesh = instance->meshList[i];
    const Ref<engine::MeshRenderer>& renderer = instance->meshRenderList[i];
    if (!FindMeshData(mesh.Get())) {
      MeshData data{mesh, {}};
      const std::vector<Ref<engine::Material>>& materials = renderer->SharedMaterials();
      for (int32_t sub = 0; sub < mesh->SubMeshCount(); ++sub) {
        SubMeshData subMesh;
        subMesh.subMeshIndex = sub;
        // A submesh without a material of its own takes the renderer's shared one: with three
        // submeshes and one material, submeshes 1 and 2 fall back to it.
        const bool hasOwn =
            static_cast<size_t>(sub) < materials.size() && materials[static_cast<size_t>(sub)];
        subMesh.material = hasOwn ? materials[static_cast<size_t>(sub)] : renderer->SharedMaterial();
        data.subMeshList.push_back(std::move(subMesh));
      }
      meshDict.push_back(std::move(data));
    }
    // From here on Render draws this mesh; leaving the renderer on would draw it twice.
    renderer->SetEnabled(false);
  }
}

void InstanceDrawMgr::RemoveInstance(const Ref<InstanceDraw>& instance) {
  const auto found =
      std::find_if(instancesList.begin(), instancesList.end(),
                   [&](const Ref<InstanceDraw>& held) { return held.Get() == instance.Get(); });
  if (found == instancesList.end()) return;
  instancesList.erase(found);
  instance->instanceDrawMgr = nullptr;
  // Erasing moves later props down one place, so prop 5 becomes prop 4 and the spheres must be
  // copied again. The meshes stay in meshDict for later users.
  if (cullingGroup) SyncSphereCount();
}

void InstanceDrawMgr::OnStateChanged(const engine::CullingGroupEvent& event) {
  // Ignores an index with no prop behind it.
  if (event.index < 0 || event.index >= static_cast<int32_t>(instancesList.size())) return;
  if (event.HasBecomeInvisible()) instancesList[static_cast<size_t>(event.index)]->isVisible = false;
  if (event.HasBecomeVisible()) instancesList[static_cast<size_t>(event.index)]->isVisible = true;
}

void InstanceDrawMgr::Update() {
  Apply();
  Render();
}

// Refills the chunks from scratch. Counts go back to zero but the chunks stay allocated, and each
// submesh starts with one, so index 0 is valid.
void InstanceDrawMgr::Apply() {
  for (MeshData& data : meshDict) {
    for (SubMeshData& subMesh : data.subMeshList) {
      for (Matrix4x4Data& chunk : subMesh.matrix4s) chunk.count = 0;
      subMesh.curMatrix4x4Index = 0;
    }
  }
  for (size_t i = 0; i < instancesList.size(); ++i) {
    InstanceDraw& instance = *instancesList[i];
    // Done before the visibility test, so that a hidden prop which moves can come back into view.
    // Only the position follows the prop; the radius stays as Start measured it.
    instance.boundingSphere.position = instance.GetTransform()->Position();
    boundingSpheres->spheres[i] = instance.boundingSphere;
    // A disabled prop's own enable hook would mark it visible again; only live ones draw.
    if (!instance.isVisible || !instance.IsActiveAndEnabled()) continue;
    // Must come before the loop, which reads meshRenderList[m] without a null check.
    DropDeadRenderers(instance);
    for (size_t m = 0; m < instance.meshList.size(); ++m) {
      MeshData* data = FindMeshData(instance.meshList[m].Get());
      if (data == nullptr) {
        engine::Debug::LogError("此Instance不存在:" + instance.Name());
        break;
      }
      const Matrix4x4 matrix = instance.meshRenderList[m]->LocalToWorldMatrix();
      for (SubMeshData& subMesh : data->subMeshList) {
        // Moves on when the current chunk is full and adds one only if no earlier frame left one
        // there. With 45 matrices the 21st opens chunk 1 and the 41st chunk 2, which ends with 5.
        if (subMesh.matrix4s[static_cast<size_t>(subMesh.curMatrix4x4Index)].count == MaxCountPerDraw) {
          if (++subMesh.curMatrix4x4Index == static_cast<int32_t>(subMesh.matrix4s.size())) {
            subMesh.matrix4s.emplace_back();
          }
        }
        Matrix4x4Data& chunk = subMesh.matrix4s[static_cast<size_t>(subMesh.curMatrix4x4Index)];
        chunk.matrices[static_cast<size_t>(chunk.count++)] = matrix;
      }
    }
  }
}

void InstanceDrawMgr::DropDeadRenderers(InstanceDraw& instance) {
  // A part destroyed under a registered prop takes its renderer along; the prop's other parts draw on.
  for (size_t m = instance.meshRenderList.size(); m-- > 0;) {
    if (instance.meshRenderList[m]) continue;
    // Walking from the end means an erase shifts only entries already checked. The mesh at the
    // same index goes too, to keep the lists paired.
    instance.meshRenderList.erase(instance.meshRenderList.begin() + static_cast<ptrdiff_t>(m));
    if (m < instance.meshList.size())
      instance.meshList.erase(instance.meshList.begin() + static_cast<ptrdiff_t>(m));
  }
}

void InstanceDrawMgr::Render() {
  for (const MeshData& data : meshDict) {
    for (const SubMeshData& subMesh : data.subMeshList) {
      if (!subMesh.material || !subMesh.material->enableInstancing) continue;
      // Chunks past the current index are empty this frame. The current one can be empty too, when
      // no visible prop uses the mesh.
      for (int32_t c = 0; c <= subMesh.curMatrix4x4Index; ++c) {
        const Matrix4x4Data& chunk = subMesh.matrix4s[static_cast<size_t>(c)];
        if (chunk.count <= 0) continue;
        // The span covers the whole chunk and the count says how many matrices are filled, so 45
        // props sharing a mesh take three draws of 20, 20 and 5.
        engine::Graphics::DrawMeshInstanced(data.mesh, subMesh.subMeshIndex, subMesh.material,
                                            std::span<const Matrix4x4>(chunk.matrices), chunk.count);
      }
    }
  }
}

}  // namespace quillon
