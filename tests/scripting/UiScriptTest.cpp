/*
 * Builds small scenes from Lua scripts, feeds them touches, mouse events and keys, and checks what
 * the bound widgets and their script callbacks did. A test typically runs a script that creates
 * widgets and stores callbacks' results in Lua globals, then injects input, steps the engine loop,
 * and runs a second script that asserts on those globals. The globals carry results from one
 * script to the next because one Lua state serves the whole test. Injected input is acted on when
 * the loop steps, so the placing of frames between injections decides what counts as a press, a
 * hold or a release. Some tests also set static hooks of the game's classes and put them back at
 * their end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/CoreTypes.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/device/PlayerPrefs.h"
#include "platform/engine/frame/Application.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/State.h"
#include "runtime/config/GameConfigSetup.h"
#include "runtime/root/GameRuntime.h"
#include "runtime/root/GameStartMonitor.h"
#include "scripting/UiScriptHelpers.h"
#include "scripting/binders/BinderGroups.h"
#include "ui/forms/MessageBox.h"
#include "ui/input/KeyCodeEnum.h"
#include "ui/input/KeyEvent.h"
#include "ui/overlays/IMUIManager.h"
#include "ui/richtext/SpriteText.h"

namespace quillon {
namespace {

using namespace engine;
using Type = InputEvent::Type;

/// An 800 × 600 screen and the full custom bind, with Lua helpers that build an overlay canvas with an
/// event system and place widgets on it in screen pixels.
class UiScripts : public ::testing::Test {
 protected:
  // The types are registered and the old delegate dictionary is cleared before the binders run,
  // and the helpers come last because they read `Engine.UI` and `Engine.Vector2`, which exist only
  // once the state is bound. The fixed 800 × 600 screen is what the pixel positions in the tests
  // are computed from; for instance, the canvas centre is (400, 300).
  UiScripts() {
    RegisterCoreTypes();
    RegisterUiTypes();
    Device::SetScreenSize(800, 600);
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
    Run(testing::kUiScriptHelpers);
  }
  // The Lua state is closed while the loop still exists, so whatever closing releases can still
  // reach the engine. Keep this order if the teardown grows.
  ~UiScripts() override {
    state.Close();
    loop.reset();
  }

  // Globals set by one call remain for the next within a test, which is how callbacks' counters
  // reach the later asserts. A variable declared `local` ends with its own call.
  void Run(const std::string& code) { state.DoString(code); }
  // The event is only injected here; the tests step the loop afterwards to have it handled.
  // Several touches before one step belong to the same frame, and the finger number is what ties a
  // begin to its moves and its end.
  static void Touch(Type type, int finger, Vector2 at) {
    Input::Inject({.type = type, .fingerId = finger, .position = at});
  }
  // Time in the tests is counted in these steps of 0.02 seconds: 5 frames are 0.1 seconds and 110
  // frames are 2.2 seconds.
  void Frame() { loop->Step(0.02f); }

  // Created by its default initializer, so the loop already exists when the constructor's body
  // registers types and binds the state. The pointer lets the destructor end it at a chosen
  // moment, after the state is closed.
  std::unique_ptr<EngineLoop> loop = std::make_unique<EngineLoop>();
  lua::State state;
};

TEST_F(UiScripts, OneFingerSteersTheJoystickWhileTwoPinchAndALaterTapStillArrives) {
  // Moving the pivot to the middle leaves the anchored position at (150, 150), so the joystick
  // then covers 0 to 300 on both axes. The knob passes no `hit` and gets no image of its own,
  // which leaves the touch to the joystick. The counters start as nil, so a later `clicks == nil`
  // proves that the listener never ran, and `note` appends the value only when one was passed.
  Run(R"lua(
    local root = Canvas()
    local stick, stickRect = Widget("joystick", root, 150, 150, 300, 300, true)
    stickRect.pivot = V2(0.5, 0.5)  -- offsets count from the pad's centre
    knob = Widget("knob", stick, 150, 150, 40, 40).transform
    joystick = stick:AddComponent(Quillon.Joystick)
    joystick.sphereTransform = knob:GetComponent(UI.RectTransform)
    local padObject = Widget("pad", root, 400, 0, 400, 600, true)
    pad = padObject:AddComponent(Quillon.UITouchPad)
    heard = {}
    local function note(what) return function(value) heard[#heard + 1] = what .. (value and (" " .. tostring(value)) or "") end end
    pad.onPinchStart:AddListener(note("pinchStart"))
    pad.onPinch:AddListener(function(step) pinched = (pinched or 0) + step end)
    pad.onPinchEnd:AddListener(note("pinchEnd"))
    pad.onClick:AddListener(function(at) clicks = (clicks or 0) + 1; clickedAt = at end)
    joystick.onSelectClick:AddListener(function() selects = (selects or 0) + 1 end)
  )lua");
  // Gives the new components a frame before the first touch arrives.
  Frame();
  // The joystick's pad is its own rectangle, centred on (150, 150): 40 pixels right are 0.4 of its range.
  Touch(Type::TouchBegin, 0, {150, 150});
  // Fingers 1 and 2 both land on the pad, which starts at x 400, while finger 0 stays on the
  // joystick; the pad must count only its own two fingers as a pinch.
  Touch(Type::TouchBegin, 1, {500, 300});
  Touch(Type::TouchBegin, 2, {600, 300});
  Frame();
  // Finger 0 moves 8 pixels a step, 40 in all, while the pad's fingers go from 100 pixels apart to
  // 200. Moving in five frames gives the pad a series of pinch steps to add up, and all three
  // fingers move in the same frame to show that neither widget disturbs the other.
  for (int step = 1; step <= 5; ++step) {
    Touch(Type::TouchMove, 0, {150 + 8.0f * step, 150});
    Touch(Type::TouchMove, 1, {500 - 10.0f * step, 300});
    Touch(Type::TouchMove, 2, {600 + 10.0f * step, 300});
    Frame();
  }
  // The horizontal axis is compared with a tolerance because 0.4 comes out of float arithmetic;
  // the vertical one must be exactly 0, as the finger never left y 150. The sum of the pinch steps
  // must be positive since the fingers moved apart.
  Run(R"lua(
    local h = Quillon.VirtualInputManager.GetAxis("Horizontal")
    local v = Quillon.VirtualInputManager.GetAxis("Vertical")
    assert(Quillon.VirtualInputManager.isMobileInput)
    assert(math.abs(h - 0.4) < 1e-6 and v == 0, h .. " " .. v)
    assert(heard[1] == "pinchStart", tostring(heard[1]))
    assert(pinched and pinched > 0, "the fingers spread: " .. tostring(pinched))
  )lua");
  // Each finger is lifted where its last move left it, so the release itself adds no movement.
  Touch(Type::TouchEnd, 0, {190, 150});
  Touch(Type::TouchEnd, 1, {450, 300});
  Touch(Type::TouchEnd, 2, {650, 300});
  Frame();
  Run(R"lua(
    assert(Quillon.VirtualInputManager.GetAxis("Horizontal") == 0, "a release centres the axes")
    assert(heard[#heard] == "pinchEnd", heard[#heard])
    assert(selects == nil, "the joystick's drag was no select click")
    assert(clicks == nil, "the pinch's fingers were dragged: no click")
  )lua");
  // A finger with a new number goes down and up on one spot, with a frame between, after the pinch
  // has ended. It must arrive as the first click, at the exact position, which shows that the
  // pinch left no state behind that swallows taps.
  Touch(Type::TouchBegin, 3, {700, 100});
  Frame();
  Touch(Type::TouchEnd, 3, {700, 100});
  Frame();
  Run(R"lua(
    assert(clicks == 1, tostring(clicks))
    assert(clickedAt.x == 700 and clickedAt.y == 100)
  )lua");
}

/// A bundle whose sprites are named after what is asked for, without ".png".
class Sprites final : public AssetBundleInfo {
 public:
  using AssetBundleInfo::LoadAsset;
  // Makes a fresh sprite for each request and takes the name by cutting the last four characters,
  // whatever they are: "fire_1.png" becomes "fire_1". A name with an extension of another length
  // would keep part of it or lose part of itself.
  Ref<Object> LoadAsset(const std::string& name, const TypeInfo*) override {
    Ref<Sprite> sprite = Sprite::Create(MakeRef<Texture2D>(4, 4), Rect(0, 0, 4, 4), {0.5f, 0.5f});
    sprite->SetName(name.substr(0, name.size() - 4));
    return sprite;
  }
};

TEST_F(UiScripts, AChatLineWithCjkAnAnimatedTokenAndAWrappedLinkAnimatesAndReportsTheClick) {
  // The table's entries come as they would from its file; the bundle holds the frames.
  Ref<Sprites> bundle = MakeRef<Sprites>();
  // The dictionary is read into a local, changed and assigned back, and the assert then confirms
  // that the entry reads back through the property. The function hands back the shared instance,
  // the same one that `ConvertShowText` is called on further down.
  Run(R"lua(
    function Fill(bundle)
      local table = Quillon.SpriteInfoManager.Instance
      local showDict = table.showDict
      showDict["fire"] = 4
      table.showDict = showDict
      assert(table.showDict.fire == 4)
      return table
    end
  )lua");
  // Fetching the table through Lua also exercises the passing of engine references in both
  // directions. Entries added to it below in C++ are therefore seen by the scripted text.
  Ref<SpriteInfoManager> table =
      state.GetFunction("Fill")->Call<Ref<SpriteInfoManager>>(Ref<AssetBundleInfo>(bundle));
  // The key 4 must match the number that `showDict` gave to "fire", because the converted text
  // refers to the token only by that id.
  table->spriteInfoDict.insert_or_assign(
      4, MakeRef<SpriteInfo>(SpriteInfoRecord{4, "fire", "fire", 3, 0.1f, true}));
  // Registers the three frames under "fire_1" to "fire_3", the names that the animation is later
  // expected to show.
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "fire_" + ToText(i);
    table->spriteDict.insert_or_assign(name, bundle->LoadAsset<Sprite>(name + ".png"));
  }
  // The conversion replaces only the bracketed token, here "[fire]" with a quad of id 4, and must
  // leave the link's markup as it is. The widget is 260 pixels wide with a font size of 24, too
  // narrow for the whole line, so the link is split over two lines.
  Run(R"lua(
    local root = Canvas()
    local object = Widget("chat", root, 100, 300, 260, 120)
    chat = object:AddComponent(Quillon.SpriteText)
    chat.fontSize = 24
    local line = Quillon.SpriteInfoManager.Instance:ConvertShowText("你好[fire]，去<a=item:7>看看这条很长的链接文字吧</a>", 0)
    assert(line == "你好<quad id=4 />，去<a=item:7>看看这条很长的链接文字吧</a>", line)
    chat.text = line
    chat:SetHrefClickEvent(function(target, eventData) clicked = target; clickedBy = eventData.pointerId end)
    function Chat() return chat end
  )lua");
  // The component gets a frame to process its new text before the link boxes and the pooled image
  // are read.
  loop->Step(0.02f);
  Ref<SpriteText> chat = state.GetFunction("Chat")->Call<Ref<SpriteText>>();
  ASSERT_EQ(chat->hrefsList().size(), 1u);
  const auto& boxes = chat->hrefsList()[0].boxes;
  // An assertion that stops the test is needed here, since `boxes[1]` is read further down and
  // would be out of range with a single box.
  ASSERT_EQ(boxes.size(), 2u) << "the link wraps onto a second line";

  Ref<Image> image = chat->imagesPool().at(0);
  std::vector<std::string> frames{image->sprite()->Name()};
  // Thirty steps cover 0.6 seconds. A name is stored only when it differs from the last one, so
  // frames that show the same sprite add nothing: the six expected names are the starting sprite
  // and five changes, with one return from "fire_3" to "fire_1".
  for (int i = 0; i < 30; ++i) {
    loop->Step(0.02f);
    if (frames.back() != image->sprite()->Name()) frames.push_back(image->sprite()->Name());
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"fire_1", "fire_2", "fire_3", "fire_1", "fire_2", "fire_3"}));

  // The link's boxes are in the text's own space, so the centre is carried through the transform
  // to get the screen position for the touch. Using the second box proves that the wrapped part of
  // the link answers, not just its beginning.
  const Vector3 at = chat->GetTransform()->LocalToWorldMatrix().MultiplyPoint(
      Vector3(boxes[1].Center().x, boxes[1].Center().y, 0));
  // The finger number 5 comes back as `pointerId` in the event data, so the callback is shown to
  // receive the touch that caused it.
  Touch(Type::TouchBegin, 5, {at.x, at.y});
  loop->Step(0.02f);
  Touch(Type::TouchEnd, 5, {at.x, at.y});
  loop->Step(0.02f);
  Run(R"lua(assert(clicked == "item:7" and clickedBy == 5, tostring(clicked)))lua");
}

TEST_F(UiScripts, TheSystemsFunctionsAreMethodsOfTheEngineUiTypes) {
  // With the pivot in the middle, putting the top left corner of a 100 by 50 rectangle at the
  // origin gives a local position of (50, -25). From the canvas centre (400, 300) that is a centre
  // of (450, 275), hence the screen rectangle's corner at (400, 250). `SetAlpha` returns the alpha
  // it replaces: 1 for the label, and 0 for the clear image that `Widget` made. Two listeners are
  // set on the button in a row to find out below whether the second replaces the first.
  Run(R"lua(
    local root = Canvas()
    local object, rect = Widget("ok", root, 0, 0, 100, 50, true)
    button = object:AddComponent(UI.Button)
    local label = Widget("label", object, 0, 0, 100, 50):AddComponent(UI.Text)
    local mesh = Widget("mesh", object, 0, 0, 100, 50):AddComponent(Engine.TextMesh)
    first, second = 0, 0
    button:SetClickListener(function() first = first + 1 end)
    button:SetClickListener(function() second = second + 1 end)
    button:SetText("Go")
    assert(label.text == "Go" and mesh.text == "Go", tostring(label.text) .. "/" .. tostring(mesh.text))
    button:SetMeshText("Mesh only")
    assert(label.text == "Go" and mesh.text == "Mesh only" and button:GetText() == "Go")
    assert(button:GetTextComponent() == label)

    rect.pivot = V2(0.5, 0.5)
    rect:SetLeftTopPos(0, 0)
    local at = rect.transform.localPosition
    assert(at.x == 50 and at.y == -25, tostring(at))
    assert(rect:GetWidth() == 100 and rect:GetHeight() == 50)
    assert(label:SetAlpha(0.5) == 1 and label:GetAlpha() == 0.5, "found on the text registration")
    local image = object:GetComponent(UI.Image)
    assert(image:SetAlpha(0.25) == 0 and image:GetAlpha() == 0.25, "found through the graphic base")

    local slider = Widget("slider", root, 0, 100, 200, 20):AddComponent(UI.Slider)
    slider:SetValueChangedListener(function(v) slid = v end)
    slider.value = 0.75
    assert(slid == 0.75)
    local toggle = Widget("toggle", root, 300, 100, 20, 20):AddComponent(UI.Toggle)
    toggle:SetValueChangedListener(function(on) toggled = on end)
    toggle.isOn = false
    assert(toggled == false)

    local screen = Quillon.UITool.RectTransformToScreenSpace(rect)
    -- local positions count from the canvas's centre
    assert(screen.x == 400 and screen.y == 250 and screen.width == 100, tostring(screen.x))
    assert(Quillon.UITool.ParseHexColorString("#00FF00").g == 1)
    assert(UI.TextPro ~= nil and Quillon.TextPro == nil, "the keyed text lives among the engine's widgets")
    assert(Quillon.SpriteInfoManager.New() ~= Quillon.SpriteInfoManager.Instance)
    local hole = Widget("hole", root, 0, 0, 10, 10):AddComponent(Quillon.TouchIgnoreUI)
    hole:IgnoreCircle(V2(5, 5), 3)
    assert(hole.radius == 3, "found through its base")
    assert(Quillon.SpriteText.ReplaceSpaceKey("a b") == "a\u{A0}b")
  )lua");
  // The button moved when its top left went to its parent's origin: it spans (400, 250) to (500, 300).
  Input::Inject({.type = Type::MouseDown, .button = 0, .position = {450, 275}});
  // The step between press and release lets the button see them in separate frames.
  loop->Step(0.02f);
  Input::Inject({.type = Type::MouseUp, .button = 0, .position = {450, 275}});
  loop->Step(0.02f);
  // Only the second listener may have run, so setting a listener replaces the one before. Passing
  // nil then removes it without putting another in its place.
  Run(R"lua(
    assert(first == 0 and second == 1, first .. " " .. second)
    button:SetClickListener(nil)
  )lua");
  // The same click is repeated at the same spot, so a count that stays at 1 can only come from the
  // cleared listener.
  Input::Inject({.type = Type::MouseDown, .button = 0, .position = {450, 275}});
  loop->Step(0.02f);
  Input::Inject({.type = Type::MouseUp, .button = 0, .position = {450, 275}});
  loop->Step(0.02f);
  Run(R"lua(assert(second == 1, "no function only clears"))lua");
}

TEST_F(UiScripts, PointerListenersPanelsAndKeyedTextsAnswerTheirScripts) {
  // "over" is created after "under" on the same square and so lies on top; `penetrate` is what
  // lets the press reach the one behind. The panel gets no clear image from `Widget`, so the
  // component has to catch pointers by itself. The keyed object is switched off while its key and
  // its space option are set, so both are in place when it becomes active.
  Run(R"lua(
    local root = Canvas()
    local under = Widget("under", root, 0, 0, 200, 200, true)
    behind = under:AddComponent(Quillon.ClickEventListener)
    behind.DownCallback = function(e) log = (log or "") .. "behind-down " end
    local over = Widget("over", root, 0, 0, 200, 200, true)
    front = over:AddComponent(Quillon.ClickEventListener)
    front.penetrate = true
    front.DownCallback = function(e) log = (log or "") .. "down " .. e.pointerId .. " " end
    front.ClickCallback = function(e) log = (log or "") .. "click " end
    local panelObject = Widget("panel", root, 300, 0, 100, 100)
    panel = panelObject:AddComponent(Quillon.ClickPanel)
    panel.clickCallback = function() panelClicks = (panelClicks or 0) + 1 end

    local keyed = Widget("keyed", root, 0, 300, 300, 40)
    keyed:SetActive(false)
    keyedText = keyed:AddComponent(UI.TextPro)
    keyedText.text_key = "no such key here"
    keyedText.isReplacSpace = true
    keyed:SetActive(true)
  )lua");
  Frame();
  // Finger 2 touches the square that both listeners share, and its number must turn up in the
  // front one's log entry.
  Touch(Type::TouchBegin, 2, {50, 50});
  Frame();
  Touch(Type::TouchEnd, 2, {50, 50});
  Frame();
  // The right button goes first and the left second, each with its own press and release at (350,
  // 50), inside the panel and outside the two stacked widgets. The pointer log therefore stays as
  // the touch left it.
  for (int button : {1, 0}) {
    Input::Inject({.type = Type::MouseMove, .position = {350, 50}});
    Input::Inject({.type = Type::MouseDown, .button = button, .position = {350, 50}});
    Frame();
    Input::Inject({.type = Type::MouseUp, .button = button, .position = {350, 50}});
    Frame();
  }
  // The listener behind is told of the press before the one in front. A key without an entry shows
  // as the key itself, with its ordinary spaces turned into non-breaking ones.
  Run(R"lua(
    assert(log == "behind-down down 2 click ", log)
    assert(panelClicks == 1, "the right button does nothing: " .. tostring(panelClicks))
    assert(keyedText.text == "no\u{A0}such\u{A0}key\u{A0}here", keyedText.text)
  )lua");
}

TEST_F(UiScripts, TheBoundTypesHaveTheirFunctionsUnderTheirNames) {
  // The check covers only that each name leads to a function, not what the function does. A type
  // that is missing altogether fails even earlier, because Lua refuses nil as a table key while
  // `lists` is being built. To cover a new binding, add its name to the list of its class.
  Run(R"lua(
    local lists = {
      [Quillon.UITouchPad] = {"OnPointerClick", "OnBeginDrag", "OnDrag", "OnPointerEnter", "OnPointerExit",
                              "OnPointerDown", "OnPointerUp"},
      [Quillon.Joystick] = {"SetIsDiableUpdateMove", "SetIsAutoRestoreDisable", "ResetVirtualAxes", "OnDrag",
                            "OnPointerUp", "OnPointerDown", "OnPointerClick"},
      [Quillon.VirtualInputManager] = {"RegisterVirtualAxis", "RegisterVirtualButton", "UnRegisterVirtualAxis",
          "UnRegisterVirtualButton", "VirtualAxisReference", "GetAxis", "GetAxisRaw", "GetButton", "GetButtonDown",
          "GetButtonUp", "SetButtonDown", "SetButtonUp", "SetAxisPositive", "SetAxisNegative", "SetAxisZero",
          "SetAxis", "SetVirtualMousePositionX", "SetVirtualMousePositionY", "SetVirtualMousePositionZ"},
      [Quillon.KeyEvent] = {"SetAllKeyUp", "SetKeyUpByList", "SetAnyKeyboard", "GetKeyCode", "SubscribeKeyboard",
          "SubscribeButton", "Unsubscribe", "SetKeyCodeKey", "SetKeyInterable", "SetKeyEventInterable"},
      [Quillon.KeyEventDispatcher] = {"subscribeButton", "subscribeKeyboard", "subScribeAnyKeyboard", "subscribe",
          "unsubscribe", "addListenKey", "removeListenKey", "setKeyInterable", "setKeyCodeKeyboard"},
      [Quillon.ClickEventListener] = {"OnPointerEnter", "OnPointerExit", "OnPointerDown", "OnPointerUp",
          "OnPointerClick", "OnBeginDrag", "OnDrag", "OnEndDrag"},
      [Quillon.TouchIgnoreRect] = {"IsRaycastLocationValid", "IgnoreCircle", "IgnoreRect"},
      [Quillon.TouchIgnoreUI] = {"IgnoreTransform", "IgnoreCircle"},
      [Quillon.IME] = {"EnableIme", "CheckIfWin7"},
      [Quillon.InputCheck] = {"init", "validateLength"},
      [Quillon.InputFieldWrapper] = {"ActivateInput"},
      [Quillon.SpriteInfoManager] = {"LoadFromJson", "GetSpriteInfoByID", "GetSprite", "ConvertShowText",
          "ConvertMatch", "New"},
      [Quillon.SpriteText] = {"Update", "GetTextNoHref", "OnPointerClick", "SetHrefClickEvent", "TextLineFeed",
          "ReplaceSpaceKey"},
      [Engine.UI.TextPro] = {"UpdateText", "OnTextChange", "valueChangeCheck"},
      [Quillon.UITool] = {"RectTransformToScreenSpace", "RectTransformToTargetSpace", "TransformRect",
          "RectTransformSetRect", "RectTransformAlignToRect", "RectTransformCopyRect", "ParseHexColorString",
          "CopyTextContent"},
      [Engine.UI.RectTransform] = {"SetHeight", "SetWidth", "GetHeight", "GetWidth", "SetCenterPos",
          "SetRightBottomPos", "SetRightTopPos", "SetLeftBottomPos", "SetLeftTopPos", "SetRect"},
      [Engine.UI.CanvasGroup] = {"SetAlpha", "GetAlpha"},
      [Engine.UI.Text] = {"SetAlpha", "GetAlpha", "SetDescWithSuffix", "SetTextWithEllipsis"},
      [Engine.UI.Slider] = {"SetValueChangedListener"},
      [Engine.UI.ScrollRect] = {"SetValueChangedListener"},
      [Engine.UI.Button] = {"GetTextComponent", "GetText", "SetMeshText", "SetText", "SetClickListener"},
      [Engine.UI.Scrollbar] = {"SetValueChangedListener"},
      [Engine.UI.InputField] = {"SetValueChangedListener", "SetEndEditListener"},
      [Engine.UI.Dropdown] = {"AddOption", "SetValueChangedListener"},
      [Engine.UI.Toggle] = {"SetValueChangedListener"},
    }
    for class, names in pairs(lists) do
      for _, name in ipairs(names) do
        assert(type(class[name]) == "function", tostring(class) .. " lacks " .. name)
      end
    end
    assert(Quillon.PressButton ~= nil and Quillon.ClickPanel ~= nil and Quillon.MouseEventListener ~= nil)
    assert(Quillon.InputCheck.validateLength(nil) == 0 and Quillon.InputCheck.validateLength("ab[]") == 4)
    assert(Quillon.KeyEvent.KeyState.Press ~= Quillon.KeyEventDispatcher.KeyState.Press, "two registrations")
  )lua");
}

/// A launch bundle that hands out a live object as the message box's template.
class TemplateBundle final : public AssetBundleInfo {
 public:
  // The bundle holds a reference to the template, which has to be set before a message box is
  // asked for.
  Ref<GameObject> prefab;
  Ref<Object> LoadAsset(const std::string& name, const TypeInfo*) override {
    // Any other asset name gets null, so the template is the only thing this bundle can supply.
    return name == MessageBox::templateName ? Ref<Object>(prefab) : nullptr;
  }
};

TEST_F(UiScripts, ATapAnswersTheMessageBoxThatAScriptedWatchdogShows) {
  // The canvas root with its box layer and the box template, as the launch bundle holds them.
  Run(R"lua(
    local root = Canvas()
    root.name = "CanvasRoot"
    local mbox = Widget("mbox", root, 0, 0, 800, 600)
    local _, layer = Widget("layer", mbox, 400, 300, 800, 600)
    layer.pivot = V2(0.5, 0.5)  -- a new box sits on the layer's origin
    local box, boxRect = Widget("MessageBoxOKCancel", root, 0, 0, 300, 180, true)
    boxRect.pivot = V2(0.5, 0.5)
    Widget("title", box, 10, 140, 280, 30):AddComponent(UI.Text)
    Widget("content", box, 10, 60, 280, 70):AddComponent(UI.Text)
    Widget("ok", box, 90, 10, 120, 40, true):AddComponent(UI.Button)
    box:SetActive(false)
  )lua");
  Ref<GameRuntime> runtime = GameObject::Create("Quillon")->AddComponent<GameRuntime>();
  // The script named its canvas "CanvasRoot" so that it can be found here and handed to the
  // runtime as the root for the box.
  runtime->canvasRoot = GameObject::Find("CanvasRoot")->GetTransform();
  Ref<TemplateBundle> bundle = MakeRef<TemplateBundle>();
  bundle->prefab = runtime->canvasRoot->Find("MessageBoxOKCancel")->GetGameObject();  // inactive
  // Stops the test early if the template was not found, before a box is built from it.
  ASSERT_TRUE(bundle->prefab);
  GameConfigSetup::launchBundle = bundle;
  // The start-up road's prompt, and a timeout soon after an earlier one: the box offers to quit.
  GameStartMonitor::showPrompt = [](StartupPrompt prompt) {
    MessageBoxInfo info{.type = MessageBoxType::OK, .title = prompt.title, .content = prompt.content};
    // The action is moved out of the prompt, which the lambda takes by value, and becomes the
    // delegate that the box's OK button calls.
    info.okAction = Delegate<void()>::FromCallable(std::move(prompt.okAction));
    MessageBox::Create(std::move(info));
  };
  // A fixed clock makes the distance to the stored error time certain: 5000 against 4990 is 10,
  // whatever the real time is.
  GameStartMonitor::clock = [] { return int64_t{5000}; };
  PlayerPrefs::SetInt(GameStartMonitor::kLastErrorTimeKey, 4990);

  Run(R"lua(
    monitor = Engine.GameObject.New("watchdog"):AddComponent(Quillon.GameStartMonitor)
    monitor:monitorStartState(0.05)
  )lua");
  // Five frames make 0.1 seconds, twice the 0.05 given to the watchdog, so the timeout has passed
  // and the box is up. No quit may be requested yet, since that has to come from the player's tap.
  for (int i = 0; i < 5; ++i) Frame();
  ASSERT_FALSE(Application::IsQuitRequested());
  // The box sits at the layer's centre: its OK button spans x 340 to 460 and y 220 to 260.
  Touch(Type::TouchBegin, 0, {400, 240});
  Frame();
  Touch(Type::TouchEnd, 0, {400, 240});
  Frame();
  EXPECT_TRUE(Application::IsQuitRequested());

  // The hooks and the bundle are static and outlive the fixture, so they are emptied to keep later
  // tests from using this one's.
  GameStartMonitor::showPrompt = nullptr;
  GameStartMonitor::clock = nullptr;
  GameConfigSetup::launchBundle = nullptr;
}

void Key(Type type, KeyCode key) { Input::Inject({.type = type, .key = key}); }
// Both events are injected without a step between, so the press and the release fall into the same
// frame and a listener must still report the press.
void Tap(KeyCode key) {
  Key(Type::KeyDown, key);
  Key(Type::KeyUp, key);
}

TEST_F(UiScripts, ActionsAreReboundAndResubscribedInsideTheirOwnCallbacks) {
  // States reach the callbacks as numbers: 1 for a press, 2 for a release, 4 for a held key, and
  // `Both` is 7, all three together. "jump" moves itself from Space to J, "fire" swaps its own
  // listener, and "menu" adds a new action, each from inside its callback, so the dispatcher must
  // cope with its lists changing while it reports. On the poller, "walk" and "run" share W, so the
  // press of W reaches "walk" while "run" is still waiting its turn.
  Run(R"lua(
    local host = Engine.GameObject.New("keys")
    dispatcher = host:AddComponent(Quillon.KeyEventDispatcher)
    local S = Quillon.KeyEventDispatcher.KeyState
    assert(S.IntToEnum(7) == S.Both and Quillon.KeyEvent.KeyState.IntToEnum(7) == Quillon.KeyEvent.KeyState.Both)
    calls = {}
    local function note(...) calls[#calls + 1] = table.concat({...}, " ") end
    dispatcher:addListenKey("jump", "Space")
    dispatcher:subscribeKeyboard("jump", S.Down, function(state, key, action)
      note(state, key, action)
      dispatcher:setKeyCodeKeyboard("jump", "J")
    end)
    dispatcher:addListenKey("fire", "F")
    dispatcher:subscribeKeyboard("fire", S.Both, function(state, key, action)
      note(state, key, action)
      dispatcher:unsubscribe("fire")
      dispatcher:subscribeKeyboard("fire", S.Down, function() note("never") end)
    end)
    dispatcher:addListenKey("menu", "M")
    dispatcher:subscribeKeyboard("menu", S.Down, function(state, key, action)
      note(state, key, action)
      dispatcher:addListenKey("late", "L")
      dispatcher:subscribe("late", S.Down, function() note("late") end, true, false)
    end)

    poller = host:AddComponent(Quillon.KeyEvent)
    poller:SubscribeKeyboard("walk", Quillon.KeyEvent.KeyState.Both, "W")
    poller:SubscribeKeyboard("run", Quillon.KeyEvent.KeyState.Down, "W")
    poller:SetKeyInterable("walk", true)
    poller:SetKeyInterable("run", true)
    polled = {}
    poller.callback = function(state, key, name)
      polled[#polled + 1] = table.concat({state, key, name}, " ")
      if name == "walk" and state == 1 then
        poller:Unsubscribe("run")  -- later in this pass: it must not be heard
        poller:SetKeyCodeKey("walk", "S", false)
      end
    end
  )lua");
  loop->Step(0.02f);
  Tap(KeyCode::Space);
  loop->Step(0.02f);
  // The second Space must go unheard, because the first one's callback has already bound "jump" to
  // J.
  Tap(KeyCode::Space);
  loop->Step(0.02f);
  Tap(KeyCode::D);  // none of them
  // The letter keys are given by their lower-case character codes, while the scripts name them "J"
  // and "F". They stay down over a step, so "fire", which asked for every state, gets a held
  // report after its press.
  Key(Type::KeyDown, static_cast<KeyCode>('j'));
  Key(Type::KeyDown, static_cast<KeyCode>('f'));
  loop->Step(0.02f);
  Key(Type::KeyUp, static_cast<KeyCode>('j'));
  Key(Type::KeyUp, static_cast<KeyCode>('f'));
  loop->Step(0.02f);
  Tap(static_cast<KeyCode>('m'));
  loop->Step(0.02f);
  // "late" was bound to L only during the report of the M key, and must work from then on.
  Tap(static_cast<KeyCode>('l'));
  loop->Step(0.02f);
  // The old "fire" callback still gets "4 F fire" although it unsubscribed itself on the press, so
  // a removal does not cut short the report under way. Its replacement wants presses only and gets
  // none, so "never" must not appear.
  Run(R"lua(
    local expected = {"1 Space jump", "1 J jump", "1 F fire", "4 F fire", "1 M menu", "late"}
    assert(#calls == #expected, table.concat(calls, ", "))
    for i, line in ipairs(expected) do assert(calls[i] == line, table.concat(calls, ", ")) end
  )lua");

  // W is pressed for one frame, then released in the same frame in which S goes down. "walk" has
  // been on S since the press of W, so the release of W must produce nothing, and S then gives its
  // press, its held report and, one frame later, its release.
  Key(Type::KeyDown, KeyCode::W);
  loop->Step(0.02f);
  Key(Type::KeyUp, KeyCode::W);
  Key(Type::KeyDown, KeyCode::S);
  loop->Step(0.02f);
  Key(Type::KeyUp, KeyCode::S);
  loop->Step(0.02f);
  Run(R"lua(
    -- The rebind takes effect at once: the held step of the same poll already reads S.
    local expected = {"1 W walk", "1 S walk", "4 S walk", "2 S walk"}
    assert(#polled == #expected, table.concat(polled, ", "))
    for i, line in ipairs(expected) do assert(polled[i] == line, table.concat(polled, ", ")) end
    assert(Quillon.KeyEvent.GetKeyCode("Percent") == 37)
  )lua");
  // This lookup does not know "Percent", although `KeyEvent.GetKeyCode` has just given 37 for it,
  // and it tells capitals apart, so "space" is not "Space". Both unknown names give `None` instead
  // of an error.
  EXPECT_EQ(KeyCodeEnum::getEnum("Percent"), KeyCode::None);
  EXPECT_EQ(KeyCodeEnum::getEnum("space"), KeyCode::None);
  EXPECT_EQ(KeyCodeEnum::keyCodes().size(), 316u + 2u) << "two codes have two names each";
}

TEST_F(UiScripts, AHeldKeyReportsEveryFrameAndAForcedReleaseReportsOnce) {
  // "typo" is subscribed with a lower-case name that matches no key, so it keeps the code 0 and
  // must stay silent although it is enabled like the others. "lift" asks only for releases, so
  // holding Return must not be reported.
  Run(R"lua(
    poller = Engine.GameObject.New("keys"):AddComponent(Quillon.KeyEvent)
    local S = Quillon.KeyEvent.KeyState
    poller:SubscribeKeyboard("hold", S.Both, "Space")
    poller:SubscribeKeyboard("lift", S.Up, "Return")
    poller:SubscribeKeyboard("typo", S.Both, "space")
    poller:SetKeyInterable("hold", true)
    poller:SetKeyInterable("lift", true)
    poller:SetKeyInterable("typo", true)
    heard = {}
    poller.callback = function(state, key, name) heard[#heard + 1] = state .. " " .. key .. " " .. name end
  )lua");
  loop->Step(0.02f);
  Key(Type::KeyDown, KeyCode::Space);
  Key(Type::KeyDown, KeyCode::Return);
  // The first of the three frames reports both the press and the hold, and the other two the hold
  // alone, which makes one "1" and three "4" for Space.
  for (int i = 0; i < 3; ++i) loop->Step(0.02f);
  // The forced release is reported from within this call, once for each enabled listener with a
  // real key. The keys are still down at that point, so their true release in the next step gives
  // a second pair of "2" reports.
  Run("poller:SetAllKeyUp()");
  Key(Type::KeyUp, KeyCode::Space);
  Key(Type::KeyUp, KeyCode::Return);
  loop->Step(0.02f);
  Run(R"lua(
    local expected = {"1 Space hold", "4 Space hold", "4 Space hold", "4 Space hold", "2 Space hold",
                      "2 Return lift", "2 Space hold", "2 Return lift"}
    assert(#heard == #expected, table.concat(heard, ", "))
    for i, line in ipairs(expected) do assert(heard[i] == line, table.concat(heard, ", ")) end
    local listeners = poller.listeners
    assert(listeners.hold.eventName == "hold" and not listeners.hold.hold and listeners.typo.code == 0)
  )lua");
}

TEST_F(UiScripts, AnAnyKeyActionHearsMiceShiftsAndInTheVisibleGuiPassKeysAndTheWheel) {
  // The GUI pass takes part only while the manager is visible, so this is switched on before the
  // dispatcher exists. The flag is static and is switched off again at the end of the test.
  IMUIManager::SetVisible(true);
  Run(R"lua(
    local host = Engine.GameObject.New("keys")
    dispatcher = host:AddComponent(Quillon.KeyEventDispatcher)
    dispatcher:addListenKey("anyKey", "Q")
    heard = {}
    dispatcher:subScribeAnyKeyboard("anyKey", Quillon.KeyEventDispatcher.KeyState.Both, function(...)
      heard[#heard + 1] = table.concat({...}, " ")
    end)
  )lua");
  loop->Step(0.02f);
  Input::Inject({.type = Type::MouseDown, .button = 0, .position = {10, 10}});
  // The mouse button is kept down over this step so that its held state, 4, can be reported.
  loop->Step(0.02f);
  Input::Inject({.type = Type::MouseUp, .button = 0, .position = {10, 10}});
  Tap(KeyCode::LeftShift);
  loop->Step(0.02f);
  Tap(KeyCode::A);
  loop->Step(0.02f);
  // Membership is checked instead of the whole list, so the number and order of the reports are
  // left open here. Q, the key bound to the action, is never pressed: the reports name the key
  // that was really used. The line for A has no action name, unlike those for the mouse and the
  // shift key. The list is emptied so that the wheel's reports can be counted from zero.
  Run(R"lua(
    local text = table.concat(heard, ", ")
    local function has(line) for _, h in ipairs(heard) do if h == line then return true end end end
    assert(has("4 Mouse0 anyKey"), text)
    assert(has("1 LeftShift anyKey"), text)
    assert(has("1 A"), text)
    heard = {}
  )lua");
  Input::Inject({.type = Type::Scroll, .delta = {0, -1}});
  loop->Step(0.02f);
  Run(R"lua(
    -- the scroll event and the repaint: one report in each GUI pass of the frame
    assert(#heard == 2 and heard[1] == "4 MouseScrollWheel anyKey", table.concat(heard, ", "))
  )lua");
  IMUIManager::SetVisible(false);
}

TEST_F(UiScripts, TwoTapsOrTwoKeysSkipTheVideoAndALoneOneOnlyShowsTheIcon) {
  // The button covers 700 to 800 by 500 to 600. The icon is a plain child without an image, and
  // its `activeSelf` flag is what shows the test whether it is on display.
  Run(R"lua(
    local root = Canvas()
    local button = Widget("skip", root, 700, 500, 100, 100, true)
    button:AddComponent(UI.Button)
    icon = Widget("icon", button, 0, 0, 100, 100)
    skip = Engine.GameObject.New("skipper"):AddComponent(Quillon.SkipVideoV2)
    skip.m_skipBtn = button:GetComponent(UI.Button)
    skip.m_skipBtnIcon = icon
    skips = 0
    skip.luaCallBack = function() skips = skips + 1 end
  )lua");
  Frame();
  // Touches the middle of the button and takes two frames, or 0.04 seconds, so two taps in a row
  // fall well within the icon's two seconds.
  auto tap = [&] {
    Touch(Type::TouchBegin, 0, {750, 550});
    Frame();
    Touch(Type::TouchEnd, 0, {750, 550});
    Frame();
  };
  // The count is the total since the start of the test, not the number of skips since the last
  // check.
  auto expectSkips = [&](int count) {
    Run("assert(skips == " + std::to_string(count) + ", 'skips: ' .. skips)");
  };
  // A tap before `Init` must not skip.
  tap();
  expectSkips(0);
  Run("skip:Init(true)");
  // The first tap after `Init` only brings up the icon; the next one, made while the icon is
  // showing, does the skip.
  tap();
  Run("assert(icon.activeSelf and skip.m_bCurShowBtnIcon)");
  expectSkips(0);
  tap();
  expectSkips(1);
  // Past two seconds the icon is hidden again: a lone key press only shows it, a second one skips. (Return
  // would also submit the button the taps selected, a click of its own.)
  for (int i = 0; i < 110; ++i) Frame();
  // Confirms that the icon timed out, without which the first Escape would count as the second
  // attempt and skip at once.
  Run("assert(not icon.activeSelf)");
  Tap(KeyCode::Escape);
  Frame();
  expectSkips(1);
  // A second key press while the icon is up skips just as a second tap does, raising the total
  // from 1 to 2.
  Tap(KeyCode::Escape);
  Frame();
  expectSkips(2);
  // With skipping turned off, a tap and a key press together make the two attempts that were
  // enough before, and the total must stay at 2.
  Run("skip:CanSkip(false)");
  tap();
  Tap(KeyCode::Space);
  Frame();
  expectSkips(2);
}

}  // namespace
}  // namespace quillon
