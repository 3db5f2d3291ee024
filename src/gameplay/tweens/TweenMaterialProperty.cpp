/*
 * Maps the base tween's eased factor onto one float property of a material. The base calls
 * OnUpdate, which blends from and to and writes through setValue; value reads the property back
 * for the start and end setters. Both accessors resolve the material through Cache on first use.
 */
#include "gameplay/tweens/TweenMaterialProperty.h"

#include "platform/engine/render/renderer/Renderer.h"
#include "platform/engine/ui/Image.h"

namespace quillon {

const TypeInfo& TweenMaterialProperty::StaticType() {
  static const TypeInfo type = ClassBuilder<TweenMaterialProperty, TweenerBase>("TweenMaterialProperty")
                                   .Field("mat", &TweenMaterialProperty::mat)
                                   .Field("propertyName", &TweenMaterialProperty::propertyName)
                                   .Field("from", &TweenMaterialProperty::from)
                                   .Field("to", &TweenMaterialProperty::to)
                                   .Build();
  return type;
}

void TweenMaterialProperty::Cache() {
  // Set before the lookup, so a search that finds no material is not repeated; a material assigned
  // later is still used.
  cached_ = true;
  if (mat) return;
  if (const Ref<engine::Renderer> renderer = GetComponent<engine::Renderer>()) {
    // A renderer takes precedence: the image is looked for only when there is no renderer, even if
    // that renderer yields no material.
    mat = renderer->SharedMaterial();
  } else if (const Ref<engine::Image> image = GetComponent<engine::Image>()) {
    mat = image->material().As<engine::Material>();
  }
}

float TweenMaterialProperty::value() {
  if (!cached_) Cache();
  if (!mat || propertyName.empty() || !mat->HasProperty(propertyName)) return 0;
  return mat->GetFloat(propertyName);
}

void TweenMaterialProperty::setValue(float value) {
  if (!cached_) Cache();
  if (mat && !propertyName.empty()) mat->SetFloat(propertyName, value);
}

// From 2 to 6, a factor of 0.25 gives 3. The factor is not clamped here, so a curve that leaves 0
// to 1 overshoots the ends.
void TweenMaterialProperty::OnUpdate(float factor, bool) { setValue(to * factor + (1.0f - factor) * from); }

Ref<TweenMaterialProperty> TweenMaterialProperty::Begin(const Ref<engine::GameObject>& object, float duration,
                                                        float to) {
  const Ref<TweenMaterialProperty> tween = TweenerBase::Begin<TweenMaterialProperty>(object, duration);
  if (!tween) return nullptr;
  tween->from = tween->value();
  tween->to = to;
  if (duration <= 0) {
    // Writes the end value now instead of on the next update; disabling afterwards keeps the tween
    // from running again.
    tween->Sample(1, true);
    tween->SetEnabled(false);
  }
  return tween;
}

void TweenMaterialProperty::OnDestroyed() {
  mat = nullptr;
  TweenerBase::OnDestroyed();
}

}  // namespace quillon
