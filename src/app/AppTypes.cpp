#include "app/AppTypes.h"

#include "app/GameEntry.h"
#include "app/Launch.h"
#include "app/LuaClientExtend.h"
#include "audio/AudioManager.h"
#include "content/bundles/AssetBundleManager.h"
#include "core/loop/GameLoopBehaviour.h"
#include "core/timer/PriorityTimer.h"
#include "diagnostics/DiagnosticsTypes.h"
#include "gameplay/GameplayTypes.h"
#include "net/testserver/EchoTestServer.h"
#include "runtime/root/ApplicationTool.h"
#include "runtime/root/GameRuntime.h"
#include "runtime/root/GameStartMonitor.h"
#include "runtime/script/LuaBehaviour.h"
#include "scene/SceneTypes.h"
#include "ui/UiWidgetTypes.h"

namespace quillon {

void RegisterAppTypes() {
  TypeRegistry::Register<GameEntry, GameRuntime, ApplicationTool, GameStartMonitor, LuaClientExtend,
                         LuaBehaviour, LuaPhysicsBehaviour, Launch, GameLoopBehaviour, PriorityTimer,
                         AssetBundleManager, AudioManager, EchoTestServer>();
  RegisterSceneTypes();
  RegisterGameplayTypes();
  RegisterUiWidgetTypes();
  RegisterDiagnosticsTypes();
}

}  // namespace quillon
