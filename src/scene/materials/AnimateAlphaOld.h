#pragma once
/// The older transparency fade: swaps skinned renderers to alpha copies of their materials while fading.

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/renderer/SkinnedMeshRenderer.h"

namespace quillon {

/// A fade asked for while one runs is ignored; one that ends at full opacity gives the renderers their
/// own materials back. Shadows are not touched. The copies are the component's own. Main thread.
class AnimateAlphaOld final : public Extends<AnimateAlphaOld, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Shader> alphaShader;
  float curAlpha = 1;
  std::vector<Ref<engine::SkinnedMeshRenderer>> renders;
  std::vector<Ref<engine::Material>> oriMaterials;
  std::vector<Ref<engine::Material>> alphaMaterials;

  void SetAnimateAlpha(float to, float dt);
  void UpdateAlpha(float alpha);
  void SetAlphaMaterial(bool isAlpha);
  bool IsAnimating() const noexcept { return isAnimating_; }

  void Start() override;
  void Update() override;

 protected:
  void OnDestroyed() override;

 private:
  float fromAlpha_ = 0;
  float toAlpha_ = 0;
  float totalTime_ = 0;
  float curTime_ = 0;
  bool isAnimating_ = false;
};

}  // namespace quillon
