#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "SdlEvents.h"
#include "platform/desktop/Desktop.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/frame/ScreenCapture.h"

namespace quillon::desktop {
namespace {

using namespace engine;

/// Writes down what the application tells its behaviours.
class Witness final : public Extends<Witness, Behaviour> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Witness, Behaviour>("Test.Witness").Build();
    return type;
  }
  std::vector<std::string> told;
  void OnApplicationFocus(bool focused) override { told.push_back(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { told.push_back(paused ? "pause" : "resume"); }
};

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

SDL_Event WindowEvent(SDL_WindowEventID what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// A window's events, as the system's scripts and widgets meet them: focus and minimising reach every
// behaviour, a resize changes the screen and the size of the next drawn picture, the left button is a
// finger, typed text is input, and closing the window ends the run.
TEST(DesktopEvents, TheWindowsEventsReachTheEngine) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);  // a window, on a machine without a display
  DeviceFacts facts;
  facts.screenWidth = 320;
  facts.screenHeight = 180;
  Device::SetFacts(facts);
  EngineLoop loop;
  Desktop desktop(DesktopOptions{"test", 320, 180, true, false});
  ASSERT_TRUE(desktop.CanDraw()) << (desktop.Problems().empty() ? "" : desktop.Problems()[0]);
  desktop.Attach(loop);
  GameObject::Create("camera")->AddComponent<Camera>();
  Ref<Witness> witness = GameObject::Create("witness")->AddComponent<Witness>();
  loop.Step(0.016f);
  ASSERT_TRUE(desktop.PumpEvents());

  for (SDL_WindowEventID what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                                 SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    Push(WindowEvent(what));
  }
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(desktop.PumpEvents());
  EXPECT_FALSE(loop.IsFocused());
  EXPECT_FALSE(loop.IsPaused());
  EXPECT_EQ(witness->told, (std::vector<std::string>{"blur", "pause", "resume", "focus", "blur"}));

  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 240);
  EXPECT_TRUE(desktop.PumpEvents());
  EXPECT_EQ(Device::Facts().screenWidth, 400);
  EXPECT_EQ(Device::Facts().screenHeight, 240);
  loop.Step(0.016f);
  EXPECT_EQ(ScreenCapture::CaptureScreenshotAsTexture()->width(), 400) << "the picture follows the window";

  // Rows count from the top in the window and from the bottom on the screen.
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "hi");
  Push(text);
  EXPECT_TRUE(desktop.PumpEvents());
  loop.Step(0.016f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 240 - 1 - 40));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::inputString(), "hi");
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40));
  EXPECT_TRUE(desktop.PumpEvents());
  loop.Step(0.016f);
  EXPECT_FALSE(Input::GetMouseButton(0));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(desktop.PumpEvents()) << "the window was closed";
  desktop.Detach();
  Device::SetFacts(DeviceFacts());
}

}  // namespace
}  // namespace quillon::desktop
