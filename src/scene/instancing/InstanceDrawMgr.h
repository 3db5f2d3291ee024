#pragma once
/// Draws the meshes of the props registered with it in instanced draws of at most 20, skipping the props
/// that its sphere culling reports out of view.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/camera/CullingGroup.h"
#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/mesh/Mesh.h"
#include "scene/instancing/InstanceDraw.h"

namespace quillon {

/// Groups by mesh alone: the first renderer registered for a mesh gives the materials of all its users.
/// Matrix chunks are kept from frame to frame, so a steady scene allocates nothing. Holds at most 200
/// props; a further one is refused and draws itself. Main thread.
class InstanceDrawMgr final : public Extends<InstanceDrawMgr, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  static constexpr int32_t MaxCountPerDraw = 20;
  static constexpr int32_t MaxInstanceCount = 200;

  struct Matrix4x4Data {
    std::array<engine::Matrix4x4, MaxCountPerDraw> matrices;
    int32_t count = 0;
  };
  struct SubMeshData {
    int32_t subMeshIndex = 0;
    Ref<engine::Material> material;
    std::vector<Matrix4x4Data> matrix4s{1};
    int32_t curMatrix4x4Index = 0;
  };
  struct MeshData {
    Ref<engine::Mesh> mesh;
    std::vector<SubMeshData> subMeshList;
  };

  InstanceDrawMgr();

  std::vector<Ref<InstanceDraw>> instancesList;
  /// One per distinct mesh ever registered, in registration order.
  std::vector<MeshData> meshDict;
  Ref<engine::BoundingSphereArray> boundingSpheres;
  Ref<engine::CullingGroup> cullingGroup;
  /// Switched off when the manager is enabled on a device that can draw instanced.
  std::vector<Ref<engine::Behaviour>> disableScripts;

  void AddInstance(const Ref<InstanceDraw>& instance);
  void RemoveInstance(const Ref<InstanceDraw>& instance);
  MeshData* FindMeshData(const engine::Mesh* mesh);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnStateChanged(const engine::CullingGroupEvent& event);
  void Apply();
  static void DropDeadRenderers(InstanceDraw& instance);
  void Render();
  void SyncSphereCount();
};

}  // namespace quillon
