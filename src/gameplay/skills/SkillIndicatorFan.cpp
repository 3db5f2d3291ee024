/*
 * Sizes and opens a fan marker by setting its scale and one material value, on a material copy
 * made in Awake and destroyed with the component.
 */
#include "gameplay/skills/SkillIndicatorFan.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

#include <cmath>
#include <utility>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon {

const TypeInfo& SkillIndicatorFan::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SkillIndicatorFan, engine::Behaviour>("SkillIndicatorFan")
          .Field("material", &SkillIndicatorFan::material, FieldFlags::SerializeField)
          .Field("radius", &SkillIndicatorFan::radius, FieldFlags::SerializeField)
          .Field("angle", &SkillIndicatorFan::angle, FieldFlags::SerializeField)
          .Build();
  return type;
}

void SkillIndicatorFan::Awake() {
  const Ref<engine::Renderer> renderer = GetComponentInChildren<engine::Renderer>();
  if (!renderer) return;
  if (material) {
    // The copy lets each fan have its own angle without changing the shared `material`.
    clonedMaterial = MakeRef<engine::Material>(*material);
    renderer->SetSharedMaterial(clonedMaterial);
  }
  setFanInfo(radius, angle);
}

// May run before Awake: the values are stored and the scale applied, and Awake then passes them on
// to the new copy. An opening of 90 degrees gives cos(45), about 0.707.
void SkillIndicatorFan::setFanInfo(float r, float a) {
  radius = r;
  angle = a;
  if (const Ref<engine::Material> copy = clonedMaterial) {
    copy->SetFloat("_CosAngle", std::cos(a / 2.0f * engine::Mathf::Deg2Rad));
  }
  GetTransform()->SetLocalScale({r, r, r});
}

void SkillIndicatorFan::OnDestroyed() {
  // Destroys the copy alone; `material` is left untouched.
  if (clonedMaterial) engine::EngineObject::Destroy(std::exchange(clonedMaterial, nullptr));
  Extends::OnDestroyed();
}

}  // namespace quillon
