/*
 * Keeps one registered runtime and ties its parts to the engine's life cycle. Awake registers the
 * instance, records the main thread, prepares the cameras, and creates the tree controller and the
 * dispatcher; Start then subscribes to scene changes, which prepare the cameras again and
 * re-initialise the trees. Setters store their value first and then raise their event. Screenshots
 * of every kind end in one coroutine, which reads the screen at the end of the frame. OnDestroy
 * undoes the registrations.
 */
#include "runtime/root/GameRuntime.h"

#include "base/Error.h"
#include "base/Text.h"
#include "content/files/FileTool.h"
#include "core/events/EventBase.h"
#include "core/events/EventDispatcher.h"
#include "core/native/CorvaneDLL.h"
#include "platform/corvane/ServiceKeys.h"
#include "platform/engine/assets/ImageConversion.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/render/camera/FlareLayer.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/render/frame/Graphics.h"
#include "platform/engine/render/frame/ScreenCapture.h"
#include "platform/engine/render/settings/QualitySettings.h"
#include "platform/engine/render/texture/RenderTexture.h"
#include "platform/engine/scene/SceneManager.h"

namespace quillon {

namespace {

// A weak slot, so registration alone does not keep the runtime alive; instance() gives null once
// the object is gone.
WeakRef<GameRuntime>& InstanceSlot() {
  static WeakRef<GameRuntime> slot;
  return slot;
}

// A thread gets its number on its first call and keeps it. Numbers start at 1, so the initial main
// thread id of 0 matches no thread until RecordMainThreadId has run.
int32_t CurrentThreadId() {
  static std::atomic<int32_t> lastId{0};
  thread_local const int32_t id = ++lastId;
  return id;
}

constexpr size_t kArchiveKeyBytes = 16;

engine::Rect WholeScreen() {
  const engine::DeviceFacts& facts = engine::Device::Facts();
  return engine::Rect(0, 0, static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight));
}

}  // namespace

const TypeInfo& GameRuntime::StaticType() {
  static const TypeInfo type = ClassBuilder<GameRuntime, engine::Behaviour>("Quillon.GameRuntime")
                                   .Field("qualityLevel", &GameRuntime::qualityLevel)
                                   .Field("lodScale", &GameRuntime::lodScale)
                                   .Field("showScreenEffect", &GameRuntime::showScreenEffect)
                                   .Build();
  return type;
}

const TypeInfo& ITreeShakeController::StaticType() {
  static const TypeInfo type =
      ClassBuilder<ITreeShakeController, Object>("Quillon.ITreeShakeController").Build();
  return type;
}

Ref<GameRuntime> GameRuntime::instance() { return InstanceSlot().Lock(); }

Ref<HttpDownloader> GameRuntime::GetFileDownloader(bool create) {
  Ref<GameRuntime> runtime = instance();
  if (!runtime) return nullptr;
  // The field can still refer to a downloader that is no longer alive, so IsAlive is asked as well
  // as null. Without create the field is returned as it stands, possibly null.
  if ((!runtime->fileDownloader || !runtime->fileDownloader->IsAlive()) && create)
    runtime->fileDownloader = runtime->GetGameObject()->AddComponent<HttpDownloader>();
  return runtime->fileDownloader;
}

// The release store pairs with the acquire load in mainThreadId(), since other threads may read
// the id.
void GameRuntime::RecordMainThreadId() { mainThreadId_.store(CurrentThreadId(), std::memory_order_release); }

bool GameRuntime::IsInMainThread() { return CurrentThreadId() == mainThreadId(); }

void GameRuntime::CheckInManThread() {
  if (!IsInMainThread()) throw InvalidOperationError("You are not in main thread!");
}

void GameRuntime::LogTest(std::span<uint8_t> buffer) {
  // The length is cut first because asking a span for more than it holds is undefined: a buffer of
  // 10 bytes gets 10, one of 32 gets 16.
  corvane::ServiceKeys::FillArchiveKey(buffer.first(std::min(buffer.size(), kArchiveKeyBytes)));
}

void GameRuntime::Awake() {
  // Thrown before the slot is written, so the first runtime stays the registered one.
  if (InstanceSlot().Lock()) throw InvalidOperationError("GameRuntime has been created.");
  InstanceSlot() = WeakRef<GameRuntime>(RefTo(this));
  RecordMainThreadId();
  ApplyGlobalSettings();
  if (makeTreeShakeController) {
    sceneTreeShakeCtrl = makeTreeShakeController();
    if (sceneTreeShakeCtrl) sceneTreeShakeCtrl->Init();
  }
  dispatcher = MakeRef<Dispatcher>();
  Dispatcher::SetRuntime(dispatcher);
}

void GameRuntime::Start() {
  engine::SceneManager::activeSceneChanged().Add(
      Event<engine::Scene, engine::Scene>::Listener::Bind<&GameRuntime::OnActiveSceneChanged>(this));
  // Remembered so that OnDestroy removes the listener only if Start has added it.
  sceneSubscribed_ = true;
}

void GameRuntime::OnActiveSceneChanged(engine::Scene previous, engine::Scene next) {
  engine::Debug::Log(Format("OnActiveSceneChanged old {0}, new {1}", previous.name(), next.name()));
  ApplyGlobalSettings();
  if (sceneTreeShakeCtrl) sceneTreeShakeCtrl->ReInit();
}

// Runs in Awake and after each change of the active scene. A camera that is already held is left
// untouched, settings and parent included, so repeated calls create no duplicates.
void GameRuntime::ApplyGlobalSettings() {
  if (!mainCamera) {
    mainCamera = engine::Camera::Main();
    if (!mainCamera) {
      Ref<engine::GameObject> object = engine::GameObject::Create("Main Camera");
      object->SetTag("MainCamera");
      mainCamera = object->AddComponent<engine::Camera>();
      object->AddComponent<engine::FlareLayer>();
      mainCamera->depth = -1;
      mainCamera->backgroundColor = {0, 0, 0, 1};
      // Linear colour space gives the new camera HDR without MSAA; any other colour space gives
      // MSAA without HDR.
      const bool linear = engine::QualitySettings::ActiveColorSpace() == engine::ColorSpace::Linear;
      mainCamera->allowHDR = linear;
      mainCamera->allowMSAA = !linear;
    }
    mainCamera->GetTransform()->SetParent(GetTransform());
  }
  if (guideCamera.Get() == nullptr) {
    Ref<engine::GameObject> object = engine::GameObject::Create("GuideCamera");
    object->SetTag("GuideCamera");
    guideCamera = object->AddComponent<engine::Camera>();
    guideCamera->depth = 100;
    guideCamera->cullingMask = engine::LayerMask::GetMask({"Guide"}).value;
    // Clearing only depth keeps the picture already drawn by the main camera, whose lower depth of
    // -1 puts it before this one at 100.
    guideCamera->clearFlags = engine::CameraClearFlags::Depth;
    guideCamera->backgroundColor = {0, 0, 0, 1};
    object->SetActive(false);
    object->GetTransform()->SetParent(GetTransform());
  }
}

void GameRuntime::OnDestroy() {
  if (logHandler) logHandler->Close();
  logHandler = nullptr;
  if (sceneSubscribed_) {
    // The listener is bound to this object, so it must be removed before the object goes; the same
    // Bind expression as in Start identifies it.
    engine::SceneManager::activeSceneChanged().Remove(
        Event<engine::Scene, engine::Scene>::Listener::Bind<&GameRuntime::OnActiveSceneChanged>(this));
    sceneSubscribed_ = false;
  }
  // Only the registered runtime empties the slot. A second one whose Awake threw must not
  // unregister the first. The dispatcher below is checked in the same way.
  if (InstanceSlot().Lock().Get() == this) InstanceSlot() = WeakRef<GameRuntime>();
  if (Dispatcher::Runtime() == dispatcher) Dispatcher::SetRuntime(nullptr);
  if (const Ref<ITreeShakeController> trees = std::move(sceneTreeShakeCtrl)) trees->RestoreLeafMaterial();
}

void GameRuntime::OnApplicationQuit() {
  if (quitRoute) quitRoute();
}

void GameRuntime::SetTarget(const Ref<engine::Transform>& newTarget) {
  if (target.Get() == newTarget.Get()) return;
  // Stored before the event, because the event carries no argument and subscribers read the field.
  target = newTarget;
  targetChangeEvent();
}

void GameRuntime::SetQualityLevel(int32_t level) {
  if (level == qualityLevel) return;
  qualityLevel = level;
  qualityChangeEvent(level);
}

void GameRuntime::SetShowScreenEffect(bool show) {
  showScreenEffect = show;
  screenEffectDelegate(show);
}

void GameRuntime::OnSceneUnload() {
  // The camera may have been attached to a scene object in the meantime. Taking it back before the
  // scene goes keeps it from being destroyed with that object.
  if (mainCamera) mainCamera->GetTransform()->SetParent(GetTransform(), true);
  try {
    sceneUnloadEvent();
  } catch (const std::exception& failure) {
    engine::Debug::LogException(failure);
  }
}

void GameRuntime::OnResolutionChange(int32_t width, int32_t height) {
  resolutionChangeEvent();
  EventDispatcher::Emit(std::string("screen.resize"), width, height);
}

void GameRuntime::EnableLogToSystem(bool enable) {
  if (logHandler) logHandler->SetEnableDefaultLog(enable);
}

void GameRuntime::EnableLuaLogToEngine(bool enable) { CorvaneDLL::EnableScriptLogToEngine(enable); }

void GameRuntime::FlushLog() {
  if (logHandler) logHandler->Flush();
}

float GameRuntime::GetCurLogSize() const { return logHandler ? logHandler->GetCurLogSize() : -1.0f; }

void GameRuntime::Reboot() {
  if (rebootRoute) rebootRoute();
}

void GameRuntime::OnQuit() {
  // The dispatcher exists only after Awake, which must have run before this or OnReboot. The flush
  // comes second so that lines logged by subscribers are written too.
  dispatcher->Emit<EventQuit>();
  FlushLog();
}

void GameRuntime::OnReboot() {
  // Emitted first, while subscribers can still reach both views.
  dispatcher->Emit<EventReboot>();
  if (updaterView) engine::EngineObject::Destroy(updaterView->GetGameObject());
  if (launchView) engine::EngineObject::Destroy(launchView);
  updaterView = nullptr;
  launchView = nullptr;
}

void GameRuntime::CaptureScreenshotJPG(const std::string& path, ScreenshotCallback callback) {
  CaptureScreenshotJPG(path, WholeScreen(), std::move(callback));
}

void GameRuntime::CaptureScreenshotJPG(const std::string& path, engine::Rect screenRect,
                                       ScreenshotCallback callback) {
  // Checked here, so the caller gets the error at once and not from the coroutine later.
  if (!callback) throw ArgumentError("a screenshot needs a callback");
  StartCoroutine(CaptureRoutine(path, screenRect, std::move(callback)));
}

void GameRuntime::CaptureScreenshotJPG(const std::string& path, Ref<lua::LuaFunction> callback) {
  if (!callback) throw ArgumentError("a screenshot needs a callback");
  // The lambda holds a reference to the Lua function, keeping it available until the screenshot is
  // done.
  CaptureScreenshotJPG(path, ScreenshotCallback::FromCallable(
                                 [callback](Ref<engine::Texture2D> texture) { callback->Invoke(texture); }));
}

void GameRuntime::CaptureScreenshotJPG(const std::string& path, Ref<engine::RawImage> rawImage) {
  if (!rawImage) throw ArgumentError("a screenshot needs a raw image");
  CaptureScreenshotJPG(path, ScreenshotCallback::FromCallable([rawImage](Ref<engine::Texture2D> texture) {
                         if (rawImage) rawImage->setTexture(texture);
                       }));
}

// Path and callback are taken by value because the coroutine goes on after the caller's arguments
// are gone.
engine::Routine GameRuntime::CaptureRoutine(std::string path, engine::Rect screenRect,
                                            ScreenshotCallback callback) {
  co_await engine::WaitForEndOfFrame{};
  // Negative sizes become 0, and the texture is at least 1 by 1 pixel even for an empty rectangle.
  const int32_t width = std::max(SaturatingCast<int32_t>(screenRect.width), 0);
  const int32_t height = std::max(SaturatingCast<int32_t>(screenRect.height), 0);
  auto texture = MakeRef<engine::Texture2D>(std::max(width, 1), std::max(height, 1),
                                            engine::TextureFormat::RGB24, false);
  // The part of the rectangle that lies on the screen; the rest of the texture stays black.
  Ref<engine::RenderTexture> screen = engine::Graphics::ScreenImage();
  const int32_t x = std::clamp(SaturatingCast<int32_t>(screenRect.x), 0, screen->width());
  const int32_t y = std::clamp(SaturatingCast<int32_t>(screenRect.y), 0, screen->height());
  // On a screen 1920 wide, a rectangle at x 1800 with width 200 reads min(200, 120) = 120 columns
  // into a texture 200 wide. At x 1920 nothing is left, and the read is skipped.
  const int32_t readWidth = std::min(width, screen->width() - x);
  const int32_t readHeight = std::min(height, screen->height() - y);
  if (readWidth > 0 && readHeight > 0) {
    engine::ScreenCapture::ReadScreenPixels(
        *texture, engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(readWidth),
                               static_cast<float>(readHeight)));
  }
  texture->Apply();
  // Written before the callback runs, so the callback may open the file.
  FileTool::WriteAllBytesSafe(path, engine::ImageConversion::EncodeToJPG(*texture));
  callback(texture);
}

}  // namespace quillon
