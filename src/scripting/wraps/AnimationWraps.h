#pragma once
/// Registrations of the gameplay presentation classes, module Quillon.

namespace quillon::lua {
class Binder;
}

namespace quillon {

/// Quillon.AvatarAnimation.
struct Quillon_AvatarAnimationWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.AvatarAnimationEvent, the receiver on the model.
struct Quillon_AvatarAnimationEventWrap {
  static void Register(lua::Binder& binder);
};
/// AnimationEvent, in the global table.
struct AnimationEventWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_AnimationEventListenerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_AnimationFinishCallbackWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.WeaponSwitch.
struct Quillon_WeaponSwitchWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
