/*
 * Drives the on-screen controls with injected touches and checks what they leave in the axes and
 * buttons of VirtualInputManager. One test calls the manager directly; the others drag a joystick
 * and read its axes back by name. Injected input takes effect during the next step, so a Frame
 * comes between a touch and the check of its result.
 */
#include <gtest/gtest.h>

#include "UiScreen.h"
#include "base/Error.h"
#include "platform/engine/frame/Time.h"
#include "ui/effects/ImageMesh.h"
#include "ui/input/Joystick.h"
#include "ui/input/VirtualInput.h"

namespace quillon {
namespace {

using engine::Vector2;
using Type = engine::InputEvent::Type;

class VirtualControls : public testing::UiScreen {
 protected:
  // The axes and buttons are reached through a static accessor and are not owned by the fixture. A
  // name left behind would make the next test's joystick a duplicate registration.
  ~VirtualControls() override {
    VirtualInput& input = VirtualInputManager::virtualInput();
    input.virtualAxes.clear();
    input.virtualButtons.clear();
  }
};

TEST_F(VirtualControls, MobileInputAnswersFromItsControlsAndReportsPressesAFrameLate) {
  ASSERT_TRUE(VirtualInputManager::isMobileInput());
  EXPECT_EQ(VirtualInputManager::GetAxis("Lean"), 0);
  EXPECT_FALSE(VirtualInputManager::VirtualAxisReference("Lean")) << "a read registers nothing";
  VirtualInputManager::SetAxis("Lean", 0.5f);
  EXPECT_EQ(VirtualInputManager::GetAxisRaw("Lean"), 0.5f);
  EXPECT_EQ(log->Count(engine::LogType::Error), 0u);

  // The trace is one frame long: GetButtonDown is false in the frame of the call, true after one
  // Frame and false again after two.
  VirtualInputManager::SetButtonDown("Fire");
  EXPECT_FALSE(VirtualInputManager::GetButtonDown("Fire"));
  Frame();
  VirtualInputManager::SetButtonDown("Fire");  // already pressed: the frame of the press stays
  EXPECT_TRUE(VirtualInputManager::GetButtonDown("Fire") && VirtualInputManager::GetButton("Fire"));
  Frame();
  EXPECT_FALSE(VirtualInputManager::GetButtonDown("Fire"));
  EXPECT_THROW(VirtualInputManager::SetButtonUp("Never"), Error);
  EXPECT_THROW(VirtualInputManager::UnRegisterVirtualAxis(std::nullopt), ArgumentError);

  VirtualInputManager::RegisterVirtualAxis(MakeRef<VirtualAxis>());
  // SetAxis above has already registered "Lean", so this is a duplicate. It is logged and does not
  // throw.
  VirtualAxis::Create("Lean");
  EXPECT_EQ(log->Entries().back().text, "There is already a virtual axis named Lean registered.");
  StandaloneInput standalone;
  EXPECT_THROW(standalone.SetAxis("Horizontal", 1), InvalidOperationError);
}

/// A joystick of range 100 centred on (150, 150), with its knob.
class Joysticks : public VirtualControls {
 protected:
  Joysticks() {
    Ref<engine::GameObject> pad = Target("joystick", engine::Rect(150, 150, 300, 300));
    // The pivot changes after placing, which shifts the rectangle around its position: the corner
    // was at (150, 150), now the centre is, and the pad spans 0 to 300 both ways.
    engine::RectTransform::Of(pad)->SetPivot({0.5f, 0.5f});
    stick = pad->AddComponent<Joystick>();
    stick->sphereTransform = engine::RectTransform::Of(Placed("knob", engine::Rect(0, 0, 40, 40), pad));
    stick->onSelectClick->AddListener(Delegate<void(Vector2)>::FromCallable([this](Vector2) { ++selects; }));
    Frame();
  }
  // Presses at the pad's centre and then moves, each in its own frame, so the deflection is `to`
  // minus (150, 150). The finger stays down until Lift.
  void Drag(Vector2 to) {
    Touch(Type::TouchBegin, 0, {150, 150});
    Frame();
    Touch(Type::TouchMove, 0, to);
    Frame();
  }
  void Lift(Vector2 at) {
    Touch(Type::TouchEnd, 0, at);
    Frame();
  }
  static float Axis(const char* name) { return VirtualInputManager::GetAxis(name); }

  Ref<Joystick> stick;
  int selects = 0;
};

TEST_F(Joysticks, AFullDeflectionIsOnTheUnitCircleAndAGiddyStickReadsTheOtherWay) {
  // The offset (300, 300) is about 424 long, far past the range of 100, so only its direction
  // counts: 1/√2 on each axis.
  Drag({150 + 300, 150 + 300});
  EXPECT_NEAR(Axis("Horizontal"), 0.7071f, 1e-4f);
  EXPECT_NEAR(Axis("Vertical"), 0.7071f, 1e-4f);
  Lift({450, 450});
  EXPECT_EQ(Axis("Horizontal"), 0);
  EXPECT_EQ(selects, 0);

  stick->isGiddy = true;
  // 40 of 100 units to the right reads 0.4, with its sign turned by isGiddy.
  Drag({190, 150});
  EXPECT_NEAR(Axis("Horizontal"), -0.4f, 1e-6f);
  EXPECT_EQ(stick->sphereTransform->AnchoredPosition(), Vector2(40, 0)) << "the knob follows the finger";
  Lift({190, 150});
}

TEST_F(Joysticks, AShortDragIsASelectClickAndFrozenAxesSurviveTheRelease) {
  // Axis names are registered on enabling, so the name changes while the joystick is disabled.
  stick->SetEnabled(false);
  stick->verticalAxisName = "";
  stick->SetEnabled(true);
  EXPECT_FALSE(VirtualInputManager::VirtualAxisReference("Vertical"));
  Drag({160, 160});
  EXPECT_NEAR(Axis("Horizontal"), 0.1f, 1e-6f);
  EXPECT_EQ(stick->sphereTransform->AnchoredPosition(), Vector2(10, 0)) << "only the configured axis moves";
  stick->SetIsDiableUpdateMove(true);
  // This move would read 0.15 if the axes were not frozen.
  Touch(Type::TouchMove, 0, {165, 150});
  Frame();
  Lift({165, 150});
  EXPECT_EQ(selects, 1) << "never 20 units past the indicator's rest";
  EXPECT_NEAR(Axis("Horizontal"), 0.1f, 1e-6f) << "frozen, also across the release";

  Drag({120, 150});  // the press thaws them
  EXPECT_NEAR(Axis("Horizontal"), -0.3f, 1e-6f);
  Lift({120, 150});
  stick->SetEnabled(false);
  EXPECT_FALSE(VirtualInputManager::VirtualAxisReference("Horizontal"))
      << "a disabled joystick frees its names";
}

TEST_F(Joysticks, TheIndicatorReachesOutTowardTheKnobAndFoldsOnRelease) {
  Ref<engine::GameObject> pad = stick->GetGameObject();
  Ref<ImageMesh> indicator = Placed("indicator", engine::Rect(0, 0, 20, 20), pad)->AddComponent<ImageMesh>();
  indicator->GetTransform()->SetLocalPosition({0, 0, 0});
  stick->indicator = indicator;
  // Disabling the first joystick frees its axis names for the second one on the same pad.
  stick->SetEnabled(false);
  Ref<Joystick> fresh = pad->AddComponent<Joystick>();  // takes the indicator's rest position at start
  fresh->indicator = indicator;
  Frame();
  Touch(Type::TouchBegin, 0, {150, 150});
  Frame();
  // From the centre this is (30, 40), whose length is 50.
  Touch(Type::TouchMove, 0, {180, 190});
  Frame();
  EXPECT_FLOAT_EQ(indicator->offset, 50) << "the offset (30, 40) from the rest at the centre";
  Lift({180, 190});
  EXPECT_EQ(indicator->offset, 0);
}

}  // namespace
}  // namespace quillon
