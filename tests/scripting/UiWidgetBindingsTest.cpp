/*
 * Drives the Lua bindings of the UI widgets by running scripts in a real Lua state and stepping a
 * real engine loop. Globals left by one script carry state to the next, so the checks after the
 * loop has stepped read the timer, the lists and the counters that the first script set up.
 * Failures that scripts should raise are checked through their error text. The order of the
 * scripts matters, since later ones rely on the toggles chosen and the callbacks counted before
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/CoreTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaTestSupport.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

using namespace engine;

class UiWidgetBindings : public ::testing::Test {
 protected:
  // The delegate dictionary is reached by a static call, not through this fixture's state, so it
  // is emptied before the new state is bound.
  UiWidgetBindings() {
    RegisterCoreTypes();
    RegisterUiTypes();
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
  }
  // The Lua state closes while the engine loop still exists, so whatever closing releases can
  // still reach the engine.
  ~UiWidgetBindings() override {
    state.Close();
    loop.reset();
  }
  // One state serves the whole test: a global such as `chosen` is there for the next script,
  // whereas a `local` ends with its chunk.
  void Run(const std::string& code) { state.DoString(code); }
  std::string Error(const std::string& code) { return lua::testing::ErrorOf(state, code); }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) loop->Step(0.1f);
  }

  // Declared before the state, so the loop already exists when the constructor registers types and
  // binds them.
  std::unique_ptr<EngineLoop> loop = std::make_unique<EngineLoop>();
  lua::State state;
};

// Toggle indexes count from 0, so the three added toggles are 0 to 2. Switching 2 off and then 1
// on should leave `chosen` as {2, 1}.
TEST_F(UiWidgetBindings, ScriptsDriveWidgetsUnderTheirNames) {
  Run(R"lua(
    local Q = Quillon
    assert(Q.IMUIManager.IsVisible() == false)
    Q.IMUIManager.SetVisible(true)
    assert(Q.IMUIManager.IsVisible() and Q.IMUIManager.instance ~= nil)
    assert(Q.IMUIManager.instance.listenerCount == 0)

    -- The followers' capitalised properties are the same values as their fields.
    local board = Engine.GameObject.New("board"):AddComponent(Q.TopboardFollow)
    local target = Engine.GameObject.New("target").transform
    board.Target = target
    assert(board.target == target)
    board.offset = Engine.Vector3.New(0, 2, 0)
    assert(board.Offset.y == 2)
    board:SetViewVisible(false)
    assert(not board.gameObject.activeSelf)

    -- Lower camel case in the global table.
    assert(ScrollRectMoveMentType.getClamped() == 2 and ScrollRectMoveMentType.getUnrestricted() == 0)
    timer = Engine.GameObject.New("timer"):AddComponent(ProgressTimer)
    ends = 0
    timer:playRadial(1, 0.25, true, function() ends = ends + 1 end)
    assert(timer:isInProgress())

    group = Engine.GameObject.New("group"):AddComponent(Q.BetterToggleGroup)
    chosen = {}
    group.onToggleChanged:AddListener(function(i) chosen[#chosen + 1] = i end)
    for i = 1, 3 do group:AddToggle(Engine.GameObject.New("t" .. i):AddComponent(Engine.UI.Toggle)) end
    group:GetToggle(2).isOn = false
    group:GetToggle(1).isOn = true
    assert(group:GetActiveToggle() == 1, group:GetActiveToggle())

    local cooldown = Engine.GameObject.New("cd"):AddComponent(Q.ImageColdDown)
    assert(cooldown.isPlaying == false and cooldown:GetRemainTime() == 0)
    local gif = Engine.GameObject.New("gif"):AddComponent(Q.GifPlayer)
    gif:SetGifTexureList(nil)
    gif.gifPath = "none.gif"
    assert(gif.isAtlas)

    local skip = Engine.GameObject.New("skip"):AddComponent(Q.SkipVideoV2)
    skipped = 0
    skip.skipCallBack = function() skipped = skipped + 1 end
    skip.luaCallBack = function() told = (told or 0) + 1 end
    skip:Init(true)
    assert(skip.m_bCanSkip and not skip.m_bCurShowBtnIcon)
  )lua");
  // Four steps of 0.1 advance 0.4, past the 0.25 handed to playRadial, so its callback must have
  // run exactly once by the next script.
  Steps(4);
  Run(R"lua(
    assert(ends == 1, ends)
    assert(not timer:isInProgress())
    assert(#chosen == 2 and chosen[1] == 2 and chosen[2] == 1, #chosen)
  )lua");
  // The group's event can be set: another group's makes both tell the same listeners, nil tells no one.
  Run(R"lua(
    other = Engine.GameObject.New("other"):AddComponent(Quillon.BetterToggleGroup)
    for i = 1, 2 do other:AddToggle(Engine.GameObject.New("o" .. i):AddComponent(Engine.UI.Toggle)) end
    other.onToggleChanged = group.onToggleChanged
    assert(other.onToggleChanged == group.onToggleChanged)
    other:GetToggle(1).isOn = false
    assert(#chosen == 3 and chosen[3] == 1, #chosen)
    group.onToggleChanged = nil
    assert(group.onToggleChanged == nil)
    group:GetToggle(0).isOn = true
    assert(#chosen == 3 and group:GetActiveToggle() == 0)
  )lua");
  // An event of another component, here a dropdown's, must raise an error when assigned to the
  // toggle group's event.
  EXPECT_NE(Error("other.onToggleChanged = "
                  "Engine.GameObject.New('d'):AddComponent(Engine.UI.Dropdown).onValueChanged"),
            "");
  // Two presses of a skip key skip the video: the first only shows the icon.
  for (int press = 0; press < 2; ++press) {
    // Down and up are injected in separate steps, so the two presses reach the loop as distinct
    // ones.
    Input::Inject({.type = InputEvent::Type::KeyDown, .key = KeyCode::Return});
    Steps(1);
    Input::Inject({.type = InputEvent::Type::KeyUp, .key = KeyCode::Return});
    Steps(1);
    // `told` is created by the Lua callback itself, so it stays nil until the second press, when
    // both callbacks run once.
    Run(press == 0 ? "assert(skipped == 0 and told == nil)" : "assert(skipped == 1 and told == 1)");
  }
  // Clearing this camera must raise an error rather than be accepted.
  EXPECT_NE(Error("Engine.GameObject.New('b'):AddComponent(Quillon.TopboardFollow3D).worldCamera = nil"), "");
  EXPECT_NE(Error("return Quillon.ProgressTimer.stop"), "");  // not under Quillon
}

}  // namespace
}  // namespace quillon
