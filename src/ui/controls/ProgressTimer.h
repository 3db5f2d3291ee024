#pragma once
/// A radial fill countdown on an image that calls a Lua function when it ends.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Main thread only.
class ProgressTimer final : public Extends<ProgressTimer, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Image> MaskImage;
  float remainTime_ = 0;
  float totalTime_ = 1;
  /// The fill runs from full to empty, else from empty to full.
  bool isOneToZero_ = true;
  bool isPause = true;
  Ref<lua::LuaFunction> callback;

  /// Starts a run; `fun` is called once, without arguments, when it ends.
  void playRadial(float totalTime, float remainTime, bool isOneToZero, Ref<lua::LuaFunction> fun);
  bool isInProgress() const { return !isPause; }
  /// Drops the callback and stops; the fill stays.
  void stop();

  void Awake() override { callback = nullptr; }
  void Update() override;

 protected:
  void OnDestroyed() override;
};

}  // namespace quillon
