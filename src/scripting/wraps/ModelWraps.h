#pragma once
/// The wraps of model assembly and spring bones, in module Quillon of group QuillonArt.

#include "platform/lua/Binder.h"

namespace quillon {

struct Quillon_ModelAssembleWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ModelHungWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_SpringBoneWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_SpringBoneColliderWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
