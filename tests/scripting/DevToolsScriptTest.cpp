#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "diagnostics/devtools/DebugCommand.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"
#include "ui/overlays/IMUIManager.h"

namespace quillon {
namespace {

using namespace engine;
using Type = InputEvent::Type;

/// A 1280 × 720 screen, frames of a quarter second, and the full custom bind.
class DevToolsScript : public ::testing::Test {
 protected:
  DevToolsScript() {
    RegisterCoreTypes();
    RegisterUiTypes();
    Device::SetScreenSize(1280, 720);
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
  }
  ~DevToolsScript() override { state.Close(); }

  void Run(const char* code) { state.DoString(code); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) loop->Step(0.25f);
  }
  /// A press and its release, one frame each; positions are pixels from the bottom left.
  void Press(Vector2 at) {
    Input::Inject({.type = Type::MouseMove, .position = at});
    Input::Inject({.type = Type::MouseDown, .button = 0, .position = at});
    Frames(1);
    Input::Inject({.type = Type::MouseUp, .button = 0, .position = at});
    Frames(1);
  }
  std::vector<std::string> DrawnTexts() {
    std::vector<std::string> texts;
    for (const UiDraw& draw : CanvasUpdateRegistry::Instance()->DrawList().GuiDraws()) {
      if (!draw.text.empty()) texts.push_back(draw.text);
    }
    return texts;
  }
  bool Drawn(std::string_view text) {
    const std::vector<std::string> texts = DrawnTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  std::unique_ptr<EngineLoop> loop = std::make_unique<EngineLoop>();
  lua::State state;
};

// The corner-and-tap gesture opens the console: the overlays become visible, the FPS label draws, the
// window's button calls the scripts' "toggle" and a drag moves the window.
TEST_F(DevToolsScript, TheHiddenGestureOpensTheConsoleAndTheFpsLabelDraws) {
  Run(R"lua(
    local host = Engine.GameObject.New("dev")
    fps = host:AddComponent(Quillon.FpsDisplay)
    fps.uiVisible = true
    fps.extraInfo = "dev"
    console = { toggled = 0 }
    function console:toggle() self.toggled = self.toggled + 1 end
    command = host:AddComponent(Quillon.DebugCommand)
    command:BindScript(console)
    command:SetMorseCode({1, 0, "1"})
    assert(not command.isVisible)
    assert(not pcall(function() command.isVisible = true end))
    assert(not pcall(function() fps.currentFps = 1 end))
    assert(fps.currentFps == 0 and fps.averageFpsMinute == 0 and Quillon.FpsDisplay.FPS == 0)
  )lua");
  Frames(6);
  EXPECT_FALSE(Drawn("fps4 dev"));  // measured, but the overlays are hidden

  // Corners: top left, top right, bottom right, bottom left; then short, long, short in the top left.
  for (Vector2 corner : {Vector2(100, 620), Vector2(1180, 620), Vector2(1180, 100), Vector2(100, 100)}) {
    Press(corner);
  }
  Frames(8);  // no limit between the last corner and the first code press
  Press({50, 700});
  Frames(4);  // 1.5 s after the accepted press, with the release frame: a long press
  Press({50, 700});
  EXPECT_FALSE(IMUIManager::IsVisible());
  Press({50, 700});
  EXPECT_TRUE(IMUIManager::IsVisible());
  Run(R"lua(
    assert(command.isVisible)
    assert(fps.currentFps == 4 and Quillon.FpsDisplay.FPS == 4, fps.currentFps)
  )lua");
  EXPECT_TRUE(Drawn("fps4 dev"));
  EXPECT_TRUE(Drawn("调试控制台"));

  // The button fills the top of the window (10, 10, 86.4, 86.4): a click calls "toggle" once.
  Press({40, 720 - 25});
  Run("assert(console.toggled == 1, console.toggled)");
  // A press below the button drags the window.
  Input::Inject({.type = Type::MouseMove, .position = {50, 720 - 80}});
  Input::Inject({.type = Type::MouseDown, .button = 0, .position = {50, 720 - 80}});
  Frames(1);
  Input::Inject({.type = Type::MouseMove, .position = {150, 720 - 130}});
  Frames(1);
  Input::Inject({.type = Type::MouseUp, .button = 0, .position = {150, 720 - 130}});
  Frames(1);
  EXPECT_EQ(DebugCommand::Instance->windowRect().Position(), Vector2(110, 60));

  // Closing keeps the overlays; the code presses alone reopen the console.
  Run("command:ShowConsoleView(false)");
  Frames(1);
  EXPECT_FALSE(Drawn("调试控制台"));
  EXPECT_TRUE(Drawn("fps4 dev"));
  Press({50, 700});
  Frames(4);
  Press({50, 700});
  Press({50, 700});
  Run("assert(command.isVisible)");

  // A bad element raises at its place and keeps the values before it.
  Run(R"lua(
    local ok, err = pcall(command.SetMorseCode, command, {1, 0, "x", 1})
    assert(not ok and tostring(err):find("element 3"), tostring(err))
  )lua");
  EXPECT_EQ(DebugCommand::Instance->morseCode, (std::vector<int32_t>{1, 0}));
}

// The log hook hands each engine message to one function, however often it is given, and an error of
// that function reaches nobody.
TEST_F(DevToolsScript, TheLogHookForwardsOnceAndSwallowsTheScriptsErrors) {
  Run(R"lua(
    hook = Quillon.LogHook.New()
    heard = {}
    local function listen(text, stack, logType) heard[#heard + 1] = text .. "|" .. tostring(logType) end
    hook:ListenLogEvent(listen)
    hook:ListenLogEvent(listen)
  )lua");
  Debug::LogWarning("careful");
  Run(R"lua(
    assert(#heard == 1 and heard[1] == "careful|Warning", tostring(heard[1]))
    hook:ListenLogEvent(function() error("broken listener") end)
  )lua");
  Debug::Log("still logged");
  Run(R"lua(
    assert(#heard == 1)
    hook:ListenLogEvent(nil)
  )lua");
  Debug::Log("not heard");
}

TEST_F(DevToolsScript, TheSmallToolsAnswerAsTheScriptsExpect) {
  Run(R"lua(
    local C, P = Quillon.CursorCtrl, Quillon.ProfilerTool
    assert(C.visible())
    C.cursorVisible(false)
    assert(not C.visible())
    C.cursorVisible(true)
    assert(C.SetCursorPos(10, 20) == -1)
    local at = C.GetCursorPosison()
    assert(#at == 2 and at[1] == 0 and at[2] == 0)
    assert(P.enable and P.type == 1)
    P.type = 0
    assert(P.type == 0)
    P.type = 1
    local sampler = P.Create("NetworkClient.OnUpdate")
    sampler:Begin()
    sampler:End()
    P.BeginSample("GameBehaviour.UpdateDistance")
    P.EndSample()
    Quillon.ProfilerSampler.New("named"):Begin()
    assert(Quillon.LogView.OnSeletedFilter and Quillon.LogView.LoadLogFile)
  )lua");
}

}  // namespace
}  // namespace quillon
