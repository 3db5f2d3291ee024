#pragma once
/// Short operations on transforms: finding descendants by name or path, moving and removing children,
/// and setting single coordinates, yaws and whole poses.

#include <string_view>

#include "platform/engine/object/Transform.h"

/// Angles in degrees; the yaw is the Euler y angle. Nothing is caught: a null or destroyed transform
/// throws the engine's error. Main thread only.
namespace quillon::TransformExtension {

using engine::Transform;
using engine::Vector3;

/// Schedules every child's object for destruction at the end of the frame.
void RemoveAllChildren(const Ref<Transform>& t);
/// Destroys every child's object now.
void RemoveAllChildrenImmediate(const Ref<Transform>& t);
/// Moves src's children under dst, appended in their order.
void TransferChildren(const Ref<Transform>& src, const Ref<Transform>& dst, bool worldPositionStays);
/// Moves src's last child under newParent and returns it; null when src has none.
Ref<Transform> PopChild(const Ref<Transform>& src, const Ref<Transform>& newParent, bool worldPositionStays);
/// A direct child of that name first, else the first match under each child in turn; never t itself.
Ref<Transform> FindChildRecursively(const Ref<Transform>& t, std::string_view name);
/// Child by child along "a/b/c", empty segments included; null as soon as one is missing.
Ref<Transform> FindWithPath(const Ref<Transform>& t, std::string_view path);

void SetPosition(const Ref<Transform>& t, float x, float y, float z);
/// Keeps the world height.
void SetPosition2D(const Ref<Transform>& t, float x, float z);
float GetPositionX(const Ref<Transform>& t);
float GetPositionY(const Ref<Transform>& t);
float GetPositionZ(const Ref<Transform>& t);
void SetPositionX(const Ref<Transform>& t, float value);
void SetPositionY(const Ref<Transform>& t, float value);
void SetPositionZ(const Ref<Transform>& t, float value);
void SetEuler(const Ref<Transform>& t, float x, float y, float z);
/// World angles (0, yaw, 0): pitch and roll become 0.
void SetYaw(const Ref<Transform>& t, float yaw);
float GetYaw(const Ref<Transform>& t);
void SetTransform2D(const Ref<Transform>& t, float x, float z, float yaw);
void SetTransform(const Ref<Transform>& t, Vector3 position, Vector3 euler);

void SetLocalPosition(const Ref<Transform>& t, float x, float y, float z);
float GetLocalPositionX(const Ref<Transform>& t);
float GetLocalPositionY(const Ref<Transform>& t);
float GetLocalPositionZ(const Ref<Transform>& t);
void SetLocalPositionX(const Ref<Transform>& t, float value);
void SetLocalPositionY(const Ref<Transform>& t, float value);
void SetLocalPositionZ(const Ref<Transform>& t, float value);
void SetLocalEuler(const Ref<Transform>& t, float x, float y, float z);
void SetLocalScale(const Ref<Transform>& t, float x, float y, float z);
void SetLocalYaw(const Ref<Transform>& t, float yaw);
float GetLocalYaw(const Ref<Transform>& t);
void SetLocalTransform(const Ref<Transform>& t, Vector3 position, Vector3 euler);
void SetLocalTransform(const Ref<Transform>& t, Vector3 position, Vector3 euler, Vector3 scale);

}  // namespace quillon::TransformExtension
