/*
 * Places and turns a marker on an ellipse around the centre of its parent, from the target's
 * viewport point. Update stores that point first, since GetEdgePointInScreen reads it. The point
 * gives the direction while the target is beyond the near plane; otherwise the flattened world
 * direction takes over.
 */
#include "gameplay/labels/TargetIndicator.h"

#include <cmath>

#include "core/extensions/ComponentExtension.h"
#include "core/tools/MathTool.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/GameObject.h"
#include "ui/widgets/WidgetExtension.h"

namespace quillon {

using engine::Vector2;
using engine::Vector3;

const TypeInfo& TargetIndicator::StaticType() {
  static const TypeInfo type = ClassBuilder<TargetIndicator, engine::Behaviour>("Quillon.TargetIndicator")
                                   .Field("lookTarget", &TargetIndicator::lookTarget)
                                   .Field("observer", &TargetIndicator::observer)
                                   .Field("camera", &TargetIndicator::camera)
                                   .Field("uiTarget", &TargetIndicator::uiTarget)
                                   .Field("hideInScreen", &TargetIndicator::hideInScreen)
                                   .Build();
  return type;
}

void TargetIndicator::Start() {
  if (!camera) camera = engine::Camera::Main();
  if (!uiTarget) return;
  // The anchors sit at the parent's centre, so the anchored position set in Update is an offset
  // from it; the pivot puts the marker's right edge there.
  uiTarget->SetPivot({1, 0.5f});
  uiTarget->SetAnchorMin({0.5f, 0.5f});
  uiTarget->SetAnchorMax({0.5f, 0.5f});
}

void TargetIndicator::Update() {
  if (!camera || !uiTarget || !lookTarget) return;
  screenPoint = camera->WorldToViewportPoint(lookTarget->Position());
  if (hideInScreen) {
    // A target behind the camera has a mirrored point that may fall inside the view: the depth decides.
    const bool inView = screenPoint.x > 0 && screenPoint.x < 1 && screenPoint.y > 0 && screenPoint.y < 1 &&
                        screenPoint.z >= camera->nearClipPlane;
    ComponentExtension::SetActive(uiTarget, !inView);
  }
  if (!uiTarget->GetGameObject()->ActiveSelf()) return;
  edgePoint = GetEdgePointInScreen();
  const Ref<engine::Transform> parent = uiTarget->GetTransform()->Parent();
  const Ref<engine::RectTransform> area = parent ? WidgetExtension::rectTransform(parent) : nullptr;
  const Vector2 size = area ? area->GetRect().Size() : Vector2();
  // The edge point scales by the full parent size: viewport point (0.8, 0.9) gives (0.3, 0.4),
  // which in a 1000 by 500 parent is (300, 200).
  uiTarget->SetAnchoredPosition({edgePoint.x * size.x, edgePoint.y * size.y});
  uiTarget->GetTransform()->SetLocalEulerAngles({0, 0, MathTool::Dir2Angle(edgePoint.x, edgePoint.y)});
}

Vector2 TargetIndicator::GetEdgePointInScreen() const {
  const bool ahead = camera && screenPoint.z >= camera->nearClipPlane;
  const Vector2 v =
      ahead ? Vector2(screenPoint.x - 0.5f, screenPoint.y - 0.5f).Normalized() : WorldDirectionToUI();
  return v * 0.5f;
}

Vector2 TargetIndicator::WorldDirectionToUI() const {
  if (!lookTarget || !camera) return {};
  const Vector3 from = observer ? observer->Position() : camera->GetTransform()->Position();
  Vector3 d = lookTarget->Position() - from;
  d.y = 0;
  d = d.Normalized();
  Vector3 r = camera->GetTransform()->Right();
  r.y = 0;
  r = r.Normalized();
  // The second term is the dot product with the forward axis (-r.z, r.x), made from the flattened
  // right. With right (1, 0, 0), a target at (3, 0, -4) from the observer gives (0.6, -0.8): right
  // and down.
  return {d.x * r.x + d.z * r.z, r.x * d.z - d.x * r.z};
}

Vector2 TargetIndicator::RaycastWithScreen(float x, float y) {
  if (x == 0 && y == 0) return {0, 0};
  // On a diagonal either axis may lead; the corner of the square is the answer.
  if (std::fabs(x) >= std::fabs(y)) {
    // Clamping the longer axis keeps the other within 0.5 as well, and the divisor is not zero:
    // (1, 0.5) becomes (0.5, 0.25).
    const float X = engine::Mathf::Clamp(x, -0.5f, 0.5f);
    return {X, y / x * X};
  }
  const float Y = engine::Mathf::Clamp(y, -0.5f, 0.5f);
  return {x / y * Y, Y};
}

}  // namespace quillon
