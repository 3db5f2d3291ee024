#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/imgui/GuiDriver.h"
#include "runtime/device/DeviceTool.h"
#include "ui/overlays/DeviceDisplay.h"
#include "ui/overlays/IMUIManager.h"

namespace quillon {
namespace {

using namespace engine;
using engine::testing::EngineTest;

/// An overlay that counts its passes; it may disable itself inside its drawing.
class CountingOverlay : public Extends<CountingOverlay, IMUIBase> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<CountingOverlay, IMUIBase>("Test.CountingOverlay").Build();
    return type;
  }
  void OnCustomGUI() override {
    ++draws;
    if (disableInside) SetEnabled(false);
  }
  int draws = 0;
  bool disableInside = false;
};

/// A device whose readings the test sets.
class FixedDevice final : public DeviceTool {
 public:
  float memory = 0, cpu = 0;
  float GetCurUsedMemory() override { return memory; }
  float GetCurUsedCPU() override { return cpu; }
};

class Overlays : public EngineTest {
 protected:
  Overlays() { GuiDriver::Ensure(); }
  Ref<CountingOverlay> Overlay(const char* name) {
    return GameObject::Create(name)->AddComponent<CountingOverlay>();
  }
  bool ManagerEnabled() { return IMUIManager::instance()->Enabled(); }
};

TEST_F(Overlays, DrawOnlyWhileVisibleAndRegisteredAndCompactAfterThePass) {
  IMUIManager::SetVisible(true);
  EXPECT_FALSE(ManagerEnabled());  // visible but empty
  Ref<CountingOverlay> a = Overlay("a");
  EXPECT_TRUE(ManagerEnabled());
  IMUIManager::SetVisible(false);
  EXPECT_FALSE(ManagerEnabled());
  loop->Step(0.1f);
  EXPECT_EQ(a->draws, 0);

  IMUIManager::SetVisible(true);
  loop->Step(0.1f);
  EXPECT_EQ(a->draws, 1);  // one GUI event (the repaint) this frame

  // The same callback twice runs twice a pass; one Remove removes both.
  auto callback = IMUIManager::OnGUIDelegate::Bind(static_cast<IMUIBase*>(a.Get()), &IMUIBase::OnCustomGUI);
  IMUIManager::Add(callback);
  loop->Step(0.1f);
  EXPECT_EQ(a->draws, 3);
  IMUIManager::Remove(callback);
  EXPECT_EQ(IMUIManager::instance()->listenerCount, 2);  // compacted at the next pass
  loop->Step(0.1f);
  EXPECT_EQ(a->draws, 3);
  EXPECT_EQ(IMUIManager::instance()->listenerCount, 0);
  EXPECT_FALSE(ManagerEnabled());  // an empty list switches the manager off

  // An overlay that disables itself inside its drawing is not called again.
  a->SetEnabled(false);
  a->disableInside = true;
  a->SetEnabled(true);
  Ref<CountingOverlay> b = Overlay("b");
  loop->Step(0.1f);
  loop->Step(0.1f);
  EXPECT_EQ(a->draws, 4);
  EXPECT_EQ(b->draws, 2);
  EXPECT_EQ(IMUIManager::instance()->listenerCount, 1);

  // Once the manager is destroyed nothing makes a new one.
  EngineObject::DestroyImmediate(IMUIManager::instance()->GetGameObject());
  EXPECT_TRUE(IMUIManager::isDestroyed());
  EXPECT_FALSE(IMUIManager::IsVisible());
  IMUIManager::SetVisible(true);
  IMUIManager::Add(callback);
  EXPECT_FALSE(IMUIManager::instance());
}

TEST_F(Overlays, DeviceDisplayRoundsHalvesToEvenAndKeepsPeaks) {
  Ref<DeviceDisplay> display = GameObject::Create("device")->AddComponent<DeviceDisplay>();
  display->SetText();
  EXPECT_EQ(display->uiText, "mem: -1|0 cpu: -1%|0%");  // failed readings raise no peak

  auto device = MakeRef<FixedDevice>();
  display->deviceTool = device;
  device->memory = 2.5f;
  device->cpu = 3.5f;
  display->SetText();
  EXPECT_EQ(display->uiText, "mem: 2|2 cpu: 4%|4%");
  device->memory = 501;
  display->SetText();
  device->memory = 100;
  display->SetText();
  EXPECT_EQ(display->uiText, "mem: 100|501 cpu: 4%|4%");
  EXPECT_EQ(display->showStyle()->normal.textColor, Color(1, 0, 0, 1));  // red for good after 500 MB

  // Shown: a reading at once, then every max(1, interval) seconds.
  for (auto [interval, seconds] : {std::pair{0.2f, 1}, {5.0f, 5}}) {
    int readings = 0;
    device->memory = 0;
    display->StartShow(interval);
    for (int tenth = 1; tenth <= 100; ++tenth) {
      device->memory += 1;
      std::string before = display->uiText;
      loop->Step(0.1f);
      if (display->uiText != before) ++readings;
    }
    EXPECT_EQ(readings, 10 / seconds) << interval;
    display->StopShow();
  }
}

}  // namespace
}  // namespace quillon
