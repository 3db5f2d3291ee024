/*
 * Moves name boards to their targets on each update and switches them on or off. The update calls
 * UpdateFollow, which tests whether the target is in view, places the board only if it is, and
 * ends in UpdateVisible, where that result is combined with the scripts' wish. If a needed
 * reference is missing, UpdateFollow returns early and leaves both position and visibility as they
 * were.
 */
#include "ui/boards/TopboardFollow.h"

#include <cmath>

#include "platform/engine/device/Device.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "runtime/root/GameRuntime.h"

namespace quillon {

using engine::Vector3;

// The two visibility flags are not registered as fields; both start out true and change at run
// time.
const TypeInfo& TopboardFollowBase::StaticType() {
  static const TypeInfo type =
      ClassBuilder<TopboardFollowBase, UpdateBehaviourAtStart>("Quillon.TopboardFollowBase")
          .Field("target", &TopboardFollowBase::target)
          .Field("offset", &TopboardFollowBase::offset)
          .Field("smooth", &TopboardFollowBase::smooth)
          .Field("smoothThreshold", &TopboardFollowBase::smoothThreshold)
          .Field("enableSmooth", &TopboardFollowBase::enableSmooth)
          .Field("canvasTransform", &TopboardFollowBase::canvasTransform)
          .Build();
  return type;
}

const TypeInfo& TopboardFollow::StaticType() {
  static const TypeInfo type = ClassBuilder<TopboardFollow, TopboardFollowBase>("Quillon.TopboardFollow")
                                   .Field("worldCamera", &TopboardFollow::worldCamera)
                                   .Build();
  return type;
}

const TypeInfo& TopboardFollow3D::StaticType() {
  static const TypeInfo type = ClassBuilder<TopboardFollow3D, TopboardFollowBase>("Quillon.TopboardFollow3D")
                                   .Field("canvas3D", &TopboardFollow3D::canvas3D)
                                   .Field("viewSpaceWidth", &TopboardFollow3D::viewSpaceWidth)
                                   .Build();
  return type;
}

Vector3 TopboardFollowBase::ToScreenPosition() const {
  Ref<engine::Camera> camera = Camera();
  if (!camera || !target) return {};
  Vector3 s = camera->WorldToScreenPoint(target->Position() + offset);
  // A point behind the camera has its signs turned: (300, 200) at depth -5 is returned as (-300,
  // -200). No camera or no target gives the zero vector.
  if (s.z < 0) return {-s.x, -s.y, 0};
  return {s.x, s.y, 0};
}

void TopboardFollowBase::SetViewVisible(bool visible) {
  isViewVisible = visible;
  UpdateVisible();
}

// Holds only until the next completed UpdateFollow, which writes its own result into the same
// flag.
void TopboardFollowBase::SetScreenVisible(bool visible) {
  isScreenVisible = visible;
  UpdateVisible();
}

void TopboardFollowBase::UpdateVisible() {
  bool shown = isScreenVisible && isViewVisible;
  Ref<engine::GameObject> object = GetGameObject();
  if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

void TopboardFollow::Start() {
  if (!worldCamera) {
    if (Ref<GameRuntime> runtime = GameRuntime::instance()) worldCamera = runtime->mainCamera;
  }
  if (!canvasTransform) {
    if (Ref<engine::Canvas> canvas = engine::Canvas::Of(*this))
      canvasTransform = engine::RectTransform::Find(*canvas);
  }
  // The base starts last, once the camera and canvas have been looked up.
  TopboardFollowBase::Start();
}

void TopboardFollow::UpdateFollow(float deltaTime) {
  Ref<engine::Transform> own = GetTransform();
  if (!own || !target || !worldCamera || !canvasTransform) return;
  Vector3 s = worldCamera->WorldToScreenPoint(target->Position() + offset);
  const auto& facts = engine::Device::Facts();
  float width = static_cast<float>(facts.screenWidth), height = static_cast<float>(facts.screenHeight);
  isScreenVisible = s.z > 0 && s.x >= 0 && s.x <= width && s.y >= 0 && s.y <= height;
  if (isScreenVisible) {
    engine::Rect canvas = canvasTransform->GetRect();
    Vector3 local = own->LocalPosition();
    Vector3 current(local.x, local.y, 0);
    // Converts screen pixels to canvas units measured from the centre. On a 1920 by 1080 screen
    // with a canvas of 1280 by 720, the point (1440, 270) becomes (320, -180).
    Vector3 goal((s.x / width - 0.5f) * canvas.width, (s.y / height - 0.5f) * canvas.height, 0);
    float distance2 = (current - goal).SqrMagnitude();
    // Offsets of up to one unit are ignored, so tiny changes do not move the board. Distances are
    // compared as squares, which avoids a root.
    if (distance2 > 1) {
      // With smooth at 8 and a frame of 0.016 seconds, a glide covers 12.8 percent of the
      // remaining gap; at the threshold or beyond it, the board jumps.
      bool glide = enableSmooth && distance2 < smoothThreshold * smoothThreshold;
      own->SetLocalPosition(glide ? Vector3::Lerp(current, goal, smooth * deltaTime) : goal);
    }
  }
  UpdateVisible();
}

void TopboardFollow3D::Start() {
  if (!canvas3D) {
    Ref<engine::Transform> parent = GetTransform()->Parent();
    // Looks at the direct parent only, not at objects further up.
    if (parent) canvas3D = parent->GetGameObject()->GetComponent<Topboard3DCanvas>();
  }
  TopboardFollowBase::Start();
}

void TopboardFollow3D::UpdateFollow(float /*deltaTime*/) {
  Ref<engine::Transform> own = GetTransform();
  if (!own || !target || !canvas3D) return;
  // Read anew on each update, so a board started before its canvas simply waits until the camera
  // is set.
  Ref<engine::Camera> camera = canvas3D->worldCamera;
  if (!camera) return;
  Vector3 w = target->Position() + offset;
  Vector3 p = camera->GetTransform()->InverseTransformPoint(w);
  float n = camera->nearClipPlane;
  // Half the height of the near plane; times the aspect it is half the width. The target is
  // projected onto this plane and tested there.
  float h = n * std::tan(camera->fieldOfView * engine::Mathf::Deg2Rad * 0.5f);
  float a = camera->Aspect();
  isScreenVisible = false;
  // A target in the camera's plane divides by zero; the comparisons below then fail, as they should.
  float y = p.y * n / p.z;
  if (-h <= y && y <= h) {
    float x = p.x * n / p.z;
    float half = canvas3D->viewSpacleWidth * viewSpaceWidth * 0.5f;
    // Both side edges must fit, while the test above takes only the centre's height.
    if (x - half >= -h * a && x + half <= h * a) {
      isScreenVisible = true;
      own->SetPositionAndRotation(w, camera->GetTransform()->Rotation());
      // Carries the width on the near plane out to the target's depth. With a depth of 5, a near
      // plane at 0.3 and a width of 0.03 this gives 0.5 world units, and a rectangle 100 wide is
      // scaled by 0.005. The absolute value keeps the scale positive.
      float worldWidth = std::abs(p.z * (x - half) / n - p.z * (x + half) / n);
      Ref<engine::RectTransform> rect = engine::RectTransform::Find(*this);
      float boardWidth = rect ? rect->GetRect().width : 1;
      float scale = worldWidth / boardWidth;
      own->SetLocalScale({scale, scale, scale});
    }
  }
  UpdateVisible();
}

}  // namespace quillon
