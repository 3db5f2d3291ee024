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
  if (dot == std::string_view::npos || dot + 2 != property.size()) return -1;
  const char axis = property[dot + 1];
  return axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : -1;
}

float Blend(float from, float to, float weight) { return weight >= 1 ? to : from + (to - from) * weight; }

void WriteTransform(Transform& transform, std::string_view property, float value, float weight) {
  std::string_view vector;
  const int axis = SplitAxis(property, vector);
  if (axis < 0) return;
  if (vector.starts_with("m_")) vector.remove_prefix(2);
  if (vector == "localPosition" || vector == "LocalPosition") {
    Vector3 position = transform.LocalPosition();
    position[axis] = Blend(position[axis], value, weight);
    transform.SetLocalPosition(position);
  } else if (vector == "localScale" || vector == "LocalScale") {
    Vector3 scale = transform.LocalScale();
    scale[axis] = Blend(scale[axis], value, weight);
    transform.SetLocalScale(scale);
  } else if (vector == "localEulerAngles" || vector == "LocalEulerAngles" ||
             vector == "localEulerAnglesRaw") {
    Vector3 angles = transform.LocalEulerAngles();
    angles[axis] = weight >= 1 ? value : angles[axis] + Mathf::DeltaAngle(angles[axis], value) * weight;
    transform.SetLocalEulerAngles(angles);
  }
}

void WriteField(Component& component, const TypeInfo& type, std::string_view property, float value,
                float weight) {
  const FieldInfo* field = type.FindField(property);
  if (field == nullptr || &field->Type() != &TypeOf<float>()) return;
  float& slot = *static_cast<float*>(field->In(component));
  slot = Blend(slot, value, weight);
}

}  // namespace

void Sample(GameObject& root, const AnimationClip& clip, float seconds, float weight) {
  if (!(weight > 0)) return;
  for (const AnimationClip::Binding& binding : clip.Bindings()) {
    if (!binding.curve || binding.type == nullptr) continue;
    Ref<Transform> target =
        binding.path.empty() ? root.GetTransform() : root.GetTransform()->Find(binding.path);
    if (!target) continue;
    const float value = binding.curve->Evaluate(seconds);
    if (binding.type == &Transform::StaticType()) {
      WriteTransform(*target, binding.propertyName, value, weight);
    } else if (Ref<Component> component = target->GetGameObject()->GetComponent(*binding.type)) {
      WriteField(*component, *binding.type, binding.propertyName, value, weight);
    }
  }
}

}  // namespace quillon::engine::ClipSampler
