/*
 * Gives the image a material of its own at Awake, so that the level SetValue writes does not reach
 * other users of the image's earlier material, and destroys that copy with the component.
 */
#include "ui/effects/WaveBar.h"

#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/Image.h"

namespace quillon {

const TypeInfo& WaveBar::StaticType() {
  static const TypeInfo type = ClassBuilder<WaveBar, engine::Behaviour>("Quillon.WaveBar").Build();
  return type;
}

void WaveBar::Awake() {
  Ref<engine::Image> image = GetGameObject()->GetComponent<engine::Image>();
  if (!image) return;
  Ref<engine::Material> current = image->material().As<engine::Material>();
  mat = current ? MakeRef<engine::Material>(*current) : MakeRef<engine::Material>();
  image->setMaterial(mat);
}

void WaveBar::SetValue(float value) {
  // A value of 0.25 writes 0.75. Without an image at Awake there is no copy, and the call does
  // nothing.
  if (mat) mat->SetFloat("_YOff", 1 - engine::Mathf::Clamp01(value));
}

void WaveBar::OnDestroy() {
  if (mat) engine::EngineObject::Destroy(mat);
}

}  // namespace quillon
