#pragma once
/// The root runtime component: what outlives scenes (the canvas root, the launch and updater views, the log
/// handler, the event dispatcher, quality and level-of-detail settings, the followed target) and the
/// process-wide change events, the main-thread check, and the routes to reboot and quit.

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>

#include "base/Delegate.h"
#include "base/Event.h"
#include "base/TypeInfo.h"
#include "content/download/HttpDownloader.h"
#include "core/events/Dispatcher.h"
#include "core/log/LogHandler.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/camera/Light.h"
#include "platform/engine/routine/Routine.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/lua/LuaRef.h"
#include "runtime/root/ITreeShakeController.h"

namespace quillon {

/// Lives on the root object "Quillon", made once a process by the start-up road and kept across scene
/// loads. Main thread, except RecordMainThreadId, IsInMainThread and CheckInManThread.
class GameRuntime final : public Extends<GameRuntime, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The routes upward that the start-up road installs: a reboot, and the shutdown of the native services
  /// when the application quits.
  static inline std::function<void()> rebootRoute;
  static inline std::function<void()> quitRoute;
  /// Makes the trees' weather controller; start-up installs it. Without it the runtime has none.
  static inline std::function<Ref<ITreeShakeController>()> makeTreeShakeController;

  /// The live instance; null before creation and after destruction.
  static Ref<GameRuntime> instance();
  /// The id of the thread that last called RecordMainThreadId; ids count threads from 1 in the order
  /// they first ask.
  static int32_t mainThreadId() { return mainThreadId_.load(std::memory_order_acquire); }

  /// The second downloader of the root object, for patch files; made on demand with `create`.
  static Ref<HttpDownloader> GetFileDownloader(bool create);

  static void RecordMainThreadId();
  static bool IsInMainThread();
  /// Throws InvalidOperationError "You are not in main thread!" off the main thread; the call check of
  /// every bound call from Lua.
  static void CheckInManThread();

  /// Fills the first 16 bytes of the buffer with the key of the keyed data archives, taken from the
  /// archive key setting; the service library asks for it while it opens such an archive.
  static void LogTest(std::span<uint8_t> buffer);

  /// The followed target; the scene code reads it when targetChangeEvent fires.
  Ref<engine::Transform> target;
  /// The main camera, parented under the runtime's object so that it outlives scenes.
  Ref<engine::Camera> mainCamera;
  /// Draws only the layer "Guide" over the main camera; inactive until the scripts use it.
  Ref<engine::Camera> guideCamera;
  /// The scene's main light, set by the scene settings or the scripts.
  Ref<engine::Light> mainLight;
  Ref<LogHandler> logHandler;
  /// Root of the UI canvas; views find their layers "top", "top3/layer" and "mbox/layer" under it.
  Ref<engine::Transform> canvasRoot;
  Ref<engine::GameObject> launchView;
  Ref<engine::Component> updaterView;
  int32_t qualityLevel = 0;
  /// Level-of-detail distance scale; 1 at creation.
  float lodScale = 1;
  bool showScreenEffect = false;
  Ref<Dispatcher> dispatcher;
  Ref<HttpDownloader> fileDownloader;
  /// The trees' weather controller, made when the runtime wakes, collected again at every scene change.
  Ref<ITreeShakeController> sceneTreeShakeCtrl;

  Event<bool> screenEffectDelegate;
  Event<int32_t> qualityChangeEvent;
  Event<> sceneUnloadEvent;
  Event<> resolutionChangeEvent;
  Event<> targetChangeEvent;

  /// Raises targetChangeEvent when the target changes, also to null.
  void SetTarget(const Ref<engine::Transform>& newTarget);
  /// Raises qualityChangeEvent when the level changes.
  void SetQualityLevel(int32_t level);
  /// Raises screenEffectDelegate every time, also when unchanged.
  void SetShowScreenEffect(bool show);
  void SetLodScale(float scale) { lodScale = scale; }
  /// Raises sceneUnloadEvent; a subscriber's exception is logged and the others still run.
  void OnSceneUnload();
  void OnSceneStart() {}
  void OnSceneStop(bool keepResource) { (void)keepResource; }
  /// Raises resolutionChangeEvent, then emits the script event "screen.resize" with width and height.
  void OnResolutionChange(int32_t width, int32_t height);

  /// Gets the texture of a screenshot once it is written.
  using ScreenshotCallback = Delegate<void(Ref<engine::Texture2D>)>;
  /// At the end of this frame reads the screen (all of it, or the rectangle, in pixels from the bottom
  /// left, cut to the screen) into a new RGB texture, writes it as a JPG file at `path` (a failed write is
  /// only logged) and hands the texture on: to the callback, to the Lua function, or as the raw image's
  /// texture. Throws ArgumentError when nothing is given to hand it to.
  void CaptureScreenshotJPG(const std::string& path, ScreenshotCallback callback);
  void CaptureScreenshotJPG(const std::string& path, engine::Rect screenRect, ScreenshotCallback callback);
  void CaptureScreenshotJPG(const std::string& path, Ref<lua::LuaFunction> callback);
  void CaptureScreenshotJPG(const std::string& path, Ref<engine::RawImage> rawImage);

  /// Whether info lines also reach the engine console.
  void EnableLogToSystem(bool enable);
  void EnableLuaLogToEngine(bool enable);
  void FlushLog();
  /// Kilobytes written to the log file; -1 without a log handler.
  float GetCurLogSize() const;
  /// Asks the start-up road for a reboot; it runs on the main thread in a later frame.
  void Reboot();
  /// Emits EventQuit and flushes the log.
  void OnQuit();
  /// The reboot's part: emits EventReboot, then destroys the updater and launch views.
  void OnReboot();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  void OnActiveSceneChanged(engine::Scene previous, engine::Scene next);
  /// Finds or makes the main camera and makes the guide camera, both under the runtime's object.
  void ApplyGlobalSettings();
  static engine::Routine CaptureRoutine(std::string path, engine::Rect screenRect,
                                        ScreenshotCallback callback);

  static inline std::atomic<int32_t> mainThreadId_{0};
  bool sceneSubscribed_ = false;
};

}  // namespace quillon
