/*
 * Exposes the scene hierarchy and the placement of objects to Lua through the Transform class.
 * Free functions stand in where the engine call has several forms or needs a check, and Register
 * mixes them with direct pointers to engine members. Calls act on the transform they are given,
 * and nothing is cached between them.
 */
#include "platform/engine/object/Transform.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Quaternion;
using engine::Space;
using engine::Transform;
using engine::Vector3;

namespace {

// Serves twice: as the one-argument SetParent method and as the setter of the parent property,
// which can pass just one value. An empty parent goes through to the engine unchanged.
void SetParentKeepingWorld(Transform& transform, Ref<Transform> parent) { transform.SetParent(parent); }
void SetParent(Transform& transform, Ref<Transform> parent, bool worldPositionStays) {
  transform.SetParent(parent, worldPositionStays);
}
Ref<Transform> FindChild(Transform& transform, std::string nameOrPath) { return transform.Find(nameOrPath); }
bool IsChildOf(Transform& transform, Ref<Transform> ancestor) {
  // The null test has to come first, because the right side dereferences the ancestor. A nil
  // ancestor therefore gives false rather than an error.
  return ancestor.Get() != nullptr && transform.IsChildOf(*ancestor);
}
// Leaves the reference space to the engine's one-argument form; a script that wants to state the
// space passes it as a second argument and reaches Translate. RotateSelf and Rotate divide the
// work in the same way.
void TranslateSelf(Transform& transform, Vector3 offset) { transform.Translate(offset); }
void Translate(Transform& transform, Vector3 offset, Space relativeTo) {
  transform.Translate(offset, relativeTo);
}
void RotateSelf(Transform& transform, Vector3 eulerDegrees) { transform.Rotate(eulerDegrees); }
void Rotate(Transform& transform, Vector3 eulerDegrees, Space relativeTo) {
  transform.Rotate(eulerDegrees, relativeTo);
}
// The angle is in degrees, as are the Euler angles above, so a quarter turn is 90.
void RotateAround(Transform& transform, Vector3 point, Vector3 axis, float degrees) {
  transform.RotateAround(point, axis, degrees);
}
void LookAtPoint(Transform& transform, Vector3 target) { transform.LookAt(target); }
void LookAtPointWithUp(Transform& transform, Vector3 target, Vector3 worldUp) {
  transform.LookAt(target, worldUp);
}
void LookAtTransform(Transform& transform, Ref<Transform> target) { transform.LookAt(*target); }
void SetSiblingIndex(Transform& transform, int32_t index) { transform.SetSiblingIndex(index); }
int32_t GetSiblingIndex(Transform& transform) { return transform.GetSiblingIndex(); }
int32_t ChildCount(const Transform& transform) { return transform.ChildCount(); }
Ref<Transform> GetChild(Transform& transform, int32_t index) { return transform.GetChild(index); }

}  // namespace

void Engine_TransformWrap::Register(lua::Binder& binder) {
  // Most overloads are separated by argument count: Rotate with a vector runs RotateSelf, and with
  // a vector and a Space it runs Rotate. The forward direction can be assigned, while right, up,
  // root, childCount, lossyScale and the matrices have no setter.
  binder.Class<Transform, engine::Component>("Transform")
      .Method("SetParent", &SetParentKeepingWorld, &SetParent)
      .Method("GetChild", &GetChild)
      .Method("Find", &FindChild)
      .Method("IsChildOf", &IsChildOf)
      .Method("GetSiblingIndex", &GetSiblingIndex)
      .Method("SetSiblingIndex", &SetSiblingIndex)
      .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
      .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
      .Method("SetPositionAndRotation", &Transform::SetPositionAndRotation)
      .Method("TransformPoint", &Transform::TransformPoint)
      .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
      .Method("TransformDirection", &Transform::TransformDirection)
      .Method("InverseTransformDirection", &Transform::InverseTransformDirection)
      .Method("TransformVector", &Transform::TransformVector)
      .Method("InverseTransformVector", &Transform::InverseTransformVector)
      .Method("Translate", &TranslateSelf, &Translate)
      .Method("Rotate", &RotateSelf, &Rotate)
      .Method("RotateAround", &RotateAround)
      // A target of the wrong kind among equal counts is told apart by type: a point or a transform.
      .Method("LookAt", &LookAtPoint, &LookAtTransform, &LookAtPointWithUp)
      .Property("parent", &Transform::Parent, &SetParentKeepingWorld)
      .Getter("root", &Transform::Root)
      .Getter("childCount", &ChildCount)
      .Property("position", &Transform::Position, &Transform::SetPosition)
      .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
      .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
      .Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
      .Property("eulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
      .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale)
      .Getter("lossyScale", &Transform::LossyScale)
      .Property("forward", &Transform::Forward, &Transform::SetForward)
      .Getter("right", &Transform::Right)
      .Getter("up", &Transform::Up)
      .Getter("localToWorldMatrix", &Transform::LocalToWorldMatrix)
      .Getter("worldToLocalMatrix", &Transform::WorldToLocalMatrix)
      .End();
}

}  // namespace quillon::wraps
