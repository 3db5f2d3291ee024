/*
 * Start does all the work in one pass: it finds the camera, records the screen size, then may
 * overwrite the field of view.
 */
#include "gameplay/camera/SetCameraFov.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

#include "platform/engine/device/Device.h"

namespace quillon {

const TypeInfo& SetCameraFov::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SetCameraFov, engine::Behaviour>("SetCameraFov")
          .Field("mainCamera", &SetCameraFov::mainCamera, FieldFlags::SerializeField)
          .Field("UseSetSizeAspectratio", &SetCameraFov::UseSetSizeAspectratio, FieldFlags::SerializeField)
          .Field("isUseSetSize", &SetCameraFov::isUseSetSize, FieldFlags::SerializeField)
          .Field("setSize", &SetCameraFov::setSize, FieldFlags::SerializeField)
          .Build();
  return type;
}

void SetCameraFov::Start() {
  if (!mainCamera) mainCamera = GetComponent<engine::Camera>();
  const engine::DeviceFacts& facts = engine::Device::Facts();
  width = facts.screenWidth;
  height = facts.screenHeight;
  // The size is already stored by now, even when the rule is off. The width check keeps the
  // division below from dividing by zero.
  if (!isUseSetSize || width <= 0 || !mainCamera) return;
  // The casts avoid integer division, which would turn 1536 / 2048 into 0 instead of 0.75. A ratio
  // equal to the limit changes nothing.
  if (static_cast<double>(height) / static_cast<double>(width) > UseSetSizeAspectratio) {
    mainCamera->fieldOfView = static_cast<float>(setSize);
  }
}

}  // namespace quillon
