/*
 * Two independent skip controls share one key test. In the first, button clicks and keys meet in
 * OnSkipBtnClick, where a press reveals the icon and a press while it is up skips. The second
 * draws its buttons from a callback registered with the overlay manager between enabling and
 * disabling, and keeps their visibility in a flag that a mouse release, a key or a timer changes.
 */
#include "ui/video/SkipVideo.h"

#include "platform/engine/device/Device.h"
#include "platform/engine/imgui/Gui.h"
#include "platform/engine/input/Input.h"
#include "ui/overlays/IMUIManager.h"

namespace quillon {

using engine::Input;
using engine::KeyCode;

// True only in the frame a key goes down, so holding it cannot both reveal a control and skip.
bool SkipKeyDown() {
  return Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Space) ||
         Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
}

const TypeInfo& SkipVideoV2::StaticType() {
  static const TypeInfo type = ClassBuilder<SkipVideoV2, engine::Behaviour>("Quillon.SkipVideoV2")
                                   .Field("m_skipBtn", &SkipVideoV2::m_skipBtn)
                                   .Field("m_skipBtnIcon", &SkipVideoV2::m_skipBtnIcon)
                                   .Method("LaterHideGUI", &SkipVideoV2::LaterHideGUI)
                                   .Build();
  return type;
}

void SkipVideoV2::Init(bool bCanSkip) {
  // Taking the icon down makes the next press a first one again; CanSkip changes the permission
  // and leaves the icon as it is.
  SetSkipIconShowState(false);
  m_bCanSkip = bCanSkip;
}

void SkipVideoV2::Start() {
  if (m_skipBtnIcon) m_skipBtnIcon->SetActive(false);
  if (m_skipBtn) m_skipBtn->onClick.AddListener(Delegate<void()>::Bind(this, &SkipVideoV2::OnSkipBtnClick));
}

void SkipVideoV2::Update() {
  if (m_bCanSkip && SkipKeyDown()) OnSkipBtnClick();
}

void SkipVideoV2::OnSkipBtnClick() {
  if (!m_bCanSkip) return;
  if (!m_bCurShowBtnIcon) {
    SetSkipIconShowState(true);
    // If Init hid the icon ahead of time, the earlier timer is still pending and would hide the
    // new icon too soon.
    CancelInvoke("LaterHideGUI");
    Invoke("LaterHideGUI", 2);
    return;
  }
  if (skipCallBack) skipCallBack();
  if (luaCallBack && luaCallBack->IsLive()) luaCallBack->Invoke();
}

void SkipVideoV2::SetSkipIconShowState(bool bShow) {
  m_bCurShowBtnIcon = bShow;
  if (m_skipBtnIcon) m_skipBtnIcon->SetActive(bShow);
}

void SkipVideoV2::OnDestroyed() {
  // The button's listener holds this control: dropping both ends breaks the cycle.
  if (m_skipBtn)
    m_skipBtn->onClick.RemoveListener(Delegate<void()>::Bind(this, &SkipVideoV2::OnSkipBtnClick));
  m_skipBtn = nullptr;
  m_skipBtnIcon = nullptr;
  luaCallBack = nullptr;
  skipCallBack = nullptr;
  engine::Behaviour::OnDestroyed();
}

const TypeInfo& SkipVideo::StaticType() {
  static const TypeInfo type = ClassBuilder<SkipVideo, LuaBehaviour>("Quillon.SkipVideo")
                                   .Field("btnTexture", &SkipVideo::btnTexture)
                                   .Method("LaterHideGUI", &SkipVideo::LaterHideGUI)
                                   .Build();
  return type;
}

void SkipVideo::OnEnable() {
  IMUIManager::Add(IMUIManager::OnGUIDelegate::Bind(this, &SkipVideo::OnCustomGUI));
}

void SkipVideo::OnDisable() {
  IMUIManager::Remove(IMUIManager::OnGUIDelegate::Bind(this, &SkipVideo::OnCustomGUI));
}

void SkipVideo::ShowGUI(bool bShow) {
  m_bShowGui = bShow;
  // Each change drops the pending timer, so the buttons stay for a full two seconds after the
  // latest show and a hide leaves no timer behind.
  CancelInvoke("LaterHideGUI");
  if (bShow) Invoke("LaterHideGUI", 2);
}

void SkipVideo::Update() {
  if (Input::GetMouseButtonUp(0)) ShowGUI(!m_bShowGui);
  if (m_bCanShowGui && SkipKeyDown()) {
    if (!m_bShowGui) {
      ShowGUI(true);
    } else {
      Skip();
    }
  }
}

void SkipVideo::OnCustomGUI() {
  if (!m_bCanShowGui || !m_bShowGui) return;
  const auto& facts = engine::Device::Facts();
  // On a screen 1920 wide the button below starts at x 1830, so 90 of its 500 units are visible.
  float width = static_cast<float>(facts.screenWidth), height = static_cast<float>(facts.screenHeight);
  // The first-drawn button takes a click; it reaches past the right edge of the screen.
  if (engine::Gui::Button(engine::Rect(width - 90, 40, 500, 500), btnTexture, style_.Get())) {
    CallMethod("SkipVideo");
    Skip();
  }
  if (engine::Gui::Button(engine::Rect(0, 0, width, height), "", style_.Get())) Skip();
}

}  // namespace quillon
