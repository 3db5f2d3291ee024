/*
 * Finds which canvas governs a component and fits root canvases to the screen. The lookups climb
 * the transform parents through Of, which skips disabled canvases, so switching a canvas off can
 * turn one nested in it into a root. FitToScreen then sizes, places and scales a root that is not
 * in world space. An enabled canvas is listed with the update registry, which fits it again when
 * it records draws.
 */
#include "platform/engine/ui/Canvas.h"

#include "platform/engine/device/Device.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScreenCamera.h"

namespace quillon::engine {

const TypeInfo& DescribeType(TypeTag<RenderMode>) {
  static const TypeInfo type = EnumBuilder<RenderMode>("Engine.RenderMode")
                                   .Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
                                   .Value("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
                                   .Value("WorldSpace", RenderMode::WorldSpace)
                                   .Build();
  return type;
}

const TypeInfo& Canvas::StaticType() {
  static const TypeInfo type = ClassBuilder<Canvas, UIBehaviour>("Engine.UI.Canvas")
                                   .Field("renderMode", &Canvas::renderMode_)
                                   .Field("worldCamera", &Canvas::worldCamera)
                                   .Field("planeDistance", &Canvas::planeDistance)
                                   .Field("sortingOrder", &Canvas::sortingOrder)
                                   .Field("overrideSorting", &Canvas::overrideSorting)
                                   .Field("pixelPerfect", &Canvas::pixelPerfect)
                                   .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
                                   .Field("scaleFactor", &Canvas::scaleFactor_)
                                   .Build();
  return type;
}

void Canvas::setScaleFactor(float factor) {
  // NaN is refused too, as the comparison is false for it. FitToScreen divides by this factor.
  if (factor > 0.0f) scaleFactor_ = factor;
}

Ref<Canvas> Canvas::Of(const Component& component) {
  if (!component.IsAlive()) return nullptr;
  for (Ref<Transform> at = component.GetTransform(); at; at = at->Parent()) {
    // Read in place: a graphic asks for its canvas on every rebuild, and a list made for it would allocate.
    for (const auto& component : at->GetGameObject()->Components()) {
      auto* candidate = dynamic_cast<Canvas*>(component.Get());
      if (candidate != nullptr && component->IsAlive() && candidate->Enabled()) return Ref<Canvas>(candidate);
    }
  }
  return nullptr;
}

bool Canvas::isRootCanvas() const {
  Ref<Transform> parent = GetTransform()->Parent();
  // The search starts at the parent, because Of looks at the given object first and would find
  // this canvas itself.
  return !parent || !Of(*parent);
}

Ref<Canvas> Canvas::rootCanvas() const {
  Ref<Canvas> root = RefTo(const_cast<Canvas*>(this));
  while (Ref<Transform> parent = root->GetTransform()->Parent()) {
    Ref<Canvas> above = Of(*parent);
    if (!above) break;
    root = above;
  }
  return root;
}

// Climbs until a canvas overrides sorting or has none above it. With root A, an overriding B
// inside it and a plain C inside B, C sorts with B, and B with itself.
Ref<Canvas> Canvas::SortingCanvas() const {
  Ref<Canvas> at = RefTo(const_cast<Canvas*>(this));
  while (!at->overrideSorting) {
    Ref<Transform> parent = at->GetTransform()->Parent();
    Ref<Canvas> above = parent ? Of(*parent) : nullptr;
    if (!above) break;
    at = above;
  }
  return at;
}

Ref<Component> Canvas::EventCamera() const {
  // The root's mode and camera decide; those set on a nested canvas have no effect here.
  Ref<Canvas> root = rootCanvas();
  if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  return root->worldCamera;
}

void Canvas::FitToScreen() {
  if (!isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
  const ScreenCamera* camera = AsScreenCamera(worldCamera);
  if (renderMode_ == RenderMode::ScreenSpaceCamera && camera == nullptr) return;
  const DeviceFacts& facts = Device::Facts();
  const Vector2 screen(static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight));
  Ref<RectTransform> rect = RectTransform::Of(GetGameObject());
  Ref<Transform> transform = GetTransform();
  // With both anchors at the parent's zero corner, the size delta is the full size and the
  // position counts from that corner to the centre pivot.
  rect->SetAnchorMin(Vector2::Zero());
  rect->SetAnchorMax(Vector2::Zero());
  rect->SetPivot(Vector2(0.5f, 0.5f));
  // The size in canvas units times the scale gives back the pixels: a 1920 by 1080 screen at
  // factor 2 becomes 960 by 540 units, scaled by 2 and centred at (960, 540).
  rect->SetSizeDelta(screen / scaleFactor_);
  if (camera == nullptr) {
    rect->SetAnchoredPosition(screen / 2.0f);
    transform->SetLocalRotation(Quaternion::Identity());
    transform->SetLocalScale(Vector3(scaleFactor_, scaleFactor_, scaleFactor_));
    return;
  }
  // A plane at planeDistance that exactly covers the view: measure the screen's width there.
  const Vector3 forward = camera->CameraRotation() * Vector3::Forward();
  // Finds where the ray through a screen point meets the plane. A slanted ray has to go further to
  // reach the same depth: at a dot product of 0.8 and a plane distance of 100 it travels 125. A
  // ray that does not point forward uses the plain distance, which avoids dividing by zero.
  auto onPlane = [&](Vector2 point) {
    const Ray ray = camera->ScreenPointToRay(point);
    const float along = Vector3::Dot(ray.direction, forward);
    return ray.GetPoint(along > 0.0f ? planeDistance / along : planeDistance);
  };
  const float width =
      Vector3::Distance(onPlane(Vector2(0, screen.y / 2)), onPlane(Vector2(screen.x, screen.y / 2)));
  // World width per canvas unit: a view 192 wide at the plane, on a 1920 pixel screen at factor 2,
  // gives 192 / 960 = 0.2. A screen without width keeps scale 1.
  const float scale = screen.x > 0.0f ? width / (screen.x / scaleFactor_) : 1.0f;
  transform->SetPosition(onPlane(screen / 2.0f));
  transform->SetRotation(camera->CameraRotation());
  transform->SetLocalScale(Vector3(scale, scale, scale));
}

void Canvas::OnEnable() {
  if (Ref<CanvasUpdateRegistry> registry = CanvasUpdateRegistry::Instance()) registry->AddCanvas(RefTo(this));
  // Fitted at once, so that a layout run before the next draw recording already works with the
  // screen's size.
  FitToScreen();
}

void Canvas::OnDisable() {
  if (Ref<CanvasUpdateRegistry> registry = CanvasUpdateRegistry::Instance()) registry->RemoveCanvas(*this);
}

}  // namespace quillon::engine
