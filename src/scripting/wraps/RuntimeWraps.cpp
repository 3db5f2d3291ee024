/*
 * Binds the root runtime object, the application tool and the start monitor to Lua. The three are
 * components derived from engine::Behaviour, so scripts fetch existing objects and do not
 * construct them: GameRuntime through its static instance, GameStartMonitor through GetInstance.
 * Methods need such an object, while Functions such as the main-thread checks are called on the
 * class alone. The screenshot call is the one overloaded entry and needs explicit casts.
 */
#include "scripting/wraps/RuntimeWraps.h"

#include "content/download/HttpDownloader.h"
#include "platform/lua/ClassScope.h"
#include "platform/lua/LuaDelegate.h"
#include "runtime/root/ApplicationTool.h"
#include "runtime/root/GameRuntime.h"
#include "runtime/root/GameStartMonitor.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {

// The aliases name the four screenshot overloads by signature: whole screen with a callback, a
// rectangle with a callback, a Lua function, or an image as the target. They must match the native
// declarations exactly, or the casts below do not compile.
void Quillon_GameRuntimeWrap::Register(lua::Binder& binder) {
  // Components have no New: the engine makes them.
  using Runtime = GameRuntime;
  using Callback = Runtime::ScreenshotCallback;
  using Whole = void (Runtime::*)(const std::string&, Callback);
  using Part = void (Runtime::*)(const std::string&, engine::Rect, Callback);
  using ToLua = void (Runtime::*)(const std::string&, Ref<lua::LuaFunction>);
  using ToImage = void (Runtime::*)(const std::string&, Ref<engine::RawImage>);
  // Three of the screenshot forms take two arguments and differ in the second alone, so the
  // argument count cannot tell them apart; the rectangle form takes three. Values such as target,
  // lodScale and qualityLevel appear both as a variable and behind a setter method. Assigning the
  // variable just stores the value, while the method runs the native code, so scripts that need
  // the effect should call the method.
  binder.Class<GameRuntime, engine::Behaviour>("GameRuntime")
      .Method("CaptureScreenshotJPG", static_cast<Whole>(&Runtime::CaptureScreenshotJPG),
              static_cast<ToLua>(&Runtime::CaptureScreenshotJPG),
              static_cast<ToImage>(&Runtime::CaptureScreenshotJPG),
              static_cast<Part>(&Runtime::CaptureScreenshotJPG))
      .Method("SetTarget", &GameRuntime::SetTarget)
      .Method("EnableLogToSystem", &GameRuntime::EnableLogToSystem)
      .Method("EnableLuaLogToEngine", &GameRuntime::EnableLuaLogToEngine)
      .Method("FlushLog", &GameRuntime::FlushLog)
      .Method("SetLodScale", &GameRuntime::SetLodScale)
      .Method("SetShowScreenEffect", &GameRuntime::SetShowScreenEffect)
      .Method("SetQualityLevel", &GameRuntime::SetQualityLevel)
      .Method("OnSceneStart", &GameRuntime::OnSceneStart)
      .Method("OnSceneStop", &GameRuntime::OnSceneStop)
      .Method("OnSceneUnload", &GameRuntime::OnSceneUnload)
      .Function("RecordMainThreadId", &GameRuntime::RecordMainThreadId)
      .Function("IsInMainThread", &GameRuntime::IsInMainThread)
      .Function("CheckInManThread", &GameRuntime::CheckInManThread)
      .Method("OnResolutionChange", &GameRuntime::OnResolutionChange)
      .Method("GetCurLogSize", &GameRuntime::GetCurLogSize)
      .Function("GetFileDownloader", &GameRuntime::GetFileDownloader)
      .Method("Reboot", &GameRuntime::Reboot)
      .Variable("target", &GameRuntime::target)
      .Variable("mainCamera", &GameRuntime::mainCamera)
      .Variable("guideCamera", &GameRuntime::guideCamera)
      .Variable("mainLight", &GameRuntime::mainLight)
      .Variable("logHandler", &GameRuntime::logHandler)
      .Variable("canvasRoot", &GameRuntime::canvasRoot)
      .Variable("launchView", &GameRuntime::launchView)
      .Variable("updaterView", &GameRuntime::updaterView)
      .Variable("qualityLevel", &GameRuntime::qualityLevel)
      .Variable("lodScale", &GameRuntime::lodScale)
      .Variable("showScreenEffect", &GameRuntime::showScreenEffect)
      .Variable("sceneTreeShakeCtrl", &GameRuntime::sceneTreeShakeCtrl)
      .StaticProperty("instance", &GameRuntime::instance)
      .StaticProperty("mainThreadId", &GameRuntime::mainThreadId)
      .End();
}

// Data fields alone, with no methods. Scripts can write nextResetOrientationTime and
// disallowPortriat directly, and the component sees the new value whenever it next reads the
// field.
void Quillon_ApplicationToolWrap::Register(lua::Binder& binder) {
  binder.Class<ApplicationTool, engine::Behaviour>("ApplicationTool")
      .Variable("screenWidth", &ApplicationTool::screenWidth)
      .Variable("screenHeight", &ApplicationTool::screenHeight)
      .Variable("disallowPortriat", &ApplicationTool::disallowPortriat)
      .Variable("nextResetOrientationTime", &ApplicationTool::nextResetOrientationTime)
      .End();
}

// GetInstance comes first in use, because the remaining entries are methods and need the object it
// returns. The timeout handler startStateTimeout is public to scripts too, so they can trigger it
// without waiting for the monitor.
void Quillon_GameStartMonitorWrap::Register(lua::Binder& binder) {
  binder.Class<GameStartMonitor, engine::Behaviour>("GameStartMonitor")
      .Function("GetInstance", &GameStartMonitor::GetInstance)
      .Method("monitorStartState", &GameStartMonitor::monitorStartState)
      .Method("stopMonitor", &GameStartMonitor::stopMonitor)
      .Method("startStateTimeout", &GameStartMonitor::startStateTimeout)
      .Method("repaire", &GameStartMonitor::repaire)
      .Method("Quit", &GameStartMonitor::Quit)
      .End();
}

}  // namespace quillon
