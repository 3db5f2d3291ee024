#pragma once
/// The wraps of scene settings, shadows and material effects, registered by groups Quillon and QuillonArt.

#include "platform/lua/Binder.h"

namespace quillon {

// Group Quillon, module Quillon.
struct Quillon_ReconnectMaterialsWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ShaderReplaceWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ShadowDistanceAdapterWrap {
  static void Register(lua::Binder& binder);
};

// Group QuillonArt, the root module.
struct AnimateAlphaWrap {
  static void Register(lua::Binder& binder);
};

// Group QuillonArt, module Quillon.
struct Quillon_OutlineEffectWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_RenderMaterialInfoWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ShadowObjMgrWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ShadowRenderTypeWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ShaderEffectWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_DecalEffectWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_SceneSettingWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ISceneSerializerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_PostProcessSerializerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_TonemappingSerializerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_PrefabLightMapDataWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_PrefabRenderSettingsDataWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
