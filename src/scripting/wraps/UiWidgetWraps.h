#pragma once
/// The wraps of the system's own widgets and views: overlays, name boards, the safe-area panel and wave
/// bar (group Quillon), and the lists, layouts, scroll views, image effects, controls and GIF player
/// (group QuillonArt).

#include "platform/lua/Binder.h"

namespace quillon {

struct Quillon_IMUIBaseWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_IMUIManagerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_DeviceDisplayWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_SafeAreaPanelWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_Topboard3DCanvasWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_TopboardFollowWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_TopboardFollow3DWrap {
  static void Register(lua::Binder& binder);
};
struct WaveBarWrap {
  static void Register(lua::Binder& binder);
};

struct Quillon_BetterToggleGroupWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_FlexibleListViewWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_FlowLayoutGroupWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ImageColdDownWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ScrollPageWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_ScrollViewProWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_UIGrayWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_GifPlayerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_SkipVideoWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_SkipVideoV2Wrap {
  static void Register(lua::Binder& binder);
};
struct ProgressTimerWrap {
  static void Register(lua::Binder& binder);
};
struct ScrollRectMoveMentTypeWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
