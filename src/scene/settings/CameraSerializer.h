#pragma once
/// The "camera" section: the main camera's pose, clearing, projection and viewport.

#include "platform/engine/render/camera/Camera.h"
#include "scene/settings/ISceneSerializer.h"

namespace quillon {

/// Applies the section to the game runtime's main camera, which Refresh requires. Every key it reads
/// must be present (only "allowMSAA" and "allowHDR" are optional); a missing one ends the load with a
/// FormatError naming it. In linear colour space HDR is always allowed and MSAA never. Main thread.
class CameraSerializer final : public Extends<CameraSerializer, ISceneSerializer> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Camera> mainCamera;
  /// The "camera" object of the last loaded document, or null.
  Ref<JsonData> cameraData;

  void Refresh() override;
  void Load(const Ref<JsonData>& sceneData) override;
  void Save(const Ref<JsonData>& sceneData) override;
  void ReloadData() override;
};

}  // namespace quillon
