/*
 * Keeps the parent and child links of the hierarchy and converts between local and world poses.
 * Only local values are stored; world values are worked out on demand by recursing through the
 * parents, so their cost grows with depth. Pose setters end in MarkPoseChanged, which lets caches
 * notice a move. SetParent ties the two halves together: it reads the world pose, relinks the
 * transform, restores the pose under the new parent and then has World refresh the active state.
 */
#include "platform/engine/object/Transform.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/object/World.h"
#include "platform/engine/threading/MainThread.h"

namespace quillon::engine {

namespace {

// Component-wise division that maps a zero divisor to zero rather than infinity: a flattened axis has no
// inverse, and a finite answer keeps callers' arithmetic finite.
Vector3 DivideSafe(Vector3 value, Vector3 by) {
  // Dividing (6, 5, 8) by (2, 0, 4) gives (3, 0, 2). Only an exact zero is caught, so a tiny
  // divisor still gives a very large result.
  return {by.x == 0.0f ? 0.0f : value.x / by.x, by.y == 0.0f ? 0.0f : value.y / by.y,
          by.z == 0.0f ? 0.0f : value.z / by.z};
}

}  // namespace

const TypeInfo& Transform::StaticType() {
  static const TypeInfo type = ClassBuilder<Transform, Component>("Engine.Transform")
                                   .Field("localPosition", &Transform::localPosition_)
                                   .Field("localRotation", &Transform::localRotation_)
                                   .Field("localScale", &Transform::localScale_)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<Space>) {
  static const TypeInfo type =
      EnumBuilder<Space>("Engine.Space").Value("World", Space::World).Value("Self", Space::Self).Build();
  return type;
}

void Transform::SetParent(const Ref<Transform>& parent, bool worldPositionStays) {
  MainThread::Check("Transform::SetParent");
  if (!IsAlive()) ThrowNullReference("the transform has been destroyed");
  // A reference that is set but tests false points to a destroyed transform. A plain null is valid
  // and means "make this a root".
  if (parent.Get() != nullptr && !parent) ThrowNullReference("the new parent has been destroyed");
  // A cycle would make every loop that climbs the parents run forever. All the checks come before
  // the first change, so a throw leaves the hierarchy as it was.
  if (parent.Get() == this || (parent && parent->IsChildOf(*this))) {
    throw InvalidOperationError("a transform cannot become a child of itself or of its own descendants");
  }
  // The world pose must be read while the old parent is still linked, since it is computed through
  // that parent.
  Vector3 position = Position();
  Quaternion rotation = Rotation();
  Vector3 scale = LossyScale();
  MarkPoseChanged();
  // Detach erases the reference held by the old parent or by World, so this one keeps the
  // transform alive until it is linked again.
  Ref<Transform> keep = RefTo(this);
  Ref<GameObject> object = GetGameObject();
  Detach();
  World& world = World::Current();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(keep);
    object->SetSceneHandle(parent->GetGameObject()->SceneHandle());
  } else {
    world.AddRoot(*object);
  }
  if (worldPositionStays) {
    // Runs after parent_ is set, because the setters convert world values into the space of the
    // current parent.
    SetPositionAndRotation(position, rotation);
    // With a world scale of 2 and a new parent at 4, the local scale becomes 0.5. An axis on which
    // the parent's scale is zero gets zero.
    localScale_ = parent ? DivideSafe(scale, parent->LossyScale()) : scale;
  }
  // Comes last because it may run component hooks, which should see the finished links and pose.
  world.RefreshActive(*object);
}

void Transform::Detach() {
  MarkPoseChanged();
  if (Transform* parent = parent_.Get()) {
    auto& siblings = parent->children_;
    // parent_ is cleared only after this erase, because `siblings` belongs to the parent and that
    // reference may be what keeps it alive.
    std::erase_if(siblings, [this](const Ref<Transform>& child) { return child.Get() == this; });
    parent_ = nullptr;
  } else if (World* world = World::TryCurrent(); world && OwnerOrNull() != nullptr) {
    world->RemoveRoot(*OwnerOrNull());
  }
}

Ref<Transform> Transform::Root() const {
  const Transform* at = this;
  while (at->parent_.Get() != nullptr) at = at->parent_.Get();
  return RefTo(const_cast<Transform*>(at));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at this transform, so a transform counts as a child of itself.
  for (const Transform* at = this; at != nullptr; at = at->parent_.Get()) {
    if (at == &ancestor) return true;
  }
  return false;
}

Ref<Transform> Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) {
    throw IndexError(Format("child index {0} is outside 0 to {1}", index, ChildCount() - 1));
  }
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (Transform* parent = parent_.Get()) {
    for (size_t i = 0; i < parent->children_.size(); ++i) {
      if (parent->children_[i].Get() == this) return static_cast<int>(i);
    }
    // -1 means the transform has no place in a list: its parent does not hold it or, for a root,
    // there is no world or no owner.
    return -1;
  }
  World* world = World::TryCurrent();
  return world && OwnerOrNull() ? world->RootIndex(*OwnerOrNull()) : -1;
}

void Transform::SetSiblingIndex(int index) {
  if (Transform* parent = parent_.Get()) {
    auto& siblings = parent->children_;
    int from = GetSiblingIndex();
    // The index counts positions after the move. In A, B, C, D, moving B to 2 first leaves A, C, D
    // and then gives A, C, B, D. The upper limit is size - 1 because the list is one shorter when
    // the insert happens.
    int to = index < 0 ? 0
                       : (index >= static_cast<int>(siblings.size()) ? static_cast<int>(siblings.size()) - 1
                                                                     : index);
    Ref<Transform> self = siblings[static_cast<size_t>(from)];
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
  } else if (OwnerOrNull() != nullptr) {
    World::Current().MoveRoot(*OwnerOrNull(), index);
  }
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(parent_.Get() ? parent_.Get()->ChildCount() - 1
                                : static_cast<int>(World::Current().Roots().size()) - 1);
}

// Walks the path a name at a time without making a list of them: animators look their bones up every frame.
Ref<Transform> Transform::Find(std::string_view nameOrPath) const {
  const Transform* at = this;
  // For "a/b", `start` goes 0, 2, 4: the last part has no slash, so `slash` becomes the length, 3,
  // and the next start lies past the end.
  for (size_t start = 0; start <= nameOrPath.size();) {
    const size_t slash = std::min(nameOrPath.find('/', start), nameOrPath.size());
    const std::string_view part = nameOrPath.substr(start, slash - start);
    start = slash + 1;
    const Transform* next = nullptr;
    // The first child with the name is taken for good; a later sibling of the same name is not
    // tried if the rest of the path fails.
    for (const auto& child : at->children_) {
      if (child->Name() == part) {
        next = child.Get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    at = next;
  }
  return at == this ? nullptr : RefTo(const_cast<Transform*>(at));
}

std::vector<Ref<Transform>> Transform::SelfAndDescendants() const {
  // The result is a separate list of references, so a caller can change the hierarchy while going
  // through it.
  std::vector<Ref<Transform>> all;
  CollectSubtree(all);
  return all;
}

void Transform::CollectSubtree(std::vector<Ref<Transform>>& into) const {
  into.push_back(RefTo(const_cast<Transform*>(this)));
  for (const auto& child : children_) child->CollectSubtree(into);
}

Vector3 Transform::Position() const {
  return parent_.Get() ? parent_.Get()->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
  // If an ancestor's scale is zero on an axis, the inverse gives zero there and Position() will
  // not read back the value that was set.
  localPosition_ = parent_.Get() ? parent_.Get()->InverseTransformPoint(position) : position;
  MarkPoseChanged();
}

Quaternion Transform::Rotation() const {
  return parent_.Get() ? parent_.Get()->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
  // Undoes the parent's world rotation from the left, matching Rotation(), which multiplies parent
  // by local. Normalizing keeps rounding errors from building up over repeated turns.
  Quaternion local = parent_.Get() ? Quaternion::Inverse(parent_.Get()->Rotation()) * rotation : rotation;
  localRotation_ = local.Normalized();
  MarkPoseChanged();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
  // Multiplies axis by axis and ignores rotation, so with uneven scales under rotated parents it
  // only approximates the true world scale.
  return parent_.Get() ? Vector3::Scale(parent_.Get()->LossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_.Get() ? parent_.Get()->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(Vector3 point) const {
  // Scale, then rotation, then position. For an unrotated root at (10, 0, 0) with scale 2, the
  // point (1, 0, 0) becomes (2, 0, 0) and then (12, 0, 0).
  Vector3 inParent = localRotation_ * Vector3::Scale(point, localScale_) + localPosition_;
  return parent_.Get() ? parent_.Get()->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
  // The inverse starts at the root and works down, undoing the outermost level first. At each
  // level the position is taken off before the rotation and the scale: (12, 0, 0) goes back to (2,
  // 0, 0) and then (1, 0, 0).
  Vector3 inParent = parent_.Get() ? parent_.Get()->InverseTransformPoint(point) : point;
  return DivideSafe(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 vector) const {
  Vector3 inParent = localRotation_ * Vector3::Scale(vector, localScale_);
  return parent_.Get() ? parent_.Get()->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
  Vector3 inParent = parent_.Get() ? parent_.Get()->InverseTransformVector(vector) : vector;
  return DivideSafe(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
  // The offset is turned but not scaled, so moving by 1 along an own axis covers one world unit
  // even when the scale is 2.
  SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  Quaternion turn = Quaternion::Euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, and on the left about the
  // world's. Swapping the factors would swap the two meanings.
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  // Turns the offset from the pivot: from (1, 0, 0), half a turn about the y axis through the
  // origin leads to (-1, 0, 0). The rotation then takes the same turn, so the same side keeps
  // facing the pivot.
  SetPosition(point + turn * (Position() - point));
  SetRotation(turn * Rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  Vector3 direction = worldTarget - Position();
  // The limit is on the squared length, so it stands for a distance of one millionth of a unit.
  // The rotation is left as it is.
  if (direction.SqrMagnitude() < 1e-12f) return;  // already there: no direction to face
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::OnDestroyed() {
  // Parent and children refer to each other, so both directions are dropped here. This only clears
  // this transform's own links; it does not take it out of the parent's list, which is Detach's
  // work.
  parent_ = nullptr;
  children_.clear();
  Component::OnDestroyed();
}

}  // namespace quillon::engine
