#pragma once
/// Instances every renderer below itself, without a quadtree, with its own frustum culling.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/camera/Camera.h"
#include "scene/geometry/Frustum.h"
#include "scene/instancing/InstancingGroup.h"

namespace quillon {

/// Captures its renderers at start and draws them in its late frame call. The grass stamp follows the
/// root runtime object's target. Main thread.
class InstancingBehaviour : public Extends<InstancingBehaviour, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Made with the defaults at start when the scene gives none.
  Ref<InstancingConfig> config;
  /// Destroy the child objects once their renderers are captured.
  bool destroyChildren = false;
  /// The result of the last frustum test.
  bool isCulled = false;
  Ref<InstancingGroup> group;
  Ref<Frustum> frustum = MakeRef<Frustum>();
  Ref<engine::Camera> mainCamera;

  void OnTargetChange();

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 protected:
  void OnDestroyed() override;

 private:
  void Unsubscribe();
  bool subscribed_ = false;
};

/// The vegetation kind; the same behaviour.
class Vegetations final : public Extends<Vegetations, InstancingBehaviour> {
 public:
  static const TypeInfo& StaticType();
};

}  // namespace quillon
