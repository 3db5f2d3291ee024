#pragma once
/// The wraps of the skill controls: the range indicators (group Quillon) and the skill button, cooldown
/// timer and shortcut keys (group QuillonArt), all in the root module.

#include "platform/lua/Binder.h"

namespace quillon {

struct SkillIndicatorLineWrap {
  static void Register(lua::Binder& binder);
};
struct SkillIndicatorFanWrap {
  static void Register(lua::Binder& binder);
};
struct SkillJoystickWrap {
  static void Register(lua::Binder& binder);
};
struct SkillCDTimerWrap {
  static void Register(lua::Binder& binder);
};
struct SkillShortcutKeyWrap {
  static void Register(lua::Binder& binder);
};
struct ShortcutKeyTypeWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
