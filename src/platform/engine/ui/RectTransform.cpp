/*
 * Computes a rectangle from its anchors, pivot and size delta against the parent's rectangle, and
 * keeps the transform's local position in step with it. Sync takes in moves made directly on the
 * transform, and Apply writes the position back. Shape changes go through Reshape, which syncs the
 * subtree, makes the change, repositions everything and then notifies the UI components. Sizes are
 * never stored: each GetRect call works them out up the chain of parents.
 */
#include "platform/engine/ui/RectTransform.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace quillon::engine {

namespace {

// A rectangle and its shape before a change, kept so that Reshape can tell which ones to announce.
struct Snapshot {
  Ref<RectTransform> rect;
  Rect before;
};

// Exact: a setter that changes nothing must not reshape (approximate equality would swallow small moves).
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

}  // namespace

const TypeInfo& RectTransform::StaticType() {
  static const TypeInfo type = ClassBuilder<RectTransform, Component>("Engine.UI.RectTransform")
                                   .Field("anchorMin", &RectTransform::anchorMin_)
                                   .Field("anchorMax", &RectTransform::anchorMax_)
                                   .Field("pivot", &RectTransform::pivot_)
                                   .Field("sizeDelta", &RectTransform::sizeDelta_)
                                   .Field("anchoredPosition", &RectTransform::anchored_)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<RectTransform::Axis>) {
  static const TypeInfo type = EnumBuilder<RectTransform::Axis>("Engine.UI.RectTransform.Axis")
                                   .Value("Horizontal", RectTransform::Axis::Horizontal)
                                   .Value("Vertical", RectTransform::Axis::Vertical)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<RectTransform::Edge>) {
  static const TypeInfo type = EnumBuilder<RectTransform::Edge>("Engine.UI.RectTransform.Edge")
                                   .Value("Left", RectTransform::Edge::Left)
                                   .Value("Right", RectTransform::Edge::Right)
                                   .Value("Top", RectTransform::Edge::Top)
                                   .Value("Bottom", RectTransform::Edge::Bottom)
                                   .Build();
  return type;
}

Ref<RectTransform> RectTransform::Of(const Ref<GameObject>& object) {
  return object->GetOrAddComponent<RectTransform>();
}

Ref<RectTransform> RectTransform::Find(const Component& component) {
  GameObject* object = component.IsAlive() ? component.GetGameObject().Get() : nullptr;
  return object ? object->GetComponent<RectTransform>() : nullptr;
}

Ref<RectTransform> RectTransform::ParentRect() const {
  GameObject* object = OwnerOrNull();
  if (object == nullptr) return nullptr;
  Ref<Transform> parent = object->GetTransform()->Parent();
  return parent ? parent->GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectOrEmpty() const {
  Ref<RectTransform> parent = ParentRect();
  return parent ? parent->GetRect() : Rect();
}

Rect RectTransform::GetRect() const {
  const Rect parent = ParentRectOrEmpty();
  // The anchors' share of the parent plus the size delta: in a parent 200 wide, anchors 0 and 1
  // with a delta of -20 give 180, and a pivot of 0.5 puts the left edge at -90. Without a parent
  // rectangle the size is the delta alone.
  const Vector2 size = Vector2::Scale(parent.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Vector2 RectTransform::AnchorReference() const {
  const Rect parent = ParentRectOrEmpty();
  // For a parent spanning -100 to 100, anchors 0 and 1 with a pivot of 0.25 blend to 0.25, which
  // is the point -50.
  const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return parent.Position() + Vector2::Scale(parent.Size(), anchor);
}

void RectTransform::Sync() const {
  GameObject* object = OwnerOrNull();
  if (object == nullptr) return;
  if (!synced_) {
    const_cast<RectTransform*>(this)->Apply();
    return;
  }
  const Vector3 local = object->GetTransform()->LocalPosition();
  // Only a position that differs from the last one recorded counts as a direct move. The anchored
  // position is then derived from it, so the object stays where it was put.
  if (local.x == written_.x && local.y == written_.y) return;
  written_ = Vector2(local.x, local.y);
  anchored_ = written_ - AnchorReference();
}

void RectTransform::Apply() {
  GameObject* object = OwnerOrNull();
  if (object == nullptr) return;
  Ref<Transform> transform = object->GetTransform();
  const Vector2 point = AnchorReference() + anchored_;
  const Vector3 local = transform->LocalPosition();
  // Depth is not governed by the anchors, so the current z is carried over.
  transform->SetLocalPosition(Vector3(point.x, point.y, local.z));
  // Recording the point just written keeps the next Sync from taking it for an outside move.
  written_ = point;
  synced_ = true;
}

template <class Change>
void RectTransform::Reshape(Change&& change) {
  std::vector<Snapshot> tree;
  GameObject* object = OwnerOrNull();
  if (object == nullptr) {
    // With no owner there is no transform to place and nobody to notify, so only the fields
    // change.
    change();
    return;
  }
  for (const auto& transform : object->GetTransform()->SelfAndDescendants()) {
    if (Ref<RectTransform> rect = transform->GetGameObject()->GetComponent<RectTransform>()) {
      // Must happen before the change: Apply overwrites local positions from the anchored ones, so
      // a direct move not yet read would be lost, or be measured against the new parent rectangle.
      rect->Sync();
      tree.push_back({rect, rect->GetRect()});
    }
  }
  change();
  // Parents come before their children, so each child re-anchors against its parent's new rectangle.
  for (const auto& entry : tree) entry.rect->Apply();
  // Announcing waits until the whole subtree is placed, so callbacks see final rectangles. The
  // comparison covers the origin too: a new pivot announces this rectangle even at the same size,
  // while a child of fixed size that merely moved is not announced.
  for (const auto& entry : tree) {
    if (entry.rect && !(entry.rect->GetRect() == entry.before)) entry.rect->Announce();
  }
}

void RectTransform::Announce() const {
  GameObject* object = OwnerOrNull();
  if (object == nullptr) return;
  // Walks a copy of the list because a callback may add or remove components, and checks each is
  // still alive because an earlier callback may have destroyed it.
  for (const auto& component : std::vector<Ref<Component>>(object->Components())) {
    if (auto behaviour = component.As<UIBehaviour>(); behaviour && behaviour->IsAlive())
      behaviour->OnRectTransformDimensionsChange();
  }
}

Vector2 RectTransform::AnchoredPosition() const {
  Sync();
  return anchored_;
}

Vector3 RectTransform::AnchoredPosition3D() const {
  const Vector2 position = AnchoredPosition();
  GameObject* object = OwnerOrNull();
  return Vector3(position.x, position.y, object ? object->GetTransform()->LocalPosition().z : 0.0f);
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  // On first use this writes the loaded position and marks the transform as synced before the new
  // value replaces it.
  Sync();
  anchored_ = value;
  Apply();
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
  SetAnchoredPosition(Vector2(value));
  if (GameObject* object = OwnerOrNull()) {
    Ref<Transform> transform = object->GetTransform();
    Vector3 local = transform->LocalPosition();
    local.z = value.z;
    transform->SetLocalPosition(local);
  }
}

void RectTransform::SetAnchorMin(Vector2 value) {
  if (Same(value, anchorMin_)) return;
  Reshape([&] { anchorMin_ = value; });
}
void RectTransform::SetAnchorMax(Vector2 value) {
  if (Same(value, anchorMax_)) return;
  Reshape([&] { anchorMax_ = value; });
}
void RectTransform::SetPivot(Vector2 value) {
  if (Same(value, pivot_)) return;
  Reshape([&] { pivot_ = value; });
}
void RectTransform::SetSizeDelta(Vector2 value) {
  if (Same(value, sizeDelta_)) return;
  Reshape([&] { sizeDelta_ = value; });
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::OffsetMax() const {
  return AnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
  // Moves the lower-left corner and leaves the upper-right one in place. With size delta 100,
  // pivot 0.5 and anchored position 0, going from -50 to -30 gives an offset of 20, a delta of 80
  // and a position of 10, so the upper corner stays at 10 + 40 = 50.
  const Vector2 offset = value - OffsetMin();
  Reshape([&] {
    sizeDelta_ -= offset;
    anchored_ += Vector2::Scale(offset, Vector2::One() - pivot_);
  });
}

void RectTransform::SetOffsetMax(Vector2 value) {
  // The mirror case: the pivot's share of the growth goes into the position, which holds the
  // lower-left corner still.
  const Vector2 offset = value - OffsetMax();
  Reshape([&] {
    sizeDelta_ += offset;
    anchored_ += Vector2::Scale(offset, pivot_);
  });
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect rect = GetRect();
  return {Vector3(rect.XMin(), rect.YMin()), Vector3(rect.XMin(), rect.YMax()),
          Vector3(rect.XMax(), rect.YMax()), Vector3(rect.XMax(), rect.YMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  // Without an owner the corners stay in local space.
  if (GameObject* object = OwnerOrNull()) {
    Ref<Transform> transform = object->GetTransform();
    for (Vector3& corner : corners) corner = transform->TransformPoint(corner);
  }
  return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const float parentSize = ParentRectOrEmpty().Size()[i];
  Vector2 delta = sizeDelta_;
  // Solves GetRect's size formula for the delta: in a parent 200 wide, anchors 0.25 and 0.75
  // supply 100, so a size of 120 needs a delta of 20.
  delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool fromMax = edge == Edge::Top || edge == Edge::Right;
  const float anchor = fromMax ? 1.0f : 0.0f;
  Reshape([&] {
    Sync();
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    // The position is that of the pivot, measured from the chosen edge. With inset 10, size 50 and
    // pivot 0.5 it is 35 from the left edge and -35 from the right, where inward is negative.
    anchored_[i] = fromMax ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
  });
}

}  // namespace quillon::engine
