#pragma once
/// Name boards: UI panels that follow objects of the 3D scene, on a screen canvas or in the world.

#include "core/loop/UpdateBehaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/boards/Topboard3DCanvas.h"

namespace quillon {

/// What both followers share: the target, the scripts' wish to show the board and the last on-screen
/// test. The board's object is active exactly while both hold; only a change of that touches it. They
/// update in the last late queue, after the camera has moved, and keep updating while hidden. Main thread.
class TopboardFollowBase : public Extends<TopboardFollowBase, UpdateBehaviourAtStart> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Transform> target;
  /// Added to the target's world position.
  engine::Vector3 offset;
  /// Glide speed (per second), and the distance below which the board glides instead of jumping.
  float smooth = 8;
  float smoothThreshold = 200;
  bool enableSmooth = false;
  Ref<engine::RectTransform> canvasTransform;
  bool isViewVisible = true;
  bool isScreenVisible = true;

  UpdateQueue GetRecommendedUpdateQueue() override { return UpdateQueue::LateUpdate3; }
  void OnUpdate(float deltaTime) override { UpdateFollow(deltaTime); }
  virtual void UpdateFollow(float deltaTime) = 0;
  /// The camera that sees the target.
  virtual Ref<engine::Camera> Camera() const = 0;

  /// The target's screen point, mirrored when it lies behind the camera, with z 0.
  engine::Vector3 ToScreenPosition() const;
  void SetViewVisible(bool visible);
  void SetScreenVisible(bool visible);
  void UpdateVisible();
  void RefreshGraphics() {}
};

/// Keeps a board on a screen canvas at its target's projected point. The board sits directly under a
/// canvas whose local origin is its centre.
class TopboardFollow final : public Extends<TopboardFollow, TopboardFollowBase> {
 public:
  static const TypeInfo& StaticType();

  /// The root runtime's main camera when not set.
  Ref<engine::Camera> worldCamera;

  Ref<engine::Camera> Camera() const override { return worldCamera; }
  void Start() override;
  void UpdateFollow(float deltaTime) override;
};

/// Places a board in the world at its target, turned like the camera and scaled to a constant apparent
/// width; hidden when the whole width does not fit the view. There is no depth test: a target behind the
/// camera whose mirrored projection falls inside counts as visible (and is placed behind the camera).
class TopboardFollow3D final : public Extends<TopboardFollow3D, TopboardFollowBase> {
 public:
  static const TypeInfo& StaticType();

  /// The one on the board's parent object when not set.
  Ref<Topboard3DCanvas> canvas3D;
  float viewSpaceWidth = 1;

  Ref<engine::Camera> Camera() const override { return canvas3D ? canvas3D->worldCamera : nullptr; }
  void Start() override;
  void UpdateFollow(float deltaTime) override;
};

}  // namespace quillon
