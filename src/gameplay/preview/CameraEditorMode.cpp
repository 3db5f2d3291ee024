/*
 * Orbits a camera around a followed transform under mouse control. Update turns right-button drags
 * and the wheel into the angles and distance in currentValue, and LateUpdate rebuilds the camera's
 * place from them. The view aims at a cursor object that trails the followed transform, so sudden
 * moves of the latter reach the camera smoothed. Nothing is placed until Init has supplied the
 * transform to move and the cursor, and lookAtTransform is set.
 */
#include "gameplay/preview/CameraEditorMode.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

#include <cmath>

#include "platform/engine/frame/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"

namespace quillon {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

const CameraValue CameraValue::defaultValue{0, 30, 15, 1};

const TypeInfo& CameraEditorMode::StaticType() {
  static const TypeInfo type =
      ClassBuilder<CameraEditorMode, engine::Behaviour>("CameraEditorMode")
          .Field("lookAtTransform", &CameraEditorMode::lookAtTransform, FieldFlags::SerializeField)
          .Field("cursor", &CameraEditorMode::cursor, FieldFlags::SerializeField)
          .Build();
  return type;
}

Ref<CameraEditorMode> CameraEditorMode::Attach(const Ref<engine::GameObject>& cameraObject,
                                               const Ref<engine::GameObject>& cameraParentObj) {
  Ref<CameraEditorMode> mode = cameraObject->GetOrAddComponent<CameraEditorMode>();
  mode->Init(cameraParentObj);
  return mode;
}

void CameraEditorMode::Init(const Ref<engine::GameObject>& cameraParentObj) {
  GetGameObject()->SetTag("MainCamera");
  if (cameraParentObj) thisTran = cameraParentObj->GetTransform();
  thisCamera = GetComponent<engine::Camera>();
  if (!thisCamera && cameraParentObj) thisCamera = cameraParentObj->GetComponent<engine::Camera>();
  if (thisCamera) thisCamera->fieldOfView = 55;
  // A cursor already assigned is kept, and an object found by name is reused before one is
  // created, so repeated attachments can share it.
  if (!cursor) {
    Ref<engine::GameObject> found = engine::GameObject::Find("cursor");
    cursor = (found ? found : engine::GameObject::Create("cursor"))->GetTransform();
  }
}

void CameraEditorMode::Update() {
  const Vector3 pointer = Input::mousePosition();
  const Vector2 at(pointer.x, pointer.y);
  if (Input::GetMouseButtonDown(1)) {
    usingMouse = true;
    // Setting both to the pointer makes the first drag delta zero; otherwise the view would jump
    // by the distance the pointer went since the last drag.
    startDragMousePosition = preFrameDragMousePositon = at;
  }
  if (usingMouse && Input::GetMouseButton(1)) {
    const Vector2 d = at - preFrameDragMousePositon;
    preFrameDragMousePositon = at;
    Rotate(d.x * kDragRate, -d.y * kDragRate);
  }
  if (Input::GetMouseButtonUp(1)) usingMouse = false;
  // Only the wheel's direction counts: a frame with scrolling changes the distance by one
  // kZoomStep, however far the wheel turned.
  const float wheel = Input::mouseScrollDelta().y;
  if (wheel > 0) currentValue.distance -= kZoomStep;
  if (wheel < 0) currentValue.distance += kZoomStep;
}

// The yaw is kept within -180 to 180: 170 plus a drag of 20 makes 190, which becomes -170.
void CameraEditorMode::Rotate(float dx, float dy) {
  if (!lookAtTransform) return;
  // Wrapped without loops, so that a huge or endless drag cannot hang the frame.
  currentValue.rotX = dx + currentValue.rotX - 360.0f * std::round((dx + currentValue.rotX) / 360.0f);
  s = engine::Mathf::Repeat(s + dx, 360);
  currentValue.rotY += kPitchRate * dy;
}

void CameraEditorMode::LateUpdate() {
  const Ref<engine::Transform> rig = thisTran;
  const Ref<engine::Transform> trail = cursor;
  const Ref<engine::Transform> followed = lookAtTransform;
  if (!rig || !trail || !followed) return;
  trail->SetPosition(
      Vector3::Lerp(trail->Position(), followed->Position(), kCursorFollow * engine::Time::DeltaTime()));
  const Vector3 lookPoint = trail->Position() + Vector3(0, currentValue.offsetY, 0);
  const engine::Quaternion turn = engine::Quaternion::Euler(currentValue.rotY, currentValue.rotX, 0);
  // With both angles 0, offsetY 1 and distance 10, a cursor at the origin puts the camera at (0,
  // 1, -10).
  rig->SetPosition(lookPoint + turn * Vector3(0, 0, -currentValue.distance));
  rig->LookAt(lookPoint);
}

}  // namespace quillon
