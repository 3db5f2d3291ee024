#pragma once
/// A floating label (a damage or heal number) that rises from a world point and then reports its end.

#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// From enable the label sits at the main camera's screen point of `worldPosition`, raised by `speed`
/// screen units per second; after `life` seconds the finish callback runs once and the label stays put.
/// Assumes a canvas whose units are screen pixels. Main thread.
class BloodLabelFollow final : public Extends<BloodLabelFollow, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The label; this component's own rectangle when not set.
  Ref<engine::RectTransform> labelTransform;
  engine::Vector3 worldPosition;
  float life = 1;   ///< seconds until the label expires
  float speed = 5;  ///< rise in screen units per second

  /// Called with no arguments when the label expires; a re-enabled label needs it set again.
  void setFinishCallback(Ref<lua::LuaFunction> callback) { finishCallback_ = std::move(callback); }

  void OnEnable() override;
  void Update() override { Step(); }

 protected:
  void OnDestroyed() override;

 private:
  void Step();

  Ref<lua::LuaFunction> finishCallback_;
  float elapse_ = 0;
};

}  // namespace quillon
