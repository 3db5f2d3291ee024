/*
 * Builds user interface controls from Lua, feeds them mouse input and checks that events, layout
 * figures and text come back to the scripts as expected. Setters can call their listeners at once,
 * while clicks and destruction need the loop to step. Globals carry controls, counters and
 * listeners from one chunk to the next. Two of the checks concern lifetime: an event handle that
 * outlives its control, and listeners that refer back to the control they are attached to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/CoreTypes.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaTestSupport.h"
#include "platform/lua/State.h"
#include "scripting/UiScriptHelpers.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

using namespace engine;

/// A 400 × 300 screen and the full custom bind, with a helper that builds an overlay canvas, an event
/// system and a widget from Lua.
class EngineUiBinder : public ::testing::Test {
 protected:
  EngineUiBinder() {
    RegisterCoreTypes();
    RegisterUiTypes();
    Device::SetScreenSize(400, 300);
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
    // Runs once per state, before any test body, because the scripts below call its Canvas and
    // Widget functions.
    Run(testing::kUiScriptHelpers);
  }
  ~EngineUiBinder() override {
    // Closing the state before the loop goes away lets listeners and object references be released
    // while the engine is still there.
    state.Close();
    loop.reset();
  }

  void Run(const std::string& code) { state.DoString(code); }
  std::string Error(const std::string& code) { return lua::testing::ErrorOf(state, code); }
  // Makes one full click at a point. The press and the release are put in separate frames, with a
  // step after each, so the controls see the button held before they see it let go.
  void Click(Vector2 at) {
    Input::Inject({.type = InputEvent::Type::MouseMove, .position = at});
    Input::Inject({.type = InputEvent::Type::MouseDown, .button = 0, .position = at});
    loop->Step(0.02f);
    Input::Inject({.type = InputEvent::Type::MouseUp, .button = 0, .position = at});
    loop->Step(0.02f);
  }

  std::unique_ptr<EngineLoop> loop = std::make_unique<EngineLoop>();
  lua::State state;
};

TEST_F(EngineUiBinder, ControlEventsReachLuaListenersWithTheirValues) {
  // Setting the toggle to false twice notifies only once, and the silent setter turns it on again
  // without a notice, so seen ends with a single false. The slider works in whole numbers from 0
  // to 10: 7.6 becomes 8, the listener gets the adjusted value, and the normalized value is 0.8.
  // The click listener is kept in a global because removing it later takes the same function
  // value.
  Run(R"lua(
    local root = Canvas()
    local object = Widget("ok", root, 50, 50, 100, 40)
    object:AddComponent(UI.Image)
    button = object:AddComponent(UI.Button)
    clicks = 0
    onClick = function() clicks = clicks + 1 end
    button.onClick:AddListener(onClick)

    local toggleObject = Widget("toggle", root, 200, 50, 40, 40)
    toggle = toggleObject:AddComponent(UI.Toggle)
    seen = {}
    toggle.onValueChanged:AddListener(function(on) seen[#seen + 1] = on end)
    toggle.isOn = false
    toggle.isOn = false
    toggle:SetIsOnWithoutNotify(true)

    slider = Widget("slider", root, 0, 200, 200, 20):AddComponent(UI.Slider)
    slider.maxValue = 10
    slider.wholeNumbers = true
    slider.onValueChanged:AddListener(function(v) sliderValue = v end)
    slider.value = 7.6
    assert(sliderValue == 8 and slider.value == 8 and math.abs(slider.normalizedValue - 0.8) < 1e-6)
  )lua");
  // The button covers x from 50 to 150 and y from 50 to 90, so this point is its centre.
  Click({100, 70});
  Click({10, 10});  // beside the button
  Run(R"lua(
    assert(clicks == 1, clicks)
    assert(#seen == 1 and seen[1] == false, #seen)
    assert(toggle.isOn)
    button.onClick:RemoveListener(onClick)
  )lua");
  // The same click again, now with the listener removed; the count has to stay at 1.
  Click({100, 70});
  Run("assert(clicks == 1, clicks)");

  // An event handle kept past its control's destruction refuses to work instead of touching freed state.
  Run(R"lua(
    held = button.onClick
    Engine.Object.DestroyImmediate(button)
  )lua");
  EXPECT_NE(Error("held:AddListener(function() end)").find("destroyed"), std::string::npos);
}

// A script's listener that holds its own control is a cycle through the state's references: the
// destroyed control has to let go of the listener, or the screen it sits on lives as long as the state.
TEST_F(EngineUiBinder, ADestroyedControlLetsGoOfTheListenersThatHoldIt) {
  // The table held has weak values, so it doesn't keep a control alive by itself. Each listener
  // captures its own control, which closes the cycle. Every event gets a control of its own and a
  // key made of type and event name, so a failure tells which event kept its listener.
  Run(R"lua(
    local root = Canvas()
    held = setmetatable({}, {__mode = "v"})
    local events = {
      [UI.Button] = {"onClick"}, [UI.Toggle] = {"onValueChanged"}, [UI.Slider] = {"onValueChanged"},
      [UI.Scrollbar] = {"onValueChanged"}, [UI.ScrollRect] = {"onValueChanged"},
      [UI.InputField] = {"onValueChanged", "onEndEdit"}, [UI.Dropdown] = {"onValueChanged"},
      [Quillon.PressButton] = {"onClick", "onPress"}, [Quillon.BetterToggleGroup] = {"onToggleChanged"},
      [Quillon.Joystick] = {"onClick", "onSelectClick"},
      [Quillon.UITouchPad] = {"onWipeStart", "onWipe", "onWipeEnd", "onPinchStart", "onPinch", "onPinchEnd",
                              "onClick", "onTouchStart", "onTouchEnd"},
    }
    for type, names in pairs(events) do
      for _, name in ipairs(names) do
        local control = Widget(name, root, 0, 0, 40, 40):AddComponent(type)
        control[name]:AddListener(function() return control.name end)
        held[tostring(type):match("^[%w.]+") .. "." .. name] = control
        Engine.Object.Destroy(control.gameObject)
      end
    end
  )lua");
  // Destroy takes effect at the end of a frame, so the controls are really gone only after this
  // step.
  loop->Step(0.02f);
  // Two collections are run because finalizers in the first can drop further references, and what
  // those held is only collected by the second. Any name still in the table belongs to a control
  // that something keeps alive.
  Run(R"lua(
    collectgarbage("collect")
    collectgarbage("collect")
    local kept = {}
    for name in pairs(held) do kept[#kept + 1] = name end
    table.sort(kept)
    assert(#kept == 0, "still held: " .. table.concat(kept, ", "))
  )lua");
}

TEST_F(EngineUiBinder, RectanglesImagesLayoutsAndNestedEnums) {
  // The panel starts at (100, 100), so the screen point (150, 120) is (50, 20) inside it. Its left
  // edge counts as inside and its right edge, at 300, as outside. A fill amount of 3 is held to 1.
  // The rows are 240 - 10 - 10 = 220 wide and lie 20 + 4 = 24 apart, and the preferred height is 5
  // + 20 + 4 + 20 = 49.
  Run(R"lua(
    local root = Canvas()
    local panel, panelRect = Widget("panel", root, 100, 100, 200, 100)
    local inside, point = UI.RectTransformUtility.ScreenPointToLocalPointInRectangle(panelRect,
        Engine.Vector2.New(150, 120), nil)
    assert(inside and point.x == 50 and point.y == 20, tostring(point))
    assert(UI.RectTransformUtility.RectangleContainsScreenPoint(panelRect, Engine.Vector2.New(100, 100)))
    assert(not UI.RectTransformUtility.RectangleContainsScreenPoint(panelRect, Engine.Vector2.New(300, 150)))
    local corners = panelRect:GetWorldCorners()
    assert(#corners == 4 and corners[2].x == 300 and corners[2].y == 200)
    panelRect:SetSizeWithCurrentAnchors(UI.RectTransform.Axis.Horizontal, 240)
    assert(panelRect.rect.width == 240 and panelRect.sizeDelta.x == 240)

    local image = panel:AddComponent(UI.Image)
    image.type = UI.Image.Type.Filled
    image.fillMethod = UI.Image.FillMethod.Horizontal
    image.fillAmount = 3
    assert(image.type == UI.Image.Type.Filled and image.fillAmount == 1)
    image.color = Engine.Color.New(1, 0, 0, 0.5)
    assert(image.color.a == 0.5 and image.raycastTarget and image.canvas == root:GetComponent(UI.Canvas))

    local column = panel:AddComponent(UI.VerticalLayoutGroup)
    column.padding = Engine.RectOffset.New(10, 10, 5, 0)
    column.spacing = 4
    column.childForceExpandHeight = false
    column.childAlignment = Engine.TextAnchor.UpperLeft
    rows = {}
    for i = 1, 2 do
      local row, rect = Widget("row" .. i, panel, 0, 0, 50, 20)
      row:AddComponent(UI.LayoutElement).preferredHeight = 20
      rows[i] = rect
    end
    UI.LayoutRebuilder.ForceRebuildLayoutImmediate(panelRect)
    assert(rows[1].rect.width == 220, rows[1].rect.width)
    local first, second = rows[1].localPosition, rows[2].localPosition
    assert(first.y - second.y == 24, first.y - second.y)
    assert(UI.LayoutUtility.GetPreferredHeight(panelRect) == 5 + 20 + 4 + 20)
  )lua");
  // The error has to name the axis even though the rectangle passed is nil.
  EXPECT_NE(Error("Engine.UI.LayoutUtility.GetMinSize(nil, 2)").find("axis"), std::string::npos);
}

TEST_F(EngineUiBinder, TextsAndInputFieldsCrossAsUtf8) {
  // The label mixes Japanese and plain letters, so the comparison fails if any byte is changed on
  // the way in or out. Setting the same text twice raises one change event, and
  // SetTextWithoutNotify replaces the text without any, so edits holds just "abc" while the field
  // reads "silent".
  Run(R"lua(
    local root = Canvas()
    local label = Widget("label", root, 0, 0, 200, 40):AddComponent(UI.Text)
    label.text = "名前: hero"
    label.fontSize = 20
    label.alignment = Engine.TextAnchor.MiddleCenter
    assert(label.text == "名前: hero" and label.fontSize == 20)
    assert(label.alignment == Engine.TextAnchor.MiddleCenter)

    local field = Widget("field", root, 0, 100, 200, 40):AddComponent(UI.InputField)
    field.textComponent = label
    edits = {}
    field.onValueChanged:AddListener(function(text) edits[#edits + 1] = text end)
    field.text = "abc"
    field.text = "abc"
    field:SetTextWithoutNotify("silent")
    assert(#edits == 1 and edits[1] == "abc" and field.text == "silent")
  )lua");
}

}  // namespace
}  // namespace quillon
