#pragma once
/// Components that fit backgrounds, scene planes and quads to the screen's aspect or the canvas size, and
/// panels inside their parents by a fill mode.

#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace quillon {

/// Grows a scene plane uniformly on screens wider than 1334:750; never shrinks it. Main thread only.
class PlaneAdapt final : public Extends<PlaneAdapt, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();
  /// The engine's main camera when not set.
  Ref<engine::Camera> camera;
  engine::Vector3 oriScale;
  float oriAspect = 1334.0f / 750.0f;
  void Start() override;
  void Adapt();
};

/// Sizes a UI rectangle to the canvas: covering it with its aspect kept, or stretched, per axis. Follows
/// resolution changes. A target of no size logs an error and removes the component.
class StretchFullScreenAdapt final : public Extends<StretchFullScreenAdapt, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();
  Ref<engine::RectTransform> canvasTransform;
  Ref<engine::RectTransform> targetTransform;
  bool ignoreAspect = false;
  bool ignoreWidth = false;
  bool ignoreHeight = false;
  float originalWdth = 0;
  float originalHeight = 0;
  void Start() override;
  void OnDestroy() override;
  void Adapt();
};

/// Scales a unit quad facing the main camera to cover the view at its distance, when created.
class QuadFullScreenAdapt final : public Extends<QuadFullScreenAdapt, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();
  engine::Vector3 originScale;
  void Awake() override;
  void Adapter();
};

/// Grows a UI image (or, with `controlNode`, every rectangle below it) on any aspect other than its
/// design aspect, each size rounded up. With `controlNode` the sizes compound on every call.
class FullScreenImageAdapt final : public Extends<FullScreenImageAdapt, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();
  bool controlNode = false;
  Ref<engine::Camera> camera_;
  float oriAspect = 1.78f;
  Ref<engine::RectTransform> rectTransform;
  engine::Vector2 oriSize;
  std::vector<Ref<engine::RectTransform>> childNode;
  void Start() override;
  void Adapt();
};

/// Sizes a UI rectangle inside its parent by its own aspect: cover, fit, or keep one side.
class FillParentAdapter final : public Extends<FillParentAdapter, engine::UIBehaviour> {
 public:
  static const TypeInfo& StaticType();
  enum class FillMode : int32_t { FillAll = 0, KeepWidth = 1, KeepHeight = 2, KeepAll = 3 };
  FillMode fillMode = FillMode::FillAll;
  /// Keep the anchors; otherwise centre the rectangle in its parent.
  bool keepAnchor = false;
  bool isStarted = false;
  void Start() override;
  void OnEnable() override;
  void Adapter();
};

/// Default UI objects.
namespace DefaultControls {
inline const engine::Vector2 s_ImageElementSize{100, 100};
/// An object "Image" with a 100 × 100 rectangle and an image; the argument is not used.
Ref<engine::GameObject> CreateImage(const Ref<Object>& resources = nullptr);
}  // namespace DefaultControls

const TypeInfo& DescribeType(TypeTag<FillParentAdapter::FillMode>);

}  // namespace quillon
