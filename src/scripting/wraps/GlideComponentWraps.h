#pragma once
/// The wraps of the tween components, registered by group QuillonArt.

#include "platform/lua/Binder.h"

namespace quillon {

/// Glide.TweenAnimation, in module Glide.
struct Glide_TweenAnimationWrap {
  static void Register(lua::Binder& binder);
};
/// Glide.TweenPath, in module Glide.
struct Glide_TweenPathWrap {
  static void Register(lua::Binder& binder);
};
/// Glide.Core.TweenComponent, the components' base, with the seven callback setters; in module
/// Glide.Core.
struct Glide_Core_TweenComponentWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
