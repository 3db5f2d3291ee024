#include "platform/engine/ui/Graphic.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/MeshModifier.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/layout/LayoutRebuilder.h"

namespace quillon::engine {

const TypeInfo& Graphic::StaticType() {
  static const TypeInfo type = ClassBuilder<Graphic, UIBehaviour>("Engine.UI.Graphic")
                                   .Field("color", &Graphic::color_, FieldFlags::SerializeField)
                                   .Field("material", &Graphic::material_, FieldFlags::SerializeField)
                                   .Field("raycastTarget", &Graphic::raycastTarget)
                                   .Build();
  return type;
}

void Graphic::setColor(Color color) {
  if (color.r == color_.r && color.g == color_.g && color.b == color_.b && color.a == color_.a) return;
  color_ = color;
  SetVerticesDirty();
}

void Graphic::setMaterial(Ref<Asset> material) {
  if (material.Get() == material_.Get()) return;
  material_ = std::move(material);
  SetMaterialDirty();
}

Ref<Canvas> Graphic::canvas() const { return Canvas::Of(*this); }

Ref<RectTransform> Graphic::rectTransform() const { return RectTransform::Find(*this); }

Rect Graphic::GetPixelAdjustedRect() const {
  Ref<RectTransform> rect = rectTransform();
  if (!rect) return Rect();
  const Rect local = rect->GetRect();
  Ref<Canvas> owner = canvas();
  if (!owner || !owner->pixelPerfect || owner->rootCanvas()->renderMode() != RenderMode::ScreenSpaceOverlay)
    return local;
  // Snap the world (screen pixel) corners, then read them back in local space.
  Ref<Transform> transform = GetTransform();
  auto snap = [&](Vector2 point) {
    Vector3 world = transform->TransformPoint(Vector3(point.x, point.y, 0));
    world = Vector3(Mathf::Round(world.x), Mathf::Round(world.y), world.z);
    return Vector2(transform->InverseTransformPoint(world));
  };
  const Vector2 min = snap(local.Min());
  const Vector2 max = snap(local.Max());
  return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
  if (!IsActive()) return;
  if (Ref<RectTransform> rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void Graphic::SetVerticesDirty() {
  if (!IsActive()) return;
  verticesDirty_ = true;
  Queue();
}

void Graphic::SetMaterialDirty() {
  if (!IsActive()) return;
  materialDirty_ = true;
  Queue();
}

void Graphic::Queue() {
  if (queued_) return;
  if (Ref<CanvasUpdateRegistry> registry = CanvasUpdateRegistry::Instance()) {
    queued_ = true;
    registry->QueueGraphic(RefTo(this));
  }
}

void Graphic::Rebuild() {
  if (verticesDirty_) {
    verticesDirty_ = false;
    UpdateGeometry();
  }
  if (materialDirty_) {
    materialDirty_ = false;
    UpdateMaterial();
  }
}

void Graphic::OnPopulateMesh(VertexHelper& mesh) {
  mesh.Clear();
  const Rect rect = GetPixelAdjustedRect();
  const Color32 tint(color_);
  mesh.AddVert(Vector3(rect.XMin(), rect.YMin()), tint, Vector2(0, 0));
  mesh.AddVert(Vector3(rect.XMin(), rect.YMax()), tint, Vector2(0, 1));
  mesh.AddVert(Vector3(rect.XMax(), rect.YMax()), tint, Vector2(1, 1));
  mesh.AddVert(Vector3(rect.XMax(), rect.YMin()), tint, Vector2(1, 0));
  mesh.AddTriangle(0, 1, 2);
  mesh.AddTriangle(2, 3, 0);
}

void Graphic::UpdateGeometry() {
  // The builder works in the mesh's own storage and the effects are gathered into a kept list, so that a
  // label whose text changes every second rebuilds without allocating once it has reached its size.
  VertexHelper builder;
  builder.TakeStorage(mesh_);
  if (rectTransform()) OnPopulateMesh(builder);
  // An effect may add or remove components while it runs: the ones to call are fixed first.
  modifiers_.clear();
  for (const auto& component : GetGameObject()->Components()) {
    if (dynamic_cast<IMeshModifier*>(component.Get()) != nullptr) modifiers_.push_back(component);
  }
  for (const auto& component : modifiers_) {
    if (!component->IsAlive()) continue;
    if (auto behaviour = component.As<Behaviour>(); behaviour && !behaviour->Enabled()) continue;
    dynamic_cast<IMeshModifier*>(component.Get())->ModifyMesh(builder);
  }
  modifiers_.clear();
  builder.MoveToMesh(mesh_);
}

bool Graphic::Raycast(Vector2 screenPoint, const Ref<Component>& eventCamera) const {
  if (!CanvasGroup::BlocksRaycastsFor(*this)) return false;
  for (Ref<Transform> at = GetTransform(); at; at = at->Parent()) {
    Ref<GameObject> object = at->GetGameObject();
    for (const auto& component : object->Components()) {
      auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(component.Get());
      if (filter == nullptr) continue;
      if (auto behaviour = component.As<Behaviour>(); behaviour && !behaviour->Enabled()) continue;
      if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
    // A canvas that sorts on its own is the top of what decides hits below it.
    if (auto own = object->GetComponent<Canvas>(); own && own->overrideSorting) break;
  }
  return true;
}

void Graphic::Awake() { RectTransform::Of(GetGameObject()); }

void Graphic::OnEnable() { SetAllDirty(); }

void Graphic::OnDisable() {
  if (Ref<RectTransform> rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
  depth_ = -1;
}

void Graphic::OnRectTransformDimensionsChange() {
  if (!IsActive()) return;
  SetLayoutDirty();
  SetVerticesDirty();
}

void Graphic::OnDestroyed() {
  material_ = nullptr;
  mesh_.Clear();
  UIBehaviour::OnDestroyed();
}

}  // namespace quillon::engine
