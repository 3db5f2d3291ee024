#pragma once
/// The system's extension methods on the engine's types: each reopens the engine's registration and adds
/// them after the engine's own members, so that scripts call them with ":" on the engine object.

#include "platform/lua/Binder.h"

namespace quillon {

/// Engine.Component: the operations on the component's object.
struct Engine_ComponentExtensionWrap {
  static void Register(lua::Binder& binder);
};
/// Engine.Transform: single coordinates, yaws, poses, descendants and children.
struct Engine_TransformExtensionWrap {
  static void Register(lua::Binder& binder);
};
/// Engine.AudioSource: the volume tween.
struct Engine_AudioSourceExtensionWrap {
  static void Register(lua::Binder& binder);
};
/// Engine.GameObject: activity, recursive tag and layer, components and children.
struct Engine_GameObjectExtensionWrap {
  static void Register(lua::Binder& binder);
};
/// Engine.Animator: parameter and clip lookups on its controller.
struct Engine_AnimatorExtensionWrap {
  static void Register(lua::Binder& binder);
};
/// Engine.Animation and Engine.AnimationClip: states, clips, playing from either end, clearing events.
struct Engine_AnimationExtensionsWrap {
  static void Register(lua::Binder& binder);
};
/// Engine.WebForm: a file's bytes as a field.
struct Engine_WebFormExtensionWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
