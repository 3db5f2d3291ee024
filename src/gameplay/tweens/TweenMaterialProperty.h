#pragma once
/// A tween of one float property of a material: a dissolve amount, a glow strength.

#include <string>

#include "gameplay/tweens/TweenerBase.h"
#include "platform/engine/render/material/Material.h"

namespace quillon {

/// Without `mat` it takes the shared material of the renderer on its object, or the UI image's material,
/// so every user of that material shows the change. Main thread.
class TweenMaterialProperty final : public Extends<TweenMaterialProperty, TweenerBase> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Material> mat;
  std::string propertyName;
  float from = 0;
  float to = 1;

  /// The property's value; 0 without a material, a name, or such a property on the material.
  float value();
  /// Written when there are a material and a name, whether or not the material has the property.
  void setValue(float value);

  void SetCurrentValueToStart() { setValue(from); }
  void SetCurrentValueToEnd() { setValue(to); }

  /// Begins a tween of the object's property toward `to` from its current value; a duration of 0 or less
  /// sets the end value at once and leaves the tween disabled. Null when no tween can be added.
  static Ref<TweenMaterialProperty> Begin(const Ref<engine::GameObject>& object, float duration, float to);

  void Cache() override;
  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override { from = value(); }
  void SetEndToCurrentValue() override { to = value(); }

 protected:
  void OnDestroyed() override;

 private:
  bool cached_ = false;
};

}  // namespace quillon
