/*
 * Fills the type registry in layers. RegisterPlayerTypes goes through the engine's areas one after
 * another, adds the tween and audio types, and ends in RegisterAppTypes. That function registers
 * the start-up components itself and hands the rest to the scene, gameplay, widget and diagnostics
 * registrations. The functions keep no state of their own; what they add lives in the registry.
 */
#include "app/AppTypes.h"

#include "app/GameEntry.h"
#include "app/Launch.h"
#include "app/LuaClientExtend.h"
#include "audio/AudioManager.h"
#include "content/bundles/AssetBundleManager.h"
#include "core/loop/GameLoopBehaviour.h"
#include "core/markers/VariableList.h"
#include "core/timer/PriorityTimer.h"
#include "diagnostics/DiagnosticsTypes.h"
#include "gameplay/GameplayTypes.h"
#include "net/testserver/EchoTestServer.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/imgui/GuiTypes.h"
#include "platform/engine/input/InputTypes.h"
#include "platform/engine/navigation/NavigationTypes.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/scene/ContentTypes.h"
#include "platform/engine/text/TextTypes.h"
#include "platform/engine/timeline/TimelineTypes.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/tween/TweenTypes.h"
#include "runtime/root/ApplicationTool.h"
#include "runtime/root/GameRuntime.h"
#include "runtime/root/GameStartMonitor.h"
#include "runtime/script/LuaBehaviour.h"
#include "scene/SceneTypes.h"
#include "ui/UiWidgetTypes.h"

namespace quillon {

void RegisterAppTypes() {
  // The types are passed as template arguments, so a new component here needs both its name in
  // this list and its header included above. Components of the four areas below belong in those
  // areas' own functions.
  TypeRegistry::Register<GameEntry, GameRuntime, ApplicationTool, GameStartMonitor, LuaClientExtend,
                         LuaBehaviour, LuaPhysicsBehaviour, Launch, GameLoopBehaviour, PriorityTimer,
                         AssetBundleManager, AudioManager, EchoTestServer, VariableList>();
  RegisterSceneTypes();
  RegisterGameplayTypes();
  RegisterUiWidgetTypes();
  RegisterDiagnosticsTypes();
}

void RegisterPlayerTypes() {
  engine::RegisterCoreTypes();
  engine::RegisterContentTypes();
  engine::RegisterRenderTypes();
  engine::RegisterAnimationTypes();
  engine::RegisterTextTypes();
  engine::RegisterUiTypes();
  engine::RegisterInputTypes();
  engine::RegisterGuiTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterNavigationTypes();
  engine::RegisterTimelineTypes();
  tween::RegisterTweenTypes();
  engine::RegisterAudioTypes();
  // Comes last, so the engine's types are already registered when the program's own components are
  // added.
  RegisterAppTypes();
}

}  // namespace quillon
