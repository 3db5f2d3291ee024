/*
 * Holds the engine group's registration list and walks it into a Lua state. Bind makes a binder
 * for the state, names the equality base, opens the outer module and hands the list to
 * RegisterWraps, which opens and closes the entry's own module around every Register call. The
 * wraps share nothing here but the binder and the order of the list. The extension wraps stand
 * last, so the types they add to have been registered by then.
 */
#include "scripting/binders/EngineLuaBinder.h"

#include <vector>

#include "platform/engine/object/EngineObject.h"
#include "platform/lua/Binder.h"
#include "scripting/binders/WrapList.h"
#include "scripting/wraps/EngineExtensionWraps.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon {

namespace {

// Bases before the classes that derive from them, so that a reader of the list sees the hierarchy; the
// layer would resolve them in any order.
const std::vector<WrapEntry>& EngineWraps() {
  // Built on the first call and kept until the program ends, so the returned reference, and the
  // span RegisterWraps makes from it, stay valid.
  static const std::vector<WrapEntry> wraps{
      {"Engine", &wraps::Engine_MathWrap::Register},
      {"Engine", &wraps::Engine_ObjectWrap::Register},
      {"Engine", &wraps::Engine_GameObjectWrap::Register},
      {"Engine", &wraps::Engine_ComponentWrap::Register},
      {"Engine", &wraps::Engine_BehaviourWrap::Register},
      {"Engine", &wraps::Engine_TransformWrap::Register},
      {"Engine", &wraps::Engine_FrameWrap::Register},
      {"Engine", &wraps::Engine_SceneWrap::Register},
      {"Engine", &wraps::Engine_AssetWrap::Register},
      {"Engine", &wraps::Engine_RenderWrap::Register},
      {"Engine", &wraps::Engine_RenderSettingsWrap::Register},
      {"Engine", &wraps::Engine_MeshWrap::Register},
      {"Engine", &wraps::Engine_AnimationWrap::Register},
      {"Engine", &wraps::Engine_CameraWrap::Register},
      {"Engine", &wraps::Engine_LightWrap::Register},
      {"Engine", &wraps::Engine_PhysicsWrap::Register},
      {"Engine", &wraps::Engine_NavigationWrap::Register},
      {"Engine", &wraps::Engine_LineRendererWrap::Register},
      {"Engine", &wraps::Engine_DeviceWrap::Register},
      {"Engine", &wraps::Engine_AudioWrap::Register},
      {"Engine", &wraps::Engine_WebFormWrap::Register},
      // The system's extension methods, after the engine's own members of each type.
      {"Engine", &Engine_ComponentExtensionWrap::Register},
      {"Engine", &Engine_TransformExtensionWrap::Register},
      {"Engine", &Engine_AudioSourceExtensionWrap::Register},
      {"Engine", &Engine_GameObjectExtensionWrap::Register},
      {"Engine", &Engine_WebFormExtensionWrap::Register},
      {"Engine", &Engine_AnimatorExtensionWrap::Register},
      {"Engine", &Engine_AnimationExtensionsWrap::Register},
  };
  return wraps;
}

}  // namespace

void EngineLuaBinder::Bind(lua_State* L) {
  lua::Binder binder(L);
  // Set before the first wrap runs, so that the whole list registers with it in place.
  binder.SetEqualityBase(TypeOf<engine::EngineObject>());
  // Stays open across the whole list, because RegisterWraps opens the entries' modules inside it;
  // the CloseModule below pairs with this call.
  binder.OpenModule("");
  RegisterWraps(binder, EngineWraps());
  binder.CloseModule();
}

}  // namespace quillon
