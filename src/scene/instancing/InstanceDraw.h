#pragma once
/// Hands the mesh renderers of a hand-placed prop to the nearest instanced draw manager above it.

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/camera/CullingGroup.h"
#include "platform/engine/render/renderer/MeshRenderer.h"

namespace quillon {

class InstanceDrawMgr;

/// Collects its renderers and registers at start; unregisters when destroyed. Main thread.
class InstanceDraw final : public Extends<InstanceDraw, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Centred on the object; the radius reaches the corners of the renderers' box.
  engine::BoundingSphere boundingSphere;
  /// The manager's culling answer; also false while disabled.
  bool isVisible = false;
  /// The manager it is registered with.
  WeakRef<InstanceDrawMgr> instanceDrawMgr;
  /// Parallel lists: meshRenderList[i] draws meshList[i].
  std::vector<Ref<engine::MeshRenderer>> meshRenderList;
  std::vector<Ref<engine::Mesh>> meshList;

  void OnEnable() override { isVisible = true; }
  void Start() override;
  void OnDisable() override { isVisible = false; }
  void OnDestroy() override;
};

}  // namespace quillon
