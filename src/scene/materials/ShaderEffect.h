#pragma once
/// Switches the renderers of one shader between their own materials and effect copies.

#include <vector>

#include "core/pools/ListPool.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/renderer/Renderer.h"

namespace quillon {

/// Collects, at creation and on Init, every renderer below its object whose material uses `oriShader`,
/// with one copy of that material on `effectShader`. The copies are shown while the alpha or the
/// outline effect is on. Destroying the component puts the own materials back first. Main thread.
class ShaderEffect final : public Extends<ShaderEffect, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Shader> oriShader;
  Ref<engine::Shader> effectShader;
  float edgeWidth = 0.05f;

  /// Puts back the earlier collection's materials, then collects again.
  void Init();
  void SetEffectAlpha(bool isAlpha);
  /// Switches the copies' pass "Always" and gives them the outline colour and `edgeWidth`.
  void SetEffectOutline(bool isOutline, engine::Color outlineColor);

  bool effectAlpha() const noexcept { return effectAlpha_; }
  bool effectOutline() const noexcept { return effectOutline_; }
  const std::vector<Ref<engine::Renderer>>& Renderers() const { return *renderers_; }
  const std::vector<Ref<engine::Material>>& EffectMaterials() const { return *effectMats_; }

  void Awake() override;

 protected:
  void OnDestroyed() override;

 private:
  void CheckMaterials();
  void ReleaseLists();

  ListPool<Ref<engine::Renderer>>::Handle renderers_ = ListPool<Ref<engine::Renderer>>::Get();
  ListPool<Ref<engine::Material>>::Handle oriMats_ = ListPool<Ref<engine::Material>>::Get();
  ListPool<Ref<engine::Material>>::Handle effectMats_ = ListPool<Ref<engine::Material>>::Get();
  bool effectAlpha_ = false;
  bool effectOutline_ = false;
  bool released_ = false;
};

}  // namespace quillon
