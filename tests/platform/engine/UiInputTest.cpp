/*
 * Checks input from raw injected events up to the calls that components receive. Injected keys,
 * touches and mouse events wait until the loop steps; after that the polled state, the pointer
 * handlers and the collider mouse calls can be compared. The handler probes write short lines into
 * one shared journal, and taking the journal empties it, so tests take it once to discard set-up
 * noise and again to check an exact order. A script parser is covered too, both for its timing by
 * frame and for the errors it reports.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/input/ColliderMouse.h"
#include "platform/engine/input/EventInterfaces.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/GraphicRaycaster.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputScript.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace quillon::engine::testing {
namespace {

using Lines = std::vector<std::string>;

void Press(KeyCode key) { Input::Inject({.type = InputEvent::Type::KeyDown, .key = key}); }
void Release(KeyCode key) { Input::Inject({.type = InputEvent::Type::KeyUp, .key = key}); }
void Touch(InputEvent::Type type, int finger, Vector2 at) {
  Input::Inject({.type = type, .fingerId = finger, .position = at});
}

TEST(UiKeyCodes, AllNamesLookUpBothWays) {
  EXPECT_EQ(KeyCodes::All().size(), 326u);
  EXPECT_EQ(KeyCodes::Parse("Percent"), static_cast<KeyCode>(37));
  // Each joystick owns 20 codes, with the first block at 350: 350 + 7 * 20 + 19 = 509.
  EXPECT_EQ(KeyCodes::Parse("Joystick8Button19"), static_cast<KeyCode>(509));
  EXPECT_EQ(KeyCodes::Parse("Joystick3Button5"), static_cast<KeyCode>(350 + 40 + 5));
  EXPECT_EQ(KeyCodes::Parse("F15"), static_cast<KeyCode>(296));
  EXPECT_EQ(KeyCodes::Parse("LeftCommand"), static_cast<KeyCode>(310));
  EXPECT_FALSE(KeyCodes::Parse("space"));
  for (const auto& entry : KeyCodes::All())
    EXPECT_EQ(KeyCodes::Parse(KeyCodes::Name(entry.code)), entry.code);
  EXPECT_EQ(KeyCodes::Name(static_cast<KeyCode>(309)), "RightApple");
}

class UiInput : public EngineTest {};

TEST_F(UiInput, KeysButtonsAndAxesChangeOnlyAtFrameStart) {
  Press(KeyCode::Space);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));  // not before the frame
  loop->Step(0.1f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::anyKeyDown());
  loop->Step(0.1f);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetButton("Jump"));
  Release(KeyCode::Space);
  loop->Step(0.1f);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::anyKey());

  // Pressed and released between two frames: down and up in the same frame.
  Press(KeyCode::A);
  Release(KeyCode::A);
  loop->Step(0.1f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));

  Press(KeyCode::RightArrow);
  loop->Step(0.1f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  // The raw axis jumps to 1 while the smoothed one climbs 3 units a second: 3 * 0.1 s = 0.3.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
  Release(KeyCode::RightArrow);
  Press(KeyCode::A);
  loop->Step(0.1f);
  // Moving down from 0.3 at the same rate would only reach 0; the value is first reset to 0 on
  // reversal and then moves by 0.3.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);  // snaps through zero when reversed
  EXPECT_THROW(Input::GetAxis("Sideways"), ArgumentError);
  EXPECT_THROW(Input::GetButton("Fly"), ArgumentError);
}

TEST_F(UiInput, MouseWheelAndATouchAsThePrimaryButton) {
  // Sets a known starting point, so the next move has a delta of (20, -5).
  Input::Inject({.type = InputEvent::Type::MouseMove, .position = {10, 10}});
  loop->Step(0.1f);
  Input::Inject({.type = InputEvent::Type::MouseMove, .position = {30, 5}});
  Input::Inject({.type = InputEvent::Type::Scroll, .delta = {0, -2}});
  loop->Step(0.1f);
  // Mouse axes are the position delta times 0.1: 20 gives 2.0 and -5 gives -0.5; the wheel's -2
  // becomes -0.2 the same way.
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 2.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -0.5f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), -0.2f, 1e-5f);
  loop->Step(0.1f);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // at rest

  Touch(InputEvent::Type::TouchBegin, 4, {100, 50});
  Touch(InputEvent::Type::TouchBegin, 7, {300, 50});
  loop->Step(0.1f);
  EXPECT_EQ(Input::touchCount(), 2);
  // The first finger down doubles as mouse button 0 and sets the mouse position; the second finger
  // at (300, 50) does not move it.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));
  Touch(InputEvent::Type::TouchMove, 7, {310, 60});
  loop->Step(0.1f);
  // Touches keep the order in which they began, so index 0 is finger 4 and index 1 is finger 7.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(10, 10));
  Touch(InputEvent::Type::TouchEnd, 4, {100, 50});
  loop->Step(0.1f);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // A lifted finger stays listed for one frame with phase Ended, which is how polling code gets to
  // see the release; the next frame leaves only finger 7.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  loop->Step(0.1f);
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(UiInput, AScriptFeedsItsEventsOnTheirFrames) {
  InputScript script = InputScript::Parse(
      "# a comment\n"
      "2 key Return\n"
      "1 mouse-move 5 6\n"
      "3 text \xE4\xBD\xA0\xE5\xA5\xBD ok\n"
      "3 tap 1 40 50\n");
  // Five lines make six events: the comment gives none, the key and the tap give a down and an up
  // each, the move and the text one each. Frame 2 is written before frame 1, so playback goes by
  // frame number and not by line order.
  ASSERT_EQ(script.Events().size(), 6u);
  script.Play();
  loop->Step(0.1f);
  EXPECT_EQ(Input::mousePosition(), Vector3(5, 6, 0));
  loop->Step(0.1f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  loop->Step(0.1f);
  // The release follows one frame after the press, so frame 3 holds the key-up together with the
  // text and the start of the tap.
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
  EXPECT_EQ(Input::inputString(), "\xE4\xBD\xA0\xE5\xA5\xBD ok");
  EXPECT_EQ(Input::touchCount(), 1);
  loop->Step(0.1f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  // Frames count from 1, so 0 is refused like a frame that is no number; unknown keys and commands
  // are refused too.
  for (const char* bad : {"x key A", "0 key A", "5 key Nope", "5 jump", "5 mouse-down 9 1 1", "5 click 1"}) {
    EXPECT_THROW(InputScript::Parse(bad, "moves.txt"), FormatError) << bad;
  }
  try {
    InputScript::Parse("1 key A\n\n3 fly", "moves.txt");
  } catch (const FormatError& error) {
    EXPECT_NE(std::string(error.what()).find("moves.txt:3"), std::string::npos);
  }
}

/// Writes every pointer call it hears into the probe journal.
class PointerProbe : public Extends<PointerProbe, Behaviour>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<PointerProbe, Behaviour>("Test.PointerProbe").Build();
    return type;
  }
  std::string label;
  bool drags = true;
  // Not owned: it points at the event system's live record for that pointer. A touch's record is
  // dropped when the finger lifts, so read it before the step that ends the touch.
  PointerEventData* last = nullptr;
  void OnPointerDown(PointerEventData& data) override { Hear("down", data); }
  void OnPointerUp(PointerEventData& data) override { Hear("up", data); }
  void OnPointerClick(PointerEventData& data) override { Hear("click", data); }
  void OnBeginDrag(PointerEventData& data) override { Hear("begin", data); }
  void OnDrag(PointerEventData& data) override { Hear("drag", data); }
  void OnEndDrag(PointerEventData& data) override { Hear("end", data); }
  void OnPointerEnter(PointerEventData& data) override { Hear("enter", data); }
  void OnPointerExit(PointerEventData& data) override { Hear("exit", data); }

 private:
  void Hear(const char* what, PointerEventData& data) {
    last = &data;
    Probe::Journal().push_back(label + "." + what);
  }
};

class UiPointer : public UiTest {
 protected:
  // Labels the probe before attaching it, so no call can reach the journal without its label.
  Ref<PointerProbe> Listen(const Ref<GameObject>& object, const std::string& label) {
    auto probe = MakeRef<PointerProbe>();
    probe->label = label;
    return object->AttachComponent(probe).As<PointerProbe>();
  }
};

TEST_F(UiPointer, RaycastListsEveryHitFrontMostFirstHonouringTargetsAndFilters) {
  Ref<GameObject> back = Place("back", Rect(0, 0, 200, 200), canvas);
  Ref<GameObject> front = Place("front", Rect(50, 50, 50, 50), canvas);
  Ref<GameObject> ghost = Place("ghost", Rect(50, 50, 50, 50), canvas);
  // The ghost has the same rectangle as the front and was placed last, yet it is left out of the
  // hits because its raycast target flag is off.
  ghost->GetComponent<Image>()->raycastTarget = false;
  loop->Step(0.016f);
  auto data = MakeRef<PointerEventData>();
  data->position = Vector2(60, 60);
  std::vector<RaycastResult> hits;
  EventSystem::current()->RaycastAll(*data, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.Get(), front.Get());
  EXPECT_EQ(hits[1].gameObject.Get(), back.Get());

  // A readable sprite with a transparent half: its filter lets the pointer through there.
  auto texture = MakeRef<Texture2D>(2, 1, TextureFormat::RGBA32, false);
  texture->SetPixel(0, 0, Color(1, 1, 1, 1));
  texture->SetPixel(1, 0, Color(1, 1, 1, 0));
  Ref<Image> image = front->GetComponent<Image>();
  image->setSprite(Sprite::Create(texture, Rect(0, 0, 2, 1), Vector2(0.5f, 0.5f)));
  image->alphaHitTestMinimumThreshold = 0.5f;
  // 40 of 50 units across is u = 0.8, which falls in the second texel with alpha 0, below the
  // threshold of 0.5.
  data->position = Vector2(90, 60);  // the transparent right half
  EventSystem::current()->RaycastAll(*data, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject.Get(), back.Get());
  data->position = Vector2(55, 60);
  EventSystem::current()->RaycastAll(*data, hits);
  EXPECT_EQ(hits[0].gameObject.Get(), front.Get());
  data->position = Vector2(200, 100);  // the maximum edge is outside
  EventSystem::current()->RaycastAll(*data, hits);
  EXPECT_TRUE(hits.empty());
}

TEST_F(UiPointer, PressReleaseAndClickGoToTheNearestHandlerAndUpPrecedesClick) {
  Ref<GameObject> button = Place("button", Rect(10, 10, 100, 40), canvas);
  Ref<GameObject> icon = Place("icon", Rect(5, 5, 10, 10), button);  // no handler: the parent takes it
  Listen(button, "button");
  loop->Step(0.016f);
  TakeJournal();
  // The point lies on the icon, which covers 15 to 25 because its rectangle counts from the
  // button's corner.
  Mouse(InputEvent::Type::MouseDown, {20, 20});
  Mouse(InputEvent::Type::MouseUp, {20, 20});
  EXPECT_EQ(TakeJournal(), (Lines{"button.enter", "button.down", "button.up", "button.click"}));

  // Released elsewhere: up still goes to the pressed object, and no click follows; the exit comes after.
  Mouse(InputEvent::Type::MouseDown, {20, 20});
  Mouse(InputEvent::Type::MouseUp, {300, 200});
  EXPECT_EQ(TakeJournal(), (Lines{"button.down", "button.up", "button.exit"}));
  (void)icon;
}

TEST_F(UiPointer, DragStaysWithThePressedObjectAndAClickFollowsWhenOneObjectHandlesBoth) {
  Ref<GameObject> knob = Place("knob", Rect(10, 10, 50, 50), canvas);
  Ref<PointerProbe> probe = Listen(knob, "knob");
  loop->Step(0.016f);
  Mouse(InputEvent::Type::MouseDown, {20, 20});
  TakeJournal();
  Mouse(InputEvent::Type::MouseMove, {25, 20});  // under the threshold
  EXPECT_TRUE(TakeJournal().empty());
  Mouse(InputEvent::Type::MouseMove, {200, 20});  // past it, and off the object
  EXPECT_EQ(TakeJournal(), (Lines{"knob.exit", "knob.begin", "knob.drag"}));
  // Delta counts from the previous position, x 25, not from the press at 20: 200 - 25 = 175.
  EXPECT_EQ(probe->last->delta, Vector2(175, 0));
  EXPECT_EQ(probe->last->pointerId, -1);
  // Goes back over the knob, since a click needs the release to be on the pressed object.
  Mouse(InputEvent::Type::MouseMove, {30, 30});
  TakeJournal();
  Mouse(InputEvent::Type::MouseUp, {30, 30});
  EXPECT_EQ(TakeJournal(), (Lines{"knob.up", "knob.click", "knob.end"}));
  EXPECT_EQ(probe->last->delta, Vector2(0, 0));  // at rest
}

TEST_F(UiPointer, EachFingerHasItsOwnRecordAndSixTouchesWork) {
  std::vector<Ref<PointerProbe>> probes;
  for (int i = 0; i < 6; ++i) {
    probes.push_back(Listen(Place("pad" + std::to_string(i), Rect(i * 60.0f, 0, 50, 50), canvas),
                            "pad" + std::to_string(i)));
  }
  loop->Step(0.016f);
  TakeJournal();
  for (int i = 0; i < 6; ++i) Touch(InputEvent::Type::TouchBegin, i, {i * 60.0f + 10, 10});
  loop->Step(0.016f);
  Lines downs;
  for (const auto& line : TakeJournal())
    if (line.ends_with(".down")) downs.push_back(line);
  EXPECT_EQ(downs.size(), 6u);
  PointerEventData* first = probes[0]->last;
  EXPECT_EQ(first->pointerId, 0);
  EXPECT_EQ(probes[5]->last->pointerId, 5);
  EXPECT_EQ(first->pointerPress.Get(), probes[0]->GetGameObject().Get());
  EXPECT_EQ(first, EventSystem::current()->GetPointerData(0).Get());  // the shared, live record
  Touch(InputEvent::Type::TouchEnd, 0, {10, 10});
  loop->Step(0.016f);
  // Lifting a finger also ends its hover, so the exit comes with the release. The record is gone
  // after this step, so the pointer taken above must not be read from here on.
  EXPECT_EQ(TakeJournal(), (Lines{"pad0.up", "pad0.click", "pad0.exit"}));
  EXPECT_FALSE(EventSystem::current()->GetPointerData(0));
}

class MouseProbe : public Extends<MouseProbe, Behaviour>, public IMouseHandler {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<MouseProbe, Behaviour>("Test.MouseProbe").Build();
    return type;
  }
  void OnMouseEnter() override { Probe::Journal().push_back("enter"); }
  void OnMouseExit() override { Probe::Journal().push_back("exit"); }
  void OnMouseDown() override { Probe::Journal().push_back("down"); }
  void OnMouseUp() override { Probe::Journal().push_back("up"); }
  void OnMouseUpAsButton() override { Probe::Journal().push_back("button"); }
};

TEST_F(UiInput, ColliderMouseCallsFollowThePicker) {
  Ref<GameObject> box = GameObject::Create("box");
  box->AddComponent<MouseProbe>();
  // The picker decides what lies under the pointer: the box for x below 100, nothing elsewhere.
  // The lambda holds its own Ref, so the box lives at least as long as the picker.
  ColliderMouse::SetPicker([box](Vector2 at) { return at.x < 100 ? box : Ref<GameObject>(); });
  Input::Inject({.type = InputEvent::Type::MouseDown, .button = 0, .position = {10, 10}});
  loop->Step(0.016f);
  Input::Inject({.type = InputEvent::Type::MouseUp, .button = 0, .position = {10, 10}});
  loop->Step(0.016f);
  Input::Inject({.type = InputEvent::Type::MouseMove, .position = {300, 10}});
  loop->Step(0.016f);
  // Enter comes in the same frame as the press because no earlier move put the pointer over the
  // box; the button call follows the up since press and release hit the same object.
  EXPECT_EQ(TakeJournal(), (Lines{"enter", "down", "up", "button", "exit"}));
}

}  // namespace
}  // namespace quillon::engine::testing
