/*
 * Recognises a hidden press gesture in two stages, then draws the window it unlocks. Each frame
 * Update refreshes the corner squares if the screen size changed, advances the timer, clears a
 * failed attempt and passes a new press to OnPress, which walks the corners first and the code
 * second. Failure is only a flag, acted on in Update. While the console is open the recogniser
 * stands still. DebugTimer, at the end, shares no state with the gate.
 */
#include "diagnostics/devtools/DebugCommand.h"

#include <algorithm>

#include "base/Text.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/imgui/Gui.h"
#include "platform/engine/imgui/GuiLayout.h"
#include "platform/engine/input/Input.h"
#include "ui/overlays/IMUIManager.h"

namespace quillon {

namespace {

constexpr int32_t kCorners = 4;

bool IsLeft(ScreenCorner corner) {
  return corner == ScreenCorner::BottomLeft || corner == ScreenCorner::TopLeft;
}
bool IsBottom(ScreenCorner corner) {
  return corner == ScreenCorner::BottomLeft || corner == ScreenCorner::BottomRight;
}

// Add and Remove both get their delegate here, built from the same method and object, so that the
// one removed matches the one added.
IMUIManager::OnGUIDelegate WindowCallback(DebugCommand* self) {
  return IMUIManager::OnGUIDelegate::Bind<&DebugCommand::OnCustomGUI>(self);
}

}  // namespace

const TypeInfo& DebugCommand::StaticType() {
  static const TypeInfo type = ClassBuilder<DebugCommand, LuaBehaviour>("Quillon.DebugCommand")
                                   .Field("fastClickTime", &DebugCommand::fastClickTime)
                                   .Field("slowClickTime", &DebugCommand::slowClickTime)
                                   .Field("boxRange", &DebugCommand::boxRange)
                                   .Build();
  return type;
}

DebugCommand::DebugCommand() {
  const engine::DeviceFacts& facts = engine::Device::Facts();
  screenWidth_ = facts.screenWidth;
  screenHeight_ = facts.screenHeight;
  RebuildCornersX();
  RebuildCornersY();
}

// Left edge of each square, in corner order: on a screen 1920 pixels wide with a 200-pixel box,
// the right-hand corners start at 1720.
void DebugCommand::RebuildCornersX() {
  for (int32_t i = 0; i < kCorners; ++i) {
    morseScopeCodeX_[i] = IsLeft(cornerOrder[i]) ? 0 : screenWidth_ - boxRange;
  }
}

void DebugCommand::RebuildCornersY() {
  for (int32_t i = 0; i < kCorners; ++i) {
    morseScopeCodeY_[i] = IsBottom(cornerOrder[i]) ? 0 : screenHeight_ - boxRange;
  }
}

void DebugCommand::Start() {
  Instance = RefTo(this);
  LuaBehaviour::Start();
  const engine::DeviceFacts& facts = engine::Device::Facts();
  // Twelve percent of the shorter screen side: 1920 by 1080 gives a square of 129.6 pixels.
  const float side = 0.12f * static_cast<float>(std::min(facts.screenWidth, facts.screenHeight));
  windowRect_ = engine::Rect(10, 10, side, side);
}

void DebugCommand::OnDestroy() {
  LuaBehaviour::OnDestroy();
  // A newer component may have taken over Instance, so it is cleared only by the one it still
  // names.
  if (Instance.Get() == this) Instance = nullptr;
}

void DebugCommand::OnEnable() { IMUIManager::Add(WindowCallback(this)); }
void DebugCommand::OnDisable() { IMUIManager::Remove(WindowCallback(this)); }

// Drops the whole attempt, corners included, so a wrong code press means starting again from the
// first corner. Whether the console is open is left alone.
void DebugCommand::ResetGesture() {
  triggerTime_ = 0;
  succeedPlace_ = 0;
  startTime_ = false;
  isfailure_ = false;
  firstPlace_ = 0;
  firstSucceed_ = false;
}

// Both bounds are exclusive: a square at 1720 with side 200 accepts whole pixels 1721 to 1919.
bool DebugCommand::InCorner(int32_t index, engine::Vector2 position) const {
  const auto x = static_cast<float>(morseScopeCodeX_[index]);
  const auto y = static_cast<float>(morseScopeCodeY_[index]);
  const auto range = static_cast<float>(boxRange);
  return position.x > x && position.x - x < range && position.y > y && position.y - y < range;
}

bool DebugCommand::InCodeSquare(engine::Vector2 position) const {
  return position.x < static_cast<float>(boxRange) &&
         position.y > static_cast<float>(screenHeight_ - boxRange);
}

void DebugCommand::Update() {
  if (isSucceed_) return;
  const engine::DeviceFacts& facts = engine::Device::Facts();
  if (facts.screenWidth != screenWidth_) {
    screenWidth_ = facts.screenWidth;
    RebuildCornersX();
  }
  if (facts.screenHeight != screenHeight_) {
    screenHeight_ = facts.screenHeight;
    RebuildCornersY();
  }
  if (startTime_) {
    triggerTime_ += engine::Time::DeltaTime();
    if (triggerTime_ > slowClickTime) isfailure_ = true;
  }
  // Resetting before the press is read lets a press that follows a timeout or a wrong press count
  // as the first corner of a new attempt.
  if (isfailure_) ResetGesture();

  using engine::Input;
  const bool pressed = Input::GetMouseButtonDown(0) ||
                       (Input::touchCount() > 0 && Input::GetTouch(0).phase == engine::TouchPhase::Began);
  if (pressed) {
    OnPress(engine::Vector2(Input::mousePosition()));
    if (isfailure_) return;
  }
  // An empty code equals the initial count of 0, so the console then opens without a press.
  // firstSucceed_ stays set here, which is why the code alone is enough next time.
  if (succeedPlace_ == static_cast<int32_t>(morseCode.size())) {
    startTime_ = false;
    triggerTime_ = 0;
    succeedPlace_ = 0;
    isSucceed_ = true;
    IMUIManager::SetVisible(true);
  }
}

void DebugCommand::OnPress(engine::Vector2 position) {
  if (!firstSucceed_) {
    if (InCorner(firstPlace_, position)) {
      triggerTime_ = 0;
      startTime_ = true;
      ++firstPlace_;
    } else {
      isfailure_ = true;
    }
  }
  if (!isfailure_ && firstPlace_ == kCorners) {
    // The timer rests at 0 until the first code press, which therefore measures as 0 seconds: it
    // passes as a short press and would fail as a long one.
    triggerTime_ = 0;
    startTime_ = false;  // no time limit between the last corner and the first code press
    firstPlace_ = 0;
    firstSucceed_ = true;
  }
  if (!firstSucceed_ || !InCodeSquare(position)) return;
  const int32_t value = succeedPlace_ < static_cast<int32_t>(morseCode.size())
                            ? morseCode[static_cast<size_t>(succeedPlace_)]
                            : -1;
  bool accepted = false;
  // With limits of 1 and 3 seconds, a gap of 0.4 is short and one of 2 is long, while exactly 1 is
  // neither and fails.
  if (value == 1) {
    accepted = triggerTime_ < fastClickTime;
  } else if (value == 0) {
    accepted = fastClickTime < triggerTime_ && triggerTime_ < slowClickTime;
  } else {
    return;  // matches nothing
  }
  if (!accepted) {
    isfailure_ = true;
    return;
  }
  triggerTime_ = 0;
  startTime_ = true;
  ++succeedPlace_;
}

void DebugCommand::ShowConsoleView(bool isShow) {
  isSucceed_ = isShow;
  if (isShow) IMUIManager::SetVisible(true);
}

void DebugCommand::OnCustomGUI() {
  if (!isSucceed_ || Instance.Get() != this) return;
  // Storing the returned rectangle keeps the window where it was dragged.
  windowRect_ = engine::Gui::Window(
      InstanceId(), windowRect_, [this](int32_t) { OnDrawWindow(); }, "");
}

void DebugCommand::OnDrawWindow() {
  engine::GuiLayout::BeginVertical();
  if (engine::GuiLayout::Button("调试控制台", 0.3f * windowRect_.height)) CallMethod("toggle");
  engine::GuiLayout::EndVertical();
  engine::Gui::DragWindow();
}

const TypeInfo& DebugTimer::StaticType() {
  static const TypeInfo type = ClassBuilder<DebugTimer, engine::Behaviour>("Quillon.DebugTimer")
                                   .Field("key", &DebugTimer::key)
                                   .Field("position", &DebugTimer::position)
                                   .Build();
  return type;
}

std::string DebugTimer::Text() const {
  if (key.empty()) return Format("{0:F2}s", elapse);
  return Format("{0} - {1:F2}s", key, elapse);
}

void DebugTimer::Update() { elapse += engine::Time::DeltaTime(); }

void DebugTimer::OnGUI() { engine::Gui::Label(engine::Rect(position.x, position.y, 200, 30), Text()); }

}  // namespace quillon
