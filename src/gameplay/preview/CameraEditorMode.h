#pragma once
/// An orbit camera for previewing characters and scenes: right-drag turns it, the wheel zooms.

#include "platform/engine/math/Vector2.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/camera/Camera.h"

namespace quillon {

/// Where the orbit camera stands around the followed point.
struct CameraValue {
  float rotX = 0;      ///< yaw, degrees
  float rotY = 0;      ///< pitch, degrees
  float distance = 0;  ///< from the look point
  float offsetY = 0;   ///< height of the look point above the followed point
  static const CameraValue defaultValue;
};

/// A cursor trails the followed node; the rig circles it at `currentValue` and looks at it. Reads the
/// mouse directly; only the preview scenes attach it. Main thread.
class CameraEditorMode final : public Extends<CameraEditorMode, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Zoom per frame of wheel, units.
  static constexpr float kZoomStep = 0.4f;
  /// Degrees of turn per pixel of right-drag.
  static constexpr float kDragRate = 0.5f;
  static constexpr float kPitchRate = 0.3f;
  /// How fast the cursor closes on the followed node, per second.
  static constexpr float kCursorFollow = 10;

  /// Gets or adds the component on `cameraObject` and readies it for the rig `cameraParentObj`.
  static Ref<CameraEditorMode> Attach(const Ref<engine::GameObject>& cameraObject,
                                      const Ref<engine::GameObject>& cameraParentObj);

  Ref<engine::Transform> thisTran;
  Ref<engine::Camera> thisCamera;
  /// The node followed; set on the preview scene.
  Ref<engine::Transform> lookAtTransform;
  Ref<engine::Transform> cursor;
  CameraValue currentValue = CameraValue::defaultValue;
  /// Accumulated yaw in [0, 360).
  float s = 0;

  /// Shared by every instance: a right-drag in progress and the pointer where it began and last was.
  static inline bool usingMouse = false;
  static inline engine::Vector2 startDragMousePosition;
  static inline engine::Vector2 preFrameDragMousePositon;

  void Init(const Ref<engine::GameObject>& cameraParentObj);
  void SetCurrentValue(const CameraValue& value) { currentValue = value; }

  void Update() override;
  void LateUpdate() override;

 private:
  void Rotate(float dx, float dy);
};

}  // namespace quillon
