/*
 * Resizes scene planes, quads and UI rectangles to suit the camera's aspect, the canvas or the
 * parent. Most of the components record their original size or scale before the first fit
 * overwrites it, and work out later fits from that record. FillParentAdapter and the controlNode
 * mode of FullScreenImageAdapt read the current rectangles instead. StretchFullScreenAdapt alone
 * subscribes to resolution changes; the others fit at start-up, or on enabling for
 * FillParentAdapter, and otherwise when their fitting method is called.
 */
#include "ui/adapters/ScreenAdapters.h"

#include <cmath>

#include "platform/engine/log/Debug.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "runtime/root/GameRuntime.h"

namespace quillon {

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Gives null when the component has no canvas, and callers must allow for that.
Ref<RectTransform> NearestCanvasRect(const engine::Component& component) {
  Ref<engine::Canvas> canvas = engine::Canvas::Of(component);
  return canvas ? RectTransform::Find(*canvas) : nullptr;
}

// Changes the size and leaves the anchors as they are, so it also suits rectangles whose anchors
// must be kept.
void SetSize(RectTransform& rect, float width, float height) {
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

}  // namespace

const TypeInfo& PlaneAdapt::StaticType() {
  static const TypeInfo type = ClassBuilder<PlaneAdapt, engine::Behaviour>("Quillon.PlaneAdapt")
                                   .Field("camera", &PlaneAdapt::camera)
                                   .Build();
  return type;
}

void PlaneAdapt::Start() {
  if (!camera) camera = engine::Camera::Main();
  // Must be read before Adapt, which always multiplies this stored scale, so repeated calls do not
  // compound.
  oriScale = GetTransform()->LocalScale();
  Adapt();
}

void PlaneAdapt::Adapt() {
  if (!camera) return;
  float aspect = camera->Aspect();
  // An aspect of 2.0 against the design's 1.779 gives a factor of about 1.124 on all three axes.
  if (aspect > oriAspect) GetTransform()->SetLocalScale(oriScale * (aspect / oriAspect));
}

const TypeInfo& StretchFullScreenAdapt::StaticType() {
  static const TypeInfo type =
      ClassBuilder<StretchFullScreenAdapt, engine::Behaviour>("Quillon.StretchFullScreenAdapt")
          .Field("canvasTransform", &StretchFullScreenAdapt::canvasTransform)
          .Field("ignoreAspect", &StretchFullScreenAdapt::ignoreAspect)
          .Field("ignoreWidth", &StretchFullScreenAdapt::ignoreWidth)
          .Field("ignoreHeight", &StretchFullScreenAdapt::ignoreHeight)
          .Build();
  return type;
}

void StretchFullScreenAdapt::Start() {
  if (!canvasTransform) canvasTransform = NearestCanvasRect(*this);
  targetTransform = RectTransform::Of(GetGameObject());
  // The size is taken before the first Adapt, which overwrites the rectangle. Both sides must be
  // above zero because Adapt divides by them.
  engine::Rect rect = targetTransform->GetRect();
  originalWdth = rect.width;
  originalHeight = rect.height;
  if (originalWdth > 0 && originalHeight > 0) {
    Adapt();
  } else {
    engine::Debug::LogError("invalid size  : " + GetGameObject()->Name());
    engine::EngineObject::Destroy(RefTo(this));
  }
  if (Ref<GameRuntime> runtime = GameRuntime::instance()) {
    runtime->resolutionChangeEvent.Add(Delegate<void()>::Bind(this, &StretchFullScreenAdapt::Adapt));
  }
}

void StretchFullScreenAdapt::OnDestroy() {
  if (Ref<GameRuntime> runtime = GameRuntime::instance()) {
    runtime->resolutionChangeEvent.Remove(Delegate<void()>::Bind(this, &StretchFullScreenAdapt::Adapt));
  }
}

void StretchFullScreenAdapt::Adapt() {
  if (!canvasTransform || !targetTransform) return;
  engine::Rect canvas = canvasTransform->GetRect();
  RectTransform& target = *targetTransform;
  // With one axis ignored, only the other is set to the canvas and ignoreAspect plays no part.
  // With both ignored, nothing changes.
  if (!ignoreWidth && !ignoreHeight) {
    if (ignoreAspect) {
      SetSize(target, canvas.width, canvas.height);
    } else {
      // The larger ratio makes the rectangle cover the canvas, with one axis possibly overhanging.
      // For 200 by 100 on a canvas of 1920 by 1080 the ratios are 9.6 and 10.8, so the size
      // becomes 2160 by 1080.
      float k = std::max(canvas.width / originalWdth, canvas.height / originalHeight);
      SetSize(target, k * originalWdth, k * originalHeight);
    }
  } else if (!ignoreWidth) {
    target.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, canvas.width);
  } else if (!ignoreHeight) {
    target.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, canvas.height);
  }
}

const TypeInfo& QuadFullScreenAdapt::StaticType() {
  static const TypeInfo type =
      ClassBuilder<QuadFullScreenAdapt, engine::Behaviour>("Quillon.QuadFullScreenAdapt").Build();
  return type;
}

void QuadFullScreenAdapt::Awake() {
  // Kept because Adapter overwrites the local scale that it divides by.
  originScale = GetTransform()->LocalScale();
  Adapter();
}

void QuadFullScreenAdapt::Adapter() {
  Ref<engine::Camera> camera = engine::Camera::Main();
  if (!camera) return;
  // The view's height at this distance is twice the distance times the tangent of half the
  // vertical field of view, and its width is that times the aspect. With an original scale of 1, a
  // distance of 10 and a field of 60 degrees, the height is about 11.55 and, at 16:9, the width
  // about 20.53.
  float distance = (GetTransform()->Position() - camera->GetTransform()->Position()).Magnitude();
  float t = std::tan(camera->fieldOfView * engine::Mathf::Deg2Rad * 0.5f);
  GetTransform()->SetLocalScale(
      {2 * distance * t * camera->Aspect() / originScale.x, 2 * distance * t / originScale.y, 1});
}

const TypeInfo& FullScreenImageAdapt::StaticType() {
  static const TypeInfo type =
      ClassBuilder<FullScreenImageAdapt, engine::Behaviour>("Quillon.FullScreenImageAdapt")
          .Field("controlNode", &FullScreenImageAdapt::controlNode)
          .Field("camera_", &FullScreenImageAdapt::camera_)
          .Field("oriAspect", &FullScreenImageAdapt::oriAspect)
          .Build();
  return type;
}

void FullScreenImageAdapt::Start() {
  if (!camera_) camera_ = engine::Camera::Main();
  rectTransform = RectTransform::Of(GetGameObject());
  engine::Rect rect = rectTransform->GetRect();
  oriSize = {rect.width, rect.height};
  childNode.clear();
  if (controlNode) childNode = GetGameObject()->GetComponentsInChildren<RectTransform>(true);
  Adapt();
}

void FullScreenImageAdapt::Adapt() {
  if (!camera_ || !rectTransform) return;
  float aspect = camera_->Aspect();
  // The larger aspect is always divided by the smaller, so the factor is never below 1. At an
  // aspect of 1.5 against 1.78 it is about 1.187, and an image of 1000 by 500 becomes 1187 by 594.
  float s = aspect > oriAspect ? aspect / oriAspect : aspect < oriAspect ? oriAspect / aspect : 1.0f;
  if (controlNode) {
    for (const auto& node : childNode) {
      if (!node) continue;
      Vector2 size = node->SizeDelta();
      SetSize(*node, std::ceil(size.x * s), std::ceil(size.y * s));
    }
  } else {
    SetSize(*rectTransform, std::ceil(oriSize.x * s), std::ceil(oriSize.y * s));
  }
}

const TypeInfo& DescribeType(TypeTag<FillParentAdapter::FillMode>) {
  using Mode = FillParentAdapter::FillMode;
  static const TypeInfo type = EnumBuilder<Mode>("Quillon.FillParentAdapter.FillMode")
                                   .Value("FillAll", Mode::FillAll)
                                   .Value("KeepWidth", Mode::KeepWidth)
                                   .Value("KeepHeight", Mode::KeepHeight)
                                   .Value("KeepAll", Mode::KeepAll)
                                   .Build();
  return type;
}

const TypeInfo& FillParentAdapter::StaticType() {
  static const TypeInfo type =
      ClassBuilder<FillParentAdapter, engine::UIBehaviour>("Quillon.FillParentAdapter")
          .Field("fillMode", &FillParentAdapter::fillMode)
          .Field("keepAnchor", &FillParentAdapter::keepAnchor)
          .Build();
  return type;
}

void FillParentAdapter::Start() {
  isStarted = true;
  Adapter();
}

// Does nothing until Start has made the first fit; after that, each enabling refits the rectangle,
// since the parent may have changed size while it was disabled.
void FillParentAdapter::OnEnable() {
  if (isStarted) Adapter();
}

void FillParentAdapter::Adapter() {
  Ref<RectTransform> own = RectTransform::Of(GetGameObject());
  Ref<RectTransform> parent = own->ParentRect();
  if (!parent) return;
  engine::Rect outer = parent->GetRect(), rect = own->GetRect();
  // Every mode keeps the ratio r, so another call with an unchanged parent gives the same size.
  // For a parent of 400 by 300 and an own size of 200 by 100, r is 2 and the parent counts as
  // narrower: FillAll and KeepHeight give 600 by 300, KeepAll and KeepWidth give 400 by 200.
  float pw = outer.width, ph = outer.height, r = rect.width / rect.height;
  bool narrower = pw / ph < r;
  float width = 0, height = 0;
  switch (fillMode) {
    case FillMode::FillAll:
      narrower ? (width = r * ph, height = ph) : (width = pw, height = pw / r);
      break;
    case FillMode::KeepWidth:
      width = pw, height = pw / r;
      break;
    case FillMode::KeepHeight:
      width = r * ph, height = ph;
      break;
    case FillMode::KeepAll:
      narrower ? (width = pw, height = pw / r) : (width = r * ph, height = ph);
      break;
    default:
      return;
  }
  if (keepAnchor) {
    SetSize(*own, width, height);
    return;
  }
  // With both anchors on the same point, the size delta is the size itself, so the anchors have to
  // be set for the last line to mean width and height.
  own->SetAnchorMin({0.5f, 0.5f});
  own->SetAnchorMax({0.5f, 0.5f});
  own->SetPivot({0.5f, 0.5f});
  own->SetAnchoredPosition({0, 0});
  own->SetSizeDelta({width, height});
}

// Each call makes a new object and sets no parent; placing it is left to the caller.
Ref<engine::GameObject> DefaultControls::CreateImage(const Ref<Object>&) {
  Ref<engine::GameObject> object = engine::GameObject::Create("Image");
  RectTransform::Of(object)->SetSizeDelta(s_ImageElementSize);
  object->AddComponent<engine::Image>();
  return object;
}

}  // namespace quillon
