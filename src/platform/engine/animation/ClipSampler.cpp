/*
 * Writes curve values to transforms and float fields by two routes that share the same helpers, so
 * both give the same result. The free Sample finds object, component and property anew for each
 * curve on every call. Binding works out once, in Bind, what each curve writes, and Resolve fills
 * in the objects when a sample first needs them. Its targets_ run parallel to the clip's bindings,
 * index for index, so a changed clip, revision or root forces a new Bind before anything is read.
 */
#include "platform/engine/animation/ClipSampler.h"

#include <string_view>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/object/Transform.h"

namespace quillon::engine::ClipSampler {

namespace {

/// "localPosition.x" gives ("localPosition", 0); no axis gives -1.
int SplitAxis(std::string_view property, std::string_view& vector) {
  const size_t dot = property.rfind('.');
  vector = property.substr(0, dot);
  // Exactly one character must follow the last dot: "localPosition.x" passes, while
  // "localPosition" and "localPosition.xy" give -1.
  if (dot == std::string_view::npos || dot + 2 != property.size()) return -1;
  const char axis = property[dot + 1];
  return axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : -1;
}

// A weight of 1 or more returns `to` exactly, without rounding. From 2 to 6 at weight 0.25 gives
// 3.
float Blend(float from, float to, float weight) { return weight >= 1 ? to : from + (to - from) * weight; }

/// Which of a transform's vectors "localPosition.x" and its spellings name, and the axis.
Write TransformVector(std::string_view property, int& axis) {
  std::string_view vector;
  axis = SplitAxis(property, vector);
  if (axis < 0) return Write::Nothing;
  // "m_LocalPosition.x" is left as "LocalPosition", which is why the capitalised spellings are
  // accepted below.
  if (vector.starts_with("m_")) vector.remove_prefix(2);
  if (vector == "localPosition" || vector == "LocalPosition") return Write::Position;
  if (vector == "localScale" || vector == "LocalScale") return Write::Scale;
  if (vector == "localEulerAngles" || vector == "LocalEulerAngles" || vector == "localEulerAnglesRaw")
    return Write::Angles;
  return Write::Nothing;
}

void WriteVector(Transform& transform, Write vector, int axis, float value, float weight) {
  switch (vector) {
    case Write::Position: {
      // Each axis has a curve of its own, so the vector is read, changed in one component and
      // written back; the other two axes keep their values.
      Vector3 position = transform.LocalPosition();
      position[axis] = Blend(position[axis], value, weight);
      transform.SetLocalPosition(position);
      break;
    }
    case Write::Scale: {
      Vector3 scale = transform.LocalScale();
      scale[axis] = Blend(scale[axis], value, weight);
      transform.SetLocalScale(scale);
      break;
    }
    case Write::Angles: {
      Vector3 angles = transform.LocalEulerAngles();
      // Blending goes by the signed shortest difference, because a plain blend would swing the
      // long way round. From 350 to 10 at weight 0.5 the difference is 20, giving 360, where Blend
      // would give 180.
      angles[axis] = weight >= 1 ? value : angles[axis] + Mathf::DeltaAngle(angles[axis], value) * weight;
      transform.SetLocalEulerAngles(angles);
      break;
    }
    case Write::Nothing:
    case Write::Field:
      break;
  }
}

/// The float field `property` of `type`, or null.
const FieldInfo* FloatField(const TypeInfo& type, std::string_view property) {
  const FieldInfo* field = type.FindField(property);
  // Types are compared by address. Fields of any other type are turned down here, which is what
  // makes the cast to float in WriteField valid.
  return field != nullptr && &field->Type() == &TypeOf<float>() ? field : nullptr;
}

void WriteField(Component& component, const FieldInfo& field, float value, float weight) {
  float& slot = *static_cast<float*>(field.In(component));
  slot = Blend(slot, value, weight);
}

Ref<Transform> FindTarget(GameObject& root, const AnimationClip::Binding& binding) {
  return binding.path.empty() ? root.GetTransform() : root.GetTransform()->Find(binding.path);
}

}  // namespace

void Sample(GameObject& root, const AnimationClip& clip, float seconds, float weight) {
  // Written as a negation so that a NaN weight is turned away along with zero and negative ones.
  if (!(weight > 0)) return;
  for (const AnimationClip::Binding& binding : clip.Bindings()) {
    if (!binding.curve || binding.type == nullptr) continue;
    Ref<Transform> target = FindTarget(root, binding);
    if (!target) continue;
    const float value = binding.curve->Evaluate(seconds);
    if (binding.type == &Transform::StaticType()) {
      int axis = -1;
      const Write write = TransformVector(binding.propertyName, axis);
      WriteVector(*target, write, axis, value, weight);
    } else if (Ref<Component> component = target->GetGameObject()->GetComponent(*binding.type)) {
      if (const FieldInfo* field = FloatField(*binding.type, binding.propertyName))
        WriteField(*component, *field, value, weight);
    }
  }
}

void Binding::Sample(GameObject& root, const Ref<AnimationClip>& clip, float seconds, float weight) {
  if (!(weight > 0) || !clip) return;
  // The revision catches curves edited in the same clip, which comparing the clip reference alone
  // would miss.
  if (clip != clip_ || clip->revision() != revision_ || &root != root_) Bind(root, clip);
  const std::vector<AnimationClip::Binding>& curves = clip->Bindings();
  for (size_t i = 0; i < targets_.size(); ++i) {
    Target& target = targets_[i];
    // Bind leaves curves without a curve object or type as Nothing, so this test must come before
    // the curve is dereferenced below.
    if (target.write == Write::Nothing || !Resolve(root, curves[i], target)) continue;
    const float value = curves[i].curve->Evaluate(seconds);
    if (target.write == Write::Field) {
      WriteField(*target.component, *target.field, value, weight);
      continue;
    }
    WriteVector(*target.transform, target.write, target.axis, value, weight);
  }
}

void Binding::Clear() {
  // Only the objects are dropped; write, axis and field depend on the clip alone and stay valid.
  for (Target& target : targets_) {
    target.transform = nullptr;
    target.component = nullptr;
  }
}

// What each curve writes is worked out here once; the objects are found by Resolve as they are needed.
void Binding::Bind(GameObject& root, const Ref<AnimationClip>& clip) {
  clip_ = clip;
  revision_ = clip->revision();
  root_ = &root;
  targets_.clear();
  for (const AnimationClip::Binding& curve : clip->Bindings()) {
    // The slot is added before the curve is checked, so that a skipped curve still takes its index
    // and targets_ stays in step with the clip's bindings.
    Target& target = targets_.emplace_back();
    if (!curve.curve || curve.type == nullptr) continue;
    if (curve.type == &Transform::StaticType()) {
      int axis = -1;
      target.write = TransformVector(curve.propertyName, axis);
      target.axis = static_cast<int8_t>(axis);
    } else if ((target.field = FloatField(*curve.type, curve.propertyName)) != nullptr) {
      target.write = Write::Field;
    }
  }
}

bool Binding::Resolve(GameObject& root, const AnimationClip::Binding& curve, Target& target) {
  if (!target.transform) {
    target.transform = FindTarget(root, curve);
    // The kept component belonged to the former object, so it must be looked up again on the new
    // one.
    target.component = nullptr;
    if (!target.transform) return false;
  }
  if (target.write != Write::Field) return true;
  // A component that is still missing is searched for again at each sample, so one added later is
  // picked up without Clear.
  if (!target.component) target.component = target.transform->GetGameObject()->GetComponent(*curve.type);
  return static_cast<bool>(target.component);
}

}  // namespace quillon::engine::ClipSampler
