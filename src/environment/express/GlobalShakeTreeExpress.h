#pragma once
/// The expression through which the tree-shake cache reaches the trees' controller.

#include <string>

#include "environment/express/GlobalExpressBase.h"
#include "environment/trees/SceneTreeShakeController.h"

namespace quillon {

/// Apply and Record are the base's: the tree-shake cache records and plays through the controller
/// itself. Dtor keeps the controller. Main thread.
class GlobalShakeTreeExpress final : public GlobalExpressBase {
 public:
  Ref<SceneTreeShakeController> sceneTreeShakeCtrl;

  /// Takes the root runtime object's controller when there is one.
  void Init() override;

  /// The controller's current leaf colour, or white without one.
  engine::Color GetShakeShaderColor() const {
    return sceneTreeShakeCtrl ? sceneTreeShakeCtrl->GetCurTreeShakeColor() : engine::Color(1, 1, 1, 1);
  }
  /// The controller's current animation, or "" without one.
  std::string GetShakeAnimString() const {
    return sceneTreeShakeCtrl ? sceneTreeShakeCtrl->GetCurTreeAnimation() : std::string();
  }
  void PlayTreeShakeAnimation(const std::string& animStr, engine::Color shakeColor) {
    if (sceneTreeShakeCtrl) sceneTreeShakeCtrl->PlayTreeShakeAnimation(animStr, shakeColor);
  }
};

}  // namespace quillon
