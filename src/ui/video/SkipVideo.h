#pragma once
/// The skip controls of the launch videos: a two-press skip with an icon, and an older one drawn with the
/// immediate-mode GUI.

#include "base/Delegate.h"

#include "platform/engine/assets/Texture.h"
#include "platform/engine/imgui/GuiStyle.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/controls/Button.h"
#include "platform/lua/LuaRef.h"
#include "runtime/script/LuaBehaviour.h"

namespace quillon {

/// A first tap or skip key shows the icon for two seconds; a second one within that time skips:
/// `skipCallBack`, then the Lua function. Nothing happens while skipping is not allowed. Main thread.
class SkipVideoV2 final : public Extends<SkipVideoV2, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Button> m_skipBtn;
  Ref<engine::GameObject> m_skipBtnIcon;
  bool m_bCurShowBtnIcon = false;
  bool m_bCanSkip = false;
  Delegate<void()> skipCallBack;
  Ref<lua::LuaFunction> luaCallBack;

  void Init(bool bCanSkip);
  void CanSkip(bool bCanSkip) { m_bCanSkip = bCanSkip; }
  void OnSkipBtnClick();
  void SetSkipIconShowState(bool bShow);
  void LaterHideGUI() { SetSkipIconShowState(false); }

  void Start() override;
  void Update() override;

 protected:
  void OnDestroyed() override;
};

/// A button drawn in the overlay pass that skips when clicked (after the bound script's "SkipVideo"),
/// with an invisible one over the whole screen; a release of the primary button toggles it, and a skip
/// key shows it or skips. It draws only while the overlay manager is visible. Main thread.
class SkipVideo final : public Extends<SkipVideo, LuaBehaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Texture> btnTexture;
  /// Kept for the scripts; nothing reads it.
  Ref<engine::GuiSkin> MySkin;
  bool m_bShowGui = false;
  bool m_bCanShowGui = false;
  Delegate<void()> skipCallBack;

  void ShowGUI(bool bShow);
  void CanShowGUI(bool bCanShow) { m_bCanShowGui = bCanShow; }
  void LaterHideGUI() { m_bShowGui = false; }
  void OnCustomGUI();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Skip() {
    if (skipCallBack) skipCallBack();
  }
  Ref<engine::GuiStyle> style_ = MakeRef<engine::GuiStyle>();
};

/// Whether one of the skip keys went down this frame: Escape, Space, Return or keypad Enter.
bool SkipKeyDown();

}  // namespace quillon
