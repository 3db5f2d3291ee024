#include <array>
#include <vector>

#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/ui/UIBehaviour.h"
#include "platform/lua/Sequences.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/ui/UiWraps.h"

namespace quillon::wraps {

using engine::Component;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using Corners = lua::HostArray<Vector3>;

namespace {

Ref<Corners> CornersOf(const std::array<Vector3, 4>& corners) {
  return MakeRef<Corners>(std::vector<Vector3>(corners.begin(), corners.end()));
}
Ref<Corners> WorldCorners(RectTransform& rect) { return CornersOf(rect.GetWorldCorners()); }
Ref<Corners> LocalCorners(RectTransform& rect) { return CornersOf(rect.GetLocalCorners()); }
void SetSize(RectTransform& rect, RectTransform::Axis axis, float size) {
  rect.SetSizeWithCurrentAnchors(axis, size);
}
void SetInset(RectTransform& rect, RectTransform::Edge edge, float inset, float size) {
  rect.SetInsetAndSizeFromParentEdge(edge, inset, size);
}
// The object's transform, for the members a script reads on a rectangle as on the transform it goes with.
Vector3 LocalPosition(RectTransform& rect) { return rect.GetTransform()->LocalPosition(); }
void SetLocalPosition(RectTransform& rect, Vector3 position) {
  rect.GetTransform()->SetLocalPosition(position);
}
Vector3 Position(RectTransform& rect) { return rect.GetTransform()->Position(); }
void SetPosition(RectTransform& rect, Vector3 position) { rect.GetTransform()->SetPosition(position); }
Vector3 LocalScale(RectTransform& rect) { return rect.GetTransform()->LocalScale(); }
void SetLocalScale(RectTransform& rect, Vector3 scale) { rect.GetTransform()->SetLocalScale(scale); }
Ref<engine::Transform> Parent(RectTransform& rect) { return rect.GetTransform()->Parent(); }
void SetParent(RectTransform& rect, Ref<engine::Transform> parent, bool worldPositionStays) {
  rect.GetTransform()->SetParent(parent, worldPositionStays);
}
int32_t ChildCount(RectTransform& rect) { return rect.GetTransform()->ChildCount(); }
Ref<engine::Transform> GetChild(RectTransform& rect, int32_t index) {
  return rect.GetTransform()->GetChild(index);
}

// The point comes back through an output parameter: scripts receive it as a second value.
bool ScreenPointToLocal(Ref<RectTransform> rect, Vector2 screenPoint, Ref<Component> camera, Vector2& local) {
  return rect &&
         engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, camera, local);
}
bool ScreenPointToWorld(Ref<RectTransform> rect, Vector2 screenPoint, Ref<Component> camera, Vector3& world) {
  return rect &&
         engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screenPoint, camera, world);
}
bool ContainsScreenPoint(Ref<RectTransform> rect, Vector2 screenPoint) {
  return rect && engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, nullptr);
}
bool ContainsScreenPointThrough(Ref<RectTransform> rect, Vector2 screenPoint, Ref<Component> camera) {
  return rect && engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera);
}
Vector2 WorldToScreen(Ref<Component> camera, Vector3 worldPoint) {
  return engine::RectTransformUtility::WorldToScreenPoint(camera, worldPoint);
}

}  // namespace

void Engine_UI_RectTransformWrap::Register(lua::Binder& binder) {
  binder.Class<engine::UIBehaviour, engine::Behaviour>("UIBehaviour")
      .Method("IsActive", &engine::UIBehaviour::IsActive)
      .End();
  binder.Class<RectTransform, Component>("RectTransform")
      .Method("GetWorldCorners", &WorldCorners)
      .Method("GetLocalCorners", &LocalCorners)
      .Method("SetSizeWithCurrentAnchors", &SetSize)
      .Method("SetInsetAndSizeFromParentEdge", &SetInset)
      .Method("SetParent", &SetParent)
      .Method("GetChild", &GetChild)
      .Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("anchoredPosition3D", &RectTransform::AnchoredPosition3D,
                &RectTransform::SetAnchoredPosition3D)
      .Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin)
      .Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax)
      .Getter("rect", &RectTransform::GetRect)
      .Getter("parent", &Parent)
      .Getter("childCount", &ChildCount)
      .Property("localPosition", &LocalPosition, &SetLocalPosition)
      .Property("position", &Position, &SetPosition)
      .Property("localScale", &LocalScale, &SetLocalScale)
      .End();
  binder.OpenModule("RectTransform");
  binder.Enum<RectTransform::Axis>("Axis");
  binder.Enum<RectTransform::Edge>("Edge");
  binder.CloseModule();
  binder.StaticLibrary("RectTransformUtility")
      .Function("ScreenPointToLocalPointInRectangle", &ScreenPointToLocal)
      .Function("ScreenPointToWorldPointInRectangle", &ScreenPointToWorld)
      .Function("RectangleContainsScreenPoint", &ContainsScreenPoint, &ContainsScreenPointThrough)
      .Function("WorldToScreenPoint", &WorldToScreen)
      .End();
}

}  // namespace quillon::wraps
