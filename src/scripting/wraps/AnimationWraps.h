#pragma once
/// Registrations of the gameplay presentation classes, module Quillon.

namespace quillon::lua {
class Binder;
}

namespace quillon {

/// Quillon.AvatarAnimation and Quillon.AvatarAnimationEvent.
struct Quillon_AvatarAnimationWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.WeaponSwitch.
struct AnimationEventWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_AnimationEventListenerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_AnimationFinishCallbackWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_WeaponSwitchWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
