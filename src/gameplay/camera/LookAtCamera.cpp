/*
 * Start settles which camera to face, then Start or Update, as lookOnlyOnAwake selects, hands over
 * to Face, which does the turn.
 */
#include "gameplay/camera/LookAtCamera.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

const TypeInfo& LookAtCamera::StaticType() {
  static const TypeInfo type =
      ClassBuilder<LookAtCamera, engine::Behaviour>("LookAtCamera")
          .Field("lookAtCamera", &LookAtCamera::lookAtCamera, FieldFlags::SerializeField)
          .Field("lookOnlyOnAwake", &LookAtCamera::lookOnlyOnAwake, FieldFlags::SerializeField)
          .Build();
  return type;
}

void LookAtCamera::Start() {
  // The main camera is looked up only here. If there is none yet, the field stays null and Face
  // returns early until a camera is assigned.
  if (!lookAtCamera) lookAtCamera = engine::Camera::Main();
  if (lookOnlyOnAwake) Face();
}

// The flag is read each frame, so setting it later freezes the last turn.
void LookAtCamera::Update() {
  if (!lookOnlyOnAwake) Face();
}

void LookAtCamera::Face() {
  const Ref<engine::Camera> camera = lookAtCamera;
  if (!camera) return;
  const Ref<engine::Transform> node = GetTransform();
  const engine::Vector3 target = camera->GetTransform()->Position();
  // A camera standing on the node gives no direction: keep the last turn rather than snap.
  if ((target - node->Position()).SqrMagnitude() == 0.0f) return;
  node->LookAt(target);
}

}  // namespace quillon
