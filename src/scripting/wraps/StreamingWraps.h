#pragma once
/// The wraps of scene streaming, the grid level of detail, the scene utility and the quality and
/// resolution settings: group Quillon registers the utility and settings in module Quillon, group
/// QuillonArt the streaming types in module Quillon and the grid manager in Quillon.ArtTool.

#include "platform/lua/Binder.h"

namespace quillon {

struct Quillon_UtilityWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_QuilitySettingWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ResolutionSettingWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_SceneMgrWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_SceneObjectWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ArtTool_GridLodManagerWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
