/*
 * Implements the transform helpers as thin calls on the engine's transform. Name lookups rest on
 * one search among direct children, which the recursive and the path search repeat level by level.
 * Operations that remove or move all children work on a copy of the child list, because they
 * change that list as they go. The coordinate setters read the current vector, replace one part
 * and write the whole back, in world space or relative to the parent.
 */
#include "core/extensions/TransformExtension.h"

#include <vector>

#include "base/Text.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::TransformExtension {

namespace {
// The first direct child, in child order, whose name matches exactly, else null. Siblings may
// share a name; the later ones are not reachable through this.
Ref<Transform> Child(const Ref<Transform>& t, std::string_view name) {
  for (const Ref<Transform>& child : t->Children()) {
    if (child->Name() == name) return child;
  }
  return nullptr;
}

template <class Destroy>
void RemoveChildren(const Ref<Transform>& t, Destroy&& destroy) {
  const std::vector<Ref<Transform>> children = t->Children();  // destruction changes the list
  for (const Ref<Transform>& child : children) destroy(Ref<engine::EngineObject>(child->GetGameObject()));
}
}  // namespace

void RemoveAllChildren(const Ref<Transform>& t) {
  RemoveChildren(t, [](const Ref<engine::EngineObject>& object) { engine::EngineObject::Destroy(object); });
}

void RemoveAllChildrenImmediate(const Ref<Transform>& t) {
  RemoveChildren(
      t, [](const Ref<engine::EngineObject>& object) { engine::EngineObject::DestroyImmediate(object); });
}

void TransferChildren(const Ref<Transform>& src, const Ref<Transform>& dst, bool worldPositionStays) {
  // Each SetParent takes a child away from src, so the loop walks a copy and not the list that
  // shrinks under it.
  const std::vector<Ref<Transform>> children = src->Children();
  for (const Ref<Transform>& child : children) child->SetParent(dst, worldPositionStays);
}

Ref<Transform> PopChild(const Ref<Transform>& src, const Ref<Transform>& newParent, bool worldPositionStays) {
  if (src->ChildCount() == 0) return nullptr;
  // With three children this takes index 2. The zero check above keeps the index from becoming -1.
  Ref<Transform> last = src->GetChild(src->ChildCount() - 1);
  last->SetParent(newParent, worldPositionStays);
  return last;
}

Ref<Transform> FindChildRecursively(const Ref<Transform>& t, std::string_view name) {
  if (Ref<Transform> direct = Child(t, name)) return direct;
  // Depth first: the whole subtree of one child is searched before the next child. If t holds A
  // and B, and X exists as A/C/X and as B/X, the result is A/C/X although B/X lies nearer to t.
  for (const Ref<Transform>& child : t->Children()) {
    if (Ref<Transform> found = FindChildRecursively(child, name)) return found;
  }
  return nullptr;
}

Ref<Transform> FindWithPath(const Ref<Transform>& t, std::string_view path) {
  Ref<Transform> at = t;
  for (std::string_view segment : Split(path, '/')) {
    at = Child(at, segment);
    // The next step would read the children of a null transform, so the walk stops here. For
    // "a/b", a is looked up under t, then b under a.
    if (!at) return nullptr;
  }
  return at;
}

void SetPosition(const Ref<Transform>& t, float x, float y, float z) { t->SetPosition({x, y, z}); }
// Reads the world y and writes it back; the two numbers are x and z, not x and y.
void SetPosition2D(const Ref<Transform>& t, float x, float z) { t->SetPosition({x, t->Position().y, z}); }
float GetPositionX(const Ref<Transform>& t) { return t->Position().x; }
float GetPositionY(const Ref<Transform>& t) { return t->Position().y; }
float GetPositionZ(const Ref<Transform>& t) { return t->Position().z; }

// The position is set only as a whole, hence read, change, write: (1, 2, 3) with value 5 becomes
// (5, 2, 3). The other single-coordinate setters work alike.
void SetPositionX(const Ref<Transform>& t, float value) {
  Vector3 position = t->Position();
  position.x = value;
  t->SetPosition(position);
}
void SetPositionY(const Ref<Transform>& t, float value) {
  Vector3 position = t->Position();
  position.y = value;
  t->SetPosition(position);
}
void SetPositionZ(const Ref<Transform>& t, float value) {
  Vector3 position = t->Position();
  position.z = value;
  t->SetPosition(position);
}

void SetEuler(const Ref<Transform>& t, float x, float y, float z) { t->SetEulerAngles({x, y, z}); }
void SetYaw(const Ref<Transform>& t, float yaw) { t->SetEulerAngles({0.0f, yaw, 0.0f}); }
float GetYaw(const Ref<Transform>& t) { return t->EulerAngles().y; }

// Combines the rules of its two steps: the height stays, while pitch and roll are reset to 0.
void SetTransform2D(const Ref<Transform>& t, float x, float z, float yaw) {
  SetPosition2D(t, x, z);
  SetYaw(t, yaw);
}

void SetTransform(const Ref<Transform>& t, Vector3 position, Vector3 euler) {
  t->SetPosition(position);
  t->SetEulerAngles(euler);
}

void SetLocalPosition(const Ref<Transform>& t, float x, float y, float z) { t->SetLocalPosition({x, y, z}); }
float GetLocalPositionX(const Ref<Transform>& t) { return t->LocalPosition().x; }
float GetLocalPositionY(const Ref<Transform>& t) { return t->LocalPosition().y; }
float GetLocalPositionZ(const Ref<Transform>& t) { return t->LocalPosition().z; }

// Counterpart of SetPositionX in the parent's space; y and z keep their local values.
void SetLocalPositionX(const Ref<Transform>& t, float value) {
  Vector3 position = t->LocalPosition();
  position.x = value;
  t->SetLocalPosition(position);
}
void SetLocalPositionY(const Ref<Transform>& t, float value) {
  Vector3 position = t->LocalPosition();
  position.y = value;
  t->SetLocalPosition(position);
}
void SetLocalPositionZ(const Ref<Transform>& t, float value) {
  Vector3 position = t->LocalPosition();
  position.z = value;
  t->SetLocalPosition(position);
}

void SetLocalEuler(const Ref<Transform>& t, float x, float y, float z) { t->SetLocalEulerAngles({x, y, z}); }
void SetLocalScale(const Ref<Transform>& t, float x, float y, float z) { t->SetLocalScale({x, y, z}); }
// Replaces all three local angles, so a local pitch or roll set before is lost.
void SetLocalYaw(const Ref<Transform>& t, float yaw) { t->SetLocalEulerAngles({0.0f, yaw, 0.0f}); }
float GetLocalYaw(const Ref<Transform>& t) { return t->LocalEulerAngles().y; }

void SetLocalTransform(const Ref<Transform>& t, Vector3 position, Vector3 euler) {
  t->SetLocalPosition(position);
  t->SetLocalEulerAngles(euler);
}

// The overload without a scale leaves the scale as it was; this one sets it last.
void SetLocalTransform(const Ref<Transform>& t, Vector3 position, Vector3 euler, Vector3 scale) {
  SetLocalTransform(t, position, euler);
  t->SetLocalScale(scale);
}

}  // namespace quillon::TransformExtension
