#include "app/AppTypes.h"

#include "app/ApplicationTool.h"
#include "app/GameEntry.h"
#include "app/GameRuntime.h"
#include "app/GameStartMonitor.h"
#include "app/Launch.h"
#include "app/LuaBehaviour.h"
#include "app/LuaClientExtend.h"
#include "content/bundles/AssetBundleManager.h"
#include "core/loop/GameLoopBehaviour.h"
#include "core/timer/PriorityTimer.h"

namespace quillon {

void RegisterAppTypes() {
  TypeRegistry::Register<GameEntry, GameRuntime, ApplicationTool, GameStartMonitor, LuaClientExtend,
                         LuaBehaviour, LuaPhysicsBehaviour, Launch, GameLoopBehaviour, PriorityTimer,
                         AssetBundleManager>();
}

}  // namespace quillon
